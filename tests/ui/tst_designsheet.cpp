// The winding sheet of the last successful press: the tooltips on the results,
// the client area's context menu with its shortcuts, the text it copies and
// the PDF page it saves.

#include "buildinfo.h"
#include "design/currentdesign.h"
#include "windows/designactions.h"
#include "files/designsheet.h"
#include "fifo_rescue.h"
#include "app/form.h"
#include "windows/raschet.h"
#include "sheet_helpers.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QBuffer>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

using sheet_helpers::Design;
using sheet_helpers::enter;
using sheet_helpers::runTool;
using window_helpers::closePopups;
using window_helpers::control;
using window_helpers::openPopup;
using window_helpers::pixelsAlone;
using window_helpers::renderedToolTip;
using window_helpers::rightClick;
using window_helpers::SketchFolder;
using window_helpers::spokenDescription;
using window_helpers::withoutAccessKey;

// Too small a core for 48 VA, and too much copper for its window.
const Design laminated{"Option1", "Option6", {"230", "24", "2", "25", "32", "16", "40"}};
// "24,5" reads 24.5 under a decimal comma and under a decimal point alike.
const Design tapeWound{"Option2", "Option7", {"230", "24,5", "2", "25", "32", "16", "40"}};
// 60 A want a wire above 5 mm: five strands in parallel. H is hidden and not in the design.
const Design ring{"Option3", "Option4", {"220", "12", "60", "100", "60", "80", "40"}};
constexpr int ringSketch = 3; // its sketch file in SketchFolder's count

// Keeps its boxes instead of showing them.
class SheetWindow : public sheet_helpers::Answering<window_helpers::RecordingRaschet>
{
public:
    int inputErrors() const
    {
        return int(std::count_if(boxes.begin(), boxes.end(),
                                 [](const Box &box) { return box.title == QStringLiteral("Ошибка ввода:"); }));
    }
};

QString withTitle(const char *body)
{
    return QStringLiteral("Kalyx ver. %1\n").arg(QLatin1StringView(buildinfo::version)) + QString::fromUtf8(body);
}

// A copied text of a press under the decimal point as the decimal comma writes
// it: every number's point becomes a comma, but for the program's version.
QString withDecimalComma(const QString &pointText)
{
    QStringList lines = pointText.split(u'\n');
    static const QRegularExpression decimalPoint(QStringLiteral("(\\d)\\.(\\d)"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i].replace(decimalPoint, QStringLiteral("\\1,\\2"));
    return lines.join(u'\n');
}

// The words of a text in their order. pdftotext sets the blanks between the
// table's cells by their distance and wraps the long notes, so the page and
// the copied text are compared word by word.
QString words(const QString &text)
{
    return text.simplified();
}

// The resolution the sheet is looked at in the tests, that of a plain print.
constexpr int printResolution = 150;

// Where the sketch lies on a rendered page and how it came out.
struct SketchOnPage {
    QRect area;         // the bounds of the sketch's background colour
    double blended = 0; // the share of its pixels that are none of the drawing's colours
};

// The sketches are drawn in black and red on a light background of their own
// that nothing else on the page has. A sketch enlarged from too few pixels has
// smeared edges: pixels between its colours.
SketchOnPage sketchOnPage(const QImage &page)
{
    const QColor colours[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(239, 240, 210)};
    const auto near = [](QRgb pixel, const QColor &colour) {
        return std::abs(qRed(pixel) - colour.red()) <= 8 && std::abs(qGreen(pixel) - colour.green()) <= 8
               && std::abs(qBlue(pixel) - colour.blue()) <= 8;
    };
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);
    SketchOnPage found;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (near(pixels.pixel(x, y), colours[2]))
                found.area |= QRect(x, y, 1, 1);
    int blended = 0;
    for (int y = found.area.top(); y <= found.area.bottom(); ++y)
        for (int x = found.area.left(); x <= found.area.right(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (std::none_of(std::begin(colours), std::end(colours),
                             [&](const QColor &colour) { return near(pixel, colour); }))
                ++blended;
        }
    if (!found.area.isEmpty())
        found.blended = double(blended) / (found.area.width() * found.area.height());
    return found;
}

// The winding plan of the window's last design under the assumptions in
// force, as the copied design ends with it.
QString planSection(const Raschet &window)
{
    const LastDesign *last = window.currentDesign()->design();
    return QString::fromStdString(kalyx::planSection(kalyx::planTexts(last->report.plan, last->report.heating,
                                                                      window.currentDesign()->assumptions(),
                                                                      form::utf8View(last->separator))));
}

} // namespace

class TestDesignSheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noTooltipsBeforeTheFirstPress();
    void tooltipsAfterPress_data();
    void tooltipsAfterPress();
    void fillDoubtOnlyWithoutThePlansVerdict_data();
    void fillDoubtOnlyWithoutThePlansVerdict();
    void failedCheckKeepsTheTooltips();

    void menuDisabledBeforeTheFirstPress();
    void furtherActionJoinsTheMenu();
    void menuCopiesTheDesign();

    void copiedSheet_data();
    void copiedSheet();
    void sheetDescribesTheLastSuccessfulPress();
    void suggestedFolder_data();
    void suggestedFolder();

    void savedPdf_data();
    void savedPdf();
    void pdfSketchFallsBack_data();
    void pdfSketchFallsBack();
    void pdfSketchSharpOnThePage();
    void unwritableTarget_data();
    void unwritableTarget();
    void saveFailureShownAsPlainText();
    void cancelledDialogSavesNothing();
    void pagesOnlyWhereTheDeviceTakesThem();
};

void TestDesignSheet::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QGuiApplication::clipboard()->clear();
}

void TestDesignSheet::cleanup()
{
    closePopups();
    QToolTip::hideText();
}

void TestDesignSheet::noTooltipsBeforeTheFirstPress()
{
    SheetWindow window;
    window.show();
    for (const char *name : {"Label14", "Label20", "Label21", "Label26", "Label27"}) {
        auto *label = control<QLabel>(window, QLatin1StringView(name));
        QVERIFY2(label->toolTip().isEmpty(), name);
        QVERIFY2(spokenDescription(label).isEmpty(), name);
        QCOMPARE(renderedToolTip(label), QString());
    }
}

void TestDesignSheet::tooltipsAfterPress_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QStringList>("expected"); // Label20, Label21, Label26, Label27, Label14

    // The copper overfills the window by the coefficient, but the plan lays
    // every winding and its fit decides: the fill's doubt is left out.
    QTest::newRow("overfilled window, judged by the plan") << laminated
                                       << QStringList{"Стандартный провод: 0,40 мм, по эмали до 0,459 мм",
                                                      "Целых витков: 936",
                                                      "Стандартный провод: 1,12 мм, по эмали до 1,217 мм",
                                                      "Целых витков: 94\n"
                                                      "Под нагрузкой: 21,68 В, без нагрузки: 23,10 В\n"
                                                      "Для заданного напряжения под нагрузкой: 105 вит.",
                                                      "Заполнение окна медью: 0,33 из допустимых 0,26\n"
                                                      "Обмотки с изоляцией: 15,87 мм из 16 мм ширины окна, умещаются\n"
                                                      "Перегрев обмоток: 12 °C, до 52 °C при воздухе 40 °C"};
    QTest::newRow("secondary in five strands") << ring
                                               << QStringList{"Стандартный провод: 1,25 мм, по эмали до 1,349 мм",
                                                              "Целых витков: 101",
                                                              "Стандартный провод: 5 × 2,50 мм, по эмали до 2,618 мм",
                                                              "Целых витков: 6\n"
                                                              "Под нагрузкой: 12,84 В, без нагрузки: 13,07 В\n"
                                                              "Для заданного напряжения под нагрузкой: 6 вит.",
                                                              "Заполнение окна медью: 0,06 из допустимых 0,28\n"
                                                              "Отверстие после намотки: 67,87 мм из 80 мм, обмотки "
                                                              "умещаются\n"
                                                              "Перегрев обмоток: 14 °C, до 54 °C при воздухе 40 °C"};
}

void TestDesignSheet::fillDoubtOnlyWithoutThePlansVerdict_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("fillTip"); // Label14's, and the fill's rows in the copy after it
    QTest::addColumn<QString>("toWind");  // the secondary's turns for the set voltage, after its whole turns
    QTest::addColumn<QString>("heatingTip"); // the tip's last line when the windings fit

    // 0,2625 of the window against 0,26: the fill rounded up shows the excess,
    // yet every winding is laid and the plan's fit says they go in.
    QTest::newRow("overfilled by a hair, the plan fits")
        << Design{"Option1", "Option8", {"230", "36", "2", "32", "40", "16", "48"}}
        << QStringLiteral("Заполнение окна медью: 0,27 из допустимых 0,26\n"
                          "Обмотки с изоляцией: 12,53 мм из 16 мм ширины окна, умещаются")
        << QStringLiteral("Целых витков : 88\nВитков для заданного напряжения под нагрузкой : 96\n")
        << QStringLiteral("Перегрев обмоток: 12 °C, до 52 °C при воздухе 40 °C");
    // The primary finds no room in the ring's hole: no fit of the plan's own,
    // so the fill's doubt stays.
    QTest::newRow("overfilled, the plan lays no primary")
        << Design{"Option3", "Option4", {"230", "12", "3", "10", "10", "10", "15"}}
        << QStringLiteral("Заполнение окна медью: 6,58 из допустимых 0,20\n"
                          "Провода могут не уместиться в окне сердечника.\n"
                          "Обмотки не умещаются")
        << QStringLiteral("Витков для заданного напряжения под нагрузкой : —\n\nЗаполнение") << QString();
}

void TestDesignSheet::fillDoubtOnlyWithoutThePlansVerdict()
{
    QFETCH(Design, design);
    QFETCH(QString, fillTip);
    QFETCH(QString, toWind);
    QFETCH(QString, heatingTip);
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, design);
    QCOMPARE(window.inputErrors(), 0);
    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14"))),
             heatingTip.isEmpty() ? fillTip : fillTip + u'\n' + heatingTip);
    // The copy and the first page, which shows the same rows, say what the tip says but the fit.
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = sheet_helpers::designPart(QGuiApplication::clipboard()->text());
    QStringList fill = fillTip.split(u'\n');
    fill.removeLast();
    fill[0].replace(QStringLiteral("медью:"), QStringLiteral("медью :"));
    QVERIFY2(copied.trimmed().endsWith(u'\n' + fill.join(u'\n')), qPrintable(copied.right(200)));
    QVERIFY2(copied.contains(toWind), qPrintable(copied.right(400)));
}

void TestDesignSheet::tooltipsAfterPress()
{
    QFETCH(Design, design);
    QFETCH(QStringList, expected);
    SheetWindow window;
    window.show();
    enter(window, design);
    QCOMPARE(window.inputErrors(), 0);

    const QStringList names = {"Label20", "Label21", "Label26", "Label27", "Label14"};
    for (int i = 0; i < names.size(); ++i) {
        auto *label = control<QLabel>(window, names[i]);
        QCOMPARE(renderedToolTip(label), expected[i]);
        QCOMPARE(spokenDescription(label), expected[i]);
    }
}

void TestDesignSheet::failedCheckKeepsTheTooltips()
{
    SheetWindow window;
    window.show();
    enter(window, ring);
    auto *fill = control<QLabel>(window, QStringLiteral("Label14"));
    auto *secondaryWire = control<QLabel>(window, QStringLiteral("Label26"));
    const QString fillTip = renderedToolTip(fill);
    const QString wireTip = renderedToolTip(secondaryWire);

    // A design whose press fails at the primary voltage.
    enter(window, {"Option1", "Option8", {"100", "24", "2", "25", "32", "16", "40"}});
    QCOMPARE(window.inputErrors(), 1);
    QCOMPARE(renderedToolTip(fill), fillTip);
    QCOMPARE(renderedToolTip(secondaryWire), wireTip);
    QCOMPARE(spokenDescription(secondaryWire), QStringLiteral("Стандартный провод: 5 × 2,50 мм, по эмали до 2,618 мм"));
}

void TestDesignSheet::menuDisabledBeforeTheFirstPress()
{
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 6);
    QCOMPARE(withoutAccessKey(menu->actions()[0]->text()), QStringLiteral("Копировать расчёт"));
    QCOMPARE(withoutAccessKey(menu->actions()[1]->text()), QStringLiteral("Сохранить паспорт в PDF…"));
    QCOMPARE(withoutAccessKey(menu->actions()[2]->text()), QStringLiteral("План намотки…"));
    QCOMPARE(withoutAccessKey(menu->actions()[3]->text()), QStringLiteral("Сохранить расчёт…"));
    QCOMPARE(withoutAccessKey(menu->actions()[4]->text()), QStringLiteral("Открыть расчёт…"));
    QCOMPARE(withoutAccessKey(menu->actions()[5]->text()), QStringLiteral("Сохранить задание для намоточного станка…"));
    // Only a design file may be opened before a press.
    for (const QAction *action : menu->actions())
        QVERIFY2(action->isEnabled() == (action->objectName() == u"actOpenDesign"), qPrintable(action->objectName()));
    closePopups();

    // The shortcuts do nothing yet.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window.offered.isEmpty());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // The menu bar keeps its two items.
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

void TestDesignSheet::furtherActionJoinsTheMenu()
{
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    closePopups();
    // Added once the menu exists: it comes last, greyed out like the others.
    QAction *third = window.designActions()->addAction(QStringLiteral("Третье"), "actThird", QKeySequence(Qt::Key_F7));
    QCOMPARE(third->parent(), &window);
    QVERIFY(!third->isEnabled());
    int triggered = 0;
    connect(third, &QAction::triggered, &window, [&triggered] { ++triggered; });
    int changes = 0;
    connect(window.currentDesign(), &CurrentDesign::changed, &window, [&changes] { ++changes; });
    QTest::keyClick(&window, Qt::Key_F7);
    QCOMPARE(triggered, 0);

    enter(window, laminated);
    QCOMPARE(changes, 1);
    QVERIFY(third->isEnabled());
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 7);
    QCOMPARE(menu->actions()[6], third);
    closePopups();
    QTest::keyClick(&window, Qt::Key_F7);
    QCOMPARE(triggered, 1);

    // A failed check changes nothing.
    enter(window, {"Option1", "Option8", {"100", "24", "2", "25", "32", "16", "40"}});
    QCOMPARE(changes, 1);
}

void TestDesignSheet::menuCopiesTheDesign()
{
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    QVERIFY(control<QAction>(window, QStringLiteral("actCopyDesign"))->isEnabled());
    QVERIFY(control<QAction>(window, QStringLiteral("actSaveSheet"))->isEnabled());

    // On the sketch, which lies among the inputs.
    rightClick(control<QLabel>(window, QStringLiteral("Picture1")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QAction *copy = menu->actions().value(0);
    QCOMPARE(copy, control<QAction>(window, QStringLiteral("actCopyDesign")));
    QVERIFY(copy->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Kalyx ver. ")));
    QVERIFY(!openPopup());
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

void TestDesignSheet::copiedSheet_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("expected");

    const QLocale comma(QLocale::Russian, QLocale::Russia);
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QString laminatedText = withTitle(
        "Расчёт трансформатора\n"
        "\n"
        "Исходные данные :\n"
        "Напряжение первичной обмотки : 230 В\n"
        "Напряжение вторичной обмотки : 24 В\n"
        "Максимальный ток нагрузки (А) : 2\n"
        "Тип сердечника : Броневой пластинчатый\n"
        "A (мм) : 25\n"
        "B (мм) : 32\n"
        "C (мм) : 16\n"
        "H (мм) : 40\n"
        "Толщина листа сердечника : 0.15 мм\n"
        "\n"
        "Результаты расчётов :\n"
        "Ток первичной обмотки (А) : 0.28\n"
        "Мощность вторичной обмотки (ВА) : 48\n"
        "Мощность этого типа сердечника : 36.8 ВА\n"
        "Мощность этого сердечника не позволяет использовать его для изготовления расчитываемого трансформатора! Выберите другой тип сердечника или измените параметры.\n"
        "Число витков на один вольт : 4.06\n"
        "\n"
        "Первичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0.11\n"
        "Диаметр провода (мм) : 0.38\n"
        "Число витков : 935.4\n"
        "Стандартный провод : 0.40 мм, по эмали до 0.459 мм\n"
        "Целых витков : 936\n"
        "\n"
        "Вторичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0.83\n"
        "Диаметр провода (мм) : 1.03\n"
        "Число витков : 93.4\n"
        "Стандартный провод : 1.12 мм, по эмали до 1.217 мм\n"
        "Целых витков : 94\n"
        "Витков для заданного напряжения под нагрузкой : 105\n"
        "\n"
        "Заполнение окна медью : 0.33 из допустимых 0.26\n");
    QTest::newRow("laminated core, decimal point") << point << laminated << laminatedText;
    QTest::newRow("laminated core, decimal comma") << comma << laminated << withDecimalComma(laminatedText);
    // "24,5" reads 24.5 under the comma and 24 under the point: two designs.
    QTest::newRow("tape-wound core, decimal comma") << comma << tapeWound << withTitle(
        "Расчёт трансформатора\n"
        "\n"
        "Исходные данные :\n"
        "Напряжение первичной обмотки : 230 В\n"
        "Напряжение вторичной обмотки : 24,5 В\n"
        "Максимальный ток нагрузки (А) : 2\n"
        "Тип сердечника : Броневой ленточный\n"
        "A (мм) : 25\n"
        "B (мм) : 32\n"
        "C (мм) : 16\n"
        "H (мм) : 40\n"
        "Толщина листа сердечника : 0,2 мм\n"
        "\n"
        "Результаты расчётов :\n"
        "Ток первичной обмотки (А) : 0,26\n"
        "Мощность вторичной обмотки (ВА) : 49\n"
        "Мощность этого типа сердечника : 59,8 ВА\n"
        "Число витков на один вольт : 3,2\n"
        "\n"
        "Первичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0,09\n"
        "Диаметр провода (мм) : 0,35\n"
        "Число витков : 737\n"
        "Стандартный провод : 0,355 мм, по эмали до 0,411 мм\n"
        "Целых витков : 738\n"
        "\n"
        "Вторичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0,74\n"
        "Диаметр провода (мм) : 0,97\n"
        "Число витков : 75,1\n"
        "Стандартный провод : 1,00 мм, по эмали до 1,094 мм\n"
        "Целых витков : 76\n"
        "Витков для заданного напряжения под нагрузкой : 84\n"
        "\n"
        "Заполнение окна медью : 0,21 из допустимых 0,26\n");
    QTest::newRow("tape-wound core, decimal point") << point << tapeWound << withTitle(
        "Расчёт трансформатора\n"
        "\n"
        "Исходные данные :\n"
        "Напряжение первичной обмотки : 230 В\n"
        "Напряжение вторичной обмотки : 24.5 В\n"
        "Максимальный ток нагрузки (А) : 2\n"
        "Тип сердечника : Броневой ленточный\n"
        "A (мм) : 25\n"
        "B (мм) : 32\n"
        "C (мм) : 16\n"
        "H (мм) : 40\n"
        "Толщина листа сердечника : 0.2 мм\n"
        "\n"
        "Результаты расчётов :\n"
        "Ток первичной обмотки (А) : 0.26\n"
        "Мощность вторичной обмотки (ВА) : 49\n"
        "Мощность этого типа сердечника : 59.8 ВА\n"
        "Число витков на один вольт : 3.2\n"
        "\n"
        "Первичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0.09\n"
        "Диаметр провода (мм) : 0.35\n"
        "Число витков : 737\n"
        "Стандартный провод : 0.355 мм, по эмали до 0.411 мм\n"
        "Целых витков : 738\n"
        "\n"
        "Вторичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 0.74\n"
        "Диаметр провода (мм) : 0.97\n"
        "Число витков : 75.1\n"
        "Стандартный провод : 1.00 мм, по эмали до 1.094 мм\n"
        "Целых витков : 76\n"
        "Витков для заданного напряжения под нагрузкой : 84\n"
        "\n"
        "Заполнение окна медью : 0.21 из допустимых 0.26\n");
    const QString ringText = withTitle(
        "Расчёт трансформатора\n"
        "\n"
        "Исходные данные :\n"
        "Напряжение первичной обмотки : 220 В\n"
        "Напряжение вторичной обмотки : 12 В\n"
        "Максимальный ток нагрузки (А) : 60\n"
        "Тип сердечника : Кольцевой ленточный\n"
        "A (мм) : 100\n"
        "B (мм) : 60\n"
        "C (мм) : 80\n"
        "Толщина листа сердечника : 0.08 мм\n"
        "\n"
        "Результаты расчётов :\n"
        "Ток первичной обмотки (А) : 3.62\n"
        "Мощность вторичной обмотки (ВА) : 720\n"
        "Мощность этого типа сердечника : 3822 ВА\n"
        "Число витков на один вольт : 0.45\n"
        "\n"
        "Первичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 1.2\n"
        "Диаметр провода (мм) : 1.24\n"
        "Число витков : 100.5\n"
        "Стандартный провод : 1.25 мм, по эмали до 1.349 мм\n"
        "Целых витков : 101\n"
        "\n"
        "Вторичная обмотка :\n"
        "Сечение проводов в обмотке (мм2) : 20\n"
        "Диаметр провода (мм) : 5.05\n"
        "Число витков : 5.4\n"
        "Стандартный провод : 5 × 2.50 мм, по эмали до 2.618 мм\n"
        "Целых витков : 6\n"
        "Витков для заданного напряжения под нагрузкой : 6\n"
        "\n"
        "Заполнение окна медью : 0.06 из допустимых 0.28\n");
    QTest::newRow("ring core, decimal point") << point << ring << ringText;
    QTest::newRow("ring core, decimal comma") << comma << ring << withDecimalComma(ringText);
}

void TestDesignSheet::copiedSheet()
{
    QFETCH(QLocale, locale);
    QFETCH(Design, design);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, design);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // After an empty line the winding plan ends it.
    QCOMPARE(QGuiApplication::clipboard()->text(), expected + u'\n' + planSection(window) + u'\n');
}

void TestDesignSheet::sheetDescribesTheLastSuccessfulPress()
{
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.contains(QStringLiteral("Тип сердечника : Кольцевой ленточный\n")));

    // Other fields and options since, and a press that fails at the load current.
    enter(window, {"Option2", "Option8", {"380", "36", "0.1", "40", "40", "20", "60"}});
    QCOMPARE(window.inputErrors(), 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);

    // Cancelled: only the name offered counts.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QFileInfo(window.offered.value(0)).fileName(), QStringLiteral("Трансформатор 220-12 В 60 А, кольцевой.pdf"));
}

void TestDesignSheet::suggestedFolder_data()
{
    QTest::addColumn<bool>("hasDocuments");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder, at home") << false;
}

void TestDesignSheet::suggestedFolder()
{
    QFETCH(bool, hasDocuments);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    if (hasDocuments)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });

    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    const QString folder = hasDocuments ? home.filePath(QStringLiteral("Documents")) : home.path();
    QCOMPARE(window.offered, QStringList{QDir(folder).filePath(QStringLiteral("Трансформатор 230-24 В 2 А, пластинчатый.pdf"))});
}

void TestDesignSheet::savedPdf_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<std::size_t>("boxes");
    QTest::addColumn<QString>("sharpSketch"); // the rendition at twice the size of what the window shows
    QTest::newRow("laminated core, its built-in sketch and the core warning")
        << laminated << std::size_t(1) << QStringLiteral(":/kalyx/sketch@2x.gif");
    QTest::newRow("ring core, its sketch file and five strands")
        << ring << std::size_t(0) << SketchFolder::source(SketchFolder::doubleSizeOf(ringSketch));
}

void TestDesignSheet::savedPdf()
{
    QFETCH(Design, design);
    QFETCH(std::size_t, boxes);
    QFETCH(QString, sharpSketch);
    const SketchFolder sketches;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, design);
    QVERIFY(!window_helpers::pictureImage(window).isNull());
    window.answer = folder.filePath(QStringLiteral("паспорт.pdf"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window.boxes.size(), boxes); // none of the saving
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("паспорт.pdf")});

    // The design on the first page, the plan of its coil on the second.
    QCOMPARE(sheet_helpers::pageCount(window.answer), 2);
    const QString info = runTool(QStringLiteral("pdfinfo"), {window.answer});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Page size: +595 x 842 pts \\(A4\\)"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    // On paper the sketch is its rendition at twice the size, whatever the
    // screen, pixel for pixel: JPEG would blur the lines of the drawing.
    const QList<sheet_helpers::PdfImage> images = sheet_helpers::pdfImages(window.answer);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].encoding, QStringLiteral("image"));
    QCOMPARE(pixelsAlone(images[0].image), pixelsAlone(QImage(sharpSketch)));

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = sheet_helpers::designPart(QGuiApplication::clipboard()->text());
    const QString wholePage = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-l"),
                                                                    QStringLiteral("1"), window.answer, QStringLiteral("-")});
    // The page ends with its number, at its foot.
    QCOMPARE(sheet_helpers::pageFoot(window.answer, 1), QStringLiteral("Стр. 1 из 2"));
    QCOMPARE(sheet_helpers::pageFoot(window.answer, 2), QStringLiteral("Стр. 2 из 2"));
    const QString page = wholePage.left(wholePage.lastIndexOf(QStringLiteral("Стр. ")));
    QCOMPARE(words(page), words(copied));
    // Every row stands on one line of the page, caption and value side by
    // side; only the long core warning and the long caption of the turns for
    // the set voltage are wrapped.
    QStringList pageLines;
    for (const QString &line : page.split(u'\n'))
        pageLines << words(line);
    const QStringList wrapped = {words(QStringLiteral("Мощность этого сердечника не позволяет")),
                                 words(QStringLiteral("Витков для заданного напряжения"))};
    for (const QString &line : copied.split(u'\n', Qt::SkipEmptyParts))
        if (!words(line).startsWith(wrapped[0]) && !words(line).startsWith(wrapped[1]))
            QVERIFY2(pageLines.contains(words(line)), qPrintable(line));
}

void TestDesignSheet::pdfSketchFallsBack_data()
{
    QTest::addColumn<int>("broken");      // the file of the ring core's sketches that is broken
    QTest::addColumn<QString>("kind");    // what stands in its place: "none", "file" or "fifo"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");    // the file whose picture is on the page; 0 for none

    QFile whole(SketchFolder::source(SketchFolder::doubleSizeOf(ringSketch)));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray sharp = whole.readAll();
    const int doubleSize = SketchFolder::doubleSizeOf(ringSketch);

    QTest::newRow("no 2x file: the sketch itself") << doubleSize << "none" << QByteArray() << ringSketch;
    QTest::newRow("2x file cut in the picture data: the sketch itself")
        << doubleSize << "file" << sharp.left(sharp.size() / 2) << ringSketch;
    QTest::newRow("FIFO named TR3@2x.GIF: the sketch itself, at once") << doubleSize << "fifo" << QByteArray()
                                                                       << ringSketch;
    // The window showed no sketch, so the sheet has none either.
    QTest::newRow("no sketch file beside a whole 2x file: no picture") << ringSketch << "none" << QByteArray() << 0;
}

void TestDesignSheet::pdfSketchFallsBack()
{
    QFETCH(int, broken);
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, expected);

    const SketchFolder sketches;
    const QString path = SketchFolder::installed(broken);
    SketchFolder::remove(broken);
    QVERIFY(putAt(path, kind, content));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    window.answer = folder.filePath(QStringLiteral("паспорт.pdf"));

    const FifoRescue rescue(path);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("saving took %1 ms").arg(clock.elapsed())));
    QVERIFY(window.boxes.empty());

    const QList<sheet_helpers::PdfImage> images = sheet_helpers::pdfImages(window.answer);
    if (expected == 0) {
        QCOMPARE(images.size(), 0);
        return;
    }
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].encoding, QStringLiteral("image"));
    QCOMPARE(pixelsAlone(images[0].image), pixelsAlone(QImage(SketchFolder::source(expected))));
}

void TestDesignSheet::pdfSketchSharpOnThePage()
{
    const SketchFolder sketches;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const auto save = [&window, &folder](const QString &name) {
        window.answer = folder.filePath(name);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        return window.answer;
    };
    const QString sharp = save(QStringLiteral("sharp.pdf"));
    SketchFolder::remove(SketchFolder::doubleSizeOf(ringSketch));
    const QString soft = save(QStringLiteral("soft.pdf"));
    QVERIFY(window.boxes.empty());

    const SketchOnPage sharpSketch = sketchOnPage(sheet_helpers::renderedPage(sharp, printResolution));
    const SketchOnPage softSketch = sketchOnPage(sheet_helpers::renderedPage(soft, printResolution));
    // Both as wide as the sketch column, at the same place: the sharper
    // rendition changes the pixels, not the page.
    const double columnWidth = 34 / 25.4 * printResolution;
    QVERIFY2(std::abs(sharpSketch.area.width() - columnWidth) <= 2, qPrintable(QString::number(sharpSketch.area.width())));
    QCOMPARE(softSketch.area, sharpSketch.area);
    // The rendition at twice the size keeps the lines crisp; the sketch
    // itself, enlarged about twice, smears them.
    QVERIFY2(sharpSketch.blended < 0.02, qPrintable(QString::number(sharpSketch.blended)));
    QVERIFY2(softSketch.blended > 0.1, qPrintable(QString::number(softSketch.blended)));
}

void TestDesignSheet::unwritableTarget_data()
{
    QTest::addColumn<QString>("target"); // inside the temporary folder, which holds a file "plain" and a folder "taken.pdf"
    QTest::newRow("folder that is a file") << QStringLiteral("plain/sheet.pdf");
    QTest::newRow("missing folder") << QStringLiteral("missing/sheet.pdf");
}

void TestDesignSheet::unwritableTarget()
{
    QFETCH(QString, target);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile plain(folder.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.pdf")));
    const QStringList before = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);

    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, tapeWound);
    window.answer = folder.filePath(target);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(window.boxes.size(), std::size_t(1));
    const auto &box = window.boxes.back();
    QCOMPARE(box.title, QStringLiteral("Ошибка записи:"));
    QCOMPARE(box.style, qint16(48));
    QVERIFY2(box.text.startsWith(QStringLiteral("Паспорт не сохранён в файл «%1»: не удалось создать файл (").arg(window.answer)),
             qPrintable(box.text));
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(QDir(folder.filePath(QStringLiteral("taken.pdf"))).isEmpty());
    QCOMPARE(QFileInfo(plain).size(), 0);
}

void TestDesignSheet::saveFailureShownAsPlainText()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A folder name that Qt would take for markup, and which is a file.
    const QString markup = folder.filePath(QStringLiteral("<b>plain"));
    QFile plain(markup);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    sheet_helpers::Answering<Raschet> window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, tapeWound);
    window.answer = markup + QStringLiteral("/sheet.pdf");
    window_helpers::BoxCloser closer;
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(closer.boxes.size(), std::size_t(1));
    const window_helpers::SeenBox &box = closer.boxes.front();
    QCOMPARE(box.textFormat, Qt::PlainText);
    QVERIFY2(box.text.startsWith(QStringLiteral("Паспорт не сохранён в файл «%1»: не удалось создать файл (").arg(window.answer)),
             qPrintable(box.text));
    QCOMPARE(box.title, QStringLiteral("Ошибка записи:"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

void TestDesignSheet::cancelledDialogSavesNothing()
{
    SheetWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    window.answer.clear();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window.offered.size(), 1);
    QVERIFY(window.boxes.empty());
}

void TestDesignSheet::pagesOnlyWhereTheDeviceTakesThem()
{
    window_helpers::RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    sheet_helpers::enter(window, {"Option1", "Option8", {"220", "12,6", "2", "25", "32", "16", "40"}});
    const designsheet::Sheet sheet = designsheet::buildSheet(window.currentDesign()->design()->report);
    QTemporaryDir folder;

    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY(!designsheet::writePdf(sheet, {}, &readOnly));
    QFile inMissingFolder(folder.filePath(QStringLiteral("gone/sheet.pdf")));
    QVERIFY(!designsheet::writePdf(sheet, {}, &inMissingFolder));
    // A device that takes no byte: every write fails, the disk being full.
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QVERIFY(!designsheet::writePdf(sheet, {}, &full));

    // A closed file is opened for the pages, and an open buffer takes them.
    QFile closed(folder.filePath(QStringLiteral("sheet.pdf")));
    QVERIFY(designsheet::writePdf(sheet, {}, &closed));
    closed.close();
    QVERIFY(closed.open(QIODevice::ReadOnly));
    QVERIFY(closed.readAll().startsWith("%PDF"));
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(designsheet::writePdf(sheet, {}, &buffer));
    QVERIFY(buffer.data().startsWith("%PDF"));
}

QTEST_MAIN(TestDesignSheet)
#include "tst_designsheet.moc"
