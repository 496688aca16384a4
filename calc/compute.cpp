// The design formulas. Each line is one IEEE double operation in the grouping
// written; a different grouping can change the last bit, and the cut to one or
// two decimals can then show a different last digit.

#include "design.h"

#include <cmath>

namespace kalyx {
namespace {

// Turns the field numbers and a set of coefficients into the design's figures. The core's areas
// come first, because its power and both windings' turns depend on them; the shorter computeDesign
// overloads only supply the coefficients or the power and pass on to the longest. Nothing is
// stored between calls or checked here, so a zero voltage or coefficient ends up as a divisor: run
// checkInput beforehand.
struct CoreGeometry {
    double windowArea = 0;  // cm²
    double coreSection = 0; // cm²
};

CoreGeometry coreGeometry(const DesignInput &in)
{
    CoreGeometry g;
    if (!usesHeight(in.coreType)) {
        // The window is the circle of diameter C, with 3.14 rather than pi.
        const double r = in.dimC / 2;
        // C = 40 mm gives 20 × 20 × 3.14 = 1256 mm², or 12.56 cm².
        const double rr = r * r;
        const double circle = 3.14 * rr;
        g.windowArea = circle / 100;
    } else {
        const double ch = in.dimC * in.dimH;
        g.windowArea = ch / 100;
    }
    const double ab = in.dimA * in.dimB;
    g.coreSection = ab / 100;
    return g;
}

double corePower(const DesignCoefficients &c, const CoreGeometry &g)
{
    double p = c.induction * c.currentDensity;
    p = p * c.windowFill;
    p = p * c.steelFill;
    p = p * g.coreSection;
    p = p * g.windowArea;
    return p / 0.901;
}

} // namespace

// A positive drop lowers the turns, a negative one raises them: 230 V, 10 %, 1.5 T and 3.75 cm²
// give 207 / 5.625 × 45 = 1656.
double windingTurns(double voltage, double dropPct, double induction, double coreSection)
{
    const double f = dropPct / 100;
    const double g = 1 - f;
    const double n = voltage * g;
    const double d = induction * coreSection;
    const double q = n / d;
    return q * 45;
}

double wireDiameter(double wireSection)
{
    const double root = std::sqrt(wireSection);
    return root * 1.13;
}

double secondaryPower(const DesignInput &input) { return input.secondaryVoltage * input.loadCurrent; }

DesignCoefficients designCoefficients(const DesignInput &input)
{
    return lookupCoefficients(input.coreType, secondaryPower(input), input.sheetThickness);
}

DesignResult computeDesign(const DesignInput &in, const DesignCoefficients &c)
{
    return computeDesign(in, c, secondaryPower(in));
}

// The given power changes only the primary's current and wire and the core's verdict; the
// secondary's wire and turns still follow the input's own U2 and I2.
DesignResult computeDesign(const DesignInput &in, const DesignCoefficients &c, double power)
{
    DesignResult r;
    r.secondaryPower = power;

    const CoreGeometry g = coreGeometry(in);
    r.windowArea = g.windowArea;
    r.coreSection = g.coreSection;
    r.corePower = corePower(c, g);

    const double u1Efficiency = in.primaryVoltage * c.efficiency;
    const double primaryInput = u1Efficiency * c.powerFactor;
    r.primaryCurrent = r.secondaryPower / primaryInput;

    r.primaryWireSection = r.primaryCurrent / c.currentDensity;
    r.secondaryWireSection = in.loadCurrent / c.currentDensity;
    r.primaryWireDiameter = wireDiameter(r.primaryWireSection);
    r.secondaryWireDiameter = wireDiameter(r.secondaryWireSection);

    r.primaryTurns = windingTurns(in.primaryVoltage, c.dropPrimaryPct, c.induction, g.coreSection);
    r.secondaryTurns = windingTurns(in.secondaryVoltage, c.dropSecondaryPct, c.induction, g.coreSection);
    // Divides by the nominal voltage, before the drop: 1656 turns at 230 V give 7.2.
    r.turnsPerVolt = r.primaryTurns / in.primaryVoltage;

    // Compares uncut values, equality passing, so powers shown alike can still fail.
    r.coreSufficient = r.corePower >= r.secondaryPower;
    return r;
}

} // namespace kalyx
