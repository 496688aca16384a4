#pragma once

// The winding sheet of one design: what the user takes from the screen to the
// workshop. It repeats the inputs as they were read and the ten results under the
// window's own captions, adds the standard wire and whole turns of each winding
// and the window fill, and is rendered as plain text or as A4 PDF pages: the
// design on the first, the plan of the coil with its drawing on the next.
// Every caption ends in « :», and blanks come one at a time.

#include "coilsection.h"
#include "design.h"
#include "plantexts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <string_view>

class QImage;
class QIODevice;

namespace savetarget {
struct Seen;
}

namespace kalyx {
struct DesignReport;
struct PlanAssumptions;
} // namespace kalyx

namespace designsheet {

// A caption and its value; a row without a value is a note across the table.
struct Row {
    QString caption;
    QString value;
    bool warning = false;
};

struct Section {
    QString heading; // may be empty
    QList<Row> rows;
};

// A row of the plan table: a caption and the figure of each winding, the
// primary first.
struct WindingRow {
    QString caption;
    QStringList figures;
};

// The plan of the coil, on a page of its own: upright for up to four
// windings, across the sheet for five and six, so that no column is cut.
struct PlanPage {
    QString title;              // «План намотки»
    QString heading;            // the design it plans, in one line
    QStringList windingTitles;  // the heads of the table's columns, with extra windings their U and I
    QList<WindingRow> windings; // turns, layers, build, wire, copper, resistance; with extra windings the wire and the voltages too
    QList<Row> outcome;         // the fit, the verdict, the loss, and the voltage and the turns or the total power
    Section assumptions;
    // What the drawing is drawn from.
    kalyx::CoilSection section; // the drawing
    kalyx::DrawingLabels drawing;
    // The plan in lines, as the copied design ends with it.
    QString copied;
};

struct Sheet {
    QString programTitle;
    QString windowTitle;
    // Under the titles, with extra windings or winding II tapped: the design in
    // one line, as the plan's page names it, so that every page names the
    // same transformer. Empty for the press's own design of one secondary.
    QString heading;
    QList<Section> sections;
    PlanPage plan;
};

// The inputs and results under the captions of the main window's form, and
// the report's plan of the coil with the assumptions it was laid under.
Sheet buildSheet(const kalyx::DesignReport &report);

// One line per row of the first page, «caption value»; the titles and each
// heading on lines of their own, an empty line before every section.
QString sheetText(const Sheet &sheet);

// «Трансформатор 230-24 В 1,5 А, кольцевой», the name a file of the design is
// offered under before its suffix, from the voltages and the load current as
// they were read and a word for the core type.
QString suggestedName(const kalyx::DesignReport &report);

// A4 pages: the titles, the core sketch (when there is one) and the sections
// as a table; then, on a page of its own, the plan's tables and the drawing of
// the coil. Each row is measured in the font the page really gets, and a
// table that does not fit continues on the next page. The device is opened
// for writing if it is closed; false when it cannot be, or cannot be painted
// on, or does not take every byte.
bool writePdf(const Sheet &sheet, const QImage &sketch, QIODevice *device);

// Writes the pages as the file the user was asked about, as
// savetarget::writeFile writes it. Refused while the system has no font that
// draws the sheet's letters. Returns an empty string on success, else the
// reason, in a form the user can read.
QString savePdf(const Sheet &sheet, const QImage &sketch, const savetarget::Seen &asked);

// The design as «Копировать расчёт» copies it: the sheet's text, an empty line,
// and the winding plan of the report under the assumptions it was planned with.
QString copiedText(const Sheet &sheet);

} // namespace designsheet
