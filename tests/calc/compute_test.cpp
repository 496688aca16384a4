/*
 * Checks the transformer design calculation end to end, against stored results and against
 * relations that must hold between designs. Inputs pass through a helper that looks up their own
 * coefficients and then computes, so a changed input also gets a fresh lookup. Three reference
 * designs feed both the parameterised tests and several of the single ones, which alter one input
 * and compare the whole result. Comparisons are exact rather than within a tolerance, so even a
 * reordered floating-point expression in the calculation can fail here. A last test drives the
 * inputs to the ends of their ranges.
 */
#include "case_names.h"
#include "design.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cmath>
#include <string>

using namespace kalyx;

namespace {

// The design of an input with the coefficients of its own core type, power and sheet.
DesignResult designOf(const DesignInput &input) { return computeDesign(input, designCoefficients(input)); }

struct Design {
    const char *name;
    DesignInput input;
    DesignResult expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Design. Without it a failing case would be printed as raw bytes.
void PrintTo(const Design &c, std::ostream *os) { *os << c.name; }

// Three complete designs, one per core type, exact to the last bit.
const Design designs[] = {
    {"shell laminated, core too small",
     {220, 12, 2, 20, 30, 10, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_08},
     {24, 4, 6, 16.881243063263042, 0.20202020202020202, 0.06734006734006734, 0.6666666666666666,
      0.2932346023008403, 0.9226411364483303, 1104.230769230769, 56.76923076923077, 5.019230769230768, false}},
    {"shell tape-wound",
     {220, 24, 2, 25, 32, 16, 40, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {48, 6.4, 8, 61.21377669256383, 0.26659557451346305, 0.09873910167165298, 0.7407407407407407,
      0.3550773984986001, 0.9725491513809734, 705, 73.63636363636364, 3.2045454545454546, true}},
    {"ring tape-wound",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_15},
     {27, 12.56, 3.75, 69.83596981132077, 0.1482213438735178, 0.03153645614330166, 0.3191489361702127,
      0.20067112609785664, 0.6383739316386161, 1526.1176470588236, 119.43529411764705, 6.635294117647059, true}},
};

// EXPECT rather than ASSERT lets one run show every differing field. A field added to DesignResult
// goes unchecked until it gets a line here.
void expectSameDesign(const DesignResult &actual, const DesignResult &expected)
{
    EXPECT_EQ(actual.secondaryPower, expected.secondaryPower);
    EXPECT_EQ(actual.windowArea, expected.windowArea);
    EXPECT_EQ(actual.coreSection, expected.coreSection);
    EXPECT_EQ(actual.corePower, expected.corePower);
    EXPECT_EQ(actual.primaryCurrent, expected.primaryCurrent);
    EXPECT_EQ(actual.primaryWireSection, expected.primaryWireSection);
    EXPECT_EQ(actual.secondaryWireSection, expected.secondaryWireSection);
    EXPECT_EQ(actual.primaryWireDiameter, expected.primaryWireDiameter);
    EXPECT_EQ(actual.secondaryWireDiameter, expected.secondaryWireDiameter);
    EXPECT_EQ(actual.primaryTurns, expected.primaryTurns);
    EXPECT_EQ(actual.secondaryTurns, expected.secondaryTurns);
    EXPECT_EQ(actual.turnsPerVolt, expected.turnsPerVolt);
    EXPECT_EQ(actual.coreSufficient, expected.coreSufficient);
}

class CompleteDesign : public testing::TestWithParam<Design> {};

TEST_P(CompleteDesign, IsExactToTheBit)
{
    expectSameDesign(designOf(GetParam().input), GetParam().expected);
}

// The stored figures show the relation: 705 turns at 220 V give 3.2045 turns per volt. The bound
// is strict, so a primary wound with no allowance for its drop would fail.
TEST_P(CompleteDesign, TurnsPerVoltCarriesThePrimaryDrop)
{
    const DesignInput &in = GetParam().input;
    const DesignCoefficients c = designCoefficients(in);
    const DesignResult r = computeDesign(in, c);
    EXPECT_EQ(r.turnsPerVolt, r.primaryTurns / in.primaryVoltage);
    EXPECT_LT(r.turnsPerVolt, 45 / (c.induction * r.coreSection));
}

INSTANTIATE_TEST_SUITE_P(Designs, CompleteDesign, testing::ValuesIn(designs), CaseName());

TEST(Design, RingCoreIgnoresH)
{
    // The designs are picked by position: 0 and 1 are the shells, 2 is the ring. Reordering the
    // table would change what this and the later tests examine.
    DesignInput in = designs[2].input;
    in.dimH = 12;
    expectSameDesign(designOf(in), designs[2].expected);
}

TEST(Design, EqualDropsWindBothWindingsAlike)
{
    // The ring core's two drops are equal, so its secondary is wound exactly as a
    // primary for the secondary voltage would be.
    const DesignInput &in = designs[2].input;
    DesignInput swapped = in;
    // Secondary voltage and load stay as they were, so the power is still 18 × 1.5 = 27 and the
    // same coefficients apply. At 6.6353 turns per volt, 18 V takes 119.435 turns on either side.
    swapped.primaryVoltage = in.secondaryVoltage;
    EXPECT_EQ(designOf(swapped).primaryTurns, designOf(in).secondaryTurns);
}

TEST(Design, DoublingTheWindowDoublesOnlyWindowAndCorePower)
{
    struct Case {
        DesignInput in;
        // A pointer to member lets one loop double H for the shells and C for the ring.
        double DesignInput::*dimension;
        double factor;
    };
    const Case cases[] = {
        {designs[0].input, &DesignInput::dimH, 2}, // shell: the window is C × H
        {designs[1].input, &DesignInput::dimH, 2},
        {designs[2].input, &DesignInput::dimC, 4}, // ring: the window is a circle of diameter C
    };
    for (const Case &c : cases) {
        DesignInput doubled = c.in;
        doubled.*c.dimension *= 2;
        const DesignResult base = designOf(c.in);
        DesignResult expected = base;
        // Scaling by 2 or 4 only changes a double's exponent, so exact comparison still holds. The
        // ring's window goes from 12.56 to 50.24 when C doubles from 40 to 80.
        expected.windowArea = base.windowArea * c.factor;
        expected.corePower = base.corePower * c.factor;
        // Worked out anew because the verdict can flip: the first shell's core power rises from
        // 16.88 to 33.76, which passes its load of 24.
        expected.coreSufficient = expected.corePower >= expected.secondaryPower;
        expectSameDesign(designOf(doubled), expected);
    }
}

TEST(Design, BothShellTypesShareTheGeometry)
{
    DesignInput tape = designs[0].input;
    tape.coreType = CoreType::ShellTapeWound;
    const DesignResult laminated = designOf(designs[0].input);
    const DesignResult wound = designOf(tape);
    EXPECT_EQ(laminated.windowArea, wound.windowArea);
    EXPECT_EQ(laminated.coreSection, wound.coreSection);
    // The type selects other coefficients, so equal window and section still give a different core
    // power.
    EXPECT_NE(laminated.corePower, wound.corePower);
}

TEST(Design, EqualPowersAreSufficient)
{
    // With a 1 A load the secondary voltage can be set to the core power itself;
    // the power stays in the same table row, so the core power does not change.
    DesignInput in{220, 12, 1, 20, 30, 10, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_08};
    in.secondaryVoltage = designOf(in).corePower;
    const DesignResult r = designOf(in);
    // Stops the test if the new voltage moved the core power, since the boundary checks below mean
    // nothing unless the two powers are equal.
    ASSERT_EQ(r.corePower, r.secondaryPower);
    EXPECT_TRUE(r.coreSufficient);

    // The smallest possible step up puts the load just above the core power. The second argument
    // only gives the direction, so it must exceed the voltage.
    in.secondaryVoltage = std::nextafter(in.secondaryVoltage, 100.0);
    EXPECT_FALSE(designOf(in).coreSufficient);
}

// Every field either just above its lower limit or at the common upper bound,
// in every combination: the design never leaves the range of a double.
TEST(Design, StaysFiniteBetweenTheLimits)
{
    // Entries pair by index with the member pointers below, so both arrays must keep the same
    // order and length.
    const double low[] = {150.000001, 1.000001, 0.260001, 1.000001, 1.000001, 1.000001, 10.000001};
    double DesignInput::*const fields[] = {&DesignInput::primaryVoltage, &DesignInput::secondaryVoltage,
                                           &DesignInput::loadCurrent,    &DesignInput::dimA,
                                           &DesignInput::dimB,           &DesignInput::dimC,
                                           &DesignInput::dimH};
    for (const CoreType core : {CoreType::ShellLaminated, CoreType::ShellTapeWound, CoreType::RingTapeWound}) {
        // Seven fields with two values each make 2^7 = 128 corners. Bit f decides field f: corner
        // 5, binary 101, puts the primary voltage and the load current at 1e50 and leaves the rest
        // low.
        for (unsigned corner = 0; corner < 128; ++corner) {
            DesignInput in;
            in.coreType = core;
            for (unsigned f = 0; f < 7; ++f)
                in.*fields[f] = (corner >> f) & 1 ? 1e50 : low[f];
            // Confirms the corner is an accepted input, so the finiteness demanded below is asked
            // only of designs that pass the input check.
            ASSERT_EQ(checkInput(in), InputCheck::Passed);
            const DesignResult r = designOf(in);
            for (const double v : {r.secondaryPower, r.windowArea, r.coreSection, r.corePower, r.primaryCurrent,
                                   r.primaryWireSection, r.secondaryWireSection, r.primaryWireDiameter,
                                   r.secondaryWireDiameter, r.primaryTurns, r.secondaryTurns, r.turnsPerVolt}) {
                // Requiring more than zero also catches underflow, which isfinite alone would let
                // through. The corner number in the message is enough to rebuild the failing
                // input.
                ASSERT_TRUE(std::isfinite(v) && v > 0) << "corner " << corner << ": " << v;
                ASSERT_TRUE(std::isfinite(truncateForDisplay(v, 100))) << v;
            }
        }
    }
}

} // namespace
