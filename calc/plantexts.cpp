// The winding plan's texts: the rows of the tables and of the copied design,
// and the sentences on the secondary and the fit, all written by the figure forms below.

#include "plantexts.h"

#include "figuretext.h"
#include "heating.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kalyx {
namespace {

constexpr double plainBelow = exponentFormFrom; // from here on a figure takes the result labels' form

std::string count(double value, std::string_view separator) { return decimalsText(value, 0, separator); }

// A whole number with its thousands set apart by blanks: «10 000».
std::string groupedCount(double value)
{
    std::string digits = decimalsText(value, 0, ".");
    // A blank as a character: GCC 12 at -O3 warns falsely of an overlapping
    // copy when a literal is inserted.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ' ');
    return digits;
}

// Four significant digits: max(0, 3 − ⌊log10 R⌋) decimals.
std::string resistanceText(double ohms, std::string_view separator)
{
    // Stays 0 for zero, a negative value, NaN or anything from plainBelow on; decimalsText then
    // decides how such a value looks.
    int decimals = 0;
    // Only a finite resistance above zero has a leading digit to count from.
    if (ohms > 0 && ohms < plainBelow) {
        // 0.566 Ω has ⌊log10⌋ = -1 and gets 4 decimals, "0.5660"; 12.34 gets 2; 12345 would get
        // -1, which max lifts to 0. The count is taken before rounding, so 9.9996 comes out as
        // "10.000", with five digits.
        const double magnitude = std::floor(std::log10(ohms));
        decimals = static_cast<int>(std::max(0.0, 3 - magnitude));
    }
    return decimalsText(ohms, decimals, separator);
}

// C and the assumptions: the labels' shortest form.
std::string shortText(double value, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(noValueText);
    return numberText(value, separator);
}

// A secondary's voltages are shown when the primary keeps a voltage under the
// load and the secondary gives one.
bool voltagesShown(const CoilPlan &plan, const WindingLayout &secondary)
{
    // The order matters: each optional is tested before it is read. NaN fails the comparison with
    // 0, so it hides the voltages as a missing figure does.
    return plan.primaryUnderLoad && *plan.primaryUnderLoad > 0 && secondary.loadedVoltage &&
           *secondary.loadedVoltage > 0;
}

bool voltagesShown(const CoilPlan &plan) { return voltagesShown(plan, plan.secondary()); }

// A count of a tapped winding with its halves: «160 (2 × 80)».
std::string countWithHalves(double turns, bool tapped, std::string_view separator)
{
    // Takes the turns of the whole winding and halves them itself: 160 gives 80 in the brackets.
    // perHalfText, in contrast, does not divide.
    std::string text = count(turns, separator);
    if (tapped)
        text = joined({text, " (2 × ", count(turns / 2, separator), ")"});
    return text;
}

// A figure of each half of a tapped winding: «2 × 10,64».
std::string perHalfText(std::string figure, bool tapped)
{
    // The figure must already be that of one half; only the «2 × » is put before it.
    return tapped ? joined({"2 × ", figure}) : figure;
}

// «18 В, 1,5 А»; tapped «2 × 12 В, 0,5 А, отвод от середины».
std::string windingHead(const WindingLayout &w, std::string_view separator)
{
    // Only the voltage is given per half. The current stands once, without the «2 × », for a
    // tapped winding too.
    std::string text = joined({perHalfText(shortText(w.voltage, separator), w.tapped), " В, ",
                               shortText(w.current, separator), " А"});
    if (w.tapped)
        text += ", отвод от середины";
    return text;
}

// The index is the winding's place in plan.windings, where 0 is the primary, so the first
// secondary takes the numeral at 1. It must be below windingNumerals.size().
std::string secondaryTitle(std::size_t index)
{
    return joined({windingTitles[1], " ", windingNumerals[index]});
}

// A secondary's last two rows with extra windings: its voltages and the turns
// for its set voltage.
void addVoltageRows(WindingSetRows &rows, const CoilPlan &plan, const WindingLayout &w, std::string_view separator)
{
    rows.voltage = {"Под нагрузкой (В)", std::string(noValueText)};
    if (voltagesShown(plan, w)) {
        rows.voltage.value = joined({perHalfText(decimalsText(*w.loadedVoltage, 2, separator), w.tapped),
                                     ", без нагрузки ", perHalfText(optionalText(w.openVoltage, 2, separator), w.tapped)});
    }
    rows.turns = {"Витков для заданного напряжения под нагрузкой", std::string(noValueText)};
    if (w.turnsForVoltage)
        rows.turns.value = countWithHalves(*w.turnsForVoltage, w.tapped, separator);
}


// After a count the winder set: « (задано)», and where the count laid is not
// the one he set (odd on a tapped winding) that one, « (задано 101)».
std::string setTurnsMark(const WindingLayout &w, std::string_view separator)
{
    if (!w.designTurns)
        return {};
    if (w.askedTurns)
        return joined({setMark.substr(0, setMark.size() - 1), " ", count(*w.askedTurns, separator), ")"});
    return std::string(setMark);
}

// What the layers hold. A shell core's layers all hold as many, the last one
// what is left: «257, в последнем 93». On the ring each layer holds fewer than
// the one under it: the first and the last full layer, then the partial last
// one, «от 257 до 228, в последнем 93».
std::string turnsPerLayerText(const WindingLayout &w, bool shell, std::string_view separator)
{
    std::string perLayer = count(w.firstLayer, separator);
    if (!shell && w.fullLayers > 1 && w.lastFullLayer != w.firstLayer)
        perLayer = joined({"от ", perLayer, " до ", count(w.lastFullLayer, separator)});
    const bool partialLast = shell ? w.lastLayer != w.firstLayer : w.fullLayers < w.layers;
    if (w.layers > 1 && partialLast)
        perLayer = joined({perLayer, ", в последнем ", count(w.lastLayer, separator)});
    return perLayer;
}

WindingRows windingRows(const WindingLayout &w, const PlanAssumptions &assumptions, bool shell,
                        std::string_view separator)
{
    WindingRows rows = {{
        {"Витков", {}},
        {"Витков в слое", {}},
        {"Слоёв", {}},
        {"Толщина обмотки (мм)", {}},
        {"Средний виток (мм)", {}},
        {"Длина провода (м)", {}},
        {"Масса меди (г)", {}},
        {"Сопротивление (Ом)", {}},
    }};
    for (PlanRow &row : rows)
        row.value = noValueText;
    const auto set = [&rows](WindingRow row, std::string value) { rows[std::size_t(row)].value = std::move(value); };
    set(WindingRow::Turns, countWithHalves(w.turns, w.tapped, separator) + setTurnsMark(w, separator));
    if (!w.wound)
        return rows;

    set(WindingRow::TurnsPerLayer, turnsPerLayerText(w, shell, separator));
    set(WindingRow::Layers, count(w.layers, separator));
    set(WindingRow::Build, decimalsText(w.build, 2, separator));
    set(WindingRow::MeanTurn, decimalsText(w.meanTurn, 1, separator));
    set(WindingRow::WireLength,
        joined({decimalsText(w.lengthM, 1, separator), ", с запасом ", decimalsText(w.lengthToBuy, 1, separator)}));
    set(WindingRow::CopperMass,
        joined({decimalsText(w.mass, 1, separator), ", с запасом ", decimalsText(w.massToBuy, 1, separator)}));
    set(WindingRow::Resistance,
        joined({resistanceText(w.r20, separator), " при 20 °C, ", resistanceText(w.rT, separator), " при ",
                shortText(assumptions.temperature, separator), " °C"}));
    return rows;
}

// The wire before a winding's eight rows, always with extra windings and else
// only for a set wire, and the current density in a set wire after it. A row
// the winding does not have is left empty.
void addWireRows(WindingSetRows &rows, const CoilPlan &plan, const WindingLayout &w, bool perWinding,
                 std::string_view separator)
{
    // The captions are set in any case; it is the empty value that tells planSection to leave the
    // row out.
    rows.wire = {"Провод", {}};
    rows.density = {std::string(densityCaption), {}};
    if (perWinding || w.designWire)
        rows.wire.value = wireText(w.wire, separator);
    // The condition above has already written the wire whenever designWire is set, so the mark
    // always follows a wire text. The density is worked out from the winding's current and the
    // nominal size of that wire.
    if (w.designWire) {
        rows.wire.value += setMark;
        rows.density = densityRow(currentDensity(w.current, w.wire.nominal), plan.designDensity, separator);
    }
}

// The build (shell cores), rounded up on the grid of the window's width as
// written, or the free hole (the ring), two decimals; «—» when a winding
// cannot be wound.
std::string fitFigure(const CoilPlan &plan, std::string_view separator)
{
    if (!plan.allWound())
        return std::string(noValueText);
    if (usesHeight(plan.coreType))
        return aboveBoundText(plan.totalBuild, plan.window, separator);
    // A hole that fits as written is never less than none.
    return decimalsText(plan.fits ? std::max(plan.freeHole, 0.0) : plan.freeHole, 2, separator);
}

// A ring whose windings need more than its hole: the free hole came out below zero.
bool holeShort(const CoilPlan &plan)
{
    return !usesHeight(plan.coreType) && plan.allWound() && !plan.fits && plan.freeHole < 0;
}

// What the ring's hole lacks, rounded up on the grid of C as written,
// «не хватает 8,85», or the fit's figure.
std::string fitValue(const CoilPlan &plan, std::string_view separator)
{
    if (holeShort(plan))
        return joined({"не хватает ", aboveBoundText(-plan.freeHole, plan.window, separator)});
    return fitFigure(plan, separator);
}

// The fit's row: the build or the free hole out of C, «16,92 из 40».
std::string fitRowValue(const CoilPlan &plan, std::string_view separator)
{
    return joined({fitValue(plan, separator), " из ", shortText(plan.window, separator)});
}

// Adds no line break. planSection puts one after a row in the body but before a row in the
// assumptions, so the text ends without an empty line.
void appendRow(std::string &text, const PlanRow &row)
{
    text += row.caption;
    text += " : ";
    text += row.value;
}

} // namespace

PlanTexts planTexts(const CoilPlan &plan, const Heating &heating, const PlanAssumptions &assumptions,
                    std::string_view separator)
{
    PlanTexts texts;
    texts.perWinding = plan.power.has_value();
    texts.wireSet = std::any_of(plan.windings.begin(), plan.windings.end(),
                                [](const WindingLayout &w) { return w.designWire.has_value(); });
    texts.windings.reserve(plan.windings.size());
    texts.heads.reserve(plan.windings.size());
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        const WindingLayout &w = plan.windings[i];
        texts.windings.push_back(windingRows(w, assumptions, usesHeight(plan.coreType), separator));
        texts.heads.push_back({windingTitle(plan, i), {}});
        WindingSetRows more;
        addWireRows(more, plan, w, texts.perWinding, separator);
        if (texts.perWinding && i > 0) {
            texts.heads.back().value = windingHead(w, separator);
            addVoltageRows(more, plan, w, separator);
        }
        texts.setRows.push_back(std::move(more));
    }
    if (plan.power) {
        std::string power = joined({decimalsText(plan.power->total, 1, separator), ", сердечник до ",
                                    decimalsText(plan.power->core, 1, separator)});
        if (!plan.power->sufficient)
            power += ", мал";
        texts.totalPower = {"Общая мощность обмоток (ВА)", std::move(power)};
        texts.primaryCurrent = {"Ток первичной обмотки (А)", decimalsText(plan.primary().current, 2, separator)};
    }
    const WindingLayout &secondary = plan.secondary();

    const bool shell = usesHeight(plan.coreType);
    texts.fit = {shell ? "Толщина обмоток с изоляцией (мм)" : "Отверстие после намотки (мм)",
                 fitRowValue(plan, separator)};
    texts.verdict = {"Обмотки", std::string(verdictText(plan.fits))};
    texts.loss = {"Потери в меди (Вт)", optionalText(plan.loss, 2, separator)};
    HeatingTexts heat = heatingTexts(heating, separator);
    texts.steelLoss = std::move(heat.steelLoss);
    texts.efficiency = std::move(heat.efficiency);
    texts.heating = std::move(heat.rise);
    texts.voltage = {"Напряжение вторичной обмотки под нагрузкой (В)", std::string(noValueText)};
    if (voltagesShown(plan)) {
        texts.voltage.value = joined({decimalsText(*secondary.loadedVoltage, 2, separator), ", без нагрузки ",
                                      optionalText(secondary.openVoltage, 2, separator)});
    }
    texts.turns = {"Витков вторичной для заданного напряжения под нагрузкой",
                   optionalText(secondary.turnsForVoltage, 0, separator)};

    // The assumptions of the core type, the two packings in one row.
    texts.assumptions.reserve(assumptionCount - 2);
    for (std::size_t i = 0; i < assumptionCount; ++i) {
        const AssumptionField &field = assumptionFields[i];
        if (!appliesTo(field, plan.coreType))
            continue;
        const std::string value = shortText(assumptions.*field.member, separator);
        if (field.member == &PlanAssumptions::packHeight) {
            PlanRow &packing = texts.assumptions.back();
            packing.caption = joined({packing.caption, " и ", field.caption.substr(field.caption.find("по "))});
            packing.value = joined({packing.value, " и ", value});
            continue;
        }
        texts.assumptions.push_back({std::string(assumptionCaptions[i]), value});
    }
    return texts;
}

std::string_view verdictText(bool fits) { return fits ? "умещаются" : "не умещаются"; }

std::vector<std::string> widestColumnValues(std::string_view separator)
{
    // A winding with every figure as long as a real transformer's gets, its
    // turns and wire set by the winder, at the hottest temperature accepted.
    PlanAssumptions hottest;
    hottest.temperature = assumptionField(Assumption::Temperature).range.maximum;
    WindingLayout w;
    w.wound = true;
    w.wire = {1, 0.888, 0.888};
    w.designWire = w.wire;
    w.designTurns = 1;
    w.turns = 8888888;
    w.firstLayer = 88888;
    w.lastLayer = 88887;
    w.layers = 2;
    w.build = 888.88;
    w.lengthM = w.lengthToBuy = w.mass = w.massToBuy = 888888.8;
    w.r20 = w.rT = 0.0001234;
    w.current = 55; // 88,8 A/mm² in the wire
    w.loadedVoltage = w.openVoltage = 88888.88;
    WindingLayout tapped = w;
    tapped.tapped = true;
    tapped.turns = 88888;
    tapped.loadedVoltage = tapped.openVoltage = 8888.88;

    // A ring whose windings need far more than its hole.
    CoilPlan plan;
    plan.coreType = CoreType::RingTapeWound;
    plan.windings = {w, tapped};
    plan.window = 888;
    plan.freeHole = -888.88;
    plan.primaryUnderLoad = 1;
    plan.designDensity = 88.8;

    std::vector<std::string> values;
    for (const WindingLayout &winding : plan.windings) {
        // The layers as a shell core writes them, all but the last as full.
        for (const PlanRow &row : windingRows(winding, hottest, true, separator))
            values.push_back(row.value);
        WindingSetRows more;
        addWireRows(more, plan, winding, true, separator);
        addVoltageRows(more, plan, winding, separator);
        for (const auto row : WindingSetRows::rows)
            values.push_back((more.*row).value);
    }
    values.push_back(fitRowValue(plan, separator));
    return values;
}

bool rowShown(const TableRow &row, const PlanTexts &texts, std::size_t winding)
{
    if (row.of == RowOf::Secondaries && winding == 0)
        return false;
    switch (row.when) {
    case RowWhen::Always:
        return true;
    case RowWhen::ExtraWindings:
        return texts.perWinding;
    case RowWhen::NoExtraWindings:
        return !texts.perWinding;
    case RowWhen::SetWire:
        return texts.wireSet;
    case RowWhen::ExtraWindingsOrSetWire:
        return texts.perWinding || texts.wireSet;
    }
    return false;
}

std::string planSection(const PlanTexts &texts)
{
    std::string section;
    section.reserve(2048);
    section += planTitle;
    section += " :\n";
    const auto line = [&section](const PlanRow &row) {
        appendRow(section, row);
        section += '\n';
    };
    if (rowShown(leadRow, texts)) {
        line(texts.totalPower);
        line(texts.primaryCurrent);
    }
    for (std::size_t i = 0; i < texts.windings.size(); ++i) {
        section += texts.heads[i].caption;
        section += " :";
        if (!texts.heads[i].value.empty()) {
            section += ' ';
            section += texts.heads[i].value;
        }
        section += '\n';
        // A wire row stands where it has a value: always with extra windings.
        for (const PlanRow *row : {&texts.setRows[i].wire, &texts.setRows[i].density})
            if (!row->value.empty())
                line(*row);
        for (const PlanRow &row : texts.windings[i])
            line(row);
        for (const SetRow row : {SetRow::Voltage, SetRow::Turns})
            if (rowShown(setRowTable[std::size_t(row)], texts, i))
                line(texts.setRows[i][row]);
        section += '\n';
    }
    for (std::size_t row = 0; row < summaryRowCount; ++row)
        if (rowShown(summaryRowTable[row], texts))
            line(texts.*PlanTexts::summaryRows[row]);
    section += '\n';
    section += assumptionsTitle;
    section += " :";
    for (const PlanRow &row : texts.assumptions) {
        section += '\n';
        appendRow(section, row);
    }
    return section;
}

std::vector<std::string> secondaryVoltageLines(const CoilPlan &plan, std::string_view separator)
{
    std::vector<std::string> lines;
    const WindingLayout &secondary = plan.secondary();
    if (voltagesShown(plan)) {
        lines.push_back(joined({"Под нагрузкой: ", decimalsText(*secondary.loadedVoltage, 2, separator),
                                " В, без нагрузки: ", optionalText(secondary.openVoltage, 2, separator), " В"}));
    }
    if (secondary.turnsForVoltage) {
        lines.push_back(joined(
            {"Для заданного напряжения под нагрузкой: ", count(*secondary.turnsForVoltage, separator), " вит."}));
    }
    return lines;
}

// Ends in plan.fits' verdict whenever all windings are wound; the figure beside it is only shown
// and decides nothing.
std::string fitSentence(const CoilPlan &plan, std::string_view separator)
{
    // Must come before the figures, since fitFigure would give a dash in the middle of the
    // sentence.
    if (!plan.allWound())
        return "Обмотки не умещаются";
    const std::string figure = fitFigure(plan, separator);
    const std::string window = shortText(plan.window, separator);
    if (usesHeight(plan.coreType))
        return joined({"Обмотки с изоляцией: ", figure, " мм из ", window, " мм ширины окна, ", verdictText(plan.fits)});
    // Only a ring gets this far. A negative free hole is caught here, or the last sentence would
    // give a hole with a size below zero.
    if (holeShort(plan))
        return joined({"Отверстие закрыто: ", fitValue(plan, separator), " мм из ", window, " мм, обмотки ",
                       verdictText(plan.fits)});
    return joined({"Отверстие после намотки: ", figure, " мм из ", window, " мм, обмотки ", verdictText(plan.fits)});
}

std::string totalPowerSentence(const CoilPlan &plan, std::string_view separator)
{
    // An empty string stands for a plan without extra windings, which has no total to tell of.
    if (!plan.power)
        return {};
    std::string line = joined({"Общая мощность обмоток: ", decimalsText(plan.power->total, 1, separator),
                               " ВА, сердечник до ", decimalsText(plan.power->core, 1, separator), " ВА"});
    if (!plan.power->sufficient)
        line += ", мал";
    return line;
}

std::string windingTitle(const CoilPlan &plan, std::size_t winding)
{
    // The numeral is added only when there are several secondaries to tell apart; a lone one, like
    // the primary, keeps the plain title.
    if (winding > 0 && plan.power)
        return secondaryTitle(winding);
    return std::string(windingTitles[winding == 0 ? 0 : 1]);
}

// The name becomes the subject of the sentence, so it is passed as a finished title. The result is
// empty for a winding without a fault, which drawingLabels uses as its test.
std::string faultText(std::string_view name, const WindingLayout &layout, std::string_view separator)
{
    switch (layout.fault) {
    case WindingFault::None:
        return {};
    case WindingFault::NoTurnAlongLayer:
        return joined({name, " не умещается: ни одного витка в слое"});
    case WindingFault::NoTurnInHole:
        // A radius below zero is a hole filled past its middle: no room at all.
        return joined({name, " не умещается: в отверстии нет места для витка (свободный радиус ",
                       decimalsText(std::max(layout.holeLeft, 0.0), 2, separator), " мм, нужно ",
                       decimalsText(layout.turnNeeds, 2, separator), " мм)"});
    case WindingFault::TooManyLayers:
        // Grouped with blanks, unlike the figures elsewhere, and independent of the separator.
        return joined({name, " не умещается: больше ", groupedCount(maxLayers), " слоёв"});
    case WindingFault::PrimaryNotWound:
        return joined({name, " не намотана: первичная не умещается"});
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new fault is left out above.
    return {};
}

DrawingLabels drawingLabels(const CoilPlan &plan, std::string_view separator)
{
    DrawingLabels labels;
    labels.width = joined({"C = ", numberText(plan.window, separator), " мм"});
    // Stays empty for a ring, whose H has no part in the drawing's dimensions.
    if (usesHeight(plan.coreType))
        labels.height = joined({"H = ", numberText(plan.height, separator), " мм"});
    labels.fit = joined({fitFigure(plan, separator), " мм"});
    // Set whatever the state of the hole, so its presence does not mean that the hole is closed.
    labels.closed = "Отверстие закрыто";
    // Stops at the shorter of the two lists, so windings beyond the last numeral get no mark.
    for (std::size_t i = 0; i < plan.windings.size() && i < windingNumerals.size(); ++i)
        labels.marks.emplace_back(windingNumerals[i]);
    // Only the first winding that failed is named: when the primary does not fit, those after it
    // may fail merely for that reason, and the primary's text gives the cause.
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        if (!plan.windings[i].wound) {
            labels.fault = faultText(windingTitle(plan, i), plan.windings[i], separator);
            break;
        }
    }
    labels.description = fitSentence(plan, separator);
    // Puts the reason after the general sentence: «Обмотки не умещаются. », then the fault with
    // its winding's title.
    if (!labels.fault.empty())
        labels.description = joined({labels.description, ". ", labels.fault});
    return labels;
}

} // namespace kalyx
