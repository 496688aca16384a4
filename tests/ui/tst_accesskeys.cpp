// The access keys of the program's own windows and menus, pressed as the
// user presses them: Alt and the letter into the window, each key unique in
// its window or menu, each doing what a click on its control does; the
// controls repeated in every winding's row have none, and the main window's
// fixed captions and its two menu items are as they always were.

#include "app/look.h"
#include "sheet_helpers.h"
#include "plan/windingplan.h"
#include "files/windingjobdialog.h"
#include "modal_user.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

using namespace window_helpers;
using sheet_helpers::Design;
using sheet_helpers::enter;

const Design laminated{"Option1", "Option4", {"230", "24", "1", "25", "32", "16", "40"}};

WindingPlan *planWindow(const QWidget &window)
{
    return window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
}

// A control of a winding's row, numbered after its winding: reached by Tab.
bool repeated(const QObject *control)
{
    const QString name = control->objectName();
    return !name.isEmpty() && name.back().isDigit();
}

// The letter of a text's access key as Qt reads it; 0 without one.
int accessKey(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? 0 : key[0].key();
}

// Alt and the key into the window, as the window system hands them on.
void pressAlt(QWidget &window, int key)
{
    QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key(key), QString(QChar(key).toLower()),
                        Qt::AltModifier);
    QApplication::processEvents();
}

bool within(const QWidget *focus, const QWidget *container)
{
    return focus && (focus == container || container->isAncestorOf(focus));
}

// Each control of the plan window that the user reaches by its access key.
struct Reached {
    QWidget *control = nullptr;
    QString text;
};

std::vector<Reached> accessed(const WindingPlan &plan)
{
    std::vector<Reached> all;
    for (QAbstractButton *button : plan.findChildren<QAbstractButton *>())
        if (button->isVisible() && !repeated(button))
            all.push_back({button, button->text()});
    for (QLabel *label : plan.findChildren<QLabel *>())
        if (label->isVisible() && label->buddy() && !repeated(label->buddy()))
            all.push_back({label, label->text()});
    for (QGroupBox *frame : plan.findChildren<QGroupBox *>()) {
        // A frame whose content takes no focus has nothing to reach.
        const auto inside = frame->findChildren<QWidget *>();
        if (frame->isVisible() && std::any_of(inside.begin(), inside.end(), [](const QWidget *w) {
                return w->isVisible() && w->focusPolicy() & Qt::TabFocus;
            }))
            all.push_back({frame, frame->title()});
    }
    return all;
}

} // namespace

class TestAccessKeys : public QObject
{
    Q_OBJECT
private slots:
    void planWindowKeys();
    void designMenuKeys();
    void windingJobDialogKeys();
    void mainWindowAsItWas();
    void underlinedWhileAltIsHeld();
};

void TestAccessKeys::planWindowKeys()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, laminated);
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    WindingPlan *plan = planWindow(window);
    QVERIFY(plan);
    QVERIFY(showActive(*plan));
    // With rows of extra windings, whose own controls have no keys.
    press(*plan, QStringLiteral("buttonAddWinding"));
    press(*plan, QStringLiteral("buttonAddWinding"));
    // And a winding's own turns, so that «Всё как в расчёте» takes its key too.
    auto *turns = control<QSpinBox>(*plan, QStringLiteral("spinTurns1"));
    typeInto(turns, QStringLiteral("600"));
    QTest::keyClick(turns, Qt::Key_Return);
    QApplication::processEvents();
    QTRY_VERIFY(control<QPushButton>(*plan, QStringLiteral("buttonResetAll"))->isEnabled());

    const std::vector<Reached> all = accessed(*plan);
    QVERIFY(all.size() >= 17);
    std::map<int, QString> keys;
    for (const Reached &reached : all) {
        const int key = accessKey(reached.text);
        QVERIFY2(key != 0, qPrintable(reached.text));
        QVERIFY2(keys.emplace(key, reached.text).second, qPrintable(reached.text + QStringLiteral(" / ") + keys[key]));
    }
    for (QAbstractButton *button : plan->findChildren<QAbstractButton *>())
        if (repeated(button))
            QVERIFY2(accessKey(button->text()) == 0, qPrintable(button->text()));

    // Each key does what the control's click does: a button is pressed, a
    // caption puts the focus into its field, a frame into its first control.
    modal_user::User user({modal_user::cancel}); // the sheet's dialog, closed unanswered
    for (const Reached &reached : all) {
        if (reached.control->objectName() == QStringLiteral("closeButton"))
            continue;
        QVERIFY(showActive(*plan));
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        const int key = accessKey(reached.text);
        if (auto *button = qobject_cast<QAbstractButton *>(reached.control)) {
            // A greyed button takes no key, as it takes no click.
            if (!button->isEnabled())
                continue;
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            pressAlt(*plan, key);
            QTRY_VERIFY2_WITH_TIMEOUT(clicked.count() == 1, qPrintable(reached.text), 2000);
        } else if (auto *label = qobject_cast<QLabel *>(reached.control)) {
            pressAlt(*plan, key);
            QVERIFY2(within(QApplication::focusWidget(), label->buddy()), qPrintable(reached.text));
        } else {
            pressAlt(*plan, key);
            QVERIFY2(within(QApplication::focusWidget(), reached.control), qPrintable(reached.text));
        }
    }
    QTRY_COMPARE(user.seen.size(), std::size_t(1));
    QCOMPARE(user.unexpected, 0);
    QVERIFY(showActive(*plan));
    pressAlt(*plan, accessKey(control<QPushButton>(*plan, QStringLiteral("closeButton"))->text()));
    QTRY_VERIFY(!plan->isVisible());
}

void TestAccessKeys::designMenuKeys()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, laminated);
    // The dialogs the items open, closed unanswered.
    modal_user::User user({modal_user::cancel, modal_user::cancel, modal_user::cancel, modal_user::cancel});
    rightClick(control<QLabel>(window, QStringLiteral("Label8")));
    QMenu *menu = openPopup();
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    closePopups();
    QCOMPARE(items.size(), 6);
    std::map<int, QString> keys;
    for (QAction *item : items) {
        const int key = accessKey(item->text());
        QVERIFY2(key != 0, qPrintable(item->text()));
        QVERIFY2(keys.emplace(key, item->text()).second, qPrintable(item->text()));
    }
    // The letter alone chooses the item in the open menu.
    for (QAction *item : items) {
        QVERIFY(showActive(window));
        rightClick(control<QLabel>(window, QStringLiteral("Label8")));
        menu = openPopup();
        QVERIFY(menu);
        QSignalSpy triggered(item, &QAction::triggered);
        const int key = accessKey(item->text());
        QTest::sendKeyEvent(QTest::Click, menu->windowHandle(), Qt::Key(key), QString(QChar(key).toLower()),
                            Qt::NoModifier);
        QTRY_COMPARE_WITH_TIMEOUT(triggered.count(), 1, 3000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (WindingPlan *plan = planWindow(window))
            plan->close();
    }
}

void TestAccessKeys::windingJobDialogKeys()
{
    WindingJobDialog dialog(kalyx::WindingJobOptions{});
    QVERIFY(showActive(dialog));
    auto *pauses = control<QCheckBox>(dialog, QStringLiteral("jobLayerPauses"));
    auto *speed = control<QSpinBox>(dialog, QStringLiteral("jobSpeed"));
    pauses->setFocus();
    const bool before = pauses->isChecked();
    pressAlt(dialog, accessKey(pauses->text()));
    QTRY_COMPARE(pauses->isChecked(), !before);
    QLabel *caption = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->buddy() == speed)
            caption = label;
    QVERIFY(caption);
    QVERIFY(accessKey(caption->text()) != accessKey(pauses->text()));
    pressAlt(dialog, accessKey(caption->text()));
    QVERIFY(within(QApplication::focusWidget(), speed));
}

void TestAccessKeys::mainWindowAsItWas()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command1"))->text(), QStringLiteral("Расчёт"));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command2"))->text(), QStringLiteral("Выход"));
    QCOMPARE(control<QAction>(window, QStringLiteral("mnuHelp"))->text(), QStringLiteral("Помощь"));
    QCOMPARE(control<QAction>(window, QStringLiteral("mnuCopr"))->text(), QStringLiteral("О программе"));
    for (const QLabel *label : window.findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(u'&'), qPrintable(label->text()));
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>())
        QVERIFY2(!frame->title().contains(u'&'), qPrintable(frame->title()));
}

void TestAccessKeys::underlinedWhileAltIsHeld()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    const QPushButton *button = control<QPushButton>(window, QStringLiteral("Command1"));
    const auto underlined = [button] { return button->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, button); };
    QVERIFY(!underlined());
    QTest::keyPress(window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(underlined());
    QTest::keyRelease(window.windowHandle(), Qt::Key_Alt);
    QVERIFY(!underlined());
    // An open menu shows its letters, Alt or not.
    QMenu menu;
    QVERIFY(menu.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &menu));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // As the program starts: its own style, which shows the access keys.
    look::useOwnStyle();
    TestAccessKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accesskeys.moc"
