#pragma once

// The coil of a winding plan drawn to scale: for shell cores a section through
// one window with the bobbin, the layers of both windings and their insulation;
// for the ring core a view along its axis with the windings as concentric
// bands inside the hole. The same painting serves the screen, where the widget
// below shows it, and the printed page.

#include "coilsection.h"
#include "plantexts.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPaintEvent;

namespace coildrawing {

// Where paint() puts the core, in the painter's logical units. Core
// coordinates are millimetres: for shell cores x runs from the centre leg's
// edge across the window towards the outer leg and y down from the window's
// top; for the ring core both are taken from the ring's centre.
struct Geometry {
    double scale = 0; // logical units per millimetre; 0 when the area has no room for the core
    QPointF origin;   // shell cores: the window's top corner at the centre leg; ring core: its centre
    // Shell cores: the build is drawn up to this many millimetres from the leg at
    // the most, and cut off there with a break mark.
    double drawnReach = 0;
    // Where the line goes that says why a winding is left out; empty when both are wound.
    QRectF faultBox;
    // Shell cores: a band is too thin for its mark, so the marks stand in a
    // column right of the coil, with leaders to their bands.
    bool marksBeside = false;

    QPointF at(double x, double y) const { return origin + QPointF(x * scale, y * scale); }
};

// `scale` in logical units per millimetre: the core is drawn at it where the
// area holds it so, else, like without it, as large as the area takes.
Geometry geometry(const QPainter &painter, const QRectF &area, const kalyx::CoilSection &section,
                  const kalyx::DrawingLabels &labels, double scale = 0);

// The box of the core's steel as paint() draws it: the centre leg's strip to
// the outer leg's, or past it to where an overflowing build is cut off, and
// the yokes; the whole ring. Empty where the area has no room for the core.
QRectF coreBox(const QPainter &painter, const QRectF &area, const kalyx::CoilSection &section,
               const kalyx::DrawingLabels &labels, double scale = 0);

// Where a winding's mark stands, in the painter's logical units: the box of
// its text and, where it stands off its band, the leader from beside the
// mark to where it ends on the band.
struct MarkPlace {
    std::size_t winding = 0; // the primary's 0
    QString text;
    QRectF box;
    QPointF leaderStart;
    std::optional<QPointF> leaderEnd;
};

// The marks as paint() sets them.
std::vector<MarkPlace> markPlaces(const QPainter &painter, const QRectF &area, const kalyx::CoilSection &section,
                                  const kalyx::DrawingLabels &labels, double scale = 0);

// Paints the section to scale into `area` (logical units of the painter),
// antialiased, with its labels. Text and lines are sized in points on the
// painter's device, so they read the same on the screen and in print.
void paint(QPainter &painter, const QRectF &area, const kalyx::CoilSection &section,
           const kalyx::DrawingLabels &labels, double scale = 0);

// The drawing of the last plan in a window, about 300 × 300 logical pixels.
class CoilView : public QWidget
{
public:
    explicit CoilView(QWidget *parent = nullptr);

    void setDrawing(const kalyx::CoilSection &section, const kalyx::DrawingLabels &labels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shown {
        kalyx::CoilSection section;
        kalyx::DrawingLabels labels;
    };
    std::optional<Shown> m_shown;
};

} // namespace coildrawing
