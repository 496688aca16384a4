/*
 * Turns a design report into a sheet of captioned rows and gives it out as plain text or as an A4
 * PDF. buildSheet() collects the sections; sheetText() and writePdf() both walk that same
 * structure, so a row added there appears in either output. A row without a value is a line of its
 * own in the text and spans both columns on paper. savePdf() wraps the drawing in a file that
 * replaces the target only once the page is complete.
 */
#include "designsheet.h"

#include "buildinfo.h"
#include "design.h"
#include "press.h"
#include "form.h"
#include "look.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace designsheet {
namespace {

using form::text;

// «Стандартный провод: 0,50 мм, …» as the caption «Стандартный провод:» and
// its value, so that caption, blank and value give the sentence back.
Row sentenceRow(const QString &sentence)
{
    // Only the first colon followed by a blank splits: "A: 5" gives "A:" and "5". The colon stays
    // with the caption and the blank is dropped. A sentence without one becomes a caption with no
    // value.
    const qsizetype colon = sentence.indexOf(QLatin1StringView(": "));
    if (colon < 0)
        return {sentence, {}};
    return {sentence.left(colon + 1), sentence.mid(colon + 2)};
}

// The page in millimetres; the painter works in device pixels.
constexpr int pdfResolution = 300; // dots per inch
// Across the 210 mm of A4 the table ends at 18 + 66 + 70 = 154 mm and the sketch begins at 210 -
// 18 - 34 = 158 mm. Widening a column or the sketch eats into the 4 mm between them.
constexpr qreal pageMargin = 18;
constexpr qreal captionWidth = 66;
constexpr qreal valueWidth = 70;
constexpr qreal sketchWidth = 34;
constexpr qreal cellPadding = 1.6;
constexpr qreal minimumRowHeight = 6.2;
constexpr qreal sectionGap = 4;

// An inch is 25.4 mm, so at 300 dots per inch the 18 mm margin is about 212.6 pixels.
constexpr qreal mm(qreal millimetres) { return millimetres * pdfResolution / 25.4; }

// Draws the table downwards from its top left corner. m_y is the top of the next cell, and each
// heading, row or gap moves it on by its own height. The painter is only referred to, so it must
// be active and outlive the table.
class PageTable
{
public:
    PageTable(QPainter &painter, qreal left, qreal top) : m_painter(painter), m_left(left), m_y(top) {}

    qreal bottom() const { return m_y; }

    void heading(const QString &text)
    {
        const QFont font = look::arial(10);
        const QRectF cell(m_left, m_y, mm(captionWidth + valueWidth), rowHeight(font, text, mm(captionWidth + valueWidth)));
        // The grey goes first, so that the border and the text lie over it.
        m_painter.fillRect(cell, QColor(232, 232, 232));
        drawCell(cell, text, font, Qt::black);
        m_y += cell.height();
    }

    void row(const Row &row)
    {
        const QFont font = look::arial(10, false);
        const QColor colour = row.warning ? look::fromBgr(look::red) : QColor(Qt::black);
        // Without a value the caption takes the width of both columns, as warnings and unsplit
        // sentences do.
        if (row.value.isEmpty()) {
            const qreal width = mm(captionWidth + valueWidth);
            const QRectF cell(m_left, m_y, width, rowHeight(font, row.caption, width));
            drawCell(cell, row.caption, font, colour);
            m_y += cell.height();
            return;
        }
        // The taller of the two wrapped texts sets the height of both cells, which keeps their
        // borders level.
        const qreal height =
            std::max(rowHeight(font, row.caption, mm(captionWidth)), rowHeight(font, row.value, mm(valueWidth)));
        drawCell(QRectF(m_left, m_y, mm(captionWidth), height), row.caption, font, colour);
        drawCell(QRectF(m_left + mm(captionWidth), m_y, mm(valueWidth), height), row.value, font, colour);
        m_y += height;
    }

    void gap() { m_y += mm(sectionGap); }

private:
    qreal rowHeight(const QFont &font, const QString &text, qreal width) const
    {
        // Measured for the painter's device, since metrics at screen resolution would not fit text
        // drawn at 300 dots per inch.
        const QFontMetricsF metrics(font, m_painter.device());
        // The huge height leaves the text free to wrap by width alone. The padding taken off both
        // sides must match drawCell(), or the lines would break differently when drawn.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, width - 2 * mm(cellPadding), 1e6),
                                                   Qt::TextWordWrap, text);
        return std::max(mm(minimumRowHeight), needed.height() + 2 * mm(cellPadding));
    }

    void drawCell(const QRectF &cell, const QString &text, const QFont &font, const QColor &colour)
    {
        m_painter.setPen(QPen(QColor(150, 150, 150), mm(0.2)));
        // Outline only: a filled rectangle would cover the heading's grey.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(cell);
        m_painter.setFont(font);
        // The border and the text share the painter's pen, so the text colour can be set only
        // after the border is drawn.
        m_painter.setPen(colour);
        m_painter.drawText(cell.adjusted(mm(cellPadding), mm(cellPadding), -mm(cellPadding), -mm(cellPadding)),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    }

    QPainter &m_painter;
    qreal m_left;
    qreal m_y;
};

} // namespace

WireTexts wireTexts(const kalyx::DesignReport &report)
{
    const kalyx::WireSentences &wires = report.shown.wires;
    // Matched by position: the order here must follow the members of WireTexts.
    return {text(wires.primaryWire),    text(wires.primaryTurns), text(wires.secondaryWire),
            text(wires.secondaryTurns), text(wires.fill),         text(wires.overfill)};
}

Sheet buildSheet(const kalyx::DesignReport &report, std::string_view decimalSeparator)
{
    const kalyx::DesignInput &input = report.input;
    const auto fieldRows = [&](form::Frame frame) {
        QList<Row> rows;
        for (std::size_t i = 0; i < form::fields.size(); ++i) {
            // The ring core has no H: its field is hidden and takes no part in the design.
            if (form::fields[i].frame != frame || (i == form::heightField && !kalyx::usesHeight(input.coreType)))
                continue;
            // The field table holds pointers to members of the input, so one loop reads whichever
            // value belongs to the field.
            rows.append({text(form::fields[i].caption),
                         text(kalyx::numberText(input.*form::fields[i].value, decimalSeparator))});
        }
        return rows;
    };
    const auto resultRows = [&](form::Frame frame) {
        QList<Row> rows;
        for (const form::ResultItem &item : form::results) {
            if (item.frame != frame)
                continue;
            // The enumerator's number is the index into the shown texts; the core type and sheet
            // thickness below index their tables likewise, so the orders must agree.
            rows.append({text(item.caption), text(report.shown.texts[std::size_t(item.result)])});
            // On paper the red of the core power is lost: the warning says it instead.
            if (item.result == kalyx::Result::CorePower && report.shown.coreWarning)
                rows.append({text(kalyx::coreWarningText), {}, true});
        }
        return rows;
    };
    const WireTexts wires = wireTexts(report);

    Section inputs{form::heading(form::Frame::Inputs), fieldRows(form::Frame::Inputs)};
    // Core type and thickness are single choices, so their frame headings serve as row captions
    // inside the inputs section.
    inputs.rows.append({form::heading(form::Frame::Core), text(form::coreTypes[std::size_t(input.coreType)].caption)});
    inputs.rows.append(fieldRows(form::Frame::Core));
    inputs.rows.append({form::heading(form::Frame::Thickness),
                        text(form::thicknesses[std::size_t(input.sheetThickness)].caption)});

    Section results{form::heading(form::Frame::Results), resultRows(form::Frame::Results)};
    Section primary{form::heading(form::Frame::Primary), resultRows(form::Frame::Primary)};
    primary.rows.append({sentenceRow(wires.primaryWire), sentenceRow(wires.primaryTurns)});
    Section secondary{form::heading(form::Frame::Secondary), resultRows(form::Frame::Secondary)};
    secondary.rows.append({sentenceRow(wires.secondaryWire), sentenceRow(wires.secondaryTurns)});

    // This section has no heading, and its overfill row is added only when there is a text for it.
    Section fill{{}, {sentenceRow(wires.fill)}};
    if (!wires.overfill.isEmpty())
        fill.rows.append({wires.overfill, {}, true});

    return {QLatin1StringView(buildinfo::programTitle), text(form::windowTitle),
            {inputs, results, primary, secondary, fill}};
}

QString sheetText(const Sheet &sheet)
{
    QString text = sheet.programTitle + u'\n' + sheet.windowTitle + u'\n';
    for (const Section &section : sheet.sections) {
        text += u'\n';
        if (!section.heading.isEmpty())
            text += section.heading + u'\n';
        // Caption, blank and value joined again restore the sentence that sentenceRow() split.
        for (const Row &row : section.rows)
            text += (row.value.isEmpty() ? row.caption : row.caption + u' ' + row.value) + u'\n';
    }
    return text;
}

QString copiedText(const Sheet &sheet, const kalyx::DesignReport &report, const kalyx::PlanAssumptions &assumptions,
                   std::string_view decimalSeparator)
{
    const std::string plan = kalyx::planSection(kalyx::planTexts(report.plan, assumptions, decimalSeparator));
    // The sheet's text already ends its last line, so this line break leaves one blank line before
    // the plan.
    return sheetText(sheet) + u'\n' + text(plan) + u'\n';
}

QString suggestedFileName(const kalyx::DesignInput &input, std::string_view decimalSeparator)
{
    // Both voltages go in with one arg() call; if they read 220 and 12, the name is «Трансформатор
    // 220-12 В.pdf».
    return QStringLiteral("Трансформатор %1-%2 В.pdf")
        .arg(text(kalyx::numberText(input.primaryVoltage, decimalSeparator)),
             text(kalyx::numberText(input.secondaryVoltage, decimalSeparator)));
}

bool writePdf(const Sheet &sheet, const QImage &sketch, QIODevice *device)
{
    QPdfWriter writer(device);
    // With no margins in the layout, the painter's origin is the corner of the paper and
    // pageMargin is the only margin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(pdfResolution);
    writer.setTitle(sheet.windowTitle);
    writer.setCreator(sheet.programTitle);

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // A line drawing: no JPEG blur around its lines.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);

    const qreal left = mm(pageMargin);
    qreal y = mm(pageMargin);
    const QFont titleFont = look::arial(14);
    const QFont subtitleFont = look::arial(11, false);
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    const qreal titleHeight = QFontMetricsF(titleFont, &writer).height();
    painter.drawText(QRectF(left, y, mm(captionWidth + valueWidth), titleHeight), Qt::AlignLeft, sheet.programTitle);
    y += titleHeight;
    painter.setFont(subtitleFont);
    const qreal subtitleHeight = QFontMetricsF(subtitleFont, &writer).height();
    painter.drawText(QRectF(left, y, mm(captionWidth + valueWidth), subtitleHeight), Qt::AlignLeft,
                     sheet.windowTitle);
    y += subtitleHeight + mm(sectionGap);

    // The sketch beside the inputs, at the right-hand margin, as wide whatever
    // its pixels: a sharper rendition only makes its lines finer.
    if (!sketch.isNull()) {
        const qreal width = mm(sketchWidth);
        // Keeps the proportions: a sketch of 200 by 300 pixels is drawn 34 by 51 mm. The null
        // check above also keeps the width from being zero here.
        const qreal height = width * sketch.height() / sketch.width();
        const qreal x = writer.width() - mm(pageMargin) - width;
        painter.drawImage(QRectF(x, y, width, height), sketch);
    }

    PageTable table(painter, left, y);
    for (const Section &section : sheet.sections) {
        if (!section.heading.isEmpty())
            table.heading(section.heading);
        for (const Row &row : section.rows)
            table.row(row);
        table.gap();
    }
    // Ending the painter finishes the document, which has to happen before savePdf() commits the
    // file.
    return painter.end();
}

QString savePdf(const Sheet &sheet, const QImage &sketch, const QString &path)
{
    // What went wrong in the user's words, then the system's reason.
    const auto failure = [](const char *what, const QSaveFile &file) {
        return QString::fromUtf8(what) + QStringLiteral(" (") + file.errorString() + u')';
    };
    // QSaveFile writes to a temporary file, so one already at the path stays as it was until
    // commit() succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure("не удалось создать файл", file);
    if (!writePdf(sheet, sketch, &file)) {
        file.cancelWriting();
        return QStringLiteral("не удалось построить страницу");
    }
    // A write that failed earlier, on a full disk for instance, also makes commit() fail; a rename
    // error means the new file could not take the old one's place.
    if (!file.commit())
        return failure(file.error() == QFileDevice::RenameError ? "не удалось заменить файл" : "не удалось записать файл",
                       file);
    // An empty text means success.
    return {};
}

} // namespace designsheet
