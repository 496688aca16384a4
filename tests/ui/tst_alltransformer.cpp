// One transformer on every view, as the user meets it: with extra windings
// the main window's ten results, their caption and colour and the warning box
// describe the transformer the plan lays, page 1 and the copy name it, a press
// keeps what the winder set, a tap leaves his count as he set it, and winding
// II's tap goes through to the drawing and the design file.

#include "design/currentdesign.h"
#include "files/designfiles.h"
#include "files/designsheet.h"
#include "modal_user.h"
#include "plan/windingplan.h"
#include "press.h"
#include "sheet_helpers.h"
#include "storage/designformat.h"
#include "window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

namespace {

using namespace window_helpers;
using sheet_helpers::Design;
using sheet_helpers::enter;

// The amplifier's windings on two cores: 230 V and II 12 V 0,5 A in the main
// window; on the laminated core of 0,35 mm sheet A 25, B 50, C 25, H 62, and
// on the ring A 12, B 20, C 30.
const Design laminated{"Option1", "Option8", {"230", "12", "0,5", "25", "50", "25", "62"}};
const Design ring{"Option3", "Option8", {"230", "12", "0,5", "12", "20", "30", "40"}};
// The ring 15 × 25, C = 40, for 230 V / 18 V / 1,5 A.
const Design ringExample{"Option3", "Option4", {"230", "18", "1,5", "15", "25", "40", "40"}};

const QColor black(0, 0, 0);
const QColor red(255, 0, 0);

WindingPlan *openPlan(QWidget &window)
{
    control<QAction>(window, QStringLiteral("actWindingPlan"))->trigger();
    auto *plan = window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
    if (plan && !QTest::qWaitForWindowExposed(plan))
        return nullptr;
    return plan;
}

QString shown(const QWidget &plan, const char *name) { return control<QLabel>(plan, QLatin1StringView(name))->text(); }

// III 2 × 18 V 3 A, IV and V 6,3 V 1 A, VI 24 V 0,2 A, typed as the user types them.
void addAmplifierWindings(const QWidget &plan)
{
    for (int i = 0; i < 4; ++i)
        press(plan, QStringLiteral("buttonAddWinding"));
    typeInto(control<QDoubleSpinBox>(plan, QStringLiteral("spinVoltage3")), QStringLiteral("18"));
    typeInto(control<QDoubleSpinBox>(plan, QStringLiteral("spinCurrent3")), QStringLiteral("3"));
    press(plan, QStringLiteral("checkTap3"));
    typeInto(control<QDoubleSpinBox>(plan, QStringLiteral("spinVoltage6")), QStringLiteral("24"));
    typeInto(control<QDoubleSpinBox>(plan, QStringLiteral("spinCurrent6")), QStringLiteral("0,2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

const kalyx::DesignReport &lastReport(const Raschet &window) { return window.currentDesign()->design()->report; }

} // namespace

class TestAllTransformer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowShowsThePlannedTransformer_data();
    void mainWindowShowsThePlannedTransformer();
    void pageOneAndTheCopyNameIt();
    void aPressKeepsWhatIsSet();
    void aTapLeavesTheSetCount();
    void secondaryTapToTheDrawingAndTheFile();

private:
    QTemporaryDir m_folder;
};

void TestAllTransformer::init()
{
    QVERIFY(m_folder.isValid());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestAllTransformer::cleanup() { closePopups(); }

void TestAllTransformer::mainWindowShowsThePlannedTransformer_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("warning");
    // Worked out by hand for 131,4 VA (tests/calc/alltransformer_test.cpp), cut as the labels cut.
    QTest::newRow("laminated core, 141,1 VA for 131,4")
        << laminated << QStringList{"0,66", "131,4", "141", "2,54", "0,33", "0,65", "585,7", "0,25", "0,56", "29,4"}
        << false;
    QTest::newRow("ring A 12 B 20 C 30, 25,6 VA for 131,4")
        << ring << QStringList{"0,65", "131,4", "25,6", "10,64", "0,18", "0,48", "2447,9", "0,14", "0,42", "127,7"}
        << true;
}

void TestAllTransformer::mainWindowShowsThePlannedTransformer()
{
    QFETCH(Design, design);
    QFETCH(QStringList, texts);
    QFETCH(bool, warning);
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, design);
    QVERIFY(window.boxes.empty());
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label9"))->text(),
             QStringLiteral("Мощность вторичной обмотки (ВА) :"));
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);

    // Each edit in the plan window turns the results and the colour, and never opens a box.
    addAmplifierWindings(*plan);
    QCOMPARE(resultTexts(window), texts);
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label9"))->text(),
             QStringLiteral("Мощность вторичных обмоток (ВА) :"));
    QCOMPARE(corePowerColour(window), warning ? red : black);
    QVERIFY(window.boxes.empty());
    // The plan says the same of the core.
    QCOMPARE(shown(*plan, "planPower").endsWith(QStringLiteral(", мал")), warning);
    // The tips describe the same design: the primary's wire and whole turns of 131,4 VA.
    if (!warning) {
        QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label20"))),
                 QStringLiteral("Стандартный провод: 0,71 мм, по эмали до 0,789 мм"));
        QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label21"))),
                 QStringLiteral("Целых витков: 586"));
    }
    QVERIFY(!renderedToolTip(control<QLabel>(window, QStringLiteral("Label27"))).contains(QStringLiteral("Со всеми")));

    // «Расчёт» warns with the box of a core too small, before the texts change.
    press(window, QStringLiteral("Command1"));
    QCOMPARE(window.boxes.size(), std::size_t(warning ? 1 : 0));
    if (warning) {
        QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка при выборе сердечника!"));
        QCOMPARE(window.boxes[0].corePowerBehind, texts[2]);
    }
    QCOMPARE(resultTexts(window), texts);
    QCOMPARE(corePowerColour(window), warning ? red : black);

    // Without the extra windings the window shows the one-secondary design again.
    for (int i = 0; i < 4; ++i)
        press(*plan, QStringLiteral("buttonRemove3"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label9"))->text(),
             QStringLiteral("Мощность вторичной обмотки (ВА) :"));
    QCOMPARE(resultTexts(window)[1], QStringLiteral("6"));
    QCOMPARE(corePowerColour(window), black);
}

void TestAllTransformer::pageOneAndTheCopyNameIt()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, laminated);
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    addAmplifierWindings(*plan);
    const QString heading = QStringLiteral("230 В → 12 В, 0,5 А + 2 × 18 В, 3 А + 6,3 В, 1 А + 6,3 В, 1 А + 24 В, "
                                           "0,2 А; пластинчатый, A 25, B 50, C 25, H 62 мм; 0,35 мм");
    QCOMPARE(control<QLabel>(*plan, QStringLiteral("planHeading"))->accessibleName(), heading);

    // The copy: the heading under the titles, and the results of 131,4 VA under the window's captions.
    QGuiApplication::clipboard()->clear();
    control<QAction>(window, QStringLiteral("actCopyDesign"))->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[1], QStringLiteral("Расчёт трансформатора"));
    QCOMPARE(lines[2], heading);
    QVERIFY(lines.contains(QStringLiteral("Ток первичной обмотки (А) : 0,66")));
    QVERIFY(lines.contains(QStringLiteral("Мощность вторичных обмоток (ВА) : 131,4")));
    QVERIFY(lines.contains(QStringLiteral("Мощность этого типа сердечника : 141 ВА")));
    QVERIFY(lines.contains(QStringLiteral("Стандартный провод : 0,71 мм, по эмали до 0,789 мм")));
    QVERIFY(lines.contains(QStringLiteral("Целых витков : 586")));

    // Page 1 of the sheet, as it is saved: the same heading under the titles.
    const QString pdf = m_folder.filePath(QStringLiteral("sheet.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(designsheet::writePdf(designsheet::buildSheet(lastReport(window)), {}, &file));
    file.close();
    const QString page = sheet_helpers::pageWords(pdf, 1).join(u' ');
    QVERIFY2(page.contains(QStringLiteral("Расчёт трансформатора ") + heading.simplified()), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("Мощность вторичных обмоток (ВА) : 131,4")));
    QVERIFY(page.contains(QStringLiteral("Число витков : 585,7")));
}

void TestAllTransformer::aPressKeepsWhatIsSet()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, ringExample);
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinTurns2")), QStringLiteral("133"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));

    // «Расчёт» with every field unchanged keeps the winder's count.
    press(window, QStringLiteral("Command1"));
    QCOMPARE(control<QSpinBox>(*plan, QStringLiteral("spinTurns2"))->value(), 133);
    QVERIFY(control<QSpinBox>(*plan, QStringLiteral("spinTurns2"))->font().bold());
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));
    QVERIFY(kalyx::presentPlan(lastReport(window)).copied.find("Витков : 133 (задано)") != std::string::npos);
}

void TestAllTransformer::aTapLeavesTheSetCount()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, ringExample);
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    auto *turns = control<QSpinBox>(*plan, QStringLiteral("spinTurns2"));
    typeInto(turns, QStringLiteral("101"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Ticked, the winding is laid with 102 and the plan says what was set.
    press(*plan, QStringLiteral("checkTap2"));
    QCOMPARE(turns->value(), 101);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("102 (2 × 51) (задано 101)"));
    // Unticked, the count is still 101: no key changed it.
    press(*plan, QStringLiteral("checkTap2"));
    QCOMPARE(turns->value(), 101);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("101 (задано)"));

    // Typed on the tapped winding, Return raises the field itself to an even count.
    press(*plan, QStringLiteral("checkTap2"));
    typeInto(turns, QStringLiteral("131"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(turns->value(), 132);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("132 (2 × 66) (задано)"));
}

void TestAllTransformer::secondaryTapToTheDrawingAndTheFile()
{
    const QString path = m_folder.filePath(QStringLiteral("tapped.kalyx"));
    {
        RecordingRaschet window;
        QVERIFY(showActive(window));
        enter(window, ringExample);
        WindingPlan *plan = openPlan(window);
        QVERIFY(plan);
        auto *drawing = plan->findChild<QWidget *>(QStringLiteral("coilDrawing"));
        QVERIFY(drawing);
        const QImage untapped = drawing->grab().toImage();

        press(*plan, QStringLiteral("checkTap2"));
        QVERIFY(control<QCheckBox>(*plan, QStringLiteral("checkTap2"))->isChecked());
        QVERIFY(control<QLabel>(*plan, QStringLiteral("planHeading"))
                    ->accessibleName()
                    .startsWith(QStringLiteral("230 В → 2 × 18 В, 1,5 А; кольцевой")));
        QCOMPARE(shown(*plan, "secondaryHead"), QStringLiteral("2 × 18 В, 1,5 А,\nотвод от середины"));
        QCOMPARE(control<QLabel>(window, QStringLiteral("Label9"))->text(),
                 QStringLiteral("Мощность вторичных обмоток (ВА) :"));
        QCOMPARE(resultTexts(window)[1], QStringLiteral("54"));
        // The drawing marks the tap where the middle turn of II ends.
        QVERIFY(kalyx::presentPlan(lastReport(window)).section.windings[1].tapped);
        QVERIFY(drawing->grab().toImage() != untapped);

        const std::vector<modal_user::Seen> asked = modal_user::pressAnswering(
            window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {modal_user::typing(m_folder.filePath(QStringLiteral("tapped")))});
        QCOMPARE(modal_user::kinds(asked), QStringList{QStringLiteral("dialog")});
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("\"secondaryTap\": true"));
    const designfile::ReadOutcome saved = designfile::readDesign(bytes);
    QVERIFY(std::holds_alternative<designfile::Design>(saved));
    QVERIFY(std::get<designfile::Design>(saved).secondaryTapped);

    // Opened again, the file is planned once, with its press, and the plan
    // window shows the tap ticked and the plan tapped.
    RecordingRaschet again;
    QVERIFY(showActive(again));
    QSignalSpy planned(again.currentDesign(), &CurrentDesign::changed);
    again.designFiles()->openPath(path);
    QCOMPARE(planned.count(), 1);
    QVERIFY(again.boxes.empty());
    QVERIFY(again.currentDesign()->secondaryTapped());
    WindingPlan *plan = openPlan(again);
    QVERIFY(plan);
    QVERIFY(control<QCheckBox>(*plan, QStringLiteral("checkTap2"))->isChecked());
    QVERIFY(shown(*plan, "secondaryTurns").contains(QStringLiteral("(2 × ")));
    // Unticked, one edit, one plan.
    planned.clear();
    press(*plan, QStringLiteral("checkTap2"));
    QCOMPARE(planned.count(), 1);
    QVERIFY(!again.currentDesign()->secondaryTapped());
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("120"));
}

QTEST_MAIN(TestAllTransformer)
#include "tst_alltransformer.moc"
