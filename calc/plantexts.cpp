// The winding plan's texts: the rows of the tables and of the copied design,
// and the tooltip lines, all written by the figure forms below.

#include "coilplan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kalyx {
namespace {

constexpr double plainBelow = 1e15; // from here on a figure takes the result labels' form

// A figure that is not there, or not a finite number, reads «—».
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
    std::string text;
    for (const char *c = buffer; c < end; ++c) {
        if (*c == '.')
            text += separator;
        else
            text += *c;
    }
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

bool bothWound(const CoilPlan &plan) { return plan.primary.wound && plan.secondary.wound; }

// The voltages are shown when the primary keeps a voltage under the load and
// the secondary gives one.
bool voltagesShown(const CoilPlan &plan)
{
    return plan.primaryUnderLoad && *plan.primaryUnderLoad > 0 && plan.loadedVoltage && *plan.loadedVoltage > 0;
}

std::string_view verdictText(bool fits) { return fits ? "умещаются" : "не умещаются"; }

std::vector<PlanRow> windingRows(const WindingLayout &w, const PlanAssumptions &assumptions,
                                 std::string_view separator)
{
    std::vector<PlanRow> rows = {
        {"Витков", count(w.turns, separator)},
        {"Витков в слое", {}},
        {"Слоёв", {}},
        {"Толщина обмотки (мм)", {}},
        {"Средний виток (мм)", {}},
        {"Длина провода (м)", {}},
        {"Масса меди (г)", {}},
        {"Сопротивление (Ом)", {}},
    };
    if (!w.wound) {
        for (std::size_t i = 1; i < rows.size(); ++i)
            rows[i].value = absentFigure;
        return rows;
    }

    rows[1].value = count(w.firstLayer, separator);
    if (w.layers > 1 && w.lastLayer != w.firstLayer)
        rows[1].value += ", в последнем " + count(w.lastLayer, separator);
    rows[2].value = count(w.layers, separator);
    rows[3].value = decimalsText(w.build, 2, separator);
    rows[4].value = decimalsText(w.meanTurn, 1, separator);
    rows[5].value = decimalsText(w.lengthM, 1, separator) + ", с запасом " + decimalsText(w.lengthToBuy, 1, separator);
    rows[6].value = decimalsText(w.mass, 1, separator) + ", с запасом " + decimalsText(w.massToBuy, 1, separator);
    rows[7].value = resistanceText(w.r20, separator) + " при 20 °C, " + resistanceText(w.rT, separator) + " при " +
                    shortText(assumptions.temperature, separator) + " °C";
    return rows;
}

// The build (shell cores) or the free hole (the ring), two decimals; «—» when
// a winding cannot be wound.
std::string fitFigure(const CoilPlan &plan, std::string_view separator)
{
    if (!bothWound(plan))
        return std::string(absentFigure);
    return decimalsText(isShellCore(plan.coreType) ? plan.totalBuild : plan.freeHole, 2, separator);
}

std::string rowLine(const PlanRow &row) { return row.caption + " : " + row.value; }

} // namespace

PlanTexts planTexts(const CoilPlan &plan, const PlanAssumptions &assumptions, std::string_view separator)
{
    PlanTexts texts;
    texts.windings[0] = windingRows(plan.primary, assumptions, separator);
    texts.windings[1] = windingRows(plan.secondary, assumptions, separator);

    const bool shell = isShellCore(plan.coreType);
    texts.fit = {shell ? "Толщина обмоток с изоляцией (мм)" : "Отверстие после намотки (мм)",
                 fitFigure(plan, separator) + " из " + shortText(plan.window, separator)};
    texts.verdict = {"Обмотки", std::string(verdictText(plan.fits))};
    texts.loss = {"Потери в меди (Вт)", optionalText(plan.loss, 2, separator)};
    texts.voltage = {"Напряжение вторичной обмотки под нагрузкой (В)", std::string(absentFigure)};
    if (voltagesShown(plan)) {
        texts.voltage.value = decimalsText(*plan.loadedVoltage, 2, separator) + ", без нагрузки " +
                              optionalText(plan.openVoltage, 2, separator);
    }
    texts.turns = {"Витков вторичной для заданного напряжения под нагрузкой",
                   optionalText(plan.turnsForVoltage, 0, separator)};

    texts.assumptions = {
        shell ? PlanRow{"Каркас (мм)", shortText(assumptions.bobbinWall, separator)}
              : PlanRow{"Изоляция сердечника (мм)", shortText(assumptions.coreWrap, separator)},
        {"Изоляция между слоями (мм)", shortText(assumptions.interlayer, separator)},
        {"Изоляция между обмотками (мм)", shortText(assumptions.interwinding, separator)},
        {"Наружная изоляция (мм)", shortText(assumptions.outerWrap, separator)},
        {"Укладка по ширине и по высоте",
         shortText(assumptions.packWidth, separator) + " и " + shortText(assumptions.packHeight, separator)},
        {"Температура обмоток (°C)", shortText(assumptions.temperature, separator)},
        {"Запас провода (%)", shortText(assumptions.reserve, separator)},
    };
    return texts;
}

std::string planSection(const PlanTexts &texts)
{
    std::string section = std::string(planTitle) + " :\n";
    for (std::size_t i = 0; i < texts.windings.size(); ++i) {
        section += std::string(windingTitles[i]) + " :\n";
        for (const PlanRow &row : texts.windings[i])
            section += rowLine(row) + "\n";
        section += "\n";
    }
    for (const PlanRow *row : {&texts.fit, &texts.verdict, &texts.loss, &texts.voltage, &texts.turns})
        section += rowLine(*row) + "\n";
    section += "\n" + std::string(assumptionsTitle) + " :";
    for (const PlanRow &row : texts.assumptions)
        section += "\n" + rowLine(row);
    return section;
}

std::vector<std::string> secondaryTurnsTipLines(const CoilPlan &plan, std::string_view separator)
{
    std::vector<std::string> lines;
    if (voltagesShown(plan)) {
        lines.push_back("Под нагрузкой: " + decimalsText(*plan.loadedVoltage, 2, separator) + " В, без нагрузки: " +
                        optionalText(plan.openVoltage, 2, separator) + " В");
    }
    if (plan.turnsForVoltage) {
        lines.push_back("Для заданного напряжения под нагрузкой: " + count(*plan.turnsForVoltage, separator) +
                        " вит.");
    }
    return lines;
}

std::string fitTipLine(const CoilPlan &plan, std::string_view separator)
{
    if (!bothWound(plan))
        return "Обмотки не умещаются";
    const std::string figure = fitFigure(plan, separator);
    const std::string window = shortText(plan.window, separator);
    if (isShellCore(plan.coreType))
        return "Обмотки с изоляцией: " + figure + " мм из " + window + " мм ширины окна, " +
               std::string(verdictText(plan.fits));
    return "Отверстие после намотки: " + figure + " мм из " + window + " мм, обмотки " +
           std::string(verdictText(plan.fits));
}

} // namespace kalyx
