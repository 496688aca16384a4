#include "plan/coildrawing.h"

#include "app/form.h"
#include "app/look.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizePolicy>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace coildrawing {
namespace {

using kalyx::CoilSection;
using kalyx::DrawingLabels;
using kalyx::MmBox;
using kalyx::SectionWinding;

// The drawing's colours on the program's light face, in 0x00BBGGRR.
constexpr quint32 airColour = 0xFFFFFF;         // the empty window and the hole
constexpr quint32 steelColour = 0xBEB9B4;       // the core
constexpr quint32 steelHatchColour = 0x978F8A;  // the cut steel of a section
constexpr quint32 steelEdgeColour = 0x6B655F;
constexpr quint32 bobbinColour = 0xA0C7D9;      // the bobbin's tube and cheeks
constexpr quint32 bobbinEdgeColour = 0x648CA0;
constexpr quint32 insulationColour = 0xC8EBF5;  // the wraps, the interlayer and the interwinding
constexpr quint32 wrapColour = 0x9CD3E8;        // the ring's wraps drawn apart, a deeper tone of the same
constexpr quint32 primaryCopper = 0x4E8AD0;
constexpr quint32 secondaryCopper = 0x2C62B0;   // a deeper tone, so that the windings part
constexpr quint32 extraCopper = 0x7AB4E6;       // III and V, a paler one between II, IV and VI
constexpr quint32 inkColour = 0x202020;         // labels and dimension lines
// Red is kept for what does not fit: the build past the window's edge and a closed hole.
constexpr quint32 overflowCopper = 0x1E1EDC;
constexpr quint32 overflowInsulation = 0xB4B4F6;
constexpr quint32 overflowInk = 0x0000C0;

constexpr double labelPoints = look::programPoints; // the program's Arial
constexpr double thinLine = 0.6;     // points: dimension lines and leaders
constexpr double edgeLine = 0.75;    // points: the outlines of the core and the bobbin
constexpr double hatchStep = 4;      // points between the hatch lines of cut steel
// The fault line shrinks to this share of the labels' size before it is cut.
constexpr double leastFaultSize = 0.75;
constexpr double arrowLength = 4.5;  // points
constexpr double arrowHalfWidth = 1.6;
// Layers thinner than this many device pixels, or than this many points on
// paper, are drawn as one block: their interlayer would only blur the band.
constexpr double resolvedLayerPixels = 3;
constexpr double resolvedLayerPoints = 1;
// More layers than this are drawn as a block whatever their size: those of a
// build cut off past the window would only be painted under the clip.
constexpr double mostLayersDrawn = 2000;
// An overflow past the window's edge is drawn at least this many device pixels wide.
constexpr double leastOverflowPixels = 2;

struct BuildColours {
    QColor copper[3]; // the primary; II, IV and VI; III and V
    QColor insulation;

    // Each winding its own band: neighbours never share a tone.
    const QColor &copperOf(std::size_t winding) const { return copper[winding == 0 ? 0 : 2 - winding % 2]; }
};

BuildColours normalColours()
{
    return {{look::fromBgr(primaryCopper), look::fromBgr(secondaryCopper), look::fromBgr(extraCopper)},
            look::fromBgr(insulationColour)};
}

BuildColours overflowColours()
{
    const QColor red = look::fromBgr(overflowCopper);
    return {{red, red, red}, look::fromBgr(overflowInsulation)};
}

// The factor of a transform's lengths.
double lengthFactor(const QTransform &transform)
{
    const double factor = std::sqrt(std::abs(transform.determinant()));
    return factor > 0 && std::isfinite(factor) ? factor : 1;
}

// What the painter needs beside the geometry: the size of a point in logical
// units, the labels' font and how many device pixels a logical unit takes.
// The world transform the caller set is undone for text and lines, so a
// point stays a point on the device.
struct Measures {
    double pt = 1;
    double devicePixels = 1;
    QFont font;
    double line = 0; // height of a line of labels
    QPaintDevice *device = nullptr;

    explicit Measures(const QPainter &painter) : device(painter.device())
    {
        const double world = lengthFactor(painter.worldTransform());
        pt = painter.device()->logicalDpiY() / 72.0 / world;
        devicePixels = lengthFactor(painter.deviceTransform());
        font = look::arial(labelPoints / world);
        const QFontMetricsF metrics(font, painter.device());
        line = metrics.height();
    }

    double textWidth(const QString &text) const { return QFontMetricsF(font, device).horizontalAdvance(text); }
    double textWidth(const QPainter &, const QString &text) const { return textWidth(text); }
};

// --- Geometry ------------------------------------------------------------

// The margins around the core for the labels, in logical units.
struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

QRectF inside(const QRectF &area, const Margins &m)
{
    return area.adjusted(m.left, m.top, -m.right, -m.bottom);
}

// Room for two lines: a fault that says how far off it is takes them.
double faultLineHeight(const Measures &m) { return 2.5 * m.line; }

// The room the fault line takes under the core: none when every winding is wound.
double faultRoom(const Measures &m, const DrawingLabels &labels)
{
    return labels.fault.empty() ? 0 : faultLineHeight(m);
}

using form::text;

// How far the marks beside the coil stand off its right edge, and the room
// their column takes there.
double besideGap(const Measures &m) { return 1.2 * m.line; }
double besideRoom(const Measures &m, const DrawingLabels &labels)
{
    double widest = 0;
    for (const std::string &mark : labels.marks)
        widest = std::max(widest, m.textWidth(text(mark)));
    return besideGap(m) + widest + m.line;
}

// Whether some winding's band, as far as it is drawn, is too thin for its mark.
bool marksBeside(const Geometry &g, const Measures &m, const CoilSection &section, const DrawingLabels &labels);

Geometry shellGeometry(const Measures &m, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
                       double wanted, bool beside)
{
    Geometry g;
    const kalyx::ShellSection &s = section.shell;
    g.drawnReach = s.drawnReach;
    g.marksBeside = beside;
    const double right = std::max(s.width + s.steel, g.drawnReach);
    const double widthMm = s.steel + right;
    const double heightMm = s.height + 2 * s.steel;

    // Dimension lines: C on top, H on the left, the build below, then the fault
    // line; the marks' column on the right where they stand beside the coil.
    const Margins margins{2.4 * m.line, 2.4 * m.line, beside ? besideRoom(m, labels) : 0.6 * m.line,
                          2.4 * m.line + faultRoom(m, labels)};
    const QRectF box = inside(area, margins);
    const double scale = std::min(box.width() / widthMm, box.height() / heightMm);
    if (!(scale > 0) || !std::isfinite(scale))
        return g;
    // At the scale asked for where it fits, in the middle of the room.
    g.scale = wanted > 0 && wanted < scale ? wanted : scale;
    const double left = box.left() + (box.width() - widthMm * g.scale) / 2 + s.steel * g.scale;
    const double top = box.top() + (box.height() - heightMm * g.scale) / 2 + s.steel * g.scale;
    g.origin = QPointF(left, top);
    return g;
}

Geometry ringGeometry(const Measures &m, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
                      double wanted)
{
    Geometry g;
    const double outer = section.ring.outer;
    const Margins margins{0.6 * m.line, 0.6 * m.line, 0.6 * m.line, 0.6 * m.line + faultRoom(m, labels)};
    const QRectF box = inside(area, margins);
    const double scale = std::min(box.width(), box.height()) / (2 * outer);
    if (!(scale > 0) || !std::isfinite(scale))
        return g;
    g.scale = wanted > 0 && wanted < scale ? wanted : scale;
    g.origin = box.center();
    return g;
}

// --- Shapes -----------------------------------------------------------------

QRectF mmRect(const Geometry &g, double x0, double y0, double x1, double y1)
{
    return QRectF(g.at(x0, y0), g.at(x1, y1)).normalized();
}

QRectF mmRect(const Geometry &g, const MmBox &box) { return mmRect(g, box.left, box.top, box.right, box.bottom); }

QPainterPath disc(const Geometry &g, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addEllipse(g.origin, radius * g.scale, radius * g.scale);
    return path;
}

// The band between two radii; a band whose inner radius is not above zero is a disc.
QPainterPath annulus(const Geometry &g, double outer, double inner)
{
    QPainterPath path = disc(g, outer);
    if (inner > 0 && inner < outer)
        path.addEllipse(g.origin, inner * g.scale, inner * g.scale);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPen linePen(const Measures &m, quint32 colour, double points)
{
    QPen line(look::fromBgr(colour), points * m.pt);
    line.setCapStyle(Qt::FlatCap);
    line.setJoinStyle(Qt::MiterJoin);
    return line;
}

// Hatching at 45° over a path, as cut steel is drawn in a section.
void hatch(QPainter &painter, const Measures &m, const QPainterPath &path)
{
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setPen(linePen(m, steelHatchColour, thinLine));
    const QRectF box = path.boundingRect();
    const double step = hatchStep * m.pt;
    for (double x = box.left() - box.height(); x < box.right(); x += step)
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
    painter.restore();
}

void arrowHead(QPainter &painter, const Measures &m, QPointF tip, QPointF towards)
{
    const QPointF along = towards - tip;
    const double length = std::hypot(along.x(), along.y());
    if (!(length > 0))
        return;
    const QPointF unit = along / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip + unit * (arrowLength * m.pt);
    const QPointF side = normal * (arrowHalfWidth * m.pt);
    painter.drawPolygon(QPolygonF({tip, base + side, base - side}));
}

// A dimension line between two points with arrowheads inside, when it is long
// enough for them, else outside.
void dimensionLine(QPainter &painter, const Measures &m, QPointF from, QPointF to, quint32 colour)
{
    painter.save();
    painter.setPen(linePen(m, colour, thinLine));
    painter.setBrush(look::fromBgr(colour));
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length > 2.5 * arrowLength * m.pt) {
        painter.drawLine(from, to);
        painter.setPen(Qt::NoPen);
        arrowHead(painter, m, from, to);
        arrowHead(painter, m, to, from);
    } else if (length > 0) {
        const QPointF unit = along / length;
        const QPointF reach = unit * (2 * arrowLength * m.pt);
        painter.drawLine(from - reach, to + reach);
        painter.setPen(Qt::NoPen);
        arrowHead(painter, m, from, from - reach);
        arrowHead(painter, m, to, to + reach);
    }
    painter.restore();
}

// A label on a pale backing, so that it reads over copper, steel and lines alike.
void label(QPainter &painter, const Measures &m, QPointF centre, const QString &text, quint32 colour)
{
    const double width = m.textWidth(painter, text);
    const QRectF box(centre.x() - width / 2, centre.y() - m.line / 2, width, m.line);
    painter.save();
    painter.setPen(Qt::NoPen);
    QColor backing = look::fromBgr(airColour);
    backing.setAlpha(225);
    painter.setBrush(backing);
    const double pad = 1.5 * m.pt;
    painter.drawRoundedRect(box.adjusted(-2 * pad, -pad / 2, 2 * pad, pad / 2), 2 * m.pt, 2 * m.pt);
    painter.setFont(m.font);
    painter.setPen(look::fromBgr(colour));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// Keeps a label of the given width inside the area across.
double clampedCentre(double centre, double width, const QRectF &area)
{
    const double least = area.left() + width / 2;
    const double most = area.right() - width / 2;
    return least > most ? area.center().x() : std::clamp(centre, least, most);
}

// --- Layers -------------------------------------------------------------------

// Whether a winding's layers lie far enough apart on the device to be told apart.
bool layersResolved(const Geometry &g, const Measures &m, const SectionWinding &w, double layerHeight)
{
    const double layer = layerHeight * g.scale;
    return double(w.layers.size()) <= mostLayersDrawn && layer * m.devicePixels >= resolvedLayerPixels &&
           layer >= resolvedLayerPoints * m.pt;
}

double shellLayerHeight(const SectionWinding &w) { return w.layers.front().box.right - w.layers.front().box.left; }
double ringLayerHeight(const SectionWinding &w) { return w.layers.front().outer - w.layers.front().inner; }

// Shell cores: the layers run along the leg between the cheeks.
void paintShellLayers(QPainter &painter, const Geometry &g, const Measures &m, const SectionWinding &w,
                      const QColor &copper)
{
    painter.setBrush(copper);
    std::size_t first = 0;
    // Layers too close to tell apart: the full ones as one block, then the last.
    if (!layersResolved(g, m, w, shellLayerHeight(w))) {
        first = w.layers.size() - 1;
        if (first > 0) {
            const MmBox &inner = w.layers.front().box;
            const MmBox &last = w.layers.back().box;
            painter.drawRect(mmRect(g, inner.left, inner.top, last.left, inner.bottom));
        }
    }
    for (std::size_t layer = first; layer < w.layers.size(); ++layer)
        painter.drawRect(mmRect(g, w.layers[layer].box));
}

// The ring core: each layer a band inwards from the winding's start.
void paintRingLayers(QPainter &painter, const Geometry &g, const Measures &m, const SectionWinding &w,
                     const QColor &copper)
{
    painter.setBrush(copper);
    if (!layersResolved(g, m, w, ringLayerHeight(w))) {
        painter.drawPath(annulus(g, w.layers.front().outer, w.layers.back().inner));
        return;
    }
    for (const kalyx::SectionLayer &layer : w.layers)
        painter.drawPath(annulus(g, layer.outer, layer.inner));
}

// A tap: a dot in ink ringed in white, so that it shows on every copper tone.
void tapDot(QPainter &painter, const Measures &m, QPointF at)
{
    painter.setPen(linePen(m, airColour, thinLine));
    painter.setBrush(look::fromBgr(inkColour));
    painter.drawEllipse(at, 1.8 * m.pt, 1.8 * m.pt);
}

// --- Shell cores ----------------------------------------------------------------

void paintShellCore(QPainter &painter, const Geometry &g, const Measures &m, const kalyx::ShellSection &s)
{
    QPainterPath steel;
    steel.addRect(mmRect(g, -s.steel, -s.steel, s.width + s.steel, s.height + s.steel));
    QPainterPath window;
    window.addRect(mmRect(g, 0, 0, s.width, s.height));
    const QPainterPath cut = steel.subtracted(window);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::fromBgr(steelColour));
    painter.drawPath(cut);
    hatch(painter, m, cut);
    painter.setBrush(look::fromBgr(airColour));
    painter.drawPath(window);
    // The outlines lie on the steel, so that the window is C across to its last pixel.
    const double half = edgeLine * m.pt / 2;
    painter.setPen(linePen(m, steelEdgeColour, edgeLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(steel.boundingRect().adjusted(half, half, -half, -half));
    painter.drawRect(window.boundingRect().adjusted(-half, -half, half, half));
}

void paintBobbin(QPainter &painter, const Geometry &g, const Measures &m, const kalyx::ShellSection &s)
{
    if (s.tube.empty())
        return;
    QPainterPath bobbin;
    for (const MmBox *part : {&s.tube, &s.topCheek, &s.bottomCheek})
        bobbin.addRect(mmRect(g, *part));
    bobbin.setFillRule(Qt::WindingFill);
    bobbin = bobbin.simplified();
    painter.setPen(linePen(m, bobbinEdgeColour, edgeLine));
    painter.setBrush(look::fromBgr(bobbinColour));
    painter.drawPath(bobbin);
}

// The windings between the cheeks: the insulation under the whole build, then the copper.
void paintShellBuild(QPainter &painter, const Geometry &g, const Measures &m, const CoilSection &section,
                     const BuildColours &colours)
{
    painter.setPen(Qt::NoPen);
    if (!section.shell.insulation.empty()) {
        painter.setBrush(colours.insulation);
        painter.drawRect(mmRect(g, section.shell.insulation));
    }
    for (std::size_t i = 0; i < section.windings.size(); ++i)
        if (section.windings[i].wound)
            paintShellLayers(painter, g, m, section.windings[i], colours.copperOf(i));
}

// A zigzag across the build where the drawing cuts it off.
void paintBreak(QPainter &painter, const Geometry &g, const Measures &m, const kalyx::ShellSection &s, double x)
{
    QPolygonF zigzag;
    const double top = g.at(x, s.insulation.top).y();
    const double bottom = g.at(x, s.insulation.bottom).y();
    const double step = 3 * m.pt;
    const double centre = g.at(x, 0).x();
    int n = 0;
    for (double y = top; y < bottom; y += step, ++n)
        zigzag << QPointF(centre + (n % 2 == 0 ? -step / 2 : step / 2), y);
    zigzag << QPointF(centre, bottom);
    painter.setPen(linePen(m, overflowInk, edgeLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(zigzag);
}


// --- The marks ------------------------------------------------------------------

// A mark's box around its centre, as label() draws it.
QRectF markBox(const Measures &m, QPointF centre, const QString &text)
{
    const double width = m.textWidth(text);
    return QRectF(centre.x() - width / 2, centre.y() - m.line / 2, width, m.line);
}

// Where a shell winding's band lies across, as far as it is drawn; empty
// where the band lies wholly past the break.
struct BandSpan {
    double from = 0;
    double to = 0;
};

BandSpan shellBand(const Geometry &g, const SectionWinding &w, double cut)
{
    const double from = g.at(w.layers.front().box.left, 0).x();
    const double to = g.at(w.layers.back().box.right, 0).x();
    return {from, std::min(to, cut)};
}

// Where the drawing cuts the build off, less the room of the break mark.
double shellCut(const Geometry &g, const Measures &m, const kalyx::ShellSection &s)
{
    const bool broken = s.reach > g.drawnReach;
    return g.at(g.drawnReach, 0).x() - (broken ? 3 * m.pt + 0.5 * m.line : 0);
}

double markRoom(const Measures &m, const QString &mark) { return m.textWidth(mark) + m.line; }

bool marksBeside(const Geometry &g, const Measures &m, const CoilSection &section, const DrawingLabels &labels)
{
    const double edge = g.at(section.shell.width, 0).x();
    const double cut = shellCut(g, m, section.shell);
    const std::size_t count = std::min(section.windings.size(), labels.marks.size());
    for (std::size_t i = 0; i < count; ++i) {
        const SectionWinding &w = section.windings[i];
        if (!w.wound)
            continue;
        const BandSpan band = shellBand(g, w, cut);
        const double within = std::min(band.to, edge) - band.from;
        // A band that shows past the window's edge only takes its mark there.
        const double shown = within >= markRoom(m, text(labels.marks[i])) ? within : band.to - band.from;
        if (shown > 0 && shown < markRoom(m, text(labels.marks[i])))
            return true;
    }
    return false;
}

// Where a leader ends on its band: in the middle of the layer that the
// band's middle falls on, at the mark's height where that layer reaches it,
// else at the layer's nearest end, clear of its insulation.
QPointF leaderEnd(const Geometry &g, const Measures &m, const SectionWinding &w, const BandSpan &band, double y)
{
    const double middle = (band.from + band.to) / 2;
    const kalyx::SectionLayer *on = &w.layers.front();
    for (const kalyx::SectionLayer &layer : w.layers)
        if (g.at(layer.box.left, 0).x() <= middle && middle <= g.at(layer.box.right, 0).x())
            on = &layer;
    const QRectF box = mmRect(g, on->box);
    const double inset = std::min(4 * m.pt, box.height() / 2);
    const double x = std::clamp((box.left() + box.right()) / 2, band.from, std::max(band.from, band.to));
    return {x, std::clamp(y, box.top() + inset, box.bottom() - inset)};
}

// The marks in a column right of the coil, in the winding order from the
// top, each with a leader to the middle of its band at the mark's height,
// within the build's height.
std::vector<MarkPlace> shellMarksBeside(const Geometry &g, const Measures &m, const CoilSection &section,
                                        const DrawingLabels &labels, const QRectF &area)
{
    const kalyx::ShellSection &s = section.shell;
    const double cut = shellCut(g, m, s);
    const double coilRight = std::max(g.at(s.width + s.steel, 0).x(), g.at(g.drawnReach, 0).x());
    const double left = coilRight + besideGap(m);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < std::min(section.windings.size(), labels.marks.size()); ++i)
        if (section.windings[i].wound && shellBand(g, section.windings[i], cut).to > shellBand(g, section.windings[i], cut).from)
            shown.push_back(i);
    // Spread over the window's height where it has room, so that the leaders run nearly level.
    const double windowHeight = s.height * g.scale;
    const double step = std::clamp(windowHeight / double(std::max<std::size_t>(shown.size(), 1)), 1.3 * m.line,
                                   2.5 * m.line);
    const double middle = g.at(0, s.height / 2).y();
    double top = middle - step * double(shown.size() - 1) / 2;
    // Within the area, from its top where the column is taller than the window.
    top = std::max(top, area.top() + m.line / 2);
    std::vector<MarkPlace> places;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const std::size_t i = shown[n];
        MarkPlace place;
        place.winding = i;
        place.text = text(labels.marks[i]);
        const double y = top + double(n) * step;
        const double width = m.textWidth(place.text);
        place.box = QRectF(left, y - m.line / 2, width, m.line);
        place.leaderStart = QPointF(left - 2 * 1.5 * m.pt, y);
        place.leaderEnd = leaderEnd(g, m, section.windings[i], shellBand(g, section.windings[i], cut), y);
        places.push_back(place);
    }
    return places;
}

// Each mark on its own winding: on the part within the window where the
// mark fits there, else on the part that is drawn, clear of the break; a
// winding wholly past the break gets its mark before it, pointing on. Two
// marks stand one above the other when they would meet, more than two each
// on a line of its own; where a band is too thin for its mark, all stand
// beside the coil.
std::vector<MarkPlace> shellMarks(const Geometry &g, const Measures &m, const CoilSection &section,
                                  const DrawingLabels &labels, const QRectF &area)
{
    if (g.marksBeside)
        return shellMarksBeside(g, m, section, labels, area);
    const kalyx::ShellSection &s = section.shell;
    const std::size_t count = std::min(section.windings.size(), labels.marks.size());
    if (count == 0)
        return {};
    const double widest = m.textWidth(text(labels.marks[count - 1]));
    const double edge = g.at(s.width, 0).x();
    const double cut = shellCut(g, m, s);
    std::vector<double> centres(count);
    std::vector<QString> marks(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SectionWinding &w = section.windings[i];
        marks[i] = text(labels.marks[i]);
        if (!w.wound)
            continue;
        const BandSpan band = shellBand(g, w, g.at(g.drawnReach, 0).x());
        double width = markRoom(m, marks[i]);
        if (std::min(band.to, edge) - band.from >= width) {
            centres[i] = (band.from + std::min(band.to, edge)) / 2;
        } else if (std::min(band.to, cut) > band.from) {
            centres[i] = (band.from + std::min(band.to, cut)) / 2;
        } else {
            marks[i] += QStringLiteral(" →");
            width = markRoom(m, marks[i]);
            centres[i] = cut - width / 2;
        }
        centres[i] = std::min(clampedCentre(centres[i], width, area), cut - width / 2);
    }
    const double middle = s.height / 2;
    std::vector<MarkPlace> places;
    for (std::size_t i = 0; i < count; ++i) {
        if (!section.windings[i].wound)
            continue;
        const double neighbour = i > 0 ? centres[i - 1] : (count > 1 ? centres[1] : centres[0] + 1e9);
        const bool apart = count < 2 || std::abs(neighbour - centres[i]) > widest + 2 * m.line;
        const double shift = apart ? 0 : 0.9 * m.line / g.scale;
        double y = g.at(0, i % 2 == 0 ? middle - shift : middle + shift).y();
        if (count > 2)
            y = g.at(0, middle).y() + (double(i) - double(count - 1) / 2) * 1.1 * m.line;
        MarkPlace place;
        place.winding = i;
        place.text = marks[i];
        place.box = markBox(m, QPointF(centres[i], y), marks[i]);
        places.push_back(place);
    }
    return places;
}

// Over the upper quarter between the diagonals, or for more windings the upper third.
double ringMarkAngle(std::size_t i, std::size_t count)
{
    const double spread = count > 2 ? 2 * std::numbers::pi / 3 : std::numbers::pi / 2;
    return std::numbers::pi / 2 + spread / 2 - double(i) * spread / double(std::max<std::size_t>(count - 1, 1));
}

// A mark, and where it stands beside the coil its leader, ending in a dot on its band.
void paintMark(QPainter &painter, const Measures &m, const MarkPlace &place)
{
    if (place.leaderEnd) {
        painter.save();
        painter.setPen(linePen(m, inkColour, thinLine));
        painter.drawLine(place.leaderStart, *place.leaderEnd);
        painter.setPen(linePen(m, airColour, thinLine / 2));
        painter.setBrush(look::fromBgr(inkColour));
        painter.drawEllipse(*place.leaderEnd, 1.2 * m.pt, 1.2 * m.pt);
        painter.restore();
    }
    label(painter, m, place.box.center(), place.text, inkColour);
}

void paintShellLabels(QPainter &painter, const Geometry &g, const Measures &m, const CoilSection &section,
                      const DrawingLabels &labels, const QRectF &area)
{
    const kalyx::ShellSection &s = section.shell;
    const double gap = 0.9 * m.line;  // from the steel to a dimension line
    const double over = 0.35 * m.line; // extension lines run this far past it

    painter.setPen(linePen(m, inkColour, thinLine));
    // C over the top yoke.
    const double topSteel = g.at(0, -s.steel).y();
    const double cLine = topSteel - gap;
    const double left = g.at(0, 0).x();
    const double windowRight = g.at(s.width, 0).x();
    painter.setPen(linePen(m, inkColour, thinLine));
    painter.drawLine(QPointF(left, topSteel), QPointF(left, cLine - over));
    painter.drawLine(QPointF(windowRight, topSteel), QPointF(windowRight, cLine - over));
    dimensionLine(painter, m, QPointF(left, cLine), QPointF(windowRight, cLine), inkColour);
    const QString cText = text(labels.width);
    const double cWidth = m.textWidth(painter, cText);
    label(painter, m, QPointF(clampedCentre((left + windowRight) / 2, cWidth, area), cLine - 0.6 * m.line),
          cText, inkColour);

    // H left of the centre leg, its text turned along the line.
    const double legSteel = g.at(-s.steel, 0).x();
    const double hLine = legSteel - gap;
    const double windowTop = g.at(0, 0).y();
    const double windowBottom = g.at(0, s.height).y();
    painter.setPen(linePen(m, inkColour, thinLine));
    painter.drawLine(QPointF(legSteel, windowTop), QPointF(hLine - over, windowTop));
    painter.drawLine(QPointF(legSteel, windowBottom), QPointF(hLine - over, windowBottom));
    dimensionLine(painter, m, QPointF(hLine, windowTop), QPointF(hLine, windowBottom), inkColour);
    painter.save();
    painter.translate(hLine - 0.6 * m.line, (windowTop + windowBottom) / 2);
    painter.rotate(-90);
    label(painter, m, QPointF(0, 0), text(labels.height), inkColour);
    painter.restore();

    // The build under the bottom yoke, in red when it passes the window's edge.
    if (section.allWound) {
        const quint32 ink = section.fits ? inkColour : overflowInk;
        const double bottomSteel = g.at(0, s.height + s.steel).y();
        const double bLine = bottomSteel + gap;
        const double buildRight = g.at(g.drawnReach, 0).x();
        painter.setPen(linePen(m, ink, thinLine));
        painter.drawLine(QPointF(buildRight, bottomSteel), QPointF(buildRight, bLine + over));
        painter.setPen(linePen(m, inkColour, thinLine));
        painter.drawLine(QPointF(left, bottomSteel), QPointF(left, bLine + over));
        dimensionLine(painter, m, QPointF(left, bLine), QPointF(buildRight, bLine), ink);
        const QString bText = text(labels.fit);
        const double bWidth = m.textWidth(painter, bText);
        label(painter, m, QPointF(clampedCentre((left + buildRight) / 2, bWidth, area), bLine + 0.6 * m.line),
              bText, ink);
    }

    for (const MarkPlace &place : shellMarks(g, m, section, labels, area))
        paintMark(painter, m, place);
}

void paintShell(QPainter &painter, const Geometry &g, const Measures &m, const CoilSection &section,
                const DrawingLabels &labels, const QRectF &area)
{
    const kalyx::ShellSection &s = section.shell;
    paintShellCore(painter, g, m, s);
    paintBobbin(painter, g, m, s);

    // Within the window in the build's own colours; past its edge in red, over
    // the outer leg and beyond, up to where the drawing cuts it off.
    const double edge = g.at(s.width, 0).x();
    const double cut = g.at(g.drawnReach, 0).x();
    const QRectF everything = area.united(mmRect(g, -s.steel, -s.steel, g.drawnReach + s.steel, s.height + s.steel));
    painter.save();
    painter.setClipRect(QRectF(QPointF(everything.left(), everything.top()), QPointF(edge, everything.bottom())),
                        Qt::IntersectClip);
    paintShellBuild(painter, g, m, section, normalColours());
    painter.restore();
    if (cut > edge) {
        painter.save();
        painter.setClipRect(QRectF(QPointF(edge, everything.top()), QPointF(cut, everything.bottom())),
                            Qt::IntersectClip);
        paintShellBuild(painter, g, m, section, overflowColours());
        painter.restore();
        if (s.reach > g.drawnReach)
            paintBreak(painter, g, m, s, g.drawnReach);
        // An overflow of less than a pixel still shows, as a red band of the
        // least width the eye takes for one, along the build's height.
        const double least = leastOverflowPixels / m.devicePixels;
        if (cut - edge < least && !s.insulation.empty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(look::fromBgr(overflowCopper));
            painter.drawRect(QRectF(QPointF(edge, g.at(0, s.insulation.top).y()),
                                    QPointF(edge + least, g.at(0, s.insulation.bottom).y())));
        }
    }

    // The window's edge over an overflow, on the window's side of it, so that
    // the red starts at the edge.
    if (cut > edge) {
        const double half = edgeLine * m.pt / 2;
        painter.setPen(linePen(m, steelEdgeColour, edgeLine));
        painter.drawLine(QPointF(edge - half, g.at(0, 0).y()), QPointF(edge - half, g.at(0, s.height).y()));
    }

    for (const SectionWinding &w : section.windings)
        if (w.wound && w.tapped && w.tapAcross <= g.drawnReach)
            tapDot(painter, m, g.at(w.tapAcross, w.tapAlong));
    paintShellLabels(painter, g, m, section, labels, area);
}

// --- The ring core ------------------------------------------------------------------

// The marks on the upper half, where the hole's figure leaves room, the
// first on the left diagonal, each with a leader from its band out to it:
// past the ring, or with more marks than fit round its diagonals onto the
// ring's steel, where every angle has room.
std::vector<MarkPlace> ringMarks(const Geometry &g, const Measures &m, const CoilSection &section,
                                 const DrawingLabels &labels)
{
    const double outer = section.ring.outer;
    const std::size_t count = std::min(section.windings.size(), labels.marks.size());
    const bool onSteel = count > 2;
    std::vector<MarkPlace> places;
    for (std::size_t i = 0; i < count; ++i) {
        if (!section.windings[i].wound)
            continue;
        const double direction = ringMarkAngle(i, count);
        const QPointF unit(std::cos(direction), -std::sin(direction));
        const QPointF to = onSteel ? g.origin + unit * (outer * g.scale - 1.2 * m.line)
                                   : g.origin + unit * (outer * g.scale + 0.8 * m.line);
        MarkPlace place;
        place.winding = i;
        place.text = text(labels.marks[i]);
        place.box = markBox(m, to + unit * (0.7 * m.line), place.text);
        place.leaderStart = to;
        place.leaderEnd = g.origin + unit * (section.windings[i].middle * g.scale);
        places.push_back(place);
    }
    return places;
}

void paintRing(QPainter &painter, const Geometry &g, const Measures &m, const CoilSection &section,
               const DrawingLabels &labels)
{
    const kalyx::RingSection &r = section.ring;

    painter.setPen(Qt::NoPen);
    painter.setBrush(look::fromBgr(steelColour));
    painter.drawPath(annulus(g, r.outer, r.hole));
    painter.setBrush(look::fromBgr(airColour));
    painter.drawPath(disc(g, r.hole));

    // Insulation from the ring to the free hole, copper over it.
    painter.setBrush(look::fromBgr(insulationColour));
    painter.drawPath(annulus(g, r.hole, r.insulationInner));
    // The wraps to scale in their own tone, so that each shows apart from the interlayers.
    painter.setBrush(look::fromBgr(wrapColour));
    for (const kalyx::RingBand &wrap : r.wraps)
        painter.drawPath(annulus(g, wrap.outer, std::max(wrap.inner, 0.0)));
    const BuildColours colours = normalColours();
    for (std::size_t i = 0; i < section.windings.size(); ++i)
        if (section.windings[i].wound)
            paintRingLayers(painter, g, m, section.windings[i], colours.copperOf(i));

    // The outlines on the steel, as for the shell cores.
    const double half = edgeLine * m.pt / 2 / g.scale;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(m, steelEdgeColour, edgeLine));
    painter.drawPath(disc(g, r.outer - half));
    painter.drawPath(disc(g, r.hole + half));

    const std::size_t count = std::min(section.windings.size(), labels.marks.size());
    for (const MarkPlace &place : ringMarks(g, m, section, labels)) {
        paintMark(painter, m, place);
        // The tap as far round its layer from the mark as the middle turn lies.
        const SectionWinding &w = section.windings[place.winding];
        if (w.tapped) {
            const double round = ringMarkAngle(place.winding, count) - 2 * std::numbers::pi * w.tapAlong;
            tapDot(painter, m, g.origin + QPointF(std::cos(round), -std::sin(round)) * (w.tapAcross * g.scale));
        }
    }

    if (!section.allWound)
        return;
    if (r.closed) {
        // What has no room left: the outer wrap over the hole's middle, in red.
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::fromBgr(overflowInsulation));
        painter.drawPath(disc(g, r.closedAt));
        painter.setPen(linePen(m, overflowInk, edgeLine));
        const double mark = 2.5 * m.pt;
        painter.drawLine(g.origin + QPointF(-mark, -mark), g.origin + QPointF(mark, mark));
        painter.drawLine(g.origin + QPointF(-mark, mark), g.origin + QPointF(mark, -mark));
        label(painter, m, g.origin + QPointF(0, 1.2 * m.line), text(labels.closed), overflowInk);
        return;
    }
    // The free hole's diameter across it, the figure above the line.
    const double radius = section.fitFigure / 2 * g.scale;
    dimensionLine(painter, m, g.origin - QPointF(radius, 0), g.origin + QPointF(radius, 0), inkColour);
    label(painter, m, g.origin - QPointF(0, 0.75 * m.line), text(labels.fit), inkColour);
}

// The reason a winding is left out, under the core: in the labels' size on one
// line, or two where one does not hold it, else smaller down to a least size,
// and only then cut.
void paintFaultLine(QPainter &painter, const Measures &m, const QRectF &box, const QString &line)
{
    if (line.isEmpty())
        return;
    QFont font = m.font;
    font.setBold(false);
    const QRectF room = box.adjusted(m.line / 2, 0, -m.line / 2, 0);
    constexpr int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const auto fits = [&](const QFont &f) {
        return QFontMetricsF(f, painter.device()).boundingRect(room, flags, line).height() <= room.height();
    };
    const double full = font.pointSizeF();
    while (!fits(font) && font.pointSizeF() > full * leastFaultSize)
        font.setPointSizeF(std::max(font.pointSizeF() * 0.95, full * leastFaultSize));
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(look::fromBgr(inkColour));
    painter.drawText(room, flags, line);
    painter.restore();
}

Geometry geometryFor(const Measures &m, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
                     double scale)
{
    Geometry g;
    if (kalyx::usesHeight(section.coreType)) {
        // A band too thin for its mark at the largest scale stays too thin
        // once the marks' column takes its room.
        g = shellGeometry(m, area, section, labels, scale, false);
        if (g.scale > 0 && marksBeside(g, m, section, labels))
            g = shellGeometry(m, area, section, labels, scale, true);
    } else {
        g = ringGeometry(m, area, section, labels, scale);
    }
    if (!labels.fault.empty())
        g.faultBox = QRectF(area.left(), area.bottom() - faultLineHeight(m), area.width(), faultLineHeight(m));
    return g;
}

} // namespace

Geometry geometry(const QPainter &painter, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
                  double scale)
{
    return geometryFor(Measures(painter), area, section, labels, scale);
}

QRectF coreBox(const QPainter &painter, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
               double scale)
{
    const Geometry g = geometryFor(Measures(painter), area, section, labels, scale);
    if (!(g.scale > 0))
        return {};
    if (!kalyx::usesHeight(section.coreType)) {
        const double radius = section.ring.outer * g.scale;
        return {g.origin - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
    }
    const kalyx::ShellSection &s = section.shell;
    return mmRect(g, -s.steel, -s.steel, std::max(s.width + s.steel, g.drawnReach), s.height + s.steel);
}

std::vector<MarkPlace> markPlaces(const QPainter &painter, const QRectF &area, const CoilSection &section,
                                  const DrawingLabels &labels, double scale)
{
    const Measures m(painter);
    const Geometry g = geometryFor(m, area, section, labels, scale);
    if (!(g.scale > 0))
        return {};
    return kalyx::usesHeight(section.coreType) ? shellMarks(g, m, section, labels, area) : ringMarks(g, m, section, labels);
}

void paint(QPainter &painter, const QRectF &area, const CoilSection &section, const DrawingLabels &labels,
           double scale)
{
    const Measures m(painter);
    const Geometry g = geometryFor(m, area, section, labels, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (g.scale > 0) {
        if (kalyx::usesHeight(section.coreType))
            paintShell(painter, g, m, section, labels, area);
        else
            paintRing(painter, g, m, section, labels);
    }
    paintFaultLine(painter, m, g.faultBox, text(labels.fault));
    painter.restore();
}

// --- The widget -----------------------------------------------------------------------

CoilView::CoilView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("coilDrawing"));
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Чертёж катушки"));
}

void CoilView::setDrawing(const CoilSection &section, const DrawingLabels &labels)
{
    m_shown = Shown{section, labels};
    // A screen reader hears what the picture says: the fit, and why a winding is left out.
    setAccessibleDescription(text(labels.description));
    update();
}

QSize CoilView::sizeHint() const { return {300, 300}; }

void CoilView::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_shown->section, m_shown->labels);
}

} // namespace coildrawing
