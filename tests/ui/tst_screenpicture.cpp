// The pictures the program shows before its first frame, as the build lays
// them out for the screen: each is its drawn picture pixel for pixel, and a
// layout that is not whole reads as no picture at all.

#include "app/screenpicture.h"
#include "window_helpers.h"

#include <QByteArray>
#include <QImage>
#include <QTest>

#include <cstring>
#include <functional>

using window_helpers::pixelsAlone;

namespace {

// The pixels follow the header at once; the type is signed like QByteArray's own sizes.
constexpr qsizetype headerBytes = sizeof(screenpicture::Header);

// A layout of width × height pixels of the given format, no two bytes of a
// small picture alike.
QByteArray layout(quint32 width, quint32 height, quint32 format = QImage::Format_RGB32)
{
    const screenpicture::Header header{screenpicture::layoutMark, width, height, format};
    QByteArray data(reinterpret_cast<const char *>(&header), headerBytes);
    // Width is widened before multiplying, so the product is not cut to 32 bits. 3 × 2 pixels give
    // 24 bytes, 0 to 23; values repeat after 256 bytes.
    for (qsizetype byte = 0; byte < qsizetype(width) * height * 4; ++byte)
        data.append(char(byte));
    return data;
}

quint32 byteSwapped(quint32 value)
{
    // Each byte moves to its mirrored place: 0x11223344 becomes 0x44332211.
    return (value >> 24) | ((value >> 8) & 0xff00) | ((value << 8) & 0xff0000) | (value << 24);
}

} // namespace

using Change = std::function<void(QByteArray &)>;
// Lets QTest carry a function in a data column; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Change)

class TestScreenPicture : public QObject
{
    Q_OBJECT

private slots:
    void asDrawn_data();
    void asDrawn();
    void whole();
    void notWhole_data();
    void notWhole();
};

void TestScreenPicture::asDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<int>("format");
    QTest::newRow("the splash's photograph") << "splash" << "splash.jpg" << int(QImage::Format_RGB32);
    QTest::newRow("the photograph for high-DPI screens") << "splash@2x" << "splash@2x.jpg" << int(QImage::Format_RGB32);
    for (const int size : {32, 48, 64, 96})
        QTest::addRow("the %d pixel icon, transparent around", size)
            << QStringLiteral("kalyx-%1").arg(size) << QStringLiteral("kalyx-%1.png").arg(size)
            << int(QImage::Format_ARGB32_Premultiplied);
}

void TestScreenPicture::asDrawn()
{
    QFETCH(QString, name);
    QFETCH(QString, drawn);
    QFETCH(int, format);
    const QImage shown = screenpicture::read(QStringLiteral(":/kalyx/%1.pixels").arg(name));
    const QImage picture(QStringLiteral(":/pictures/") + drawn);
    QVERIFY(!picture.isNull());
    // A null QImage has Format_Invalid, so a layout that could not be read fails here, before
    // pixels are compared.
    QCOMPARE(int(shown.format()), format);
    QCOMPARE(pixelsAlone(shown), pixelsAlone(picture));
}

void TestScreenPicture::whole()
{
    const QByteArray data = layout(3, 2);
    const QImage picture = screenpicture::fromLayout(data);
    QCOMPARE(picture.size(), QSize(3, 2));
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    // The rows one after another, from the top.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()),
             data.mid(headerBytes));
    QVERIFY(screenpicture::read(QStringLiteral(":/kalyx/no such picture.pixels")).isNull());
}

void TestScreenPicture::notWhole_data()
{
    QTest::addColumn<Change>("change");
    // Captured by copy below, because the changes run in notWhole(), after this function has
    // returned. data() detaches, so a write reaches that array alone.
    const auto header = [](QByteArray &data) { return reinterpret_cast<screenpicture::Header *>(data.data()); };
    QTest::newRow("shorter than its header") << Change([](QByteArray &data) { data.truncate(headerBytes - 1); });
    QTest::newRow("of the other byte order")
        << Change([header](QByteArray &data) { header(data)->mark = byteSwapped(screenpicture::layoutMark); });
    // Three 24-bit pixels take 9 bytes, padded to 12 in a QImage line, just as three 32-bit ones
    // do: the length alone does not give this layout away.
    QTest::newRow("of 24-bit pixels")
        << Change([header](QByteArray &data) { header(data)->format = QImage::Format_RGB888; });
    QTest::newRow("no width") << Change([header](QByteArray &data) { header(data)->width = 0; });
    QTest::newRow("no height") << Change([header](QByteArray &data) { header(data)->height = 0; });
    // Four bytes for each of (2^32 − 1)² pixels is about 7.4 × 10^19, past even the unsigned
    // 64-bit limit of about 1.8 × 10^19.
    QTest::newRow("sides whose pixels overflow a 64-bit size") << Change([header](QByteArray &data) {
        header(data)->width = 0xffffffffu;
        header(data)->height = 0xffffffffu;
    });
    // 23 bytes of pixels where the header calls for 24; the next row has 25, so the length must
    // match exactly.
    QTest::newRow("the last row a byte short") << Change([](QByteArray &data) { data.chop(1); });
    QTest::newRow("a byte beyond the last row") << Change([](QByteArray &data) { data.append('\0'); });
}

void TestScreenPicture::notWhole()
{
    QFETCH(Change, change);
    // The same layout that whole() shows to be readable, so a null picture is due to the change
    // alone.
    QByteArray data = layout(3, 2);
    change(data);
    QVERIFY(screenpicture::fromLayout(data).isNull());
}

QTEST_MAIN(TestScreenPicture)
#include "tst_screenpicture.moc"
