// Broken core sketches: whatever lies at PIC/TR1.GIF beside the executable,
// choosing the core type never crashes or hangs, shows no box, leaves Picture1
// empty unless the file holds a whole picture of a sane size, and the next good
// file shows again. At a device pixel ratio of 1 the 2x renditions are ignored.

#include "window_helpers.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using window_helpers::control;
using window_helpers::CountingRaschet;

namespace {

enum class Kind { File, Directory, Unreadable };

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QByteArray randomBytes(int count)
{
    QRandomGenerator generator(20040612); // fixed, so that a failure can be repeated
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

void appendWord(QByteArray &data, int value)
{
    data.append(char(value & 0xFF));
    data.append(char((value >> 8) & 0xFF));
}

// A well-formed GIF of one black and white frame whose header claims the given sizes;
// the picture data are a single code, far too few for a large frame.
QByteArray gifClaiming(QSize screen, QSize frame)
{
    QByteArray data("GIF89a");
    appendWord(data, screen.width());
    appendWord(data, screen.height());
    data.append("\x80\x00\x00", 3);             // a global colour table of two entries
    data.append("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    data.append(',');                           // the frame
    appendWord(data, 0);
    appendWord(data, 0);
    appendWord(data, frame.width());
    appendWord(data, frame.height());
    data.append('\x00');
    data.append("\x02\x02\x4C\x01\x00", 5); // code size 2, one block of two bytes, end of blocks
    data.append(';');
    return data;
}

// A one-bit PNG of the given size; its header declares that size.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(0);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Should the window open a FIFO and wait for a writer, this writer comes after
// a few seconds and lets it go on, so that the fault shows as a slow click
// instead of a test that never ends.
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
        if (stop.stop_requested())
            return;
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

QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage pictureImage(const QWidget &window)
{
    return control<QLabel>(window, QStringLiteral("Picture1"))->pixmap().toImage();
}

void press(const QWidget &window, const QString &name)
{
    control<QAbstractButton>(window, name)->click();
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSketchFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void brokenSketch_data();
    void brokenSketch();
    void fifoSketch();
    void doubleSizeIgnoredAtRatioOne_data();
    void doubleSizeIgnoredAtRatioOne();

private:
    QString installedSketch(int number) const { return m_pic.filePath(QStringLiteral("TR%1.GIF").arg(number)); }
    QString installedDoubleSize(int number) const
    {
        return m_pic.filePath(QStringLiteral("TR%1@2x.GIF").arg(number));
    }
    QString sourceSketch(int number) const
    {
        return QDir(QStringLiteral(KALYX_PIC_SOURCE)).filePath(QStringLiteral("TR%1.GIF").arg(number));
    }
    void removeInstalled(int number);

    QDir m_pic;
    bool m_createdPic = false;
};

void TestSketchFiles::initTestCase()
{
    QVERIFY(QImageReader::supportedImageFormats().contains("gif"));
    // The window looks for its sketches beside the running executable; this test
    // has a folder of its own, so that it may break the files freely.
    m_pic = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PIC"));
    m_createdPic = !m_pic.exists();
    QVERIFY(QDir().mkpath(m_pic.path()));
}

void TestSketchFiles::cleanupTestCase()
{
    removeInstalled(1);
    QFile::remove(installedDoubleSize(1));
    if (m_createdPic)
        m_pic.removeRecursively();
}

void TestSketchFiles::init()
{
    for (int number = 1; number <= 3; ++number) {
        removeInstalled(number);
        QVERIFY(QFile::copy(sourceSketch(number), installedSketch(number)));
    }
}

void TestSketchFiles::removeInstalled(int number)
{
    const QString path = installedSketch(number);
    if (QFileInfo(path).isDir()) {
        QDir(path).removeRecursively();
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
}

void TestSketchFiles::brokenSketch_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    // The size of the picture the file really holds; none for an empty box.
    QTest::addColumn<QSize>("shown");

    const QByteArray sketch = readAll(sourceSketch(1));
    const QByteArray noise = randomBytes(4096);
    const QSize none;

    QTest::newRow("empty file") << QByteArray() << Kind::File << none;
    QTest::newRow("GIF signature only") << QByteArray("GIF89a") << Kind::File << none;
    QTest::newRow("cut after the screen descriptor") << sketch.left(13) << Kind::File << none;
    QTest::newRow("cut in the picture data") << sketch.left(sketch.size() / 2) << Kind::File << none;
    QTest::newRow("random bytes") << noise << Kind::File << none;
    QTest::newRow("GIF signature, then random bytes") << QByteArray("GIF89a") + noise << Kind::File << none;
    QTest::newRow("0 x 0 screen and frame") << gifClaiming({0, 0}, {0, 0}) << Kind::File << none;
    QTest::newRow("65535 x 65535 screen and frame")
        << gifClaiming({65535, 65535}, {65535, 65535}) << Kind::File << none;
    // Refused from the header alone, before a byte of the picture is decoded.
    QTest::newRow("5000 x 5000 screen and frame") << gifClaiming({5000, 5000}, {5000, 5000}) << Kind::File << none;
    QTest::newRow("4097 x 1 screen, one pixel over the bound")
        << gifClaiming({4097, 1}, {1, 1}) << Kind::File << none;
    QTest::newRow("1 x 4097 frame in a 1 x 1 screen") << gifClaiming({1, 1}, {1, 4097}) << Kind::File << none;
    QTest::newRow("4096 x 4096 screen, at the bound")
        << gifClaiming({4096, 4096}, {1, 1}) << Kind::File << QSize(4096, 4096);
    QTest::newRow("5000 x 1 PNG under a .GIF name") << pngOf({5000, 1}) << Kind::File << none;
    // The reader goes by the content, not by the name: a whole picture is a
    // whole picture, and showing it is what the user would want.
    QTest::newRow("JPEG under a .GIF name") << readAll(QStringLiteral(":/kalyx/splash.jpg")) << Kind::File
                                            << QSize(200, 200);
    QTest::newRow("PNG under a .GIF name") << readAll(QStringLiteral(":/kalyx/kalyx-32.png")) << Kind::File
                                           << QSize(32, 32);
    QTest::newRow("directory named TR1.GIF") << QByteArray() << Kind::Directory << none;
    // A good sketch that may not be read.
    QTest::newRow("unreadable file") << readAll(sourceSketch(2)) << Kind::Unreadable << none;
}

void TestSketchFiles::brokenSketch()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(QSize, shown);

    if (kind == Kind::Unreadable && geteuid() == 0)
        QSKIP("The superuser reads a file of mode 000 all the same");

    removeInstalled(1);
    const QString path = installedSketch(1);
    if (kind == Kind::Directory) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        if (kind == Kind::Unreadable)
            QVERIFY(QFile::setPermissions(path, {}));
    }

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Another sketch first, so that the broken one must replace it.
    press(window, QStringLiteral("Option2"));
    QVERIFY(!pictureImage(window).isNull());

    press(window, QStringLiteral("Option1"));
    control(window, QStringLiteral("Picture1"))->grab(); // painted with whatever it holds
    const QImage first = pictureImage(window);
    if (shown.isValid()) {
        QCOMPARE(first.size(), shown);
        QCOMPARE(comparable(first), comparable(QImage::fromData(content)));
    } else {
        QVERIFY2(first.isNull(), qPrintable(QStringLiteral("a %1 x %2 picture is shown")
                                                .arg(first.width())
                                                .arg(first.height())));
    }
    // The same file gives the same box at the next click.
    press(window, QStringLiteral("Option1"));
    QCOMPARE(comparable(pictureImage(window)), comparable(first));

    // The good files show again: another one, and then this one mended.
    press(window, QStringLiteral("Option2"));
    QCOMPARE(comparable(pictureImage(window)), comparable(QImage(sourceSketch(2))));
    removeInstalled(1);
    QVERIFY(QFile::copy(sourceSketch(1), path));
    press(window, QStringLiteral("Option1"));
    QCOMPARE(comparable(pictureImage(window)), comparable(QImage(sourceSketch(1))));
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::fifoSketch()
{
    removeInstalled(1);
    const QString path = installedSketch(1);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(window, QStringLiteral("Option2"));

    QElapsedTimer clock;
    {
        const FifoRescue rescue(path);
        clock.start();
        press(window, QStringLiteral("Option1"));
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("the click took %1 ms").arg(clock.elapsed())));
    QVERIFY(pictureImage(window).isNull());
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::doubleSizeIgnoredAtRatioOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a whole picture of another core") << readAll(sourceSketch(3)) << false;
    QTest::newRow("a cut-off GIF") << QByteArray("GIF89a") << false;
    QTest::newRow("a FIFO") << QByteArray() << true;
}

void TestSketchFiles::doubleSizeIgnoredAtRatioOne()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fifo);

    const QString path = installedDoubleSize(1);
    QFile::remove(path);
    if (fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), 1.0);
    press(window, QStringLiteral("Option1"));
    const QPixmap shown = control<QLabel>(window, QStringLiteral("Picture1"))->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    QCOMPARE(comparable(shown.toImage()), comparable(QImage(sourceSketch(1))));
    QFile::remove(path);
}

QTEST_MAIN(TestSketchFiles)
#include "tst_sketchfiles.moc"
