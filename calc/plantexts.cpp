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

// The voltages are shown when the primary keeps a voltage under the load and
// the secondary gives one.
bool voltagesShown(const CoilPlan &plan)
{
    const WindingLayout &secondary = plan.secondary();
    return plan.primaryUnderLoad && *plan.primaryUnderLoad > 0 && secondary.loadedVoltage &&
           *secondary.loadedVoltage > 0;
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
    rows[0].value = count(w.turns, separator);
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
    texts.windings[0] = windingRows(plan.primary(), assumptions, separator);
    texts.windings[1] = windingRows(plan.secondary(), assumptions, separator);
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
    for (std::size_t i = 0; i < texts.windings.size(); ++i) {
        section += windingTitles[i];
        section += " :\n";
        for (const PlanRow &row : texts.windings[i]) {
            appendRow(section, row);
            section += '\n';
        }
        section += '\n';
    }
    for (const PlanRow *row : {&texts.fit, &texts.verdict, &texts.loss, &texts.voltage, &texts.turns}) {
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

} // namespace kalyx
