#pragma once

// The winding plan: how the windings of standard wire lie on the core, layer
// by layer, whether they fit, how much wire to buy, their resistance, and the
// voltage each secondary gives under its load.
//
//   DesignInput + DesignResult + the two planned windings + PlanAssumptions
//       --planCoil--> CoilPlan
//   DesignInput + WindingSetDesign (the extra windings too) + PlanAssumptions
//       --planCoil--> CoilPlan
//   either, with what the winder set for each winding (SetFigures) laid in
//       place of the design's figures --planCoil--> the coil as he winds it
//   CoilPlan + its Heating (heating.h) --planTexts--> PlanTexts --planSection--> the copied section
//   CoilPlan --secondaryVoltageLines, fitSentence--> the sentences on the secondary and the fit
//
// The primary is wound first, next to the core; the secondary over it. Each
// step is one double operation in the grouping written, left to right.
// Plain values and pure functions; the texts are Russian under every setting,
// take the decimal separator as a parameter and are UTF-8.

#include "design.h"
#include "fieldrange.h"
#include "figuretext.h"
#include "setfigures.h"
#include "windingset.h"
#include "wires.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalyx {

struct Heating;

// Millimetres, °C and percent.
struct PlanAssumptions {
    double bobbinWall = 1.5;  // α of shell cores: the bobbin's tube around the centre leg, and each cheek
    double coreWrap = 0.3;    // α of the ring core: tape on the ring before the first layer
    double interlayer = 0.07; // β: between two layers of one winding
    double interwinding = 1;  // γ: between two windings
    double outerWrap = 0.4;   // w: over the last winding
    double packWidth = 1.05;  // k_w: a turn takes k_w × (strands × overall) along the layer
    double packHeight = 1.1;  // k_h: a layer takes k_h × overall in height
    double temperature = 75;  // of the windings at work
    double ambient = 40;      // of the air around the transformer, for the windings' heating
    double reserve = 10;      // added to the length and mass of wire to buy
};

// The assumptions one by one, in the order the plan window lists them.
enum class Assumption {
    BobbinWall,
    CoreWrap,
    Interlayer,
    Interwinding,
    OuterWrap,
    PackWidth,
    PackHeight,
    Temperature,
    Ambient,
    Reserve,
};

inline constexpr std::size_t assumptionCount = 10;

// Which core types an assumption applies to.
enum class CoreTypes { Shell, Ring, All };

// One assumption: where it is held, what it is called and in which unit,
// what a field of it accepts (no decimals: whole numbers), a sentence on what
// it means, and the cores it applies to.
struct AssumptionField {
    double PlanAssumptions::*member;
    std::string_view caption;
    std::string_view unit; // empty for a bare factor
    FieldRange range;
    std::string_view explanation;
    CoreTypes applies = CoreTypes::All;
};

inline constexpr std::array<AssumptionField, assumptionCount> assumptionFields = {{
    {&PlanAssumptions::bobbinWall, "Каркас", "мм", {0, 10, 0.1, 2},
     "Стенка каркаса вокруг среднего стержня и каждая щёчка", CoreTypes::Shell},
    {&PlanAssumptions::coreWrap, "Изоляция сердечника", "мм", {0, 10, 0.1, 2}, "Лента на кольце под первым слоем",
     CoreTypes::Ring},
    {&PlanAssumptions::interlayer, "Изоляция между слоями", "мм", {0, 1, 0.01, 2}, "Между двумя слоями одной обмотки"},
    {&PlanAssumptions::interwinding, "Изоляция между обмотками", "мм", {0, 10, 0.1, 2},
     "Между первичной и вторичной обмотками"},
    {&PlanAssumptions::outerWrap, "Наружная изоляция", "мм", {0, 10, 0.1, 2}, "Поверх вторичной обмотки"},
    {&PlanAssumptions::packWidth, "Укладка по ширине", "", {1, 2, 0.01, 2},
     "Виток занимает вдоль слоя во столько раз больше диаметра провода по изоляции"},
    {&PlanAssumptions::packHeight, "Укладка по высоте", "", {1, 2, 0.01, 2},
     "Слой занимает по высоте во столько раз больше диаметра провода по изоляции"},
    {&PlanAssumptions::temperature, "Температура обмоток", "°C", {20, 180, 1, 0},
     "Нагрев обмоток в работе, для их сопротивления"},
    {&PlanAssumptions::ambient, "Температура воздуха", "°C", {0, 60, 1, 0},
     "Воздух вокруг трансформатора, для оценки нагрева обмоток"},
    {&PlanAssumptions::reserve, "Запас провода", "%", {0, 100, 1, 0},
     "Добавляется к длине и массе провода, которые нужно купить"},
}};

inline constexpr const AssumptionField &assumptionField(Assumption a) { return assumptionFields[std::size_t(a)]; }

namespace detail {

// A caption put together from the table while the program is built.
struct CaptionBuffer {
    std::array<char, 96> text{};
    std::size_t size = 0;

    constexpr void append(std::string_view part)
    {
        if (size + part.size() > text.size())
            throw "a caption longer than its buffer"; // stops the build
        for (char c : part)
            text[size++] = c;
    }
};

inline constexpr std::array<CaptionBuffer, assumptionCount> assumptionCaptionBuffers = [] {
    std::array<CaptionBuffer, assumptionCount> buffers{};
    for (std::size_t i = 0; i < assumptionCount; ++i) {
        buffers[i].append(assumptionFields[i].caption);
        if (!assumptionFields[i].unit.empty()) {
            buffers[i].append(" (");
            buffers[i].append(assumptionFields[i].unit);
            buffers[i].append(")");
        }
    }
    return buffers;
}();

} // namespace detail

// Per assumption, its caption with the unit, «Каркас (мм)», or the caption
// alone for a bare factor.
inline constexpr std::array<std::string_view, assumptionCount> assumptionCaptions = [] {
    std::array<std::string_view, assumptionCount> captions{};
    for (std::size_t i = 0; i < assumptionCount; ++i)
        captions[i] = {detail::assumptionCaptionBuffers[i].text.data(), detail::assumptionCaptionBuffers[i].size};
    return captions;
}();

constexpr bool appliesTo(const AssumptionField &field, CoreType coreType)
{
    return field.applies == CoreTypes::All || (field.applies == CoreTypes::Shell) == usesHeight(coreType);
}

// Why a winding cannot be wound.
enum class WindingFault {
    None,
    NoTurnAlongLayer, // shell cores: not one turn fits between the cheeks
    NoTurnInHole,     // ring core: what is left of the hole takes no further turn
    TooManyLayers,    // more than maxLayers layers
    PrimaryNotWound,  // a winding beneath cannot be wound, so this one has nothing to lie on
};

inline constexpr double maxLayers = 10000;

// One winding laid on the core. Lengths in mm unless named otherwise, the
// wire in m, the mass in g, the resistances in Ω. Only `turns`, `wire`,
// `fault` and `wound` are set for a winding that cannot be wound.
struct WindingLayout {
    bool wound = false;
    WindingFault fault = WindingFault::None;
    StandardWire wire;
    double voltage = 0; // V, what the winding is designed for, of each half when tapped
    double current = 0; // A, what the winding carries at full load
    bool tapped = false; // two equal halves in series, each `turns` / 2
    double turns = 0;
    double firstLayer = 0; // turns laid in the first layer
    double lastLayer = 0;  // turns laid in the last layer
    double layers = 0;
    double turnsPerLayer = 0; // shell cores: what each layer holds; ring core: what the first one holds
    // Ring core, where each layer holds fewer turns than the one under it:
    // how many layers are full, and the turns of the last of them.
    double fullLayers = 0;
    double lastFullLayer = 0;
    double turnWidth = 0;     // t, what one turn takes along a layer
    double layerHeight = 0;   // h, what one layer takes across
    double interlayer = 0;    // β, between two of its layers
    double build = 0;         // from the first layer's inner face to the last one's outer face
    // Shell cores: how far the winding's inner face lies from the centre leg,
    // its layers following outwards. Ring core: the free radius of the hole
    // where the winding starts, its layers following inwards.
    double start = 0;
    double endRadius = 0; // ring core: the free radius where the winding ends
    double meanTurn = 0;
    double lengthMm = 0;
    double lengthM = 0;
    double lengthToBuy = 0;
    double copperArea = 0; // mm², all strands
    double mass = 0;
    double massToBuy = 0;
    double r20 = 0; // at 20 °C
    double rT = 0;  // at the winding temperature
    // Ring core, NoTurnInHole: the free radius the turn found, and the radius
    // one turn needs.
    double holeLeft = 0;
    double turnNeeds = 0;
    // A secondary, with every winding wound: its voltage under the load and
    // without (of each half when tapped), and the turns that give the set
    // voltage under the load when the search finds them.
    std::optional<double> loadedVoltage;
    std::optional<double> openVoltage;
    std::optional<double> turnsForVoltage;
    // The design's own figures where the winder set his own turns or wire in
    // their place; `turns` and `wire` are what he set.
    std::optional<double> designTurns;
    std::optional<StandardWire> designWire;
    // The count the winder set where it is not the one laid: an odd count on
    // a tapped winding, laid as the next even one.
    std::optional<double> askedTurns;
};

// The power of every secondary together, when there are extra windings, and
// what the core holds: unrounded, so that the core suffices when core ≥ total.
struct CoilPower {
    double total = 0; // VA
    double core = 0;  // VA
    bool sufficient = false;
};

struct CoilPlan {
    CoreType coreType = CoreType::ShellLaminated;
    PlanAssumptions assumptions; // what the coil was laid under
    double leg = 0;    // A: the centre leg's width, or the ring's radial side
    double window = 0; // C: the window's width, or the ring's hole diameter
    double height = 0; // H: the window's height (shell cores)
    double wall = 0;   // α: the bobbin wall or the core wrap
    // In the order they are wound, the primary first.
    std::vector<WindingLayout> windings;
    double totalBuild = 0; // shell cores: wall, every build, the insulation between and the outer wrap
    double freeHole = 0;   // ring core: the hole's diameter left after the outer wrap
    bool fits = false;     // every winding wound and within the window or the hole
    // With every winding wound:
    std::optional<double> loss;             // W, in the copper at the winding temperature
    std::optional<double> primaryUnderLoad; // V, u1: the primary voltage less its drop
    // Designed for the sum of the secondaries' powers: with extra windings only.
    std::optional<CoilPower> power;
    // A/mm², the density the design chose its wires by, beside that of a set wire.
    double designDensity = 0;

    // The primary and the main window's secondary, there in every plan a press makes.
    const WindingLayout &primary() const { return windings.front(); }
    const WindingLayout &secondary() const { return windings[1]; }
    WindingLayout &primary() { return windings.front(); }
    WindingLayout &secondary() { return windings[1]; }
    bool allWound() const;
};

// One winding as the press asks for it: its standard wire and whole turns (at
// least one), the voltage it is designed for and the current it carries.
struct WindingOrder {
    WindingWire wire;
    double voltage = 0; // V, of each half when tapped
    double current = 0; // A
    bool tapped = false;
};

inline constexpr int maxTurnsRounds = 20;

// The windings in the order they are wound, the primary first, each laid over
// the one before. Both shell types share one rule, the ring core has its own.
// What the winder set for a winding (`setFigures`, the primary's first) is laid in
// place of the order's figure: his turns, a tapped winding's raised to an even
// count, and his wire as one strand; nothing set, nothing changes.
CoilPlan planCoil(const DesignInput &input, const std::vector<WindingOrder> &windings,
                  const PlanAssumptions &assumptions, std::span<const SetFigures> setFigures = {});

// The primary and the main window's secondary as the press chose them.
CoilPlan planCoil(const DesignInput &input, const DesignResult &result, const WindingWire &primary,
                  const WindingWire &secondary, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures = {});

// Every winding of the design for the sum, II and the extra windings after it.
// With no extra winding this is the plan of the press's two windings, to the bit.
CoilPlan planCoil(const DesignInput &input, const WindingSetDesign &set, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures = {});


// --- The texts ---------------------------------------------------------------

// One row of the plan: «caption : value» in the copied text; the tables lay
// caption and value out themselves.
struct PlanRow {
    std::string caption;
    std::string value;
};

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
struct WindingSetRows {
    PlanRow wire;
    PlanRow density;
    PlanRow voltage;
    PlanRow turns;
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
    std::vector<PlanRow> assumptions;

    const PlanRow &operator[](SummaryRow row) const { return this->*summaryRows[std::size_t(row)]; }
    static constexpr std::array<PlanRow PlanTexts::*, summaryRowCount> summaryRows = {
        &PlanTexts::fit,     &PlanTexts::verdict, &PlanTexts::loss,  &PlanTexts::steelLoss, &PlanTexts::efficiency,
        &PlanTexts::heating, &PlanTexts::voltage, &PlanTexts::turns};
};

inline const PlanRow &rowOf(const WindingRows &rows, WindingRow row) { return rows[std::size_t(row)]; }

inline constexpr std::string_view planTitle = "План намотки";
inline constexpr std::array<std::string_view, 2> windingTitles = {"Первичная обмотка", "Вторичная обмотка"};
inline constexpr std::string_view assumptionsTitle = "Допущения";
inline constexpr std::string_view absentFigure = noValueText; // a figure that is not there

// The plan's texts with the rows on the heat of the windings it gives.
PlanTexts planTexts(const CoilPlan &plan, const Heating &heating, const PlanAssumptions &assumptions,
                    std::string_view decimalSeparator);

// The section the copied design ends with, from «План намотки :» to the last
// assumption, lines joined by "\n", without a newline after the last.
std::string planSection(const PlanTexts &texts);

// The sentences on the secondary: with extra windings winding II's whole
// turns in the design for the sum, then the voltages when they are
// there, and the turns for the set voltage when the search found them.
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
