// The winding plan window and the plan the main window shows: the third item
// of the client area's menu and its shortcut, the one window it opens, the
// assumption fields worked by real keys and clicks, the plan it renders and
// its verdict's colour, and the tooltips and the copied text that follow the
// fields.

#include "../calc/extras_example.h"
#include "../calc/replanned.h"
#include "../calc/ring_example.h"
#include "design/currentdesign.h"
#include "windows/designactions.h"
#include "press.h"
#include "windows/raschet.h"
#include "sheet_helpers.h"
#include "plan/windingplan.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <variant>
#include <vector>

namespace {

using namespace window_helpers;
using sheet_helpers::Design;
using sheet_helpers::enter;

// The ring core 15 × 25, C = 40, of 0,08 mm tape, for 230 V / 18 V / 1,5 A, as
// the example of the extra windings has it. Under English settings "1,5" reads
// 1.5 as well. The hidden H is checked all the same.
const Design ring{"Option3", "Option4", {"230", "18", "1,5", "15", "25", "40", "40"}};
// A ring of 30 × 30, C = 150, for 2 kVA: its windings reach 94 °C in air of 40 °C.
const Design warmRing{"Option3", "Option8", {"230", "100", "20", "30", "30", "150", "304"}};
// A shell core whose windings fit its window of 16 × 40 mm.
const Design laminated{"Option1", "Option4", {"230", "24", "1", "25", "32", "16", "40"}};
// A press that fails at the primary voltage.
const Design failing{"Option1", "Option4", {"100", "24", "1", "25", "32", "16", "40"}};

// Its plan under the default assumptions, as the copied design ends with it under Russian settings.
const QString ringPlan = QString::fromUtf8(ring_example::planSection);

// Every decimal comma of a text as a decimal point; the commas between two
// figures («439, в последнем») stay.
QString withDecimalPoint(const QString &commaText)
{
    static const QRegularExpression decimalComma(QStringLiteral("(\\d),(\\d)"));
    return QString(commaText).replace(decimalComma, QStringLiteral("\\1.\\2"));
}

// Keeps its boxes instead of showing them.
using PlanWindow = window_helpers::RecordingRaschet;

// The plan window among the main window's children; null before it is first opened.
WindingPlan *planWindow(const QWidget &window)
{
    return window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
}

// Makes the window the active one, as a click on its title would; false if it never gets there.
[[nodiscard]] bool activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// The main window's shortcut, pressed while it is the active window.
void pressInMainWindow(QWidget &window, Qt::Key key)
{
    if (!activate(window))
        qFatal("the main window does not become active");
    QTest::keyClick(&window, key, Qt::ControlModifier | Qt::ShiftModifier);
}

// Opens the plan window by its shortcut and waits until it is in front.
WindingPlan *openPlan(QWidget &window)
{
    pressInMainWindow(window, Qt::Key_P);
    WindingPlan *plan = planWindow(window);
    if (!plan || !QTest::qWaitFor([plan] { return QApplication::activeWindow() == plan; }))
        return nullptr;
    return plan;
}

// Shows the main window, presses the design and opens the plan window; null
// when a step fails.
WindingPlan *pressAndOpen(PlanWindow &window, const Design &design)
{
    if (!showActive(window))
        return nullptr;
    enter(window, design);
    return openPlan(window);
}

// Copies the design by the main window's shortcut.
QString copiedDesign(QWidget &window)
{
    QGuiApplication::clipboard()->clear();
    pressInMainWindow(window, Qt::Key_C);
    return QGuiApplication::clipboard()->text();
}

QString shown(const QWidget &plan, const char *name)
{
    return control<QLabel>(plan, QLatin1StringView(name))->text();
}

// What a screen reader hears as the name of the plan's figure.
QString spokenName(const QWidget &plan, const char *name)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control<QLabel>(plan, QLatin1StringView(name)));
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// Whether the rendered label has pixels of the strong green of a fit, or of
// the red of a misfit.
struct VerdictInk {
    bool green = false;
    bool red = false;
};

VerdictInk inkOf(QWidget *label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    VerdictInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.green = ink.green || (c.green() > 90 && c.red() < 60 && c.blue() < 60);
            ink.red = ink.red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
        }
    return ink;
}

// What the plan's table shows, row by row, «caption : primary | secondary»,
// then the summary rows «caption value».
QStringList tableOf(const QWidget &plan)
{
    QStringList rows;
    for (const char *row : {"Turns", "TurnsPerLayer", "Layers", "Build", "MeanTurn", "Length", "Mass", "Resistance"})
        rows << shown(plan, (QByteArray("primary") + row).constData()) + QStringLiteral(" | ")
                    + shown(plan, (QByteArray("secondary") + row).constData());
    for (const char *row : {"planFit", "planVerdict", "planLoss", "planSteelLoss", "planEfficiency", "planHeating",
                            "planVoltage", "planTurns"})
        rows << shown(plan, row);
    return rows;
}

// The same rows of the report's design planned apart under the assumptions,
// with what the winder set, as the calculation writes them.
QStringList tableOf(kalyx::DesignReport report, const kalyx::PlanAssumptions &assumptions,
                    const std::vector<kalyx::SetFigures> &set = {})
{
    kalyx::replan(report, assumptions, {}, set);
    const kalyx::PlanPresentation presented = kalyx::presentPlan(report);
    const kalyx::PlanTexts &texts = presented.texts;
    QStringList rows;
    for (std::size_t row = 0; row < 8; ++row)
        rows << QString::fromStdString(texts.windings[0][row].value) + QStringLiteral(" | ")
                    + QString::fromStdString(texts.windings[1][row].value);
    for (kalyx::PlanRow kalyx::PlanTexts::*row : kalyx::PlanTexts::summaryRows)
        rows << QString::fromStdString((texts.*row).value);
    return rows;
}

const kalyx::DesignReport &lastReport(const Raschet &window)
{
    return window.currentDesign()->design()->report;
}

// The plan table's columns shown, by their titles: «Первичная обмотка | …».
QString columnsOf(const QWidget &plan)
{
    QStringList titles;
    for (const char *name : {"primary", "secondary", "winding3", "winding4", "winding5", "winding6"}) {
        auto *turns = control<QLabel>(plan, QLatin1StringView(name) + QStringLiteral("Turns"));
        if (turns->isVisible())
            titles << QLatin1StringView(name) + u'=' + turns->text();
    }
    return titles.join(QStringLiteral(" | "));
}

void addWinding(const QWidget &plan) { window_helpers::press(plan, QStringLiteral("buttonAddWinding")); }

} // namespace

class TestWindingPlan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copiedPlanAndTooltips_data();
    void copiedPlanAndTooltips();

    void shortcutTakenByNoStandardKey();
    void openedOnceFromTheMenu();
    void opensBesideTheMainWindow();
    void heardByAScreenReader();
    void closedByEscapeAndItsButton_data();
    void closedByEscapeAndItsButton();
    void escapeRestoresAHalfTypedValue();
    void doneNotes();
    void fieldsAsLaidOut_data();
    void fieldsAsLaidOut();
    void tabRunsTopToBottom();

    void typedValueReplansEverything();
    void verdictColourFollowsTheFit();
    void heatingFollowsTheAir();
    void defaultsRestored();
    void copyButtonCopiesTheDesign();
    void designActionsWorkInIt();
    void menusInIt();
    void hiddenFieldKeepsItsValue();
    void pressReplansAndFailedCheckLeaves();
    void pressWhileClosedShownOnOpening();
    void headingNamesTheDesign();
    void nothingCutOff();
    void nothingCutOffWithExtraWindings();

    void extraWindingsReplanAtOnce();
    void removedWindingTakesItsColumn();
    void extraWindingsHoldThroughPresses();
    void sixColumnsOnTheScreen();

    void ownTurnsReplanAtOnce();
    void ownWireWithItsDensity();
    void turnsForTheSetVoltageAndBackToTheDesign();
    void ownFiguresKeptByAnAssumptionAndAPress();
    void ownFiguresMoveUpWithTheirRows();
};

void TestWindingPlan::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QGuiApplication::clipboard()->clear();
}

void TestWindingPlan::cleanup()
{
    closePopups();
}

void TestWindingPlan::copiedPlanAndTooltips_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("turnsTip"); // Label27
    QTest::addColumn<QString>("powerTip"); // Label14

    const QString plan = ringPlan;
    const QString turnsTip = QStringLiteral("Целых витков: 120\n"
                                            "Под нагрузкой: 16,31 В, без нагрузки: 18,07 В\n"
                                            "Для заданного напряжения под нагрузкой: 133 вит.");
    const QString powerTip = QStringLiteral("Заполнение окна медью: 0,09 из допустимых 0,19\n"
                                            "Отверстие после намотки: 32,10 мм из 40 мм, обмотки умещаются\n"
                                            "Перегрев обмоток: 16 °C, до 56 °C при воздухе 40 °C");
    QTest::newRow("Russian settings") << QLocale(QLocale::Russian, QLocale::Russia) << plan << turnsTip << powerTip;
    QTest::newRow("English settings") << QLocale(QLocale::English, QLocale::UnitedStates) << withDecimalPoint(plan)
                                      << withDecimalPoint(turnsTip) << withDecimalPoint(powerTip);
}

void TestWindingPlan::copiedPlanAndTooltips()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, plan);
    QFETCH(QString, turnsTip);
    QFETCH(QString, powerTip);
    QLocale::setDefault(locale);
    PlanWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);

    const QString copied = copiedDesign(window);
    // After the sheet's last line an empty line, then the plan, which ends the text.
    QVERIFY2(copied.endsWith(QStringLiteral("\n\n") + plan + u'\n'), qPrintable(copied));
    QVERIFY(copied.indexOf(QStringLiteral("План намотки :")) == copied.size() - plan.size() - 1);

    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label27"))), turnsTip);
    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14"))), powerTip);
    QCOMPARE(spokenDescription(control<QLabel>(window, QStringLiteral("Label27"))), turnsTip);
}

void TestWindingPlan::shortcutTakenByNoStandardKey()
{
    PlanWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    auto *action = control<QAction>(window, QStringLiteral("actWindingPlan"));
    const QKeySequence shortcut = action->shortcut();
    QCOMPARE(shortcut, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    QStringList bindings;
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = QKeySequence::StandardKey(keys.value(i));
        QVERIFY2(!QKeySequence::keyBindings(key).contains(shortcut), keys.key(i));
        for (const QKeySequence &binding : QKeySequence::keyBindings(key))
            bindings << QLatin1StringView(keys.key(i)) + u'=' + binding.toString();
    }
    // Each desktop's keyboard scheme binds its own; x11-shortcuts.sh tells them apart by this line.
    qInfo().noquote() << "standard keys:" << bindings.join(u' ');
    // Nor the two other actions on the design.
    QVERIFY(shortcut != control<QAction>(window, QStringLiteral("actCopyDesign"))->shortcut());
    QVERIFY(shortcut != control<QAction>(window, QStringLiteral("actSaveSheet"))->shortcut());
}

void TestWindingPlan::openedOnceFromTheMenu()
{
    PlanWindow window;
    QVERIFY(window_helpers::showActive(window));
    // Greyed out before the first press, after the two others and before the design files'.
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    auto *action = control<QAction>(window, QStringLiteral("actWindingPlan"));
    QCOMPARE(menu->actions().size(), 6);
    QCOMPARE(menu->actions()[2], action);
    QCOMPARE(withoutAccessKey(action->text()), QStringLiteral("План намотки…"));
    QCOMPARE(action->parent(), &window);
    QVERIFY(!action->isEnabled());
    closePopups();
    pressInMainWindow(window, Qt::Key_P);
    QVERIFY(!planWindow(window));

    // A press enables the item but builds no window yet.
    enter(window, ring);
    QVERIFY(action->isEnabled());
    QVERIFY(!planWindow(window));

    // The menu's third item opens it.
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    menu = openPopup();
    QVERIFY(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(planWindow(window) && planWindow(window)->isVisible());
    WindingPlan *plan = planWindow(window);
    QCOMPARE(plan->windowTitle(), QStringLiteral("План намотки"));
    QVERIFY(plan->isWindow());
    QCOMPARE(plan->windowModality(), Qt::NonModal);
    // Sized and maximised by the user, unlike the program's fixed windows.
    QVERIFY(plan->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(plan->minimumSize() != plan->maximumSize());
    QTRY_COMPARE(QApplication::activeWindow(), plan);
    QCOMPARE(shown(*plan, "primaryTurns"), QStringLiteral("1527"));
    // A screen reader hears each figure with its winding and caption.
    QCOMPARE(spokenName(*plan, "primaryTurns"), QStringLiteral("Первичная обмотка, Витков : 1527"));
    QCOMPARE(spokenName(*plan, "secondaryLayers"), QStringLiteral("Вторичная обмотка, Слоёв : 1"));
    QCOMPARE(spokenName(*plan, "planVerdict"), QStringLiteral("Обмотки : умещаются"));

    // The main window stays usable; the item again brings the same window to the front.
    QVERIFY(activate(window));
    QCOMPARE(openPlan(window), plan);
    QCOMPARE(QApplication::activeWindow(), plan);
    QCOMPARE(window.findChildren<WindingPlan *>().size(), 1);
}

void TestWindingPlan::opensBesideTheMainWindow()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const QRect area = plan->screen()->availableGeometry();
    const QRect main = window.frameGeometry();
    const QRect frame = plan->frameGeometry();
    const auto covered = [&main](const QRect &at) {
        const QRect both = main.intersected(at);
        return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    };
    // Along a side the screen is too small for, it starts at the screen's
    // edge; along the others nowhere on the screen would it cover less of the
    // main window.
    const bool wide = frame.width() > area.width();
    const bool tall = frame.height() > area.height();
    if (wide)
        QCOMPARE(frame.left(), area.left());
    if (tall)
        QCOMPARE(frame.top(), area.top());
    if (!wide && !tall)
        QVERIFY(area.contains(frame));
    for (int y = area.top(); tall ? y == area.top() : y + frame.height() <= area.bottom() + 1; y += 4)
        for (int x = area.left(); wide ? x == area.left() : x + frame.width() <= area.right() + 1; x += 4)
            QVERIFY(covered(frame) <= covered(QRect(QPoint(x, y), frame.size())));

    // Where the user puts it, it opens again.
    plan->move(area.topLeft() + QPoint(7, 9));
    const QPoint put = plan->pos();
    plan->close();
    QCOMPARE(openPlan(window), plan);
    QCOMPARE(plan->pos(), put);

    // Moved to the screen's foot, it stays there as large as it was while
    // extra windings are added: its content scrolls instead.
    plan->move(area.left() + 7, area.bottom() + 1 - plan->frameGeometry().height());
    const QRect foot = plan->frameGeometry();
    for (int n = 3; n <= 6; ++n)
        addWinding(*plan);
    QCOMPARE(plan->frameGeometry(), foot);
}

void TestWindingPlan::heardByAScreenReader()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const auto spoken = [](QObject *object) { return QAccessible::queryAccessibleInterface(object); };
    // A window by its title, as the main window is.
    QCOMPARE(spoken(&window)->role(), QAccessible::Window);
    QCOMPARE(spoken(plan)->role(), QAccessible::Window);
    QCOMPARE(spoken(plan)->text(QAccessible::Name), QStringLiteral("План намотки"));
    // Its frames by their captions, as the main window's, without blanks or colon.
    auto *assumptions = control<QGroupBox>(*plan, QStringLiteral("assumptionsFrame"));
    auto *table = control<QGroupBox>(*plan, QStringLiteral("planFrame"));
    QCOMPARE(withoutAccessKey(assumptions->title()), QStringLiteral(" Допущения : "));
    QCOMPARE(spoken(assumptions)->text(QAccessible::Name), QStringLiteral("Допущения"));
    QCOMPARE(table->title(), QStringLiteral(" План намотки : "));
    QCOMPARE(spoken(table)->text(QAccessible::Name), QStringLiteral("План намотки"));
    QCOMPARE(spoken(control<QGroupBox>(window, QStringLiteral("Frame4")))->text(QAccessible::Name),
             QStringLiteral("Первичная обмотка"));
    // Winding II's tap box by the winding's numeral, as the extra rows' boxes.
    auto *secondaryTap = control<QCheckBox>(*plan, QStringLiteral("checkTap2"));
    QCOMPARE(secondaryTap->text(), QStringLiteral("отвод от середины"));
    QCOMPARE(spoken(secondaryTap)->text(QAccessible::Name), QStringLiteral("Обмотка II, отвод от середины"));
    // The line above the summary is a separator without a name.
    QList<QFrame *> lines;
    for (QFrame *frame : table->findChildren<QFrame *>())
        if (frame->frameShape() == QFrame::HLine)
            lines << frame;
    QCOMPARE(lines.size(), 1);
    QCOMPARE(spoken(lines[0])->role(), QAccessible::Separator);
    QCOMPARE(spoken(lines[0])->text(QAccessible::Name), QString());
    // Nothing in the window is heard with padding or a trailing colon but the
    // summary's captions, which are read with their figures; a control the
    // window hides is not heard at all.
    for (QWidget *child : plan->findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        const QString name = spoken(child)->text(QAccessible::Name);
        QVERIFY2(name == name.trimmed(), qPrintable(name));
    }
}

void TestWindingPlan::closedByEscapeAndItsButton_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape in a field") << true;
    QTest::newRow("«Закрыть»") << false;
}

void TestWindingPlan::closedByEscapeAndItsButton()
{
    QFETCH(bool, escape);
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    auto *field = control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding"));
    typeInto(field, QStringLiteral("2"));
    if (escape) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == field || field->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
    } else {
        window_helpers::press(*plan, QStringLiteral("closeButton"));
    }
    QTRY_VERIFY(!plan->isVisible());
    QVERIFY(window.isVisible());

    // Opened again it shows the value, and the plan under it.
    QCOMPARE(openPlan(window), plan);
    QCOMPARE(field->value(), 2.0);
    QCOMPARE(window.currentDesign()->assumptions().interwinding, 2.0);
}

void TestWindingPlan::escapeRestoresAHalfTypedValue()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const QStringList table = tableOf(*plan);
    QSignalSpy edited(plan, &WindingPlan::assumptionsEdited);
    for (const auto &[name, held] : {std::pair{"spinInterwinding", "1,00"}, std::pair{"spinTemperature", "75"}}) {
        // Emptied, a field holds no number yet: Escape shows the one it has
        // again, and the window stays open with its plan as it was.
        auto *field = control<QAbstractSpinBox>(*plan, QLatin1StringView(name));
        typeInto(field, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(field->text(), QLatin1StringView(held));
        QVERIFY(plan->isVisible());
    }
    QCOMPARE(edited.count(), 0);
    QCOMPARE(tableOf(*plan), table);
    QCOMPARE(window.currentDesign()->assumptions().interwinding, 1.0);
    // With every number whole, Escape closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!plan->isVisible());
}

// The tooltip on the screen and where it stands, once it shows.
std::pair<QString, QPoint> shownNote()
{
    QLabel *tip = nullptr;
    if (!QTest::qWaitFor([&tip] { return (tip = shownToolTip()) != nullptr; }))
        return {};
    const std::pair<QString, QPoint> seen{tip->text(), tip->pos()};
    tip->hide();
    return seen;
}

// Whether a note stands near the point; a point off the screen, as the plan
// window's foot is on a small screen at scale 2, has the note kept on the screen.
bool near(const QPoint &note, const QPoint &point)
{
    if (!QGuiApplication::primaryScreen()->geometry().contains(point))
        return true;
    return (note - point).manhattanLength() <= 48;
}

void TestWindingPlan::doneNotes()
{
    sheet_helpers::Answering<PlanWindow> window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const auto middle = [](const QWidget *control) { return control->mapToGlobal(control->rect().center()); };

    // Copied by the keys with the pointer away from the window: at the control with the focus.
    QCursor::setPos(window.frameGeometry().bottomRight() + QPoint(200, 200));
    auto *calculate = control<QWidget>(window, QStringLiteral("Command1"));
    calculate->setFocus();
    pressInMainWindow(window, Qt::Key_C);
    auto [note, at] = shownNote();
    QCOMPARE(note, QStringLiteral("Скопировано"));
    QVERIFY(near(at, middle(calculate)));

    // With the pointer over the window: at the pointer.
    // Near its top-left corner, on the screen at any scale.
    const QPoint pointer = window.mapToGlobal(QPoint(60, 80));
    QCursor::setPos(pointer);
    pressInMainWindow(window, Qt::Key_C);
    std::tie(note, at) = shownNote();
    QCOMPARE(note, QStringLiteral("Скопировано"));
    QVERIFY(near(at, pointer));

    // The plan window's buttons, clicked: at the button, and the saved file by its name.
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    auto *copy = control<QWidget>(*plan, QStringLiteral("copyButton"));
    QCursor::setPos(middle(copy));
    window_helpers::press(*plan, QStringLiteral("copyButton"));
    std::tie(note, at) = shownNote();
    QCOMPARE(note, QStringLiteral("Скопировано"));
    QVERIFY(near(at, middle(copy)));
    const QTemporaryDir folder;
    window.answer = folder.filePath(QStringLiteral("Катушка.pdf"));
    auto *save = control<QWidget>(*plan, QStringLiteral("saveButton"));
    QCursor::setPos(middle(save));
    window_helpers::press(*plan, QStringLiteral("saveButton"));
    std::tie(note, at) = shownNote();
    QCOMPARE(note, QStringLiteral("Сохранено: Катушка.pdf"));
    QVERIFY(QFileInfo::exists(window.answer));
}

void TestWindingPlan::fieldsAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals"); // -1 for a field of whole numbers
    QTest::addColumn<QString>("shown"); // the default as the field shows it
    QTest::addColumn<int>("visible");   // 1 shell cores, 2 the ring core, 3 both

    QTest::newRow("bobbin wall") << "spinBobbin" << "Каркас (мм) :" << 0.0 << 10.0 << 0.1 << 2 << "1,50" << 1;
    QTest::newRow("core wrap") << "spinCoreWrap" << "Изоляция сердечника (мм) :" << 0.0 << 10.0 << 0.1 << 2 << "0,30"
                               << 2;
    QTest::newRow("interlayer") << "spinInterlayer" << "Изоляция между слоями (мм) :" << 0.0 << 1.0 << 0.01 << 2
                                << "0,07" << 3;
    QTest::newRow("interwinding") << "spinInterwinding" << "Изоляция между обмотками (мм) :" << 0.0 << 10.0 << 0.1
                                  << 2 << "1,00" << 3;
    QTest::newRow("outer wrap") << "spinOuterWrap" << "Наружная изоляция (мм) :" << 0.0 << 10.0 << 0.1 << 2 << "0,40"
                                << 3;
    QTest::newRow("packing along a layer") << "spinPackWidth" << "Укладка по ширине :" << 1.0 << 2.0 << 0.01 << 2
                                           << "1,05" << 3;
    QTest::newRow("packing across layers") << "spinPackHeight" << "Укладка по высоте :" << 1.0 << 2.0 << 0.01 << 2
                                           << "1,10" << 3;
    QTest::newRow("temperature") << "spinTemperature" << "Температура обмоток (°C) :" << 20.0 << 180.0 << 1.0 << -1
                                 << "75" << 3;
    QTest::newRow("air") << "spinAmbient" << "Температура воздуха (°C) :" << 0.0 << 60.0 << 1.0 << -1 << "40" << 3;
    QTest::newRow("reserve") << "spinReserve" << "Запас провода (%) :" << 0.0 << 100.0 << 1.0 << -1 << "10" << 3;
}

void TestWindingPlan::fieldsAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(int, visible);
    PlanWindow window;
    QVERIFY(window_helpers::showActive(window));
    for (const bool shell : {true, false}) {
        enter(window, shell ? laminated : ring);
        WindingPlan *plan = openPlan(window);
        QVERIFY(plan);
        auto *field = control<QAbstractSpinBox>(*plan, name);
        QCOMPARE(field->isVisible(), bool(visible & (shell ? 1 : 2)));
        if (!field->isVisible())
            continue;
        if (decimals < 0) {
            auto *whole = qobject_cast<QSpinBox *>(field);
            QVERIFY(whole);
            QCOMPARE(double(whole->minimum()), minimum);
            QCOMPARE(double(whole->maximum()), maximum);
            QCOMPARE(double(whole->singleStep()), step);
        } else {
            auto *millimetres = qobject_cast<QDoubleSpinBox *>(field);
            QVERIFY(millimetres);
            QCOMPARE(millimetres->minimum(), minimum);
            QCOMPARE(millimetres->maximum(), maximum);
            QCOMPARE(millimetres->singleStep(), step);
            QCOMPARE(millimetres->decimals(), decimals);
        }
        QCOMPARE(field->text(), shown);
        // Named by the caption beside it, which shows with it.
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(field);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), caption);
        bool captionShown = false;
        for (QLabel *label : plan->findChildren<QLabel *>())
            if (label->buddy() == field)
                captionShown = label->isVisible() && withoutAccessKey(label->text()) == caption;
        QVERIFY(captionShown);
    }
}

void TestWindingPlan::tabRunsTopToBottom()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, laminated);
    QVERIFY(plan);
    const QStringList expected = {"spinBobbin",    "spinInterlayer",  "spinInterwinding", "spinOuterWrap",
                                  "spinPackWidth", "spinPackHeight",  "spinTemperature",  "spinAmbient",
                                  "spinReserve",
                                  // The extra windings' frame beside the assumptions, without a row yet.
                                  "buttonAddWinding",
                                  // Each winding's own turns and wire under it; «Как в расчёте»
                                  // is greyed out while nothing is set.
                                  // Winding II's tap beside them.
                                  "checkTap2",
                                  "spinTurns1", "comboWire1", "spinTurns2", "comboWire2", "buttonSetTurns2",
                                  // «Всё как в расчёте» is greyed out too.
                                  "defaultsButton", "copyButton",     "saveButton",       "closeButton",
                                  "spinBobbin"};
    control<QWidget>(*plan, expected[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // A spin box's focus lies in its line edit.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), expected[i]);
    }
}

void TestWindingPlan::typedValueReplansEverything()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("32,10 из 40"));

    // A decimal comma as the settings write it, and a decimal point, read alike.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap")), QStringLiteral("2,5"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterlayer")), QStringLiteral("0.1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinTemperature")), QStringLiteral("100"));
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterlayer"))->text(), QStringLiteral("0,10"));

    kalyx::PlanAssumptions typed;
    typed.coreWrap = 2.5;
    typed.interlayer = 0.1;
    typed.temperature = 100;
    QCOMPARE(window.currentDesign()->assumptions().coreWrap, typed.coreWrap);
    QCOMPARE(window.currentDesign()->assumptions().interlayer, typed.interlayer);
    QCOMPARE(window.currentDesign()->assumptions().temperature, typed.temperature);
    const kalyx::CoilPlan again = replanned(lastReport(window), typed);
    QCOMPARE(tableOf(*plan), tableOf(lastReport(window), typed));
    QVERIFY(shown(*plan, "planFit") != QStringLiteral("32,10 из 40"));
    QVERIFY(shown(*plan, "primaryResistance").endsWith(QStringLiteral(" при 100 °C")));

    // The main window's tooltips and the copied text follow the fields.
    const std::string fit = kalyx::fitSentence(again, ",");
    const std::string heating = lastReport(window).planSentences.heatingLine.value_or("");
    QVERIFY(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14")))
                .endsWith(QString::fromStdString(fit + '\n' + heating)));
    const QString copied = copiedDesign(window);
    QVERIFY(copied.endsWith(QStringLiteral("Изоляция сердечника (мм) : 2,5\n"
                                           "Изоляция между слоями (мм) : 0,1\n"
                                           "Изоляция между обмотками (мм) : 1\n"
                                           "Наружная изоляция (мм) : 0,4\n"
                                           "Укладка по ширине и по высоте : 1,05 и 1,1\n"
                                           "Температура обмоток (°C) : 100\n"
                                           "Температура воздуха (°C) : 40\n"
                                           "Запас провода (%) : 10\n")));
    QVERIFY(copied.contains(QStringLiteral("\nОтверстие после намотки (мм) : ") + shown(*plan, "planFit") + u'\n'));
    // So does what the winding sheet is built from.
    QCOMPARE(lastReport(window).plan.freeHole, again.freeHole);
}

void TestWindingPlan::verdictColourFollowsTheFit()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    auto *verdict = control<QLabel>(*plan, QStringLiteral("planVerdict"));
    const auto seen = [&] {
        const VerdictInk ink = inkOf(verdict);
        return QStringLiteral("%1 %2%3").arg(verdict->text(), ink.green ? "green" : "", ink.red ? "red" : "");
    };
    QCOMPARE(seen(), QStringLiteral("умещаются green"));

    // A thick wrap on the ring leaves a hole of 4,18 mm: still green.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap")), QStringLiteral("10"));
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("4,18 из 40"));
    QCOMPARE(seen(), QStringLiteral("умещаются green"));
    // 3 mm over the secondary close it.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinOuterWrap")), QStringLiteral("3"));
    // What the hole lacks is rounded up, never to less than it is: 1,0204 mm.
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("не хватает 1,03 из 40"));
    QCOMPARE(seen(), QStringLiteral("не умещаются red"));
    QVERIFY(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14")))
                .endsWith(QStringLiteral("Отверстие закрыто: не хватает 1,03 мм из 40 мм, обмотки не умещаются")));
    // Six steps down the arrow key, to 2,4 mm, open it again by a hair.
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinOuterWrap"))->text(), QStringLiteral("2,40"));
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("0,18 из 40"));
    QCOMPARE(seen(), QStringLiteral("умещаются green"));

    // 10 mm between the windings and over them, on the usual core wrap: 8,85 mm short.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap")), QStringLiteral("0,3"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding")), QStringLiteral("10"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinOuterWrap")), QStringLiteral("10"));
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("не хватает 8,85 из 40"));
    QCOMPARE(seen(), QStringLiteral("не умещаются red"));
    QVERIFY(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14")))
                .endsWith(QStringLiteral("\nОтверстие закрыто: не хватает 8,85 мм из 40 мм, обмотки не умещаются")));
    QVERIFY(copiedDesign(window).contains(QStringLiteral("\nОтверстие после намотки (мм) : не хватает 8,85 из 40\n")));
}

void TestWindingPlan::heatingFollowsTheAir()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QLabel *power = control<QLabel>(window, QStringLiteral("Label14"));
    // Below the copper loss, each heard with its caption.
    QCOMPARE(tableOf(*plan).mid(10, 4), QStringList({QStringLiteral("2,95"), QStringLiteral("0,42"),
                                                      QStringLiteral("88,9"),
                                                      QStringLiteral("16, до 56 при воздухе 40 °C")}));
    QCOMPARE(spokenName(*plan, "planSteelLoss"), QStringLiteral("Потери в стали (Вт), оценка : 0,42"));
    QCOMPARE(spokenName(*plan, "planEfficiency"), QStringLiteral("КПД (%) : 88,9"));
    QCOMPARE(spokenName(*plan, "planHeating"),
             QStringLiteral("Перегрев обмоток (°C), оценка : 16, до 56 при воздухе 40 °C"));

    // The air typed in re-plans at once: the window, the tooltip and the copy follow.
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinAmbient")), QStringLiteral("25"));
    QCOMPARE(window.currentDesign()->assumptions().ambient, 25.0);
    QCOMPARE(shown(*plan, "planHeating"), QStringLiteral("16, до 41 при воздухе 25 °C"));
    QVERIFY(!inkOf(control<QLabel>(*plan, QStringLiteral("planHeating"))).red);
    QVERIFY(renderedToolTip(power).endsWith(QStringLiteral("\nПерегрев обмоток: 16 °C, до 41 °C при воздухе 25 °C")));
    const QString copied = copiedDesign(window);
    QVERIFY(copied.contains(QStringLiteral("\nПотери в меди (Вт) : 2,95\n"
                                           "Потери в стали (Вт), оценка : 0,42\n"
                                           "КПД (%) : 88,9\n"
                                           "Перегрев обмоток (°C), оценка : 16, до 41 при воздухе 25 °C\n")));
    QVERIFY(copied.contains(QStringLiteral("\nТемпература обмоток (°C) : 75\nТемпература воздуха (°C) : 25\n")));

    // A 2 kVA ring in air of 60 °C: its windings pass 105 °C, in red and in words.
    enter(window, warmRing);
    QVERIFY(window.boxes.empty());
    auto *heating = control<QLabel>(*plan, QStringLiteral("planHeating"));
    const QSize size = plan->size();
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinAmbient")), QStringLiteral("40"));
    QCOMPARE(heating->text(), QStringLiteral("54, до 94 при воздухе 40 °C"));
    QVERIFY(!inkOf(heating).red);
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinAmbient")), QStringLiteral("60"));
    QCOMPARE(heating->text(), QStringLiteral("54, до 114 при воздухе 60 °C, выше 105 °C"));
    QVERIFY(inkOf(heating).red);
    QVERIFY(renderedToolTip(power).endsWith(
        QStringLiteral("\nПерегрев обмоток: 54 °C, до 114 °C при воздухе 60 °C, выше 105 °C")));
    QVERIFY(heating->width() >= heating->sizeHint().width());
    QCOMPARE(plan->size(), size);
    // The rest of the table keeps its ink.
    QVERIFY(!inkOf(control<QLabel>(*plan, QStringLiteral("planEfficiency"))).red);

    // Windings that do not fit have no heating, and the tooltip no line on it:
    // the small ring again, its hole closed by thick wraps.
    enter(window, ring);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap")), QStringLiteral("10"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinOuterWrap")), QStringLiteral("3"));
    QCOMPARE(shown(*plan, "planVerdict"), QStringLiteral("не умещаются"));
    QCOMPARE(heating->text(), QStringLiteral("—"));
    QVERIFY(!inkOf(heating).red);
    QVERIFY(!renderedToolTip(power).contains(QStringLiteral("Перегрев")));
}

void TestWindingPlan::defaultsRestored()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const QStringList defaultTable = tableOf(*plan);
    for (const char *name : {"spinCoreWrap", "spinInterlayer", "spinInterwinding", "spinOuterWrap", "spinPackWidth",
                             "spinPackHeight", "spinTemperature", "spinAmbient", "spinReserve"})
        typeInto(control<QAbstractSpinBox>(*plan, QLatin1StringView(name)), QStringLiteral("1"));
    QVERIFY(tableOf(*plan) != defaultTable);

    window_helpers::press(*plan, QStringLiteral("defaultsButton"));
    QCOMPARE(tableOf(*plan), defaultTable);
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinCoreWrap"))->text(), QStringLiteral("0,30"));
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinPackHeight"))->text(), QStringLiteral("1,10"));
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinTemperature"))->text(), QStringLiteral("75"));
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinAmbient"))->text(), QStringLiteral("40"));
    QVERIFY(copiedDesign(window).endsWith(ringPlan + u'\n'));
}

void TestWindingPlan::copyButtonCopiesTheDesign()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, laminated);
    QVERIFY(plan);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinBobbin")), QStringLiteral("2"));
    window_helpers::press(*plan, QStringLiteral("copyButton"));
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Kalyx ver. ")));
    QVERIFY(copied.contains(QStringLiteral("\nКаркас (мм) : 2\n")));
    QVERIFY(plan->isVisible());

    QCOMPARE(copiedDesign(window), copied);
}

void TestWindingPlan::designActionsWorkInIt()
{
    sheet_helpers::Answering<PlanWindow> window; // asked where to save, it answers nothing: no file
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterlayer")), QStringLiteral("0,1"));
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focus->window(), plan);

    // The main window's keys, pressed in a field of the plan window.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Kalyx ver. ")));
    QVERIFY(copied.contains(QStringLiteral("\nИзоляция между слоями (мм) : 0,1\n")));
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window.offered.size(), 1);
    QVERIFY(window.offered[0].endsWith(QStringLiteral("Трансформатор 230-18 В 1,5 А, кольцевой.pdf")));
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::activeWindow(), plan);
    QCOMPARE(window.findChildren<WindingPlan *>().size(), 1);

    // «Сохранить паспорт…» stands between «Копировать» and «Закрыть» and saves
    // as Ctrl+S does.
    auto *save = control<QPushButton>(*plan, QStringLiteral("saveButton"));
    QCOMPARE(withoutAccessKey(save->text()), QStringLiteral("Сохранить паспорт…"));
    QVERIFY(save->x() > control<QWidget>(*plan, QStringLiteral("copyButton"))->x());
    QVERIFY(save->x() < control<QWidget>(*plan, QStringLiteral("closeButton"))->x());
    const QTemporaryDir folder;
    window.answer = folder.filePath(QStringLiteral("plan.pdf"));
    window_helpers::press(*plan, QStringLiteral("saveButton"));
    QCOMPARE(window.offered.size(), 2);
    QVERIFY(QFileInfo(window.answer).size() > 0);
    QVERIFY(window.boxes.empty());
    QVERIFY(plan->isVisible());
}

void TestWindingPlan::menusInIt()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const QList<QAction *> actions = window.designActions()->menuActions();

    // A right-click where no control has a menu of its own: the design actions.
    // On a small screen the figure is first scrolled into view.
    control<QScrollArea>(*plan, QStringLiteral("planScroll"))
        ->ensureWidgetVisible(control<QLabel>(*plan, QStringLiteral("primaryTurns")));
    rightClick(control<QLabel>(*plan, QStringLiteral("primaryTurns")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("planMenu"));
    QCOMPARE(menu->actions(), actions);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[0]).center());
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Kalyx ver. ")));

    // Shift+F10 on a button: the same menu.
    auto *close = control<QPushButton>(*plan, QStringLiteral("closeButton"));
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plan->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("planMenu"));
    closePopups();

    // In a field: its own menu, the editing items and the steps as Qt has
    // them, then the design actions.
    auto *field = control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding"));
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plan->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("fieldMenu"));
    QVERIFY(openedAt(menu, field));
    const QList<QAction *> shown = menu->actions();
    QCOMPARE(shown.mid(shown.size() - actions.size()), actions);
    QStringList texts;
    for (const QAction *item : shown)
        texts << item->text();
    const qsizetype up = texts.indexOf(QAbstractSpinBox::tr("&Step up"));
    QVERIFY(up > 0);
    QCOMPARE(texts[up + 1], QAbstractSpinBox::tr("Step &down"));
    QVERIFY(shown[up + 2]->isSeparator());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(shown[up]).center());
    QTRY_COMPARE(field->text(), QStringLiteral("1,10"));
    QCOMPARE(window.currentDesign()->assumptions().interwinding, 1.1);

    // So in an extra winding's fields and in a winding's own turns.
    closePopups();
    addWinding(*plan);
    for (const char *name : {"spinVoltage3", "spinCurrent3", "spinTurns2"}) {
        auto *own = control<QAbstractSpinBox>(*plan, QLatin1StringView(name));
        own->setFocus(Qt::TabFocusReason);
        QTest::keyClick(plan->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        menu = openPopup();
        QVERIFY2(menu, name);
        QCOMPARE(menu->objectName(), QStringLiteral("fieldMenu"));
        QCOMPARE(menu->actions().mid(menu->actions().size() - actions.size()), actions);
        closePopups();
    }
}

void TestWindingPlan::hiddenFieldKeepsItsValue()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, laminated);
    QVERIFY(plan);
    auto *bobbin = control<QDoubleSpinBox>(*plan, QStringLiteral("spinBobbin"));
    auto *coreWrap = control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap"));
    typeInto(bobbin, QStringLiteral("2,5"));
    const QStringList shellTable = tableOf(*plan);

    enter(window, ring);
    QVERIFY(!bobbin->isVisible());
    QVERIFY(coreWrap->isVisible());
    QCOMPARE(coreWrap->text(), QStringLiteral("0,30"));
    typeInto(coreWrap, QStringLiteral("1"));
    QCOMPARE(bobbin->text(), QStringLiteral("2,50"));

    // Back on the shell core the bobbin wall of 2,5 mm plans it as before.
    enter(window, laminated);
    QVERIFY(bobbin->isVisible());
    QVERIFY(!coreWrap->isVisible());
    QCOMPARE(bobbin->text(), QStringLiteral("2,50"));
    QCOMPARE(coreWrap->text(), QStringLiteral("1,00"));
    QCOMPARE(tableOf(*plan), shellTable);
    QCOMPARE(window.currentDesign()->assumptions().bobbinWall, 2.5);
}

void TestWindingPlan::pressReplansAndFailedCheckLeaves()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding")), QStringLiteral("3"));
    const QStringList ringTable = tableOf(*plan);

    // The next press is planned under the fields' values.
    enter(window, laminated);
    QVERIFY(window.boxes.empty());
    kalyx::PlanAssumptions typed;
    typed.interwinding = 3;
    QCOMPARE(tableOf(*plan), tableOf(lastReport(window), typed));
    QVERIFY(tableOf(*plan) != ringTable);
    QVERIFY(shown(*plan, "planFit").endsWith(QStringLiteral(" из 16")));
    const QStringList shellTable = tableOf(*plan);

    enter(window, failing);
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(tableOf(*plan), shellTable);
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding"))->value(), 3.0);
}

// The window follows no press while it is closed, and opened again it shows
// the last one as if it had been open all along.
void TestWindingPlan::pressWhileClosedShownOnOpening()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    const QStringList ringTable = tableOf(*plan);
    plan->close();
    QTRY_VERIFY(!plan->isVisible());

    enter(window, laminated);
    QVERIFY(window.boxes.empty());
    QCOMPARE(openPlan(window), plan);
    QCOMPARE(tableOf(*plan), tableOf(lastReport(window), {}));
    QVERIFY(tableOf(*plan) != ringTable);
    QVERIFY(shown(*plan, "planFit").endsWith(QStringLiteral(" из 16")));
    QVERIFY(control<QDoubleSpinBox>(*plan, QStringLiteral("spinBobbin"))->isVisible());
    QVERIFY(!control<QDoubleSpinBox>(*plan, QStringLiteral("spinCoreWrap"))->isVisible());
}

// The rightmost column of the image with ink darker than the face, -1 for none.
int inkRight(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int x = rgb.width() - 1; x >= 0; --x)
        for (int y = 0; y < rgb.height(); ++y)
            if (qGray(rgb.pixel(x, y)) < 200)
                return x;
    return -1;
}

// Every label of the window shows its whole text: measured by the label's own
// font against its width, drawn unclipped in device pixels against its width,
// and lying inside the frame that holds it. An empty list when all do.
QStringList cutLabels(const QWidget &plan)
{
    QStringList cut;
    for (const QLabel *label : plan.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font(), label);
        const int width = label->contentsRect().width();
        // The text drawn on a strip three times as wide, at the screen's pixel ratio.
        const qreal ratio = label->devicePixelRatioF();
        QImage strip(QSize(width * 3, label->height()) * ratio, QImage::Format_RGB32);
        strip.setDevicePixelRatio(ratio);
        strip.fill(Qt::white);
        {
            QPainter painter(&strip);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, width * 3, label->height()), int(label->alignment()) | Qt::TextShowMnemonic,
                             label->text());
        }
        const QWidget *holder = label->parentWidget();
        const bool inside = holder->contentsRect().contains(label->geometry());
        // A figure of a narrow column on two lines: each of them whole.
        bool lineCut = false;
        for (const QString &line : withoutAccessKey(label->text()).split(u'\n'))
            lineCut = lineCut || metrics.horizontalAdvance(line) > width || metrics.boundingRect(line).right() >= width;
        if (lineCut
            || inkRight(strip) >= qRound(width * ratio) || !inside)
            cut << QStringLiteral("%1 «%2» in %3 px").arg(label->objectName(), label->text()).arg(width);
    }
    for (const QAbstractSpinBox *field : plan.findChildren<QAbstractSpinBox *>())
        if (field->isVisible() && field->width() < field->sizeHint().width())
            cut << field->objectName();
    return cut;
}

void TestWindingPlan::headingNamesTheDesign()
{
    const Design published{"Option3", "Option4", {"230", "18", "1,5", "15", "25", "40", "40"}};
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, published);
    QVERIFY(plan);
    auto *heading = control<QLabel>(*plan, QStringLiteral("planHeading"));
    const QString ringHeading = QStringLiteral("230 В → 18 В, 1,5 А; кольцевой, A 15, B 25, C 40 мм; 0,08 мм");
    QCOMPARE(heading->text(), ringHeading);
    QCOMPARE(QAccessible::queryAccessibleInterface(heading)->text(QAccessible::Name), ringHeading);
    // Above everything else in the window.
    for (const QWidget *other : {control<QWidget>(*plan, QStringLiteral("assumptionsFrame")),
                                 control<QWidget>(*plan, QStringLiteral("coilDrawing"))})
        QVERIFY(heading->geometry().bottom() < other->mapTo(plan, QPoint(0, 0)).y());
    const QSize size = plan->size();

    // A press that fails a check leaves the plan, and the heading says of which design.
    enter(window, failing);
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(heading->text(), ringHeading);
    enter(window, laminated);
    QCOMPARE(heading->text(), QStringLiteral("230 В → 24 В, 1 А; пластинчатый, A 25, B 32, C 16, H 40 мм; 0,08 мм"));
    QCOMPARE(plan->size(), size);

    // The extra windings follow the secondary, a tapped one by its halves;
    // the window keeps its width, so a screen reader has the whole heading.
    const auto spoken = [heading] { return QAccessible::queryAccessibleInterface(heading)->text(QAccessible::Name); };
    addWinding(*plan);
    QTest::mouseClick(control<QCheckBox>(*plan, QStringLiteral("checkTap3")), Qt::LeftButton);
    QCOMPARE(spoken(),
             QStringLiteral("230 В → 24 В, 1 А + 2 × 6,3 В, 1 А; пластинчатый, A 25, B 32, C 16, H 40 мм; 0,08 мм"));
    for (int n = 4; n <= 6; ++n)
        addWinding(*plan);
    for (int n = 3; n <= 6; ++n) {
        typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage%1").arg(n)), QStringLiteral("1000"));
        typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent%1").arg(n)), QStringLiteral("100"));
    }
    QVERIFY2(spoken().startsWith(QStringLiteral(
                 "230 В → 24 В, 1 А + 2 × 1000 В, 100 А + 1000 В, 100 А + 1000 В, 100 А + 1000 В, 100 А; ")),
             qPrintable(spoken()));
    QCOMPARE(plan->size(), size);

    // A heading longer than the window ends in «…», whole in its tooltip.
    const Design huge{"Option1", "Option4",
                      {"230000000000,123", "24000000000,1234", "1,12345678901234", "2500000000000,12",
                       "3200000000000,12", "1600000000000,12", "4000000000000,5"}};
    enter(window, huge);
    QVERIFY2(heading->text().startsWith(QStringLiteral("230000000000,123 В")), qPrintable(heading->text()));
    QVERIFY2(heading->text().endsWith(u'…'), qPrintable(heading->text()));
    QVERIFY(renderedToolTip(heading).endsWith(QStringLiteral("H 4000000000000,5 мм; 0,08 мм")));
    QCOMPARE(plan->size(), size);
}

// Designs with long and short figures, each under assumptions that lengthen
// them: the temperatures of 230/12/30 in its resistances, a large reserve,
// thick insulation and loose packing. Every figure stays whole, and the
// window keeps the width it opened with (and its height, with the press's two
// windings, whose figures never take a second line).
void verifyNothingCutOff(PlanWindow &window, WindingPlan *plan, bool sameHeight)
{
    const Design large{"Option1", "Option4", {"230", "12", "30", "50", "100", "25", "75"}};
    const Design overflowing{"Option1", "Option4", {"230", "12", "1", "10", "10", "5", "15"}};
    const std::vector<std::pair<const char *, QString>> changes = {
        {"spinTemperature", "20"}, {"spinTemperature", "180"}, {"spinReserve", "100"},
        {"spinInterlayer", "1"},   {"spinPackWidth", "2"},     {"spinInterwinding", "10"},
        {"spinOuterWrap", "10"},   {"spinTemperature", "75"},
    };
    const QSize size = plan->size();
    for (const Design &design : {large, ring, laminated, overflowing}) {
        enter(window, design);
        QVERIFY(activate(*plan));
        window_helpers::press(*plan, QStringLiteral("defaultsButton"));
        for (const auto &[name, value] : changes) {
            typeInto(control<QAbstractSpinBox>(*plan, QLatin1StringView(name)), value);
            const QStringList cut = cutLabels(*plan);
            QVERIFY2(cut.isEmpty(), qPrintable(design.fields.join(u'/') + QStringLiteral(", ") + QLatin1StringView(name)
                                               + u'=' + value + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
            // The figures change, not the window's size.
            QCOMPARE(plan->width(), size.width());
            if (sameHeight)
                QCOMPARE(plan->height(), size.height());
        }
    }
}

void TestWindingPlan::nothingCutOff()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, Design{"Option1", "Option4", {"230", "12", "30", "50", "100", "25", "75"}});
    QVERIFY(plan);
    verifyNothingCutOff(window, plan, true);
}

// So with two extra windings, one of them tapped, in their narrow columns, and
// the secondary's own wire and the tapped one's own turns set.
void TestWindingPlan::nothingCutOffWithExtraWindings()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, Design{"Option1", "Option4", {"230", "12", "30", "50", "100", "25", "75"}});
    QVERIFY(plan);
    addWinding(*plan);
    addWinding(*plan);
    QTest::mouseClick(control<QCheckBox>(*plan, QStringLiteral("checkTap4")), Qt::LeftButton);
    chooseFromList(control<QComboBox>(*plan, QStringLiteral("comboWire2")), QStringLiteral("0,80"));
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinTurns4")), QStringLiteral("24"));
    QCOMPARE(columnsOf(*plan).count(u'|'), 3);
    QVERIFY(shown(*plan, "winding4Turns").endsWith(QStringLiteral(" (задано)")));
    verifyNothingCutOff(window, plan, false);
}

void TestWindingPlan::extraWindingsReplanAtOnce()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1527 | secondary=120"));
    QVERIFY(!control<QLabel>(*plan, QStringLiteral("planPower"))->isVisible());
    QCOMPARE(withoutAccessKey(control<QGroupBox>(*plan, QStringLiteral("windingsFrame"))->title()),
             QStringLiteral(" Дополнительные обмотки : "));

    // A row added is planned at once, with its default 6,3 V at 1 A.
    addWinding(*plan);
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1527 | secondary=120 | winding3=42"));
    QCOMPARE(shown(*plan, "winding3Head"), QStringLiteral("6,3 В, 1 А"));
    QCOMPARE(shown(*plan, "planPower"), QStringLiteral("33,3, сердечник до 68,0"));
    // Typed as the user types it, under Russian settings.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage3")), QStringLiteral("6,3"));
    addWinding(*plan);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage4")), QStringLiteral("12"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent4")), QStringLiteral("0,5"));
    QTest::mouseClick(control<QCheckBox>(*plan, QStringLiteral("checkTap4")), Qt::LeftButton);
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1527 | secondary=120 | winding3=42 | winding4=160 (2 × 80)"));
    QCOMPARE(shown(*plan, "winding4Head"), QStringLiteral("2 × 12 В, 0,5 А,\nотвод от середины"));
    QCOMPARE(shown(*plan, "winding4Voltage"), QStringLiteral("2 × 10,64,\nбез нагрузки 2 × 12,05"));
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("24,29 из 40"));
    QCOMPARE(window.currentDesign()->extraWindings().size(), std::size_t(2));

    // The copied text, the window and the main window's tooltips say the same.
    const QString copied = copiedDesign(window);
    QVERIFY2(copied.endsWith(QStringLiteral("\n\n") + QString::fromUtf8(extras_example::planSection()) + u'\n'),
             qPrintable(copied));
    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label27"))),
             QStringLiteral("Целых витков: 120\n"
                            "Под нагрузкой: 16,22 В, без нагрузки: 18,07 В\n"
                            "Для заданного напряжения под нагрузкой: 134 вит."));
    QVERIFY(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14")))
                .endsWith(QStringLiteral("\nОбщая мощность обмоток: 45,3 ВА, сердечник до 68,0 ВА\n"
                                         "Отверстие после намотки: 24,29 мм из 40 мм, обмотки умещаются\n"
                                         "Перегрев обмоток: 20 °C, до 60 °C при воздухе 40 °C")));
    // The main window's ten results keep to its one secondary.
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label27"))->text(), QStringLiteral("119,4"));
    // A screen reader hears each figure with its winding.
    QAccessibleInterface *spoken =
        QAccessible::queryAccessibleInterface(control<QLabel>(*plan, QStringLiteral("winding4Turns")));
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Вторичная обмотка IV, Витков : 160 (2 × 80)"));
}

void TestWindingPlan::removedWindingTakesItsColumn()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    for (int n = 3; n <= 5; ++n) {
        addWinding(*plan);
        typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage%1").arg(n)), QString::number(n * 4));
    }
    // 75 VA in all, past the ring's 60 VA: a smaller drop, and II takes a turn more than alone.
    QCOMPARE(columnsOf(*plan),
             QStringLiteral("primary=1543 | secondary=121 | winding3=81 | winding4=108 | winding5=135"));
    window_helpers::press(*plan, QStringLiteral("buttonRemove3"));
    // IV and V move up into III and IV; their columns follow.
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1543 | secondary=121 | winding3=108 | winding4=135"));
    QCOMPARE(shown(*plan, "winding3Head"), QStringLiteral("16 В, 1 А"));
    QVERIFY(copiedDesign(window).contains(QStringLiteral("\nВторичная обмотка IV : 20 В, 1 А\n")));
    window_helpers::press(*plan, QStringLiteral("buttonRemove3"));
    window_helpers::press(*plan, QStringLiteral("buttonRemove3"));
    // With none left the plan is that of the press's two windings again, to the letter.
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1527 | secondary=120"));
    QVERIFY(!control<QLabel>(*plan, QStringLiteral("secondaryWire"))->isVisible());
    QVERIFY(control<QLabel>(*plan, QStringLiteral("planVoltage"))->isVisible());
    QVERIFY(!copiedDesign(window).contains(QStringLiteral("Вторичная обмотка II")));
}

void TestWindingPlan::extraWindingsHoldThroughPresses()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    addWinding(*plan);
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent3")), QStringLiteral("2"));
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding")), QStringLiteral("2"));

    // «По умолчанию» restores the assumptions and leaves the windings.
    window_helpers::press(*plan, QStringLiteral("defaultsButton"));
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding"))->value(), 1.0);
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent3"))->value(), 2.0);
    QCOMPARE(shown(*plan, "winding3Head"), QStringLiteral("6,3 В, 2 А"));

    // The next press is designed with them: both secondaries together are
    // more than the core holds, and the press says so as the plan does.
    enter(window, laminated);
    QCOMPARE(window.boxes.size(), std::size_t(1));
    const std::vector<kalyx::ExtraWinding> extras = {{6.3, 2, false}};
    const kalyx::CoilPlan expected = replanned(lastReport(window), {}, extras);
    QCOMPARE(shown(*plan, "winding3Turns"), QString::number(expected.windings[2].turns));
    QVERIFY(shown(*plan, "planFit").endsWith(QStringLiteral(" из 16")));
    const QString shellPower = shown(*plan, "planPower");
    QVERIFY(shellPower.startsWith(QStringLiteral("36,6, сердечник до ")));

    // A press that fails leaves the rows and the plan as they were.
    enter(window, failing);
    QCOMPARE(window.boxes.size(), std::size_t(2));
    QCOMPARE(shown(*plan, "planPower"), shellPower);
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent3"))->value(), 2.0);
    QCOMPARE(window.currentDesign()->extraWindings().size(), std::size_t(1));

    // Closed and opened again, the window still has them.
    window_helpers::press(*plan, QStringLiteral("closeButton"));
    QTRY_VERIFY(!plan->isVisible());
    QCOMPARE(openPlan(window), plan);
    QVERIFY(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage3"))->isVisible());
}

void TestWindingPlan::sixColumnsOnTheScreen()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    for (int n = 3; n <= 6; ++n)
        addWinding(*plan);
    QVERIFY(!control<QPushButton>(*plan, QStringLiteral("buttonAddWinding"))->isEnabled());
    for (int n = 3; n <= 6; n += 3) {
        QTest::mouseClick(control<QCheckBox>(*plan, QStringLiteral("checkTap%1").arg(n)), Qt::LeftButton);
        typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage%1").arg(n)), QStringLiteral("1000"));
    }
    typeInto(control<QSpinBox>(*plan, QStringLiteral("spinTemperature")), QStringLiteral("180"));
    QCOMPARE(columnsOf(*plan).count(u'|'), 5);
    // Every figure whole in its place, at scale 1 and at scale 2.
    for (const QLabel *label : plan->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->text()));
    }
    // At scale 1 the six columns stand side by side on a screen 1280 wide, with the window's frame.
    if (plan->devicePixelRatio() == 1) {
        const int wide = control<QWidget>(*plan, QStringLiteral("planContent"))->sizeHint().width();
        QVERIFY2(wide <= 1260, qPrintable(QString::number(wide)));
    }
}

// --- A winding's own turns and wire ----------------------------------------------

namespace {

QSpinBox *ownTurns(const QWidget &plan, int n) { return control<QSpinBox>(plan, QStringLiteral("spinTurns%1").arg(n)); }
QComboBox *ownWire(const QWidget &plan, int n) { return control<QComboBox>(plan, QStringLiteral("comboWire%1").arg(n)); }

// The copied design's plan section, from «План намотки :» on.
QString copiedPlan(QWidget &window)
{
    const QString copied = copiedDesign(window);
    return copied.mid(copied.indexOf(QStringLiteral("План намотки :")));
}

} // namespace

// The ring example's secondary wound with 133 turns, typed under Russian
// settings: the plan, its texts and the main window's tooltips follow at once.
void TestWindingPlan::ownTurnsReplanAtOnce()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QCOMPARE(ownTurns(*plan, 2)->value(), 120);
    QVERIFY(window_helpers::spokenDescription(ownTurns(*plan, 2)) != QStringLiteral("задано"));

    typeInto(ownTurns(*plan, 2), QStringLiteral("133"));
    QTest::keyClick(ownTurns(*plan, 2), Qt::Key_Return);
    QCOMPARE(columnsOf(*plan), QStringLiteral("primary=1527 | secondary=133 (задано)"));
    QCOMPARE(shown(*plan, "secondaryTurnsPerLayer"), QStringLiteral("128, в последнем 5"));
    QCOMPARE(shown(*plan, "planFit"), QStringLiteral("30,23 из 40"));
    QCOMPARE(shown(*plan, "planVoltage"), QStringLiteral("18,08, без нагрузки 20,03"));
    // The mark, as a screen reader hears it and as it is drawn.
    QCOMPARE(window_helpers::spokenDescription(ownTurns(*plan, 2)), QStringLiteral("задано"));
    QVERIFY(ownTurns(*plan, 2)->font().bold());
    QVERIFY(!ownWire(*plan, 2)->font().bold());

    QVERIFY(copiedPlan(window).contains(QStringLiteral("Вторичная обмотка :\nВитков : 133 (задано)\n")));
    // The results' tooltips keep to the design, but for the voltage under load and the fit.
    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label27"))),
             QStringLiteral("Целых витков: 120\n"
                            "Под нагрузкой: 18,08 В, без нагрузки: 20,03 В\n"
                            "Для заданного напряжения под нагрузкой: 133 вит."));
    // The heating follows the coil as set, last on the core power.
    QCOMPARE(shown(*plan, "planHeating"), QStringLiteral("16, до 56 при воздухе 40 °C"));
    QVERIFY(renderedToolTip(control<QLabel>(window, QStringLiteral("Label14")))
                .endsWith(QStringLiteral("\nОтверстие после намотки: 30,23 мм из 40 мм, обмотки умещаются\n"
                                         "Перегрев обмоток: 16 °C, до 56 °C при воздухе 40 °C")));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label27"))->text(), QStringLiteral("119,4"));
}

// A thicker primary wire chosen from the list: the wire and density rows show
// under the primary, the secondary's stay empty, and the copied plan says so.
void TestWindingPlan::ownWireWithItsDensity()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QVERIFY(!control<QLabel>(*plan, QStringLiteral("primaryWire"))->isVisible());
    // The list's tooltip names the design's wire, that «как в расчёте» stands for.
    QVERIFY(ownWire(*plan, 1)->toolTip().endsWith(QStringLiteral("\nПо расчёту: 0,224 мм, по эмали до 0,266 мм")));
    chooseFromList(ownWire(*plan, 1), QStringLiteral("0,25"));
    QVERIFY(ownWire(*plan, 1)->toolTip().endsWith(QStringLiteral("\nПо расчёту: 0,224 мм, по эмали до 0,266 мм")));
    QCOMPARE(ownWire(*plan, 1)->currentText(), QStringLiteral("0,25 (0,297)"));
    QCOMPARE(shown(*plan, "primaryWire"), QStringLiteral("0,25 мм, по эмали до 0,297 мм (задано)"));
    QCOMPARE(shown(*plan, "primaryDensity"), QStringLiteral("3,0 при расчётной 4,7"));
    QCOMPARE(shown(*plan, "primaryLayers"), QStringLiteral("5"));
    QVERIFY(control<QLabel>(*plan, QStringLiteral("secondaryWire"))->isVisible());
    QCOMPARE(shown(*plan, "secondaryWire"), QString());
    QCOMPARE(window_helpers::spokenDescription(ownWire(*plan, 1)), QStringLiteral("задано"));
    QVERIFY(ownWire(*plan, 1)->font().bold());
    QVERIFY(copiedPlan(window).startsWith(QStringLiteral(
        "План намотки :\nПервичная обмотка :\nПровод : 0,25 мм, по эмали до 0,297 мм (задано)\n"
        "Плотность тока (А/мм²) : 3,0 при расчётной 4,7\nВитков : 1527\n")));
    QVERIFY(copiedPlan(window).contains(QStringLiteral("\nВторичная обмотка :\nВитков : 120\n")));
    // The main window's wire keeps to the design.
    QCOMPARE(renderedToolTip(control<QLabel>(window, QStringLiteral("Label20"))),
             QStringLiteral("Стандартный провод: 0,224 мм, по эмали до 0,266 мм"));
}

void TestWindingPlan::turnsForTheSetVoltageAndBackToTheDesign()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    QVERIFY(!control<QPushButton>(*plan, QStringLiteral("buttonReset2"))->isEnabled());
    press(*plan, QStringLiteral("buttonSetTurns2"));
    QCOMPARE(ownTurns(*plan, 2)->value(), 133);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));
    QCOMPARE(shown(*plan, "planTurns"), QStringLiteral("133"));
    chooseFromList(ownWire(*plan, 2), QStringLiteral("0,80"));
    QCOMPARE(shown(*plan, "secondaryDensity"), QStringLiteral("3,0 при расчётной 4,7"));

    press(*plan, QStringLiteral("buttonReset2"));
    QCOMPARE(ownTurns(*plan, 2)->value(), 120);
    QCOMPARE(ownWire(*plan, 2)->currentIndex(), 0);
    QVERIFY(window_helpers::spokenDescription(ownTurns(*plan, 2)) != QStringLiteral("задано"));
    QVERIFY(!ownTurns(*plan, 2)->font().bold());
    QVERIFY(!control<QLabel>(*plan, QStringLiteral("secondaryWire"))->isVisible());
    QCOMPARE(copiedPlan(window), ringPlan + u'\n');
}

void TestWindingPlan::ownFiguresKeptByAnAssumptionAndAPress()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    typeInto(ownTurns(*plan, 2), QStringLiteral("133"));
    QTest::keyClick(ownTurns(*plan, 2), Qt::Key_Return);
    chooseFromList(ownWire(*plan, 1), QStringLiteral("0,25"));

    // A changed assumption plans what is set again.
    typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinInterwinding")), QStringLiteral("2"));
    QCOMPARE(ownTurns(*plan, 2)->value(), 133);
    QCOMPARE(window_helpers::spokenDescription(ownTurns(*plan, 2)), QStringLiteral("задано"));
    QCOMPARE(ownWire(*plan, 1)->currentText(), QStringLiteral("0,25 (0,297)"));
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));
    QCOMPARE(shown(*plan, "primaryWire"), QStringLiteral("0,25 мм, по эмали до 0,297 мм (задано)"));
    kalyx::PlanAssumptions typed;
    typed.interwinding = 2;
    const std::vector<kalyx::SetFigures> set = {{std::nullopt, 22}, {133, std::nullopt}};
    QCOMPARE(tableOf(*plan), tableOf(lastReport(window), typed, set));

    // A failed press leaves it all as it was, and so does a new press.
    enter(window, failing);
    QCOMPARE(ownTurns(*plan, 2)->value(), 133);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));
    enter(window, ring);
    QCOMPARE(ownTurns(*plan, 2)->value(), 133);
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("133 (задано)"));
    QCOMPARE(ownWire(*plan, 1)->currentText(), QStringLiteral("0,25 (0,297)"));

    // «Всё как в расчёте» returns every winding to the design.
    press(*plan, QStringLiteral("buttonResetAll"));
    QCOMPARE(ownTurns(*plan, 2)->value(), 120);
    QCOMPARE(ownWire(*plan, 1)->currentIndex(), 0);
    QVERIFY(window_helpers::spokenDescription(ownTurns(*plan, 2)) != QStringLiteral("задано"));
    QVERIFY(!ownWire(*plan, 1)->font().bold());
    QCOMPARE(shown(*plan, "secondaryTurns"), QStringLiteral("120"));
    QVERIFY(std::ranges::all_of(window.currentDesign()->setFigures(),
                                [](const kalyx::SetFigures &f) { return !f.turns && !f.wire; }));
    QVERIFY(!control<QPushButton>(*plan, QStringLiteral("buttonResetAll"))->isEnabled());
}

// A removed winding takes what was set for it along; what was set for the
// windings below moves up with their rows.
void TestWindingPlan::ownFiguresMoveUpWithTheirRows()
{
    PlanWindow window;
    WindingPlan *plan = pressAndOpen(window, ring);
    QVERIFY(plan);
    addWinding(*plan);
    addWinding(*plan);
    typeInto(ownTurns(*plan, 3), QStringLiteral("50"));
    QTest::keyClick(ownTurns(*plan, 3), Qt::Key_Return);
    chooseFromList(ownWire(*plan, 4), QStringLiteral("0,80"));
    QCOMPARE(shown(*plan, "winding4Wire"), QStringLiteral("0,80 мм,\nпо эмали до 0,884 мм (задано)"));

    press(*plan, QStringLiteral("buttonRemove3"));
    QCOMPARE(ownWire(*plan, 3)->currentText(), QStringLiteral("0,80 (0,884)"));
    QCOMPARE(window_helpers::spokenDescription(ownWire(*plan, 3)), QStringLiteral("задано"));
    QVERIFY(window_helpers::spokenDescription(ownTurns(*plan, 3)) != QStringLiteral("задано"));
    QCOMPARE(shown(*plan, "winding3Wire"), QStringLiteral("0,80 мм,\nпо эмали до 0,884 мм (задано)"));
    QCOMPARE(shown(*plan, "winding3Turns"), QStringLiteral("42"));
    // A row added again starts from the design.
    addWinding(*plan);
    QCOMPARE(ownWire(*plan, 4)->currentIndex(), 0);
    QVERIFY(window_helpers::spokenDescription(ownWire(*plan, 4)) != QStringLiteral("задано"));
}

QTEST_MAIN(TestWindingPlan)
#include "tst_windingplan.moc"
