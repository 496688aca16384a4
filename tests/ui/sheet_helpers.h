#pragma once

// What the tests of the saved winding sheet share: a design entered as the
// user enters it, a main window that answers the file question itself, and
// the pages read back with poppler's tools as a reader sees them: their text,
// the pictures they embed and a page rendered as an image.

#include "windows/designactions.h"
#include "window_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sheet_helpers {

// One design as the user enters it: the core type, the sheet thickness and the seven field texts.
struct Design {
    QString coreOption;
    QString sheetOption;
    QStringList fields;
};

// A core type already chosen is not clicked again, so the laminated core keeps
// the built-in sketch.
inline void enter(const QWidget &window, const Design &design)
{
    if (!window_helpers::control<QAbstractButton>(window, design.coreOption)->isChecked())
        window_helpers::press(window, design.coreOption);
    window_helpers::press(window, design.sheetOption);
    window_helpers::fillFields(window, design.fields);
    window_helpers::press(window, QStringLiteral("Command1"));
}

// The copied design without the plan of its coil, which follows it as a
// section of its own: what the first page of the sheet shows.
inline QString designPart(const QString &copied)
{
    const qsizetype plan = copied.indexOf(QStringLiteral("\nПлан намотки :\n"));
    return plan < 0 ? copied : copied.left(plan + 1);
}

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

// A page as a reader shows or prints it, at the given resolution.
inline QImage renderedPage(const QString &pdf, int dotsPerInch, int page = 1)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no temporary folder");
    const QString stem = folder.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                                         number, QStringLiteral("-l"), number, QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The number of pages, as pdfinfo counts them.
inline int pageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption);
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The words of one page in the order they were drawn, with its foot.
inline QStringList pageWordsWithFoot(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), number,
                                                 QStringLiteral("-l"), number, pdf, QStringLiteral("-")})
        .simplified()
        .split(u' ', Qt::SkipEmptyParts);
}

// The foot of the page, «Стр. 1 из 2», drawn last; empty when it has none.
inline QString pageFoot(const QString &pdf, int page)
{
    const QStringList words = pageWordsWithFoot(pdf, page);
    if (words.size() < 4 || words[words.size() - 4] != QStringLiteral("Стр.") || words[words.size() - 2] != QStringLiteral("из"))
        return {};
    return words.mid(words.size() - 4).join(u' ');
}

// The words of one page in the order they were drawn, without its foot.
inline QStringList pageWords(const QString &pdf, int page)
{
    QStringList words = pageWordsWithFoot(pdf, page);
    if (!pageFoot(pdf, page).isEmpty())
        words.resize(words.size() - 4);
    return words;
}

} // namespace sheet_helpers
