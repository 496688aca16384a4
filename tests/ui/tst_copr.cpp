// The about window: its texts and looks, the focus, "Ok", and how the main
// window's menu opens it. That the program's end closes it too is tested with
// the end of the program in tst_raschet.

#include "windows/copr.h"
#include "app/look.h"
#include "windows/raschet.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace window_helpers;

namespace {

// Both labels() and the last test compare this character for character, so spacing and spelling
// here must match the label exactly. Each QChar(0x22) is a plain double quote.
const QString disclaimer = QStringLiteral("Данная программа поставляется по принципу ") + QChar(0x22)
                           + QStringLiteral("как есть") + QChar(0x22)
                           + QStringLiteral(
                               ". Автор не дает никаких гарантий, явных или подразумеваемых, а так же не может "
                               "поручиться за работоспособность этой версии. Автор так же не несёт ответственности "
                               "за любой ущерб, прямой или косвенный, произошедший вследствии правильного или "
                               "неправильного использования данного программного продукта, а так же ситуации "
                               "связанные с невозможностью использования или применения этого продукта по "
                               "назначению. Просьба все притензии по работе этой программы и замеченные "
                               "(обнаруженные ошибки) отправлять по адресу, указанному ниже.");

// A main window as the splash leaves it, with the about window opened from
// its menu. Everything left over is freed at the end.
struct MainWindowFixture
{
    // A QPointer turns null if the window is destroyed during a test, so the delete in the
    // destructor is harmless then.
    QPointer<Raschet> window = new Raschet;

    MainWindowFixture()
    {
        // Neither call waits for the window system, so a test that needs this window active must
        // wait for that itself.
        window->show();
        window->activateWindow();
    }

    // Runs on early returns too, so a failed QVERIFY leaves no window behind to be counted by the
    // next test.
    ~MainWindowFixture()
    {
        // The about window has no parent, so deleting the main window would not free it as a
        // child. The loop walks a returned copy of the list, which deleting a widget does not
        // disturb.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<Copr *>(widget))
                delete widget;
        delete window.data();
    }

    // A missing action is reported as false, because QVERIFY cannot return from a function with a
    // result. True only means the action was found: trigger() does nothing on a disabled one, so
    // callers check the windows afterwards.
    bool chooseAbout() const
    {
        auto *item = window->findChild<QAction *>(QStringLiteral("mnuCopr"));
        if (!item)
            return false;
        item->trigger();
        return true;
    }
};

} // namespace

// Qt Test runs the slots in the order declared; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestCopr : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the fonts are set up before a window is built or a text
    // measured.
    void initTestCase() { look::substituteFonts(); }

    void window();
    void labels_data();
    void labels();
    void onlyOkTakesTheFocus();
    void okClosesAndDestroys_data();
    void okClosesAndDestroys();

    void menuTwiceGivesOneWindow();
    void menuAfterOkGivesAFreshCentredWindow();
};

void TestCopr::window()
{
    // Never closed here, so that its deletion on close does not apply.
    Copr about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    QCOMPARE(about.objectName(), QStringLiteral("Copr"));
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about.size(), QSize(447, 194));
    verifyFixedWindow(about);
    // A check that fails inside the helper returns from the helper only, so the failure has to be
    // asked for here.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(isCentred(&about));
}

void TestCopr::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("pixels"); // 15 twips to the pixel: Label1 lies at 240, 120, 6255 × 1695 twips
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour"); // invalid: the system's text colour

    // A default-constructed QColor is invalid, which labels() takes as the sign to compare with
    // the window's own text colour.
    const QColor system;
    // 240 / 15 = 16, 120 / 15 = 8, 6255 / 15 = 417 and 1695 / 15 = 113. The rows follow the layout
    // downwards (y = 8, 128, 144, 160), not the numbers in the names.
    QTest::newRow("Label1") << "Label1" << disclaimer << QRect(16, 8, 417, 113) << false << system;
    // Label2 covers x = 8 to 184 and Label3 starts at 184, so the two share one pixel column.
    QTest::newRow("Label2") << "Label2" << QStringLiteral("Первоначальное размещение: ")
                            << QRect(8, 128, 177, 17) << true << system;
    QTest::newRow("Label3") << "Label3" << QStringLiteral("example.org") << QRect(184, 128, 89, 17) << true
                            << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("Label6") << "Label6" << QStringLiteral("E-mail:") << QRect(8, 144, 41, 17) << true << system;
    QTest::newRow("Label7") << "Label7" << QStringLiteral("kalyx@example.org") << QRect(48, 144, 113, 17)
                            << true << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("Label4") << "Label4" << QStringLiteral("Автор: ") << QRect(8, 160, 41, 17) << true << system;
    QTest::newRow("Label5") << "Label5" << QStringLiteral("Т.Г. Обмоткин, 2004") << QRect(48, 160, 105, 17)
                            << true << QColor(0xC0, 0x00, 0x00);
}

void TestCopr::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);

    // The window is never shown: texts, geometry, fonts and palettes can be read without that.
    Copr about;
    auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(label->geometry(), pixels);
    // family() gives the family asked for, not the one found, so this holds even where another
    // font stands in for Arial.
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSizeF(), 8.25);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             colour.isValid() ? colour : about.palette().color(QPalette::WindowText));

    // Nothing is cut off: one-line labels hold their text, the disclaimer
    // wraps inside its label.
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap()) {
        // The width is the label's own and 10000 is merely ample height, so the text wraps as in
        // the label and the result shows how tall it becomes.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= label->height(), qPrintable(QString::number(needed.height())));
    } else {
        // The advance counts trailing spaces as well, such as the one ending Label2's text.
        QVERIFY2(metrics.horizontalAdvance(text) <= label->width(),
                 qPrintable(QString::number(metrics.horizontalAdvance(text))));
        QVERIFY(metrics.height() <= label->height());
    }
    if (name == QLatin1String("Label1"))
        QVERIFY(label->wordWrap());
}

void TestCopr::onlyOkTakesTheFocus()
{
    Copr about;
    about.show();
    about.activateWindow();
    // Until the window is active, focusWidget() would not report the button.
    QVERIFY(QTest::qWaitForWindowActive(&about));

    auto *ok = about.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("Ok"));
    QCOMPARE(ok->geometry(), QRect(200, 168, 57, 20)); // 3000, 2520, 855 × 300 twips
    QCOMPARE(ok->font().pointSizeF(), 8.25);
    QVERIFY(ok->font().bold());
    QVERIFY(!ok->isDefault());
    QVERIFY(!ok->autoDefault());

    // Comparing two booleans checks both directions: "Ok" must accept the focus and every other
    // child must refuse it.
    for (QWidget *child : about.findChildren<QWidget *>())
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == ok);
    QCOMPARE(QApplication::focusWidget(), ok);
    // With a single focus stop, Tab comes round to the same button.
    QTest::keyClick(&about, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);

    // The tab order of the controls: Label1, Label2, Command1, Label3 to Label7.
    QStringList chain;
    QWidget *widget = about.findChild<QWidget *>(QStringLiteral("Label1"));
    // The chain also holds widgets that refuse the focus, so the labels appear in it. It is a ring
    // that includes the window itself, so the walk starts at Label1 and stops after eight names.
    for (int i = 0; i < 8; ++i, widget = widget->nextInFocusChain())
        chain << widget->objectName();
    QCOMPARE(chain, QStringList({"Label1", "Label2", "Command1", "Label3", "Label4", "Label5", "Label6", "Label7"}));
}

void TestCopr::okClosesAndDestroys_data()
{
    // The key pressed where the focus is (always on "Ok"), or 0 for a mouse
    // click; -1 closes by the title bar.
    QTest::addColumn<int>("key");
    // Needed for the keypad row, since a real keypad Enter arrives with KeypadModifier set.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ok clicked") << 0 << Qt::KeyboardModifiers();
    QTest::newRow("Return on Ok") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter on Ok") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space on Ok") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("title bar") << -1 << Qt::KeyboardModifiers();
}

void TestCopr::okClosesAndDestroys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Made with new because closing deletes it; an object on the stack would be destroyed twice.
    // The QPointer shows when it has gone.
    QPointer<Copr> about = new Copr;
    about->show();
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));

    // Qt's key codes are positive, which leaves 0 and -1 free as markers.
    if (key == 0)
        press(*about, QStringLiteral("Command1"));
    else if (key > 0)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    else
        about->windowHandle()->close();
    // The window must vanish at once, but its deletion may wait for the event loop, which
    // QTRY_VERIFY then runs.
    QVERIFY(about.isNull() || !about->isVisible());
    QTRY_VERIFY(about.isNull());
}

void TestCopr::menuTwiceGivesOneWindow()
{
    MainWindowFixture main;
    QVERIFY2(main.chooseAbout(), "the main window has no mnuCopr");
    QCOMPARE(aboutWindows().size(), 1);
    QPointer<Copr> first = aboutWindows().first();
    QVERIFY(!first->parentWidget());
    QVERIFY(!first->isModal());

    // The main window in front, then the menu again: the same window comes forward.
    main.window->activateWindow();
    // Without this wait the about window might still be the active one, and the activation check
    // below would pass without the menu doing anything.
    QVERIFY(QTest::qWaitForWindowActive(main.window));
    QVERIFY(main.chooseAbout());
    QCOMPARE(aboutWindows().size(), 1);
    QCOMPARE(aboutWindows().first(), first.data());
    QTRY_COMPARE(QApplication::activeWindow(), first.data());

    // The main window stays usable beside it: a press calculates at once.
    QVERIFY(!QApplication::activeModalWidget());
    // The default locale belongs to the whole process and stays set for later tests. Fixing it
    // keeps the figures independent of the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fillFields(*main.window, {"220", "12", "2", "25", "32", "16", "40"});
    press(*main.window, QStringLiteral("Command1"));
    QCOMPARE(control<QLabel>(*main.window, QStringLiteral("Label14"))->text(), QStringLiteral("36"));
    QCOMPARE(aboutWindows(), QList<Copr *>{first.data()});
}

void TestCopr::menuAfterOkGivesAFreshCentredWindow()
{
    MainWindowFixture main;
    QVERIFY2(main.chooseAbout(), "the main window has no mnuCopr");
    // value(0) gives null for an empty list, so a missing window fails the next check, whereas
    // first() needs an element.
    QPointer<Copr> first = aboutWindows().value(0);
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // Moved off centre so that the later isCentred() check would catch a remembered position.
    first->move(0, 0); // the user drags it aside

    press(*first, QStringLiteral("Command1"));
    // The first window must be fully gone before the menu is used again, or the second might not
    // be a fresh one.
    QTRY_VERIFY(first.isNull());
    QVERIFY(aboutWindows().isEmpty());
    QVERIFY(main.window->isVisible());

    QVERIFY(main.chooseAbout());
    QCOMPARE(aboutWindows().size(), 1);
    // A plain pointer is enough, as the fixture's destructor deletes this window.
    Copr *second = aboutWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(isCentred(second));
    QCOMPARE(second->findChild<QLabel *>(QStringLiteral("Label1"))->text(), disclaimer);
}

QTEST_MAIN(TestCopr)
#include "tst_copr.moc"
