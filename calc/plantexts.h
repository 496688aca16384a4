#pragma once

// The winding plan's texts: the rows of the plan window's tables and of the
// copied design, the sentences on the secondary and the fit, and what the
// drawing of the coil writes on it.
//
//   CoilPlan + its Heating (heating.h) --planTexts--> PlanTexts --planSection--> the copied section
//   CoilPlan --secondaryVoltageLines, fitSentence--> the sentences on the secondary and the fit
//   CoilPlan --drawingLabels--> DrawingLabels
//
// Plain values and pure functions; the texts are Russian under every setting,
// take the decimal separator as a parameter and are UTF-8.

#include "assumptions.h"
#include "coilplan.h"
#include "figuretext.h"
#include "planrow.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalyx {

struct Heating;

// The rows of each winding, in the order shown.
enum class WindingRow { Turns, TurnsPerLayer, Layers, Build, MeanTurn, WireLength, CopperMass, Resistance };
inline constexpr std::size_t windingRowCount = 8;
using WindingRows = std::array<PlanRow, windingRowCount>;

// The rows under the windings, in the order shown.
enum class SummaryRow { Fit, Verdict, Loss, SteelLoss, Efficiency, Heating, Voltage, Turns };
inline constexpr std::size_t summaryRowCount = 8;

// What a winding shows besides its eight rows: before them its wire, with
// extra windings or for a wire the winder set, and the current density in a
// set wire; after them, with extra windings, a secondary's voltages and the
// turns for its set voltage (empty for the primary). A row the winding does
// not have keeps its caption and an empty value.
enum class SetRow { Wire, Density, Voltage, Turns };
inline constexpr std::size_t setRowCount = 4;

struct WindingSetRows {
    PlanRow wire;
    PlanRow density;
    PlanRow voltage;
    PlanRow turns;

    const PlanRow &operator[](SetRow row) const { return this->*rows[std::size_t(row)]; }
    static constexpr std::array<PlanRow WindingSetRows::*, setRowCount> rows = {
        &WindingSetRows::wire, &WindingSetRows::density, &WindingSetRows::voltage, &WindingSetRows::turns};
};

struct PlanTexts {
    std::vector<WindingRows> windings; // as in the plan, the primary first
    // Per winding, as `windings`: its title, with extra windings followed by
    // its voltage and current («Вторичная обмотка II» : «18 В, 1,5 А»).
    std::vector<PlanRow> heads;
    // Per winding, as `windings`: the rows before and after its eight.
    std::vector<WindingSetRows> setRows;
    // With extra windings: the power of every secondary with the core's, and
    // the primary's current, before the windings.
    PlanRow totalPower;
    PlanRow primaryCurrent;
    PlanRow fit;     // the build out of the window's width, or the hole left out of C
    PlanRow verdict; // «Обмотки : умещаются» or «не умещаются»
    PlanRow loss;
    // The loss in the steel, the efficiency and the heating (heating.h).
    PlanRow steelLoss;
    PlanRow efficiency;
    PlanRow heating;
    // The secondary's voltages and turns for the set voltage, of the press's
    // two windings; with extra windings they stand in each secondary's set rows.
    PlanRow voltage;
    PlanRow turns;
    bool perWinding = false; // extra windings: the set rows and the lead rows are there
    bool wireSet = false;    // the winder set his own wire for some winding
    std::vector<PlanRow> assumptions;

    const PlanRow &operator[](SummaryRow row) const { return this->*summaryRows[std::size_t(row)]; }
    static constexpr std::array<PlanRow PlanTexts::*, summaryRowCount> summaryRows = {
        &PlanTexts::fit,     &PlanTexts::verdict, &PlanTexts::loss,  &PlanTexts::steelLoss, &PlanTexts::efficiency,
        &PlanTexts::heating, &PlanTexts::voltage, &PlanTexts::turns};
};

inline const PlanRow &rowOf(const WindingRows &rows, WindingRow row) { return rows[std::size_t(row)]; }

// --- Which rows the plan shows ---------------------------------------------

// When a row is there: always, with extra windings alone, without them alone,
// for a wire the winder set, or with extra windings or such a wire.
enum class RowWhen { Always, ExtraWindings, NoExtraWindings, SetWire, ExtraWindingsOrSetWire };
// Where it stands: once for the whole plan, or in a column of every winding,
// or of the secondaries alone.
enum class RowOf { Plan, EveryWinding, Secondaries };

struct TableRow {
    RowWhen when = RowWhen::Always;
    RowOf of = RowOf::Plan;
};

// The rows before and after a winding's eight, as WindingSetRows holds them:
// its wire and the density in a set wire, a secondary's voltages and its turns
// for the set voltage.
inline constexpr std::array<TableRow, setRowCount> setRowTable = {{
    {RowWhen::ExtraWindingsOrSetWire, RowOf::EveryWinding},
    {RowWhen::SetWire, RowOf::EveryWinding},
    {RowWhen::ExtraWindings, RowOf::Secondaries},
    {RowWhen::ExtraWindings, RowOf::Secondaries},
}};
// The rows under the windings, as SummaryRow orders them: with extra windings
// each secondary has its voltages and turns in its own column instead.
inline constexpr std::array<TableRow, summaryRowCount> summaryRowTable = {{
    {}, {}, {}, {}, {}, {},
    {RowWhen::NoExtraWindings},
    {RowWhen::NoExtraWindings},
}};
// The power of every secondary and the primary's current, before the windings.
inline constexpr TableRow leadRow{RowWhen::ExtraWindings, RowOf::Plan};
// A secondary's voltage and current under its title.
inline constexpr TableRow headRow{RowWhen::ExtraWindings, RowOf::Secondaries};

// Whether the plan of these texts shows the row; in the column of `winding`
// (the primary is 0) for a row of the windings.
bool rowShown(const TableRow &row, const PlanTexts &texts, std::size_t winding = 0);

inline constexpr std::string_view planTitle = "План намотки";
inline constexpr std::array<std::string_view, 2> windingTitles = {"Первичная обмотка", "Вторичная обмотка"};
inline constexpr std::string_view assumptionsTitle = "Допущения";

// The plan's texts with the rows on the heat of the windings it gives.
PlanTexts planTexts(const CoilPlan &plan, const Heating &heating, const PlanAssumptions &assumptions,
                    std::string_view decimalSeparator);

// «умещаются» or «не умещаются»: the verdict on whether the windings fit.
std::string_view verdictText(bool fits);

// The widest values a winding's column of the plan shows, the digits standing
// for any: the most digits a real transformer's turns, lengths and masses
// reach, a resistance of four significant digits below 0,001 Ω at the highest
// temperature, a wire and the density in it that the winder set, a
// secondary's voltages, and a ring hole far too small. The window sizes its
// columns by them.
std::vector<std::string> widestColumnValues(std::string_view decimalSeparator);

// The section the copied design ends with, from «План намотки :» to the last
// assumption, lines joined by "\n", without a newline after the last.
std::string planSection(const PlanTexts &texts);

// The sentences on the secondary: its voltages when they are there, and the
// turns for the set voltage when the search found them. Its whole turns are
// those of the design the main window shows, the plan's own.
std::vector<std::string> secondaryVoltageLines(const CoilPlan &plan, std::string_view decimalSeparator);

// Whether the windings fit, and by how much, in one sentence.
std::string fitSentence(const CoilPlan &plan, std::string_view decimalSeparator);

// The line before it with extra windings: «Общая мощность обмоток: 45,3 ВА,
// сердечник до 68,0 ВА», ending «, мал» when the core does not suffice; empty
// for the press's two windings.
std::string totalPowerSentence(const CoilPlan &plan, std::string_view decimalSeparator);

// What the drawing of the coil writes on it.
struct DrawingLabels {
    std::string width;  // «C = 40 мм»
    std::string height; // «H = 60 мм», shell cores
    std::string fit;    // the build or the free hole, «16,92 мм», with every winding wound
    std::string closed; // over a ring hole the windings fill
    std::vector<std::string> marks; // «I», «II», … on the windings, in their order
    // Why the first winding that cannot be wound is left out; empty when all are wound.
    std::string fault;
    // What a screen reader hears of the picture: the fit, and the fault after it.
    std::string description;
};

DrawingLabels drawingLabels(const CoilPlan &plan, std::string_view decimalSeparator);

// «Первичная обмотка», «Вторичная обмотка», and with extra windings
// «Вторичная обмотка II» to «… VI».
std::string windingTitle(const CoilPlan &plan, std::size_t winding);

// Why a winding cannot be wound, after its title.
// Of a ring winding without room for a turn also how far off it is
// («…: свободный радиус 0,35 мм, нужно 0,43 мм»).
std::string faultText(std::string_view title, const WindingLayout &layout, std::string_view decimalSeparator);

} // namespace kalyx
