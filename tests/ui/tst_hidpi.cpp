// The pictures on a high-DPI screen (this test runs with QT_SCALE_FACTOR=2):
// every picture box shows the rendition at twice the size, at the logical size
// of the picture itself, and the picture itself when the rendition is missing
// or broken. The window icon carries its sizes at twice the size too, and the
// winding sheet carries the same rendition on paper as at a ratio of 1.

#include "fifo_rescue.h"
#include "sheet_helpers.h"
#include "app/look.h"
#include "app/sketch.h"
#include "windows/start.h"
#include "window_helpers.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>


using window_helpers::control;
using window_helpers::CountingRaschet;
using window_helpers::pixelsAlone;
using window_helpers::press;
using window_helpers::SketchFolder;

namespace {

// What the picture box shows on the screen, in device pixels, over the
// picture's own area.
QImage rendered(QLabel &picture, QSize deviceSize)
{
    return pixelsAlone(picture.grab().toImage().copy(QRect(QPoint(0, 0), deviceSize)));
}

// The picture box shows exactly `image` (with its device pixel ratio) from its
// top-left corner, at the logical size `logical`.
void verifyShows(QLabel &picture, const QImage &image, qreal ratio, QSize logical)
{
    const QPixmap shown = picture.pixmap();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.deviceIndependentSize().toSize(), logical);
    QCOMPARE(pixelsAlone(shown.toImage()), pixelsAlone(image));
    // What reaches the screen is the rendition pixel for pixel (the picture
    // itself is scaled up by Qt as it sees fit).
    if (ratio == 2)
        QCOMPARE(rendered(picture, logical * 2), pixelsAlone(image));
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void builtInSketch();
    void splashPhotograph();
    void windowIcon();
    void sketchFiles_data();
    void sketchFiles();
    void brokenDoubleSize_data();
    void brokenDoubleSize();
    void sheetSketch_data();
    void sheetSketch();

private:
    SketchFolder m_sketches;
};

void TestHighDpi::initTestCase()
{
    QCOMPARE(qGuiApp->devicePixelRatio(), 2.0);
    QCOMPARE(SketchFolder::fileCount, SketchFolder::doubleSizeOf(3));
    QCOMPARE(SketchFolder::installed(SketchFolder::doubleSizeOf(1)), doubleSizePath(SketchFolder::installed(1)));
}

void TestHighDpi::init()
{
    m_sketches.restore();
}

void TestHighDpi::builtInSketch()
{
    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    verifyShows(*control<QLabel>(window, QStringLiteral("Picture1")),
                QImage(QStringLiteral(":/kalyx/sketch@2x.gif")), 2, QSize(100, 85));
}

void TestHighDpi::splashPhotograph()
{
    Start splash([] {});
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    verifyShows(*control<QLabel>(splash, QStringLiteral("Picture1")),
                QImage(QStringLiteral(":/pictures/splash@2x.jpg")), 2, QSize(200, 200));
}

void TestHighDpi::windowIcon()
{
    const QIcon icon = look::programIcon();
    for (const int size : {32, 48}) {
        const QPixmap shown = icon.pixmap(QSize(size, size), 2.0);
        QCOMPARE(shown.size(), QSize(2 * size, 2 * size));
        QCOMPARE(pixelsAlone(shown.toImage()), pixelsAlone(QImage(QStringLiteral(":/pictures/kalyx-%1.png").arg(2 * size))));
    }
}

void TestHighDpi::sketchFiles_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("file");
    QTest::newRow("shell laminated") << "Option1" << 1;
    QTest::newRow("shell tape-wound") << "Option2" << 2;
    QTest::newRow("ring tape-wound") << "Option3" << 3;
}

void TestHighDpi::sketchFiles()
{
    QFETCH(QString, option);
    QFETCH(int, file);

    CountingRaschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    press(window, option);
    // At the logical size of the sketch itself, which the sketch box is laid out for.
    verifyShows(*control<QLabel>(window, QStringLiteral("Picture1")),
                QImage(SketchFolder::source(SketchFolder::doubleSizeOf(file))), 2, QImage(SketchFolder::source(file)).size());
    QCOMPARE(window.boxes, 0);
}

void TestHighDpi::brokenDoubleSize_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind"); // "file", "none", "fifo" or "directory"

    QFile whole(SketchFolder::source(SketchFolder::doubleSizeOf(1)));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray sketch = whole.readAll();

    QTest::newRow("no 2x file") << QByteArray() << "none";
    QTest::newRow("empty 2x file") << QByteArray() << "file";
    QTest::newRow("2x file cut in the picture data") << sketch.left(sketch.size() / 2) << "file";
    QTest::newRow("2x file declaring 5000 x 5000") << QByteArray("GIF89a\x88\x13\x88\x13", 10) + sketch.mid(10)
                                                  << "file";
    QTest::newRow("FIFO named TR1@2x.GIF") << QByteArray() << "fifo";
    QTest::newRow("directory named TR1@2x.GIF") << QByteArray() << "directory";
}

void TestHighDpi::brokenDoubleSize()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);

    const QString path = SketchFolder::installed(SketchFolder::doubleSizeOf(1));
    SketchFolder::remove(SketchFolder::doubleSizeOf(1));
    QVERIFY(putAt(path, kind, content));

    CountingRaschet window;
    const qint64 took = millisecondsToChooseFirstCore(window, path);
    QVERIFY2(took >= 0 && took < 1000, qPrintable(QStringLiteral("the click took %1 ms").arg(took)));
    const QImage sketch(SketchFolder::source(1));
    verifyShows(*control<QLabel>(window, QStringLiteral("Picture1")), sketch, 1, sketch.size());
    QCOMPARE(window.boxes, 0);
}

void TestHighDpi::sheetSketch_data()
{
    QTest::addColumn<QString>("option"); // empty: the built-in sketch the window starts with
    QTest::addColumn<QString>("sharp");
    QTest::newRow("built-in sketch") << QString() << QStringLiteral(":/kalyx/sketch@2x.gif");
    QTest::newRow("shell tape-wound file") << "Option2" << SketchFolder::source(SketchFolder::doubleSizeOf(2));
}

void TestHighDpi::sheetSketch()
{
    QFETCH(QString, option);
    QFETCH(QString, sharp);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    sheet_helpers::Answering<CountingRaschet> window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!option.isEmpty())
        press(window, option);
    window_helpers::fillFields(window, {"230", "24", "1", "25", "32", "16", "40"});
    press(window, QStringLiteral("Command1"));
    window.answer = folder.filePath(QStringLiteral("sheet.pdf"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window.boxes, 0);

    const QList<sheet_helpers::PdfImage> images = sheet_helpers::pdfImages(window.answer);
    QCOMPARE(images.size(), 1);
    QCOMPARE(pixelsAlone(images[0].image), pixelsAlone(QImage(sharp)));
    // As wide on the page as at a ratio of 1: the sketch column, 34 mm.
    const double widthOnPage = images[0].pixels.width() / images[0].ppi.width() * 25.4;
    QVERIFY2(qAbs(widthOnPage - 34) < 0.5, qPrintable(QString::number(widthOnPage)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_hidpi.moc"
