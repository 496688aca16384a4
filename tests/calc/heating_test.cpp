/*
 * Checks the estimate of a transformer's losses, efficiency and winding temperature, from the loss
 * per kilogram of steel up to the sentences a user reads. The first tests call specificLoss alone;
 * the Estimate table then feeds hand-built HeatingInput values through estimateHeating and
 * heatingTexts, and later tests start from field texts through calculate, replan and presentPlan.
 * Figures are compared with EXPECT_EQ to the last bit, so a formula that is equal on paper but
 * orders its double operations differently can fail here. An optional without a value stands for a
 * figure that cannot be given, and it is shown as a dash.
 */
#include "case_names.h"
#include "design.h"
#include "heating.h"
#include "press.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

// Serves both as an induction outside the table and as a rise that must not be printed.
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// These four thicknesses share the 0.23 mm column, so at one induction they must give identical
// losses; 0.35 mm alone reads the other column.
constexpr std::array thinSheets = {SheetThickness::Sheet0_08, SheetThickness::Sheet0_1, SheetThickness::Sheet0_15,
                                   SheetThickness::Sheet0_2};

// --- The specific loss ---------------------------------------------------------

// The published figures, W/kg at 50 Hz: grade M3 of 0.23 mm and grade M6 of 0.35 mm.
struct PublishedRow {
    // In tesla. The rows ascend in steps of 0.1 T, and a lookup between two of them uses the pair
    // on either side.
    double induction;
    double thin;
    double thick;
};

// The first and last rows are also the limits of the lookup: 1.0 T and 1.8 T still give a figure,
// while 0.99 T and 1.81 T give none.
constexpr PublishedRow publishedRows[] = {
    {1.0, 0.282, 0.419}, {1.1, 0.340, 0.507}, {1.2, 0.403, 0.602}, {1.3, 0.478, 0.710}, {1.4, 0.562, 0.829},
    {1.5, 0.668, 0.970}, {1.6, 0.800, 1.140}, {1.7, 1.003, 1.378}, {1.8, 1.343, 1.711},
};

// At every row the line through its pair gives the published figure back, for
// the thin sheets from the 0.23 mm column and for 0.35 mm from its own.
TEST(SpecificLoss, PublishedFiguresAtTheirRows)
{
    // Interpolation must not disturb a tabulated value even by rounding, hence the exact
    // comparison. specificLoss returns an optional, and an empty one never equals a double, so a
    // missing figure fails here too.
    for (const PublishedRow &row : publishedRows) {
        // Adds the induction to any failure message, since the assertions in the loop look alike.
        SCOPED_TRACE(row.induction);
        for (const SheetThickness sheet : thinSheets)
            EXPECT_EQ(specificLoss(row.induction, sheet), row.thin);
        EXPECT_EQ(specificLoss(row.induction, SheetThickness::Sheet0_35), row.thick);
    }
}

struct BetweenRowsCase {
    const char *name;
    double induction;
    SheetThickness sheet;
    // Tails such as 0.5200000000000001 are the rounding of this very order of operations. Rounding
    // them off by hand would break the comparison.
    double expected; // p_i + (p_i+1 − p_i) × ((B̂ − B_i) / (B_i+1 − B_i)), worked out apart
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const BetweenRowsCase &c, std::ostream *os) { *os << c.name; }

class BetweenRows : public testing::TestWithParam<BetweenRowsCase> {};

TEST_P(BetweenRows, OnTheLineThroughThePair)
{
    EXPECT_EQ(specificLoss(GetParam().induction, GetParam().sheet), GetParam().expected);
}

// The inductions of the coefficient tables that fall between two rows.
const BetweenRowsCase betweenRowsCases[] = {
    {"1,35 T of the laminated core, 0,1 mm", 1.35, SheetThickness::Sheet0_1, 0.5200000000000001},
    {"1,35 T, 0,35 mm", 1.35, SheetThickness::Sheet0_35, 0.7695000000000001},
    {"1,55 T of the tape-wound shell, 0,08 mm", 1.55, SheetThickness::Sheet0_08, 0.734},
    {"1,55 T, 0,35 mm", 1.55, SheetThickness::Sheet0_35, 1.055},
    {"1,65 T, 0,2 mm", 1.65, SheetThickness::Sheet0_2, 0.9014999999999997},
    {"1,65 T, 0,35 mm", 1.65, SheetThickness::Sheet0_35, 1.2589999999999997},
};

// CaseName turns each case into the last part of its test name, and GoogleTest requires those
// names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Steel, BetweenRows, testing::ValuesIn(betweenRowsCases), CaseName());

// Outside the published inductions there is no figure: no line is drawn on.
TEST(SpecificLoss, NoneOutsideThePublishedInductions)
{
    // The first two values lie just beyond the end rows, so a lookup that rounds to the nearest
    // row would be caught. NaN compares false with everything, so a range check written only as
    // "below or above" would let it through.
    for (const double induction : {0.99, 1.81, 0.0, -1.5, nan, infinity}) {
        SCOPED_TRACE(induction);
        EXPECT_EQ(specificLoss(induction, SheetThickness::Sheet0_35), std::nullopt);
        EXPECT_EQ(specificLoss(induction, SheetThickness::Sheet0_08), std::nullopt);
    }
    // A complete ring whose windings fit, except that 1.9 T lies above the last row. With
    // everything else present, the empty results below can be traced to the missing specific loss
    // alone.
    HeatingInput input{.coreType = CoreType::RingTapeWound, .dimA = 15, .dimB = 25, .dimC = 40, .induction = 1.9,
                       .steelFill = 0.85, .power = 27, .wound = true, .copperLoss = 3, .fits = true,
                       .freeHole = 32, .ambient = 40};
    const Heating heating = estimateHeating(input);
    // The gap spreads: without the steel loss the total loss is unknown, and with it both the
    // efficiency and the rise.
    EXPECT_EQ(heating.steelLoss, std::nullopt);
    EXPECT_EQ(heating.efficiency, std::nullopt);
    EXPECT_EQ(heating.rise, std::nullopt);
    const HeatingTexts texts = heatingTexts(heating, ",");
    EXPECT_EQ(texts.steelLoss.value, "—");
    EXPECT_EQ(texts.efficiency.value, "—");
    EXPECT_EQ(texts.rise.value, "—");
}

// --- The whole estimate, worked out apart in the same double operations --------

struct HeatingExpected {
    // The volume is in cm³, the mass in kg, the specific loss in W/kg, the loss in W, the
    // efficiency in percent and the surface in cm². The first four are plain doubles, so each case
    // of this table must have a steel loss; the missing one is tested above.
    double volume;
    double mass;
    double specificLoss;
    double steelLoss;
    // This and the next three are optional because they depend on the windings. An empty brace in
    // the table means that no figure is expected.
    std::optional<double> efficiency;
    std::optional<double> surface;
    std::optional<double> rise;
    std::optional<double> temperature;
};

// One input with the figures and the row texts it must lead to, so that arithmetic and formatting
// are checked on the same numbers.
struct HeatingCase {
    const char *name;
    HeatingInput input;
    HeatingExpected expected;
    std::array<const char *, 3> texts; // steel loss, efficiency, heating under Russian settings
};

void PrintTo(const HeatingCase &c, std::ostream *os) { *os << c.name; }

class Estimate : public testing::TestWithParam<HeatingCase> {};

TEST_P(Estimate, FiguresAndTexts)
{
    // The figures are compared in the order they build on each other, from volume to temperature,
    // so the first failure reported is usually the nearest to the cause.
    const HeatingCase &c = GetParam();
    const Heating heating = estimateHeating(c.input);
    EXPECT_EQ(heating.steelVolume, c.expected.volume);
    EXPECT_EQ(heating.steelMass, c.expected.mass);
    EXPECT_EQ(heating.specificLoss, c.expected.specificLoss);
    EXPECT_EQ(heating.steelLoss, c.expected.steelLoss);
    EXPECT_EQ(heating.efficiency, c.expected.efficiency);
    EXPECT_EQ(heating.surface, c.expected.surface);
    EXPECT_EQ(heating.rise, c.expected.rise);
    EXPECT_EQ(heating.temperature, c.expected.temperature);

    const HeatingTexts texts = heatingTexts(heating, ",");
    EXPECT_EQ(texts.steelLoss.value, c.texts[0]);
    EXPECT_EQ(texts.efficiency.value, c.texts[1]);
    EXPECT_EQ(texts.rise.value, c.texts[2]);
    // The expected flag is derived from the expected temperature. The first operand guards the
    // dereference when there is no temperature, which counts as not overheated, and 105 °C itself
    // is still allowed.
    EXPECT_EQ(overheated(heating), c.expected.temperature && *c.expected.temperature > 105);
}

// An E-I core of 25 × 32, window 12,5 × 37,5.
HeatingInput laminated(SheetThickness sheet, double induction, double fill, double power, double copper, double build)
{
    // The cross-section is 25 × 32 = 800 mm² and the steel path 2 × (25 + 12.5 + 37.5) = 150 mm,
    // which gives the 120 cm³ of the table. A shell core passes the build of its coil and leaves
    // freeHole at its default.
    return {.coreType = CoreType::ShellLaminated, .sheetThickness = sheet, .dimA = 25, .dimB = 32, .dimC = 12.5,
            .dimH = 37.5, .induction = induction, .steelFill = fill, .power = power, .wound = true,
            .copperLoss = copper, .fits = true, .coilBuild = build, .ambient = 40};
}

// A tape-wound shell of 16 × 32, window 16 × 40.
HeatingInput tapeShell(SheetThickness sheet, double induction, double fill, double power, double copper,
                       double build, double ambient)
{
    // Here 16 × 32 = 512 mm² over 2 × (16 + 16 + 40) = 144 mm gives 73.728 cm³. The air
    // temperature is a parameter because one case runs at 25 °C.
    return {.coreType = CoreType::ShellTapeWound, .sheetThickness = sheet, .dimA = 16, .dimB = 32, .dimC = 16,
            .dimH = 40, .induction = induction, .steelFill = fill, .power = power, .wound = true,
            .copperLoss = copper, .fits = true, .coilBuild = build, .ambient = ambient};
}

// Takes the fill before the induction, the reverse of the two shell helpers. Both are doubles, so
// swapped arguments would compile without a word.
HeatingInput ring(SheetThickness sheet, double a, double b, double c, double fill, double induction, double power,
                  double copper, double hole)
{
    // A ring passes the hole left free instead of a coil build, and no dimH. Its volume is A × B
    // times the mean circumference: for 20, 40 and 60 that is 800 mm² × π × 80 mm = 201.06 cm³.
    return {.coreType = CoreType::RingTapeWound, .sheetThickness = sheet, .dimA = a, .dimB = b, .dimC = c,
            .induction = induction, .steelFill = fill, .power = power, .wound = true, .copperLoss = copper,
            .fits = true, .freeHole = hole, .ambient = 40};
}

// Keeps the copper loss and the wound flag, so the efficiency is still expected while surface,
// rise and temperature are not.
HeatingInput notFitting(HeatingInput input)
{
    input.fits = false;
    return input;
}

// The zero copper loss stands for a figure that does not exist, not for a winding without loss. An
// efficiency worked out from it would look far too good, so none is expected.
HeatingInput notWound(HeatingInput input)
{
    input.wound = false;
    input.fits = false;
    input.copperLoss = 0;
    return input;
}

const HeatingCase estimateCases[] = {
    {"laminated, 0,35 mm, 1,3 T on a row",
     laminated(SheetThickness::Sheet0_35, 1.3, 0.9, 60, 3.2, 9.5),
     {120.0, 0.8262, 0.71, 0.6745922999999999, 93.93406335683179, 234.0, 15.20949872095447, 55.20949872095447},
     {"0,67", "93,9", "15, до 55 при воздухе 40 °C"}},
    {"laminated, 0,1 mm, 1,35 T between rows",
     laminated(SheetThickness::Sheet0_1, 1.35, 0.7, 150, 6.1, 10.2),
     {120.0, 0.6426000000000001, 0.5200000000000001, 0.3842748000000001, 95.85627705513065, 237.85,
      22.960621172432884, 62.96062117243288},
     {"0,38", "95,9", "23, до 63 при воздухе 40 °C"}},
    {"tape-wound shell, 0,08 mm, 1,65 T between rows",
     tapeShell(SheetThickness::Sheet0_08, 1.65, 0.87, 100, 4.4, 12, 40),
     {73.728, 0.490696704, 0.9014999999999997, 0.4423630786559999, 95.38129155385107, 206.08, 20.30842652268038,
      60.30842652268038},
     {"0,44", "95,4", "20, до 60 при воздухе 40 °C"}},
    {"tape-wound shell, 0,35 mm, 1,55 T between rows, air at 25 °C",
     tapeShell(SheetThickness::Sheet0_35, 1.55, 0.93, 250, 9.5, 13.5, 25),
     {73.728, 0.5245378559999999, 1.055, 0.5533874380799999, 96.13410633211853, 213.28, 36.09190149589166,
      61.09190149589166},
     {"0,55", "96,1", "36, до 61 при воздухе 25 °C"}},
    {"ring, 0,2 mm, 1,7 T on a row",
     ring(SheetThickness::Sheet0_2, 20, 40, 60, 0.88, 1.7, 120, 5, 40),
     {201.06192982974676, 1.353548911613855, 1.003, 1.3576095583486965, 94.96855822093333, 502.65482457436684,
      12.175430775014922, 52.175430775014924},
     {"1,36", "95,0", "12, до 52 при воздухе 40 °C"}},
    {"ring, 0,35 mm, 1,6 T on a row",
     ring(SheetThickness::Sheet0_35, 30, 50, 80, 0.88, 1.6, 400, 9, 50),
     {518.3627878423159, 3.489618287754471, 1.14, 3.978164848040097, 96.85742105691821, 967.6105373056563,
      12.780210337876772, 52.780210337876774},
     {"3,98", "96,9", "13, до 53 при воздухе 40 °C"}},
    // Two windings of 9 and 21 VA: the design for their 30 VA, at its 1,3 T
    // rather than the 1,1 T of winding II's 9 VA alone.
    {"laminated, the design for the sum of two windings",
     {.coreType = CoreType::ShellLaminated, .sheetThickness = SheetThickness::Sheet0_35, .dimA = 20, .dimB = 25,
      .dimC = 10, .dimH = 30, .induction = 1.3, .steelFill = 0.9, .power = 30, .wound = true, .copperLoss = 2.5,
      .fits = true, .coilBuild = 7.5, .ambient = 40},
     {60.0, 0.4131, 0.71, 0.33729614999999996, 91.359531743907, 148.0, 17.166256331528484, 57.16625633152849},
     {"0,34", "91,4", "17, до 57 при воздухе 40 °C"}},
    {"a small laminated core above 105 °C",
     {.coreType = CoreType::ShellLaminated, .sheetThickness = SheetThickness::Sheet0_35, .dimA = 12, .dimB = 16,
      .dimC = 8, .dimH = 20, .induction = 1.1, .steelFill = 0.9, .power = 8, .wound = true, .copperLoss = 8.5,
      .fits = true, .coilBuild = 6.5, .ambient = 45},
     {15.36, 0.1057536, 0.507, 0.061659636479999995, 48.30433770283853, 67.36, 81.89271524109812,
      126.89271524109812},
     {"0,06", "48,3", "82, до 127 при воздухе 45 °C, выше 105 °C"}},
    {"windings wound but not fitting: no heating",
     notFitting(tapeShell(SheetThickness::Sheet0_15, 1.65, 0.9, 100, 4.4, 17, 40)),
     {73.728, 0.50761728, 0.9014999999999997, 0.45761697791999983, 95.36741619929921, {}, {}, {}},
     {"0,46", "95,4", "—"}},
    {"a winding that cannot be wound: the steel loss alone",
     notWound(ring(SheetThickness::Sheet0_1, 15, 25, 40, 0.85, 1.7, 27, 0, 0)),
     {64.79534848028949, 0.4213317534930824, 1.003, 0.4225957487535616, {}, {}, {}, {}},
     {"0,42", "—", "—"}},
};

INSTANTIATE_TEST_SUITE_P(Heating, Estimate, testing::ValuesIn(estimateCases), CaseName());

// --- The ring core of 15 × 25, C = 40, at 230 V / 18 V / 1,5 A, 0,08 mm ---------

DesignReport ringReport(double ambient)
{
    // The texts follow the order of the input fields: the two voltages, the current, then A, B, C
    // and H. The comma is passed as the separator and returns in the report's own texts.
    const PressOutcome outcome = calculate({"230", "18", "1,5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                                           SheetThickness::Sheet0_08, ",", {.ambient = ambient});
    // Throws std::bad_variant_access, and so fails the test, if the press gave something other
    // than a report.
    return std::get<DesignReport>(outcome);
}

// Joins caption and value, so that one comparison covers both.
std::string rowText(const PlanRow &row) { return row.caption + " : " + row.value; }

TEST(RingExample, HeatingRowsAndTooltipLine)
{
    const DesignReport report = ringReport(40);
    const Heating &heating = report.heating;
    // The same loss as in the last estimate case: the core, fill and induction are equal, and
    // sheets of 0.08 and 0.1 mm read the same column.
    EXPECT_EQ(heating.steelLoss, 0.4225957487535616);
    EXPECT_EQ(heating.efficiency, 88.88293934356605);
    EXPECT_EQ(heating.surface, 192.80745796429267);
    EXPECT_EQ(heating.rise, 15.93200429292743);
    EXPECT_FALSE(overheated(heating));

    const PlanTexts texts = presentPlan(report).texts;
    EXPECT_EQ(rowText(texts.steelLoss), "Потери в стали (Вт), оценка : 0,42");
    EXPECT_EQ(rowText(texts.efficiency), "КПД (%) : 88,9");
    EXPECT_EQ(rowText(texts.heating), "Перегрев обмоток (°C), оценка : 16, до 56 при воздухе 40 °C");
    EXPECT_EQ(report.planSentences.heatingLine, "Перегрев обмоток: 16 °C, до 56 °C при воздухе 40 °C");

    // A point as separator changes the decimal sign only; the wording around the figures stays
    // Russian.
    const HeatingTexts english = heatingTexts(heating, ".");
    EXPECT_EQ(english.steelLoss.value, "0.42");
    EXPECT_EQ(english.efficiency.value, "88.9");
    EXPECT_EQ(english.rise.value, "16, до 56 при воздухе 40 °C");
}

// The air only raises the temperature the windings reach; a re-plan under it
// gives what a press under it gives.
TEST(RingExample, WarmerAirRaisesOnlyTheTemperature)
{
    // The rise depends on losses and surface, not on the air, so it must match the 40 °C report to
    // the last bit; only the sum moves, to 15.93 + 60 = 75.93.
    const Heating warm = ringReport(60).heating;
    EXPECT_EQ(warm.rise, 15.93200429292743);
    EXPECT_EQ(warm.temperature, 75.93200429292743);

    DesignReport replanned = ringReport(40);
    // Works on the report in place. The sentences and texts checked below must follow the new air
    // as well, not just the temperature.
    replan(replanned, {.ambient = 60});
    EXPECT_EQ(replanned.heating.temperature, warm.temperature);
    EXPECT_EQ(presentPlan(replanned).texts.heating.value, "16, до 76 при воздухе 60 °C");
    EXPECT_EQ(replanned.planSentences.heatingLine, "Перегрев обмоток: 16 °C, до 76 °C при воздухе 60 °C");
}

// The estimate takes the design's figures and the plan's: its copper loss, and
// the windings' build on a shell core or the hole left in the ring.
TEST(HeatingOfAPress, TakesTheDesignAndThePlan)
{
    const DesignReport ring = ringReport(40);
    // Gathers the estimate's input from four parts of the report, so a figure taken from the wrong
    // part shows up in the comparisons below.
    const HeatingInput fromRing = heatingInput(ring.input, ring.coefficients, ring.design, ring.plan);
    EXPECT_EQ(fromRing.freeHole, ring.plan.freeHole);
    EXPECT_EQ(fromRing.copperLoss, ring.plan.loss);
    EXPECT_EQ(fromRing.induction, 1.7);
    EXPECT_EQ(fromRing.steelFill, 0.85);
    // 18 V × 1.5 A = 27 VA, the power delivered to the load.
    EXPECT_EQ(fromRing.power, 27);

    const PressOutcome outcome = calculate({"230", "24", "1", "25", "32", "16", "40"}, CoreType::ShellLaminated,
                                           SheetThickness::Sheet0_35, ".");
    // Refers into outcome, which therefore has to outlive it.
    const auto &shell = std::get<DesignReport>(outcome);
    const HeatingInput fromShell = heatingInput(shell.input, shell.coefficients, shell.design, shell.plan);
    EXPECT_TRUE(shell.plan.fits);
    EXPECT_EQ(fromShell.coilBuild, shell.plan.totalBuild);
    EXPECT_EQ(fromShell.induction, 1.3);
    EXPECT_EQ(fromShell.steelFill, 0.9);
    EXPECT_EQ(fromShell.power, 24);
    // No assumptions were passed to calculate, so this pins the default air temperature.
    EXPECT_EQ(fromShell.ambient, 40);
    // The losses and the surface both hold a value because these windings fit. Recomputing the
    // rise from them ties the stored figure to temperatureRise.
    EXPECT_EQ(shell.heating.rise, temperatureRise(*shell.heating.losses, *shell.heating.surface));
}

// With extra windings the estimate takes the design for their sum: a
// laminated core whose winding II alone, 9 VA, would be designed at 1,1 T,
// with a 12 V 1 A winding beside it is designed for 21 VA at 1,3 T.
TEST(HeatingOfAPress, ExtraWindingsTakeTheDesignForTheirSum)
{
    // 12 V × 1 A adds 12 VA to the 9 VA of winding II, giving 21 VA.
    const std::vector<ExtraWinding> extras = {{12, 1, false}};
    const auto outcome = calculate({"230", "9", "1", "25", "32", "16", "40"}, CoreType::ShellLaminated,
                                   SheetThickness::Sheet0_35, ",", {}, extras);
    const DesignReport &report = std::get<DesignReport>(outcome);
    // The report's own coefficients still belong to winding II alone, so reading the induction
    // from here would give the wrong loss.
    EXPECT_EQ(report.coefficients.induction, 1.1);
    const Heating &heating = report.heating;
    // The 0.35 mm figure at 1.3 T; at 1.1 T it would be 0.507. It shows which of the two designs
    // the estimate used.
    EXPECT_EQ(heating.specificLoss, 0.71);
    EXPECT_EQ(heating.steelLoss, 0.7285596839999999);
    EXPECT_EQ(heating.efficiency, 89.29250736928157);
    EXPECT_EQ(heating.surface, 256.263052);
    EXPECT_EQ(heating.rise, 9.884163590221752);
    EXPECT_EQ(presentPlan(report).texts.steelLoss.value, "0,73");
    EXPECT_EQ(presentPlan(report).texts.efficiency.value, "89,3");
    EXPECT_EQ(presentPlan(report).texts.heating.value, "10, до 50 при воздухе 40 °C");

    // The ring of the published extra windings: 45,3 VA, still at 1,7 T.
    const std::vector<ExtraWinding> ringExtras = {{6.3, 1, false}, {12, 0.5, true}};
    const auto ring = calculate({"230", "18", "1,5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                                SheetThickness::Sheet0_08, ",", {}, ringExtras);
    const Heating &ringHeating = std::get<DesignReport>(ring).heating;
    // Unchanged from the ring without extras, because core and induction are the same. The extra
    // copper shows in the efficiency, the surface and the rise.
    EXPECT_EQ(ringHeating.steelLoss, 0.4225957487535616);
    EXPECT_EQ(ringHeating.efficiency, 88.6507546553282);
    EXPECT_EQ(ringHeating.surface, 246.81394895362394);
    EXPECT_EQ(ringHeating.rise, 20.308099950345074);
}

// The rows under the windings that the window and the sheet show as warnings.
TEST(HeatingOfAPress, WarnsAboveTheLimitAndOnlyThere)
{
    // Collects the warned rows in index order, so a comparison with a list also proves that no
    // other row warns.
    const auto warnings = [](const DesignReport &report) {
        std::vector<SummaryRow> rows;
        const PlanPresentation presented = presentPlan(report);
        for (std::size_t row = 0; row < summaryRowCount; ++row)
            if (presented.summaryWarns[row])
                rows.push_back(SummaryRow(row));
        return rows;
    };
    EXPECT_EQ(warnings(ringReport(40)), std::vector<SummaryRow>{});

    // A 2 kVA ring, 30 × 30 with C = 150, rises 54 °C: too hot in air of 60 °C.
    const FieldTexts warmRing = {"230", "100", "20", "30", "30", "150", "304"};
    // The same ring in different air: 54 + 40 = 94 °C stays below the limit, 54 + 60 = 114 °C
    // exceeds it.
    const auto warm = [&warmRing](double ambient) {
        return std::get<DesignReport>(
            calculate(warmRing, CoreType::RingTapeWound, SheetThickness::Sheet0_35, ",", {.ambient = ambient}));
    };
    EXPECT_EQ(warnings(warm(40)), std::vector<SummaryRow>{});
    const DesignReport hot = warm(60);
    EXPECT_EQ(warnings(hot), std::vector<SummaryRow>{SummaryRow::Heating});
    EXPECT_EQ(presentPlan(hot).texts.heating.value, "54, до 114 при воздухе 60 °C, выше 105 °C");

    // Windings that do not fit: the verdict warns, and there is no heating to.
    DesignReport closed = ringReport(60);
    // The thick wraps leave the windings no room. Even in air of 60 °C the heating row must stay
    // quiet, since there is no temperature to hold against the limit.
    replan(closed, {.coreWrap = 10, .outerWrap = 3, .ambient = 60});
    EXPECT_FALSE(closed.plan.fits);
    EXPECT_EQ(warnings(closed), std::vector<SummaryRow>{SummaryRow::Verdict});
    EXPECT_EQ(closed.planSentences.heatingLine, std::nullopt);
}

// --- The texts of given figures ------------------------------------------------

struct TextCase {
    const char *name;
    Heating heating;
    const char *steelLoss;
    const char *efficiency;
    const char *rise;
    // Empty when there is no sentence to show, which differs from an empty string.
    std::optional<std::string> tipLine;
    bool overheated;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class HeatingText : public testing::TestWithParam<TextCase> {};

TEST_P(HeatingText, RowsAndTipLine)
{
    // The figures go straight to the text functions without an estimate, which allows values that
    // no real design would hit exactly, such as halves.
    const TextCase &c = GetParam();
    const HeatingTexts texts = heatingTexts(c.heating, ",");
    EXPECT_EQ(texts.steelLoss.value, c.steelLoss);
    EXPECT_EQ(texts.efficiency.value, c.efficiency);
    EXPECT_EQ(texts.rise.value, c.rise);
    EXPECT_EQ(overheated(c.heating), c.overheated);
    EXPECT_EQ(heatingTipLine(c.heating, ","), c.tipLine);
}

// Fills just the fields the texts need; volume, mass and the rest keep their defaults.
Heating figures(double steelLoss, double efficiency, double rise, double ambient)
{
    Heating heating;
    heating.steelLoss = steelLoss;
    heating.efficiency = efficiency;
    heating.rise = rise;
    heating.temperature = ambient + rise;
    heating.ambient = ambient;
    return heating;
}

// Clears rise and temperature together, as the estimate does for windings that do not fit.
Heating withoutRise(Heating heating)
{
    heating.rise.reset();
    heating.temperature.reset();
    return heating;
}

const TextCase textCases[] = {
    // Exact halves round to the even digit, as printf rounds them.
    {"halves round to even", figures(0.125, 88.25, 15.5, 40), "0,12", "88,2", "16, до 56 при воздухе 40 °C",
     "Перегрев обмоток: 16 °C, до 56 °C при воздухе 40 °C", false},
    {"the next halves round to even too", figures(0.375, 88.75, 16.5, 40), "0,38", "88,8",
     "16, до 56 при воздухе 40 °C", "Перегрев обмоток: 16 °C, до 56 °C при воздухе 40 °C", false},
    {"air in the shortest form", figures(1, 95, 20, 22.5), "1,00", "95,0", "20, до 42 при воздухе 22,5 °C",
     "Перегрев обмоток: 20 °C, до 42 °C при воздухе 22,5 °C", false},
    {"at 105 °C exactly: not above", figures(0.5, 90, 65, 40), "0,50", "90,0", "65, до 105 при воздухе 40 °C",
     "Перегрев обмоток: 65 °C, до 105 °C при воздухе 40 °C", false},
    {"just above 105 °C, shown as 105", figures(0.5, 90, 65.25, 40), "0,50", "90,0",
     "65, до 105 при воздухе 40 °C, выше 105 °C",
     "Перегрев обмоток: 65 °C, до 105 °C при воздухе 40 °C, выше 105 °C", true},
    {"no heating when the windings do not fit", withoutRise(figures(0.5, 90, 0, 40)), "0,50", "90,0", "—",
     std::nullopt, false},
    {"a rise that is no number is not written", figures(0.5, 90, infinity, 40), "0,50", "90,0", "—", std::nullopt,
     false},
    {"a steel loss from 10^15 on in the labels' form", figures(2e15, 0.5, 10, 40), "2E+15", "0,5",
     "10, до 50 при воздухе 40 °C", "Перегрев обмоток: 10 °C, до 50 °C при воздухе 40 °C", false},
};

INSTANTIATE_TEST_SUITE_P(Heating, HeatingText, testing::ValuesIn(textCases), CaseName());

} // namespace

// The widest text the heating's row takes, which the window sizes its row by:
// 999 °C over the warmest air the assumptions accept, under either separator.
TEST(HeatingText, WidestRiseIsTheHottestCoilInTheWarmestAir)
{
    // Takes no separator because the figures are whole. The warning at the end belongs to the
    // widest form, as 1059 °C is above the limit.
    EXPECT_EQ(widestRiseText(), "999, до 1059 при воздухе 60 °C, выше 105 °C");
    // Only the rise row is compared, so steel loss and efficiency can stay unset.
    Heating hottest;
    hottest.ambient = 60;
    hottest.rise = 999;
    hottest.temperature = 1059;
    EXPECT_EQ(heatingTexts(hottest, ".").rise.value, widestRiseText());
}
