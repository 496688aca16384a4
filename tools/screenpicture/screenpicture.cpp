// kalyx_screenpicture PICTURE OUTPUT
// Reads one of the program's own pictures and writes it laid out as the
// screen takes it (ui/app/screenpicture.h). Run by the build on the machine
// that builds, also when the program is built for another system.

#include "app/screenpicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: kalyx_screenpicture PICTURE OUTPUT\n", stderr);
        return 2;
    }
    QImageReader reader(arguments[1]);
    QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "kalyx_screenpicture: %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(reader.errorString()));
        return 1;
    }
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    const screenpicture::Header header{screenpicture::layoutMark, quint32(picture.width()),
                                       quint32(picture.height()), quint32(picture.format())};
    QSaveFile output(arguments[2]);
    bool written = output.open(QIODevice::WriteOnly)
                   && output.write(reinterpret_cast<const char *>(&header), sizeof header) == qint64(sizeof header);
    const qint64 rowBytes = qint64(picture.width()) * 4;
    for (int y = 0; written && y < picture.height(); ++y)
        written = output.write(reinterpret_cast<const char *>(picture.constScanLine(y)), rowBytes) == rowBytes;
    if (!written || !output.commit()) {
        std::fprintf(stderr, "kalyx_screenpicture: %s: %s\n", qPrintable(arguments[2]),
                     qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
