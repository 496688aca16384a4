// The plan of the coil the winder will really wind: his own turns and wire
// laid in place of the design's, the copper, resistance, voltages and the turns
// search following from them, and the texts that say what he set.

#include "case_names.h"
#include "ring_example.h"
#include "coilplan.h"
#include "heating.h"
#include "press.h"
#include "replanned.h"
#include "setfigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

// For the texts of the windings, which take nothing of the heating.
const Heating noHeating;

const FieldTexts ringFields = {"230", "18", "1,5", "15", "25", "40", "40"};
const FieldTexts shellFields = {"230", "24", "1", "32", "40", "25", "60"};

// The standard wire table's indices of the wires the cases set.
constexpr std::size_t wire0_20 = 20;
constexpr std::size_t wire0_25 = 22;
constexpr std::size_t wire0_80 = 32;

// One winding as laid, in the figures the rules give it.
struct Laid {
    std::size_t winding; // 0 for the primary
    double turns;
    StandardWire wire;
    double layers;
    double build;
    double start;
    double rT;
    std::optional<double> loadedVoltage; // of each half when tapped
    std::optional<double> turnsForVoltage;
};

struct SetCase {
    const char *name;
    FieldTexts fields;
    CoreType core;
    std::vector<ExtraWinding> extras;
    std::vector<SetFigures> set; // the primary's first
    bool fits;
    double fitFigure; // the total build of a shell core, the free hole of the ring
    double loss;
    Laid laid;                      // the winding whose figures the winder set
    std::vector<std::string> lines; // lines of the copied section, in their order
};

void PrintTo(const SetCase &c, std::ostream *os) { *os << c.name; }

// Worked out by hand under the default assumptions, one IEEE double operation
// at a time in the grouping of the rules, with the set figures in place of the
// design's.
const SetCase setCases[] = {
    // 133 turns take a second layer of 5 and give 18,08 V under the load.
    {"the ring example wound with 133 turns",
     ringFields, CoreType::RingTapeWound, {}, {{}, {133, std::nullopt}},
     true, 30.227599999999995, 3.112185562834422,
     {1, 133, {1, 0.71, 0.789}, 2, 1.8057999999999996, 17.319599999999998, 0.7028778390461644, 18.078940170657198,
      133.0},
     {"Вторичная обмотка :\nВитков : 133 (задано)\nВитков в слое : 128, в последнем 5\nСлоёв : 2\n",
      "Напряжение вторичной обмотки под нагрузкой (В) : 18,08, без нагрузки 20,03\n",
      "Витков вторичной для заданного напряжения под нагрузкой : 133\n"}},
    {"a thinner primary wire, 0,20 for 0,224",
     ringFields, CoreType::RingTapeWound, {}, {{std::nullopt, wire0_20}},
     true, 32.341000000000015, 3.316471563731798,
     {0, 1527, {1, 0.2, 0.239}, 4, 1.2615999999999943, 19.7, 86.63884712743435, std::nullopt, std::nullopt},
     {"Первичная обмотка :\nПровод : 0,20 мм, по эмали до 0,239 мм (задано)\n"
      "Плотность тока (А/мм²) : 4,7 при расчётной 4,7\nВитков : 1527\nВитков в слое : от 489 до 473, в последнем 84\n",
      "Вторичная обмотка :\nВитков : 120\n",
      "Напряжение вторичной обмотки под нагрузкой (В) : 16,12, без нагрузки 18,07\n",
      "Витков вторичной для заданного напряжения под нагрузкой : 134\n"}},
    {"a thicker primary wire, 0,25 for 0,224",
     ringFields, CoreType::RingTapeWound, {}, {{std::nullopt, wire0_25}},
     true, 31.037200000000006, 2.712541622874579,
     {0, 1527, {1, 0.25, 0.297}, 5, 1.9134999999999955, 19.7, 56.48354532005804, std::nullopt, std::nullopt},
     {"Первичная обмотка :\nПровод : 0,25 мм, по эмали до 0,297 мм (задано)\n"
      "Плотность тока (А/мм²) : 3,0 при расчётной 4,7\nВитков : 1527\nВитков в слое : от 393 до 369, в последнем 3\nСлоёв : 5\n",
      "Вторичная обмотка :\nВитков : 120\n",
      "Напряжение вторичной обмотки под нагрузкой (В) : 16,44, без нагрузки 18,07\n"}},
    // 171 turns of the tapped winding IV are wound as 172, two halves of 86.
    {"a tapped winding's odd turns wound even",
     ringFields, CoreType::RingTapeWound, {{6.3, 1, false}, {12, 0.5, true}}, {{}, {}, {}, {171, std::nullopt}},
     true, 23.139600000000012, 5.440403386320935,
     {3, 172, {1, 0.4, 0.459}, 2, 1.0797999999999988, 13.049600000000005, 3.598374086568986, 11.435756976413815,
      182.0},
     {"Вторичная обмотка IV : 2 × 12 В, 0,5 А, отвод от середины\nПровод : 0,40 мм, по эмали до 0,459 мм\n"
      "Витков : 172 (2 × 86) (задано 171)\nВитков в слое : 166, в последнем 6\nСлоёв : 2\n",
      "Под нагрузкой (В) : 2 × 11,44, без нагрузки 2 × 12,95\n"
      "Витков для заданного напряжения под нагрузкой : 182 (2 × 91)\n"}},
    // Winding III, 2 × 6,3 V at 3 A, wound with 0,80 for 1,40: the windings
    // after it start 0,6798 mm nearer the centre leg.
    {"a set wire in the middle of six windings",
     shellFields, CoreType::ShellLaminated, {{6.3, 3, true}, {12, 0.5, false}, {250, 0.1, false}, {5, 2, false}},
     {{}, {}, {std::nullopt, wire0_80}},
     true, 19.445899999999998, 5.76085004082522,
     {2, 32, {1, 0.8, 0.884}, 1, 0.9724, 11.1576, 0.2898743969121658, 5.889394813843649, 36.0},
     {"Вторичная обмотка III : 2 × 6,3 В, 3 А, отвод от середины\nПровод : 0,80 мм, по эмали до 0,884 мм (задано)\n"
      "Плотность тока (А/мм²) : 6,0 при расчётной 2,0\nВитков : 32 (2 × 16)\n",
      "Вторичная обмотка IV : 12 В, 0,5 А\nПровод : 0,63 мм, по эмали до 0,704 мм\nВитков : 29\n",
      "Под нагрузкой (В) : 11,24, без нагрузки 11,64\n",
      "Толщина обмоток с изоляцией (мм) : 19,45 из 25\nОбмотки : умещаются\nПотери в меди (Вт) : 5,76\n"}},
};

DesignReport reportOf(const FieldTexts &fields, CoreType core, const std::vector<ExtraWinding> &extras)
{
    const PressOutcome outcome = calculate(fields, core, SheetThickness::Sheet0_08, ",", {}, extras);
    return std::get<DesignReport>(outcome);
}

CoilPlan planOf(const SetCase &c)
{
    return replanned(reportOf(c.fields, c.core, c.extras), {}, c.extras, c.set);
}

class SetPlan : public testing::TestWithParam<SetCase> {};

TEST_P(SetPlan, LaysWhatIsSet)
{
    const SetCase &c = GetParam();
    const CoilPlan plan = planOf(c);
    EXPECT_EQ(plan.fits, c.fits);
    EXPECT_EQ(usesHeight(c.core) ? plan.totalBuild : plan.freeHole, c.fitFigure);
    EXPECT_EQ(plan.loss, c.loss);

    ASSERT_LT(c.laid.winding, plan.windings.size());
    const WindingLayout &w = plan.windings[c.laid.winding];
    EXPECT_TRUE(w.wound);
    EXPECT_EQ(w.turns, c.laid.turns);
    EXPECT_EQ(w.wire.strands, c.laid.wire.strands);
    EXPECT_EQ(w.wire.nominal, c.laid.wire.nominal);
    EXPECT_EQ(w.wire.overall, c.laid.wire.overall);
    EXPECT_EQ(w.layers, c.laid.layers);
    EXPECT_EQ(w.build, c.laid.build);
    EXPECT_EQ(w.start, c.laid.start);
    EXPECT_EQ(w.rT, c.laid.rT);
    EXPECT_EQ(w.loadedVoltage, c.laid.loadedVoltage);
    EXPECT_EQ(w.turnsForVoltage, c.laid.turnsForVoltage);
}

// The design's own figures stay beside what the winder set, for the winding
// he set them for alone.
TEST_P(SetPlan, KeepsTheDesignsFigures)
{
    const SetCase &c = GetParam();
    const DesignReport report = reportOf(c.fields, c.core, c.extras);
    const CoilPlan plan = planOf(c);
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "winding " << windingNumerals[i]);
        const WindingLayout &design = report.plan.windings[i];
        const WindingLayout &laid = plan.windings[i];
        const SetFigures set = i < c.set.size() ? c.set[i] : SetFigures{};
        EXPECT_EQ(laid.designTurns.has_value(), set.turns.has_value());
        if (set.turns)
            EXPECT_EQ(*laid.designTurns, design.turns);
        else
            EXPECT_EQ(laid.turns, design.turns);
        EXPECT_EQ(laid.designWire.has_value(), set.wire.has_value());
        if (set.wire)
            EXPECT_EQ(laid.designWire->nominal, design.wire.nominal);
        else
            EXPECT_EQ(laid.wire.nominal, design.wire.nominal);
    }
}

TEST_P(SetPlan, SaysWhatIsSet)
{
    const SetCase &c = GetParam();
    const std::string section = planSection(planTexts(planOf(c), noHeating, {}, ","));
    std::size_t from = 0;
    for (const std::string &line : c.lines) {
        const std::size_t at = section.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nin\n" << section;
        if (at != std::string::npos)
            from = at + line.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Windings, SetPlan, testing::ValuesIn(setCases), CaseName());

// Nothing set, or a figure for a winding the coil does not have: the plan and
// its texts are the design's to the last figure.
struct UnsetCase {
    const char *name;
    FieldTexts fields;
    CoreType core;
    std::vector<ExtraWinding> extras;
    std::vector<SetFigures> set;
};

void PrintTo(const UnsetCase &c, std::ostream *os) { *os << c.name; }

const UnsetCase unsetCases[] = {
    {"the ring with nothing set", ringFields, CoreType::RingTapeWound, {}, std::vector<SetFigures>(6)},
    {"six windings with nothing set", shellFields, CoreType::ShellLaminated,
     {{6.3, 3, true}, {12, 0.5, false}, {250, 0.1, false}, {5, 2, false}}, std::vector<SetFigures>(6)},
    {"turns for a winding beyond the last", ringFields, CoreType::RingTapeWound, {},
     {{}, {}, {300, wire0_80}}},
    {"a wire beyond the table", ringFields, CoreType::RingTapeWound, {}, {{}, {std::nullopt, 49}}},
};

class UnsetPlan : public testing::TestWithParam<UnsetCase> {};

TEST_P(UnsetPlan, IsTheDesignsPlan)
{
    const UnsetCase &c = GetParam();
    const DesignReport report = reportOf(c.fields, c.core, c.extras);
    const CoilPlan plan = replanned(report, {}, c.extras, c.set);
    EXPECT_EQ(planSection(planTexts(plan, noHeating, {}, ",")), planSection(planTexts(report.plan, noHeating, {}, ",")));
    for (const WindingLayout &w : plan.windings) {
        EXPECT_FALSE(w.designTurns);
        EXPECT_FALSE(w.designWire);
    }
    EXPECT_EQ(secondaryVoltageLines(plan, ","), secondaryVoltageLines(report.plan, ","));
    EXPECT_EQ(fitSentence(plan, ","), fitSentence(report.plan, ","));
}

INSTANTIATE_TEST_SUITE_P(Windings, UnsetPlan, testing::ValuesIn(unsetCases), CaseName());

// The ring's secondary set to more turns than its hole takes: it is not wound,
// its figures read «—», and the voltage with it.
TEST(SetPlanFails, TurnsBeyondTheHole)
{
    const DesignReport report = reportOf(ringFields, CoreType::RingTapeWound, {});
    const std::vector<SetFigures> set = {{}, {100000, std::nullopt}};
    const CoilPlan plan = replanned(report, {}, {}, set);
    EXPECT_FALSE(plan.fits);
    EXPECT_FALSE(plan.secondary().wound);
    EXPECT_EQ(plan.secondary().fault, WindingFault::NoTurnInHole);
    EXPECT_FALSE(plan.loss);
    // The steel loss stays; the efficiency and the heating go with the winding.
    DesignReport replanned = report;
    replan(replanned, {}, {}, set);
    const std::string section = presentPlan(replanned).copied;
    EXPECT_EQ(section, planSection(planTexts(plan, replanned.heating, {}, ",")));
    EXPECT_NE(section.find("Вторичная обмотка :\nВитков : 100000 (задано)\nВитков в слое : —\n"), std::string::npos)
        << section;
    EXPECT_NE(section.find("Отверстие после намотки (мм) : — из 40\nОбмотки : не умещаются\n"
                           "Потери в меди (Вт) : —\n"
                           "Потери в стали (Вт), оценка : 0,42\n"
                           "КПД (%) : —\n"
                           "Перегрев обмоток (°C), оценка : —\n"
                           "Напряжение вторичной обмотки под нагрузкой (В) : —\n"),
              std::string::npos)
        << section;
    EXPECT_EQ(fitSentence(plan, ","), "Обмотки не умещаются");
}

// The ring example's secondary as set: the turns laid with its wire give the
// set 18 V under the load within a tenth of a volt, and the tooltip lines say
// so; with an extra winding they describe the coil as set too.
TEST(SetPlanTips, DescribeTheCoilAsSet)
{
    const DesignReport report = reportOf(ringFields, CoreType::RingTapeWound, {});
    const std::vector<SetFigures> set = {{}, {133, std::nullopt}};
    const CoilPlan plan = replanned(report, {}, {}, set);
    EXPECT_LT(std::fabs(*plan.secondary().loadedVoltage - 18), 0.1);
    EXPECT_EQ(secondaryVoltageLines(plan, ","),
              (std::vector<std::string>{"Под нагрузкой: 18,08 В, без нагрузки: 20,03 В",
                                        "Для заданного напряжения под нагрузкой: 133 вит."}));
    EXPECT_EQ(fitSentence(plan, ","), "Отверстие после намотки: 30,23 мм из 40 мм, обмотки умещаются");

    const std::vector<ExtraWinding> extras = {{6.3, 1, false}};
    const DesignReport withExtra = reportOf(ringFields, CoreType::RingTapeWound, extras);
    const CoilPlan setWithExtra = replanned(withExtra, {}, extras, set);
    EXPECT_EQ(secondaryVoltageLines(setWithExtra, ",").front(),
              "Под нагрузкой: " + decimalsText(*setWithExtra.secondary().loadedVoltage, 2, ",") + " В, без нагрузки: " +
                  decimalsText(*setWithExtra.secondary().openVoltage, 2, ",") + " В");
}

// With a single secondary the wire and density rows stand only under the
// winding whose wire is set; the other keeps their captions with no value, and
// the copied section leaves them out.
TEST(SetPlanRows, OnlyUnderTheSetWire)
{
    const DesignReport report = reportOf(ringFields, CoreType::RingTapeWound, {});
    const std::vector<SetFigures> set = {{std::nullopt, wire0_25}};
    const PlanTexts texts = planTexts(replanned(report, {}, {}, set), noHeating, {}, ",");
    ASSERT_EQ(texts.setRows.size(), 2u);
    EXPECT_EQ(texts.setRows[0].wire.value, "0,25 мм, по эмали до 0,297 мм (задано)");
    EXPECT_EQ(texts.setRows[0].density.value, "3,0 при расчётной 4,7");
    EXPECT_EQ(texts.setRows[1].wire.caption, "Провод");
    EXPECT_EQ(texts.setRows[1].wire.value, "");
    EXPECT_EQ(texts.setRows[1].density.caption, "Плотность тока (А/мм²)");
    EXPECT_EQ(texts.setRows[1].density.value, "");
    EXPECT_NE(planSection(texts).find("Вторичная обмотка :\nВитков : 120\n"), std::string::npos);
}

// A re-plan with what was set shows it in everything the report holds of the
// plan; one with nothing set is the design's again.
TEST(SetPlanReplan, TheReportShowsWhatIsSet)
{
    DesignReport report = reportOf(ringFields, CoreType::RingTapeWound, {});
    const std::vector<SetFigures> set = {{}, {133, wire0_80}};
    replan(report, {}, {}, set);
    EXPECT_NE(presentPlan(report).copied.find("Вторичная обмотка :\nПровод : 0,80 мм, по эмали до 0,884 мм (задано)\n"
                                           "Плотность тока (А/мм²) : 3,0 при расчётной 4,7\nВитков : 133 (задано)\n"),
              std::string::npos)
        << presentPlan(report).copied;
    EXPECT_EQ(report.planSentences.fitSentence, fitSentence(report.plan, ","));
    EXPECT_EQ(report.plan.secondary().wire.nominal, 0.8);
    replan(report, {});
    EXPECT_EQ(presentPlan(report).copied, ring_example::planSection);
}

} // namespace
