#include "sketch.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace {

// Far more than any sketch; a larger file is not read into memory at all.
constexpr qint64 largestSketch = 16 * 1024 * 1024;

// Qt's GIF reader hands out the part of a picture it got before the data ran
// out, so a GIF counts only when its blocks run whole up to the trailer.
bool isCompleteGif(QByteArrayView data)
{
    const qsizetype size = data.size();
    const auto byte = [&data](qsizetype at) { return static_cast<unsigned char>(data[at]); };
    const auto colourTableSize = [](unsigned char flags) { return flags & 0x80 ? 3 * (2 << (flags & 0x07)) : 0; };
    qsizetype pos = 13; // signature and logical screen descriptor
    if (size < pos || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return false;
    pos += colourTableSize(byte(10));

    const auto skipSubBlocks = [&] {
        while (pos < size) {
            const unsigned char length = byte(pos++);
            if (length == 0)
                return true;
            pos += length;
        }
        return false;
    };

    while (pos < size) {
        switch (byte(pos++)) {
        case 0x3B: // trailer
            return true;
        case 0x21: // extension: its label, then data sub-blocks
            ++pos;
            if (!skipSubBlocks())
                return false;
            break;
        case 0x2C: // image: descriptor, local colour table, code size, data sub-blocks
            if (pos + 9 > size)
                return false;
            pos += 9 + colourTableSize(byte(pos + 8));
            ++pos;
            if (!skipSubBlocks())
                return false;
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

QImage loadSketch(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestSketch)
        return {};
    QByteArray data = file.read(largestSketch);

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() == "gif" && !isCompleteGif(data))
        return {};
    return reader.read();
}
