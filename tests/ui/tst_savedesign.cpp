// Design files as the user meets them: saved through Qt's own dialog with the
// keys, opened again from the command line, the open dialog and a drop, and
// bad files refused with one box that leaves the window as it was.

#include "app/arguments.h"
#include "design/currentdesign.h"
#include "storage/designformat.h"
#include "files/designfiles.h"
#include "fifo_rescue.h"
#include "modal_user.h"
#include "sheet_helpers.h"
#include "window_helpers.h"
#include "plan/windingplan.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

// Exercises the saving and opening of design files through real windows, key presses, dialogs and
// drops, and compares what a user could perceive before and after. Designs are either typed into a
// window and pressed, or built as a designfile::Design and written to a temporary folder. They
// then reach a window by the command line, the open dialog, a drop or a direct openPath call.
// Success and refusal are both judged by comparing two lists from seen(), together with the boxes
// the window recorded. The tests share one folder, so file names must differ from test to test.
Q_DECLARE_METATYPE(designfile::Refusal)

namespace {

using namespace modal_user;
using sheet_helpers::enter;
using window_helpers::contentOf;
using window_helpers::control;
using window_helpers::RecordingRaschet;
using window_helpers::typeInto;

// Must stay equal to the designs that openedThroughTheDialog and droppedOnTheWindowOrAField build
// from enum values: ring tape core, 0.1 sheet, fields 230 to 40. Both compare a window that opened
// such a file with one where this was typed.
const sheet_helpers::Design ring{"Option3", "Option5", {"230", "18", "1,5", "15", "25", "40", "40"}};
// Differs from ring in its options and in five of its fields, so a window holding it shows whether
// another design replaced it. Field 1 goes from 220 to 230, for instance.
const sheet_helpers::Design laminated{"Option1", "Option8", {"220", "12,6", "2", "25", "32", "16", "40"}};

// Everything the user can see or hear of the main window and of its plan
// window: the fields with their tips, the options, the results with theirs,
// what the plan window shows and the copied design.
QStringList seen(QWidget &window)
{
    // The list is positional and its length depends on whether a plan window exists. Two windows
    // can be compared only when both have opened their plan or neither has.
    QStringList all;
    for (int i = 1; i <= 7; ++i) {
        QLineEdit *field = window_helpers::field(window, i);
        // isVisibleTo asks whether the field would show if the window did, so the answer does not
        // depend on the window being on screen at that moment.
        all << field->text() << QString::number(field->isVisibleTo(&window)) << field->toolTip();
    }
    for (int i = 1; i <= 8; ++i)
        all << QString::number(control<QAbstractButton>(window, QStringLiteral("Option%1").arg(i))->isChecked());
    // A result is taken with its text, its tip and its spoken description, so a change in one of
    // them alone still makes two lists differ.
    for (const QString &name : window_helpers::resultNames) {
        QLabel *result = control<QLabel>(window, name);
        all << result->text() << window_helpers::renderedToolTip(result) << window_helpers::spokenDescription(result);
    }
    all << window_helpers::corePowerColour(window).name();
    // Found by name among the window's children. A window whose plan was never opened adds nothing
    // here, rather than empty entries.
    if (auto *plan = window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"))) {
        // These entries carry the object name, so a failed comparison tells which row of the plan
        // differs. Visibility matters because the rows of unused windings exist but are hidden.
        for (QAbstractSpinBox *field : plan->findChildren<QAbstractSpinBox *>())
            all << field->objectName() + u'=' + field->text() + u'/' + QString::number(field->isVisibleTo(plan));
        // Bold type is recorded along with the chosen wire, so two combo boxes with the same text
        // but different emphasis count as different.
        for (QComboBox *wire : plan->findChildren<QComboBox *>())
            all << wire->objectName() + u'=' + wire->currentText() + u'/' + QString::number(wire->font().bold());
        for (QCheckBox *tap : plan->findChildren<QCheckBox *>())
            all << tap->objectName() + u'=' + QString::number(tap->isChecked()) + u'/'
                       + QString::number(tap->isVisibleTo(plan));
        for (QLabel *label : plan->findChildren<QLabel *>())
            all << label->text();
    }
    // Cleared first, because a disabled copy action leaves the clipboard alone and the text of the
    // previous window would be read as this one's. Calling seen() therefore destroys whatever the
    // clipboard held.
    QGuiApplication::clipboard()->clear();
    if (QAction *copy = window.findChild<QAction *>(QStringLiteral("actCopyDesign")); copy && copy->isEnabled())
        copy->trigger();
    all << QGuiApplication::clipboard()->text();
    return all;
}

// The plan window opened by its item, as the menu does.
WindingPlan *openPlan(QWidget &window)
{
    // Returns null when the item opened nothing, so callers check the pointer before using it. The
    // window stays the owner of the plan, as its child.
    control<QAction>(window, QStringLiteral("actWindingPlan"))->trigger();
    return window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
}

// A main window started with the arguments, as the program starts it, and shown.
std::unique_ptr<RecordingRaschet> startedWith(const QStringList &given)
{
    auto window = std::make_unique<RecordingRaschet>();
    // Has to come before the window is shown, since the arguments are acted on at the first show.
    window->openAtFirstShow(arguments::readCommandLine(given));
    // QVERIFY cannot be used in a function that returns a value, so failure is handed back as null
    // and each caller verifies the pointer.
    if (!window_helpers::showActive(*window))
        return nullptr;
    // The command line is taken up once the window is on the screen.
    QTest::qWait(50);
    return window;
}

// A file dragged from a file manager and dropped on the widget, through the
// events the window system gives.
void drop(QWidget *target, const QList<QUrl> &urls)
{
    // Lives on the stack and is only lent to both events. They are sent synchronously, so it
    // outlasts them.
    QMimeData data;
    data.setUrls(urls);
    // value(0) gives an empty URL for an empty list, where indexing would be out of range.
    data.setText(urls.value(0).toString()); // file managers give the text too, which a field would take
    const QPoint at = target->rect().center();
    // Qt expects the enter before the drop. The local name hides the enter() helper that types a
    // design, which is not needed here.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As with a real drag, nothing can be dropped where no widget accepted the enter. Callers
    // notice only that the window did not change.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // Runs the event loop briefly, so that work queued by the drop is done before the caller looks
    // at boxes and fields.
    QTest::qWait(50);
}

QString expectedBox(const QString &path, const QString &reason)
{
    // Both values go in with one arg() call, so a «%2» that happened to be in the path would not
    // be replaced by the reason. The full stop is added here, which is why the reasons in the data
    // table end without one.
    return QStringLiteral("Расчёт не открыт из файла «%1»: %2.").arg(path, reason);
}

} // namespace

// Qt Test runs each private slot as a test, calls init() before each one and before each data row,
// and pairs a test with its _data slot by name.
class TestSaveDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedAndStartedAgain();
    void extremesOpenedSavedAndOpenedAgain_data();
    void extremesOpenedSavedAndOpenedAgain();
    void replacedOnlyWhenAllowed();
    void folderRefusedAsATarget();
    void savingWaitsForAPress();
    void openedThroughTheDialog();
    void openedOverThePlanWindow();
    void droppedOnTheWindowOrAField();
    void argumentsNotUnderstood();
    void nameNotInUtf8();
    void badFiles_data();
    void badFiles();

private:
    // Created once with the test object and removed with it, so files left by one test or data row
    // are still there for the next.
    QTemporaryDir m_folder;
};

void TestSaveDesign::init()
{
    // Every path in the tests is built from this folder. A failure in init() skips the test
    // function that would follow.
    QVERIFY(m_folder.isValid());
    // The tests type and expect numbers with a decimal comma, such as «1,5» and «0,12». Under the
    // machine's own locale these could be read or shown differently.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestSaveDesign::savedAndStartedAgain()
{
    QStringList before;
    // The user types only «ring» in the dialog below. Reading this path afterwards also proves
    // that the suffix was added.
    const QString path = m_folder.filePath(QStringLiteral("ring.kalyx"));
    {
        // The inner scope destroys this window before the file is opened again, so the second
        // window can match it only through what was saved.
        RecordingRaschet window;
        QVERIFY(window_helpers::showActive(window));
        enter(window, ring);
        WindingPlan *plan = openPlan(window);
        QVERIFY(plan);
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinCoreWrap")), QStringLiteral("0,5"));
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinInterlayer")), QStringLiteral("0,12"));
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinTemperature")), QStringLiteral("90"));
        // Two extra windings, the second of them tapped.
        window_helpers::press(*plan, QStringLiteral("buttonAddWinding"));
        window_helpers::press(*plan, QStringLiteral("buttonAddWinding"));
        // Plan rows are numbered from winding I, while the file lists only the extra ones. Row 3
        // is windings[0] and row 4 is windings[1], which is why the current 0,35 and the tap are
        // looked for in windings[1] below.
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinVoltage3")), QStringLiteral("12,6"));
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinCurrent4")), QStringLiteral("0,35"));
        window_helpers::press(*plan, QStringLiteral("checkTap4"));
        // The winder's own turns of the secondary and wire of the primary.
        typeInto(control<QAbstractSpinBox>(*plan, QStringLiteral("spinTurns2")), QStringLiteral("133"));
        auto *wire = control<QComboBox>(*plan, QStringLiteral("comboWire1"));
        // The keys below go to the combo box as they would after a click on it, so it is given the
        // focus first.
        wire->setFocus(Qt::MouseFocusReason);
        for (int step = 0; step < 23; ++step) // «как в расчёте», then the table from 0,020 up to 0,250
            QTest::keyClick(wire, Qt::Key_Down);
        // Guards the count of 23 steps: if the table or the first entry changed, the test would
        // stop here and not later, at an unexplained difference in the file.
        QCOMPARE(wire->currentText(), QStringLiteral("0,25 (0,297)"));
        // What the fields hold since does not go into the file: the press does.
        window_helpers::field(window, 2)->setText(QStringLiteral("24"));
        // Taken before saving, with the plan open and the unpressed 24 in its field. The second
        // window has to be brought to the same state before it is compared.
        before = seen(window);

        const std::vector<Seen> asked =
            pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {typing(m_folder.filePath(QStringLiteral("ring")))});
        QCOMPARE(kinds(asked), QStringList{QStringLiteral("dialog")});
        QCOMPARE(asked[0].title, QStringLiteral("Сохранить расчёт"));
        QCOMPARE(asked[0].name, QStringLiteral("Трансформатор 230-18 В 1,5 А, кольцевой.kalyx"));
        QVERIFY(window.boxes.empty());
    }
    const designfile::ReadOutcome saved = designfile::readDesign(contentOf(path));
    // Needed before the std::get calls below, which would throw if the file had been refused.
    QVERIFY(std::holds_alternative<designfile::Design>(saved));
    QCOMPARE(std::get<designfile::Design>(saved).fields[1], QStringLiteral("18"));
    QCOMPARE(std::get<designfile::Design>(saved).assumptions.interlayer, 0.12);
    QCOMPARE(std::get<designfile::Design>(saved).windings.size(), std::size_t(2));
    QCOMPARE(std::get<designfile::Design>(saved).windings[1].current, 0.35);
    QVERIFY(std::get<designfile::Design>(saved).windings[1].tapped);
    // The set is indexed from winding I, so set[1] holds the turns typed into spinTurns2 and
    // set[0] the wire chosen in comboWire1.
    QCOMPARE(std::get<designfile::Design>(saved).set[1].turns, 133.0);
    QCOMPARE(designfile::wireText(std::get<designfile::Design>(saved).set[0].wire.value_or(0)), QStringLiteral("0.250"));

    const std::unique_ptr<RecordingRaschet> again = startedWith({path});
    QVERIFY(again);
    QVERIFY(again->boxes.empty());
    QVERIFY(openPlan(*again));
    // The file brought 18 into this field. Typing 24 without a press repeats the state in which
    // the first window was recorded, so that the two lists can be equal.
    window_helpers::field(*again, 2)->setText(QStringLiteral("24"));
    QCOMPARE(seen(*again), before);
}

void TestSaveDesign::extremesOpenedSavedAndOpenedAgain_data()
{
    QTest::addColumn<bool>("upper"); // every assumption at the top of its range, else at the bottom
    QTest::newRow("assumptions at their lower ends") << false;
    QTest::newRow("assumptions at their upper ends") << true;
}

void TestSaveDesign::extremesOpenedSavedAndOpenedAgain()
{
    QFETCH(bool, upper);
    // Every field as long as a field holds, blanks read over; every winding
    // there can be, II and two more of them tapped, each with its own turns and wire.
    designfile::Design design;
    const QStringList numbers{"230", "18", "2", "25", "32", "16", "40"};
    // «230» becomes those three digits followed by blanks up to the limit, so the longest text
    // allowed still reads as an ordinary number.
    for (std::size_t i = 0; i < design.fields.size(); ++i)
        design.fields[i] = numbers[qsizetype(i)].leftJustified(designfile::maxFieldLength, u' ');
    design.thickness = kalyx::SheetThickness::Sheet0_35;
    design.secondaryTapped = true;
    // Goes through the table of assumptions by pointer to member, so an assumption added to the
    // table is covered without a change here.
    for (const kalyx::AssumptionField &field : kalyx::assumptionFields)
        design.assumptions.*field.member = upper ? field.range.maximum : field.range.minimum;
    // Each entry is voltage, current and tap. Four extra windings are the most a file may have,
    // and 0.01 and 100 are the ends of the current's range.
    design.windings = {{1, 0.01, true}, {1000, 100, false}, {6.3, 1, true}, {24.68, 2.5, false}};
    // Wires are indexed from zero, so the last is the count less one. The set below uses both ends
    // of the table.
    const std::size_t lastWire = kalyx::standardWireCount() - 1;
    // One entry for each winding there can be: I, II and the four extra ones make six.
    design.set = {{{1, 0}, {100000, lastWire}, {2, 7}, {99999, 0}, {100000, lastWire}, {133, 12}}};
    const QByteArray bytes = designfile::writeDesign(design);
    const QString path = m_folder.filePath(QStringLiteral("extremes-%1.kalyx").arg(upper));
    QVERIFY(putAt(path, u"file", bytes));

    const std::unique_ptr<RecordingRaschet> opened = startedWith({path});
    QVERIFY(opened);
    // Such an unusual design may bring other boxes, and those are let pass. Only a box titled as a
    // failure to open fails the test.
    for (const RecordingRaschet::Box &box : opened->boxes)
        QVERIFY2(box.title != u"Ошибка открытия файла", qPrintable(box.text));
    QCOMPARE(window_helpers::field(*opened, 1)->text(), design.fields[0]);
    // The row's value is part of the name, so the second row does not meet the first row's file
    // and the question whether to replace it.
    const QString again = m_folder.filePath(QStringLiteral("again-%1").arg(upper));
    pressAnswering(*opened, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {typing(again)});
    // What the window saves is the file it opened, byte for byte.
    QCOMPARE(contentOf(again + designfile::fileSuffix), bytes);

    const std::unique_ptr<RecordingRaschet> reopened = startedWith({again + designfile::fileSuffix});
    QVERIFY(reopened);
    // Both plans are opened before the comparison, since seen() lists a plan only where there is
    // one.
    QVERIFY(openPlan(*opened));
    QVERIFY(openPlan(*reopened));
    QCOMPARE(seen(*reopened), seen(*opened));
}

void TestSaveDesign::replacedOnlyWhenAllowed()
{
    const QString path = m_folder.filePath(QStringLiteral("kept.kalyx"));
    // The content is deliberately no design. After «Да» the file must read as one, which proves it
    // was really overwritten.
    QVERIFY(putAt(path, u"file", "old"));
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    const QString typed = m_folder.filePath(QStringLiteral("kept"));
    // «Нет» brings the dialog back on the name with its suffix; cancelling it keeps the file.
    std::vector<Seen> asked = pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {typing(typed), no, cancel});
    // Checked before asked[1] and asked[2] are read, so a missing dialog fails the test and does
    // not index past the end.
    QCOMPARE(kinds(asked), (QStringList{"dialog", "question", "dialog"}));
    QCOMPARE(asked[1].text, QStringLiteral("Файл «%1» уже существует.\nЗаменить?").arg(path));
    QCOMPARE(asked[1].title, QStringLiteral("Сохранить расчёт"));
    QCOMPARE(asked[2].name, QStringLiteral("kept.kalyx"));
    QCOMPARE(contentOf(path), QByteArray("old"));

    asked = pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {typing(typed), yes});
    QCOMPARE(kinds(asked), (QStringList{"dialog", "question"}));
    // The next save is offered in the folder of this one.
    asked = pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {cancel});
    QCOMPARE(asked.at(0).folder, m_folder.path());
    const designfile::ReadOutcome written = designfile::readDesign(contentOf(path));
    QVERIFY(std::holds_alternative<designfile::Design>(written));
    QCOMPARE(std::get<designfile::Design>(written).fields[1], QStringLiteral("12,6"));
}

void TestSaveDesign::folderRefusedAsATarget()
{
    const QString folder = m_folder.filePath(QStringLiteral("folder.kalyx"));
    // The directory carries the suffix while the typed name does not. Only the completed name,
    // folder.kalyx, meets it, and the box names it in that form.
    QVERIFY(putAt(folder, u"directory"));
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {typing(m_folder.filePath(QStringLiteral("folder")))});
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text,
             QStringLiteral("Расчёт не сохранён в файл «%1»: это папка, а не файл.").arg(folder));
    QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка записи:"));
    // The refused save must leave the directory in place, not put a file where it stood.
    QVERIFY(QFileInfo(folder).isDir());
}

void TestSaveDesign::savingWaitsForAPress()
{
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    // A window without a press has no design to save, so the item is disabled and its shortcut
    // must open nothing. The empty list and the zero count below check that together.
    QVERIFY(!control<QAction>(window, QStringLiteral("actSaveDesign"))->isEnabled());
    int unexpected = 0;
    QVERIFY(pressAnswering(window, Qt::CTRL | Qt::SHIFT | Qt::Key_S, {}, &unexpected).empty());
    QCOMPARE(unexpected, 0);
    QCOMPARE(control<QAction>(window, QStringLiteral("actSaveDesign"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(control<QAction>(window, QStringLiteral("actOpenDesign"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

void TestSaveDesign::openedThroughTheDialog()
{
    const QString path = m_folder.filePath(QStringLiteral("shared.kalyx"));
    designfile::Design design;
    design.fields = {"230", "18", "1,5", "15", "25", "40", "40"};
    design.coreType = kalyx::CoreType::RingTapeWound;
    design.thickness = kalyx::SheetThickness::Sheet0_1;
    QVERIFY(putAt(path, u"file", designfile::writeDesign(design)));

    // Before any press: opening needs no design.
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    // The design is the same as ring but comes only from the file. The window typed by hand
    // further down is the measure of what opening must show.
    const std::vector<Seen> asked = pressAnswering(window, Qt::CTRL | Qt::Key_O, {typing(path)});
    QCOMPARE(kinds(asked), QStringList{QStringLiteral("dialog")});
    QCOMPARE(asked[0].title, QStringLiteral("Открыть расчёт"));
    QVERIFY(window.boxes.empty());
    // The next one opens in the folder of this file.
    QCOMPARE(pressAnswering(window, Qt::CTRL | Qt::Key_O, {cancel}).at(0).folder, m_folder.path());

    RecordingRaschet typed;
    QVERIFY(window_helpers::showActive(typed));
    enter(typed, ring);
    QCOMPARE(seen(window), seen(typed));
}

void TestSaveDesign::openedOverThePlanWindow()
{
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    // The pointer is kept and used again after the file is opened, so this also requires that
    // opening updates the existing plan window and does not replace it.
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    designfile::Design design;
    design.fields = {"230", "18", "1,5", "15", "25", "40", "40"};
    design.coreType = kalyx::CoreType::RingTapeWound;
    design.assumptions.coreWrap = 1.25;
    design.assumptions.reserve = 30;
    design.windings = {{24, 0.5, true}};
    const QString path = m_folder.filePath(QStringLiteral("wrapped.kalyx"));
    QVERIFY(putAt(path, u"file", designfile::writeDesign(design)));
    window.designFiles()->openPath(path);
    // The plan window shows the file's assumptions, and the plan made under them.
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinCoreWrap"))->text(), QStringLiteral("1,25"));
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinReserve"))->text(), QStringLiteral("30"));
    // The same 1.25 is checked in the spin box, in the plan window's assumptions and in the
    // calculated report, since any of the three could be left behind on its own.
    QCOMPARE(plan->assumptions().coreWrap, 1.25);
    QCOMPARE(window.currentDesign()->design()->report.plan.assumptions.coreWrap, 1.25);
    // And its extra winding, in the rows and in the plan.
    QCOMPARE(control<QAbstractSpinBox>(*plan, QStringLiteral("spinVoltage3"))->text(), QStringLiteral("24,00"));
    QVERIFY(control<QCheckBox>(*plan, QStringLiteral("checkTap3"))->isChecked());
    // The file has one extra winding, which takes row 3. Row 4 must therefore stay hidden, and
    // both lists of extra windings have size one.
    QVERIFY(!control<QWidget>(*plan, QStringLiteral("spinVoltage4"))->isVisibleTo(plan));
    QCOMPARE(plan->extraWindings().size(), std::size_t(1));
    QCOMPARE(window.currentDesign()->extraWindings().size(), std::size_t(1));
}

void TestSaveDesign::droppedOnTheWindowOrAField()
{
    designfile::Design design;
    design.fields = {"230", "18", "1,5", "15", "25", "40", "40"};
    design.coreType = kalyx::CoreType::RingTapeWound;
    design.thickness = kalyx::SheetThickness::Sheet0_1;
    const QString path = m_folder.filePath(QStringLiteral("dropped.kalyx"));
    QVERIFY(putAt(path, u"file", designfile::writeDesign(design)));
    RecordingRaschet typed;
    QVERIFY(window_helpers::showActive(typed));
    enter(typed, ring);

    // Each target gets a new window, so an opening by the first drop cannot make the second look
    // successful.
    for (const char *target : {"clientArea", "Text2"}) {
        RecordingRaschet window;
        QVERIFY(window_helpers::showActive(window));
        drop(control(window, QLatin1StringView(target)), {QUrl::fromLocalFile(path)});
        QVERIFY2(window.boxes.empty(), target);
        // The field keeps its text: the file was the window's, not text to insert.
        QCOMPARE(seen(window), seen(typed));
    }

    // Dropped on the plan window, a field of it too, the file opens as well.
    {
        RecordingRaschet window;
        QVERIFY(window_helpers::showActive(window));
        enter(window, laminated);
        WindingPlan *plan = openPlan(window);
        QVERIFY(plan);
        // The drop is aimed at the line edit inside the spin box, because that is the widget which
        // would insert the dragged text itself.
        QLineEdit *reserve = control<QAbstractSpinBox>(*plan, QStringLiteral("spinReserve"))->findChild<QLineEdit *>();
        QVERIFY(reserve);
        const QString kept = reserve->text();
        drop(reserve, {QUrl::fromLocalFile(path)});
        QVERIFY(window.boxes.empty());
        // The typed design had 220 here, so 230 can only have come from the file.
        QCOMPARE(window_helpers::field(window, 1)->text(), QStringLiteral("230"));
        QCOMPARE(reserve->text(), kept);
    }

    // Several files at once: one box says that one opens at a time, and
    // nothing changes, a field neither; one that is not on this machine is not taken.
    QList<QUrl> hundred;
    // The same file a hundred times is enough, as the box counts what was dropped and not how many
    // different files there are.
    for (int i = 0; i < 100; ++i)
        hundred << QUrl::fromLocalFile(path);
    for (const char *target : {"clientArea", "Text2", "Command1"}) {
        RecordingRaschet window;
        QVERIFY(window_helpers::showActive(window));
        enter(window, laminated);
        const QStringList before = seen(window);
        drop(control(window, QLatin1StringView(target)), {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        drop(control(window, QLatin1StringView(target)), hundred);
        // One box for each of the two drops, not one for each file.
        QCOMPARE(window.boxes.size(), std::size_t(2));
        QCOMPARE(window.boxes[0].text, QStringLiteral("Перетащено файлов: 2. Расчёт открывается из одного файла за раз: "
                                                      "перетащите один файл."));
        QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка открытия файла"));
        QCOMPARE(window.boxes[1].text, QStringLiteral("Перетащено файлов: 100. Расчёт открывается из одного файла за "
                                                      "раз: перетащите один файл."));
        drop(control(window, QLatin1StringView(target)), {QUrl(QStringLiteral("https://example.org/ring.kalyx"))});
        // The count stays at two: the web address is ignored without a box, unlike several local
        // files.
        QCOMPARE(window.boxes.size(), std::size_t(2));
        QCOMPARE(seen(window), before);
    }
}

void TestSaveDesign::argumentsNotUnderstood()
{
    designfile::Design design;
    design.fields = {"230", "18", "1,5", "15", "25", "40", "40"};
    const QString path = m_folder.filePath(QStringLiteral("given.kalyx"));
    QVERIFY(putAt(path, u"file", designfile::writeDesign(design)));
    // Qt's own options stay ignored; the rest is refused and the file still opened.
    const std::unique_ptr<RecordingRaschet> window =
        startedWith({QStringLiteral("-reverse"), QStringLiteral("--help"), path, QStringLiteral("second.kalyx")});
    QVERIFY(window);
    QCOMPARE(window->boxes.size(), std::size_t(1));
    QCOMPARE(window->boxes[0].title, QStringLiteral("Ошибка запуска"));
    QCOMPARE(window->boxes[0].text, arguments::refusedText({QStringLiteral("--help"), QStringLiteral("second.kalyx")}));
    QCOMPARE(window_helpers::field(*window, 1)->text(), QStringLiteral("230"));
    QVERIFY(window->currentDesign()->design());
}

void TestSaveDesign::nameNotInUtf8()
{
    // A file whose name is in KOI8-R, «расчёт.kalyx», as an old system left it.
    const QByteArray name = QFile::encodeName(m_folder.path()) + "/\xd2\xc1\xd3\xde\xa3\xd4.kalyx";
    {
        // O_EXCL makes the call fail if the name already exists, so the test is sure to look at
        // the file it made.
        const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(handle >= 0);
        const QByteArray bytes = designfile::writeDesign({});
        QVERIFY(::write(handle, bytes.constData(), std::size_t(bytes.size())) == bytes.size());
        ::close(handle);
    }
    // The name as Qt hands it on, each byte that is not UTF-8 a U+FFFD.
    const QString path = QFile::decodeName(name);
    // Confirms that decoding lost the original bytes. The string no longer encodes back to the
    // file's name, which is the condition the refusal below describes.
    QVERIFY(path.contains(QChar::ReplacementCharacter));
    const std::unique_ptr<RecordingRaschet> started = startedWith({path});
    QVERIFY(started);
    QCOMPARE(started->boxes.size(), std::size_t(1));
    QCOMPARE(started->boxes[0].text,
             expectedBox(path, QStringLiteral("имя файла или одной из папок на его пути записано не в UTF-8, и программа "
                                              "не может передать его системе; переименуйте их")));
    QCOMPARE(started->boxes[0].title, QStringLiteral("Ошибка открытия файла"));
    ::unlink(name.constData());
}

void TestSaveDesign::badFiles_data()
{
    QTest::addColumn<QString>("kind"); // "file" with the content, or what stands at the path
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const auto file = [](const char *name, const QByteArray &content, const char *reason) {
        QTest::newRow(name) << QStringLiteral("file") << content << QString::fromUtf8(reason);
    };
    // Supplies a valid format and version, so that a row fails because of the member it adds and
    // not because of the header.
    const auto header = [](const QByteArray &members) {
        return "{\"format\": \"kalyx-design\", \"version\": 1, " + members + '}';
    };
    QTest::newRow("no file there") << QStringLiteral("none") << QByteArray() << QStringLiteral("такого файла нет");
    QTest::newRow("a folder") << QStringLiteral("directory") << QByteArray() << QStringLiteral("это папка, а не файл");
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QByteArray()
                            << QStringLiteral("это не обычный файл, а устройство или канал");
    QTest::newRow("a device") << QStringLiteral("device") << QByteArray()
                              << QStringLiteral("это не обычный файл, а устройство или канал");
    QTest::newRow("larger than 1 MB") << QStringLiteral("large") << QByteArray()
                                      << QStringLiteral("файл больше 1 МБ, а расчёт занимает несколько килобайт");
    file("not JSON", "U1=230", "это не текст JSON (ошибка около байта 1)");
    file("not an object", "[]", "в файле JSON нет объекта с расчётом");
    file("another format", "{\"format\": \"kalyx-sheet\", \"version\": 1}",
         "это не файл расчёта: в нём нет «\"format\": \"kalyx-design\"»");
    file("no version", "{\"format\": \"kalyx-design\"}", "в файле не указана версия");
    file("a newer version", "{\"format\": \"kalyx-design\", \"version\": 2}", "файл сделан более новой версией программы");
    file("a member of the wrong type", header("\"fields\": {\"U1\": 230}"),
         "Напряжение первичной обмотки (fields.U1) должно быть строкой");
    file("an unknown core", header("\"core\": \"toroid\""), "неизвестный тип сердечника «toroid»");
    file("an unknown thickness", header("\"thickness\": \"0.5\""), "неизвестная толщина листа «0.5»");
    // One character more than the 32767 that the reason allows.
    file("a field too long", header("\"fields\": {\"A\": \"" + QByteArray(32768, '1') + "\"}"),
         "A (мм) (fields.A): текст длиннее 32767 знаков, больше, чем вмещает поле");
    file("an assumption out of range", header("\"assumptions\": {\"reserve\": 1000}"),
         "Запас провода (%) (assumptions.reserve): 1000 — вне пределов от 0 до 100");
    // The extra windings start at III, so windings[1] is reported as winding IV. The empty first
    // entry is there to show that the index is right.
    file("a winding out of range", header("\"windings\": [{}, {\"current\": -3}]"),
         "Обмотка IV, ток нагрузки (А) (windings[1].current): -3 — вне пределов от 0,01 до 100");
    file("a count of turns with a fraction", header("\"set\": [{\"winding\": 2, \"turns\": 35.7}]"),
         "Обмотка II, свои витки (set[0].turns): 35.7 — нужно целое число");
    // The largest double is about 1.8e308, so 1e400 is valid JSON but has no finite value.
    file("a number beyond a double", header("\"assumptions\": {\"reserve\": 1e400}"),
         "число 1e400 вне пределов чисел, с которыми работает программа");
    file("a member given twice", header("\"core\": \"bogus\", \"core\": \"ring\""),
         "Тип сердечника (core) задано дважды, и неясно, какое из значений верно");
    // The header takes 41 bytes up to the member and the member itself 23. With the closing brace
    // chopped off, 64 bytes remain, the number in the reason.
    file("cut short", header("\"fields\": {\"U1\": \"230\"}").chopped(1), "файл обрывается после байта 64");
    // Fields the press would refuse: refused like any bad file, with the press's own words.
    file("a field the press refuses", header("\"fields\": {\"U1\": \"abc\", \"U2\": \"18\", \"I2\": \"2\", "
                                              "\"A\": \"25\", \"B\": \"32\", \"C\": \"16\", \"H\": \"40\"}"),
         "Напряжение первичной обмотки: «abc» — Напряжение первичной обмотки ниже нормы!");
    // Fields left out of the file count as empty, so the first one is refused with nothing between
    // the quotes.
    file("no fields at all", header("\"core\": \"ring\""),
         "Напряжение первичной обмотки: «» — Напряжение первичной обмотки ниже нормы!");
    // A ring core hides the field H, yet the press still checks it. The bad 5 must be reported
    // though the user cannot see that field.
    file("the ring core's H, hidden, refused by the press",
         header("\"core\": \"ring\", \"fields\": {\"U1\": \"230\", \"U2\": \"18\", \"I2\": \"2\", "
                "\"A\": \"25\", \"B\": \"32\", \"C\": \"16\", \"H\": \"5\"}"),
         "H (мм): «5» — Параметр <H> выбран не правильно. Все размеры вносятся в миллиметрах!");
    file("five windings", header("\"windings\": [{}, {}, {}, {}, {}]"), "в «windings» 5 обмоток, а можно не больше 4");
    file("a set entry naming no winding of the file", header("\"set\": [{\"winding\": 3, \"turns\": 10}]"),
         "«set[0]» называет обмотку III, которой в расчёте нет");
    file("a wire not in the table", header("\"set\": [{\"winding\": 1, \"wire\": \"0.26\"}]"),
         "Обмотка I, свой провод (set[0].wire): провода «0.26» нет в таблице стандартных проводов");
}

void TestSaveDesign::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The row's name becomes the file name, with hyphens for blanks, so no two rows share a path
    // in the common folder.
    QString path = m_folder.filePath(QStringLiteral("bad-%1.kalyx").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    if (kind == u"device") {
        path = QStringLiteral("/dev/null");
    } else if (kind == u"large") {
        QFile large(path);
        // One byte over the limit, made by setting the size without writing any content.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(designfile::maxFileSize + 1));
    } else if (kind != u"none") {
        QVERIFY(putAt(path, kind, content));
    }
    // Declared before any window gets the path and kept to the end of the function, so it covers
    // both the command line and the drop.
    const FifoRescue rescue(path); // should a FIFO be waited on, a writer comes after a few seconds
    const QString box = expectedBox(path, reason);

    // On the command line of a window that has shown nothing yet.
    RecordingRaschet fresh;
    QVERIFY(window_helpers::showActive(fresh));
    // The look of a window that was given no file, which the refused start must match exactly.
    const QStringList nothing = seen(fresh);
    const std::unique_ptr<RecordingRaschet> started = startedWith({path});
    QVERIFY(started);
    QCOMPARE(started->boxes.size(), std::size_t(1));
    QCOMPARE(started->boxes[0].text, box);
    QCOMPARE(started->boxes[0].title, QStringLiteral("Ошибка открытия файла"));
    QCOMPARE(started->boxes[0].style, qint16(48));
    QCOMPARE(seen(*started), nothing);

    // Dropped on a window with a design and its plan window open.
    RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, laminated);
    QVERIFY(openPlan(window));
    // Typed without a press, so the field and the calculated design disagree. A refusal that reset
    // the fields or calculated again would show up in the comparison.
    window_helpers::field(window, 3)->setText(QStringLiteral("typed since"));
    const QStringList before = seen(window);
    drop(control(window, QStringLiteral("clientArea")), {QUrl::fromLocalFile(path)});
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text, box);
    QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка открытия файла"));
    QCOMPARE(seen(window), before);

    // Chosen in the open dialog, which takes only files.
    if (kind != u"file")
        return;
    pressAnswering(window, Qt::CTRL | Qt::Key_O, {typing(path)});
    // The second box on the same window: the first came from the drop. The text must be the same
    // whichever way the file arrived.
    QCOMPARE(window.boxes.size(), std::size_t(2));
    QCOMPARE(window.boxes[1].text, box);
    QCOMPARE(seen(window), before);
}

QTEST_MAIN(TestSaveDesign)
#include "tst_savedesign.moc"
