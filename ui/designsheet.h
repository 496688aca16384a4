#pragma once

// The winding sheet of one design: what the user takes from the screen to the
// workshop. It repeats the inputs as they were read and the ten results under the
// window's own captions, adds the standard wire and whole turns of each winding
// and the window fill, and is rendered as plain text or as one A4 PDF page.

#include <QList>
#include <QString>

#include <string_view>

class QImage;
class QIODevice;

namespace kalyx {
struct DesignInput;
struct DesignReport;
struct PlanAssumptions;
} // namespace kalyx

namespace designsheet {

// The sentences on the wires of one design, as the tooltips and the sheet show them.
struct WireTexts {
    QString primaryWire;    // «Стандартный провод: 0,50 мм, по эмали до 0,566 мм»
    QString primaryTurns;   // «Целых витков: 1996»
    QString secondaryWire;
    QString secondaryTurns;
    QString fill;           // «Заполнение окна медью: 0,24 из допустимых 0,26»
    QString overfill;       // the warning line, empty while the wires fit
};

WireTexts wireTexts(const kalyx::DesignReport &report);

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

struct Sheet {
    QString programTitle;
    QString windowTitle;
    QList<Section> sections;
};

// The inputs and results under the captions of the main window's form.
Sheet buildSheet(const kalyx::DesignReport &report, std::string_view decimalSeparator);

// One line per row, «caption value»; the titles and each heading on lines of
// their own, an empty line before every section.
QString sheetText(const Sheet &sheet);

// «Трансформатор 230-24 В.pdf», from the voltages as they were read.
QString suggestedFileName(const kalyx::DesignInput &input, std::string_view decimalSeparator);

// One A4 page: the titles, the core sketch (when there is one) and the
// sections as a table. False when the device cannot be painted on.
bool writePdf(const Sheet &sheet, const QImage &sketch, QIODevice *device);

// Writes the page to a temporary file beside the path and renames it over the
// path only once it is complete. Returns an empty string on success, else the
// reason, in a form the user can read.
QString savePdf(const Sheet &sheet, const QImage &sketch, const QString &path);

// The design as «Копировать расчёт» copies it: the sheet's text, an empty line,
// and the winding plan of the report under the assumptions it was planned with.
QString copiedText(const Sheet &sheet, const kalyx::DesignReport &report, const kalyx::PlanAssumptions &assumptions,
                   std::string_view decimalSeparator);

} // namespace designsheet
