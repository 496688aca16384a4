#include "app/sketch.h"

#include "app/screenpicture.h"

#include "gifcheck.h"
#include "jpegscans.h"
#include "storage/readfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <span>
#include <utility>
#include <variant>


namespace {

// Far more than any sketch; a larger file is not read into memory at all.
constexpr qint64 largestSketch = 16 * 1024 * 1024;

// The renditions for high-DPI screens are drawn at twice the size.
constexpr qreal doubleSize = 2.0;

// A picture the program carries (a ":/" resource path) is its own: laid out
// for the screen by the build (".pixels"), or read as it is in the format its
// name says, so that no other image plugin is asked about it. A file beside
// the program goes through the checks of loadSketch.
QImage readPicture(const QString &path)
{
    if (!path.startsWith(QLatin1StringView(":/")))
        return loadSketch(path);
    const QString format = QFileInfo(path).suffix();
    if (format == QLatin1StringView("pixels"))
        return screenpicture::read(path);
    QImageReader reader(path, format.toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage loadSketch(const QString &path)
{
    // Only a regular file, looked at before it is opened (a FIFO opened for
    // reading would wait for a writer) and again once open.
    const std::variant<QByteArray, readfile::Failure> read = readfile::readRegularFile(path, largestSketch);
    const auto *bytes = std::get_if<QByteArray>(&read);
    return bytes ? decodeSketch(*bytes) : QImage();
}

QImage decodeSketch(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's GIF reader hands out the part of a picture it got before the data ran
    // out, so a GIF counts only when its blocks run whole up to the trailer.
    const std::span bytes(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    if (reader.format() == "gif" && checkGif(bytes) != GifCheck::Whole)
        return {};
    // The header's size, for the pictures of every other kind that may lie
    // under the sketch's name.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestPictureSide || size.height() > largestPictureSide)
        return {};
    // A JPEG costs a pass over the whole picture for each of its scans.
    if (reader.format() == "jpeg" && countJpegScans(bytes) > largestScanCount)
        return {};
    return reader.read();
}

QString doubleSizePath(const QString &path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return QString(path).insert(dot > nameStart ? dot : path.size(), QStringLiteral("@2x"));
}

QPixmap screenPixmap(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        QImage sharp = readPicture(doubleSizePath(path));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(doubleSize);
            return QPixmap::fromImage(std::move(sharp));
        }
    }
    // Read into an image first: a pixmap loaded by file name stays in the
    // pixmap cache long after its window is gone.
    return QPixmap::fromImage(readPicture(path));
}

QImage paperSketch(const QString &path, const QPixmap &shown)
{
    if (shown.isNull())
        return {};
    const QImage sharp = readPicture(doubleSizePath(path));
    return sharp.isNull() ? shown.toImage() : sharp;
}
