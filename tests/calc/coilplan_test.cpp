#include "case_names.h"
#include "core_input.h"
#include "ring_example.h"
#include "coilplan.h"
#include "design.h"
#include "heating.h"
#include "plantexts.h"
#include "press.h"
#include "wires.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * pi;
constexpr double infinity = std::numeric_limits<double>::infinity();

// The hand formulas, in the grouping of the rules.
double layerStack(double layers, double height, double interlayer) { return layers * height + (layers - 1) * interlayer; }
double shellMeanTurn(double perimeter, double distance, double build) { return perimeter + twoPi * (distance + build / 2); }
double ringTurn(double perimeter, double holeDiameter, double middle)
{
    return perimeter + twoPi * (holeDiameter / 2 - middle);
}

// One passed press as the program makes it: the design, and the standard wire
// and whole turns of each winding.
struct Press {
    DesignInput input;
    DesignResult design;
    WindingWire primary;
    WindingWire secondary;
    Heating heating; // under the default assumptions
};

Press press(const FieldTexts &fields, CoreType core, SheetThickness sheet)
{
    const PressOutcome outcome = calculate(fields, core, sheet, ".");
    const auto &report = std::get<DesignReport>(outcome);
    return {report.input, report.design, report.wires.primary, report.wires.secondary, report.heating};
}

CoilPlan planPress(const Press &p, const PlanAssumptions &assumptions = {})
{
    return planCoil(p.input, p.design, p.primary, p.secondary, assumptions);
}

const Press &ringPress()
{
    static const Press p = press({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                                 SheetThickness::Sheet0_08);
    return p;
}

std::string sectionOf(const CoilPlan &plan, const Heating &heating, const PlanAssumptions &assumptions,
                      std::string_view separator)
{
    return planSection(planTexts(plan, heating, assumptions, separator));
}

// For the texts of the windings, which take nothing of the heating.
const Heating noHeating;

// --- The ring core of 15 × 25, C = 40, at 230 V / 18 V / 1.5 A ------------------

const char *const ringSection = ring_example::planSection;

TEST(RingExample, CopiedSectionUnderRussianSettings)
{
    EXPECT_EQ(sectionOf(planPress(ringPress()), ringPress().heating, {}, ","), ringSection);
}

// Under English settings only the decimal separator changes: the section holds
// no other point.
TEST(RingExample, EnglishSettingsChangeOnlyTheSeparator)
{
    std::string english = sectionOf(planPress(ringPress()), ringPress().heating, {}, ".");
    EXPECT_NE(english.find("Длина провода (м) : 131.0, с запасом 144.0"), std::string::npos);
    for (char &c : english)
        if (c == '.')
            c = ',';
    EXPECT_EQ(english, ringSection);
}

TEST(RingExample, TooltipLines)
{
    const CoilPlan plan = planPress(ringPress());
    EXPECT_EQ(secondaryVoltageLines(plan, ","),
              (std::vector<std::string>{"Под нагрузкой: 16,31 В, без нагрузки: 18,07 В",
                                        "Для заданного напряжения под нагрузкой: 133 вит."}));
    EXPECT_EQ(fitSentence(plan, ","), "Отверстие после намотки: 32,10 мм из 40 мм, обмотки умещаются");
    EXPECT_EQ(fitSentence(plan, "."), "Отверстие после намотки: 32.10 мм из 40 мм, обмотки умещаются");
}

// What the drawing takes: each winding's radii, the one following the other
// across the interwinding insulation, and the hole left inside the outer wrap.
TEST(RingExample, RadiiFollowOneAnother)
{
    const CoilPlan plan = planPress(ringPress());
    EXPECT_EQ(plan.wall, 0.3);
    EXPECT_EQ(plan.primary().start, 40.0 / 2 - 0.3);
    EXPECT_EQ(plan.primary().endRadius,
              (((((((40.0 / 2 - 0.3) - 0.266 * 1.1) - 0.07) - 0.266 * 1.1) - 0.07) - 0.266 * 1.1) - 0.07) -
                  0.266 * 1.1);
    EXPECT_EQ(plan.primary().build, plan.primary().start - plan.primary().endRadius);
    EXPECT_EQ(plan.secondary().start, plan.primary().endRadius - 1);
    EXPECT_EQ(plan.secondary().endRadius, plan.secondary().start - 0.789 * 1.1);
    EXPECT_EQ(plan.freeHole, 2 * (plan.secondary().endRadius - 0.4));
    EXPECT_EQ(plan.primary().turnsPerLayer, 439);
    EXPECT_EQ(plan.primary().layerHeight, 0.266 * 1.1);
    EXPECT_EQ(plan.secondary().turnWidth, (1 * 0.789) * 1.05);
}

// --- Layers, build and length, by hand ------------------------------------------

struct WindingExpected {
    double layers = 0;
    double firstLayer = 0;
    double lastLayer = 0;
    double turnsPerLayer = 0;
    double build = 0;
    double position = 0; // shell cores: the distance from the leg; the ring: the radius where it starts
    double meanTurn = 0;
    double lengthMm = 0;
};

// A shell winding's figures: its mean turn from the build, the length from the mean turn.
WindingExpected shellExpected(double layers, double first, double last, double perLayer, double build,
                              double distance, double perimeter, double turns)
{
    const double mean = shellMeanTurn(perimeter, distance, build);
    return {layers, first, last, perLayer, build, distance, mean, turns * mean};
}

// A ring winding's figures: the length laid layer by layer, the mean turn from the length.
WindingExpected ringExpected(double layers, double first, double last, double perLayer, double build, double start,
                             double length, double turns)
{
    return {layers, first, last, perLayer, build, start, length / turns, length};
}

struct LayoutCase {
    const char *name;
    DesignInput input;
    PlanAssumptions assumptions;
    WindingWire primary;
    WindingWire secondary;
    WindingExpected expectedPrimary;
    WindingExpected expectedSecondary;
    double fitFigure; // the total build or the free hole
    bool fits;
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

constexpr PlanAssumptions tightPacking = {.bobbinWall = 0, .coreWrap = 0, .packWidth = 1, .packHeight = 1};

// The published E-I design: a winding width of 43.561 mm, packing 1.
const LayoutCase publishedEI = {
    "published E-I windings",
    core(CoreType::ShellLaminated, 20, 20, 20, 43.561),
    tightPacking,
    {{1, 0.63, 0.68072}, 334},
    {{1, 0.355, 0.39116}, 971},
    // 63 turns a layer, 334 turns in 6 layers (5 full and 19).
    shellExpected(6, 63, 19, 63, layerStack(6, 0.68072, 0.07), 0, 80, 334),
    // 111 turns a layer, 971 turns in 9 layers (8 full and 83).
    shellExpected(9, 111, 83, 111, layerStack(9, 0.39116, 0.07), layerStack(6, 0.68072, 0.07) + 1, 80, 971),
    (((0 + layerStack(6, 0.68072, 0.07)) + 1) + layerStack(9, 0.39116, 0.07)) + 0.4,
    true,
};

// The 48 VA tape-wound shell design with its standard wires: t = 0.459 × 1.05
// gives ⌊37 / t⌋ = 76 turns a layer, t = 1.094 × 1.05 gives 32.
const double tapeB1 = layerStack(10, 0.459 * 1.1, 0.07);
const double tapeB2 = layerStack(3, 1.094 * 1.1, 0.07);
const LayoutCase tapeWoundShell = {
    "tape-wound shell at the default assumptions",
    core(CoreType::ShellTapeWound, 25, 32, 16, 40),
    {},
    {{1, 0.4, 0.459}, 705},
    {{1, 1.0, 1.094}, 74},
    shellExpected(10, 76, 21, 76, tapeB1, 1.5, 114, 705),
    shellExpected(3, 32, 10, 32, tapeB2, (1.5 + tapeB1) + 1, 114, 74),
    ((((1.5 + tapeB1) + 1) + tapeB2) + 0.4),
    true,
};

// A toroid of 8 mm inner radius with 1 mm wire and no core wrap: ⌊π / asin(0.5 / 7.5)⌋
// = 47 turns in the first layer; the second, 1.07 mm further in, holds
// ⌊π / asin(0.5 / 6.43)⌋ = 40. The secondary's one layer of 10 turns starts
// 1 mm inside the primary, at 4.93 mm, and holds up to ⌊π / asin(0.5 / 4.43)⌋ = 27.
const double toroidEnd = ((8.0 - 1) - 0.07) - 1;
const double toroidSecondaryStart = toroidEnd - 1;
const LayoutCase publishedToroid = {
    "published toroid",
    core(CoreType::RingTapeWound, 10, 20, 16, 0),
    tightPacking,
    {{1, 0.9, 1}, 60},
    {{1, 0.9, 1}, 10},
    ringExpected(2, 47, 13, 47, 8.0 - toroidEnd, 8,
                 (0 + 47 * ringTurn(60, 16, 8.0 - 0.5)) + 13 * ringTurn(60, 16, ((8.0 - 1) - 0.07) - 0.5), 60),
    ringExpected(1, 10, 10, 27, toroidSecondaryStart - (toroidSecondaryStart - 1), toroidSecondaryStart,
                 0 + 10 * ringTurn(60, 16, toroidSecondaryStart - 0.5), 10),
    2 * ((toroidSecondaryStart - 1) - 0.4),
    true,
};

// A secondary over one full layer of 76 turns of 0.459 mm on a 25 × 32 leg, in
// a window 40 mm high: the secondary starts 1.5 + 0.459 × 1.1 + 1 mm from the leg.
LayoutCase overOneFullLayer(const char *name, double window, WindingWire secondary, double layers,
                            double firstLayer, double lastLayer, double turnsPerLayer)
{
    const double start = (1.5 + 0.459 * 1.1) + 1;
    const double build = layerStack(layers, secondary.wire.overall * 1.1, 0.07);
    return {name,
            core(CoreType::ShellLaminated, 25, 32, window, 40),
            {},
            {{1, 0.4, 0.459}, 76},
            secondary,
            shellExpected(1, 76, 76, 76, 0.459 * 1.1, 1.5, 114, 76),
            shellExpected(layers, firstLayer, lastLayer, turnsPerLayer, build, start, 114, secondary.turns),
            ((start + build) + 0.4),
            true};
}

// Three strands of 2.355 mm side by side take (3 × 2.355) × 1.05 = 7.418 mm: 4 a layer.
const LayoutCase strandsShell = overOneFullLayer("three strands side by side", 40, {{3, 2.24, 2.355}, 10}, 3, 4, 2, 4);

LayoutCase withWindow(LayoutCase c, const char *name, double window, bool fits)
{
    c.name = name;
    c.input.dimC = window;
    c.fits = fits;
    return c;
}

const LayoutCase layoutCases[] = {
    publishedEI,
    tapeWoundShell,
    // The same build is 0.33 mm too wide for a window of 12 mm.
    withWindow(tapeWoundShell, "a build wider than the window", 12, false),
    withWindow(tapeWoundShell, "a build exactly as wide as the window", tapeWoundShell.fitFigure, true),
    // Every layer full: the last holds as many as the first.
    overOneFullLayer("full layers only", 16, {{1, 1.0, 1.094}, 64}, 2, 32, 32, 32),
    strandsShell,
    publishedToroid,
    // The windings leave 2 × 3.93 mm of the hole, which an outer wrap of 4 mm overfills.
    [] {
        LayoutCase c = publishedToroid;
        c.name = "a ring hole closed by the outer wrap";
        c.assumptions.outerWrap = 4;
        c.fitFigure = 2 * ((toroidSecondaryStart - 1) - 4);
        c.fits = false;
        return c;
    }(),
    // An outer wrap as thick as what is left of the radius leaves a hole of
    // exactly 0: the windings still go in.
    [] {
        LayoutCase c = publishedToroid;
        c.name = "a ring hole left at exactly 0";
        c.assumptions.outerWrap = toroidSecondaryStart - 1;
        c.fitFigure = 0;
        c.fits = true;
        return c;
    }(),
    // Ten turns where a layer takes 32: one layer, holding the ten.
    overOneFullLayer("a single partial layer", 40, {{1, 1.0, 1.094}, 10}, 1, 10, 10, 32),
};

class Layout : public testing::TestWithParam<LayoutCase> {};

void expectWinding(const WindingLayout &actual, const WindingExpected &expected, double turns, bool shell)
{
    EXPECT_TRUE(actual.wound);
    EXPECT_EQ(actual.fault, WindingFault::None);
    EXPECT_EQ(actual.turns, turns);
    EXPECT_EQ(actual.layers, expected.layers);
    EXPECT_EQ(actual.firstLayer, expected.firstLayer);
    EXPECT_EQ(actual.lastLayer, expected.lastLayer);
    EXPECT_EQ(actual.turnsPerLayer, expected.turnsPerLayer);
    EXPECT_EQ(actual.build, expected.build);
    EXPECT_EQ(shell ? actual.start : actual.start, expected.position);
    EXPECT_EQ(actual.meanTurn, expected.meanTurn);
    EXPECT_EQ(actual.lengthMm, expected.lengthMm);
}

TEST_P(Layout, LayersBuildAndLength)
{
    const LayoutCase &c = GetParam();
    const CoilPlan plan = planCoil(c.input, {}, c.primary, c.secondary, c.assumptions);
    const bool shell = c.input.coreType != CoreType::RingTapeWound;
    expectWinding(plan.primary(), c.expectedPrimary, c.primary.turns, shell);
    expectWinding(plan.secondary(), c.expectedSecondary, c.secondary.turns, shell);
    EXPECT_EQ(shell ? plan.totalBuild : plan.freeHole, c.fitFigure);
    EXPECT_EQ(plan.fits, c.fits);
}

INSTANTIATE_TEST_SUITE_P(Windings, Layout, testing::ValuesIn(layoutCases), CaseName());

// --- Windings that cannot be wound ------------------------------------------

struct FaultCase {
    const char *name;
    DesignInput input;
    PlanAssumptions assumptions;
    WindingWire primary;
    WindingWire secondary;
    WindingFault primaryFault;
    WindingFault secondaryFault;
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

constexpr StandardWire wire0_4 = {1, 0.4, 0.459};
constexpr StandardWire wire1_0 = {1, 1.0, 1.094};
constexpr StandardWire millimetreOverall = {1, 0.9, 1};

// A window of 4.5 mm less two walls of 1.5 mm leaves 1.5 mm: one turn of
// 1.094 × 1.05 mm a layer.
const DesignInput oneTurnALayer = core(CoreType::ShellLaminated, 25, 32, 30000, 4.5);

const FaultCase faultCases[] = {
    {"the cheeks take the whole window", core(CoreType::ShellLaminated, 25, 32, 16, 10), {.bobbinWall = 5},
     {wire0_4, 705}, {wire1_0, 74}, WindingFault::NoTurnAlongLayer, WindingFault::PrimaryNotWound},
    {"a window narrower than one turn", core(CoreType::ShellLaminated, 25, 32, 16, 3.4), {},
     {wire0_4, 705}, {wire1_0, 74}, WindingFault::NoTurnAlongLayer, WindingFault::PrimaryNotWound},
    {"10 000 layers are wound", oneTurnALayer, {}, {wire1_0, 10000}, {wire1_0, 1}, WindingFault::None,
     WindingFault::None},
    {"a 10 001st layer of the primary", oneTurnALayer, {}, {wire1_0, 10001}, {wire1_0, 1},
     WindingFault::TooManyLayers, WindingFault::PrimaryNotWound},
    {"a 10 001st layer of the secondary", oneTurnALayer, {}, {wire1_0, 5}, {wire1_0, 10001}, WindingFault::None,
     WindingFault::TooManyLayers},
    // A 4 mm hole takes ⌊π / asin(0.5 / 1.5)⌋ = 9 turns of 1 mm; the next layer's
    // middle lies 0.43 mm from the centre, too close for half a turn's width.
    {"the ring's hole closes in the primary's second layer", core(CoreType::RingTapeWound, 10, 20, 4, 0),
     tightPacking, {millimetreOverall, 10}, {millimetreOverall, 1}, WindingFault::NoTurnInHole,
     WindingFault::PrimaryNotWound},
    // Nine turns fill the one layer; 1 mm further in the centre is reached.
    {"the ring's hole closes before the secondary", core(CoreType::RingTapeWound, 10, 20, 4, 0), tightPacking,
     {millimetreOverall, 9}, {millimetreOverall, 1}, WindingFault::None, WindingFault::NoTurnInHole},
    {"a turn wider than the ring's hole", core(CoreType::RingTapeWound, 10, 20, 1.2, 0), tightPacking,
     {millimetreOverall, 1}, {millimetreOverall, 1}, WindingFault::NoTurnInHole, WindingFault::PrimaryNotWound},
    // Each layer takes millions of turns away, but 10^20 outlasts 10 000 layers.
    {"a ring count no 10 000 layers hold", core(CoreType::RingTapeWound, 10, 20, 1e6, 0), {},
     {{1, 0.02, 0.027}, 1e20}, {millimetreOverall, 1}, WindingFault::TooManyLayers,
     WindingFault::PrimaryNotWound},
};

class CannotBeWound : public testing::TestWithParam<FaultCase> {};

TEST_P(CannotBeWound, FaultAndWhatIsLeftOut)
{
    const FaultCase &c = GetParam();
    const CoilPlan plan = planCoil(c.input, {}, c.primary, c.secondary, c.assumptions);
    EXPECT_EQ(plan.primary().fault, c.primaryFault);
    EXPECT_EQ(plan.secondary().fault, c.secondaryFault);
    EXPECT_EQ(plan.primary().wound, c.primaryFault == WindingFault::None);
    EXPECT_EQ(plan.secondary().wound, c.secondaryFault == WindingFault::None);
    EXPECT_EQ(plan.primary().turns, c.primary.turns);
    EXPECT_EQ(plan.secondary().turns, c.secondary.turns);
    const bool both = c.primaryFault == WindingFault::None && c.secondaryFault == WindingFault::None;
    EXPECT_EQ(plan.loss.has_value(), both);
    EXPECT_EQ(plan.secondary().loadedVoltage.has_value(), both);
    if (!both) {
        EXPECT_FALSE(plan.fits);
        EXPECT_FALSE(plan.secondary().turnsForVoltage);
    }
}

INSTANTIATE_TEST_SUITE_P(Windings, CannotBeWound, testing::ValuesIn(faultCases), CaseName());

TEST(CannotBeWound, ShellSectionKeepsTheTurnsAndDashesTheRest)
{
    // 3 mm less two walls of 1.25 mm leave 0.5 mm, short of one turn of 0.459 × 1.2 mm.
    const DesignInput input = core(CoreType::ShellLaminated, 25, 32, 20, 3);
    const PlanAssumptions assumptions = {.bobbinWall = 1.25, .interlayer = 0.1, .interwinding = 0.5,
                                         .outerWrap = 0.75, .packWidth = 1.2, .packHeight = 1.35,
                                         .temperature = 100, .reserve = 25};
    const CoilPlan plan = planCoil(input, {}, {wire0_4, 705}, {wire1_0, 74}, assumptions);
    const Heating heating = estimateHeating(heatingInput(input, designCoefficients(input), computeDesign(input, designCoefficients(input)), plan));
    // Each winding keeps its turns; its seven other rows read «—».
    const std::string dashed = R"(Витков в слое : —
Слоёв : —
Толщина обмотки (мм) : —
Средний виток (мм) : —
Длина провода (м) : —
Масса меди (г) : —
Сопротивление (Ом) : —
)";
    EXPECT_EQ(sectionOf(plan, heating, assumptions, ","), "План намотки :\nПервичная обмотка :\nВитков : 705\n" + dashed +
                                                     "\nВторичная обмотка :\nВитков : 74\n" + dashed + R"(
Толщина обмоток с изоляцией (мм) : — из 20
Обмотки : не умещаются
Потери в меди (Вт) : —
Потери в стали (Вт), оценка : 0,21
КПД (%) : —
Перегрев обмоток (°C), оценка : —
Напряжение вторичной обмотки под нагрузкой (В) : —
Витков вторичной для заданного напряжения под нагрузкой : —

Допущения :
Каркас (мм) : 1,25
Изоляция между слоями (мм) : 0,1
Изоляция между обмотками (мм) : 0,5
Наружная изоляция (мм) : 0,75
Укладка по ширине и по высоте : 1,2 и 1,35
Температура обмоток (°C) : 100
Температура воздуха (°C) : 40
Запас провода (%) : 25)");
    EXPECT_EQ(fitSentence(plan, ","), "Обмотки не умещаются");
    EXPECT_TRUE(secondaryVoltageLines(plan, ",").empty());
}

TEST(CannotBeWound, SecondaryAloneDashedOverAWoundPrimary)
{
    const CoilPlan plan = planCoil(oneTurnALayer, {}, {wire1_0, 5}, {wire1_0, 10001}, {});
    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    EXPECT_EQ(texts.windings[0][1].value, "1");
    EXPECT_EQ(texts.windings[0][2].value, "5");
    EXPECT_EQ(texts.windings[1][0].value, "10001");
    for (std::size_t row = 1; row < texts.windings[1].size(); ++row)
        EXPECT_EQ(texts.windings[1][row].value, "—") << texts.windings[1][row].caption;
    EXPECT_EQ(texts.fit.value, "— из 30000");
    EXPECT_EQ(texts.verdict.value, "не умещаются");
    EXPECT_EQ(fitSentence(plan, ","), "Обмотки не умещаются");
}

// Layers of no height: every layer of the ring lies on the same circle and holds
// as many turns as the first, so ten thousand layers hold 10 000 times that and
// one turn more asks for a layer too many.
TEST(CannotBeWound, TheRingTakesTenThousandLayersAndNoMore)
{
    const DesignInput input = core(CoreType::RingTapeWound, 10, 20, 40, 0);
    const PlanAssumptions flat = {.interlayer = 0, .packHeight = 1e-12};
    const WindingWire oneTurn = {{1, 0.45, 0.5}, 1};
    const double perLayer = planCoil(input, {}, oneTurn, oneTurn, flat).primary().turnsPerLayer;
    ASSERT_GT(perLayer, 100);

    const WindingLayout full = planCoil(input, {}, {oneTurn.wire, 10000 * perLayer}, oneTurn, flat).primary();
    EXPECT_TRUE(full.wound);
    EXPECT_EQ(full.layers, 10000);
    EXPECT_EQ(full.lastLayer, perLayer);

    const WindingLayout over = planCoil(input, {}, {oneTurn.wire, 10000 * perLayer + 1}, oneTurn, flat).primary();
    EXPECT_FALSE(over.wound);
    EXPECT_EQ(over.fault, WindingFault::TooManyLayers);
}

TEST(CannotBeWound, HugeCountsInExponentForm)
{
    const CoilPlan plan = planCoil(core(CoreType::RingTapeWound, 10, 20, 1e6, 0), {}, {{1, 0.02, 0.027}, 1e20},
                                   {millimetreOverall, 2.5e16}, {});
    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    EXPECT_EQ(texts.windings[0][0].value, "1E+20");
    EXPECT_EQ(texts.windings[1][0].value, "2,5E+16");
    EXPECT_EQ(texts.fit.value, "— из 1000000");
}

// --- Copper, loss and the voltage under load, by hand -----------------------------

TEST(Copper, LengthMassAndResistanceOfTheTapeWoundShell)
{
    const DesignResult design = {.primaryCurrent = 0.26659557451346305};
    const CoilPlan plan = planCoil(tapeWoundShell.input, design, tapeWoundShell.primary, tapeWoundShell.secondary, {});
    const double area1 = 1 * ((pi * (0.4 * 0.4)) / 4);
    const double length1 = tapeWoundShell.expectedPrimary.lengthMm / 1000;
    const double r20 = (0.017241 * length1) / area1;
    const double r1T = r20 * (1 + 0.00393 * (75 - 20));
    const double mass1 = (8.89 * area1) * length1;
    EXPECT_EQ(plan.primary().copperArea, area1);
    EXPECT_EQ(plan.primary().lengthM, length1);
    EXPECT_EQ(plan.primary().lengthToBuy, length1 * (1 + 10.0 / 100));
    EXPECT_EQ(plan.primary().r20, r20);
    EXPECT_EQ(plan.primary().rT, r1T);
    EXPECT_EQ(plan.primary().mass, mass1);
    EXPECT_EQ(plan.primary().massToBuy, mass1 * (1 + 10.0 / 100));

    const double area2 = 1 * ((pi * (1.0 * 1.0)) / 4);
    const double length2 = tapeWoundShell.expectedSecondary.lengthMm / 1000;
    const double r2T = ((0.017241 * length2) / area2) * (1 + 0.00393 * (75 - 20));
    const double i1 = 0.26659557451346305;
    ASSERT_TRUE(plan.loss && plan.primaryUnderLoad && plan.secondary().loadedVoltage && plan.secondary().openVoltage);
    EXPECT_EQ(*plan.loss, (i1 * i1) * r1T + (2.0 * 2.0) * r2T);
    const double u1 = 220 - i1 * r1T;
    EXPECT_EQ(*plan.primaryUnderLoad, u1);
    EXPECT_EQ(*plan.secondary().loadedVoltage, ((u1 * 74) / 705) - 2 * r2T);
    EXPECT_EQ(*plan.secondary().openVoltage, (220.0 * 74) / 705);
    // 74 turns want ⌈(705 × (24 + 2 × R2T)) / u1⌉ = 81; 81 turns want 81 again.
    EXPECT_EQ(plan.secondary().turnsForVoltage, 81);

    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    EXPECT_EQ(texts.windings[0][1].value, "76, в последнем 21");
    EXPECT_EQ(texts.windings[0][2].value, "10");
    EXPECT_EQ(texts.windings[0][3].value, "5,68");
    EXPECT_EQ(texts.windings[0][6].value, "111,3, с запасом 122,4");
    EXPECT_EQ(texts.windings[0][7].value, "13,66 при 20 °C, 16,62 при 75 °C");
    EXPECT_EQ(texts.fit.caption, "Толщина обмоток с изоляцией (мм)");
    EXPECT_EQ(texts.fit.value, "12,33 из 16");
    EXPECT_EQ(texts.voltage.value, "21,93, без нагрузки 23,09");
    EXPECT_EQ(texts.assumptions[0].caption, "Каркас (мм)");
    EXPECT_EQ(fitSentence(plan, ","), "Обмотки с изоляцией: 12,33 мм из 16 мм ширины окна, умещаются");
}

// The temperature, the reserve and the strands each change their own figures.
TEST(Copper, StrandsTemperatureAndReserve)
{
    const LayoutCase &c = strandsShell;
    const PlanAssumptions assumptions = {.temperature = 120, .reserve = 50};
    const CoilPlan plan = planCoil(c.input, {}, c.primary, c.secondary, assumptions);
    const double area = 3 * ((pi * (2.24 * 2.24)) / 4);
    const double length = c.expectedSecondary.lengthMm / 1000;
    const double r20 = (0.017241 * length) / area;
    EXPECT_EQ(plan.secondary().copperArea, area);
    EXPECT_EQ(plan.secondary().turnWidth, (3 * 2.355) * 1.05);
    EXPECT_EQ(plan.secondary().r20, r20);
    EXPECT_EQ(plan.secondary().rT, r20 * (1 + 0.00393 * (120 - 20)));
    EXPECT_EQ(plan.secondary().lengthToBuy, length * (1 + 50.0 / 100));
    EXPECT_EQ(plan.secondary().massToBuy, ((8.89 * area) * length) * (1 + 50.0 / 100));
    EXPECT_NE(planTexts(plan, noHeating, assumptions, ".").windings[1][7].value.find(" при 120 °C"), std::string::npos);
}

// --- The turns for the set voltage under load -------------------------------------

struct TurnsCase {
    const char *name;
    DesignInput input;
    double primaryCurrent;
    WindingWire primary;
    WindingWire secondary;
    std::optional<double> turns;
    const char *voltageRow;
    std::vector<std::string> tipLines;
};

void PrintTo(const TurnsCase &c, std::ostream *os) { *os << c.name; }

DesignInput withVoltages(DesignInput input, double u2, double i2)
{
    input.secondaryVoltage = u2;
    input.loadCurrent = i2;
    return input;
}

const TurnsCase turnsCases[] = {
    {"found in the second round", tapeWoundShell.input, 0.26659557451346305, tapeWoundShell.primary,
     tapeWoundShell.secondary, 81, "21,93, без нагрузки 23,09",
     {"Под нагрузкой: 21,93 В, без нагрузки: 23,09 В", "Для заданного напряжения под нагрузкой: 81 вит."}},
    // 0.26 A through 3.8 Ω a turn of 0.02 mm wire, against 264 / 220 turns a
    // volt: each turn added asks for 1.2 more, and 20 rounds pass. The voltage
    // under the load is already below zero.
    {"the winding's resistance outruns its turns",
     withVoltages(core(CoreType::ShellLaminated, 10, 10, 50, 100), 10, 0.26), 0.01, {{1, 0.2, 0.239}, 264},
     {{1, 0.02, 0.027}, 10}, std::nullopt, "—", {}},
    // One turn a layer: 24 kV and the winding's own 10.7 kΩ at 2 A ask for 20 707
    // turns, more layers than can be wound.
    {"a round's winding cannot be wound", withVoltages(oneTurnALayer, 24000, 2), 0.1, {wire0_4, 100},
     {wire1_0, 9999}, std::nullopt, "476,65, без нагрузки 21997,80",
     {"Под нагрузкой: 476,65 В, без нагрузки: 21997,80 В"}},
    // 1000 A through the primary's 16.6 Ω leave it no voltage: no search.
    {"the primary loses its whole voltage", tapeWoundShell.input, 1000, tapeWoundShell.primary,
     tapeWoundShell.secondary, std::nullopt, "—", {}},
};

class TurnsForVoltage : public testing::TestWithParam<TurnsCase> {};

TEST_P(TurnsForVoltage, AnswerVoltageRowAndTooltip)
{
    const TurnsCase &c = GetParam();
    const DesignResult design = {.primaryCurrent = c.primaryCurrent};
    const CoilPlan plan = planCoil(c.input, design, c.primary, c.secondary, {});
    ASSERT_TRUE(plan.secondary().wound);
    EXPECT_EQ(plan.secondary().turnsForVoltage, c.turns);
    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    EXPECT_EQ(texts.voltage.value, c.voltageRow);
    EXPECT_EQ(texts.turns.value, c.turns ? numberText(*c.turns, ",") : "—");
    EXPECT_EQ(secondaryVoltageLines(plan, ","), c.tipLines);
}

INSTANTIATE_TEST_SUITE_P(Search, TurnsForVoltage, testing::ValuesIn(turnsCases), CaseName());

// The 20th round of the outrunning case asks for 2622 turns, and those are
// still wound in one layer: the rounds, not the window, end that search.
TEST(TurnsForVoltage, TwentyRoundsEndTheSearchWhileTheTurnsStillFit)
{
    const TurnsCase &c = turnsCases[1];
    const CoilPlan plan = planCoil(c.input, {.primaryCurrent = c.primaryCurrent}, c.primary, {c.secondary.wire, 2622}, {});
    EXPECT_TRUE(plan.secondary().wound);
    EXPECT_EQ(plan.secondary().layers, 1);
}

// A ring of 20 m across at 1 MV, its secondary of 0.02 mm wire carrying a
// tiny current: the more current, the closer its own resistance keeps pace
// with its turns, and the more rounds the search takes.
struct ClimbingRing {
    DesignInput input;
    DesignResult design = {.primaryCurrent = 1e-9};
    WindingWire primary = {{1, 0.02, 0.027}, 2.1e10};
    WindingWire secondary = {{1, 0.02, 0.027}, 1e8};

    explicit ClimbingRing(double loadCurrent)
        : input(withVoltages(core(CoreType::RingTapeWound, 1, 1, 20000, 0), 2e4, loadCurrent))
    {
        input.primaryVoltage = 1e6;
    }
    CoilPlan plan() const { return planCoil(input, design, primary, secondary, {}); }
};

// At 3.8e-8 A the search ends in its 20th round, at 3.9e-8 A it would end only
// in the 21st, which is one round too many.
TEST(TurnsForVoltage, TheTwentiethRoundIsTheLast)
{
    EXPECT_EQ(ClimbingRing(3.8e-8).plan().secondary().turnsForVoltage, 639247209);
    EXPECT_EQ(ClimbingRing(3.9e-8).plan().secondary().turnsForVoltage, std::nullopt);
}

// At 3e-8 A the search climbs from 10^8 turns in 51 layers to 576 339 245 in
// 290 over 17 rounds. Each round's count, wound on its own from the start,
// asks for the next one.
TEST(TurnsForVoltage, RoundsThroughManyLayersAgreeWithWindingsOfTheirOwn)
{
    const ClimbingRing ring(3e-8);
    const DesignInput &input = ring.input;
    const DesignResult &design = ring.design;
    const WindingWire &primary = ring.primary;
    const WindingWire &secondary = ring.secondary;
    const CoilPlan plan = planCoil(input, design, primary, secondary, {});
    ASSERT_TRUE(plan.primaryUnderLoad);
    const double u1 = *plan.primaryUnderLoad;

    double turns = secondary.turns;
    int rounds = 0;
    for (; rounds < maxTurnsRounds; ++rounds) {
        const WindingLayout own = planCoil(input, design, primary, {secondary.wire, turns}, {}).secondary();
        ASSERT_TRUE(own.wound);
        const double next = std::ceil((2.1e10 * (2e4 + 3e-8 * own.rT)) / u1);
        if (next == turns)
            break;
        turns = next;
    }
    EXPECT_EQ(rounds, 16);
    EXPECT_EQ(turns, 576339245);
    EXPECT_EQ(plan.secondary().turnsForVoltage, turns);
}

// --- The figures' forms -----------------------------------------------------------
//
// The ring example's plan with one figure of its secondary changed.

struct FigureCase {
    const char *name;
    double WindingLayout::*field;
    double value;
    std::size_t row;
    const char *expected;
};

void PrintTo(const FigureCase &c, std::ostream *os) { *os << c.name; }

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

const FigureCase figureCases[] = {
    {"a resistance of tens keeps two decimals", &WindingLayout::r20, 57.2907, 7, "57,29 при 20 °C, 0,6328 при 75 °C"},
    {"a resistance below one keeps four digits", &WindingLayout::r20, 0.0023244, 7,
     "0,002324 при 20 °C, 0,6328 при 75 °C"},
    {"a thousand ohms take no decimal", &WindingLayout::r20, 1000, 7, "1000 при 20 °C, 0,6328 при 75 °C"},
    {"four digits rounding up to five", &WindingLayout::r20, 9999.5, 7, "10000 при 20 °C, 0,6328 при 75 °C"},
    {"the decimals counted before rounding", &WindingLayout::r20, 999.96, 7, "1000,0 при 20 °C, 0,6328 при 75 °C"},
    {"a resistance from 10^15 in exponent form", &WindingLayout::rT, 2.5e15, 7,
     "0,5203 при 20 °C, 2,5E+15 при 75 °C"},
    // 1.005 is the double 1.00499999999999989…, 0.25 an exact tie that printf rounds to even.
    {"rounded from the double, not the decimal", &WindingLayout::build, 1.005, 3, "1,00"},
    {"an exact tie rounds to even", &WindingLayout::meanTurn, 0.25, 4, "0,2"},
    {"a negative figure keeps its sign", &WindingLayout::meanTurn, -0.04, 4, "-0,0"},
    {"a length just below 10^15 stays plain", &WindingLayout::lengthM, 999999999999999.9, 5,
     "999999999999999,9, с запасом 13,1"},
    {"a length from 10^15 in exponent form", &WindingLayout::lengthM, 1e15, 5, "1E+15, с запасом 13,1"},
    {"a mass that is not a number", &WindingLayout::mass, notANumber, 6, "—, с запасом 46,3"},
    {"an infinite mass to buy", &WindingLayout::massToBuy, infinity, 6, "42,1, с запасом —"},
    {"turns from 10^15 in exponent form", &WindingLayout::turns, 1.5e20, 0, "1,5E+20"},
    {"an infinite resistance", &WindingLayout::r20, infinity, 7, "— при 20 °C, 0,6328 при 75 °C"},
};

class FigureForm : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureForm, RowValue)
{
    const FigureCase &c = GetParam();
    CoilPlan plan = planPress(ringPress());
    plan.secondary().*c.field = c.value;
    EXPECT_EQ(planTexts(plan, noHeating, {}, ",").windings[1][c.row].value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureForm, testing::ValuesIn(figureCases), CaseName());

// The rows of the whole plan, and the core power tooltip's line, for the ring
// example changed in one place.
struct PlanFigureCase {
    const char *name;
    void (*change)(CoilPlan &);
    PlanRow PlanTexts::*row;
    const char *expected;
    const char *fitTip;
};

void PrintTo(const PlanFigureCase &c, std::ostream *os) { *os << c.name; }

const char *const ringFitTip = "Отверстие после намотки: 32,10 мм из 40 мм, обмотки умещаются";

const PlanFigureCase planFigureCases[] = {
    {"a hole closed past zero says what it lacks", [](CoilPlan &p) { p.freeHole = -3.2; p.fits = false; },
     &PlanTexts::fit, "не хватает 3,20 из 40", "Отверстие закрыто: не хватает 3,20 мм из 40 мм, обмотки не умещаются"},
    {"a hole of exactly nothing still fits", [](CoilPlan &p) { p.freeHole = 0; }, &PlanTexts::fit, "0,00 из 40",
     "Отверстие после намотки: 0,00 мм из 40 мм, обмотки умещаются"},
    {"the verdict follows the fit", [](CoilPlan &p) { p.fits = false; }, &PlanTexts::verdict, "не умещаются",
     "Отверстие после намотки: 32,10 мм из 40 мм, обмотки не умещаются"},
    {"a window from 10^15 in exponent form", [](CoilPlan &p) { p.window = 2e15; }, &PlanTexts::fit,
     "32,10 из 2E+15", "Отверстие после намотки: 32,10 мм из 2E+15 мм, обмотки умещаются"},
    {"an infinite loss", [](CoilPlan &p) { p.loss = infinity; }, &PlanTexts::loss, "—", ringFitTip},
    {"a loss that is not a number", [](CoilPlan &p) { p.loss = notANumber; }, &PlanTexts::loss, "—", ringFitTip},
    {"no voltage left under the load", [](CoilPlan &p) { p.secondary().loadedVoltage = 0; }, &PlanTexts::voltage, "—",
     ringFitTip},
    {"no primary voltage left", [](CoilPlan &p) { p.primaryUnderLoad = -1; }, &PlanTexts::voltage, "—",
     ringFitTip},
    {"an open voltage that is not a number", [](CoilPlan &p) { p.secondary().openVoltage = notANumber; },
     &PlanTexts::voltage, "16,31, без нагрузки —", ringFitTip},
    {"no turns for the set voltage", [](CoilPlan &p) { p.secondary().turnsForVoltage.reset(); }, &PlanTexts::turns, "—",
     ringFitTip},
    {"turns for the set voltage from 10^15", [](CoilPlan &p) { p.secondary().turnsForVoltage = 3e15; }, &PlanTexts::turns,
     "3E+15", ringFitTip},
};

class PlanFigureForm : public testing::TestWithParam<PlanFigureCase> {};

TEST_P(PlanFigureForm, RowAndFitTooltip)
{
    const PlanFigureCase &c = GetParam();
    CoilPlan plan = planPress(ringPress());
    c.change(plan);
    EXPECT_EQ((planTexts(plan, noHeating, {}, ",").*c.row).value, c.expected);
    EXPECT_EQ(fitSentence(plan, ","), c.fitTip);
}

INSTANTIATE_TEST_SUITE_P(Figures, PlanFigureForm, testing::ValuesIn(planFigureCases), CaseName());

TEST(PlanTooltips, TurnsLinesFollowTheirRows)
{
    CoilPlan plan = planPress(ringPress());
    plan.secondary().loadedVoltage = -0.5;
    EXPECT_EQ(secondaryVoltageLines(plan, ","),
              std::vector<std::string>{"Для заданного напряжения под нагрузкой: 133 вит."});
    plan.secondary().turnsForVoltage.reset();
    EXPECT_TRUE(secondaryVoltageLines(plan, ",").empty());
}

TEST(PlanTooltips, ShellWindowWidthAndVerdict)
{
    const CoilPlan fits = planCoil(tapeWoundShell.input, {}, tapeWoundShell.primary, tapeWoundShell.secondary, {});
    EXPECT_EQ(fitSentence(fits, "."), "Обмотки с изоляцией: 12.33 мм из 16 мм ширины окна, умещаются");
    const LayoutCase narrow = withWindow(tapeWoundShell, "narrow", 12.3, false);
    const CoilPlan overflows = planCoil(narrow.input, {}, narrow.primary, narrow.secondary, {});
    EXPECT_EQ(fitSentence(overflows, ","), "Обмотки с изоляцией: 12,33 мм из 12,3 мм ширины окна, не умещаются");
    EXPECT_EQ(planTexts(overflows, noHeating, {}, ",").fit.value, "12,33 из 12,3");
}

} // namespace

// The widest values the plan window sizes its columns by are the plan's own
// rows at their longest, a digit standing for any.
TEST(PlanTexts, WidestColumnValuesAreThePlansRowsAtTheirLongest)
{
    std::set<std::string> shapes;
    for (std::string value : widestColumnValues(",")) {
        std::replace_if(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }, '0');
        shapes.insert(value);
    }
    const std::set<std::string> expected = {
        "0000000 (задано)",
        "00000 (0 × 00000) (задано)",
        "00000, в последнем 00000",
        "000,00",
        "000000,0, с запасом 000000,0",
        "0,0000000 при 00 °C, 0,0000000 при 000 °C",
        "0,000 мм, по эмали до 0,000 мм (задано)",
        "00,0 при расчётной 00,0",
        "0 × 0000,00, без нагрузки 0 × 0000,00",
        "не хватает 000,00 из 000",
        "00000,00, без нагрузки 00000,00",
        // The rows that are never the widest.
        "0",
        "0,0",
        "—",
    };
    EXPECT_EQ(shapes, expected);
}

// Which rows the plan's table shows, by whether there are extra windings and
// whether the winder set a wire: the window, the copy and the sheet ask this.
struct RowsCase {
    const char *name;
    bool extras;
    bool wireSet;
    std::array<bool, setRowCount> primary;   // wire, density, voltages, turns
    std::array<bool, setRowCount> secondary;
    bool lead;           // the total power and the primary's current
    bool summaryVoltage; // the secondary's voltages under the windings
};

const RowsCase rowsCases[] = {
    {"the_press_s_two_windings", false, false, {false, false, false, false}, {false, false, false, false}, false, true},
    {"a_set_wire_without_extra_windings", false, true, {true, true, false, false}, {true, true, false, false}, false,
     true},
    {"extra_windings", true, false, {true, false, false, false}, {true, false, true, true}, true, false},
    {"extra_windings_and_a_set_wire", true, true, {true, true, false, false}, {true, true, true, true}, true, false},
};

TEST(PlanTexts, RowsShownByExtraWindingsAndASetWire)
{
    for (const RowsCase &c : rowsCases) {
        SCOPED_TRACE(c.name);
        PlanTexts texts;
        texts.perWinding = c.extras;
        texts.wireSet = c.wireSet;
        for (std::size_t row = 0; row < setRowCount; ++row) {
            EXPECT_EQ(rowShown(setRowTable[row], texts, 0), c.primary[row]) << row;
            EXPECT_EQ(rowShown(setRowTable[row], texts, 1), c.secondary[row]) << row;
            EXPECT_EQ(rowShown(setRowTable[row], texts, 5), c.secondary[row]) << row;
        }
        EXPECT_EQ(rowShown(leadRow, texts), c.lead);
        EXPECT_EQ(rowShown(headRow, texts, 2), c.extras);
        EXPECT_FALSE(rowShown(headRow, texts, 0));
        EXPECT_EQ(rowShown(summaryRowTable[std::size_t(SummaryRow::Voltage)], texts), c.summaryVoltage);
        EXPECT_EQ(rowShown(summaryRowTable[std::size_t(SummaryRow::Turns)], texts), c.summaryVoltage);
        EXPECT_TRUE(rowShown(summaryRowTable[std::size_t(SummaryRow::Verdict)], texts));
    }
}
