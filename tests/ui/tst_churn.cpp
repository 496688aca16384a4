// Churn in one run of the main window: the about window opened and closed ten
// thousand times, a thousand help boxes, ten thousand calculate presses. No
// window is left behind, and the memory stays where it was after the first
// hundred of each.

#include "windows/copr.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>
#include <utility>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KALYX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALYX_ADDRESS_SANITIZER 1
#endif
#endif

using namespace window_helpers;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr int warmUp = 100;

const QStringList failingFields = {"100", "12", "2", "25", "32", "16", "40"};    // primary voltage too low
const QStringList warnedFields = {"220", "12", "2", "20", "30", "10", "40"};     // core too small: a warning
const QStringList sufficientFields = {"220", "12", "2", "25", "32", "16", "40"}; // no box

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// What the event loop would do between two clicks: deliver the window system's
// events (they pile up otherwise) and free the windows closed meanwhile.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QSet<QWidget *> topLevels()
{
    const QList<QWidget *> list = QApplication::topLevelWidgets();
    return QSet<QWidget *>(list.begin(), list.end());
}

// Whether the widget is the window or one of its own, such as a menu.
bool belongsTo(const QWidget *window, const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == window)
            return true;
    return false;
}

// Ten thousand windows shown on the offscreen platform would each say that it
// cannot raise them or pass on their size hints; the rest goes through.
QtMessageHandler passOn = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    passOn(type, context, message);
}

} // namespace

class TestChurn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aboutWindow();
    void helpBox();
    void calculate();

private:
    // Runs the step the given times; the memory after the first hundred and
    // after the last must lie within a mebibyte of each other, and no window
    // may be left over.
    void churn(const char *what, int times, const std::function<bool(int)> &step);

    CountingRaschet *m_window = nullptr;
    QSet<QWidget *> m_topLevels;
};

void TestChurn::initTestCase()
{
    passOn = qInstallMessageHandler(dropPlatformNotices);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window = new CountingRaschet;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_topLevels = topLevels();
    for (QWidget *w : std::as_const(m_topLevels))
        QVERIFY2(belongsTo(m_window, w), w->metaObject()->className());
}

void TestChurn::cleanupTestCase()
{
    delete m_window;
    qInstallMessageHandler(passOn);
}

void TestChurn::churn(const char *what, int times, const std::function<bool(int)> &step)
{
    QElapsedTimer clock;
    clock.start();
    qint64 afterWarmUp = 0;
    for (int i = 0; i < times; ++i) {
        if (!step(i))
            QFAIL(qPrintable(QStringLiteral("%1: step %2 went wrong").arg(QLatin1String(what)).arg(i)));
        settle();
        if (i + 1 == warmUp)
            afterWarmUp = residentBytes();
    }
    const qint64 after = residentBytes();
    qInfo("%s: %d times in %lld ms; resident %.2f MiB after %d, %.2f MiB after all (%+lld KiB)", what, times,
          clock.elapsed(), double(afterWarmUp) / mebibyte, warmUp, double(after) / mebibyte,
          (after - afterWarmUp) / 1024);

    QCOMPARE(topLevels(), m_topLevels);
    QVERIFY(!QApplication::activeModalWidget());
#ifdef KALYX_ADDRESS_SANITIZER
    // The sanitizer keeps freed memory in quarantine, so the resident size says nothing here.
    qInfo("memory bound not checked under AddressSanitizer");
#else
    QVERIFY2(after - afterWarmUp <= mebibyte, "the resident memory grew by more than a mebibyte");
#endif
}

void TestChurn::aboutWindow()
{
    QAction *about = control<QAction>(*m_window, QStringLiteral("mnuCopr"));
    churn("about window", 10000, [&](int i) {
        about->trigger();
        QPointer<Copr> window = aboutWindows().value(0);
        if (!window)
            return false;
        // Closed by its "Ok" and by the window system in turn; either frees it.
        if (i % 2 == 0)
            control<QAbstractButton>(*window, QStringLiteral("Command1"))->click();
        else
            window->close();
        settle();
        return window.isNull();
    });
}

void TestChurn::helpBox()
{
    QAction *help = control<QAction>(*m_window, QStringLiteral("mnuHelp"));
    const int before = m_window->boxes;
    churn("help box", 1000, [&](int i) {
        help->trigger();
        return m_window->boxes == before + i + 1 && m_window->lastTitle == QStringLiteral("Подсказка:");
    });
}

void TestChurn::calculate()
{
    auto *calculate = control<QAbstractButton>(*m_window, QStringLiteral("Command1"));
    auto *corePower = control<QLabel>(*m_window, QStringLiteral("Label14"));
    // Failing and complete in turn; every other complete one warns of a small core.
    churn("calculate", 10000, [&](int i) {
        const int boxes = m_window->boxes;
        const int inputErrors = m_window->inputErrors;
        if (i % 2 == 0) {
            fillFields(*m_window, failingFields);
            calculate->click();
            return m_window->inputErrors == inputErrors + 1 && m_window->boxes == boxes + 1;
        }
        const bool warned = i % 4 == 1;
        fillFields(*m_window, warned ? warnedFields : sufficientFields);
        calculate->click();
        return m_window->inputErrors == inputErrors && m_window->boxes == boxes + (warned ? 1 : 0)
               && corePower->text() == (warned ? QStringLiteral("16.8") : QStringLiteral("36"));
    });
}

QTEST_MAIN(TestChurn)
#include "tst_churn.moc"
