/*
 * Puts tables and single lines on a PageFlow: room is asked for first, which may turn the page,
 * then the drawing is done at the flow's place. False means that a new page could not be started.
 */
#include "files/pdfpages.h"

namespace pdfpages {

bool drawTable(PageFlow &flow, const std::vector<TableRow> &rows, const TableRow *heading)
{
    qreal whole = heading ? heading->height() : 0;
    for (const TableRow &row : rows)
        whole += row.height();
    // What a table taller than a page asks for instead: its heading and first row, so that the
    // heading is not left alone at a page's foot. The heading is not repeated on later pages.
    const qreal headed = (heading ? heading->height() : 0) + (rows.empty() ? 0 : rows.front().height());
    if (!flow.keep(whole <= flow.pageHeight() ? whole : headed))
        return false;
    if (heading)
        heading->draw(flow);
    for (const TableRow &row : rows) {
        if (!flow.keep(row.height()))
            return false;
        row.draw(flow);
    }
    flow.gap();
    return true;
}

bool drawLine(PageFlow &flow, const QString &text, const QFont &font, qreal widthMm)
{
    const CellText line(text, font, mm(widthMm), flow.painter().device());
    if (!flow.keep(line.height()))
        return false;
    flow.painter().setPen(Qt::black);
    line.draw(flow.painter(), QPointF(flow.left(), flow.y()));
    flow.advance(line.height());
    return true;
}

} // namespace pdfpages
