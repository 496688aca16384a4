/*
 * Follows a winding wire from its computed diameter to the words a user reads: the diameter is
 * raised to a standard size or split into strands, turns are rounded up to whole ones, the copper
 * of both windings is set against the window, and the results are worded. Tables of named rows
 * feed the parameterized suites, while loops inside single tests cover the rest. Figures are
 * compared exactly, so many rows sit one representable step to either side of a limit. Input that
 * allows no wire ends as a refusal, an unknown fill that is flagged, and a dash in the text.
 */
#include "case_names.h"
#include "design.h"
#include "wires.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

using namespace kalyx;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The next double up, the smallest excess there is, so a limit tried with it leaves no room for a
// hidden tolerance.
double hairAbove(double value) { return std::nextafter(value, infinity); }
// Steps towards zero, which means down only for positive values, the only ones used here.
double hairBelow(double value) { return std::nextafter(value, 0.0); }

// Compares without tolerance, and noStandardWire is among the expected values. Its fields must
// therefore equal themselves: a NaN there would fail even for a correct refusal.
void expectSameWire(const StandardWire &actual, const StandardWire &expected)
{
    EXPECT_EQ(actual.strands, expected.strands);
    EXPECT_EQ(actual.nominal, expected.nominal);
    EXPECT_EQ(actual.overall, expected.overall);
}

// --- The standard wire ---------------------------------------------------------

struct WireCase {
    const char *name;
    double computed;
    StandardWire expected;
};

void PrintTo(const WireCase &c, std::ostream *os) { *os << c.name; }

// Up to 5 mm one wire is taken, the smallest size not below the diameter. Above that the count is
// (d / 2.5)² rounded up, and each strand must carry its share: 5.4813 mm gives 4.81, so five
// strands of at least 5.4813 / √5 = 2.451 mm, hence 2.50. At 1e155 the square overflows a double
// and the diameter is refused.
const WireCase wireCases[] = {
    {"exactly 0.500 takes 0.50", 0.5, {1, 0.5, 0.566}},
    {"a hair above 0.500 takes 0.56", hairAbove(0.5), {1, 0.56, 0.630}},
    {"a hair below 0.500 takes 0.50", hairBelow(0.5), {1, 0.5, 0.566}},
    {"0.224 as typed takes 0.224", 0.224, {1, 0.224, 0.266}},
    {"a hair above 0.224 takes 0.25", hairAbove(0.224), {1, 0.25, 0.297}},
    {"between entries takes the upper", 0.47, {1, 0.5, 0.566}},
    {"exactly the first entry", 0.02, {1, 0.02, 0.027}},
    {"below the first entry takes 0.020", 0.005, {1, 0.02, 0.027}},
    {"the thinnest diameter takes 0.020", std::numeric_limits<double>::denorm_min(), {1, 0.02, 0.027}},
    {"exactly 5.000 is one wire", 5.0, {1, 5.0, 5.141}},
    {"a hair below 5.000 is one wire", hairBelow(5.0), {1, 5.0, 5.141}},
    // (d / 2.5)² is a hair above 4: five strands of at least 2.236 mm.
    {"a hair above 5.000 takes five strands", hairAbove(5.0), {5, 2.24, 2.355}},
    // (6 / 2.5)² = 5.76: six strands of at least 2.449 mm.
    {"6 mm takes six strands of 2.50", 6.0, {6, 2.5, 2.618}},
    // (7.5 / 2.5)² = 9 exactly: nine strands of exactly 2.5 mm.
    {"7.5 mm takes nine strands of exactly 2.50", 7.5, {9, 2.5, 2.618}},
    // (12.6 / 2.5)² = 25.4016: 26 strands of at least 2.471 mm.
    {"12.6 mm takes 26 strands", 12.6, {26, 2.5, 2.618}},
    {"the secondary of a 480 VA design", 5.4813051258211249, {5, 2.5, 2.618}},
    {"not a number is refused", std::nan(""), noStandardWire},
    {"infinity is refused", infinity, noStandardWire},
    {"minus infinity is refused", -infinity, noStandardWire},
    {"too many strands to count are refused", 1e155, noStandardWire},
    {"the largest double is refused", std::numeric_limits<double>::max(), noStandardWire},
};

class StandardWireOf : public testing::TestWithParam<WireCase> {};

TEST_P(StandardWireOf, SmallestStandardNotBelow)
{
    const WireCase &c = GetParam();
    expectSameWire(standardWire(c.computed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Diameters, StandardWireOf, testing::ValuesIn(wireCases), CaseName());

// Walking the series from below through the public rule: every entry takes
// itself (so no entry is lost to the comparison of doubles), a hair above it
// takes the next, the series rises to 5.000 mm in its 49 sizes, and every
// nominal text reads back as its own diameter.
TEST(WireSeries, EveryEntryTakesItselfAndAHairAboveTakesTheNext)
{
    std::vector<StandardWire> series;
    // Begins at 0, which takes the first size, and each further step asks for a hair above the
    // last size found. Once 5.000 is in the list the next diameter exceeds 5 and the loop ends.
    for (double d = 0; d <= 5.0; d = hairAbove(series.back().nominal)) {
        series.push_back(standardWire(d));
        // A size that came back unchanged would keep the loop going for ever; FAIL leaves the test
        // at once.
        if (series.size() > 100)
            FAIL() << "the series does not reach 5.000 mm";
    }
    ASSERT_EQ(series.size(), 49u);
    EXPECT_EQ(series.front().nominal, 0.02);
    EXPECT_EQ(series.back().nominal, 5.0);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const StandardWire &wire = series[i];
        SCOPED_TRACE(nominalDiameterText(wire.nominal, "."));
        EXPECT_EQ(wire.strands, 1);
        expectSameWire(standardWire(wire.nominal), wire);
        EXPECT_GT(wire.overall, wire.nominal);
        if (i > 0) {
            EXPECT_GT(wire.nominal, series[i - 1].nominal);
            EXPECT_GT(wire.overall, series[i - 1].overall);
        }
        const std::string text = nominalDiameterText(wire.nominal, ".");
        // Parsing gives the double nearest to the text, the same one a literal of those digits
        // gives, so equality holds only if no digit was lost. The point is asked for because stod
        // stops at a comma in the default locale.
        EXPECT_EQ(std::stod(text), wire.nominal);
        const std::size_t decimals = text.size() - text.find('.') - 1;
        EXPECT_TRUE(decimals == 2 || decimals == 3) << text;
        EXPECT_EQ(std::stod(overallDiameterText(wire.overall, ".")), wire.overall);
    }
}

// Absurd inputs still pass the checks: a load current of 10^50 A asks for a
// wire of some 10^25 mm, far more strands than an int holds. Up to about
// 3.4e154 mm the count of strands still fits a double.
TEST(StandardWireOf, AbsurdDiameterGivesAFiniteWholeStrandCount)
{
    // The bounds come from (d / 2.5)²: 1e25 gives 1.6e49, and 3.3e154 gives about 1.74e308, just
    // under the largest double of about 1.80e308.
    const struct {
        double diameter;
        double leastStrands;
    } cases[] = {{1e25, 1.6e49}, {3.3e154, 1.7e308}};
    for (const auto &c : cases) {
        const StandardWire wire = standardWire(c.diameter);
        EXPECT_TRUE(std::isfinite(wire.strands)) << c.diameter;
        // Infinity equals its own ceiling and would pass here, which is why finiteness is checked
        // first.
        EXPECT_EQ(wire.strands, std::ceil(wire.strands)) << c.diameter;
        EXPECT_GE(wire.strands, c.leastStrands) << c.diameter;
        // With so many strands each needs 2.5 mm almost exactly. Rounding may put the need a hair
        // above 2.5, which takes a larger size, so the accepted range reaches up to 2.8.
        EXPECT_GE(wire.nominal, 2.5) << c.diameter;
        EXPECT_LE(wire.nominal, 2.8) << c.diameter;
    }
}

// --- Whole turns ---------------------------------------------------------------

TEST(WholeTurns, RoundsUpToAWholeTurn)
{
    struct Case {
        double turns;
        double whole;
    };
    // No tolerance is granted: the double just above 56 already asks for 57. At 1e20 neighbouring
    // doubles are thousands apart, so the value is whole and has to come back unchanged.
    const Case cases[] = {
        {705, 705},
        {1104.230769230769, 1105},
        {hairAbove(56), 57},
        {hairBelow(57), 57},
        {0.1, 1},
        {1e20, 1e20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholeTurns(c.turns), c.whole) << c.turns;
}

// --- The wires of a design ---------------------------------------------------

struct WiresCase {
    const char *name;
    DesignInput input;
    WindingWire primary;
    WindingWire secondary;
    double fill;
    double allowedFill;
    bool overfilled;
    const char *fillText; // with ","
};

void PrintTo(const WiresCase &c, std::ostream *os) { *os << c.name; }

// One winding's copper, mm², as written N · k · π D² / 4, left to right.
constexpr double copper(double turns, double strands, double diameter)
{
    // The grouping has to stay as it is: fills are compared exactly, and another order of the same
    // factors can round differently. The first case below gives 86.11 + 44.77 = 130.88 mm², and
    // over 400 mm² a fill of 0.3272.
    return (((turns * strands) * std::numbers::pi) * (diameter * diameter)) / 4;
}

// Wires, turns and window worked out by hand from each design's computed
// diameters (0.2932 → 0.315, 0.9226 → 1.00, ...), whole turns and window area.
const WiresCase wiresCases[] = {
    {"shell laminated overfilled, 0.315 and 1.00 mm in 4 cm²",
     {220, 12, 2, 20, 30, 10, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_08},
     {{1, 0.315, 0.367}, 1105},
     {{1, 1.0, 1.094}, 57},
     (copper(1105, 1, 0.315) + copper(57, 1, 1.0)) / 400,
     0.25,
     true,
     "Заполнение окна медью: 0,33 из допустимых 0,25"},
    {"shell tape-wound, 0.3551 mm takes 0.40 and 705 turns stay 705",
     {220, 24, 2, 25, 32, 16, 40, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {{1, 0.4, 0.459}, 705},
     {{1, 1.0, 1.094}, 74},
     (copper(705, 1, 0.4) + copper(74, 1, 1.0)) / (6.4 * 100),
     0.26,
     false,
     "Заполнение окна медью: 0,23 из допустимых 0,26"},
    {"ring tape-wound, 0.224 and 0.71 mm in 12.56 cm²",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_15},
     {{1, 0.224, 0.266}, 1527},
     {{1, 0.71, 0.789}, 120},
     (copper(1527, 1, 0.224) + copper(120, 1, 0.71)) / (12.56 * 100),
     0.19,
     false,
     "Заполнение окна медью: 0,09 из допустимых 0,19"},
    {"shell laminated 480 VA, five strands of 2.50 mm on the secondary",
     {220, 12, 40, 40, 50, 25, 60, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{1, 1.4, 1.502}, 356},
     {{5, 2.5, 2.618}, 19},
     (copper(356, 1, 1.4) + copper(19, 5, 2.5)) / 1500,
     0.3,
     true,
     "Заполнение окна медью: 0,68 из допустимых 0,30"},
};

class ChosenWires : public testing::TestWithParam<WiresCase> {};

TEST_P(ChosenWires, WiresTurnsAndFill)
{
    const WiresCase &c = GetParam();
    const WireChoice plan = chooseWires(computeDesign(c.input, designCoefficients(c.input)), designCoefficients(c.input));
    expectSameWire(plan.primary.wire, c.primary.wire);
    EXPECT_EQ(plan.primary.turns, c.primary.turns);
    expectSameWire(plan.secondary.wire, c.secondary.wire);
    EXPECT_EQ(plan.secondary.turns, c.secondary.turns);
    EXPECT_EQ(plan.fill, c.fill);
    EXPECT_EQ(plan.allowedFill, c.allowedFill);
    EXPECT_EQ(plan.overfilled, c.overfilled);
    // The text rounds the fill up, so the 0.3272 of the first case reads 0,33.
    EXPECT_EQ(windowFillText(plan, ","), c.fillText);
}

INSTANTIATE_TEST_SUITE_P(Designs, ChosenWires, testing::ValuesIn(wiresCases), CaseName());

// The verdict weighs the full fill, not its text, and a fill exactly at the
// allowed one still fits: two 1.00 mm turns in a window of about 6 mm².
TEST(ChosenWires, OverfilledOnlyAboveTheAllowedFill)
{
    const DesignInput input{220, 24, 2, 25, 32, 16, 40, CoreType::ShellTapeWound, SheetThickness::Sheet0_35};
    // Filled in by hand, so the copper is known without a design: two turns of 1 mm are 2 × 0.7854
    // = 1.5708 mm².
    DesignResult result;
    result.primaryWireDiameter = 1;
    result.secondaryWireDiameter = 1;
    result.primaryTurns = 1;
    result.secondaryTurns = 1;
    // Turns cm² into mm² and keeps to the order of operations of the rule, so its value serves
    // both as the expected fill and as a limit that is met exactly.
    const auto fillIn = [](double windowArea) { return (copper(1, 1, 1.0) + copper(1, 1, 1.0)) / (windowArea * 100); };

    struct Case {
        const char *name;
        double windowArea; // cm²
        double allowedFill;
        bool overfilled;
    };
    // The first two rows bracket 0.26: 1.5708 / 6.03 = 0.2605 and 1.5708 / 6.05 = 0.2596. The last
    // two show how fine the verdict is: one double step above the allowance is no excess, while a
    // relative 1e-14 already is.
    const Case cases[] = {
        {"0.26050 in 6.03 mm² against 0.26: above it, read 0,27", 0.0603, 0.26, true},
        {"0.25963 in 6.05 mm² against 0.26", 0.0605, 0.26, false},
        {"exactly at the allowed fill", 0.0603, fillIn(0.0603), false},
        // The two read alike at 15 digits, «0,18 из допустимых 0,18»: no excess.
        {"a hair above the allowed fill, written as it", 0.0603, hairBelow(fillIn(0.0603)), false},
        {"one 15-digit step above the allowed fill", 0.0603, fillIn(0.0603) * (1 - 1e-14), true},
    };
    for (const Case &c : cases) {
        result.windowArea = c.windowArea;
        DesignCoefficients coefficients;
        coefficients.windowFill = c.allowedFill;
        const WireChoice plan = chooseWires(result, coefficients);
        EXPECT_EQ(plan.fill, fillIn(c.windowArea)) << c.name;
        EXPECT_EQ(plan.allowedFill, c.allowedFill) << c.name;
        EXPECT_EQ(plan.overfilled, c.overfilled) << c.name;
    }
    // Set again because the loop leaves the last row's area behind, so this check does not hang on
    // the order of the table.
    result.windowArea = 0.0603;
    // Rounded to the nearest, 0.2605 would read 0,26 and look as if it met the limit; rounding up
    // makes the excess visible.
    EXPECT_EQ(windowFillText(chooseWires(result, designCoefficients(input)), ","),
              "Заполнение окна медью: 0,27 из допустимых 0,26");
}

// A window without a finite positive area, a winding without a standard wire or
// an unknown power leave the fill or its allowance unknown: flagged, never
// "fits", and written as a dash.
struct UnknownFillCase {
    const char *name;
    double windowArea;
    double primaryDiameter;
    // In VA; it decides which allowed fill is looked up. 48 gives 0.26 for this core, and NaN
    // leaves the allowance unknown.
    double secondaryPower;
    const char *text; // with ","
};

void PrintTo(const UnknownFillCase &c, std::ostream *os) { *os << c.name; }

// Each row spoils one value, and the dash stands only on the side it affects. With the power
// unknown the fill still reads 1.5708 / 600 = 0.0026, rounded up to 0,01. The smallest positive
// double is a finite positive area, but dividing by it overflows.
const UnknownFillCase unknownFillCases[] = {
    {"window of no area", 0, 1, 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"window area not a number", std::nan(""), 1, 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"negative window area", -6, 1, 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"infinite window area", infinity, 1, 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"primary wire refused", 6, 1e155, 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"primary wire not a number", 6, std::nan(""), 48, "Заполнение окна медью: \u2014 из допустимых 0,26"},
    {"power not a number", 6, 1, std::nan(""), "Заполнение окна медью: 0,01 из допустимых \u2014"},
    {"a fill beyond the doubles", std::numeric_limits<double>::denorm_min(), 1, 48,
     "Заполнение окна медью: \u2014 из допустимых 0,26"},
};

class UnknownFill : public testing::TestWithParam<UnknownFillCase> {};

TEST_P(UnknownFill, IsFlaggedAndWrittenAsADash)
{
    const UnknownFillCase &c = GetParam();
    const DesignInput input{220, 24, 2, 25, 32, 16, 40, CoreType::ShellTapeWound, SheetThickness::Sheet0_35};
    DesignResult result;
    // Taken from the row and not from the input, whose 24 V × 2 A would give 48 VA, so that a row
    // can make the power unknown.
    result.secondaryPower = c.secondaryPower;
    result.windowArea = c.windowArea;
    result.primaryWireDiameter = c.primaryDiameter;
    result.secondaryWireDiameter = 1;
    result.primaryTurns = 1;
    result.secondaryTurns = 1;
    const WireChoice plan =
        chooseWires(result, lookupCoefficients(input.coreType, result.secondaryPower, input.sheetThickness));
    // A comparison with NaN is false, so merely asking whether the fill exceeds the allowance
    // would not catch these rows; an unknown value has to raise the flag by itself.
    EXPECT_TRUE(plan.overfilled);
    EXPECT_EQ(windowFillText(plan, ","), c.text);
}

INSTANTIATE_TEST_SUITE_P(Plans, UnknownFill, testing::ValuesIn(unknownFillCases), CaseName());

// --- The texts -----------------------------------------------------------------

struct TextCase {
    const char *name;
    // Already made when the table is built, so WireText only compares two strings and one suite
    // serves several text functions.
    std::string text;
    const char *expected;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

WireChoice fillPlan(double fill, double allowedFill)
{
    WireChoice plan;
    plan.fill = fill;
    plan.allowedFill = allowedFill;
    return plan;
}

// Nominal diameters show two decimals, or three where the size has them: 0,50 but 0,224. Overall
// ones keep three, as in 0,630. Fills are rounded up, so 0.2499 reads 0,25 and 0.004 reads 0,01,
// yet an exact 0 stays 0,00. A value without a finite number becomes a dash, while a refused wire
// gets words instead.
const TextCase textCases[] = {
    {"two decimals with a comma", standardWireText(standardWire(0.47), ","),
     "Стандартный провод: 0,50 мм, по эмали до 0,566 мм"},
    {"two decimals with a point", standardWireText(standardWire(0.47), "."),
     "Стандартный провод: 0.50 мм, по эмали до 0.566 мм"},
    {"three decimals where the series has them", standardWireText(standardWire(0.21), ","),
     "Стандартный провод: 0,224 мм, по эмали до 0,266 мм"},
    {"the first entry in two decimals", standardWireText(standardWire(0.01), ","),
     "Стандартный провод: 0,02 мм, по эмали до 0,027 мм"},
    {"a whole millimetre keeps two decimals", standardWireText(standardWire(1.9), ","),
     "Стандартный провод: 2,00 мм, по эмали до 2,112 мм"},
    {"above a millimetre", standardWireText(standardWire(1.1), "."),
     "Стандартный провод: 1.12 мм, по эмали до 1.217 мм"},
    {"overall with a zero third decimal", standardWireText(standardWire(0.55), ","),
     "Стандартный провод: 0,56 мм, по эмали до 0,630 мм"},
    {"strands", standardWireText({3, 2.24, 2.355}, ","), "Стандартный провод: 3 × 2,24 мм, по эмали до 2,355 мм"},
    {"strands from the rule", standardWireText(standardWire(7.5), "."),
     "Стандартный провод: 9 × 2.50 мм, по эмали до 2.618 мм"},
    {"whole turns", wholeTurnsText(1996, ","), "Целых витков: 1996"},
    {"whole turns in exponent form", wholeTurnsText(1.5e15, ","), "Целых витков: 1,5E+15"},
    {"infinite turns have no number", wholeTurnsText(wholeTurns(infinity), ","), "Целых витков: \u2014"},
    {"turns not a number have none", wholeTurnsText(wholeTurns(std::nan("")), ","), "Целых витков: \u2014"},
    {"no wire for too many strands", standardWireText(standardWire(1e155), ","), "Стандартный провод: не подбирается"},
    {"no wire for an infinite diameter", standardWireText(standardWire(infinity), ","),
     "Стандартный провод: не подбирается"},
    {"no wire for a diameter not a number", standardWireText(standardWire(std::nan("")), "."),
     "Стандартный провод: не подбирается"},
    {"a nominal diameter not finite", nominalDiameterText(infinity, ","), "\u2014"},
    {"an overall diameter not a number", overallDiameterText(std::nan(""), ","), "\u2014"},
    {"fill rounded up, an excess shows", windowFillText(fillPlan(0.2625, 0.26), ","),
     "Заполнение окна медью: 0,27 из допустимых 0,26"},
    {"fill just below a hundredth rounded up", windowFillText(fillPlan(0.2499, 0.26), ","),
     "Заполнение окна медью: 0,25 из допустимых 0,26"},
    {"both with two decimals", windowFillText(fillPlan(0.0957, 0.3), ","),
     "Заполнение окна медью: 0,10 из допустимых 0,30"},
    {"a fill at its allowance reads as it", windowFillText(fillPlan(0.26, 0.26), ","),
     "Заполнение окна медью: 0,26 из допустимых 0,26"},
    {"0.29 held below itself stays 0.29", windowFillText(fillPlan(0.29, 0.29), "."),
     "Заполнение окна медью: 0.29 из допустимых 0.29"},
    {"a fill below a hundredth", windowFillText(fillPlan(0.004, 0.13), ","),
     "Заполнение окна медью: 0,01 из допустимых 0,13"},
    {"an empty window", windowFillText(fillPlan(0, 0.13), ","), "Заполнение окна медью: 0,00 из допустимых 0,13"},
    {"a fill in the exponent form", windowFillText(fillPlan(2.5e15, 0.13), ","),
     "Заполнение окна медью: 2,5E+15 из допустимых 0,13"},
};

class WireText : public testing::TestWithParam<TextCase> {};

TEST_P(WireText, Written)
{
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sentences, WireText, testing::ValuesIn(textCases), CaseName());

// A table sets a sentence's caption and value in their own columns, a tooltip
// shows them as one line.
TEST(WireSentences, CaptionAndValueApartAndAsOneLine)
{
    WireChoice choice = fillPlan(0.2625, 0.26);
    choice.primary = {standardWire(0.47), 1996};
    choice.secondary = {standardWire(7.5), 1.5e15};
    const WireSentences sentences = wireSentences(choice, ",");

    const struct {
        const char *name;
        // Refers into sentences and copies nothing, so that object must outlive the rows.
        const Sentence &sentence;
        const char *caption;
        const char *value;
    } rows[] = {
        {"the primary's wire", sentences.primaryWire, "Стандартный провод", "0,50 мм, по эмали до 0,566 мм"},
        {"the primary's turns", sentences.primaryTurns, "Целых витков", "1996"},
        {"the secondary's strands", sentences.secondaryWire, "Стандартный провод", "9 × 2,50 мм, по эмали до 2,618 мм"},
        {"the secondary's turns in exponent form", sentences.secondaryTurns, "Целых витков", "1,5E+15"},
        {"the fill", sentences.fill, "Заполнение окна медью", "0,27 из допустимых 0,26"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.sentence.caption, row.caption);
        EXPECT_EQ(row.sentence.value, row.value);
        // The joined line must consist of the same two parts, so a table and a tooltip cannot
        // state different values.
        EXPECT_EQ(row.sentence.line, std::string(row.caption) + ": " + row.value);
    }
}

} // namespace
