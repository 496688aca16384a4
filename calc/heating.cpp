// The loss in the steel, the efficiency and the heating of the windings, and
// their texts.

#include "heating.h"

#include "assumptions.h"
#include "figuretext.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace kalyx {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double steelDensity = 7.65; // g/cm³

// Typical specific loss of cold-rolled grain-oriented steel at 50 Hz and a
// sinusoidal induction, W/kg against the peak induction in T: grade M3 of
// 0.23 mm and grade M6 of 0.35 mm. The W/lb figures of the 50 Hz tables of the
// public transformer-design repository MiguelAAguilarG/trafodisen on GitHub
// (datos.py, perdidas_nucleo_dict), divided by 0.45359237 and rounded to three
// decimals; they agree within 5 to 10 % with other published typical curves of
// these grades. Typical figures, not a grade's guaranteed maximum.
struct SteelLossRow {
    double induction = 0; // T
    double thin = 0;      // W/kg, 0.23 mm
    double thick = 0;     // W/kg, 0.35 mm
};

constexpr SteelLossRow steelLossRows[] = {
    {1.0, 0.282, 0.419}, {1.1, 0.340, 0.507}, {1.2, 0.403, 0.602},
    {1.3, 0.478, 0.710}, {1.4, 0.562, 0.829}, {1.5, 0.668, 0.970},
    {1.6, 0.800, 1.140}, {1.7, 1.003, 1.378}, {1.8, 1.343, 1.711},
};

// The figures each sheet thickness (0.08, 0.1, 0.15, 0.2, 0.35 mm) is taken at.
constexpr double SteelLossRow::*steelLossColumns[] = {
    &SteelLossRow::thin, &SteelLossRow::thin, &SteelLossRow::thin, &SteelLossRow::thin, &SteelLossRow::thick,
};

// [core type]: the laminated core's cut edges and joints; the tapes have none.
constexpr double steelLossFactors[] = {1.15, 1, 1};

bool isRing(CoreType coreType) { return coreType == CoreType::RingTapeWound; }

// The rise line's value and the tooltip's line are written only from a rise and
// a temperature that are numbers.
bool riseShown(const Heating &heating)
{
    return heating.rise && heating.temperature && std::isfinite(*heating.rise) && std::isfinite(*heating.temperature);
}

// «, выше 105 °C» when overheated, else nothing.
std::string overheatSuffix(const Heating &heating, std::string_view separator)
{
    if (!overheated(heating))
        return {};
    return joined({", выше ", numberText(windingTemperatureLimit, separator), " °C"});
}

} // namespace

double steelVolume(CoreType coreType, double dimA, double dimB, double dimC, double dimH)
{
    if (isRing(coreType))
        return ((pi * (dimC + dimA)) * (dimA * dimB)) / 1000;
    return (dimB * ((((2 * dimA) + (2 * dimC)) * (dimH + dimA)) - ((2 * dimC) * dimH))) / 1000;
}

double steelMass(double volume, double steelFill) { return ((volume * steelFill) * steelDensity) / 1000; }

std::optional<double> specificLoss(double induction, SheetThickness sheetThickness)
{
    // The first pair of rows whose inductions hold this one.
    const auto row = std::adjacent_find(std::begin(steelLossRows), std::end(steelLossRows),
                                        [induction](const SteelLossRow &low, const SteelLossRow &high) {
                                            return low.induction <= induction && induction <= high.induction;
                                        });
    if (row == std::end(steelLossRows))
        return std::nullopt;
    const SteelLossRow &low = row[0];
    const SteelLossRow &high = row[1];
    const auto column = steelLossColumns[static_cast<std::size_t>(sheetThickness)];
    return low.*column +
           (high.*column - low.*column) * ((induction - low.induction) / (high.induction - low.induction));
}

double steelLoss(CoreType coreType, double specificLoss, double mass)
{
    return (steelLossFactors[static_cast<std::size_t>(coreType)] * specificLoss) * mass;
}

double efficiency(double power, double losses) { return (power / (power + losses)) * 100; }

double coolingSurface(CoreType coreType, double dimA, double dimB, double dimC, double dimH, double coilBuild,
                      double freeHole)
{
    if (isRing(coreType)) {
        const double build = (dimC - freeHole) / 2; // the windings' thickness in the hole
        const double outer = (dimC + 2 * dimA) + 2 * build;
        const double height = dimB + 2 * build;
        const double hole = freeHole;
        return ((2 * ((pi / 4) * ((outer * outer) - (hole * hole))) + (pi * outer) * height) + (pi * hole) * height) /
               100;
    }
    const double width = (2 * dimA) + (2 * dimC);
    const double height = dimH + dimA;
    const double depth = dimB + 2 * coilBuild;
    return (2 * (((width * height) + (width * depth)) + (height * depth))) / 100;
}

double temperatureRise(double losses, double surface) { return 450 * std::pow(losses / surface, 0.826); }

Heating estimateHeating(const HeatingInput &in)
{
    Heating heating;
    heating.ambient = in.ambient;
    heating.steelVolume = steelVolume(in.coreType, in.dimA, in.dimB, in.dimC, in.dimH);
    heating.steelMass = steelMass(heating.steelVolume, in.steelFill);
    heating.specificLoss = specificLoss(in.induction, in.sheetThickness);
    if (!heating.specificLoss)
        return heating;
    heating.steelLoss = steelLoss(in.coreType, *heating.specificLoss, heating.steelMass);
    if (!in.wound)
        return heating;
    heating.losses = in.copperLoss + *heating.steelLoss;
    heating.efficiency = efficiency(in.power, *heating.losses);
    if (!in.fits)
        return heating;
    heating.surface = coolingSurface(in.coreType, in.dimA, in.dimB, in.dimC, in.dimH, in.coilBuild, in.freeHole);
    heating.rise = temperatureRise(*heating.losses, *heating.surface);
    heating.temperature = in.ambient + *heating.rise;
    return heating;
}

bool overheated(const Heating &heating)
{
    return riseShown(heating) && *heating.temperature > windingTemperatureLimit;
}

HeatingTexts heatingTexts(const Heating &heating, std::string_view separator)
{
    HeatingTexts texts;
    texts.steelLoss = {"Потери в стали (Вт), оценка", optionalText(heating.steelLoss, 2, separator)};
    texts.efficiency = {"КПД (%)", optionalText(heating.efficiency, 1, separator)};
    texts.rise = {"Перегрев обмоток (°C), оценка", std::string(noValueText)};
    if (riseShown(heating)) {
        texts.rise.value = joined({decimalsText(*heating.rise, 0, separator), ", до ",
                                   decimalsText(*heating.temperature, 0, separator), " при воздухе ",
                                   numberText(heating.ambient, separator), " °C", overheatSuffix(heating, separator)});
    }
    return texts;
}

std::string widestRiseText()
{
    Heating hottest;
    hottest.ambient = assumptionField(Assumption::Ambient).range.maximum;
    hottest.rise = 999;
    hottest.temperature = hottest.ambient + *hottest.rise;
    return heatingTexts(hottest, ",").rise.value;
}

std::optional<std::string> heatingTipLine(const Heating &heating, std::string_view separator)
{
    if (!riseShown(heating))
        return std::nullopt;
    return joined({"Перегрев обмоток: ", decimalsText(*heating.rise, 0, separator), " °C, до ",
                   decimalsText(*heating.temperature, 0, separator), " °C при воздухе ",
                   numberText(heating.ambient, separator), " °C", overheatSuffix(heating, separator)});
}

} // namespace kalyx
