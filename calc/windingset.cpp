// The design for every secondary together. Each line is one double operation
// in the grouping written.

#include "windingset.h"

#include <cmath>

namespace kalyx {

// A tapped 12 V, 2 A winding II gives 24 × 2 = 48 W, and an untapped extra of 6.3 V, 1 A raises
// the sum to 54.3 W. Reordering the additions could change the last bits.
double windingSetPower(const DesignInput &input, std::span<const ExtraWinding> extras, bool secondaryTapped)
{
    double power = secondaryPower(input);
    if (secondaryTapped) {
        // Replaces the untapped power instead of adding to it, or winding II would count three
        // times over.
        const double wound = input.secondaryVoltage * voltageMultiple(true);
        power = wound * input.loadCurrent;
    }
    for (const ExtraWinding &extra : extras) {
        const double wound = extra.voltage * voltageMultiple(extra.tapped);
        const double load = wound * extra.current;
        power = power + load;
    }
    return power;
}

SecondaryDesign secondaryDesign(double voltage, double current, bool tapped, const DesignCoefficients &c,
                                double coreSection)
{
    SecondaryDesign s;
    s.voltage = voltage;
    s.current = current;
    s.tapped = tapped;
    // The tap does not enter here: each half carries the full current, so only the turns below see
    // the doubled voltage.
    s.wireSection = current / c.currentDensity;
    s.wireDiameter = wireDiameter(s.wireSection);
    const double wound = voltage * voltageMultiple(tapped);
    s.turns = windingTurns(wound, c.dropSecondaryPct, c.induction, coreSection);
    // The computed turns stay in s.turns and only the wound count is rounded: 90.2 becomes 91, or
    // 2 × 46 = 92 when tapped.
    s.wound = {standardWire(s.wireDiameter), wholeTurns(s.turns, tapped)};
    return s;
}

// The order matters: the summed power picks the coefficients, these and the power give the core
// section, and every secondary needs both.
WindingSetDesign designWindingSet(const DesignInput &input, std::span<const ExtraWinding> extras,
                                  bool secondaryTapped)
{
    WindingSetDesign set;
    const double power = windingSetPower(input, extras, secondaryTapped);
    set.coefficients = lookupCoefficients(input.coreType, power, input.sheetThickness);
    set.design = computeDesign(input, set.coefficients, power);
    set.primary = {standardWire(set.design.primaryWireDiameter), wholeTurns(set.design.primaryTurns)};

    set.secondaries.reserve(extras.size() + 1);
    // Winding II must go in first, because secondaries.front() is read as winding II here and in
    // chooseWires.
    set.secondaries.push_back(
        secondaryDesign(input.secondaryVoltage, input.loadCurrent, secondaryTapped, set.coefficients,
                        set.design.coreSection));
    for (const ExtraWinding &extra : extras)
        set.secondaries.push_back(
            secondaryDesign(extra.voltage, extra.current, extra.tapped, set.coefficients, set.design.coreSection));
    // Winding II's turns as it is wound, for twice U2 when tapped; the same
    // steps as the design's own when not.
    set.design.secondaryTurns = set.secondaries.front().turns;
    return set;
}

} // namespace kalyx

namespace kalyx {

// The fill counts every winding, while the other arguments describe the primary and winding II
// alone. The set needs at least one secondary for front(), which designWindingSet always provides.
WireChoice chooseWires(const WindingSetDesign &set)
{
    std::vector<WindingWire> windings;
    windings.reserve(set.secondaries.size() + 1);
    windings.push_back(set.primary);
    for (const SecondaryDesign &secondary : set.secondaries)
        windings.push_back(secondary.wound);
    return chooseWires(set.primary, set.secondaries.front().wound, windowFill(windings, set.design.windowArea),
                       set.design, set.coefficients);
}

} // namespace kalyx
