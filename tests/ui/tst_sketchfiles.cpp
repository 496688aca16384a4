// The core sketches the main window reads beside its executable: each click
// on a core type reads its file afresh from there and nowhere else; whatever
// lies at that place, the click never crashes, shows no box, leaves Picture1
// empty unless the file holds a whole picture, still shows or hides the height
// field, and the next good file shows again. A FIFO does not hold the click
// up, a picture too large or of too many scans for a quick click (or save) is
// refused before it is decoded, and at a device pixel ratio of 1 the 2x
// renditions are ignored.

#include "fifo_rescue.h"
#include "gifcheck.h"
#include "jpegscans.h"
#include "app/sketch.h"
#include "window_helpers.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <span>
#include <utility>

#include <unistd.h>

using namespace window_helpers;

namespace {

enum class Kind { File, Missing, Directory, Unreadable };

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

// A progressive JPEG of noise, the slowest kind of picture to decode: every
// scan of the whole picture must be read, whatever part of it is wanted.
QByteArray progressiveJpegOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator generator(19491001);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        generator.fillRange(line, image.width());
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    if (!writer.write(image))
        qFatal("cannot write a JPEG: %s", qPrintable(writer.errorString()));
    return data;
}

// The JPEG with empty scans put before its end: copies of the header of its
// last scan, each followed at once by the next marker. The decoder makes a
// pass over the whole picture for each, as for a scan full of data.
QByteArray withEmptyScans(const QByteArray &jpeg, int count)
{
    // Inside the coded data a 0xFF is followed by 0x00, so this is a marker.
    const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
    const int length = (uchar(jpeg[last + 2]) << 8) | uchar(jpeg[last + 3]);
    const QByteArray header = jpeg.mid(last, 2 + length);
    QByteArray scans;
    for (int scan = 0; scan < count; ++scan)
        scans += header;
    return QByteArray(jpeg).insert(jpeg.size() - 2, scans); // before the end of image, FF D9
}

int scanCount(const QByteArray &jpeg)
{
    return int(countJpegScans(std::span(reinterpret_cast<const unsigned char *>(jpeg.constData()), std::size_t(jpeg.size()))));
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSketchFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sketchBesideExecutable();
    void brokenSketch_data();
    void brokenSketch();
    void fifoSketch();
    void largePictureClick_data();
    void largePictureClick();
    void doubleSizeIgnoredAtRatioOne_data();
    void doubleSizeIgnoredAtRatioOne();
    void manyScansOnPaper();

private:
    [[nodiscard]] bool putBroken(int number, const QByteArray &content, Kind kind) const;

    SketchFolder m_sketches;
    QString m_startDir = QDir::currentPath();
};

void TestSketchFiles::initTestCase()
{
    QVERIFY(QImageReader::supportedImageFormats().contains("gif"));
}

void TestSketchFiles::init()
{
    m_sketches.restore();
}

void TestSketchFiles::cleanup()
{
    QDir::setCurrent(m_startDir);
}

bool TestSketchFiles::putBroken(int number, const QByteArray &content, Kind kind) const
{
    m_sketches.remove(number);
    const QString path = m_sketches.installed(number);
    switch (kind) {
    case Kind::Missing:
        return true;
    case Kind::Directory:
        return QDir().mkdir(path);
    case Kind::File:
    case Kind::Unreadable:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return kind != Kind::Unreadable || QFile::setPermissions(path, {});
}

void TestSketchFiles::sketchBesideExecutable()
{
    CountingRaschet window;
    // A decoy in the current directory must not be taken.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString decoy = QDir(elsewhere.path()).filePath(QString::fromUtf8(buildinfo::sketchFiles[0]));
    QVERIFY(QDir().mkpath(QFileInfo(decoy).path()));
    QVERIFY(QFile::copy(SketchFolder::source(2), decoy));
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    for (const int number : {2, 1, 3, 1}) {
        const QString option = QStringLiteral("Option%1").arg(number);
        press(window, option);
        QCOMPARE(comparable(pictureImage(window)), comparable(QImage(SketchFolder::source(number))));
        // A screen reader learns which core the sketch shows: the option's caption.
        const QString description = control(window, QStringLiteral("Picture1"))->accessibleDescription();
        QVERIFY2(description.contains(control<QAbstractButton>(window, option)->text()), qPrintable(description));
    }
    // At the file's own size, not the built-in sketch's.
    QCOMPARE(pictureImage(window).size(), QSize(105, 89));

    // Read afresh at every click: a changed file shows at the next click.
    QVERIFY(m_sketches.install(1, 3));
    press(window, QStringLiteral("Option1"));
    QCOMPARE(comparable(pictureImage(window)), comparable(QImage(SketchFolder::source(3))));
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::brokenSketch_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    // The size of the picture the file really holds; none for an empty box.
    QTest::addColumn<QSize>("shown");

    const QByteArray sketch = readAll(SketchFolder::source(1));
    const QByteArray noise = randomBytes(4096);
    const QSize none;

    QTest::newRow("no file") << QByteArray() << Kind::Missing << none;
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
    constexpr int bound = largestPictureSide;
    QTest::newRow("screen one pixel wider than the bound")
        << gifClaiming({bound + 1, 1}, {1, 1}) << Kind::File << none;
    QTest::newRow("frame one pixel taller than the bound in a 1 x 1 screen")
        << gifClaiming({1, 1}, {1, bound + 1}) << Kind::File << none;
    QTest::newRow("screen at the bound") << gifClaiming({bound, bound}, {1, 1}) << Kind::File << QSize(bound, bound);
    QTest::newRow("PNG one pixel wider than the bound under a .GIF name")
        << pngOf({bound + 1, 1}) << Kind::File << none;
    QTest::newRow("PNG at the bound under a .GIF name") << pngOf({bound, 1}) << Kind::File << QSize(bound, 1);
    // The reader goes by the content, not by the name: a whole picture is a
    // whole picture, and showing it is what the user would want.
    QTest::newRow("JPEG under a .GIF name") << readAll(QStringLiteral(":/pictures/splash.jpg")) << Kind::File
                                            << QSize(200, 200);
    QTest::newRow("PNG under a .GIF name") << readAll(QStringLiteral(":/pictures/kalyx-32.png")) << Kind::File
                                           << QSize(32, 32);
    QTest::newRow("directory named like the sketch") << QByteArray() << Kind::Directory << none;
    // A good sketch that may not be read.
    QTest::newRow("unreadable file") << readAll(SketchFolder::source(2)) << Kind::Unreadable << none;
}

void TestSketchFiles::brokenSketch()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(QSize, shown);

    if (kind == Kind::Unreadable && geteuid() == 0)
        QSKIP("The superuser reads a file of mode 000 all the same");

    // The same at the ring core's place, which hides the height field, and at
    // the first core's, which shows it again.
    QVERIFY(putBroken(3, content, kind));
    QVERIFY(putBroken(1, content, kind));

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Another sketch first, so that the broken one must replace it.
    press(window, QStringLiteral("Option2"));
    QVERIFY(!pictureImage(window).isNull());

    for (const auto &[option, heightShown] : {std::pair{"Option3", false}, std::pair{"Option1", true}}) {
        press(window, QLatin1String(option));
        control(window, QStringLiteral("Picture1"))->grab(); // painted with whatever it holds
        const QImage first = pictureImage(window);
        if (shown.isValid()) {
            QCOMPARE(first.size(), shown);
            QCOMPARE(comparable(first), comparable(QImage::fromData(content)));
        } else {
            QVERIFY2(first.isNull(), qPrintable(QStringLiteral("%1: a %2 x %3 picture is shown")
                                                    .arg(QLatin1String(option))
                                                    .arg(first.width())
                                                    .arg(first.height())));
            // An empty box is described as nothing.
            QVERIFY(control(window, QStringLiteral("Picture1"))->accessibleDescription().isEmpty());
        }
        QCOMPARE(field(window, 7)->isVisibleTo(&window), heightShown);
        QCOMPARE(control(window, QStringLiteral("Label7"))->isVisibleTo(&window), heightShown);
        // The same file gives the same box at the next click.
        press(window, QLatin1String(option));
        QCOMPARE(comparable(pictureImage(window)), comparable(first));
    }

    // The good files show again: another one, and then these mended.
    press(window, QStringLiteral("Option2"));
    QCOMPARE(comparable(pictureImage(window)), comparable(QImage(SketchFolder::source(2))));
    for (const int number : {3, 1}) {
        QVERIFY(m_sketches.install(number, number));
        press(window, QStringLiteral("Option%1").arg(number));
        QCOMPARE(comparable(pictureImage(window)), comparable(QImage(SketchFolder::source(number))));
    }
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::fifoSketch()
{
    SketchFolder::remove(1);
    const QString path = SketchFolder::installed(1);
    QVERIFY(putAt(path, u"fifo"));
    CountingRaschet window;
    const qint64 took = millisecondsToChooseFirstCore(window, path);
    QVERIFY2(took >= 0 && took < 1000, qPrintable(QStringLiteral("the click took %1 ms").arg(took)));
    QVERIFY(pictureImage(window).isNull());
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::largePictureClick_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scans"); // in all, the picture's own and empty ones put in; 0 for its own alone
    QTest::addColumn<bool>("shown");
    const QSize bound(largestPictureSide, largestPictureSide);
    const int scanBound = int(largestScanCount);
    QTest::newRow("4096 x 4096, far over the bound") << QSize(4096, 4096) << 0 << false;
    QTest::newRow("1025 x 1025, one pixel over the bound")
        << QSize(largestPictureSide + 1, largestPictureSide + 1) << 0 << false;
    QTest::newRow("at the bound") << bound << 0 << true;
    QTest::newRow("at the bound, 10 000 scans") << bound << 10000 << false;
    QTest::newRow("at the bound, 100 000 scans") << bound << 100000 << false;
    QTest::newRow("at the bound, one scan over the scan bound") << bound << scanBound + 1 << false;
    QTest::newRow("at the bound, at the scan bound") << bound << scanBound << true;
}

void TestSketchFiles::largePictureClick()
{
    QFETCH(QSize, size);
    QFETCH(int, scans);
    QFETCH(bool, shown);
    const QByteArray plain = progressiveJpegOf(size);
    const QByteArray jpeg = scans == 0 ? plain : withEmptyScans(plain, scans - scanCount(plain));
    if (scans != 0)
        QCOMPARE(scanCount(jpeg), std::min(scans, int(largestScanCount) + 1));
    if (scans == 10000) {
        // What the click cost while such a picture was decoded: the picture is
        // slow indeed, not refused by the decoder on its own.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!QImage::fromData(jpeg).isNull());
        const qint64 took = clock.elapsed();
        qInfo("Qt decodes the picture in %lld ms", took);
        QVERIFY2(took > 200, qPrintable(QStringLiteral("decoded in %1 ms").arg(took)));
    }
    QVERIFY(putBroken(1, jpeg, Kind::File));

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(window, QStringLiteral("Option2"));
    // A click on the core type, as the user makes it again and again.
    qint64 slowest = 0;
    for (int click = 0; click < 3; ++click) {
        QElapsedTimer clock;
        clock.start();
        press(window, QStringLiteral("Option1"));
        const qint64 took = clock.elapsed();
        QVERIFY2(took < 200, qPrintable(QStringLiteral("the click took %1 ms").arg(took)));
        slowest = std::max(slowest, took);
        press(window, QStringLiteral("Option2"));
    }
    qInfo("the slowest click took %lld ms", slowest);
    press(window, QStringLiteral("Option1"));
    const QImage picture = pictureImage(window);
    if (shown)
        QCOMPARE(comparable(picture), comparable(QImage::fromData(jpeg)));
    else
        QVERIFY(picture.isNull());
    QCOMPARE(window.boxes, 0);
}

void TestSketchFiles::doubleSizeIgnoredAtRatioOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a whole picture of another core") << readAll(SketchFolder::source(3)) << false;
    QTest::newRow("a cut-off GIF") << QByteArray("GIF89a") << false;
    QTest::newRow("a FIFO") << QByteArray() << true;
}

void TestSketchFiles::doubleSizeIgnoredAtRatioOne()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fifo);

    const QString path = doubleSizePath(SketchFolder::installed(1));
    QFile::remove(path);
    QVERIFY(putAt(path, fifo ? u"fifo" : u"file", content));

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), 1.0);
    press(window, QStringLiteral("Option1"));
    const QPixmap shown = control<QLabel>(window, QStringLiteral("Picture1"))->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    QCOMPARE(comparable(shown.toImage()), comparable(QImage(SketchFolder::source(1))));
    QFile::remove(path);
}

void TestSketchFiles::manyScansOnPaper()
{
    // The 2x rendition is read for the winding sheet at every save.
    const QByteArray plain = progressiveJpegOf(QSize(largestPictureSide, largestPictureSide));
    const QString path = doubleSizePath(SketchFolder::installed(1));
    QFile::remove(path);
    QVERIFY(putAt(path, u"file", withEmptyScans(plain, 10000)));
    const QPixmap shown = screenPixmap(SketchFolder::installed(1), 1.0);
    QVERIFY(!shown.isNull());
    QElapsedTimer clock;
    clock.start();
    const QImage paper = paperSketch(SketchFolder::installed(1), shown);
    const qint64 took = clock.elapsed();
    QVERIFY2(took < 200, qPrintable(QStringLiteral("the sketch for paper took %1 ms").arg(took)));
    QCOMPARE(comparable(paper), comparable(shown.toImage()));
    QFile::remove(path);
}

QTEST_MAIN(TestSketchFiles)
#include "tst_sketchfiles.moc"
