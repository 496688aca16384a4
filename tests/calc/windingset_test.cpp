/*
 * Checks the design of a transformer with one primary and one or more secondaries against tables
 * of fixed figures, and the rounding of computed turns on its own. Each row of the main table goes
 * through two tests: one designs it with its extra windings and compares the figures with the row,
 * the other drops the extras and compares the result with the single-secondary calculation run
 * step by step. The figures depend on one another, since the summed load power sets the
 * coefficients for all the windings, so one more secondary can change the wire of the others.
 */
#include "case_names.h"
#include "design.h"
#include "windingset.h"
#include "wires.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace kalyx;

namespace {

// What one winding of the set takes: the computed cross-section, diameter and
// turns, the whole turns, and the standard wire.
struct Winding {
    // Load current over the current density the case's coefficients give: in the four-winding
    // shell case 1 A gives 0.4167 and 0.5 A gives 0.2083, both at 2.4.
    double section;
    // Taken as 1.13 times the root of the section, so a section of 0.25 gives 0.565. It is the
    // diameter of one round wire even where the winding ends up as several strands.
    double diameter;
    // Turns of the whole winding, both halves together when it is tapped: 15 V tapped is reckoned
    // as 30 V and takes 116.83 turns where 24 V takes 93.46.
    double turns;
    // The turns rounded up, and to an even count when tapped: 116.83 becomes 117 and then 118.
    double wholeTurns;
    // Above 1 where a single wire would be too thick. A diameter of 7.294 is wound as 9 strands of
    // 2.5: over the root of 9 it comes to 2.43 a strand, while 8 strands would need 2.58.
    double strands;
    // Diameter of one strand, not below the computed one when there is a single strand: 0.7294
    // takes 0.8.
    double nominal;
};

// The primary has a current of its own here because the design computes it, whereas a secondary's
// current is given in the input. The rows fill these doubles by position, so swapping two fields
// would still compile and silently shift the expected figures.
struct PrimaryWinding {
    double current;
    double section;
    double diameter;
    double turns;
    double wholeTurns;
    double strands;
    double nominal;
};

// The secondaries hold one entry more than the extras, since winding II comes from the input and
// the extras follow it in order.
struct SetCase {
    const char *name;
    DesignInput input;
    std::vector<ExtraWinding> extras;
    // Sum over all the secondaries, a tapped one counted for both halves: 24 × 1 + 6.3 × 1 + 2 ×
    // 15 × 0.5 = 45.3.
    double power;
    // Not a property of the core alone: the same core and sheet give 49.86 at a load of 24 but
    // 41.49 at 45.3, because the coefficients move with the load.
    double corePower;
    bool coreSufficient;
    PrimaryWinding primary;
    std::vector<Winding> secondaries; // II first
};

// GoogleTest finds this overload by the argument's type, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const SetCase &c, std::ostream *os) { *os << c.name; }

// Figures worked out by hand in the grouping of the rules, one IEEE double
// operation at a time, with the coefficients of the tables for the sum of the
// powers; each is the shortest decimal that reads back as that double.
const SetCase setCases[] = {
    {"shell laminated, two windings",
     {230, 24, 1, 25, 32, 16, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {},
     24, 49.8645948945616, true,
     {0.1932367149758454, 0.0644122383252818, 0.2867890986727918, 865.8173076923076, 866, 1, 0.315},
     {{0.3333333333333333, 0.652405804184277, 85.15384615384615, 86, 1, 0.71}}},
    {"shell laminated, four windings with a tap, too much for the core",
     {230, 24, 1, 25, 32, 16, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{6.3, 1, false}, {15, 0.5, true}},
     45.3, 41.48734295227525, false,
     {0.26472650771388495, 0.11030271154745207, 0.37529392797504935, 935.4807692307692, 936, 1, 0.4},
     {{0.4166666666666667, 0.7294118635357301, 93.46153846153847, 94, 1, 0.8},
      {0.4166666666666667, 0.7294118635357301, 24.533653846153843, 25, 1, 0.8},
      {0.20833333333333334, 0.5157720749840314, 116.82692307692308, 118, 1, 0.56}}},
    {"shell laminated, six windings on a larger core",
     {230, 24, 1, 32, 40, 25, 60, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{6.3, 3, true}, {12, 0.5, false}, {250, 0.1, false}, {5, 2, false}},
     102.8, 139.8126526082131, true,
     {0.5227561657767608, 0.2613780828883804, 0.57771418023117, 572.0052083333333, 573, 1, 0.63},
     {{0.5, 0.7990306627407987, 57.50000000000001, 58, 1, 0.8},
      {1.5, 1.3839617046724955, 30.187499999999996, 32, 1, 1.4},
      {0.25, 0.565, 28.750000000000004, 29, 1, 0.63},
      {0.05, 0.2526756814574762, 598.9583333333334, 599, 1, 0.28},
      {1.0, 1.13, 11.979166666666668, 12, 1, 1.25}}},
    {"shell tape-wound, two windings",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {},
     48, 153.03444173140957, true,
     {0.26659557451346305, 0.09873910167165298, 0.3550773984986001, 440.625, 441, 1, 0.4},
     {{0.7407407407407407, 0.9725491513809734, 46.02272727272727, 47, 1, 1.0}}},
    {"shell tape-wound, four windings both tapped",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {{6, 2, true}, {30, 0.3, true}},
     90.0, 153.03444173140957, true,
     {0.49986670221274326, 0.18513581563434933, 0.4862097520448357, 440.625, 441, 1, 0.5},
     {{0.7407407407407407, 0.9725491513809734, 46.02272727272727, 47, 1, 1.0},
      {0.7407407407407407, 0.9725491513809734, 23.011363636363637, 24, 1, 1.0},
      {0.1111111111111111, 0.3766666666666666, 115.05681818181817, 116, 1, 0.4}}},
    {"shell tape-wound, six windings with one of strands",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {{1, 100, false}, {6.3, 1, false}, {1000, 0.01, true}, {12, 0.5, true}},
     186.3, 141.2625615982242, false,
     {0.9688995215311005, 0.4037081339712919, 0.7179797464190355, 447.65625, 448, 1, 0.8},
     {{0.8333333333333334, 1.0315441499680629, 47.04545454545455, 48, 1, 1.12},
      {41.66666666666667, 7.294118635357302, 1.960227272727273, 2, 9, 2.5},
      {0.4166666666666667, 0.7294118635357301, 12.349431818181817, 13, 1, 0.8},
      {0.004166666666666667, 0.07294118635357301, 3920.454545454545, 3922, 1, 0.08},
      {0.20833333333333334, 0.5157720749840314, 47.04545454545455, 48, 1, 0.56}}},
    {"ring, two windings",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {},
     27.0, 67.45519811320754, true,
     {0.1482213438735178, 0.03153645614330166, 0.20067112609785664, 1526.1176470588236, 1527, 1, 0.224},
     {{0.3191489361702127, 0.6383739316386161, 119.43529411764705, 120, 1, 0.71}}},
    {"ring, four windings of the copied example",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {{6.3, 1, false}, {12, 0.5, true}},
     45.3, 67.98396226415095, true,
     {0.24066046155807722, 0.053480102568461606, 0.2613211491052123, 1526.1176470588236, 1527, 1, 0.28},
     {{0.3333333333333333, 0.652405804184277, 119.43529411764705, 120, 1, 0.71},
      {0.2222222222222222, 0.5326871084938657, 41.802352941176466, 42, 1, 0.56},
      {0.1111111111111111, 0.3766666666666666, 159.24705882352941, 160, 1, 0.4}}},
    {"ring, six windings past the drop bound",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {{6.3, 2, false}, {12, 0.5, true}, {5, 1, false}, {15, 0.2, true}},
     62.6, 67.98396226415095, true,
     {0.332568319945599, 0.073904071099022, 0.3071939263500194, 1542.3529411764705, 1543, 1, 0.315},
     {{0.3333333333333333, 0.652405804184277, 120.70588235294117, 121, 1, 0.71},
      {0.4444444444444444, 0.7533333333333332, 42.24705882352941, 43, 1, 0.8},
      {0.1111111111111111, 0.3766666666666666, 160.94117647058823, 162, 1, 0.4},
      {0.2222222222222222, 0.5326871084938657, 33.529411764705884, 34, 1, 0.56},
      {0.044444444444444446, 0.2382249170660179, 201.1764705882353, 202, 1, 0.25}}},
};

// Shared by two tests, so a row added to the table runs through both of them.
class DesignedSet : public testing::TestWithParam<SetCase> {};

// The doubles are compared with EXPECT_EQ, without a tolerance. Regrouping a product or a quotient
// in the design can change the last bit and fail this test though the formula is algebraically the
// same.
TEST_P(DesignedSet, IsExactToTheBit)
{
    const SetCase &c = GetParam();
    const WindingSetDesign set = designWindingSet(c.input, c.extras);
    EXPECT_EQ(set.design.secondaryPower, c.power);
    EXPECT_EQ(set.design.corePower, c.corePower);
    EXPECT_EQ(set.design.coreSufficient, c.coreSufficient);

    EXPECT_EQ(set.design.primaryCurrent, c.primary.current);
    EXPECT_EQ(set.design.primaryWireSection, c.primary.section);
    EXPECT_EQ(set.design.primaryWireDiameter, c.primary.diameter);
    EXPECT_EQ(set.design.primaryTurns, c.primary.turns);
    EXPECT_EQ(set.primary.turns, c.primary.wholeTurns);
    EXPECT_EQ(set.primary.wire.strands, c.primary.strands);
    EXPECT_EQ(set.primary.wire.nominal, c.primary.nominal);

    // Stops the test on a wrong count, because the loop below indexes both lists with the same i.
    ASSERT_EQ(set.secondaries.size(), c.secondaries.size());
    for (std::size_t i = 0; i < c.secondaries.size(); ++i) {
        // The list starts at winding II, so index 0 is reported as secondary 2.
        SCOPED_TRACE(testing::Message() << "secondary " << i + 2);
        const SecondaryDesign &s = set.secondaries[i];
        const Winding &expected = c.secondaries[i];
        EXPECT_EQ(s.wireSection, expected.section);
        EXPECT_EQ(s.wireDiameter, expected.diameter);
        EXPECT_EQ(s.turns, expected.turns);
        EXPECT_EQ(s.wound.turns, expected.wholeTurns);
        EXPECT_EQ(s.wound.wire.strands, expected.strands);
        EXPECT_EQ(s.wound.wire.nominal, expected.nominal);
        // Each row as it was given, II as the main window has it.
        const ExtraWinding row = i == 0 ? ExtraWinding{c.input.secondaryVoltage, c.input.loadCurrent, false}
                                        : c.extras[i - 1];
        // The voltage stays that of one half for a tapped winding: the 15 V row must read back as
        // 15, though its power and turns are reckoned for 30.
        EXPECT_EQ(s.voltage, row.voltage);
        EXPECT_EQ(s.current, row.current);
        EXPECT_EQ(s.tapped, row.tapped);
    }
    // Winding II's figures are those of the design for the sum.
    EXPECT_EQ(set.secondaries[0].wireSection, set.design.secondaryWireSection);
    EXPECT_EQ(set.secondaries[0].turns, set.design.secondaryTurns);
}

INSTANTIATE_TEST_SUITE_P(Sets, DesignedSet, testing::ValuesIn(setCases), CaseName());

// Without an extra winding the set is the press's own design, to the bit.
TEST_P(DesignedSet, WithoutExtrasIsThePressDesign)
{
    // The row's extras and expected figures are left aside here; rows that differ in their extras
    // alone repeat the same check.
    const DesignInput &input = GetParam().input;
    const WindingSetDesign set = designWindingSet(input, {});
    // These coefficients follow from winding II's load alone. The set must arrive at the same
    // ones, as its sum has no other term when there are no extras.
    const DesignCoefficients coefficients = designCoefficients(input);
    const DesignResult press = computeDesign(input, coefficients);
    const WireChoice wires = chooseWires(press, coefficients);

    EXPECT_EQ(set.coefficients.efficiency, coefficients.efficiency);
    EXPECT_EQ(set.coefficients.dropSecondaryPct, coefficients.dropSecondaryPct);
    EXPECT_EQ(set.design.secondaryPower, press.secondaryPower);
    EXPECT_EQ(set.design.corePower, press.corePower);
    EXPECT_EQ(set.design.coreSufficient, press.coreSufficient);
    EXPECT_EQ(set.design.primaryCurrent, press.primaryCurrent);
    EXPECT_EQ(set.design.primaryWireDiameter, press.primaryWireDiameter);
    EXPECT_EQ(set.design.primaryTurns, press.primaryTurns);
    EXPECT_EQ(set.design.secondaryWireDiameter, press.secondaryWireDiameter);
    EXPECT_EQ(set.design.secondaryTurns, press.secondaryTurns);
    EXPECT_EQ(set.design.turnsPerVolt, press.turnsPerVolt);
    // The checks below read element 0, so an empty list has to end the test here.
    ASSERT_EQ(set.secondaries.size(), 1u);
    EXPECT_EQ(set.secondaries[0].wireDiameter, press.secondaryWireDiameter);
    EXPECT_EQ(set.primary.turns, wires.primary.turns);
    EXPECT_EQ(set.primary.wire.nominal, wires.primary.wire.nominal);
    EXPECT_EQ(set.secondaries[0].wound.turns, wires.secondary.turns);
    EXPECT_EQ(set.secondaries[0].wound.wire.nominal, wires.secondary.wire.nominal);
}

// The input count may be a computed fraction or a whole number set by the winder; both go through
// the same rounding.
struct TurnsCase {
    const char *name;
    double turns;
    bool tapped;
    double whole;
};

void PrintTo(const TurnsCase &c, std::ostream *os) { *os << c.name; }

// A tapped count is rounded up to whole first and then to even, never down: 40.5 gives 41 and then
// 42. The ceiling has no tolerance, so 40.000000001 also ends at 42, two turns above the 40 that
// an exact 40 keeps.
const TurnsCase turnsCases[] = {
    {"untapped, up to the next turn", 40.5, false, 41},
    {"untapped, already whole", 40, false, 40},
    {"tapped, an odd ceiling goes up to even", 40.5, true, 42},
    {"tapped, an odd whole count goes up to even", 41, true, 42},
    {"tapped, a hair above an even count", 40.000000001, true, 42},
    {"tapped, an even whole count stays", 40, true, 40},
    {"tapped, just below an even count", 41.9, true, 42},
    // The turns the winder sets, whole from 1 to 100 000.
    {"set, untapped, an odd count stays", 133, false, 133},
    {"set, tapped, an odd count rises to even", 171, true, 172},
    {"set, tapped, an even count stays", 172, true, 172},
    {"set, one turn of a tapped winding is two", 1, true, 2},
    {"set, the top of the range stays even", 100000, true, 100000},
    {"set, one below the top rises to it", 99999, true, 100000},
};

class WholeTurnsOf : public testing::TestWithParam<TurnsCase> {};

// An even total is what lets the tap sit after a whole number of turns with the same count on
// either side, as 172 splits into 86 and 86.
TEST_P(WholeTurnsOf, TwoEqualHalvesWhenTapped)
{
    // Exact comparison holds here because whole counts of this size have no rounding error in a
    // double.
    EXPECT_EQ(wholeTurns(GetParam().turns, GetParam().tapped), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Counts, WholeTurnsOf, testing::ValuesIn(turnsCases), CaseName());

} // namespace
