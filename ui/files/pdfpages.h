#pragma once

// A4 pages laid out from the top down: text measured in the font the page
// really gets, cells side by side, tables that go on to the next page, and
// lines of text across. Lengths are given in millimetres.

#include "app/look.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <vector>

namespace pdfpages {

// The page in millimetres; the painter works in device pixels.
inline constexpr int pdfResolution = 300; // dots per inch
inline constexpr qreal pageMargin = 18;
inline constexpr qreal cellPadding = 1.6;
inline constexpr qreal minimumRowHeight = 6.2;
inline constexpr qreal sectionGap = 4;
// The foot of each page, «Стр. 1 из 2», in the bottom margin, its text this
// far below the margin's top.
inline constexpr qreal footDrop = 6;
inline constexpr qreal footPoints = 9;

constexpr qreal mm(qreal millimetres) { return millimetres * pdfResolution / 25.4; }

// A text broken into lines of a width, in the font the device really draws
// it with, missing faces and glyphs replaced as they are on the page: so the
// height it is given is the height it takes. A word longer than the line is
// broken where it must be, never left to run out of its cell.
class CellText
{
public:
    CellText(const QString &text, const QFont &font, qreal width, QPaintDevice *device)
        : m_layout(glued(text), font, device)
    {
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();
        m_height = y;
    }

    qreal height() const { return m_height; }
    void draw(QPainter &painter, const QPointF &topLeft) const { m_layout.draw(&painter, topLeft); }

private:
    // A caption's closing colon stays on the line of its last word, and the
    // degrees on the line of their number.
    static QString glued(QString text)
    {
        if (text.endsWith(QLatin1StringView(" :")))
            text[text.size() - 2] = QChar::Nbsp;
        return text.replace(QStringLiteral(" °C"), QStringLiteral("\u00A0°C"));
    }

    QTextLayout m_layout;
    qreal m_height = 0;
};

// Where the next thing goes: down the page, and on to a new page when it
// would pass the bottom margin. Nothing is cut off at the page's foot. Given
// the number of pages, each page ends with «Стр. N из M» at its foot; the
// pages are laid out the same with or without it, so a first layout counts them.
class PageFlow
{
public:
    PageFlow(QPdfWriter &writer, QPainter &painter, int pageCount = 0)
        : m_writer(writer), m_painter(painter), m_top(mm(pageMargin)),
          m_bottom(writer.height() - mm(pageMargin)), m_y(m_top), m_pageCount(pageCount)
    {
    }

    QPainter &painter() { return m_painter; }
    qreal left() const { return mm(pageMargin); }
    qreal right() const { return m_writer.width() - mm(pageMargin); }
    qreal y() const { return m_y; }
    qreal pageHeight() const { return m_bottom - m_top; }

    // Continues on a new page unless `height` still fits on this one. Something
    // taller than a whole page starts one of its own.
    bool keep(qreal height) { return m_y + height <= m_bottom || m_y == m_top || newPage(); }

    bool newPage()
    {
        drawFoot();
        return startPage();
    }

    // A new page standing upright or lying across; the pages after it keep
    // its orientation. The page before keeps its own foot.
    bool newPage(QPageLayout::Orientation orientation)
    {
        drawFoot();
        m_writer.setPageOrientation(orientation);
        if (!startPage())
            return false;
        m_bottom = m_writer.height() - mm(pageMargin);
        return true;
    }

    // Ends the last page.
    void finish() { drawFoot(); }
    int page() const { return m_page; }

    // The space taken by what was just drawn at y().
    void advance(qreal height) { m_y += height; }
    // Space between tables; at a page's head there is none to keep.
    void gap() { m_y = std::min(m_y + mm(sectionGap), m_bottom); }

private:
    bool startPage()
    {
        if (!m_writer.newPage())
            return false;
        m_y = m_top;
        ++m_page;
        return true;
    }

    void drawFoot()
    {
        if (m_pageCount <= 0)
            return;
        const QRectF foot(left(), m_bottom, right() - left(), mm(footDrop));
        m_painter.save();
        m_painter.setFont(look::arial(footPoints, false));
        m_painter.setPen(Qt::black);
        m_painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                           QStringLiteral("Стр. %1 из %2").arg(m_page).arg(m_pageCount));
        m_painter.restore();
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    qreal m_top;
    qreal m_bottom;
    qreal m_y;
    int m_page = 1;
    int m_pageCount = 0;
};

// One line of a table: cells side by side, as high as the tallest of them.
class TableRow
{
public:
    struct Cell {
        QString text;
        qreal width = 0; // millimetres
    };

    TableRow(PageFlow &flow, const QList<Cell> &cells, const QFont &font, const QColor &colour,
             const QColor &fill = Qt::transparent)
        : m_colour(colour), m_fill(fill)
    {
        QPaintDevice *device = flow.painter().device();
        m_height = mm(minimumRowHeight);
        for (const Cell &cell : cells) {
            m_cells.push_back({std::make_unique<CellText>(cell.text, font, mm(cell.width - 2 * cellPadding), device),
                               mm(cell.width)});
            m_height = std::max(m_height, m_cells.back().text->height() + 2 * mm(cellPadding));
        }
    }

    qreal height() const { return m_height; }

    // At the flow's place, which the caller has kept room for.
    void draw(PageFlow &flow) const
    {
        QPainter &painter = flow.painter();
        qreal x = flow.left();
        for (const Laid &cell : m_cells) {
            const QRectF box(x, flow.y(), cell.width, m_height);
            painter.fillRect(box, m_fill);
            painter.setPen(QPen(look::fromBgr(look::sheetGrid), mm(0.2)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            painter.setPen(m_colour);
            const qreal textTop = box.top() + (m_height - cell.text->height()) / 2;
            cell.text->draw(painter, QPointF(box.left() + mm(cellPadding), textTop));
            x += cell.width;
        }
        flow.advance(m_height);
    }

private:
    struct Laid {
        std::unique_ptr<CellText> text;
        qreal width = 0;
    };
    std::vector<Laid> m_cells;
    QColor m_colour;
    QColor m_fill;
    qreal m_height = 0;
};

// A table's rows in their order, on one page where the table fits one; a
// longer table continues on the next page, its heading kept with its first row.
bool drawTable(PageFlow &flow, const std::vector<TableRow> &rows, const TableRow *heading);

// A line of text of the given width, no table around it.
bool drawLine(PageFlow &flow, const QString &text, const QFont &font, qreal widthMm);

} // namespace pdfpages
