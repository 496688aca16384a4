// The winding plan's texts: the rows of the tables and of the copied design,
// and the tooltip lines, all written by the figure forms below.

#include "coilplan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace kalyx {
namespace {

constexpr double plainBelow = 1e15; // from here on a figure takes the result labels' form

} // namespace

std::string decimalsText(double value, int decimals, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(absentFigure);
    if (value >= plainBelow)
        return numberText(value, separator);
    // Below 10^15 the whole part takes at most 16 characters with its sign; the
    // fraction of a four-digit resistance at most 3 + 324 digits.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return std::string(absentFigure);
    std::string text(buffer, end);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

namespace {

// One string from its parts, allocated once.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

std::string count(double value, std::string_view separator) { return decimalsText(value, 0, separator); }

// Four significant digits: max(0, 3 − ⌊log10 R⌋) decimals.
std::string resistanceText(double ohms, std::string_view separator)
{
    int decimals = 0;
    // Only a finite resistance above zero has a leading digit to count from.
    if (ohms > 0 && ohms < plainBelow) {
        const double magnitude = std::floor(std::log10(ohms));
        decimals = static_cast<int>(std::max(0.0, 3 - magnitude));
    }
    return decimalsText(ohms, decimals, separator);
}

// C and the assumptions: the labels' shortest form.
std::string shortText(double value, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(absentFigure);
    return numberText(value, separator);
}

std::string optionalText(const std::optional<double> &value, int decimals, std::string_view separator)
{
    return value ? decimalsText(*value, decimals, separator) : std::string(absentFigure);
}

// A secondary's voltages are shown when the primary keeps a voltage under the
// load and the secondary gives one.
bool voltagesShown(const CoilPlan &plan, const WindingLayout &secondary)
{
    return plan.primaryUnderLoad && *plan.primaryUnderLoad > 0 && secondary.loadedVoltage &&
           *secondary.loadedVoltage > 0;
}

bool voltagesShown(const CoilPlan &plan) { return voltagesShown(plan, plan.secondary()); }

// A count of a tapped winding with its halves: «160 (2 × 80)».
std::string countWithHalves(double turns, bool tapped, std::string_view separator)
{
    std::string text = count(turns, separator);
    if (tapped)
        text = joined({text, " (2 × ", count(turns / 2, separator), ")"});
    return text;
}

// A figure of each half of a tapped winding: «2 × 10,64».
std::string perHalfText(std::string figure, bool tapped)
{
    return tapped ? joined({"2 × ", figure}) : figure;
}

// «18 В, 1,5 А»; tapped «2 × 12 В, 0,5 А, отвод от середины».
std::string windingHead(const WindingLayout &w, std::string_view separator)
{
    std::string text = joined({perHalfText(shortText(w.voltage, separator), w.tapped), " В, ",
                               shortText(w.current, separator), " А"});
    if (w.tapped)
        text += ", отвод от середины";
    return text;
}

std::string secondaryTitle(std::size_t index)
{
    return joined({windingTitles[1], " ", windingNumerals[index]});
}

// A secondary's last two rows with extra windings: its voltages and the turns
// for its set voltage.
void addVoltageRows(std::vector<PlanRow> &rows, const CoilPlan &plan, const WindingLayout &w,
                    std::string_view separator)
{
    PlanRow voltage = {"Под нагрузкой (В)", std::string(absentFigure)};
    if (voltagesShown(plan, w)) {
        voltage.value = joined({perHalfText(decimalsText(*w.loadedVoltage, 2, separator), w.tapped), ", без нагрузки ",
                                perHalfText(optionalText(w.openVoltage, 2, separator), w.tapped)});
    }
    rows.push_back(std::move(voltage));
    PlanRow turns = {"Витков для заданного напряжения под нагрузкой", std::string(absentFigure)};
    if (w.turnsForVoltage)
        turns.value = countWithHalves(*w.turnsForVoltage, w.tapped, separator);
    rows.push_back(std::move(turns));
}

std::string_view verdictText(bool fits) { return fits ? "умещаются" : "не умещаются"; }

std::vector<PlanRow> windingRows(const WindingLayout &w, const PlanAssumptions &assumptions,
                                 std::string_view separator)
{
    constexpr std::string_view captions[] = {
        "Витков",           "Витков в слое",    "Слоёв",          "Толщина обмотки (мм)",
        "Средний виток (мм)", "Длина провода (м)", "Масса меди (г)", "Сопротивление (Ом)",
    };
    std::vector<PlanRow> rows;
    rows.reserve(std::size(captions));
    for (const std::string_view caption : captions)
        rows.push_back({std::string(caption), std::string(absentFigure)});
    rows[0].value = countWithHalves(w.turns, w.tapped, separator);
    if (w.designTurns)
        rows[0].value += setMark;
    if (!w.wound)
        return rows;

    rows[1].value = count(w.firstLayer, separator);
    if (w.layers > 1 && w.lastLayer != w.firstLayer)
        rows[1].value = joined({rows[1].value, ", в последнем ", count(w.lastLayer, separator)});
    rows[2].value = count(w.layers, separator);
    rows[3].value = decimalsText(w.build, 2, separator);
    rows[4].value = decimalsText(w.meanTurn, 1, separator);
    rows[5].value = joined(
        {decimalsText(w.lengthM, 1, separator), ", с запасом ", decimalsText(w.lengthToBuy, 1, separator)});
    rows[6].value =
        joined({decimalsText(w.mass, 1, separator), ", с запасом ", decimalsText(w.massToBuy, 1, separator)});
    rows[7].value = joined({resistanceText(w.r20, separator), " при 20 °C, ", resistanceText(w.rT, separator),
                            " при ", shortText(assumptions.temperature, separator), " °C"});
    return rows;
}

// The wire at the head of a winding's rows: always with extra windings, else
// only for a set wire; and after it, when any winding's wire is set, the
// current density in it. A row the winding does not have stays empty, so that
// the windings keep in step in a table; the copied section leaves it out.
void addWireRows(std::vector<PlanRow> &rows, const CoilPlan &plan, const WindingLayout &w, bool wireAlways,
                 bool anyWireSet, std::string_view separator)
{
    if (!wireAlways && !anyWireSet)
        return;
    std::vector<PlanRow> head;
    head.push_back({"Провод", {}});
    if (wireAlways || w.designWire)
        head.back().value = wireText(w.wire, separator);
    if (w.designWire) {
        head.back().value += setMark;
        head.push_back(densityRow(currentDensity(w.current, w.wire.nominal), plan.designDensity, separator));
    } else if (anyWireSet) {
        head.push_back({std::string(densityCaption), {}});
    }
    rows.insert(rows.begin(), head.begin(), head.end());
}

// The build (shell cores) or the free hole (the ring), two decimals; «—» when
// a winding cannot be wound.
std::string fitFigure(const CoilPlan &plan, std::string_view separator)
{
    if (!plan.allWound())
        return std::string(absentFigure);
    return decimalsText(usesHeight(plan.coreType) ? plan.totalBuild : plan.freeHole, 2, separator);
}

void appendRow(std::string &text, const PlanRow &row)
{
    text += row.caption;
    text += " : ";
    text += row.value;
}

} // namespace

PlanTexts planTexts(const CoilPlan &plan, const PlanAssumptions &assumptions, std::string_view separator)
{
    PlanTexts texts;
    texts.perWinding = plan.power.has_value();
    texts.heads.reserve(plan.windings.size());
    texts.windings.reserve(plan.windings.size());
    const bool anyWireSet = std::any_of(plan.windings.begin(), plan.windings.end(),
                                        [](const WindingLayout &w) { return w.designWire.has_value(); });
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        const WindingLayout &w = plan.windings[i];
        std::vector<PlanRow> rows = windingRows(w, assumptions, separator);
        addWireRows(rows, plan, w, texts.perWinding, anyWireSet, separator);
        if (!texts.perWinding) {
            texts.heads.push_back({std::string(windingTitles[i == 0 ? 0 : 1]), {}});
            texts.windings.push_back(std::move(rows));
            continue;
        }
        if (i == 0) {
            texts.heads.push_back({std::string(windingTitles[0]), {}});
        } else {
            texts.heads.push_back({secondaryTitle(i), windingHead(w, separator)});
            addVoltageRows(rows, plan, w, separator);
        }
        texts.windings.push_back(std::move(rows));
    }
    if (plan.power) {
        std::string power = joined({decimalsText(plan.power->total, 1, separator), ", сердечник до ",
                                    decimalsText(plan.power->core, 1, separator)});
        if (!plan.power->sufficient)
            power += ", мал";
        texts.lead.push_back({"Общая мощность обмоток (ВА)", std::move(power)});
        texts.lead.push_back({"Ток первичной обмотки (А)", decimalsText(plan.primary().current, 2, separator)});
    }
    const WindingLayout &secondary = plan.secondary();

    const bool shell = usesHeight(plan.coreType);
    texts.fit = {shell ? "Толщина обмоток с изоляцией (мм)" : "Отверстие после намотки (мм)",
                 joined({fitFigure(plan, separator), " из ", shortText(plan.window, separator)})};
    texts.verdict = {"Обмотки", std::string(verdictText(plan.fits))};
    texts.loss = {"Потери в меди (Вт)", optionalText(plan.loss, 2, separator)};
    texts.voltage = {"Напряжение вторичной обмотки под нагрузкой (В)", std::string(absentFigure)};
    if (voltagesShown(plan)) {
        texts.voltage.value = joined({decimalsText(*secondary.loadedVoltage, 2, separator), ", без нагрузки ",
                                      optionalText(secondary.openVoltage, 2, separator)});
    }
    texts.turns = {"Витков вторичной для заданного напряжения под нагрузкой",
                   optionalText(secondary.turnsForVoltage, 0, separator)};

    texts.assumptions.reserve(7);
    const auto assume = [&](std::string_view caption, std::string value) {
        texts.assumptions.push_back({std::string(caption), std::move(value)});
    };
    if (shell)
        assume("Каркас (мм)", shortText(assumptions.bobbinWall, separator));
    else
        assume("Изоляция сердечника (мм)", shortText(assumptions.coreWrap, separator));
    assume("Изоляция между слоями (мм)", shortText(assumptions.interlayer, separator));
    assume("Изоляция между обмотками (мм)", shortText(assumptions.interwinding, separator));
    assume("Наружная изоляция (мм)", shortText(assumptions.outerWrap, separator));
    assume("Укладка по ширине и по высоте", joined({shortText(assumptions.packWidth, separator), " и ",
                                                    shortText(assumptions.packHeight, separator)}));
    assume("Температура обмоток (°C)", shortText(assumptions.temperature, separator));
    assume("Запас провода (%)", shortText(assumptions.reserve, separator));
    return texts;
}

std::string planSection(const PlanTexts &texts)
{
    std::string section;
    section.reserve(2048);
    section += planTitle;
    section += " :\n";
    for (const PlanRow &row : texts.lead) {
        appendRow(section, row);
        section += '\n';
    }
    for (std::size_t i = 0; i < texts.windings.size(); ++i) {
        section += texts.heads[i].caption;
        section += " :";
        if (!texts.heads[i].value.empty()) {
            section += ' ';
            section += texts.heads[i].value;
        }
        section += '\n';
        for (const PlanRow &row : texts.windings[i]) {
            if (row.value.empty())
                continue; // a row this winding does not have
            appendRow(section, row);
            section += '\n';
        }
        section += '\n';
    }
    for (const PlanRow *row : {&texts.fit, &texts.verdict, &texts.loss, &texts.voltage, &texts.turns}) {
        if (texts.perWinding && (row == &texts.voltage || row == &texts.turns))
            continue;
        appendRow(section, *row);
        section += '\n';
    }
    section += '\n';
    section += assumptionsTitle;
    section += " :";
    for (const PlanRow &row : texts.assumptions) {
        section += '\n';
        appendRow(section, row);
    }
    return section;
}

std::vector<std::string> secondaryTurnsTipLines(const CoilPlan &plan, std::string_view separator)
{
    std::vector<std::string> lines;
    const WindingLayout &secondary = plan.secondary();
    if (plan.power)
        lines.push_back(
            joined({"Со всеми обмотками: ", count(secondary.designTurns.value_or(secondary.turns), separator), " вит."}));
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

std::string fitTipLine(const CoilPlan &plan, std::string_view separator)
{
    if (!plan.allWound())
        return "Обмотки не умещаются";
    const std::string figure = fitFigure(plan, separator);
    const std::string window = shortText(plan.window, separator);
    if (usesHeight(plan.coreType))
        return joined({"Обмотки с изоляцией: ", figure, " мм из ", window, " мм ширины окна, ", verdictText(plan.fits)});
    return joined({"Отверстие после намотки: ", figure, " мм из ", window, " мм, обмотки ", verdictText(plan.fits)});
}

std::string totalPowerTipLine(const CoilPlan &plan, std::string_view separator)
{
    if (!plan.power)
        return {};
    std::string line = joined({"Общая мощность обмоток: ", decimalsText(plan.power->total, 1, separator),
                               " ВА, сердечник до ", decimalsText(plan.power->core, 1, separator), " ВА"});
    if (!plan.power->sufficient)
        line += ", мал";
    return line;
}

} // namespace kalyx
