#include "files/designsheet.h"

#include "buildinfo.h"
#include "plan/coildrawing.h"
#include "design.h"
#include "app/form.h"
#include "app/look.h"
#include "files/pdfpages.h"
#include "press.h"
#include "storage/savewriter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <vector>
#include <iterator>
#include <memory>
#include <new>

namespace designsheet {
namespace {

using form::text;
using pdfpages::CellText;
using pdfpages::PageFlow;
using pdfpages::TableRow;
using pdfpages::drawTable;
using pdfpages::mm;
using pdfpages::pageMargin;
using pdfpages::pdfResolution;

// On paper and in the copy a caption ends in « :» and its blanks come one at
// a time, whatever the window's own caption looks like.
QString captionText(const QString &caption)
{
    QString plain = caption.simplified();
    if (plain.endsWith(u':'))
        plain.chop(1);
    return plain.trimmed() + QStringLiteral(" :");
}

Row captionRow(const QString &caption, const QString &value, bool warning = false)
{
    return {captionText(caption), value.simplified(), warning};
}

// A number with its unit after it, once: only where the caption names none.
template <class Item>
QString withUnit(const QString &number, const Item &item)
{
    if (form::namesUnit(item.caption) || *item.unit == '\0')
        return number;
    return number + u' ' + text(item.unit);
}

Row noteRow(const QString &note, bool warning) { return {note.simplified(), {}, warning}; }

// «Стандартный провод: 0,50 мм, …» as the caption «Стандартный провод :» and
// its value.
Row sentenceRow(const kalyx::Sentence &sentence)
{
    return captionRow(text(sentence.caption), text(sentence.value));
}

Row planRow(const kalyx::PlanRow &row, bool warning = false)
{
    return captionRow(text(row.caption), text(row.value), warning);
}

PlanPage planPage(const kalyx::DesignReport &report, const kalyx::PlanPresentation &presented)
{
    // The report's plan is the one laid under these assumptions.
    const kalyx::CoilPlan &plan = report.plan;
    const kalyx::PlanTexts &texts = presented.texts;
    PlanPage page;
    page.title = text(kalyx::planTitle);
    page.heading = text(report.heading);
    for (const kalyx::PlanRow &head : texts.heads)
        page.windingTitles.append(head.value.empty() ? text(head.caption)
                                                     : text(head.caption) + QStringLiteral(" : ") + text(head.value));
    // A row of the table from the figure each winding has in it; the
    // primary's blank where it has none.
    const auto windingRow = [&texts](const auto &figureOf) {
        WindingRow row;
        for (std::size_t winding = 0; winding < texts.windings.size(); ++winding) {
            const kalyx::PlanRow *figure = figureOf(winding);
            if (row.caption.isEmpty() && figure)
                row.caption = captionText(text(figure->caption));
            row.figures.append(figure ? text(figure->value).simplified() : QString());
        }
        return row;
    };
    // The rows before and after a winding's eight where the plan shows them,
    // as the window does; a secondaries' row leaves the primary's cell empty.
    const auto setRows = [&](std::initializer_list<kalyx::SetRow> rows) {
        for (const kalyx::SetRow which : rows) {
            const kalyx::TableRow &table = kalyx::setRowTable[std::size_t(which)];
            if (!kalyx::rowShown(table, texts, 1))
                continue;
            page.windings.append(windingRow([&, which](std::size_t winding) -> const kalyx::PlanRow * {
                return kalyx::rowShown(table, texts, winding) ? &texts.setRows[winding][which] : nullptr;
            }));
        }
    };
    setRows({kalyx::SetRow::Wire, kalyx::SetRow::Density});
    for (std::size_t i = 0; i < kalyx::windingRowCount; ++i)
        page.windings.append(
            windingRow([&texts, i](std::size_t winding) { return &texts.windings[winding][i]; }));
    setRows({kalyx::SetRow::Voltage, kalyx::SetRow::Turns});
    if (kalyx::rowShown(kalyx::leadRow, texts))
        page.outcome.append({planRow(texts.totalPower, plan.power && !plan.power->sufficient),
                             planRow(texts.primaryCurrent)});
    for (std::size_t i = 0; i < kalyx::summaryRowCount; ++i)
        if (kalyx::rowShown(kalyx::summaryRowTable[i], texts))
            page.outcome.append(planRow(texts.*kalyx::PlanTexts::summaryRows[i], presented.summaryWarns[i]));
    page.assumptions.heading = captionText(text(kalyx::assumptionsTitle));
    for (const kalyx::PlanRow &row : texts.assumptions)
        page.assumptions.rows.append(planRow(row));
    page.section = presented.section;
    page.drawing = presented.drawing;
    page.copied = text(presented.copied);
    return page;
}

// --- The pages -----------------------------------------------------------------

// The sheet's columns, in millimetres.
constexpr qreal captionWidth = 66;
constexpr qreal valueWidth = 70;
constexpr qreal tableWidth = captionWidth + valueWidth;
constexpr qreal sketchWidth = 34;
// The plan's page uses the whole width between the margins: the windings'
// figures side by side, the long captions of the outcome and the drawing.
// Up to four windings the page stands upright; five and six lie across it.
constexpr qreal portraitWidth = 210;
constexpr qreal landscapeWidth = 297;
constexpr std::size_t mostUprightWindings = 4;
constexpr qreal planCaptionWidth = 50;
constexpr qreal outcomeCaptionWidth = 100;
// The assumptions, and the drawing beside them.
constexpr qreal assumptionCaptionWidth = 60;
constexpr qreal assumptionValueWidth = 26;
constexpr qreal drawingGap = 4;
constexpr qreal drawingHeight = 90;

QFont titleFont() { return look::arial(14); }
QFont subtitleFont() { return look::arial(11, false); }
QFont headingFont() { return look::arial(10); }
QFont rowFont() { return look::arial(10, false); }

const QColor headingFill = look::fromBgr(look::sheetHeading);

QColor rowColour(const Row &row) { return look::fromBgr(row.warning ? look::red : look::black); }

// The widths of a table of captions and values, in millimetres.
struct Columns {
    qreal caption = captionWidth;
    qreal value = valueWidth;
    qreal whole() const { return caption + value; }
};

TableRow headingRow(PageFlow &flow, const QString &heading, Columns columns)
{
    return TableRow(flow, {{heading, columns.whole()}}, headingFont(), Qt::black, headingFill);
}

TableRow tableRow(PageFlow &flow, const Row &row, Columns columns)
{
    if (row.value.isEmpty())
        return TableRow(flow, {{row.caption, columns.whole()}}, rowFont(), rowColour(row));
    return TableRow(flow, {{row.caption, columns.caption}, {row.value, columns.value}}, rowFont(), rowColour(row));
}

bool drawSection(PageFlow &flow, const Section &section, Columns columns = {})
{
    std::vector<TableRow> rows;
    for (const Row &row : section.rows)
        rows.push_back(tableRow(flow, row, columns));
    if (section.heading.isEmpty())
        return drawTable(flow, rows, nullptr);
    const TableRow heading = headingRow(flow, section.heading, columns);
    return drawTable(flow, rows, &heading);
}

// A line of text across the sheet's tables, no table around it.
bool drawTitle(PageFlow &flow, const QString &title, const QFont &font)
{
    return pdfpages::drawLine(flow, title, font, tableWidth);
}

bool drawDesign(PageFlow &flow, const Sheet &sheet, const QImage &sketch)
{
    if (!drawTitle(flow, sheet.programTitle, titleFont()) || !drawTitle(flow, sheet.windowTitle, subtitleFont()))
        return false;
    if (!sheet.heading.isEmpty() && !drawTitle(flow, sheet.heading, subtitleFont()))
        return false;
    flow.gap();
    // The sketch beside the inputs, at the right-hand margin, as wide whatever
    // its pixels: a sharper rendition only makes its lines finer.
    if (!sketch.isNull()) {
        const qreal width = mm(sketchWidth);
        const qreal height = width * sketch.height() / sketch.width();
        flow.painter().drawImage(QRectF(flow.right() - width, flow.y(), width, height), sketch);
    }
    for (const Section &section : sheet.sections)
        if (!drawSection(flow, section))
            return false;
    return true;
}

QString scaleText(int reduction) { return QStringLiteral("Масштаб 1:%1").arg(reduction); }

// What the drawing is printed at, 1:N: 1:1 where the core fits the area so, a
// bobbin laid on the paper matching it, else the first of 1:2, 1:5, 1:10,
// 1:20, … at which it fits.
int drawingReduction(const QPainter &painter, const QRectF &area, const PlanPage &page)
{
    const double largest = coildrawing::geometry(painter, area, page.section, page.drawing).scale / mm(1);
    for (int decade = 1;; decade *= 10)
        for (const int step : {1, 2, 5})
            if (1.0 / (step * decade) <= largest || decade >= 100'000'000)
                return step * decade;
}

bool drawPlan(PageFlow &flow, const PlanPage &page)
{
    const bool across = std::size_t(page.windingTitles.size()) > mostUprightWindings;
    const qreal planWidth = (across ? landscapeWidth : portraitWidth) - 2 * pageMargin;
    if (!flow.newPage(across ? QPageLayout::Landscape : QPageLayout::Portrait) ||
        !drawTitle(flow, page.title, titleFont()) || !pdfpages::drawLine(flow, page.heading, subtitleFont(), planWidth))
        return false;
    flow.gap();

    const qreal figureWidth = (planWidth - planCaptionWidth) / qreal(std::max<qsizetype>(page.windingTitles.size(), 1));
    const auto cells = [&](const QString &caption, const QStringList &figures) {
        QList<TableRow::Cell> row{{caption, planCaptionWidth}};
        for (const QString &figure : figures)
            row.append({figure, figureWidth});
        return row;
    };
    std::vector<TableRow> windings;
    for (const WindingRow &row : page.windings)
        windings.emplace_back(flow, cells(row.caption, row.figures), rowFont(), Qt::black);
    const TableRow heads(flow, cells({}, page.windingTitles), headingFont(), Qt::black, headingFill);
    const Columns wide{outcomeCaptionWidth, planWidth - outcomeCaptionWidth};
    if (!drawTable(flow, windings, &heads) || !drawSection(flow, {{}, page.outcome}, wide))
        return false;

    // The assumptions and, beside them, the coil to scale they give: kept
    // together on one page.
    const Columns narrow{assumptionCaptionWidth, assumptionValueWidth};
    qreal tableHeight = headingRow(flow, page.assumptions.heading, narrow).height();
    for (const Row &row : page.assumptions.rows)
        tableHeight += tableRow(flow, row, narrow).height();
    const qreal height = std::max(tableHeight, mm(drawingHeight));
    if (!flow.keep(height))
        return false;
    const qreal top = flow.y();
    if (!drawSection(flow, page.assumptions, narrow))
        return false;
    const qreal drawingLeft = flow.left() + mm(narrow.whole() + drawingGap);
    // The drawing, and under it a line that states its scale.
    const qreal width = flow.right() - drawingLeft;
    QPaintDevice *device = flow.painter().device();
    const qreal lineHeight = CellText(scaleText(1), rowFont(), width, device).height();
    const QRectF area(drawingLeft, top, width, mm(drawingHeight) - lineHeight);
    const int reduction = drawingReduction(flow.painter(), area, page);
    coildrawing::paint(flow.painter(), area, page.section, page.drawing, mm(1) / reduction);
    flow.painter().setPen(Qt::black);
    // Centred under the core, as far as the drawing's room lets it.
    const QString scale = scaleText(reduction);
    const qreal scaleWidth = std::min(width, QFontMetricsF(rowFont(), device).horizontalAdvance(scale) + 1);
    const QRectF core = coildrawing::coreBox(flow.painter(), area, page.section, page.drawing, mm(1) / reduction);
    const qreal centre = core.isEmpty() ? area.center().x() : core.center().x();
    const qreal scaleLeft = std::clamp(centre - scaleWidth / 2, drawingLeft, flow.right() - scaleWidth);
    CellText(scale, rowFont(), scaleWidth, device).draw(flow.painter(), QPointF(scaleLeft, area.bottom()));
    flow.advance(std::max(0.0, top + height - flow.y()));
    return true;
}

} // namespace

Sheet buildSheet(const kalyx::DesignReport &report)
{
    const kalyx::DesignInput &input = report.input;
    const kalyx::PlanPresentation presented = kalyx::presentPlan(report);
    const auto fieldRows = [&](form::Frame frame) {
        QList<Row> rows;
        for (std::size_t i = 0; i < form::fields.size(); ++i) {
            // The ring core has no H: its field is hidden and takes no part in the design.
            if (form::fields[i].frame != frame || (i == form::heightField && !kalyx::usesHeight(input.coreType)))
                continue;
            const form::FieldItem &field = form::fields[i];
            rows.append(captionRow(text(field.caption), withUnit(text(report.readNumbers[i]), field)));
        }
        return rows;
    };
    const auto resultRows = [&](form::Frame frame) {
        QList<Row> rows;
        for (const form::ResultItem &item : form::results) {
            if (item.frame != frame)
                continue;
            rows.append(captionRow(text(form::caption(item, report.allWindings)),
                                   withUnit(text(report.shown.texts[std::size_t(item.result)]), item)));
            // On paper the red of the core power is lost: the warning says it instead.
            if (item.result == kalyx::Result::CorePower && report.shown.coreWarning)
                rows.append(noteRow(text(kalyx::coreWarningText), true));
        }
        return rows;
    };
    const kalyx::WireSentences &wires = report.wireShown;

    Section inputs{form::heading(form::Frame::Inputs), fieldRows(form::Frame::Inputs)};
    inputs.rows.append(
        captionRow(form::heading(form::Frame::Core), text(form::coreTypes[std::size_t(input.coreType)].caption)));
    inputs.rows.append(fieldRows(form::Frame::Core));
    inputs.rows.append(
        captionRow(form::heading(form::Frame::Thickness), text(report.thicknessShown)));

    Section results{form::heading(form::Frame::Results), resultRows(form::Frame::Results)};
    Section primary{form::heading(form::Frame::Primary), resultRows(form::Frame::Primary)};
    primary.rows.append({sentenceRow(wires.primaryWire), sentenceRow(wires.primaryTurns)});
    Section secondary{form::heading(form::Frame::Secondary), resultRows(form::Frame::Secondary)};
    secondary.rows.append({sentenceRow(wires.secondaryWire), sentenceRow(wires.secondaryTurns),
                           planRow(presented.turnsToWind)});

    Section fill{{}, {sentenceRow(wires.fill)}};
    if (!report.planSentences.fillWarning.empty())
        fill.rows.append(noteRow(text(report.planSentences.fillWarning), true));

    return {QLatin1StringView(buildinfo::programTitle),
            text(form::windowTitle),
            report.allWindings ? text(report.heading) : QString(),
            {inputs, results, primary, secondary, fill},
            planPage(report, presented)};
}

QString sheetText(const Sheet &sheet)
{
    QString text = sheet.programTitle + u'\n' + sheet.windowTitle + u'\n';
    if (!sheet.heading.isEmpty())
        text += sheet.heading + u'\n';
    for (const Section &section : sheet.sections) {
        text += u'\n';
        if (!section.heading.isEmpty())
            text += section.heading + u'\n';
        for (const Row &row : section.rows)
            text += (row.value.isEmpty() ? row.caption : row.caption + u' ' + row.value) + u'\n';
    }
    return text;
}

QString copiedText(const Sheet &sheet)
{
    return sheetText(sheet) + u'\n' + sheet.plan.copied + u'\n';
}

QString suggestedName(const kalyx::DesignReport &report)
{
    // A word that tells the three core types apart, as a file list shows them side by side.
    static_assert(kalyx::coreWords.size() == form::coreTypes.size());
    return QStringLiteral("Трансформатор %1-%2 В %3 А, %4")
        .arg(text(report.readNumbers[0]), text(report.readNumbers[1]), text(report.readNumbers[2]),
             text(kalyx::coreWords[std::size_t(report.input.coreType)]));
}

namespace {

// Hands every write on to a device, opening it for writing if it is closed,
// and notes whether each write took all its bytes.
class WriteWatch : public QIODevice
{
public:
    explicit WriteWatch(QIODevice *target) : m_target(target) {}

    bool open(OpenMode mode) override
    {
        if (!m_target || !(m_target->isOpen() || m_target->open(mode)) || !m_target->isWritable())
            return false;
        return QIODevice::open(mode);
    }
    bool isSequential() const override { return true; }
    bool allWritten() const { return m_allWritten; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = m_target->write(data, size);
        if (written != size)
            m_allWritten = false;
        return written;
    }

private:
    QIODevice *m_target = nullptr;
    bool m_allWritten = true;
};

// The pages, with «Стр. N из M» at their feet when the count is known; how
// many there were. Out of memory, it throws std::bad_alloc and leaves the
// painter and the writer as they are: ending a page would run out again,
// from a destructor, which ends the program.
std::optional<int> writePages(const Sheet &sheet, const QImage &sketch, QIODevice *device, int pageCount)
{
    auto writer = std::make_unique<QPdfWriter>(device);
    auto painter = std::make_unique<QPainter>();
    try {
        writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer->setResolution(pdfResolution);
        writer->setTitle(sheet.windowTitle);
        writer->setCreator(sheet.programTitle);
        if (!painter->begin(writer.get()))
            return std::nullopt;
        // A line drawing: no JPEG blur around its lines.
        painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
        PageFlow flow(*writer, *painter, pageCount);
        const bool drawn = drawDesign(flow, sheet, sketch) && drawPlan(flow, sheet.plan);
        if (drawn)
            flow.finish();
        if (!painter->end() || !drawn)
            return std::nullopt;
        return flow.page();
    } catch (const std::bad_alloc &) {
        (void)painter.release();
        (void)writer.release();
        throw;
    }
}

} // namespace

bool writePdf(const Sheet &sheet, const QImage &sketch, QIODevice *device)
{
    // Laid out once to count the pages, then again with the count at their feet.
    QBuffer counted;
    if (!counted.open(QIODevice::WriteOnly))
        return false;
    const std::optional<int> pages = writePages(sheet, sketch, &counted, 0);
    if (!pages)
        return false;
    // Qt's PDF engine opens a closed device itself and passes over a failed
    // write: the pages go through a device that notes one.
    WriteWatch watched(device);
    return watched.open(QIODevice::WriteOnly) && writePages(sheet, sketch, &watched, *pages) == pages
           && watched.allWritten();
}

QString savePdf(const Sheet &sheet, const QImage &sketch, const savetarget::Seen &asked)
{
    if (!look::drawsLetters(rowFont()))
        return QStringLiteral("в системе не найдено шрифтов, и на страницах не было бы ни слова");
    QBuffer pages;
    if (!pages.open(QIODevice::WriteOnly) || !writePdf(sheet, sketch, &pages))
        return QStringLiteral("не удалось построить страницу");
    return savetarget::failureText(asked, savetarget::writeFile(asked, pages.data()));
}

} // namespace designsheet
