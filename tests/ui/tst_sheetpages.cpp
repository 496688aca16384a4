// The pages of the saved winding sheet as a reader gets them: every row of the
// design and of the coil's plan is on a page, inside its margins, in whatever
// font the system has for the sheet; the plan has a page of its own with the
// drawing of the coil, to scale and sharp. The test also runs under a font
// set that holds no face of the sheet's own font.

#include "press.h"
#include "windows/raschet.h"
#include "sheet_helpers.h"
#include "window_helpers.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>

namespace {

using sheet_helpers::Design;

using SheetWindow = sheet_helpers::Answering<window_helpers::RecordingRaschet>;

// The inputs of the published ring core: 230 V to 18 V at 1,5 A on a ring
// 15 × 25 with a hole of 40.
const Design publishedRing{"Option3", "Option4", {"230", "18", "1,5", "15", "25", "40", "40"}};

// The sheet of a design, saved through the window as the user saves it, and
// the copied text of the same press.
struct Saved {
    QString pdf;
    QString copied;
};

// With `extraWindings` rows added in the plan window, the second of them
// tapped, and the plan window then worked by `inPlan`.
Saved save(const Design &design, const QTemporaryDir &folder, int extraWindings = 0,
           const std::function<void(QWidget &plan)> &inPlan = {})
{
    SheetWindow window;
    if (!window_helpers::showActive(window))
        qFatal("the window never became active");
    sheet_helpers::enter(window, design);
    if (extraWindings > 0 || inPlan) {
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        auto *plan = window.findChild<QWidget *>(QStringLiteral("WindingPlan"));
        if (!plan)
            qFatal("no plan window");
        for (int n = 0; n < extraWindings; ++n)
            window_helpers::press(*plan, QStringLiteral("buttonAddWinding"));
        if (extraWindings > 1)
            window_helpers::press(*plan, QStringLiteral("checkTap4"));
        if (inPlan)
            inPlan(*plan);
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window never became active again");
    }
    window.answer = folder.filePath(QStringLiteral("паспорт.pdf"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    return {window.answer, QGuiApplication::clipboard()->text()};
}

// The same press, computed apart from the window, its plan under the default
// assumptions.
kalyx::DesignReport reportOf(const Design &design, const std::string &separator)
{
    std::array<std::string, 7> utf8;
    kalyx::FieldTexts texts;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        utf8[i] = design.fields[qsizetype(i)].toStdString();
        texts[i] = utf8[i];
    }
    const auto option = [](const QString &name) { return name.mid(QStringLiteral("Option").size()).toInt(); };
    const kalyx::PressOutcome outcome =
        kalyx::calculate(texts, kalyx::CoreType(option(design.coreOption) - 1),
                         kalyx::SheetThickness(option(design.sheetOption) - 4), separator);
    if (!std::holds_alternative<kalyx::DesignReport>(outcome))
        qFatal("the design fails its checks");
    return std::get<kalyx::DesignReport>(outcome);
}

QStringList words(const QString &text) { return text.simplified().split(u' ', Qt::SkipEmptyParts); }

QString utf8(const std::string &text) { return QString::fromStdString(text); }

// What the plan's page says, in the order it reads: its title, the design it
// plans, the two windings side by side under their names, the outcome and the
// assumptions.
QStringList planWords(const kalyx::DesignReport &report, const std::string &separator)
{
    const kalyx::PlanTexts texts = kalyx::planTexts(report.plan, report.heating, {}, separator);
    QString page = QStringLiteral("План намотки ") + utf8(report.heading) + QStringLiteral(" Первичная обмотка Вторичная обмотка ");
    for (std::size_t i = 0; i < texts.windings[0].size(); ++i)
        page += utf8(texts.windings[0][i].caption) + QStringLiteral(" : ") + utf8(texts.windings[0][i].value) + u' '
                + utf8(texts.windings[1][i].value) + u' ';
    for (kalyx::PlanRow kalyx::PlanTexts::*row : kalyx::PlanTexts::summaryRows)
        page += utf8((texts.*row).caption) + QStringLiteral(" : ") + utf8((texts.*row).value) + u' ';
    page += QStringLiteral("Допущения : ");
    for (const kalyx::PlanRow &row : texts.assumptions)
        page += utf8(row.caption) + QStringLiteral(" : ") + utf8(row.value) + u' ';
    return words(page);
}

// The page the plan begins on; 0 when none does.
int planPage(const QString &pdf)
{
    for (int page = 1; page <= sheet_helpers::pageCount(pdf); ++page)
        if (sheet_helpers::pageWords(pdf, page).mid(0, 2) == QStringList{"План", "намотки"})
            return page;
    return 0;
}

QStringList wordsOfPages(const QString &pdf, int first, int last)
{
    QStringList all;
    for (int page = first; page <= last; ++page)
        all += sheet_helpers::pageWords(pdf, page);
    return all;
}

// A word of the page and its box in points, as pdftotext -bbox gives them.
struct PlacedWord {
    int page = 0;
    QString text;
    QRectF box;
    QSizeF pageSize;
};

QList<PlacedWord> placedWords(const QString &pdf)
{
    const QString html =
        sheet_helpers::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PlacedWord> placed;
    int page = 0;
    QSizeF size;
    for (const QRegularExpressionMatch &m : item.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        placed.append({page, m.captured(7),
                       QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                       size});
    }
    return placed;
}

// The sheet keeps 18 mm from every edge of the page.
constexpr double marginPoints = 18 / 25.4 * 72;

// The drawing's colours as a reader renders them: the core's steel, the
// insulation, the secondary's copper and the paper.
const QColor steel(180, 185, 190);
const QColor insulation(245, 235, 200);
const QColor wrap(232, 211, 156); // the ring's wraps, drawn apart
const QColor secondaryCopper(176, 98, 44);
const QColor paper(255, 255, 255);

bool near(const QColor &pixel, const QColor &colour, int within = 10)
{
    return std::abs(pixel.red() - colour.red()) <= within && std::abs(pixel.green() - colour.green()) <= within
           && std::abs(pixel.blue() - colour.blue()) <= within;
}

// Closely enough that the grey of the tables' lines, blended into the paper,
// is not taken for the bluish grey of steel.
QRect boundsOf(const QImage &image, const QColor &colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, 3))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Nothing is cut at a page's edge: every word lies within the margins, but
// the foot of each of the pages, «Стр. N из M», in the bottom margin.
void verifyWithinMargins(const QList<PlacedWord> &placed, int pages)
{
    QVERIFY(!placed.isEmpty());
    QList<QStringList> feet(pages);
    for (const PlacedWord &word : placed) {
        QVERIFY(word.page >= 1 && word.page <= pages);
        const QRectF printable = QRectF(QPointF(0, 0), word.pageSize).adjusted(marginPoints - 1, marginPoints - 1,
                                                                              -marginPoints + 1, -marginPoints + 1);
        if (word.box.top() > printable.bottom() && word.box.bottom() < word.pageSize.height() - marginPoints / 3) {
            feet[word.page - 1] << word.text;
            continue;
        }
        QVERIFY2(printable.contains(word.box),
                 qPrintable(QStringLiteral("«%1» on page %2 at %3, %4 – %5, %6")
                                .arg(word.text)
                                .arg(word.page)
                                .arg(word.box.left())
                                .arg(word.box.top())
                                .arg(word.box.right())
                                .arg(word.box.bottom())));
    }
    for (int page = 1; page <= pages; ++page)
        QCOMPARE(feet[page - 1].join(u' '), QStringLiteral("Стр. %1 из %2").arg(page).arg(pages));
}

} // namespace

class TestSheetPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyRowOnThePages_data();
    void everyRowOnThePages();
    void planPageOfThePublishedRing();
    void drawingScaleStated_data();
    void drawingScaleStated();
    void planPageOfTheRingAsWound();
    void drawingToScaleAndSharp_data();
    void drawingToScaleAndSharp();
    void everyWindingOnThePlanPage_data();
    void everyWindingOnThePlanPage();
};

void TestSheetPages::initTestCase()
{
    // Under the font set of DejaVu alone, the sheet's Arial and its usual
    // stand-in are both missing, and the faces that take their place are wider.
    if (qgetenv("SHEET_TEST_FONTS") == "dejavu") {
        const QStringList families = QFontDatabase::families();
        QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(u',')));
        QVERIFY2(!families.contains(QStringLiteral("Liberation Sans")), qPrintable(families.join(u',')));
        QVERIFY2(!families.contains(QStringLiteral("Arial")), qPrintable(families.join(u',')));
    }
    qInfo("the sheet's font: %s", qPrintable(QFontInfo(QFont(QStringLiteral("Arial"))).family()));
}

void TestSheetPages::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QGuiApplication::clipboard()->clear();
}

void TestSheetPages::everyRowOnThePages_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Design>("design");

    const struct {
        const char *name;
        Design design;
    } designs[] = {
        // Under a wider font its last row, the overfill warning, fell off the page.
        {"230/36/30 V on a laminated core 30 × 40, C 20, H 50: both warnings",
         {"Option1", "Option4", {"230", "36", "30", "30", "40", "20", "50"}}},
        {"60 A in five strands on a ring core", {"Option3", "Option4", {"220", "12", "60", "100", "60", "80", "40"}}},
        {"figures of 10^15 and more in every row",
         {"Option2", "Option5", {"1e49", "12345678901234567", "98765432109876543", "1e49", "1e49", "1e49", "1e49"}}},
        {"windings that cannot be wound: dashes", {"Option1", "Option8", {"1e40", "1e39", "1e30", "1e20", "1e20", "1e20", "1e20"}}},
    };
    for (const auto &row : designs) {
        QTest::addRow("%s, Russian settings", row.name) << QLocale(QLocale::Russian, QLocale::Russia) << row.design;
        QTest::addRow("%s, English settings", row.name) << QLocale(QLocale::English, QLocale::UnitedStates)
                                                       << row.design;
    }
}

void TestSheetPages::everyRowOnThePages()
{
    QFETCH(QLocale, locale);
    QFETCH(Design, design);
    QLocale::setDefault(locale);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(design, folder);

    // The design first, then the plan on a page of its own.
    const int pages = sheet_helpers::pageCount(saved.pdf);
    const int plan = planPage(saved.pdf);
    QVERIFY2(plan >= 2, qPrintable(QString::number(plan)));
    QCOMPARE(wordsOfPages(saved.pdf, 1, plan - 1), words(sheet_helpers::designPart(saved.copied)));
    const QStringList expectedPlan = planWords(reportOf(design, locale.decimalPoint().toStdString()),
                                               locale.decimalPoint().toStdString());
    const QStringList onPlanPages = wordsOfPages(saved.pdf, plan, pages);
    QCOMPARE(onPlanPages.mid(0, expectedPlan.size()), expectedPlan);
    // The drawing's labels follow the tables.
    QVERIFY(onPlanPages.size() > expectedPlan.size());

    verifyWithinMargins(placedWords(saved.pdf), pages);
}

void TestSheetPages::planPageOfThePublishedRing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(publishedRing, folder);
    const int plan = planPage(saved.pdf);
    QVERIFY(plan >= 2);
    const QStringList expected = words(QStringLiteral(
        "План намотки\n"
        "230 В → 18 В, 1,5 А; кольцевой, A 15, B 25, C 40 мм; 0,08 мм\n"
        "Первичная обмотка Вторичная обмотка\n"
        "Витков : 1527 120\n"
        "Витков в слое : от 439 до 423, в последнем 234 120\n"
        "Слоёв : 4 1\n"
        "Толщина обмотки (мм) : 1,38 0,87\n"
        "Средний виток (мм) : 85,8 99,6\n"
        "Длина провода (м) : 131,0, с запасом 144,0 11,9, с запасом 13,1\n"
        "Масса меди (г) : 45,9, с запасом 50,5 42,1, с запасом 46,3\n"
        "Сопротивление (Ом) : 57,29 при 20 °C, 69,67 при 75 °C 0,5203 при 20 °C, 0,6328 при 75 °C\n"
        "Отверстие после намотки (мм) : 32,10 из 40\n"
        "Обмотки : умещаются\n"
        "Потери в меди (Вт) : 2,95\n"
        "Потери в стали (Вт), оценка : 0,42\n"
        "КПД (%) : 88,9\n"
        "Перегрев обмоток (°C), оценка : 16, до 56 при воздухе 40 °C\n"
        "Напряжение вторичной обмотки под нагрузкой (В) : 16,31, без нагрузки 18,07\n"
        "Витков вторичной для заданного напряжения под нагрузкой : 133\n"
        "Допущения :\n"
        "Изоляция сердечника (мм) : 0,3\n"
        "Изоляция между слоями (мм) : 0,07\n"
        "Изоляция между обмотками (мм) : 1\n"
        "Наружная изоляция (мм) : 0,4\n"
        "Укладка по ширине и по высоте : 1,05 и 1,1\n"
        "Температура обмоток (°C) : 75\n"
        "Температура воздуха (°C) : 40\n"
        "Запас провода (%) : 10\n"
        // The drawing: the windings and the free hole's diameter, at full size.
        "I II 32,10 мм\n"
        "Масштаб 1:1\n"));
    QCOMPARE(wordsOfPages(saved.pdf, plan, sheet_helpers::pageCount(saved.pdf)), expected);
}

void TestSheetPages::drawingScaleStated_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<double>("steelOnPaper"); // mm: the ring's diameter, or the window with the steel shown above and below

    QTest::newRow("the published ring at full size") << publishedRing << QStringLiteral("1:1") << 70.0;
    // H 75 and a strip of 7,5 mm of steel above and below: 90 mm, 45 on paper.
    QTest::newRow("a window 75 mm high at half size")
        << Design{"Option1", "Option4", {"230", "12", "30", "50", "100", "25", "75"}} << QStringLiteral("1:2")
        << 45.0;
    // H 200 and 30 mm of steel either side: 260 mm, 52 on paper.
    QTest::newRow("a window 200 mm high at a fifth")
        << Design{"Option1", "Option4", {"230", "24", "30", "100", "100", "100", "200"}} << QStringLiteral("1:5")
        << 52.0;
}

void TestSheetPages::drawingScaleStated()
{
    QFETCH(Design, design);
    QFETCH(QString, scale);
    QFETCH(double, steelOnPaper);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(design, folder);
    const int plan = planPage(saved.pdf);
    const QStringList onPlan = sheet_helpers::pageWords(saved.pdf, plan);
    QCOMPARE(onPlan.mid(onPlan.size() - 2), QStringList({QStringLiteral("Масштаб"), scale}));
    // Printed at that scale: rendered at 300 dpi, so that where the page puts
    // the drawing on the pixel grid moves the edges by no more than 0,1 mm.
    constexpr int dotsPerInch = 300;
    const QImage page = sheet_helpers::renderedPage(saved.pdf, dotsPerInch, plan)
                            .convertToFormat(QImage::Format_RGB32);
    // The steel's grey, inside its outlines of 0,75 pt (0,26 mm) each side.
    const QRect core = boundsOf(page, steel);
    const double measured = core.height() * 25.4 / dotsPerInch;
    QVERIFY2(std::abs(measured - steelOnPaper) <= 0.6, qPrintable(QString::number(measured)));

    // The scale's line centred under the drawing, within half a millimetre,
    // as a reader finds its words on the page.
    QRectF stated;
    for (const PlacedWord &word : placedWords(saved.pdf))
        if (word.page == plan && (word.text == QStringLiteral("Масштаб") || word.text == scale))
            stated = stated.united(word.box);
    constexpr double pointsPerPixel = 72.0 / dotsPerInch;
    const double coreCentre = (core.left() + core.right() + 1) / 2.0 * pointsPerPixel;
    QVERIFY2(std::abs(stated.center().x() - coreCentre) <= 0.5 / 25.4 * 72,
             qPrintable(QStringLiteral("the scale at %1 pt, the drawing's middle at %2 pt")
                            .arg(stated.center().x())
                            .arg(coreCentre)));
    QVERIFY(stated.top() >= core.bottom() * pointsPerPixel);
}

// The published ring wound with a thicker primary wire and the secondary's
// turns for its set voltage: page 2 marks what was set and gives the density.
void TestSheetPages::planPageOfTheRingAsWound()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(publishedRing, folder, 0, [](QWidget &plan) {
        window_helpers::chooseFromList(window_helpers::control<QComboBox>(plan, QStringLiteral("comboWire1")),
                                       QStringLiteral("0,25"));
        window_helpers::press(plan, QStringLiteral("buttonSetTurns2"));
    });
    const int plan = planPage(saved.pdf);
    QVERIFY(plan >= 2);
    const QStringList expected = words(QStringLiteral(
        "План намотки\n"
        "230 В → 18 В, 1,5 А; кольцевой, A 15, B 25, C 40 мм; 0,08 мм\n"
        "Первичная обмотка Вторичная обмотка\n"
        "Провод : 0,25 мм, по эмали до 0,297 мм (задано)\n"
        "Плотность тока (А/мм²) : 3,0 при расчётной 4,7\n"
        "Витков : 1527 132 (задано)\n"
        "Витков в слое : от 393 до 369, в последнем 3 124, в последнем 8\n"));
    const QStringList onPage = wordsOfPages(saved.pdf, plan, sheet_helpers::pageCount(saved.pdf));
    QCOMPARE(onPage.mid(0, expected.size()), expected);
    QVERIFY(saved.copied.contains(QStringLiteral("Вторичная обмотка :\nВитков : 132 (задано)\n")));
}

void TestSheetPages::drawingToScaleAndSharp_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("plain print, 150 dpi") << 150;
    QTest::newRow("fine print, 300 dpi") << 300;
}

void TestSheetPages::drawingToScaleAndSharp()
{
    QFETCH(int, dotsPerInch);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(publishedRing, folder);
    const QImage page = sheet_helpers::renderedPage(saved.pdf, dotsPerInch, planPage(saved.pdf))
                            .convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());

    // The ring: its steel spans C + 2 × A = 70 mm, its hole C = 40 mm. Across
    // its middle from the left: the steel up to the hole, then the windings.
    const QRect ring = boundsOf(page, steel);
    // At full size, «Масштаб 1:1»: 70 mm on the paper, within 0,3 mm.
    QVERIFY2(std::abs(ring.width() - 70 / 25.4 * dotsPerInch) <= 0.3 / 25.4 * dotsPerInch + 2,
             qPrintable(QString::number(ring.width())));
    QVERIFY2(std::abs(ring.width() - ring.height()) <= 2,
             qPrintable(QStringLiteral("%1 × %2").arg(ring.width()).arg(ring.height())));
    const QPoint centre = ring.center();
    // Each edge of the steel is outlined by a line 0,75 pt wide on its middle.
    const double outline = 0.75 / 72 * dotsPerInch;
    int x = ring.left() - 10;
    while (x < centre.x() && near(page.pixelColor(x, centre.y()), paper))
        ++x;
    const double outerRadius = centre.x() - (x + outline / 2);
    // Past the outline, whose blended edge may by chance come near the steel's grey.
    x += int(std::ceil(outline)) + 1;
    while (x < centre.x() && !near(page.pixelColor(x, centre.y()), steel))
        ++x;
    while (x < centre.x() && near(page.pixelColor(x, centre.y()), steel))
        ++x;
    const double holeRadius = centre.x() - (x + outline / 2);
    // To scale, within 0,3 mm on paper.
    QVERIFY2(std::abs(holeRadius - outerRadius * 40 / 70) <= std::max(2.0, 0.3 / 25.4 * dotsPerInch),
             qPrintable(QStringLiteral("hole radius %1 px, ring radius %2 px").arg(holeRadius).arg(outerRadius)));

    // Rightwards through the free hole, clear of its dimension line and
    // label: the paper, the outer wrap, then the secondary's copper. Drawn as
    // areas, not as a picture, its edge is sharp at any resolution: at most
    // one pixel of neither colour between them.
    const int y = centre.y() + int(3 / 25.4 * dotsPerInch);
    x = centre.x();
    while (x < ring.right() && !near(page.pixelColor(x, y), secondaryCopper))
        ++x;
    QVERIFY2(x < ring.right(), "no secondary copper around the free hole");
    int blended = 0;
    for (int before = x - 1; before > centre.x(); --before) {
        const QColor pixel = page.pixelColor(before, y);
        if (near(pixel, insulation) || near(pixel, wrap) || near(pixel, paper))
            break;
        ++blended;
    }
    QVERIFY2(blended <= 1, qPrintable(QStringLiteral("%1 pixels blended at the copper's edge").arg(blended)));
}

void TestSheetPages::everyWindingOnThePlanPage_data()
{
    QTest::addColumn<int>("extraWindings");
    QTest::addColumn<bool>("across");
    QTest::newRow("four windings, upright") << 2 << false;
    QTest::newRow("six windings, across the sheet") << 4 << true;
}

void TestSheetPages::everyWindingOnThePlanPage()
{
    QFETCH(int, extraWindings);
    QFETCH(bool, across);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Saved saved = save(publishedRing, folder, extraWindings);
    const int plan = planPage(saved.pdf);
    QVERIFY(plan >= 2);
    const QList<PlacedWord> placed = placedWords(saved.pdf);
    verifyWithinMargins(placed, sheet_helpers::pageCount(saved.pdf));
    for (const PlacedWord &word : placed)
        if (word.page >= plan)
            QCOMPARE(word.pageSize.width() > word.pageSize.height(), across);

    // Every word of the copied plan is on the plan's pages: the figures of
    // every winding under its title, once each caption, which the copy
    // writes again for every winding.
    const QString copied = saved.copied;
    const qsizetype start = copied.indexOf(QStringLiteral("\nПлан намотки :\n"));
    QVERIFY(start > 0);
    QVERIFY(copied.contains(QStringLiteral("Вторичная обмотка IV : 2 × 6,3 В, 1 А, отвод от середины")));
    const QStringList onPages = wordsOfPages(saved.pdf, plan, sheet_helpers::pageCount(saved.pdf));
    const QSet<QString> shown(onPages.cbegin(), onPages.cend());
    for (const QString &word : words(copied.mid(start)))
        QVERIFY2(shown.contains(word), qPrintable(word));
    for (int n = 3; n <= 2 + extraWindings; ++n)
        QVERIFY(onPages.contains(QString::fromUtf8(kalyx::windingNumerals[std::size_t(n - 1)].data())));
}

QTEST_MAIN(TestSheetPages)
#include "tst_sheetpages.moc"
