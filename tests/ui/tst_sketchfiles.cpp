// Broken core sketches: whatever lies at PIC/TR1.GIF beside the executable,
// choosing the core type never crashes, shows no box, leaves Picture1 empty
// unless the file holds a whole picture, and the next good file shows again.

#include "window_helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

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

private:
    QString installedSketch(int number) const { return m_pic.filePath(QStringLiteral("TR%1.GIF").arg(number)); }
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
    // The frame is clipped to the screen: never more than the one pixel is made.
    QTest::newRow("65535 x 65535 frame in a 1 x 1 screen")
        << gifClaiming({1, 1}, {65535, 65535}) << Kind::File << QSize(1, 1);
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

QTEST_MAIN(TestSketchFiles)
#include "tst_sketchfiles.moc"
