#pragma once

// Sketch files that are not files: what a test puts at a sketch's path, and,
// should a window open a FIFO and wait for a writer, a writer that comes after
// a few seconds and lets it go on, so that the fault shows as a slow click
// instead of a test that never ends.

#include "window_helpers.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Puts a FIFO ("fifo"), a folder ("directory") or a file of the bytes ("file")
// where nothing stands; any other kind leaves the place empty. False when it cannot.
[[nodiscard]] inline bool putAt(const QString &path, QStringView kind, const QByteArray &content = {})
{
    if (kind == u"fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == u"directory")
        return QDir().mkdir(path);
    if (kind == u"file") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    return true;
}

class FifoRescue
{
public:
    explicit FifoRescue(const QString &path)
        : m_path(QFile::encodeName(path)), m_thread([this](std::stop_token stop) { rescue(stop); })
    {
    }

private:
    void rescue(std::stop_token stop)
    {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, stop, std::chrono::seconds(3), [] { return false; });
        // A non-blocking writer opens only while a reader waits, and then frees it.
        while (!stop.stop_requested()) {
            const int handle = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (handle >= 0) {
                ::close(handle);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    QByteArray m_path;
    std::jthread m_thread;
};

// Shows the window, chooses the second core type and then times the click on
// the first, whose sketch file at `path` may be a FIFO. -1 when the window never
// came up.
inline qint64 millisecondsToChooseFirstCore(QWidget &window, const QString &path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    window_helpers::press(window, QStringLiteral("Option2"));
    QElapsedTimer clock;
    const FifoRescue rescue(path);
    clock.start();
    window_helpers::press(window, QStringLiteral("Option1"));
    return clock.elapsed();
}
