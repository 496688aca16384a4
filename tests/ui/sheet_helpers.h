#pragma once

// What the tests of the saved winding sheet share: a main window that answers
// the file question itself, and the page read back with poppler's tools as a
// reader sees it: the pictures it embeds and the page rendered as an image.

#include "designactions.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sheet_helpers {

// Answers the file question with a set path instead of a dialog.
template <class Window>
class Answering : public Window
{
public:
    Answering()
    {
        this->designActions()->setSheetPathQuestion([this](const QString &suggested) {
            offered << suggested;
            return answer;
        });
    }

    QString answer;
    QStringList offered;
};

// The standard output of a poppler tool; a missing or failing tool ends the run.
inline QString runTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        qFatal("%s is missing: install poppler-utils", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(tool));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A picture as `pdfimages -list` describes it.
struct PdfImage {
    QSize pixels;
    QString encoding; // "image" for pixels kept as they are, "jpeg" for JPEG
    QSizeF ppi;       // pixels per inch on the page
    QImage image;     // the pixels, taken out of the file
};

// The pictures of the PDF file in their order on the page.
inline QList<PdfImage> pdfImages(const QString &pdf)
{
    QList<PdfImage> images;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(u'\n', Qt::SkipEmptyParts);
    // Two header lines, then page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio.
    for (qsizetype line = 2; line < lines.size(); ++line) {
        const QStringList columns = lines[line].split(u' ', Qt::SkipEmptyParts);
        images.append({QSize(columns.value(3).toInt(), columns.value(4).toInt()), columns.value(8),
                       QSizeF(columns.value(12).toDouble(), columns.value(13).toDouble()), {}});
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");
    runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, folder.filePath(QStringLiteral("image"))});
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < images.size() && i < files.size(); ++i)
        images[i].image = QImage(folder.filePath(files[i]));
    return images;
}

// The first page as a reader shows or prints it, at the given resolution.
inline QImage renderedPage(const QString &pdf, int dotsPerInch)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");
    const QString stem = folder.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace sheet_helpers
