#include "app/screenpicture.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QResource>
#include <QString>

#include <cstring>
#include <optional>

namespace screenpicture {

namespace {

// Larger than any picture the program shows; keeps width × height × 4 well
// within range.
constexpr quint32 largestSide = 16384;

bool isScreenFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The header of data when data is this layout whole.
std::optional<Header> wholeLayout(QByteArrayView data)
{
    Header header;
    if (data.size() < qsizetype(sizeof header))
        return std::nullopt;
    std::memcpy(&header, data.data(), sizeof header);
    if (header.mark != layoutMark || !isScreenFormat(header.format) || header.width == 0 || header.height == 0
        || header.width > largestSide || header.height > largestSide)
        return std::nullopt;
    const qsizetype pixelBytes = qsizetype(header.width) * qsizetype(header.height) * 4;
    if (data.size() - qsizetype(sizeof header) != pixelBytes)
        return std::nullopt;
    return header;
}

} // namespace

QImage fromLayout(const QByteArray &data)
{
    const std::optional<Header> header = wholeLayout(data);
    if (!header)
        return {};
    QImage picture(int(header->width), int(header->height), QImage::Format(header->format));
    // Rows of 32-bit pixels need no padding, so the image's bytes are the rows as written.
    if (picture.sizeInBytes() != data.size() - qsizetype(sizeof *header))
        return {};
    std::memcpy(picture.bits(), data.constData() + sizeof *header, std::size_t(picture.sizeInBytes()));
    return picture;
}

QImage read(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return fromLayout(resource.uncompressedData());
    // Stored as it is, the picture lies in the program's own memory for as long
    // as the program runs: shown from there, read-only, rather than copied.
    const QByteArrayView data(resource.data(), resource.size());
    const std::optional<Header> header = wholeLayout(data);
    if (!header)
        return {};
    const uchar *pixels = resource.data() + sizeof *header;
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return fromLayout(data.toByteArray());
    return QImage(pixels, int(header->width), int(header->height), qsizetype(header->width) * 4,
                  QImage::Format(header->format));
}

} // namespace screenpicture
