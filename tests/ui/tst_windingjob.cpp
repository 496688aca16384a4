// The winding job as the user meets it: the action in the design's menus,
// greyed with its reason where the coil has no job, the machine's settings
// asked in their own dialog and remembered, and the job saved as the winding
// sheet is.

#include "design/currentdesign.h"
#include "files/windingjobdialog.h"
#include "files/windingjobs.h"
#include "plan/windingplan.h"
#include "sheet_helpers.h"
#include "storage/savelook.h"
#include "storage/systemreasons.h"
#include "window_helpers.h"
#include "windingjob.h"
#include "windows/designactions.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Drives the winding job action through real windows, menus and triggers, then compares what is
// shown, asked or written with texts and bytes taken from the program's own functions. A window
// test enters one of the sample designs below, finds the action by its object name and reads its
// state or triggers it. JobWindow answers the two questions, settings first and then the path, so
// the saving tests open no dialog; the dialog is tried separately. The tests share one QSettings
// store, which is cleared before each of them. The declaration here lets a sample design be a
// column of test data.
Q_DECLARE_METATYPE(sheet_helpers::Design)

namespace {

using sheet_helpers::enter;
using window_helpers::control;
using window_helpers::RecordingRaschet;
using window_helpers::withoutAccessKey;

// shell and tape hold the same seven figures and differ only in their options, so a different
// outcome comes from the core alone. narrow, further down, keeps the options of shell and changes
// just the sixth figure, from 25 to 5.
const sheet_helpers::Design shell{"Option1", "Option4", {"230", "24", "1", "32", "40", "25", "60"}};
const sheet_helpers::Design tape{"Option2", "Option8", {"230", "24", "1", "32", "40", "25", "60"}};
const sheet_helpers::Design ring{"Option3", "Option5", {"230", "18", "1,5", "15", "25", "40", "40"}};
// The windings need far more than a window 5 mm wide.
const sheet_helpers::Design narrow{"Option1", "Option4", {"230", "24", "1", "32", "40", "5", "60"}};

const QString actionName = QStringLiteral("actSaveWindingJob");
const QString actionText = QStringLiteral("Сохранить задание для намоточного станка…");

// Expected tips come from the program's own refusal texts, so rewording one breaks no test: what
// is checked is which refusal the user is shown.
QString reason(kalyx::JobRefusal refusal)
{
    return QString::fromStdString(kalyx::jobRefusalText(refusal));
}

// The tip the menu shows when the mouse rests on the action's row.
QString menuTip(QMenu *menu, QAction *action)
{
    // A tip still showing from an earlier call is hidden first; otherwise a row without a tip
    // could be credited with the old text.
    if (QLabel *last = window_helpers::shownToolTip())
        last->hide();
    // The event is aimed at the middle of the action's row in the menu's own coordinates, and
    // sendEvent delivers it at once, so the label can be looked up without waiting out a hover
    // delay.
    const QPoint at = menu->actionGeometry(action).center();
    QHelpEvent event(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &event);
    QLabel *tip = window_helpers::shownToolTip();
    // No visible tip gives an empty string, which is what the rows for an enabled action expect.
    return tip ? tip->text() : QString();
}

// A main window whose job questions are answered by the test.
class JobWindow : public RecordingRaschet
{
public:
    JobWindow()
    {
        // Both answers read the members at the moment of asking, so a test may set options and
        // path at any time before it triggers the action. Each answer also records what it was
        // shown, which lets a test count the questions.
        windingJobs()->setQuestions(
            [this](const kalyx::WindingJobOptions &shown) {
                optionsShown.push_back(shown);
                return options;
            },
            [this](const QString &suggested) {
                offered << suggested;
                return path;
            });
    }

    // An empty optional plays the user cancelling the settings; the initial value accepts the
    // defaults.
    std::optional<kalyx::WindingJobOptions> options = kalyx::WindingJobOptions{};
    QString path;
    std::vector<kalyx::WindingJobOptions> optionsShown;
    QStringList offered;
};

// A file that cannot be opened reads as empty, so a job that was never written fails the content
// checks that follow.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindingJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void actionFollowsTheCoil_data();
    void actionFollowsTheCoil();
    void menusOfEveryWindowOfferIt();
    void savesTheJobAsAsked();
    void refusedTargetSaysWhy();
    void cancelledSettingsSaveNothing();
    void dialogAsTheUserWorksIt();
    void settingsRememberedAndChecked();

private:
    // Kept as a member because QTemporaryDir deletes its folder when destroyed, and the home must
    // last through all the tests.
    QTemporaryDir m_home;
};

void TestWindingJob::initTestCase()
{
    // The settings and the dialog's state under a home of the test's own.
    QVERIFY(window_helpers::homeOfItsOwn(m_home));
    savetarget::systemReasonsInUtf8();
}

void TestWindingJob::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Without this, the speed of 25 stored by one test would be offered to the next in place of
    // the default 60.
    QSettings(QStringLiteral("Kalyx"), QStringLiteral("kalyx")).clear();
}

void TestWindingJob::actionFollowsTheCoil_data()
{
    QTest::addColumn<sheet_helpers::Design>("design");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a laminated core whose windings fit") << shell << true << QString();
    QTest::newRow("a tape-wound shell core") << tape << true << QString();
    QTest::newRow("a ring core") << ring << false << reason(kalyx::JobRefusal::RingCore);
    QTest::newRow("windings past the window") << narrow << false << reason(kalyx::JobRefusal::DoesNotFit);
}

void TestWindingJob::actionFollowsTheCoil()
{
    QFETCH(sheet_helpers::Design, design);
    QFETCH(bool, enabled);
    QFETCH(QString, tip);
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    auto *action = window.findChild<QAction *>(actionName);
    QVERIFY(action);
    QCOMPARE(withoutAccessKey(action->text()), actionText);
    QVERIFY(!action->isEnabled()); // before the first press, as the sheet
    enter(window, design);
    QCOMPARE(action->isEnabled(), enabled);

    window.designActions()->popupMenu(window.centralWidget(), QPoint(10, 10));
    auto *menu = window.findChild<QMenu *>(QStringLiteral("clientMenu"));
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menuTip(menu, action), tip);
    menu->close();

    // A coil that comes to fit once the window is wide enough takes the job again.
    if (design.fields == narrow.fields) {
        // Just the narrow row gets here, as no other row has its field texts. The menu pointer
        // found above is used again, so the menu object has to outlive its closing.
        enter(window, shell);
        QVERIFY(action->isEnabled());
        window.designActions()->popupMenu(window.centralWidget(), QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menuTip(menu, action), QString());
        menu->close();
    }
}

void TestWindingJob::menusOfEveryWindowOfferIt()
{
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    // This one pointer is sought in every menu below: the menus share a single action, so its
    // greyed state and its reason agree everywhere.
    auto *action = window.findChild<QAction *>(actionName);
    // Beside the sheet and the design file in the client area's menu.
    const QList<QAction *> actions = window.designActions()->menuActions();
    QVERIFY(actions.contains(action));
    QVERIFY(actions.contains(window.findChild<QAction *>(QStringLiteral("actSaveSheet"))));
    QVERIFY(actions.contains(window.findChild<QAction *>(QStringLiteral("actSaveDesign"))));
    // The menu bar keeps its two items.
    QCOMPARE(window.menuBar()->actions().size(), 2);

    // A field's own menu, where the greyed action says why too.
    QLineEdit *field = window_helpers::field(window, 1);
    QTest::mouseClick(field, Qt::LeftButton);
    emit field->customContextMenuRequested(QPoint(5, 5));
    QMenu *fieldMenu = nullptr;
    // The field's menu is recognised only by being the active popup. The cast gives null while
    // there is none, or while the popup is no menu, and the wait goes on.
    QVERIFY(QTest::qWaitFor([&] {
        fieldMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return fieldMenu != nullptr;
    }));
    QVERIFY(fieldMenu->actions().contains(action));
    QCOMPARE(menuTip(fieldMenu, action), reason(kalyx::JobRefusal::RingCore));
    fieldMenu->close();

    // The plan window's menu.
    window.findChild<QAction *>(QStringLiteral("actWindingPlan"))->trigger();
    auto *plan = window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
    QVERIFY(plan);
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    QVERIFY(plan->actions().contains(action));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), plan->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(plan, &event);
    auto *planMenu = plan->findChild<QMenu *>(QStringLiteral("planMenu"));
    QVERIFY(planMenu);
    QVERIFY(QTest::qWaitForWindowExposed(planMenu));
    QCOMPARE(menuTip(planMenu, action), reason(kalyx::JobRefusal::RingCore));
    planMenu->close();
}

void TestWindingJob::savesTheJobAsAsked()
{
    JobWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, shell);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The path is answered without an extension, yet the file is read back as «Катушка.gcode»: the
    // save adds the ending itself.
    window.path = folder.filePath(QStringLiteral("Катушка"));
    // Both values differ from the defaults of 60 and true, so a setting lost on the way would show
    // in the file.
    window.options = kalyx::WindingJobOptions{25, false};
    window.findChild<QAction *>(actionName)->trigger();

    // First the defaults, offered under the sheet's name with «.gcode».
    QCOMPARE(window.optionsShown.size(), std::size_t(1));
    QCOMPARE(window.optionsShown[0].speed, 60);
    QCOMPARE(window.optionsShown[0].layerPauses, true);
    QCOMPARE(window.offered.size(), 1);
    QVERIFY(window.offered[0].endsWith(QStringLiteral("Трансформатор 230-24 В 1 А, пластинчатый.gcode")));
    QCOMPARE(window.boxes.size(), std::size_t(0));

    const QByteArray job = readAll(folder.filePath(QStringLiteral("Катушка.gcode")));
    const LastDesign *last = window.currentDesign()->design();
    // Equality with jobBytes proves that the design and the chosen options reached the file. The
    // checks after it look at the text itself: F25 is the chosen speed, and no layer pause may
    // appear.
    QCOMPARE(job, windingjobs::jobBytes(last->report, {}, {25, false}));
    QVERIFY(job.startsWith("(Kalyx "));
    QVERIFY(job.contains(" F25\n"));
    QVERIFY(!job.contains("M0 (Слой"));
    QVERIFY(job.endsWith("M2\n"));

    // The next save starts from what was chosen, in the folder of this one.
    window.options = std::nullopt;
    window.findChild<QAction *>(actionName)->trigger();
    QCOMPARE(window.optionsShown.size(), std::size_t(2));
    QCOMPARE(window.optionsShown[1].speed, 25);
    QCOMPARE(window.optionsShown[1].layerPauses, false);
}

void TestWindingJob::refusedTargetSaysWhy()
{
    JobWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, shell);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A folder bears the finished name, while the path answered below lacks the ending. The
    // refusal therefore shows that the target is looked at after «.gcode» is added.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Станок.gcode")));
    window.path = folder.filePath(QStringLiteral("Станок"));
    window.findChild<QAction *>(actionName)->trigger();
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка записи:"));
    QCOMPARE(window.boxes[0].text,
             QStringLiteral("Задание не сохранено в файл «%1»: %2.")
                 .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("Станок.gcode"))),
                      savetarget::refusal(savetarget::Target::Folder)));
}

void TestWindingJob::cancelledSettingsSaveNothing()
{
    JobWindow window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, shell);
    window.options = std::nullopt;
    window.findChild<QAction *>(actionName)->trigger();
    QCOMPARE(window.optionsShown.size(), std::size_t(1));
    // The settings were asked once and no name was offered, so cancelling the first question ends
    // the save before the second.
    QVERIFY(window.offered.isEmpty());
    // Nothing chosen, nothing remembered.
    QVERIFY(!QSettings(QStringLiteral("Kalyx"), QStringLiteral("kalyx")).contains(QStringLiteral("windingJob/speed")));
}

void TestWindingJob::dialogAsTheUserWorksIt()
{
    WindingJobDialog dialog({60, true});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *speed = dialog.findChild<QSpinBox *>(QStringLiteral("jobSpeed"));
    auto *pauses = dialog.findChild<QCheckBox *>(QStringLiteral("jobLayerPauses"));
    QVERIFY(speed && pauses);
    QCOMPARE(speed->text(), QStringLiteral("60"));
    QVERIFY(pauses->isChecked());
    QCOMPARE(speed->minimum(), 1);
    QCOMPARE(speed->maximum(), 1000);

    // Above 1000 the field takes no further digit; 0 is not a speed.
    window_helpers::typeInto(speed, QStringLiteral("12345"));
    // The digits 1, 2 and 3 are taken in turn; 1234 would pass the maximum of 1000, so the 4 and
    // the 5 are refused and 123 stays.
    QCOMPARE(speed->text(), QStringLiteral("123"));
    // Selecting everything makes the 0 replace the old text instead of being appended to it.
    QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(speed, QStringLiteral("0"));
    // Forces the field to turn its text into a value now, as leaving it would; whatever it makes
    // of the 0, the value must stay at 1 or more.
    speed->interpretText();
    QVERIFY(speed->value() >= 1);
    window_helpers::typeInto(speed, QStringLiteral("250"));
    QTest::keyClick(speed, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pauses);
    QTest::keyClick(pauses, Qt::Key_Space);
    QVERIFY(!pauses->isChecked());
    // Return takes the settings, as «OK» does.
    QTest::keyClick(pauses, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.options().speed, 250);
    QCOMPARE(dialog.options().layerPauses, false);
}

void TestWindingJob::settingsRememberedAndChecked()
{
    // Holds only on an empty store, which init has just provided.
    QCOMPARE(windingjobs::storedOptions().speed, 60);
    QCOMPARE(windingjobs::storedOptions().layerPauses, true);
    // 1000 is the highest speed accepted, so it must come back unchanged, while 1001 below is the
    // first one past the range.
    windingjobs::storeOptions({1000, false});
    QCOMPARE(windingjobs::storedOptions().speed, 1000);
    QCOMPARE(windingjobs::storedOptions().layerPauses, false);
    // A settings file edited by hand: what is out of range takes the default.
    for (const QVariant &bad : {QVariant(0), QVariant(1001), QVariant(QStringLiteral("быстро"))}) {
        // Written past storeOptions, straight under its key, so that the check made on reading is
        // what gets tried. The values lie below the range, above it and outside numbers
        // altogether.
        QSettings(QStringLiteral("Kalyx"), QStringLiteral("kalyx")).setValue(QStringLiteral("windingJob/speed"), bad);
        QCOMPARE(windingjobs::storedOptions().speed, 60);
    }
}

QTEST_MAIN(TestWindingJob)
#include "tst_windingjob.moc"
