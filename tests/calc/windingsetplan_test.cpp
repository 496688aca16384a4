// The plan of every winding: the extra windings laid after winding II, their
// voltages per half when tapped, the turns for each set voltage, and the
// copied plan that lists them.

#include "case_names.h"
#include "extras_example.h"
#include "coilplan.h"
#include "coilsection.h"
#include "heating.h"
#include "press.h"
#include "windingset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <regex>
#include <stdexcept>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

// For the texts of the windings, which take nothing of the heating.
const Heating noHeating;

// One winding as laid: zeros for one that cannot be wound.
struct Laid {
    bool wound;
    double layers;
    // In mm: layers times the height of a layer, with 0.07 between neighbouring layers. Two layers
    // of 0.8679 give 2 × 0.8679 + 0.07 = 1.8058; three of 0.9724 give 2.9172 + 0.14 = 3.0572.
    double build;
    // A wound winding starts 1 mm past the end of the one before it. On the first shell core that
    // is 1.5 + 4.667 + 1 = 7.167; in the first ring the radius shrinks instead, 19.7 − 1.3804 − 1
    // = 17.3196.
    double start; // shell cores: from the centre leg; ring core: the free radius
    double meanTurn;
    // Turns times the mean turn, from mm to m: the 86 turns of II in the first case give 86 ×
    // 164.7047 / 1000 = 14.1646.
    double lengthM;
    double rT;
    // Empty for the primary, and for all secondaries of a plan in which some winding cannot be
    // wound. For II of the first case the primary's voltage under load is carried over by the
    // turns and the winding's own drop taken off: 223.7828 × 86 / 866 − 1 A × 0.7501 = 21.4731.
    std::optional<double> loadedVoltage; // of each half when tapped
    // The turns ratio at the full primary voltage, with no drop: 230 × 86 / 866 = 22.8406 in the
    // first case. A tapped winding counts half its turns, as in 230 × 59 / 936 = 14.4979 for the
    // 118 turns of IV in the second.
    std::optional<double> openVoltage;
    // Whole turns for the set voltage under load, counted over both halves when the winding is
    // tapped, so those rows hold even numbers: 132 stands for 2 × 66.
    std::optional<double> turnsForVoltage;
};

// An empty optional is compared as such: where one winding cannot be wound, the plan has to leave
// its loss and primary voltage empty, not zero.
struct PlanCase {
    const char *name;
    DesignInput input;
    // Set voltage (of each half when tapped), current in A, and whether the winding is tapped.
    // They follow winding II, so the list of laid windings is two longer than this one.
    std::vector<ExtraWinding> extras;
    // False has two causes in the table: all windings are wound but together too thick, which
    // leaves the other figures known, or one cannot be wound at all, which empties them.
    bool fits;
    // Shell cores add 0.4 mm after the last winding: 7.167 + 1.8058 + 0.4 = 9.3728 in the first
    // case. The ring's figure is a diameter: 2 × (17.3196 − 0.8679 − 0.4) = 32.1034.
    std::optional<double> fitFigure; // the total build of a shell core, the free hole of the ring
    // The sum over the windings. In the first case the primary, 6.2172 V below its 230 V, adds
    // 6.2172² / 32.1742 = 1.2014 and II at 1 A adds 0.7501, together 1.9515.
    std::optional<double> loss;
    std::optional<double> primaryUnderLoad;
    std::vector<Laid> windings; // the primary first
};

// GoogleTest finds this overload through the namespace of PlanCase and prints a failing case by
// its name instead of dumping its bytes.
void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

// Worked out by hand under the default assumptions, one IEEE double operation
// at a time in the grouping of the rules, from the design for the sum.
const PlanCase planCases[] = {
    {"shell laminated, two windings",
     {230, 24, 1, 25, 32, 16, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {},
     true, 9.3728, 1.9515478578612033, 223.78275971063408,
     {{true, 10, 4.667, 1.5, 138.08659087507294, 119.58298769781317, 32.17421849746867, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 1.8058000000000003, 7.167, 164.70467711040854, 14.164602231495135, 0.7501487681286569, 21.47308141098743, 22.84064665127021, 97.0}}},
    {"shell laminated, four windings with a tap, too much for the core",
     {230, 24, 1, 25, 32, 16, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{6.3, 1, false}, {15, 0.5, true}},
     false, 18.5523, 3.102863456960668, 223.9354817025093,
     {{true, 13, 7.4037, 1.5, 146.68418749015214, 137.29639949078242, 22.90861746283911, std::nullopt, std::nullopt, std::nullopt},
      {true, 3, 3.0572000000000004, 9.9037, 185.8312593872692, 17.468138382403303, 0.72866240752599, 21.760584686529427, 23.0982905982906, 104.0},
      {true, 1, 0.9724, 13.9609, 204.7738064513542, 5.119345161283856, 0.2135473333515235, 5.767635404429173, 6.1431623931623935, 28.0},
      {true, 3, 2.2190000000000003, 15.933300000000001, 221.08307055320023, 26.087802325277625, 2.2208598648859272, 13.560376294940962, 14.497863247863247, 132.0}}},
    {"shell laminated, six windings on a larger core",
     {230, 24, 1, 32, 40, 25, 60, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{6.3, 3, true}, {12, 0.5, false}, {250, 0.1, false}, {5, 2, false}},
     true, 20.1257, 4.026532225290172, 226.48564202990107,
     {{true, 8, 6.6852, 1.5, 174.42695316854787, 99.94664416557794, 6.722748004085165, std::nullopt, std::nullopt, std::nullopt},
      {true, 1, 0.9724, 9.1852, 204.76719837985667, 11.876497506031686, 0.49541382580522203, 22.429834407587904, 23.280977312390924, 63.0},
      {true, 1, 1.6522000000000001, 11.1576, 219.29580776564802, 7.017465848500737, 0.09558372491065466, 6.180830821845915, 6.4223385689354275, 34.0},
      {true, 1, 0.7744, 13.809800000000001, 233.2023818060286, 6.76286907237483, 0.4548933577287185, 11.235177437832204, 11.640488656195462, 31.0},
      {true, 4, 1.6576000000000002, 15.584200000000001, 247.12592044673855, 148.0284263475964, 50.406758965519856, 231.7218015483184, 240.43630017452006, 647.0},
      {true, 1, 1.4839, 18.2418, 263.27841907517046, 3.1593410289020456, 0.05398041214644063, 4.635193982616041, 4.816753926701571, 13.0}}},
    {"shell laminated, a winding of strands too wide for the layer in the middle",
     {230, 24, 1, 32, 40, 25, 25, CoreType::ShellLaminated, SheetThickness::Sheet0_35},
     {{6.3, 1, false}, {1, 100, false}, {12, 0.5, true}},
     false, std::nullopt, std::nullopt, std::nullopt,
     {{true, 23, 21.501700000000003, 1.5, 220.97436072046105, 126.61830869282419, 6.705629055877149, std::nullopt, std::nullopt, std::nullopt},
      {true, 3, 3.0572000000000004, 24.001700000000003, 304.411605847887, 17.655873139177444, 0.7364935373723823, std::nullopt, std::nullopt, std::nullopt},
      {true, 1, 0.9724, 28.058900000000005, 323.35415291197205, 5.173666446591553, 0.21581328051004192, std::nullopt, std::nullopt, std::nullopt},
      {false, 0, 0, 0, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt},
      {false, 0, 0, 0, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt}}},
    {"shell tape-wound, two windings",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {},
     true, 8.1813, 1.7775259760682083, 216.81743843882379,
     {{true, 5, 2.8045, 1.5, 162.23537455776196, 71.54580017997303, 11.93778841597201, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 2.4768000000000003, 5.3045, 185.11025314634531, 8.700181897878231, 0.23226728706049235, 22.642992878542774, 23.44671201814059, 50.0}}},
    {"shell tape-wound, four windings both tapped",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {{6, 2, true}, {30, 0.3, true}},
     true, 13.745600000000001, 3.857641406999094, 216.08618350293585,
     {{true, 6, 4.0856, 1.5, 166.26006890627585, 73.32069038766765, 7.829720362926711, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 2.4768000000000003, 6.5856, 193.1596418433731, 9.078503166638535, 0.2423672660912376, 22.544858720964882, 23.44671201814059, 51.0},
      {true, 1, 1.2034000000000002, 10.0624, 211.00451643429383, 5.0641083944230525, 0.13519564670708345, 5.744700503032667, 5.98639455782313, 26.0},
      {true, 2, 1.0798, 12.2658, 224.46058608814963, 26.037427986225357, 4.344480115028097, 27.76782603982125, 28.934240362811792, 126.0}}},
    {"shell tape-wound, six windings with one of strands",
     {220, 24, 2, 32, 40, 20, 50, CoreType::ShellTapeWound, SheetThickness::Sheet0_35},
     {{1, 100, false}, {6.3, 1, false}, {1000, 0.01, true}, {12, 0.5, true}},
     false, 28.0139, 7.572605081788814, 216.6923250773645,
     {{true, 9, 9.3116, 1.5, 182.6780321139361, 81.83975838704337, 3.413847204102801, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 2.7474000000000003, 11.8116, 226.84568323075501, 10.888592795076242, 0.23173702428203258, 22.753560781153556, 23.571428571428573, 51.0},
      {true, 2, 5.8296, 15.559000000000001, 260.0743087277742, 0.5201486174555484, 0.00024686790774468677, 0.9426896604637657, 0.9821428571428571, 3.0},
      {true, 1, 0.9724, 22.3886, 287.7266072646716, 3.7404458944407306, 0.15602820695589797, 6.131918726092626, 6.383928571428571, 14.0},
      {true, 9, 1.5599000000000003, 24.361, 301.96524764853666, 1184.3077012775607, 4940.197300782721, 923.8116239351754, 962.9910714285714, 4246.0},
      {true, 1, 0.6930000000000001, 26.9209, 315.32612704498865, 15.135654098159455, 1.2885012810308016, 11.28639209460111, 11.785714285714286, 52.0}}},
    {"ring, two windings",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {},
     true, 32.1034, 2.954437458524641, 219.67280699946454,
     {{true, 4, 1.3804000000000016, 19.7, 85.75685229671775, 130.95071345708803, 69.67412877694589, std::nullopt, std::nullopt, std::nullopt},
      {true, 1, 0.8678999999999988, 17.319599999999998, 99.56803816141476, 11.948164579369772, 0.6327675704640393, 16.313937603004494, 18.074656188605108, 133.0}}},
    {"ring, four windings of the copied example",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {{6.3, 1, false}, {12, 0.5, true}},
     true, 24.28940000000001, 5.37680005010366, 219.02418849455356,
     {{true, 5, 2.089499999999994, 19.7, 87.71001912787095, 133.93319920825894, 45.60704086739947, std::nullopt, std::nullopt, std::nullopt},
      {true, 1, 0.8679000000000006, 16.610500000000005, 104.02344486273574, 12.48281338352829, 0.6610822478031035, 16.220493602327057, 18.074656188605108, 134.0},
      {true, 1, 0.6929999999999996, 14.742600000000005, 115.21034214290364, 4.838834370001953, 0.4119309442465103, 5.61230999666459, 6.326129666011788, 48.0},
      {true, 1, 0.5048999999999992, 13.049600000000005, 125.25684128981845, 20.04109460637095, 3.3439607416998833, 10.638754463929507, 12.049770792403406, 182.0}}},
    {"ring, six windings past the drop bound",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {{6.3, 2, false}, {12, 0.5, true}, {5, 1, false}, {15, 0.2, true}},
     true, 12.506799999999988, 8.486476414224155, 217.69141636092462,
     {{true, 6, 2.772200000000005, 19.7, 89.1502717842267, 137.5588693630618, 37.010691941700294, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 1.8058000000000014, 15.927799999999994, 108.50778537276067, 13.129442030104041, 0.6953273098767103, 16.028079274764895, 18.036292935839274, 136.0},
      {true, 1, 0.9724000000000004, 13.121999999999993, 126.27063323913194, 5.429637229282673, 0.22649079420319612, 5.613597091774916, 6.409591704471808, 49.0},
      {true, 2, 1.0797999999999988, 11.149599999999992, 137.64084438989153, 22.297816791162425, 3.720506561131668, 10.497614594477222, 12.073882047958522, 186.0},
      {true, 1, 0.6929999999999996, 9.069799999999994, 150.85359575347206, 5.12902225561805, 0.4366346973800752, 4.360194956716773, 5.068049254698639, 39.0},
      {true, 2, 0.7233999999999998, 7.376799999999994, 161.0436034749004, 32.53080790192988, 13.895511769214796, 12.85985456024857, 15.055087491898899, 236.0}}},
    {"ring, the hole full in the middle",
     {230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08},
     {{6.3, 1, false}, {600, 0.1, false}, {12, 0.5, true}},
     false, std::nullopt, std::nullopt, std::nullopt,
     {{true, 8, 5.004399999999997, 19.7, 96.27783656994521, 148.55670182742546, 19.58515152681442, std::nullopt, std::nullopt, std::nullopt},
      {true, 2, 2.014800000000001, 13.695600000000002, 124.39872174738433, 15.052245331433504, 0.6278863312030378, std::nullopt, std::nullopt, std::nullopt},
      {true, 1, 0.7744, 10.680800000000001, 140.98710986560792, 6.06244572422114, 0.40778052362481376, std::nullopt, std::nullopt, std::nullopt},
      {false, 0, 0, 0, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt},
      {false, 0, 0, 0, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt}}},
};

// Sizes the windings first and then lays them on the core. Without a second argument the default
// assumptions hold, on which the table's figures rest.
CoilPlan planOf(const PlanCase &c, const PlanAssumptions &assumptions = {})
{
    return planCoil(c.input, designWindingSet(c.input, c.extras), assumptions);
}

class LaidSet : public testing::TestWithParam<PlanCase> {};

// Doubles are compared with EXPECT_EQ, not to a tolerance, so a regrouped sum or product in the
// calculation can fail here even though it is arithmetically equal. That is why expected values
// keep tails such as 1.3804000000000016.
TEST_P(LaidSet, IsExactToTheBit)
{
    const PlanCase &c = GetParam();
    const CoilPlan plan = planOf(c);
    EXPECT_EQ(plan.fits, c.fits);
    EXPECT_EQ(plan.loss, c.loss);
    EXPECT_EQ(plan.primaryUnderLoad, c.primaryUnderLoad);
    // Left out where a winding cannot be wound. Shell cores are judged by the thickness of the
    // stack and the ring by what is left of its hole, hence the choice by core type.
    if (c.fitFigure) {
        EXPECT_EQ(usesHeight(c.input.coreType) ? plan.totalBuild : plan.freeHole, *c.fitFigure);
    }
    EXPECT_EQ(plan.power.has_value(), !c.extras.empty());

    // An ASSERT, because the loop indexes both lists and would read past the shorter one if the
    // test went on.
    ASSERT_EQ(plan.windings.size(), c.windings.size());
    for (std::size_t i = 0; i < c.windings.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "winding " << windingNumerals[i]);
        const WindingLayout &w = plan.windings[i];
        const Laid &expected = c.windings[i];
        ASSERT_EQ(w.wound, expected.wound);
        EXPECT_EQ(w.layers, expected.layers);
        EXPECT_EQ(w.build, expected.build);
        EXPECT_EQ(w.start, expected.start);
        EXPECT_EQ(w.meanTurn, expected.meanTurn);
        EXPECT_EQ(w.lengthM, expected.lengthM);
        EXPECT_EQ(w.rT, expected.rT);
        EXPECT_EQ(w.loadedVoltage, expected.loadedVoltage);
        EXPECT_EQ(w.openVoltage, expected.openVoltage);
        EXPECT_EQ(w.turnsForVoltage, expected.turnsForVoltage);
        // Every winding after one that cannot be wound has nothing to lie on.
        if (i > 0 && !plan.windings[i - 1].wound) {
            // The same fault serves after a failed secondary too: with IV unwound in the shell
            // case, V carries it although the primary is wound.
            EXPECT_EQ(w.fault, WindingFault::PrimaryNotWound);
        }
    }
}

// Without an extra winding the plan of the design for the sum is the press's
// own, to the last figure of its copied text.
TEST_P(LaidSet, WithoutExtrasIsThePressPlan)
{
    const PlanCase &c = GetParam();
    const DesignCoefficients coefficients = designCoefficients(c.input);
    const DesignResult design = computeDesign(c.input, coefficients);
    const WireChoice wires = chooseWires(design, coefficients);
    PlanAssumptions assumptions;
    // Differs from the 0.07 mm that the table's builds show, and goes to both plans, so a set plan
    // that fell back on the default would no longer match.
    assumptions.interlayer = 0.1;
    const CoilPlan press = planCoil(c.input, design, wires.primary, wires.secondary, assumptions);
    const CoilPlan set = planCoil(c.input, designWindingSet(c.input, {}), assumptions);
    EXPECT_FALSE(set.power);
    // Estimated once, from the press's plan, and used for both texts, so that a difference between
    // them must come from the plans.
    const Heating heating = estimateHeating(heatingInput(c.input, coefficients, design, press));
    EXPECT_EQ(planSection(planTexts(set, heating, assumptions, ",")),
              planSection(planTexts(press, heating, assumptions, ",")));
    // The figures themselves are compared as well, since the texts are rounded and could hide a
    // difference in the last digits.
    EXPECT_EQ(set.loss, press.loss);
    EXPECT_EQ(set.secondary().turnsForVoltage, press.secondary().turnsForVoltage);
    EXPECT_EQ(set.secondary().loadedVoltage, press.secondary().loadedVoltage);
}

INSTANTIATE_TEST_SUITE_P(Sets, LaidSet, testing::ValuesIn(planCases), CaseName());

// Finds a row by its exact name, comparing characters and not pointers because one side is a
// string_view. An unknown name throws, which GoogleTest reports as a failure of the calling test.
const PlanCase &planCase(std::string_view name)
{
    for (const PlanCase &c : planCases)
        if (c.name == name)
            return c;
    throw std::logic_error("no such plan case");
}

TEST(CopiedSet, TheExampleWordForWord)
{
    const std::vector<ExtraWinding> extras = {{6.3, 1, false}, {12, 0.5, true}};
    // Starts from typed texts, with the decimal comma in 1,5, so reading the input, the design,
    // the laying and the heating are all passed through before the copied text is compared.
    const PressOutcome outcome = calculate({"230", "18", "1,5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                                           SheetThickness::Sheet0_08, ",", {}, extras);
    const CoilPlan &plan = std::get<DesignReport>(outcome).plan;
    EXPECT_EQ(planSection(planTexts(plan, std::get<DesignReport>(outcome).heating, {}, ",")),
              extras_example::planSection());
    EXPECT_EQ(presentPlan(std::get<DesignReport>(outcome)).copied, extras_example::planSection());

    // The press's ten results keep to the one secondary.
    const DesignReport &report = std::get<DesignReport>(outcome);
    // 18 V × 1.5 A = 27 VA: the extra windings' 6.3 VA and 12 VA stay out of the press's own
    // design.
    EXPECT_EQ(report.design.secondaryPower, 27);
    EXPECT_EQ(report.wires.secondary.turns, 120);
}

TEST(CopiedSet, TooMuchForTheCore)
{
    const CoilPlan plan = planOf(planCase("shell laminated, four windings with a tap, too much for the core"));
    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    ASSERT_TRUE(texts.perWinding);
    EXPECT_EQ(texts.totalPower.caption, "Общая мощность обмоток (ВА)");
    // 24 × 1 + 6.3 × 1 + 2 × 15 × 0.5 = 45.3 VA, the tapped winding counting with both halves.
    // That is above the core's 41.5 VA, so the text ends in the verdict that the core is too
    // small.
    EXPECT_EQ(texts.totalPower.value, "45,3, сердечник до 41,5, мал");
    EXPECT_EQ(texts.primaryCurrent.value, "0,26");
    EXPECT_EQ(totalPowerSentence(plan, ","), "Общая мощность обмоток: 45,3 ВА, сердечник до 41,5 ВА, мал");
    EXPECT_EQ(texts.heads[3].caption, "Вторичная обмотка IV");
    EXPECT_EQ(texts.heads[3].value, "2 × 15 В, 0,5 А, отвод от середины");
    // II among the others takes 94 whole turns where the press alone takes 86:
    // the main window's whole turns are those, and the tip adds no line of them.
    EXPECT_EQ(plan.secondary().turns, 94);
    for (const std::string &line : secondaryVoltageLines(plan, ","))
        EXPECT_EQ(line.find("Со всеми"), std::string::npos) << line;
}

TEST(CopiedSet, AWindingThatCannotBeWoundInTheMiddle)
{
    const CoilPlan plan = planOf(planCase("shell laminated, a winding of strands too wide for the layer in the middle"));
    // The strands of a turn lie side by side along the layer, and 11 strands of up to 2.618 mm
    // need about 28.8 mm where the window has 25. Not one turn goes in, however few are ordered.
    ASSERT_EQ(plan.windings[3].fault, WindingFault::NoTurnAlongLayer);
    const PlanTexts texts = planTexts(plan, noHeating, {}, ",");
    ASSERT_EQ(texts.windings.size(), 5u);
    // Turns come from the design, before anything is laid, so they are known for IV and V too. The
    // tapped winding shows its total and its halves.
    const char *const turns[] = {"573", "58", "16", "3", "58 (2 × 29)"};
    ASSERT_EQ(texts.setRows.size(), 5u);
    for (std::size_t winding = 0; winding < texts.windings.size(); ++winding) {
        SCOPED_TRACE(testing::Message() << "winding " << windingNumerals[winding]);
        const WindingRows &rows = texts.windings[winding];
        const WindingSetRows &more = texts.setRows[winding];
        EXPECT_EQ(more.wire.caption, "Провод");
        EXPECT_NE(more.wire.value, "—");
        EXPECT_EQ(rowOf(rows, WindingRow::Turns).value, turns[winding]);
        // From IV on the seven rows of the laying read «—»; the voltages of every secondary do.
        for (std::size_t row = 1; row < rows.size(); ++row)
            EXPECT_EQ(rows[row].value == "—", winding >= 3) << rows[row].caption;
        // II and III are wound, yet their voltages are dashes: a loaded voltage is reckoned from
        // the primary's voltage under load, which this plan does not have.
        if (winding > 0) {
            EXPECT_EQ(more.voltage.value, "—");
            EXPECT_EQ(more.turns.value, "—");
        }
    }
    EXPECT_EQ(texts.heads[4].caption, "Вторичная обмотка V");
    EXPECT_EQ(texts.setRows[3].wire.value, "11 × 2,50 мм, по эмали до 2,618 мм");
    EXPECT_EQ(texts.fit.value, "— из 25");
    EXPECT_EQ(texts.verdict.value, "не умещаются");
    EXPECT_EQ(texts.loss.value, "—");
    EXPECT_EQ(fitSentence(plan, ","), "Обмотки не умещаются");
    // The label names IV, where the laying failed, and not V, which fails only because IV has.
    EXPECT_EQ(drawingLabels(plan, ",").fault, "Вторичная обмотка IV не умещается: ни одного витка в слое");
    // Nor does the tooltip speak of voltages.
    EXPECT_EQ(secondaryVoltageLines(plan, ","), std::vector<std::string>{});
}

TEST(CopiedSet, SixWindingsUnderEnglishSettings)
{
    const CoilPlan plan = planOf(planCase("ring, six windings past the drop bound"));
    const std::string section = planSection(planTexts(plan, noHeating, {}, "."));
    // The line breaks at both ends pin whole lines, so added words around them fail. The power is
    // 18 × 1.5 + 6.3 × 2 + 2 × 12 × 0.5 + 5 × 1 + 2 × 15 × 0.2 = 62.6 VA.
    for (const char *line : {"\nВторичная обмотка VI : 2 × 15 В, 0.2 А, отвод от середины\n",
                             "\nВторичная обмотка V : 5 В, 1 А\n", "\nОбщая мощность обмоток (ВА) : 62.6, сердечник до 68.0\n"})
        EXPECT_NE(section.find(line), std::string::npos) << line;
    // A comma between two digits would be a decimal comma left in spite of the setting. Commas of
    // the wording are followed by a space and do not match.
    EXPECT_FALSE(std::regex_search(section, std::regex("[0-9],[0-9]")));
    // II among the others takes 121 turns, one more than alone: the drop of the sum is smaller.
    EXPECT_EQ(plan.secondary().turns, 121);
    EXPECT_EQ(totalPowerSentence(plan, "."), "Общая мощность обмоток: 62.6 ВА, сердечник до 68.0 ВА");
}

// A tapped winding's tap lies in copper, in the layer where its middle turn
// ends: shell cores at N / 2 turns along that layer, which runs up from the
// bottom cheek in even layers and down in odd ones; ring core on the circle of
// that layer's middle, the share of the layer's turns it holds round it.
TEST(SectionOfTheSet, TapWhereTheMiddleTurnEnds)
{
    // The number is how many tapped windings the case has. Compared at the end, it keeps the loop
    // from passing by having skipped them all.
    const std::pair<const char *, int> cases[] = {{"shell tape-wound, four windings both tapped", 2},
                                                  {"shell laminated, six windings on a larger core", 1},
                                                  {"ring, six windings past the drop bound", 2}};
    for (const auto &[name, tapped] : cases) {
        SCOPED_TRACE(name);
        const CoilPlan plan = planOf(planCase(name));
        const CoilSection section = coilSection(plan);
        ASSERT_EQ(section.windings.size(), plan.windings.size());
        int taps = 0;
        for (std::size_t i = 0; i < plan.windings.size(); ++i) {
            const WindingLayout &w = plan.windings[i];
            const SectionWinding &s = section.windings[i];
            EXPECT_EQ(s.tapped, w.tapped);
            if (!w.tapped)
                continue;
            ++taps;
            const double half = w.turns / 2;
            if (usesHeight(plan.coreType)) {
                // Rounding up before taking one off keeps a middle turn that ends exactly at the
                // end of a layer in that layer: with 40 per layer, turn 40 gives 1 − 1 = 0 and
                // turn 41 gives 2 − 1 = 1.
                const std::size_t layer = std::size_t(std::ceil(half / w.turnsPerLayer)) - 1;
                const MmBox &box = s.layers[layer].box;
                EXPECT_TRUE(box.contains(s.tapAcross, s.tapAlong)) << "layer " << layer;
                EXPECT_EQ(s.tapAcross, (box.left + box.right) / 2);
                // Turns used up in the earlier layers are taken off first; the rest, times the
                // width of a turn, is the distance from the cheek where this layer began.
                const double along = (half - double(layer) * w.turnsPerLayer) * w.turnWidth;
                // Positions grow downwards, so the bottom edge has the larger number, and each
                // branch measures from the edge its layer starts at. The small tolerance allows
                // for rounding in these subtractions.
                EXPECT_NEAR(layer % 2 == 0 ? box.bottom - s.tapAlong : s.tapAlong - box.top, along, 1e-9);
                EXPECT_EQ(partAt(section, s.tapAcross, s.tapAlong), SectionPart::Copper);
            } else {
                // In the first layer when it holds N / 2 turns, round it by their share; else further in.
                ASSERT_LE(s.layers.size(), 2u);
                const bool first = half <= w.turnsPerLayer;
                EXPECT_EQ(s.tapAcross, s.layers[first ? 0 : 1].outer - w.layerHeight / 2);
                if (first) {
                    EXPECT_EQ(s.tapAlong, half / w.turnsPerLayer);
                }
                // A share of 0 would put the tap at the end of the previous layer, so it is
                // excluded, while 1, a full layer, is allowed. For a tap in the second layer this
                // range is all that is checked of the share.
                EXPECT_TRUE(s.tapAlong > 0 && s.tapAlong <= 1) << s.tapAlong;
                // Only the radius is checked here: the point lies on the tap's circle, whatever
                // the share round it.
                EXPECT_EQ(partAt(section, 0, -s.tapAcross), SectionPart::Copper);
            }
        }
        EXPECT_EQ(taps, tapped);
    }
}

// A secondary ordered with far more turns than its voltage needs: the search
// comes down from eight layers through five to four, each round laid from
// the layers it has already laid from the same start.
TEST(TurnsSearch, ComesDownThroughTheLayersItKnows)
{
    DesignInput input;
    input.coreType = CoreType::RingTapeWound;
    input.primaryVoltage = 230;
    input.dimA = 15;
    input.dimB = 25;
    input.dimC = 40;
    const std::vector<WindingOrder> orders = {{{{1, 0.28, 0.329}, 1527}, 230, 0.1},
                                              {{{1, 0.1, 0.125}, 6000}, 300, 0.1}};
    const CoilPlan plan = planCoil(input, orders, {});
    EXPECT_EQ(plan.primaryUnderLoad, 225.43929591326005);
    EXPECT_EQ(plan.secondary().layers, 8);
    // The least count that reaches 300 V. With 1527 primary turns, 225.4393 × 2499 / 1527 − 0.1 ×
    // 688.3987 = 300.10 V, while 2498 turns give about 299.98 V.
    EXPECT_EQ(plan.secondary().turnsForVoltage, 2499);

    // Laid anew with the turns found, it has the figures the search ended on.
    std::vector<WindingOrder> found = orders;
    // Takes the search's count as the order and leaves the primary unchanged, so the second plan
    // must arrive at the figures of the search's last round.
    found[1].wire.turns = 2499;
    const CoilPlan again = planCoil(input, found, {});
    const WindingLayout &laid = again.secondary();
    EXPECT_EQ(laid.layers, 4);
    // 4 × 0.1375 + 3 × 0.07 = 0.76, but with the rounding of the steps that lead to it; a plain
    // 0.76 would not compare equal.
    EXPECT_EQ(laid.build, 0.759999999999998);
    EXPECT_EQ(laid.rT, 688.3986898926078);
    EXPECT_EQ(laid.turnsForVoltage, 2499);
}

} // namespace
