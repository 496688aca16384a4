// The empirical coefficients: efficiency, power factor, induction, current
// density, window fill and the voltage drops by core type and secondary power,
// the steel fill by core type and sheet thickness.

#include "design.h"

#include <algorithm>
#include <limits>
#include <span>

namespace kalyx {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

struct PowerRow {
    double upToVa = unbounded; // inclusive upper bound of the secondary power
    double efficiency = 0;
    double powerFactor = 0;
    double induction = 0;
    double currentDensity = 0;
    double windowFill = 0;
    double dropPrimaryPct = 0;
    double dropSecondaryPct = 0;
};

struct DropRow {
    double upToVa = unbounded;
    double dropPct = 0; // serves both windings
};

constexpr PowerRow shellLaminatedRows[] = {
    {10, 0.5, 0.85, 1.1, 3.9, 0.19, 20, 25},
    {32, 0.6, 0.9, 1.3, 3, 0.25, 13, 18},
    {99, 0.8, 0.93, 1.3, 2.4, 0.26, 6, 10},
    {224, 0.9, 0.95, 1.35, 2, 0.27, 4.5, 8},
    {649, 0.93, 0.93, 1.35, 1.7, 0.3, 3, 6},
    {unbounded, 0.95, 0.94, 1.2, 1.4, 0.33, 1, 2},
};

constexpr PowerRow shellTapeWoundRows[] = {
    {10, 0.76, 0.85, 1.55, 3.8, 0.13, 20, 25},
    {15, 0.76, 0.9, 1.55, 3.5, 0.23, 13, 18},
    {32, 0.88, 0.9, 1.65, 3.5, 0.23, 13, 18},
    {99, 0.88, 0.93, 1.65, 2.7, 0.26, 6, 10},
    {224, 0.92, 0.95, 1.65, 2.4, 0.27, 4.5, 8},
    {649, 0.95, 0.93, 1.65, 2.3, 0.3, 3, 6},
    {unbounded, 0.96, 0.94, 1.65, 1.8, 0.33, 1, 2},
};

// The ring core's drops come from a table of their own (ringDropRows).
constexpr PowerRow ringTapeWoundRows[] = {
    {10, 0.76, 0.85, 1.7, 5, 0.18},
    {15, 0.76, 0.9, 1.7, 4.8, 0.19},
    {32, 0.88, 0.9, 1.7, 4.7, 0.19},
    {99, 0.88, 0.93, 1.7, 4.5, 0.2},
    {150, 0.92, 0.95, 1.7, 3.5, 0.26},
    {224, 0.92, 0.93, 1.65, 3.5, 0.26},
    {300, 0.95, 0.93, 1.65, 3.5, 0.27},
    {649, 0.95, 0.93, 1.6, 3, 0.27},
    {unbounded, 0.96, 0.94, 1.6, 3, 0.28},
};

// Above its last bound the last row still serves: a ring core of more than
// 1000 VA keeps the 2.5 % drop rather than losing its drop allowance.
constexpr DropRow ringDropRows[] = {
    {25, 7}, {60, 6}, {125, 5}, {250, 3.5}, {1000, 2.5},
};

constexpr std::span<const PowerRow> powerRows[] = {shellLaminatedRows, shellTapeWoundRows, ringTapeWoundRows};

// [core type][sheet thickness 0.08, 0.1, 0.15, 0.2, 0.35 mm]
constexpr double steelFillTable[3][5] = {
    {0.65, 0.7, 0.8, 0.85, 0.9},
    {0.87, 0.88, 0.9, 0.91, 0.93},
    {0.85, 0.85, 0.88, 0.88, 0.88},
};

// The first row whose inclusive bound reaches the power; above every bound, the last row.
template <typename Row>
const Row &selectRow(std::span<const Row> rows, double power)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [power](const Row &r) { return power <= r.upToVa; });
    return row != rows.end() ? *row : rows.back();
}

} // namespace

DesignCoefficients lookupCoefficients(CoreType coreType, double secondaryPower, SheetThickness sheetThickness)
{
    const auto core = static_cast<std::size_t>(coreType);
    const PowerRow &row = selectRow(powerRows[core], secondaryPower);

    DesignCoefficients c;
    c.efficiency = row.efficiency;
    c.powerFactor = row.powerFactor;
    c.induction = row.induction;
    c.currentDensity = row.currentDensity;
    c.windowFill = row.windowFill;
    c.dropPrimaryPct = row.dropPrimaryPct;
    c.dropSecondaryPct = row.dropSecondaryPct;
    if (coreType == CoreType::RingTapeWound) {
        const double drop = selectRow<DropRow>(ringDropRows, secondaryPower).dropPct;
        c.dropPrimaryPct = drop;
        c.dropSecondaryPct = drop;
    }
    c.steelFill = steelFillTable[core][static_cast<std::size_t>(sheetThickness)];
    return c;
}

} // namespace kalyx
