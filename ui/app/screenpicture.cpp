#include "app/screenpicture.h"

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>

#include <cstring>

namespace screenpicture {

namespace {

// Larger than any picture the program shows; keeps width × height × 4 well
// within range.
constexpr quint32 largestSide = 16384;

bool isScreenFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QImage fromLayout(const QByteArray &data)
{
    Header header;
    if (data.size() < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, data.constData(), sizeof header);
    if (header.mark != layoutMark || !isScreenFormat(header.format) || header.width == 0 || header.height == 0
        || header.width > largestSide || header.height > largestSide)
        return {};
    const qsizetype pixelBytes = qsizetype(header.width) * qsizetype(header.height) * 4;
    if (data.size() - qsizetype(sizeof header) != pixelBytes)
        return {};
    QImage picture(int(header.width), int(header.height), QImage::Format(header.format));
    // Rows of 32-bit pixels need no padding, so the image's bytes are the rows as written.
    if (picture.sizeInBytes() != pixelBytes)
        return {};
    std::memcpy(picture.bits(), data.constData() + sizeof header, std::size_t(pixelBytes));
    return picture;
}

QImage read(const QString &resourcePath)
{
    return fromLayout(QResource(resourcePath).uncompressedData());
}

} // namespace screenpicture
