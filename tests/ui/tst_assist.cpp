// What the main window tells and offers beyond its layout, where the user
// meets it: the tip on a field that was read only in part, the results' tips
// on their captions too, the context menus from the keyboard, and the design
// actions in the text fields' own menu.

#include "design/currentdesign.h"
#include "windows/designactions.h"
#include "windows/raschet.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace window_helpers;

namespace {

const QLocale russian(QLocale::Russian, QLocale::Russia);
const QLocale english(QLocale::English, QLocale::UnitedStates);

// A core big enough for 12 V at 2 A, and one too small for 24 V at 2 A.
const QStringList sufficientCore = {"220", "12", "2", "25", "32", "16", "40"};
const QStringList otherCore = {"230", "24", "2", "25", "32", "16", "40"};

QStringList fieldTips(const QWidget &window)
{
    QStringList tips;
    for (int i = 1; i <= 7; ++i)
        tips << renderedToolTip(field(window, i));
    return tips;
}

QStringList fieldDescriptions(const QWidget &window)
{
    QStringList descriptions;
    for (int i = 1; i <= 7; ++i)
        descriptions << spokenDescription(field(window, i));
    return descriptions;
}

// Seven tips, empty but where a field is named: {{2, "…"}} sets Text2's.
QStringList tips(std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList all(7, QString());
    for (const auto &[number, tip] : set)
        all[number - 1] = QString::fromUtf8(tip);
    return all;
}

// The ten results' captions, in the order of resultNames.
const QStringList captionNames = {"Label8",  "Label9",  "Label10", "Label11", "Label16",
                                  "Label17", "Label18", "Label22", "Label23", "Label24"};

// A key as the user presses it. On an X11 screen it goes to the X server,
// which hands it to the program as any key; elsewhere Qt's test keys stand in.
void pressKey(QWidget &window, const QString &key)
{
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        const QString keysym = key == QStringLiteral("Shift+F10") ? QStringLiteral("shift+F10") : key;
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keysym}), 0);
        QTRY_VERIFY(QApplication::activePopupWidget());
        return;
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
}

} // namespace

class TestAssist : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(russian); }
    void cleanup()
    {
        closePopups();
        QLocale::setDefault(english);
    }

    void readInPart_data();
    void readInPart();
    void readInPartFollowsThePress();

    void captionsShowTheResultsTips();

    void menuFromTheKeyboard_data();
    void menuFromTheKeyboard();
    void fieldMenuOffersTheDesignActions();
};

void TestAssist::readInPart_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");

    const QStringList twoPoints = {"220", "12.6.3", "1,5,2", "25", "32", "16", "40"};
    QTest::newRow("a second point or comma, Russian settings")
        << russian << twoPoints << tips({{2, "Прочитано как 12,6"}, {3, "Прочитано как 1,5"}});
    QTest::newRow("a second point or comma, English settings")
        << english << twoPoints << tips({{2, "Прочитано как 12.6"}, {3, "Прочитано как 1.5"}});
    QTest::newRow("digits in the words after the number")
        << russian << QStringList{"220 В 50 Гц", "12 В", "2", "25", "32", "16", "40x3"}
        << tips({{1, "Прочитано как 220"}, {7, "Прочитано как 40"}});
    QTest::newRow("blanks inside a number and one comma leave nothing")
        << russian << QStringList{" 2 2 0 ", "12,6", "2", "25", "32", "16", "40"} << tips({});
    QTest::newRow("a bare exponent letter ends the number")
        << english << QStringList{"220", "12", "2ex5", "25", "32", "16", "40"} << tips({{3, "Прочитано как 2"}});
    QTest::newRow("an exponent is read, the digits after it are not")
        << russian << QStringList{"2.2e2.5", "12", "2", "25", "32", "16", "40"}
        << tips({{1, "Прочитано как 220"}});
    QTest::newRow("in the core's dimensions, written in the shortest form")
        << russian << QStringList{"220", "12", "2", "25.50.1", "32,0,1", "16", "40"}
        << tips({{4, "Прочитано как 25,5"}, {5, "Прочитано как 32"}});
}

void TestAssist::readInPart()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    QLocale::setDefault(locale);

    RecordingRaschet window;
    QVERIFY(showActive(window));
    fillFields(window, texts);
    press(window, QStringLiteral("Command1"));
    QCOMPARE(window.boxes.size(), std::size_t(0));
    QCOMPARE(fieldTips(window), expected);
    QCOMPARE(fieldDescriptions(window), expected);
}

void TestAssist::readInPartFollowsThePress()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    // Typed, not yet pressed: no tip.
    fillFields(window, {"220", "12.6.3", "2", "25", "32", "16", "40"});
    QCOMPARE(fieldTips(window), tips({}));
    press(window, QStringLiteral("Command1"));
    const QStringList read = tips({{2, "Прочитано как 12,6"}});
    QCOMPARE(fieldTips(window), read);

    // A failed press changes no tip: they tell what the last design was made of.
    fillFields(window, {"100", "12.6.3", "2,5,1"});
    press(window, QStringLiteral("Command1"));
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(fieldTips(window), read);

    // The next successful press says what it read, and no more.
    fillFields(window, {"220", "12,6", "2,5,1"});
    press(window, QStringLiteral("Command1"));
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(fieldTips(window), tips({{3, "Прочитано как 2,5"}}));
    QCOMPARE(fieldDescriptions(window), tips({{3, "Прочитано как 2,5"}}));
}

void TestAssist::captionsShowTheResultsTips()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    const auto tipsOf = [&](const QStringList &names) {
        QStringList tips;
        for (const QString &name : names)
            tips << renderedToolTip(control(window, name));
        return tips;
    };
    const auto descriptionsOf = [&](const QStringList &names) {
        QStringList descriptions;
        for (const QString &name : names)
            descriptions << spokenDescription(control(window, name));
        return descriptions;
    };
#define VERIFY_IN_STEP()                                                                                               \
    QCOMPARE(tipsOf(captionNames), tipsOf(resultNames));                                                                \
    QCOMPARE(descriptionsOf(captionNames), descriptionsOf(resultNames))

    // None before the first press, on the numbers or their captions.
    VERIFY_IN_STEP();
    QCOMPARE(tipsOf(resultNames), QStringList(10, QString()));

    fillFields(window, sufficientCore);
    press(window, QStringLiteral("Command1"));
    VERIFY_IN_STEP();
    const QStringList first = tipsOf(resultNames);
    // The core's power, both wires and both turns have tips; the others have none.
    for (int i = 0; i < first.size(); ++i)
        QVERIFY2(first[i].isEmpty() == !QList<int>({2, 5, 6, 8, 9}).contains(i), qPrintable(resultNames[i]));
    QCOMPARE(renderedToolTip(control(window, QStringLiteral("Label18"))), QStringLiteral("Целых витков: 829"));

    // Another design: the captions follow.
    fillFields(window, otherCore);
    press(window, QStringLiteral("Command1"));
    VERIFY_IN_STEP();
    QVERIFY(tipsOf(resultNames) != first);

    // Other winding assumptions plan the last design anew; still in step.
    kalyx::PlanAssumptions thicker;
    thicker.interlayer = 0.2;
    window.currentDesign()->setAssumptions(thicker);
    VERIFY_IN_STEP();
#undef VERIFY_IN_STEP
}

void TestAssist::menuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("menu");

    for (const QString key : {"Shift+F10", "Menu"}) {
        const auto row = [&](const char *focus, const char *menu) {
            QTest::addRow("%s on %s", qPrintable(key), focus) << key << QString::fromUtf8(focus)
                                                             << QString::fromUtf8(menu);
        };
        // A button or an option has no menu: the client area's comes, from
        // inside one frame or two.
        row("Command1", "clientMenu");
        row("Option2", "clientMenu");
        row("Option6", "clientMenu");
        // A field has its own, with the design actions added.
        row("Text3", "fieldMenu");
        row("Text7", "fieldMenu");
        // So in the plan window: its buttons give its menu, its fields their own.
        row("closeButton", "planMenu");
        row("spinInterwinding", "fieldMenu");
    }
}

void TestAssist::menuFromTheKeyboard()
{
    QFETCH(QString, key);
    QFETCH(QString, focus);
    QFETCH(QString, menu);

    // Qt's platforms for X11 and Windows make the Menu key a context menu.
    if (key == QStringLiteral("Menu") && QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("the Menu key is the window system's; this platform makes no menu of it");

    RecordingRaschet window;
    QVERIFY(showActive(window));
    fillFields(window, sufficientCore);
    press(window, QStringLiteral("Command1"));
    // Option6 is a Tab stop once chosen.
    if (focus == QStringLiteral("Option6"))
        press(window, focus);
    // The plan window's controls, in that window once it is open and in front.
    if (!window.findChild<QWidget *>(focus)) {
        control<QAction>(window, QStringLiteral("actWindingPlan"))->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), control(window, focus)->window());
    }
    QWidget *focused = control(window, focus);
    // A window wider than the test's screen is moved so that the control lies on it.
    const QRect screen = focused->screen()->availableGeometry();
    const int past = focused->mapToGlobal(QPoint(focused->width(), 0)).x() - (screen.right() + 1);
    if (past > 0)
        focused->window()->move(focused->window()->pos() - QPoint(past, 0));
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);

    pressKey(window, key);
    if (QTest::currentTestFailed())
        return;
    QMenu *popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), menu);
    // At the focused control, where the keyboard is, not at the mouse.
    QVERIFY(openedAt(popup, focused));
    const QList<QAction *> actions = window.designActions()->menuActions();
    QCOMPARE(popup->actions().mid(popup->actions().size() - actions.size()), actions);
    QVERIFY(actions.first()->isEnabled());
    // The key on the open menu opens no second one.
    closePopups();
    QVERIFY(!openPopup());
}

void TestAssist::fieldMenuOffersTheDesignActions()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    // Added by another part of the program, before any press; greyed out like the others.
    QAction *added = window.designActions()->addAction(QStringLiteral("Ещё одно"), "actAdded", QKeySequence(Qt::Key_F7));
    auto *text2 = field(window, 2);
    text2->setText(QStringLiteral("12"));

    rightClick(text2);
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("fieldMenu"));
    // The field's own editing menu first, as Qt makes it, then a separator and
    // the client area's actions in its order.
    const std::unique_ptr<QMenu> own(text2->createStandardContextMenu());
    const QList<QAction *> actions = window.designActions()->menuActions();
    // Copy, save, the plan window, saving and opening a design file, the
    // winding job, and the one added last.
    QCOMPARE(actions.size(), 7);
    QCOMPARE(actions[2]->objectName(), QStringLiteral("actWindingPlan"));
    QCOMPARE(actions.last(), added);
    const QList<QAction *> shown = menu->actions();
    QCOMPARE(shown.size(), own->actions().size() + 1 + actions.size());
    for (qsizetype i = 0; i < own->actions().size(); ++i) {
        QCOMPARE(shown[i]->text(), own->actions()[i]->text());
        QCOMPARE(shown[i]->isSeparator(), own->actions()[i]->isSeparator());
    }
    QVERIFY(shown[own->actions().size()]->isSeparator());
    QCOMPARE(shown.mid(own->actions().size() + 1), actions);
    for (QAction *action : actions)
        QVERIFY2(action->isEnabled() == (action->objectName() == u"actOpenDesign"), qPrintable(action->objectName()));

    // Its editing actions act on the field: the last of them selects all.
    QAction *selectAll = shown[own->actions().size() - 1];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(selectAll).center());
    QCOMPARE(text2->selectedText(), QStringLiteral("12"));
    QTRY_VERIFY(!openPopup());

    // After a press, a design action chosen in the field's menu does its work.
    fillFields(window, sufficientCore);
    press(window, QStringLiteral("Command1"));
    QGuiApplication::clipboard()->clear();
    rightClick(field(window, 5));
    menu = openPopup();
    QVERIFY(menu);
    QAction *copy = control<QAction>(window, QStringLiteral("actCopyDesign"));
    QVERIFY(menu->actions().contains(copy));
    QVERIFY(copy->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Kalyx ver. ")));
}

QTEST_MAIN(TestAssist)
#include "tst_assist.moc"
