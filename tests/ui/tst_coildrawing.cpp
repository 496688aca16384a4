// The coil drawing read as the user sees it: the pixels where the window's
// edge, the build and the free hole lie, the red of what does not fit, the
// line that says why a winding is left out, the sharpness at a device pixel
// ratio of 2, and the labels as a PDF reader extracts them from a printed page.

#include "plan/coildrawing.h"
#include "coilplan.h"
#include "design.h"
#include "press.h"
#include "app/look.h"
#include "sheet_helpers.h"
#include "wires.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>
#include <QMap>
#include <QPageSize>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <variant>

using namespace kalyx;
using coildrawing::Geometry;

namespace {

// One design: what the press reads, and its plan.
struct Design {
    DesignInput input;
    CoilPlan plan;
};

// A press of the calculate button with the standard wires and whole turns it
// gives, planned under the assumptions.
Design pressed(const FieldTexts &fields, CoreType core, SheetThickness sheet, const PlanAssumptions &assumptions = {})
{
    const PressOutcome outcome = calculate(fields, core, sheet, ".", assumptions);
    const auto &report = std::get<DesignReport>(outcome);
    return {report.input, report.plan};
}

// 230 V / 12 V / 2 A on plates 32 × 32 with a window of 16 × 48: 6,88 mm of build.
Design shellFits()
{
    return pressed({"230", "12", "2", "32", "32", "16", "48"}, CoreType::ShellLaminated, SheetThickness::Sheet0_35);
}

// 230 V / 6 V / 2 A in a window of 10 × 30: 10,02 mm of build, 0,02 mm too much.
Design shellOverflowsByAHair()
{
    return pressed({"230", "6", "2", "20", "30", "10", "30"}, CoreType::ShellLaminated, SheetThickness::Sheet0_35);
}

// 230 V / 24 V / 1 A in a window of 12 × 30: 16,92 mm of build.
Design shellOverflows()
{
    return pressed({"230", "24", "1", "20", "25", "12", "30"}, CoreType::ShellLaminated, SheetThickness::Sheet0_35);
}

// The ring 15 × 25, C = 40, at 230 V / 18 V / 1,5 A: a free hole of 32,10 mm.
Design ringFits(const PlanAssumptions &assumptions = {})
{
    return pressed({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound, SheetThickness::Sheet0_15,
                   assumptions);
}

// The same ring under 10 mm of interwinding and 10 mm of outer wrap: the hole closes.
Design ringCloses()
{
    PlanAssumptions thick;
    thick.interwinding = 10;
    thick.outerWrap = 10;
    return ringFits(thick);
}

// Cheeks of 23,9 mm leave 0,2 mm of the 48 mm window for the primary.
Design shellWithoutPrimary()
{
    PlanAssumptions cheeks;
    cheeks.bobbinWall = 23.9;
    return pressed({"230", "12", "2", "32", "32", "16", "48"}, CoreType::ShellLaminated, SheetThickness::Sheet0_35,
                   cheeks);
}

// A hole of 16 mm takes the primary's 13 layers and then no turn of the secondary.
Design ringWithoutSecondary()
{
    return pressed({"230", "18", "1.5", "15", "25", "16", "40"}, CoreType::RingTapeWound, SheetThickness::Sheet0_15);
}

// One turn of 1 mm wire in each layer, and 10 001 turns of it.
Design shellOfTooManyLayers()
{
    DesignInput input;
    input.dimA = 10;
    input.dimB = 10;
    input.dimC = 20;
    input.dimH = 4.5;
    input.coreType = CoreType::ShellLaminated;
    const StandardWire wire{1, 1, 1};
    return {input, planCoil(input, {}, {wire, 10001}, {wire, 10}, {})};
}

// A press with extra windings, planned under the default assumptions.
Design pressedWithExtras(const FieldTexts &fields, CoreType core, SheetThickness sheet,
                         const std::vector<ExtraWinding> &extras, const std::vector<SetFigures> &set = {})
{
    const PressOutcome outcome = calculate(fields, core, sheet, ".", {}, extras, set);
    const auto &report = std::get<DesignReport>(outcome);
    return {report.input, report.plan};
}

// 230 V / 12 V / 1 A in a window of 5 × 15: 86,04 mm of build, far past the
// window: the primary begins inside it, the secondary lies past the break.
Design shellFarPastItsWindow()
{
    return pressed({"230", "12", "1", "10", "10", "5", "15"}, CoreType::ShellLaminated, SheetThickness::Sheet0_08);
}

// Winding III's turns as the winder sets them (none: as designed).
std::vector<SetFigures> thirdTurnsSet(std::optional<double> turns)
{
    std::vector<SetFigures> set(3);
    set[2].turns = turns;
    return set;
}

// The ring of ringFits() with a tapped winding III of 6,3 V / 0,5 A, of `turns`
// turns as the winder sets them (none: as designed).
Design ringWithTappedThird(std::optional<double> turns = std::nullopt)
{
    return pressedWithExtras({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                             SheetThickness::Sheet0_15, {{6.3, 0.5, true}}, thirdTurnsSet(turns));
}

// The shell core of shellFits() with a tapped winding III of 6,3 V / 1 A, of
// `turns` turns as the winder sets them (none: as designed).
Design shellWithTappedThird(std::optional<double> turns = std::nullopt)
{
    return pressedWithExtras({"230", "12", "2", "32", "32", "16", "48"}, CoreType::ShellLaminated,
                             SheetThickness::Sheet0_35, {{6.3, 1, true}}, thirdTurnsSet(turns));
}

// The shell core of 32 × 40 with a window of 20 × 50 at 230 V / 18 V / 1,5 A,
// with four extra windings, the second of them tapped: six bands side by side.
Design shellOfSixWindings()
{
    return pressedWithExtras({"230", "18", "1.5", "32", "40", "20", "50"}, CoreType::ShellTapeWound,
                             SheetThickness::Sheet0_15,
                             {{6.3, 1, false}, {6.3, 1, true}, {6.3, 1, false}, {6.3, 1, false}});
}

// The drawing as paint() leaves it on an image of the program's face, and where it put the core.
struct Rendered {
    QImage image;
    Geometry geometry;
    qreal ratio = 1;

    // The pixel under a point in logical units.
    QColor at(QPointF point) const
    {
        return image.pixelColor(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
    }
};

const QColor face = look::fromBgr(0xEFEFEF);

Rendered rendered(const Design &design, qreal ratio = 1, std::string_view separator = ",", QSizeF size = {300, 300})
{
    Rendered result;
    result.ratio = ratio;
    result.image = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    result.image.setDevicePixelRatio(ratio);
    result.image.fill(face);
    QPainter painter(&result.image);
    const QRectF area(QPointF(0, 0), size);
    const CoilSection section = coilSection(design.plan);
    const DrawingLabels labels = drawingLabels(design.plan, separator);
    result.geometry = coildrawing::geometry(painter, area, section, labels);
    coildrawing::paint(painter, area, section, labels);
    painter.end();
    return result;
}

// What a pixel shows, told apart by hue and not by the exact tone, so that the
// tests hold whatever shade the drawing picks for its copper or its steel.
bool isAir(const QColor &c) { return c.red() >= 250 && c.green() >= 250 && c.blue() >= 250; }
// Red and its pale tints, green and blue alike; copper has far more green than blue.
bool isRed(const QColor &c) { return c.red() - c.green() >= 50 && std::abs(c.green() - c.blue()) <= 25; }
bool isCopper(const QColor &c) { return c.red() - c.blue() >= 80 && c.green() - c.blue() >= 30; }
bool isGrey(const QColor &c)
{
    return std::abs(c.red() - c.green()) <= 12 && std::abs(c.green() - c.blue()) <= 12 && c.red() < 230;
}
bool isInk(const QColor &c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

using Pixel = std::function<bool(const QColor &)>;

// Walks pixel by pixel from the pixel under `from` along `step` (one logical
// unit across or down) to the first pixel that shows `what`, and gives the
// distance from `from` to the side of that pixel the walk came in by. An edge
// that lies where it should has at most one pixel of both colours before that
// side, so the side lies within a pixel of the edge. The walk gives up after
// `reach` units.
std::optional<double> firstAlong(const Rendered &r, QPointF from, QPointF step, double reach, const Pixel &what)
{
    const QPointF centre((std::floor(from.x() * r.ratio) + 0.5) / r.ratio,
                         (std::floor(from.y() * r.ratio) + 0.5) / r.ratio);
    const double lag = QPointF::dotProduct(centre - from, step);
    const double deviceStep = 1 / r.ratio;
    for (double d = 0; d <= reach; d += deviceStep) {
        if (what(r.at(centre + step * d)))
            return lag + d - deviceStep / 2;
    }
    return std::nullopt;
}

// What the walk along an edge test looks for next.
enum class Shows { Air, NotAir, Red, NotRed, Grey };

bool shows(Shows what, const QColor &c)
{
    switch (what) {
    case Shows::Air:
        return isAir(c);
    case Shows::NotAir:
        return !isAir(c);
    case Shows::Red:
        return isRed(c);
    case Shows::NotRed:
        return !isRed(c);
    case Shows::Grey:
        return isGrey(c);
    }
    return false;
}

// Where the pixels start to show `next`: this many millimetres from the core's
// origin along the walk.
struct Edge {
    Shows next;
    double at;
};

int countPixels(const QImage &image, const QRect &box, const Pixel &what)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += what(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

int countPixels(const QImage &image, const Pixel &what) { return countPixels(image, image.rect(), what); }

// The page a PDF reader prints of the drawings, each into its area in millimetres on A4.
struct PrintedDrawing {
    const Design *design;
    QRectF areaMm;
    double worldScale = 1; // the caller's own transform around the drawing
};

QString printed(const QList<PrintedDrawing> &drawings, std::string_view separator, const QString &pdf)
{
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    QPainter painter(&writer);
    const double unitsPerMm = writer.resolution() / 25.4;
    for (const PrintedDrawing &drawing : drawings) {
        painter.save();
        painter.scale(drawing.worldScale, drawing.worldScale);
        const double units = unitsPerMm / drawing.worldScale;
        const QRectF area(drawing.areaMm.topLeft() * units, drawing.areaMm.size() * units);
        coildrawing::paint(painter, area, coilSection(drawing.design->plan),
                           drawingLabels(drawing.design->plan, separator));
        painter.restore();
    }
    painter.end();
    return pdf;
}

// The words of the page with the height of their boxes in points, as pdftotext -bbox gives them.
struct Word {
    QString text;
    double height = 0;
};

QList<Word> printedWords(const QString &pdf)
{
    const QString html =
        sheet_helpers::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(html))
        words.append({m.captured(5), m.captured(4).toDouble() - m.captured(2).toDouble()});
    return words;
}

QString printedText(const QString &pdf)
{
    return sheet_helpers::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
        .simplified();
}

// --- Where the core lies, read off the pixels ---------------------------------
// The frames below are measured on the picture from the core's steel and the
// figures of the plan, so that a point of the plan can be found on the picture
// without the drawing's own account of where it put things.

// The steel's tone, its hatching and its outlines: greys between ink and the face.
bool isSteel(const QColor &c)
{
    return std::abs(c.red() - c.green()) <= 12 && std::abs(c.green() - c.blue()) <= 12 && c.red() >= 60
        && c.red() <= 200;
}

// Pixels and millimetres: a point of the core at `origin` plus `scale` pixels a millimetre.
struct Frame {
    QPointF origin;
    double scale = 0;

    QPointF at(double x, double y) const { return origin + QPointF(x, y) * scale; }
};

// The first run of at least `least` pixels that show `what`, walking from
// `from` one pixel at a time along `step`: where it starts and how long it is.
struct Run {
    QPoint start;
    int length = 0;
};

std::optional<Run> firstRun(const QImage &image, QPoint from, QPoint step, const Pixel &what, int least = 4)
{
    Run run;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        if (!what(image.pixelColor(p))) {
            if (run.length >= least)
                return run;
            run.length = 0;
            continue;
        }
        if (run.length++ == 0)
            run.start = p;
    }
    return run.length >= least ? std::optional(run) : std::nullopt;
}

// Shell cores, where the picture's middle lies inside the window: the
// window's top corner at the centre leg is where the centre leg's steel
// begins, walking left from the middle, and where the top yoke's steel begins,
// walking up a column just inside the window; the scale is the window's height
// H in pixels, from there to the bottom yoke, over H. Also gives the width of
// the strip of steel around the window, in pixels. The walks start inside the
// core, so they meet none of the labels around it.
std::optional<std::pair<Frame, int>> shellFrame(const QImage &image, const CoilPlan &plan)
{
    const QPoint middle = image.rect().center();
    const auto leg = firstRun(image, middle, {-1, 0}, isSteel);
    if (!leg)
        return std::nullopt;
    const int left = leg->start.x() + 1;
    const QPoint inside(left + 2, middle.y());
    const auto topYoke = firstRun(image, inside, {0, -1}, isSteel);
    const auto bottomYoke = firstRun(image, inside, {0, 1}, isSteel);
    if (!topYoke || !bottomYoke)
        return std::nullopt;
    const int top = topYoke->start.y() + 1;
    const int bottom = bottomYoke->start.y();
    const Frame frame{QPointF(left, top), (bottom - top) / plan.height};
    return std::pair(frame, leg->length);
}

// The ring core: its centre is the middle of its steel, and its scale is what
// makes the steel's area that of the ring between the hole of C / 2 and C / 2 + A.
Frame ringFrame(const QImage &image, const CoilPlan &plan)
{
    double count = 0;
    QPointF sum;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isSteel(image.pixelColor(x, y))) {
                ++count;
                sum += QPointF(x + 0.5, y + 0.5);
            }
    const double hole = plan.window / 2;
    const double outer = hole + plan.leg;
    return {count > 0 ? sum / count : QPointF(), std::sqrt(count / (std::numbers::pi * (outer * outer - hole * hole)))};
}

// The middle of the pixels that differ between two pictures of one size, and
// the box that holds them.
struct Difference {
    QPointF middle;
    QRect box;
    int count = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    QPointF sum;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++d.count;
                sum += QPointF(x + 0.5, y + 0.5);
                d.box |= QRect(x, y, 1, 1);
            }
    if (d.count > 0)
        d.middle = sum / d.count;
    return d;
}

// The same plan with its taps taken away: what differs from it is the taps' dots.
CoilPlan withoutTaps(CoilPlan plan)
{
    for (WindingLayout &w : plan.windings)
        w.tapped = false;
    return plan;
}

} // namespace

Q_DECLARE_METATYPE(Design)
Q_DECLARE_METATYPE(Edge)

class TestCoilDrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { look::substituteFonts(); }

    void edgesLieWhereTheBuildPutsThem_data();
    void edgesLieWhereTheBuildPutsThem();
    void redOnlyWhenTheWindingsDoNotFit_data();
    void redOnlyWhenTheWindingsDoNotFit();
    void overflowOfLessThanAPixelShows();
    void ringWrapsSeen();
    void overflowMarksOnTheirWindings();
    void windingLeftOutSaysWhy_data();
    void windingLeftOutSaysWhy();
    void sharpAtTwiceThePixels();
    void printedLabels_data();
    void printedLabels();
    void printedTextKeepsItsSize();
    void viewShowsItsPlan();
    void eachWindingItsBandAndTheTapItsDot();
    void marksApartOnTheirBands_data();
    void marksApartOnTheirBands();
    void shellTapWhereTheMiddleTurnEnds_data();
    void shellTapWhereTheMiddleTurnEnds();
    void ringTapAtTheEndOfALayer();
    void overlongBuildCutOffFourWindowsPastTheOuterLeg();
};

void TestCoilDrawing::edgesLieWhereTheBuildPutsThem_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QPointF>("start"); // in millimetres of the core
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<QList<Edge>>("edges");
    QTest::addColumn<QList<QPointF>>("copper"); // points that show copper

    // Along a row low in the window, clear of the labels, from the bobbin's tube outwards.
    const QPointF across(1, 0);
    const Design fits = shellFits();
    QVERIFY(fits.plan.fits);
    const double fitsRow = 0.8 * fits.input.dimH;
    QTest::newRow("shell core: the build's face, then the window's edge")
        << fits << QPointF(fits.plan.wall + 0.1, fitsRow) << across
        << QList<Edge>{{Shows::Air, fits.plan.totalBuild}, {Shows::NotAir, fits.input.dimC}}
        << QList<QPointF>{{fits.plan.wall + fits.plan.primary().layerHeight / 2, fitsRow}};
    const Design over = shellOverflows();
    QVERIFY(!over.plan.fits);
    const double overRow = 0.8 * over.input.dimH;
    QTest::newRow("shell core: red from the window's edge to the build's face")
        << over << QPointF(over.plan.wall + 0.1, overRow) << across
        << QList<Edge>{{Shows::Red, over.input.dimC}, {Shows::NotRed, over.plan.totalBuild}}
        << QList<QPointF>{{over.plan.wall + over.plan.primary().build / 2, overRow}};

    // Down from the hole's middle, clear of its figure above the centre.
    const QPointF down(0, 1);
    const Design ring = ringFits();
    QVERIFY(ring.plan.fits);
    QTest::newRow("ring core: the free hole's edge, then the ring")
        << ring << QPointF(0, ring.plan.freeHole / 4) << down
        << QList<Edge>{{Shows::NotAir, ring.plan.freeHole / 2}, {Shows::Grey, ring.input.dimC / 2}}
        << QList<QPointF>{{0, ring.plan.primary().start - ring.plan.primary().layerHeight / 2},
                          {0, ring.plan.secondary().start - ring.plan.secondary().layerHeight / 2}};
    // The secondary left out: nothing lies inside the primary.
    const Design primaryOnly = ringWithoutSecondary();
    QTest::newRow("ring core without the secondary: the primary's inner face, then the ring")
        << primaryOnly << QPointF(0, primaryOnly.plan.primary().endRadius / 2) << down
        << QList<Edge>{{Shows::NotAir, primaryOnly.plan.primary().endRadius}, {Shows::Grey, primaryOnly.input.dimC / 2}}
        << QList<QPointF>{{0, primaryOnly.plan.primary().start - primaryOnly.plan.primary().layerHeight / 2}};
}

// Walking from the start, each edge where the build puts it, to within a pixel.
void TestCoilDrawing::edgesLieWhereTheBuildPutsThem()
{
    QFETCH(Design, design);
    QFETCH(QPointF, start);
    QFETCH(QPointF, direction);
    QFETCH(QList<Edge>, edges);
    QFETCH(QList<QPointF>, copper);
    const Rendered r = rendered(design);
    const Geometry &g = r.geometry;
    QVERIFY(g.scale > 0);
    if (usesHeight(design.plan.coreType))
        QCOMPARE(g.drawnReach, design.plan.totalBuild);

    QPointF from = g.at(start.x(), start.y());
    for (const Edge &edge : edges) {
        const auto found = firstAlong(r, from, direction, 400, [&edge](const QColor &c) { return shows(edge.next, c); });
        QVERIFY2(found, "the edge is not drawn");
        const QPointF side = from + direction * *found;
        const double along = QPointF::dotProduct(start, direction);
        const QPointF expected = g.at(start.x() + direction.x() * (edge.at - along),
                                      start.y() + direction.y() * (edge.at - along));
        const double off = QPointF::dotProduct(side - expected, direction);
        QVERIFY2(std::abs(off) <= 1, qPrintable(QStringLiteral("%1 pixels off the edge at %2 mm").arg(off).arg(edge.at)));
        from = side + direction * 0.5; // the middle of the first pixel past the edge
    }
    for (const QPointF &point : copper)
        QVERIFY(isCopper(r.at(g.at(point.x(), point.y()))));
}

void TestCoilDrawing::redOnlyWhenTheWindingsDoNotFit_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<bool>("red");
    QTest::newRow("shell core, the build within the window") << shellFits() << false;
    QTest::newRow("shell core, the build past the window's edge") << shellOverflows() << true;
    QTest::newRow("ring core, a free hole left") << ringFits() << false;
    QTest::newRow("ring core, the hole closed") << ringCloses() << true;
    // A winding left out has nothing past the edge to show.
    QTest::newRow("shell core, the primary left out") << shellWithoutPrimary() << false;
    QTest::newRow("ring core, the secondary left out") << ringWithoutSecondary() << false;
}

void TestCoilDrawing::redOnlyWhenTheWindingsDoNotFit()
{
    QFETCH(Design, design);
    QFETCH(bool, red);
    for (const qreal ratio : {1.0, 2.0}) {
        const int reds = countPixels(rendered(design, ratio).image, isRed);
        if (red)
            QVERIFY2(reds > 100 * ratio * ratio, qPrintable(QString::number(reds)));
        else
            QCOMPARE(reds, 0);
    }
}

void TestCoilDrawing::overflowOfLessThanAPixelShows()
{
    const Design hair = shellOverflowsByAHair();
    // The build beside its window is rounded up, so that it never reads as fitting.
    QCOMPARE(QString::fromStdString(planTexts(hair.plan, {}, {}, ",").fit.value), QStringLiteral("10,03 из 10"));
    for (const qreal ratio : {1.0, 2.0}) {
        const Rendered r = rendered(hair, ratio);
        // The columns of device pixels that hold red within the window's
        // height (the build's figure below it is written in red too).
        QSet<int> columns;
        const int top = int(r.geometry.at(0, 0).y() * ratio);
        const int bottom = int(r.geometry.at(0, hair.input.dimH).y() * ratio);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < r.image.width(); ++x)
                if (isRed(r.image.pixelColor(x, y)))
                    columns.insert(x);
        QVERIFY2(columns.size() >= 2, qPrintable(QString::number(columns.size())));
        const double edge = r.geometry.at(hair.input.dimC, 0).x() * ratio;
        for (const int x : std::as_const(columns))
            QVERIFY2(std::abs(x - edge) <= 3, qPrintable(QStringLiteral("%1 against the edge at %2").arg(x).arg(edge)));
    }
}

void TestCoilDrawing::ringWrapsSeen()
{
    // 10 mm between the ring's windings: a band of the wraps' tone, 10 mm across to scale.
    PlanAssumptions thick;
    thick.interwinding = 10;
    const Design ring = ringFits(thick);
    const Rendered r = rendered(ring);
    const auto isWrap = [](const QColor &c) { return std::abs(c.red() - 232) <= 6 && std::abs(c.green() - 211) <= 6 && std::abs(c.blue() - 156) <= 6; };
    const double outer = ring.plan.primary().endRadius;
    const double inner = ring.plan.secondary().start;
    // Straight down from the centre, clear of the marks and the hole's figure.
    for (double radius = inner + 0.5; radius < outer - 0.5; radius += 0.5)
        QVERIFY2(isWrap(r.at(r.geometry.at(0, radius))), qPrintable(QString::number(radius)));
    QVERIFY(!isWrap(r.at(r.geometry.at(0, outer + 0.3))));
    QVERIFY(!isWrap(r.at(r.geometry.at(0, inner - 0.3))));
}

void TestCoilDrawing::overflowMarksOnTheirWindings()
{
    // Cut off at the break: the primary begins inside the window, the secondary lies past the break.
    const Design over = shellFarPastItsWindow();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QRectF areaMm(20, 20, 100, 100);
    const QString pdf = printed({{&over, areaMm}}, ",", folder.filePath(QStringLiteral("coil.pdf")));
    // Where the drawing lies, in millimetres on the page, as the printed page has it.
    QPdfWriter writer(folder.filePath(QStringLiteral("geometry.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    QPainter painter(&writer);
    const double unitsPerMm = writer.resolution() / 25.4;
    const QRectF area(areaMm.topLeft() * unitsPerMm, areaMm.size() * unitsPerMm);
    const Geometry g = coildrawing::geometry(painter, area, coilSection(over.plan), drawingLabels(over.plan, ","));
    painter.end();
    const auto mmX = [&](double x) { return g.at(x, 0).x() / unitsPerMm; };

    const QString html =
        sheet_helpers::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QMap<QString, QRectF> marks;
    constexpr double mmPerPoint = 25.4 / 72;
    for (const QRegularExpressionMatch &m : word.globalMatch(html))
        marks[m.captured(5)] = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint,
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint);
    QVERIFY2(marks.contains(QStringLiteral("I")) && marks.contains(QStringLiteral("II")), qPrintable(html));
    // The primary's mark inside the window, on its copper.
    const QRectF first = marks[QStringLiteral("I")];
    QVERIFY2(first.left() > mmX(over.plan.wall) && first.right() < mmX(over.input.dimC),
             qPrintable(QStringLiteral("%1 – %2").arg(first.left()).arg(first.right())));
    // The secondary's before the break, clear of it, pointing on, apart from the primary's.
    const QRectF second = marks[QStringLiteral("II")];
    QVERIFY(marks.contains(QStringLiteral("→")));
    QVERIFY2(second.right() < mmX(g.drawnReach) - 1, qPrintable(QString::number(second.right())));
    QVERIFY(!second.intersects(first));
    for (const QRectF &box : {first, second})
        QVERIFY(areaMm.contains(box));
}

void TestCoilDrawing::windingLeftOutSaysWhy_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("copper"); // the primary is drawn
    QTest::newRow("no turn between the cheeks")
        << shellWithoutPrimary() << QStringLiteral("Первичная обмотка не умещается: ни одного витка в слое") << false;
    QTest::newRow("more than 10 000 layers")
        << shellOfTooManyLayers() << QStringLiteral("Первичная обмотка не умещается: больше 10 000 слоёв") << false;
    QTest::newRow("no turn left in the hole")
        << ringWithoutSecondary() << QStringLiteral("Вторичная обмотка не умещается: в отверстии нет места для витка (свободный радиус 0,18 мм, нужно 0,85 мм)")
        << true;
    QTest::newRow("both wound") << ringFits() << QString() << true;
}

void TestCoilDrawing::windingLeftOutSaysWhy()
{
    QFETCH(Design, design);
    QFETCH(QString, line);
    QFETCH(bool, copper);
    QCOMPARE(QString::fromStdString(drawingLabels(design.plan, ",").fault), line);
    const Rendered r = rendered(design);
    const QRect box = r.geometry.faultBox.toAlignedRect();
    QCOMPARE(box.isEmpty(), line.isEmpty());
    if (!line.isEmpty()) {
        // The line is written across its box, under the core.
        QVERIFY(box.bottom() < r.image.height());
        QVERIFY(countPixels(r.image, box, isInk) > 100);
        const double coreBottom = usesHeight(design.plan.coreType)
                                      ? r.geometry.at(0, design.input.dimH).y()
                                      : r.geometry.at(0, design.input.dimC / 2 + design.input.dimA).y();
        QVERIFY(box.top() >= coreBottom);
    }
    QCOMPARE(countPixels(r.image, isCopper) > 0, copper);
}

// At a ratio of 2 the build's outer face goes from insulation to air within
// one device pixel: it is drawn at the device's resolution, not enlarged.
void TestCoilDrawing::sharpAtTwiceThePixels()
{
    const Design design = shellFits();
    const Rendered r = rendered(design, 2);
    QCOMPARE(r.image.size(), QSize(600, 600));
    const Geometry &g = r.geometry;
    const QPointF face = g.at(design.plan.totalBuild, 0.8 * design.input.dimH) * 2;
    const int x = int(std::floor(face.x()));
    const int y = int(std::floor(face.y()));
    const QColor inside = r.image.pixelColor(x - 2, y);
    QVERIFY(!isAir(inside));
    QCOMPARE(r.image.pixelColor(x - 1, y), inside);
    QVERIFY(isAir(r.image.pixelColor(x + 1, y)));
}

void TestCoilDrawing::printedLabels_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("shell core under a decimal comma")
        << shellFits() << QStringLiteral(",")
        << QStringList{"C = 16 мм", "H = 48 мм", "6,88 мм", "I", "II"};
    QTest::newRow("shell core under a decimal point")
        << shellFits() << QStringLiteral(".") << QStringList{"6.88 мм"};
    QTest::newRow("shell core past its window") << shellOverflows() << QStringLiteral(",")
                                                << QStringList{"C = 12 мм", "H = 30 мм", "16,93 мм"};
    QTest::newRow("ring core") << ringFits() << QStringLiteral(",") << QStringList{"32,10 мм", "I", "II"};
    QTest::newRow("ring core, the hole closed") << ringCloses() << QStringLiteral(",")
                                                << QStringList{"Отверстие закрыто", "I", "II"};
    QTest::newRow("ring core, the secondary left out")
        << ringWithoutSecondary() << QStringLiteral(",")
        << QStringList{"Вторичная обмотка не умещается: в отверстии нет места для витка (свободный радиус 0,18 мм, нужно 0,85 мм)"};
}

// What a reader of the printed page gets out of the drawing, word for word.
void TestCoilDrawing::printedLabels()
{
    QFETCH(Design, design);
    QFETCH(QString, separator);
    QFETCH(QStringList, texts);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray utf8 = separator.toUtf8();
    const QString text =
        printedText(printed({{&design, QRectF(20, 20, 100, 100)}}, utf8.toStdString(), folder.filePath("coil.pdf")));
    for (const QString &expected : texts)
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^| )%1( |$)").arg(QRegularExpression::escape(expected)))),
                 qPrintable(expected + QStringLiteral(" in: ") + text));
    // The figure follows the separator it is given, and no other.
    const QString other = separator == QStringLiteral(",") ? QStringLiteral("6.88") : QStringLiteral("6,88");
    QVERIFY(!text.contains(other));
}

// Text is set in points on the paper: a drawing three times as large, or one
// whose caller scales the painter, carries labels of the same height.
void TestCoilDrawing::printedTextKeepsItsSize()
{
    const Design design = shellFits();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = printed({{&design, QRectF(10, 10, 60, 60)},
                                 {&design, QRectF(10, 80, 180, 180)},
                                 {&design, QRectF(80, 10, 60, 60), 0.25}},
                                ",", folder.filePath("sizes.pdf"));
    QList<double> heights;
    for (const Word &word : printedWords(pdf))
        if (word.text == QStringLiteral("6,88"))
            heights << word.height;
    QCOMPARE(heights.size(), 3);
    for (const double height : heights) {
        // Arial of 8,25 pt gives boxes of about 9 to 10 pt.
        QVERIFY2(height > 7 && height < 12, qPrintable(QString::number(height)));
        QVERIFY2(std::abs(height - heights.first()) < 0.2, qPrintable(QString::number(height)));
    }
}

// The window's view paints nothing before its first plan, then what paint()
// paints, and the next plan when it gets one; a screen reader hears what the
// picture says.
void TestCoilDrawing::viewShowsItsPlan()
{
    coildrawing::CoilView view;
    view.setPalette(look::lightPalette());
    QCOMPARE(view.sizeHint(), QSize(300, 300));
    view.resize(300, 300);
    // Before its first plan it paints nothing.
    QCOMPARE(countPixels(view.grab().toImage(), [](const QColor &c) { return c != face; }), 0);
    const struct {
        Design design;
        QString description; // what a screen reader hears of the picture
    } shownPlans[] = {
        {shellFits(), QStringLiteral("Обмотки с изоляцией: 6,88 мм из 16 мм ширины окна, умещаются")},
        {ringFits(), QStringLiteral("Отверстие после намотки: 32,10 мм из 40 мм, обмотки умещаются")},
        {ringWithoutSecondary(),
         QStringLiteral("Обмотки не умещаются. Вторичная обмотка не умещается: в отверстии нет места для витка (свободный радиус 0,18 мм, нужно 0,85 мм)")},
    };
    for (const auto &[design, description] : shownPlans) {
        view.setDrawing(coilSection(design.plan), drawingLabels(design.plan, ","));
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, rendered(design).image);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Чертёж катушки"));
        QCOMPARE(reader->text(QAccessible::Description), description);
    }
}

void TestCoilDrawing::eachWindingItsBandAndTheTapItsDot()
{
    const Design six = shellOfSixWindings();
    QVERIFY(six.plan.allWound());
    const Rendered r = rendered(six, 2);
    const auto measured = shellFrame(r.image, six.plan);
    QVERIFY(measured);
    const Frame &frame = measured->first;
    // Half a millimetre above the bottom cheek, below the marks, where each
    // winding's first layer starts: its copper, neighbours in tones of their own.
    const double low = six.plan.height - six.plan.wall - 0.5;
    QColor before;
    for (std::size_t i = 0; i < six.plan.windings.size(); ++i) {
        const WindingLayout &w = six.plan.windings[i];
        const QPointF point = frame.at(w.start + w.layerHeight / 2, low);
        const QColor copper = r.image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
        QVERIFY2(isCopper(copper), qPrintable(QStringLiteral("winding %1: %2").arg(i + 1).arg(copper.name())));
        if (i > 0)
            QVERIFY2(copper != before, qPrintable(QStringLiteral("windings %1 and %2").arg(i).arg(i + 1)));
        before = copper;
    }
    // One dot, on the tapped winding IV: drawn again without taps, the picture
    // changes in a few points within IV's build alone.
    const WindingLayout &tapped = six.plan.windings[3];
    QVERIFY(tapped.tapped);
    const Difference dot = difference(r.image, rendered({six.input, withoutTaps(six.plan)}, 2).image);
    QVERIFY2(dot.count > 10 && dot.box.width() < 32 && dot.box.height() < 32,
             qPrintable(QStringLiteral("%1 pixels in %2 × %3").arg(dot.count).arg(dot.box.width()).arg(dot.box.height())));
    const double across = (dot.middle.x() - frame.origin.x()) / frame.scale;
    QVERIFY2(across > tapped.start && across < tapped.start + tapped.build, qPrintable(QString::number(across)));
    QCOMPARE(drawingLabels(six.plan, ",").marks,
             (std::vector<std::string>{"I", "II", "III", "IV", "V", "VI"}));
}

// The shell core A 25, B 50, C 25, H 62 of 0,35 mm plates at 230 V / 12 V /
// 0,5 A with 2 × 18 V 3 A, 6,3 V 1 A twice and 24 V 0,2 A: bands of a
// millimetre and less beside one of 5 mm.
Design shellOfSixThinBands()
{
    return pressedWithExtras({"230", "12", "0.5", "25", "50", "25", "62"}, CoreType::ShellLaminated,
                             SheetThickness::Sheet0_35,
                             {{18, 3, true}, {6.3, 1, false}, {6.3, 1, false}, {24, 0.2, false}});
}

// The ring of the extra windings' example: four bands, the last tapped.
Design ringOfFourBands()
{
    return pressedWithExtras({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                             SheetThickness::Sheet0_08, {{6.3, 1, false}, {12, 0.5, true}});
}

void TestCoilDrawing::marksApartOnTheirBands_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("beside"); // the marks stand off their bands
    QTest::newRow("six windings on a shell core, in the window's least room")
        << shellOfSixThinBands() << QSizeF(300, 300) << 1.0 << true;
    QTest::newRow("six windings on a shell core, twice the pixels") << shellOfSixThinBands() << QSizeF(300, 300) << 2.0 << true;
    QTest::newRow("six windings on a shell core, in a tall room") << shellOfSixThinBands() << QSizeF(420, 640) << 1.0 << true;
    QTest::newRow("two thick windings on a shell core, each mark on its band")
        << pressed({"230", "12", "30", "50", "100", "25", "75"}, CoreType::ShellLaminated, SheetThickness::Sheet0_08)
        << QSizeF(640, 640) << 1.0 << false;
    QTest::newRow("two windings on a shell core, too thin for their marks")
        << shellFits() << QSizeF(300, 300) << 1.0 << true;
    QTest::newRow("four bands on a ring") << ringOfFourBands() << QSizeF(300, 300) << 1.0 << true;
    QTest::newRow("four bands on a ring, twice the pixels") << ringOfFourBands() << QSizeF(300, 300) << 2.0 << true;
}

// No two marks meet, none lies on a band not its own, and each leader ends on
// its own band: read from the rendered pixels where the drawing put them.
void TestCoilDrawing::marksApartOnTheirBands()
{
    QFETCH(Design, design);
    QFETCH(QSizeF, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, beside);
    QVERIFY(design.plan.allWound());
    const Rendered r = rendered(design, ratio, ",", size);
    if (qEnvironmentVariableIsSet("COIL_SHOTS"))
        r.image.save(qEnvironmentVariable("COIL_SHOTS") + u'/' + QString::fromLatin1(QTest::currentDataTag()) + ".png");
    const CoilSection section = coilSection(design.plan);
    const DrawingLabels labels = drawingLabels(design.plan, ",");
    QImage probe(r.image.size(), r.image.format());
    probe.setDevicePixelRatio(ratio);
    QPainter painter(&probe);
    const std::vector<coildrawing::MarkPlace> places =
        coildrawing::markPlaces(painter, QRectF(QPointF(0, 0), size), section, labels);
    painter.end();
    QCOMPARE(places.size(), section.windings.size());

    // Each winding's own tone, read off its band away from every mark.
    const bool shell = usesHeight(section.coreType);
    std::vector<QColor> tones;
    for (const kalyx::SectionWinding &w : section.windings) {
        const QPointF on = shell ? r.geometry.at((w.layers.front().box.left + w.layers.front().box.right) / 2,
                                                 w.layers.front().box.bottom - 1)
                                 : r.geometry.at(0, w.middle);
        tones.push_back(r.at(on));
        QVERIFY2(isCopper(tones.back()), qPrintable(tones.back().name()));
    }
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // Neighbours never share a tone, so a pixel nearest the winding's own is on its band.
    const auto ownTone = [&](const QColor &c, std::size_t winding) {
        return std::all_of(tones.begin(), tones.end(),
                           [&](const QColor &other) { return distance(c, tones[winding]) <= distance(c, other); });
    };

    for (std::size_t i = 0; i < places.size(); ++i) {
        const coildrawing::MarkPlace &place = places[i];
        const QString what = place.text;
        QCOMPARE(place.leaderEnd.has_value(), beside);
        QVERIFY2(QRectF(QPointF(0, 0), size).contains(place.box), qPrintable(what));
        for (std::size_t j = i + 1; j < places.size(); ++j)
            QVERIFY2(!place.box.intersects(places[j].box), qPrintable(what + u'/' + places[j].text));
        // Its letters are drawn there; no copper shows through where it stands off its band.
        int ink = 0;
        int copper = 0;
        for (double y = place.box.top(); y < place.box.bottom(); y += 0.5 / ratio)
            for (double x = place.box.left(); x < place.box.right(); x += 0.5 / ratio) {
                const QColor c = r.at({x, y});
                ink += isInk(c);
                copper += isCopper(c);
            }
        QVERIFY2(ink > 0, qPrintable(what));
        if (!beside)
            continue;
        QVERIFY2(copper == 0, qPrintable(what));
        // On both sides of the leader's end, along the band (down the layers
        // of a shell core, round the ring), past its dot: the winding's own copper.
        const QPointF along = *place.leaderEnd - place.leaderStart;
        const QPointF round = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
        const QPointF band = shell ? QPointF(0, 1) : round;
        // A band may be a single layer of a few pixels: one of the pixels
        // beside the probe's, across the band, is its copper unblended.
        const QPointF acrossBand(band.y(), -band.x());
        for (const double side : {-1.0, 1.0}) {
            const QPointF probe = *place.leaderEnd + side * band * (2.5 + 1.5 / ratio);
            QStringList seen;
            bool onIt = false;
            for (const double off : {-1.0, 0.0, 1.0}) {
                const QColor c = r.at(probe + acrossBand * (off / ratio));
                onIt = onIt || (isCopper(c) && ownTone(c, place.winding));
                seen << c.name();
            }
            QVERIFY2(onIt, qPrintable(what + u' ' + seen.join(u' ')));
        }
    }
}

void TestCoilDrawing::shellTapWhereTheMiddleTurnEnds_data()
{
    // Turns past the full layers before the middle turn: the first layer of
    // each winding runs up from the bottom cheek, the next back down.
    QTest::addColumn<int>("fullLayers");
    QTest::addColumn<bool>("quarterMore"); // a quarter of a layer's turns beyond them
    QTest::newRow("at the first layer's end, at the top") << 1 << false;
    QTest::newRow("at the second layer's end, at the bottom") << 2 << false;
    QTest::newRow("a quarter down the second layer") << 1 << true;
    QTest::newRow("a quarter up the third layer") << 2 << true;
}

// The tap's dot where the middle turn ends, the point worked out from the
// winding's turns, its turns a layer and the size of a turn.
void TestCoilDrawing::shellTapWhereTheMiddleTurnEnds()
{
    QFETCH(int, fullLayers);
    QFETCH(bool, quarterMore);
    const double perLayer = shellWithTappedThird().plan.windings[2].turnsPerLayer;
    QVERIFY(perLayer >= 8);
    const double beyond = quarterMore ? std::floor(perLayer / 4) : 0;
    const double half = fullLayers * perLayer + beyond;
    const Design shell = shellWithTappedThird(2 * half);
    QVERIFY(shell.plan.allWound());
    const WindingLayout &third = shell.plan.windings[2];
    QVERIFY(third.tapped);
    QCOMPARE(third.turns, 2 * half);
    QCOMPARE(third.turnsPerLayer, perLayer);

    // The layer the middle turn ends in, and how far along it from where it starts.
    const int layer = beyond > 0 ? fullLayers : fullLayers - 1;
    QVERIFY(third.layers > layer + 1);
    const double along = (beyond > 0 ? beyond : perLayer) * third.turnWidth;
    const double across = third.start + layer * (third.layerHeight + third.interlayer) + third.layerHeight / 2;
    // The layers lie between the cheeks, each as thick as the bobbin's wall.
    const double bottom = shell.plan.height - shell.plan.wall;
    const double top = bottom - perLayer * third.turnWidth;
    const double down = layer % 2 == 0 ? bottom - along : top + along;

    const QSizeF size(1200, 1200);
    const Rendered tapped = rendered(shell, 1, ",", size);
    const Design plain{shell.input, withoutTaps(shell.plan)};
    const Difference dot = difference(tapped.image, rendered(plain, 1, ",", size).image);
    QVERIFY2(dot.count > 10 && dot.box.width() < 16 && dot.box.height() < 16,
             qPrintable(QStringLiteral("%1 pixels in %2 × %3").arg(dot.count).arg(dot.box.width()).arg(dot.box.height())));
    const auto measured = shellFrame(tapped.image, shell.plan);
    QVERIFY(measured);
    const Frame &frame = measured->first;
    const QPointF off = (dot.middle - frame.at(across, down)) / frame.scale;
    QVERIFY2(std::abs(off.x()) < third.layerHeight / 4 && std::abs(off.y()) < third.turnWidth,
             qPrintable(QStringLiteral("the dot %1 mm across and %2 mm along off the point at %3, %4 mm")
                            .arg(off.x())
                            .arg(off.y())
                            .arg(across)
                            .arg(down)));
}

// The middle turn of a ring's winding that ends where its first layer ends:
// the tap is drawn on that layer, a whole round from where the layer starts,
// not at the start of the next one.
void TestCoilDrawing::ringTapAtTheEndOfALayer()
{
    // The winding as designed tells how many turns its first layer holds, the
    // layer's round being the same whatever the winding's turns.
    const double firstLayer = ringWithTappedThird().plan.windings[2].turnsPerLayer;
    QVERIFY(firstLayer > 2);
    const Design ring = ringWithTappedThird(2 * firstLayer);
    QVERIFY(ring.plan.allWound());
    const WindingLayout &third = ring.plan.windings[2];
    QVERIFY(third.tapped);
    QCOMPARE(third.turns, 2 * firstLayer);
    QCOMPARE(third.turnsPerLayer, firstLayer);
    QVERIFY(third.layers >= 3);
    // The middle of the first layer, and of the second, which the tap must not take.
    const double onTheFirst = third.start - third.layerHeight / 2;
    const double onTheSecond = onTheFirst - (third.layerHeight + third.interlayer);

    const QSizeF size(600, 600);
    const Rendered tapped = rendered(ring, 1, ",", size);
    const Design plain{ring.input, withoutTaps(ring.plan)};
    const Difference dot = difference(tapped.image, rendered(plain, 1, ",", size).image);
    // The dot alone differs: a few points across.
    QVERIFY2(dot.count > 10 && dot.box.width() < 16 && dot.box.height() < 16,
             qPrintable(QStringLiteral("%1 pixels in %2 × %3").arg(dot.count).arg(dot.box.width()).arg(dot.box.height())));
    const Frame frame = ringFrame(tapped.image, ring.plan);
    QVERIFY(frame.scale > 0);
    const QPointF fromCentre = dot.middle - frame.origin;
    const double radius = std::hypot(fromCentre.x(), fromCentre.y()) / frame.scale;
    QVERIFY2(std::abs(radius - onTheFirst) < third.layerHeight / 4,
             qPrintable(QStringLiteral("the dot at %1 mm from the centre, the first layer's middle at %2 mm, the "
                                       "second's at %3 mm")
                            .arg(radius)
                            .arg(onTheFirst)
                            .arg(onTheSecond)));
}

// A build far past the window is drawn up to four windows' widths past the
// outer leg and cut off there: along a row low in the window, red from the
// window's edge on, then the face from that point.
void TestCoilDrawing::overlongBuildCutOffFourWindowsPastTheOuterLeg()
{
    const Design over = shellFarPastItsWindow();
    const CoilPlan &plan = over.plan;
    const double cut = plan.window + 4 * plan.window; // past the outer leg's steel
    QVERIFY(plan.totalBuild > cut + plan.leg);
    const Rendered r = rendered(over, 1, ",", {600, 600});
    const auto measured = shellFrame(r.image, plan);
    QVERIFY(measured);
    const auto &[frame, steel] = *measured;
    QVERIFY2(steel > 4, qPrintable(QString::number(steel)));

    const int row = int(frame.at(0, 0.8 * plan.height).y());
    const double expected = frame.at(cut, 0).x() + steel;
    const int outerLeg = int(frame.at(plan.window, 0).x() + steel / 2);
    const auto isFace = [](const QColor &c) { return c == face; };
    QVERIFY(isRed(r.image.pixelColor(outerLeg, row)));
    const auto end = firstRun(r.image, {outerLeg, row}, {1, 0}, isFace, 1);
    QVERIFY2(end, "the build runs to the picture's edge");
    // The break mark's zigzag reaches a point and a half either side of the cut.
    const double off = end->start.x() - expected;
    QVERIFY2(std::abs(off) <= 8, qPrintable(QStringLiteral("the build ends %1 pixels off the cut at %2 mm from the leg")
                                                 .arg(off)
                                                 .arg(cut + steel / frame.scale)));
    for (int x = outerLeg; x < end->start.x() - 3; ++x)
        QVERIFY2(isRed(r.image.pixelColor(x, row)) || isInk(r.image.pixelColor(x, row)), qPrintable(QString::number(x)));
}

QTEST_MAIN(TestCoilDrawing)
#include "tst_coildrawing.moc"
