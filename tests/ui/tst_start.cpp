// The splash: its looks, and the hand-over to the main window by the timer
// and by an early close.

#include "app/look.h"
#include "windows/raschet.h"
#include "windows/start.h"
#include "window_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using window_helpers::isCentred;
using window_helpers::pixelsAlone;
using window_helpers::verifyFixedWindow;

namespace {

// Opens the main window the way the program does, and records how it was used.
struct MainWindowOpener
{
    // Both pointers clear themselves when their object is deleted, which lets a test wait for the
    // splash to disappear.
    QPointer<Raschet> window;
    QPointer<Start> splash;
    int created = 0;
    int calls = 0;
    bool splashShownAtFirstOpen = false;
    qint64 firstOpenAfter = -1; // ms from the splash's creation
    QElapsedTimer clock;

    // Each call is counted, but a window is built only while none exists, so calls can grow past
    // created: a second call just raises the first window.
    void open()
    {
        if (calls++ == 0) {
            splashShownAtFirstOpen = splash && splash->isVisible();
            firstOpenAfter = clock.elapsed();
        }
        if (!window) {
            window = new Raschet;
            ++created;
            window->show();
        }
        window->raise();
        window->activateWindow();
    }

    // The clock starts before the constructor runs because the splash's timer is already active
    // when it returns; started later, firstOpenAfter could come out too short. The callback keeps
    // a pointer to this opener, so the opener must outlive the splash and must not be moved.
    Start *makeSplash(int interval)
    {
        clock.start();
        splash = new Start([this] { open(); }, interval);
        return splash;
    }

    ~MainWindowOpener()
    {
        // The splash goes first, as its callback could still open a window. Deleting a null
        // pointer does nothing, so a splash that has already deleted itself needs no check.
        delete splash.data();
        delete window.data();
    }
};

enum class HandOver { ByTimer, ByClose, ByTitleBar, ByCloseTwice };

void closeSplash(Start *splash, HandOver how)
{
    switch (how) {
    case HandOver::ByTimer:
        break;
    case HandOver::ByClose:
        splash->close();
        break;
    // windowHandle() is null until the native window exists, so the splash has to be shown before
    // this case is used.
    case HandOver::ByTitleBar:
        // The window system's close, as from the title bar or Alt+F4.
        splash->windowHandle()->close();
        break;
    // The second call uses the same pointer, so the splash must outlive the first close() and be
    // deleted only later, from the event loop.
    case HandOver::ByCloseTwice:
        splash->close();
        splash->close();
        break;
    }
}

} // namespace

// Lets the enum travel in a QVariant as a test data column; the macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(HandOver)

class TestStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { look::substituteFonts(); }

    void looks();
    void timerStartsWithTheSplash();
    void handOver_data();
    void handOver();
    void handOverAfterTwoSeconds();
    void closingTheSplashKeepsTheProgram_data();
    void closingTheSplashKeepsTheProgram();
};

void TestStart::looks()
{
    MainWindowOpener opener;
    Start *splash = opener.makeSplash(Start::handOverInterval);
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    QCOMPARE(splash->objectName(), QStringLiteral("Start"));
    QCOMPARE(splash->windowTitle(), QStringLiteral("Kalyx ver. 4.1"));
    QCOMPARE(splash->size(), QSize(251, 243));
    verifyFixedWindow(*splash);
    // A failed check inside the helper returns only from the helper, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(isCentred(splash));

    const QImage shot = splash->grab().toImage();
    QCOMPARE(shot.pixelColor(250, 242), QColor(Qt::white));

    auto *label = splash->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Радиолюбителям посвящается..."));
    QCOMPARE(label->geometry(), QRect(8, 8, 225, 17));
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QVERIFY(label->font().bold());
    QVERIFY(label->font().italic());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
    // The whole dedication fits its label.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());

    auto *picture = splash->findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(24, 32, 201, 204));
    QCOMPARE(picture->pixmap().size(), QSize(200, 200));
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(picture->frameShape(), QFrame::NoFrame);
    // The photograph as it is drawn, pixel for pixel, and below it the strip it
    // leaves free, white.
    const QImage shown = picture->grab().toImage();
    QCOMPARE(pixelsAlone(shown.copy(0, 0, 200, 200)), pixelsAlone(QImage(QStringLiteral(":/pictures/splash.jpg"))));
    // The label is 204 high and the picture 200, so rows 200 to 203 stay free; this is the last of
    // them.
    QCOMPARE(shown.pixelColor(100, 203), QColor(Qt::white));

    // The window icon at its two sizes, as drawn.
    for (const int size : {32, 48}) {
        const QPixmap icon = splash->windowIcon().pixmap(QSize(size, size), 1.0);
        QCOMPARE(pixelsAlone(icon.toImage()), pixelsAlone(QImage(QStringLiteral(":/pictures/kalyx-%1.png").arg(size))));
    }
}

// No event loop runs here, so the timer cannot fire and the state seen is that left by the
// constructor alone.
void TestStart::timerStartsWithTheSplash()
{
    MainWindowOpener opener;
    Start *splash = opener.makeSplash(Start::handOverInterval);

    auto *timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // A literal, as comparing with handOverInterval would let a changed constant pass.
    QCOMPARE(timer->interval(), 2000);
    QCOMPARE(opener.calls, 0);
    QVERIFY(!splash->isVisible());
}

void TestStart::handOver_data()
{
    QTest::addColumn<HandOver>("how");
    QTest::newRow("by the timer") << HandOver::ByTimer;
    QTest::newRow("closed early") << HandOver::ByClose;
    QTest::newRow("closed early from the title bar") << HandOver::ByTitleBar;
    QTest::newRow("closed early twice") << HandOver::ByCloseTwice;
}

void TestStart::handOver()
{
    QFETCH(HandOver, how);
    // Short, as the real interval is waited out once, by handOverAfterTwoSeconds.
    constexpr int interval = 250;

    MainWindowOpener opener;
    Start *splash = opener.makeSplash(interval);
    QPointer<QTimer> timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    // The timer has been running since construction, so a slow exposure could use up the 250 ms
    // and leave the raw pointer dangling.
    QVERIFY2(opener.splash && opener.calls == 0, "the splash handed over before the test could close it");

    closeSplash(splash, how);
    if (how != HandOver::ByTimer) {
        // An early close hands over at once.
        QCOMPARE(opener.created, 1);
        QVERIFY(!splash->isVisible());
        QVERIFY(!timer->isActive());
    }

    QTRY_VERIFY(opener.splash.isNull());
    QVERIFY(timer.isNull());
    QCOMPARE(opener.created, 1);
    QVERIFY(opener.splashShownAtFirstOpen);
    QVERIFY(opener.window->isVisible());

    // Nothing more happens when the interval has run out.
    const int calls = opener.calls;
    // Waits until 400 ms after creation: with 120 ms gone, 280 more; with 400 or more gone, none.
    QTest::qWait(int(std::max<qint64>(0, interval + 150 - opener.clock.elapsed())));
    QCOMPARE(opener.calls, calls);
    QCOMPARE(opener.created, 1);
    QVERIFY(opener.window->isVisible());
}

void TestStart::handOverAfterTwoSeconds()
{
    MainWindowOpener opener;
    opener.makeSplash(Start::handOverInterval)->show();

    QTRY_VERIFY_WITH_TIMEOUT(opener.created == 1, 5000);
    // Only the lower bound is strict. A coarse QTimer may fire up to 5% early, at 1900 ms here,
    // which would fail.
    QVERIFY2(opener.firstOpenAfter >= 2000, qPrintable(QString::number(opener.firstOpenAfter)));
    QVERIFY(opener.splashShownAtFirstOpen);
    QTRY_VERIFY(opener.splash.isNull());
    QCOMPARE(opener.created, 1);
}

void TestStart::closingTheSplashKeepsTheProgram_data()
{
    handOver_data();
}

void TestStart::closingTheSplashKeepsTheProgram()
{
    QFETCH(HandOver, how);
    // Without this setting the program would outlive its last window anyway and the test would
    // prove nothing.
    QVERIFY(QApplication::quitOnLastWindowClosed());

    MainWindowOpener opener;
    constexpr int interval = 150;
    Start *splash = opener.makeSplash(interval);
    splash->show();

    // Ends the event loop with 42 only if the program is still running by then.
    constexpr int stillRunning = 42;
    // Queued so that the close happens inside exec(), where closing the last window can end the
    // loop.
    QTimer::singleShot(0, splash, [splash, how] { closeSplash(splash, how); });
    QTimer check;
    check.setSingleShot(true);
    connect(&check, &QTimer::timeout, qApp, [] { QCoreApplication::exit(stillRunning); });
    // 350 ms, well past the hand-over at 150. Had the program quit earlier, exec() would return 0
    // instead of 42.
    check.start(interval + 200);
    QCOMPARE(QApplication::exec(), stillRunning);

    QCOMPARE(opener.created, 1);
    QVERIFY(opener.window->isVisible());
    QVERIFY(opener.splash.isNull());
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
