// The transformer the plan lays, on every view: with extra windings or winding
// II tapped, the ten results are those of the design for all windings; a
// figure beside its bound is rounded up on the bound's grid and the verdict is
// made on the figures as written; a ring's layers as they are.

#include "case_names.h"
#include "plantexts.h"
#include "press.h"
#include "windingset.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

// An amplifier's transformer: 230 V; II 12 V 0,5 A; III 2 × 18 V 3 A; IV and
// V 6,3 V 1 A; VI 24 V 0,2 A: 131,4 VA together.
const std::vector<ExtraWinding> amplifierExtras = {{18, 3, true}, {6.3, 1, false}, {6.3, 1, false}, {24, 0.2, false}};
const FieldTexts laminatedFields = {"230", "12", "0.5", "25", "50", "25", "62"};
const FieldTexts ringFields = {"230", "12", "0.5", "12", "20", "30", "40"};

DesignReport reportOf(const FieldTexts &fields, CoreType core, std::span<const ExtraWinding> extras,
                      bool secondaryTapped = false)
{
    const PressOutcome outcome =
        calculate(fields, core, SheetThickness::Sheet0_35, ",", {}, extras, {}, secondaryTapped);
    if (!std::holds_alternative<DesignReport>(outcome))
        throw std::runtime_error("the press fails a check");
    return std::get<DesignReport>(outcome);
}

struct AllWindingsCase {
    const char *name;
    FieldTexts fields;
    CoreType core;
    // Worked out by hand, one double operation at a time: the coefficients
    // of 131,4 VA, the core's power for them, and each of the ten figures.
    DesignResult design;
    std::array<std::string, resultCount> texts;
    bool warning;
};

void PrintTo(const AllWindingsCase &c, std::ostream *os) { *os << c.name; }

DesignResult handDesign(double corePower, double primaryCurrent, double s1, double d1, double n1, double s2, double d2,
                        double n2, double turnsPerVolt)
{
    DesignResult r;
    r.secondaryPower = 131.4;
    r.corePower = corePower;
    r.primaryCurrent = primaryCurrent;
    r.primaryWireSection = s1;
    r.primaryWireDiameter = d1;
    r.primaryTurns = n1;
    r.secondaryWireSection = s2;
    r.secondaryWireDiameter = d2;
    r.secondaryTurns = n2;
    r.turnsPerVolt = turnsPerVolt;
    return r;
}

const AllWindingsCase allWindingsCases[] = {
    // 0,9 × 0,95, 1,35 T, 2 A/mm², fill 0,27, drops 4,5 and 8 %, steel 0,9:
    // the core holds 141,09 VA, so no warning.
    {"six windings on the laminated core A 25 B 50 C 25 H 62",
     laminatedFields,
     CoreType::ShellLaminated,
     handDesign(141.08698668146505, 0.6681922196796339, 0.33409610983981697, 0.6531518373659084, 585.7333333333332,
                0.25, 0.565, 29.44, 2.5466666666666664),
     {"0,66", "131,4", "141", "2,54", "0,33", "0,65", "585,7", "0,25", "0,56", "29,4"},
     false},
    // The ring's 0,92 × 0,95, 1,7 T, 3,5 A/mm², fill 0,26, drops 3,5 %, steel
    // 0,88: 25,62 VA, far below the sum.
    {"six windings on the ring A 12 B 20 C 30",
     ringFields,
     CoreType::RingTapeWound,
     handDesign(25.619556226415096, 0.6536663018605113, 0.18676180053157468, 0.48834019197560186, 2447.9779411764707,
                0.14285714285714285, 0.4270998545004267, 127.72058823529413, 10.643382352941178),
     {"0,65", "131,4", "25,6", "10,64", "0,18", "0,48", "2447,9", "0,14", "0,42", "127,7"},
     true},
};

class AllWindings : public testing::TestWithParam<AllWindingsCase> {};

TEST_P(AllWindings, TheTenResultsAreThoseOfThePlan)
{
    const AllWindingsCase &c = GetParam();
    const DesignReport report = reportOf(c.fields, c.core, amplifierExtras);
    EXPECT_TRUE(report.allWindings);
    const DesignResult &design = designWindingSet(report.input, amplifierExtras).design;
    for (const ResultLine &line : resultLines)
        EXPECT_EQ(design.*line.value, c.design.*line.value) << std::size_t(line.result);
    EXPECT_EQ(report.shown.texts, c.texts);
    EXPECT_EQ(report.shown.coreWarning, c.warning);
    // The plan says the same of the core.
    ASSERT_TRUE(report.plan.power);
    EXPECT_EQ(report.plan.power->sufficient, !c.warning);
}

INSTANTIATE_TEST_SUITE_P(Amplifier, AllWindings, testing::ValuesIn(allWindingsCases), CaseName());

TEST(AllWindings, TheWireSentencesAreThoseOfThePlan)
{
    const DesignReport report = reportOf(laminatedFields, CoreType::ShellLaminated, amplifierExtras);
    EXPECT_EQ(report.wireShown.primaryWire.line, "Стандартный провод: 0,71 мм, по эмали до 0,789 мм");
    EXPECT_EQ(report.wireShown.primaryTurns.line, "Целых витков: 586");
    EXPECT_EQ(report.plan.primary().turns, 586);
    EXPECT_EQ(presentPlan(report).texts.totalPower.value, "131,4, сердечник до 141,1");
    EXPECT_EQ(presentPlan(report).texts.primaryCurrent.value, "0,67");
    EXPECT_EQ(report.heading,
              "230 В → 12 В, 0,5 А + 2 × 18 В, 3 А + 6,3 В, 1 А + 6,3 В, 1 А + 24 В, 0,2 А; пластинчатый, "
              "A 25, B 50, C 25, H 62 мм; 0,35 мм");
}

// With no extra winding and II untapped the press's own design, to the bit.
TEST(AllWindings, OneSecondaryKeepsThePressDesign)
{
    const DesignReport report = reportOf(laminatedFields, CoreType::ShellLaminated, {});
    EXPECT_FALSE(report.allWindings);
    EXPECT_EQ(report.shown.texts, presentResult(report.design, ",").texts);
    EXPECT_EQ(report.wireShown.fill.line, wireSentences(report.wires, ",").fill.line);
}

// Winding II tapped: 2 × 18 V at 3 A is 108 VA, wound for 36 V with an even count.
TEST(SecondaryTap, DesignedAsTheExtraWindingsAre)
{
    const FieldTexts fields = {"230", "18", "3", "25", "50", "25", "62"};
    const DesignReport report = reportOf(fields, CoreType::ShellLaminated, {}, true);
    EXPECT_TRUE(report.allWindings);
    EXPECT_EQ(report.heading, "230 В → 2 × 18 В, 3 А; пластинчатый, A 25, B 50, C 25, H 62 мм; 0,35 мм");
    const WindingSetDesign set = designWindingSet(report.input, {}, true);
    EXPECT_EQ(set.design.secondaryPower, 108);
    EXPECT_EQ(set.secondaries.front().turns, windingTurns(36, set.coefficients.dropSecondaryPct,
                                                          set.coefficients.induction, set.design.coreSection));
    const WindingLayout &secondary = report.plan.secondary();
    EXPECT_TRUE(secondary.tapped);
    EXPECT_EQ(secondary.turns, 2 * std::ceil(set.secondaries.front().turns / 2));
    EXPECT_EQ(std::fmod(secondary.turns, 2), 0);
    EXPECT_EQ(report.shown.texts[std::size_t(Result::SecondaryPower)], "108");
    EXPECT_EQ(presentPlan(report).texts.heads[1].value, "2 × 18 В, 3 А, отвод от середины");
    EXPECT_EQ(presentPlan(report).drawing.marks.size(), std::size_t(2));
}

// A set count stays what the winder set: on a tapped winding an odd one is
// laid as the next even count, and the plan says so.
TEST(SecondaryTap, AnOddSetCountLaidEvenAndSaid)
{
    const FieldTexts fields = {"230", "18", "1.5", "15", "25", "40", "40"};
    const std::vector<SetFigures> set = {{}, {101, std::nullopt}};
    const PressOutcome tapped =
        calculate(fields, CoreType::RingTapeWound, SheetThickness::Sheet0_08, ",", {}, {}, set, true);
    const DesignReport &report = std::get<DesignReport>(tapped);
    EXPECT_EQ(report.plan.secondary().turns, 102);
    EXPECT_EQ(presentPlan(report).texts.windings[1][0].value, "102 (2 × 51) (задано 101)");
    const PressOutcome untapped = calculate(fields, CoreType::RingTapeWound, SheetThickness::Sheet0_08, ",", {}, {}, set);
    EXPECT_EQ(presentPlan(std::get<DesignReport>(untapped)).texts.windings[1][0].value, "101 (задано)");
}

// --- A figure beside its bound ------------------------------------------------

struct FigureCase {
    const char *name;
    double value;
    int decimals;
    Rounding rounding;
    const char *text;
};

void PrintTo(const FigureCase &c, std::ostream *os) { *os << c.name; }

const FigureCase figureCases[] = {
    {"the double nearest 0,07 up reads 0,07", 0.07, 2, Rounding::Up, "0,07"},
    {"0,2625 up reads 0,27", 0.2625, 2, Rounding::Up, "0,27"},
    {"a fill of 0.18000000000000008 up reads 0,18", 0.18000000000000008, 2, Rounding::Up, "0,18"},
    {"a build of 9,3728 up on the grid of 9,371", 9.3728, 3, Rounding::Up, "9,373"},
    {"a shortage under 0,005 up reads 0,01", 0.003, 2, Rounding::Up, "0,01"},
    {"0,999 up carries to 1,00", 0.999, 2, Rounding::Up, "1,00"},
    {"nothing up stays nothing", 0, 2, Rounding::Up, "0,00"},
    {"a whole value up keeps its decimals", 40, 2, Rounding::Up, "40,00"},
    {"a negative value up goes towards zero", -1.237, 2, Rounding::Up, "-1,23"},
    {"0,29 cut as the labels cut it", 0.29, 2, Rounding::Cut, "0,28"},
    {"a whole value cut loses its separator", 1325.0769, 1, Rounding::Cut, "1325"},
    {"0,5663 to the nearest", 0.5663, 3, Rounding::Nearest, "0,566"},
    {"from 10^15 on the labels' form", 2e15, 2, Rounding::Up, "2E+15"},
};

class FigureText : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureText, OnTheGridAsTold)
{
    const FigureCase &c = GetParam();
    EXPECT_EQ(figureText(c.value, c.decimals, c.rounding, ","), c.text);
}

INSTANTIATE_TEST_SUITE_P(Rounding, FigureText, testing::ValuesIn(figureCases), CaseName());

TEST(FigureBesideItsBound, AsManyDecimalsAsTheBoundShowsAndAtLeastTwo)
{
    EXPECT_EQ(aboveBoundText(9.3728, 9.371, ","), "9,373");
    EXPECT_EQ(aboveBoundText(16.9204, 12, ","), "16,93");
    EXPECT_EQ(aboveBoundText(0.003, 40, "."), "0.01");
    EXPECT_EQ(decimalsShown(0.26), 2);
    EXPECT_EQ(decimalsShown(2e15), 0);
}

// 230/24/1 on A 25, B 32, C 9,371, H 40 of 0,35 mm sheet: the build is
// 9,3728 mm, and reads above its window as the verdict says.
TEST(FigureBesideItsBound, TheBuildNeverReadsWithinAWindowItPasses)
{
    const PressOutcome outcome = calculate({"230", "24", "1", "25", "32", "9.371", "40"}, CoreType::ShellLaminated,
                                           SheetThickness::Sheet0_35, ",");
    const DesignReport &report = std::get<DesignReport>(outcome);
    EXPECT_EQ(report.plan.totalBuild, 9.3728);
    EXPECT_FALSE(report.plan.fits);
    EXPECT_EQ(presentPlan(report).texts.fit.value, "9,373 из 9,371");
    EXPECT_EQ(presentPlan(report).texts.verdict.value, "не умещаются");
    EXPECT_EQ(report.planSentences.fitSentence, "Обмотки с изоляцией: 9,373 мм из 9,371 мм ширины окна, не умещаются");
}

// A fill that reads as its allowance is none over it: no warning follows.
TEST(FigureBesideItsBound, AFillThatReadsAsItsAllowanceIsNoExcess)
{
    DesignResult result;
    result.secondaryPower = 24;
    DesignCoefficients coefficients;
    const auto choice = [&](double fill, double allowed) {
        coefficients.windowFill = allowed;
        return chooseWires({}, {}, fill, result, coefficients);
    };
    const WireChoice alike = choice(0.18000000000000008, 0.18);
    EXPECT_FALSE(alike.overfilled);
    EXPECT_EQ(windowFillText(alike, ","), "Заполнение окна медью: 0,18 из допустимых 0,18");
    const WireChoice over = choice(0.2625, 0.26);
    EXPECT_TRUE(over.overfilled);
    EXPECT_EQ(windowFillText(over, ","), "Заполнение окна медью: 0,27 из допустимых 0,26");
}

// --- A ring's layers ----------------------------------------------------------

struct LayerCase {
    const char *name;
    double layers;
    double first;
    double fullLayers;
    double lastFull;
    double last;
    const char *text;
};

void PrintTo(const LayerCase &c, std::ostream *os) { *os << c.name; }

const LayerCase layerCases[] = {
    {"five full layers and a partial one", 6, 257, 5, 228, 93, "от 257 до 228, в последнем 93"},
    {"one full layer and a partial one", 2, 257, 1, 257, 93, "257, в последнем 93"},
    {"two full layers, the last one full", 2, 257, 2, 250, 250, "от 257 до 250"},
    {"one layer, not full", 1, 120, 0, 0, 120, "120"},
};

class RingLayers : public testing::TestWithParam<LayerCase> {};

TEST_P(RingLayers, FromTheFirstToTheLastFullLayer)
{
    const LayerCase &c = GetParam();
    CoilPlan plan;
    plan.coreType = CoreType::RingTapeWound;
    WindingLayout w;
    w.wound = true;
    w.turns = 1000;
    w.layers = c.layers;
    w.firstLayer = c.first;
    w.fullLayers = c.fullLayers;
    w.lastFullLayer = c.lastFull;
    w.lastLayer = c.last;
    plan.windings = {w, w};
    const PlanTexts texts = planTexts(plan, {}, {}, ",");
    EXPECT_EQ(texts.windings[0][std::size_t(WindingRow::TurnsPerLayer)].value, c.text);
    // A shell core's layers all hold as many: its row keeps to the first and the last.
    plan.coreType = CoreType::ShellLaminated;
    const std::string shell = planTexts(plan, {}, {}, ",").windings[0][std::size_t(WindingRow::TurnsPerLayer)].value;
    EXPECT_EQ(shell.find("от "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ring, RingLayers, testing::ValuesIn(layerCases), CaseName());

// The ring example's primary lays 439, then fewer in each layer, 234 in the last.
TEST(RingLayers, TheRingExampleAsLaid)
{
    const PressOutcome outcome = calculate({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                                           SheetThickness::Sheet0_08, ",");
    const WindingLayout &primary = std::get<DesignReport>(outcome).plan.primary();
    EXPECT_EQ(primary.layers, 4);
    EXPECT_EQ(primary.fullLayers, 3);
    EXPECT_EQ(primary.firstLayer, 439);
    EXPECT_EQ(primary.lastFullLayer, 423);
    EXPECT_EQ(primary.lastLayer, 234);
}

} // namespace
