/*
 * Checks how seven typed field texts become either a design report or an input failure, and how
 * the report's numbers become text. A value is first cut to a display step and only then written
 * with the caller's decimal separator, so the two functions are tested both chained and apart. The
 * later tests go through calculate, which returns a variant: passedPress unpacks the report where
 * one is expected, and the failure tests unpack the InputFailure themselves. Verdicts such as the
 * core warning are checked against the uncut numbers, because two different powers can read the
 * same once cut.
 */
#include "case_names.h"
#include "design.h"
#include "press.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

using namespace kalyx;

namespace {

// --- truncateForDisplay and numberText -------------------------------------------

struct TextCase {
    const char *name;
    double value;
    // Steps per unit: 10 leaves one decimal and 100 leaves two. With 100, 0.20734 becomes 20.734
    // steps, is cut to 20 and reads 0.2.
    double scale;
    const char *point;
    const char *comma;
};

// GoogleTest finds this overload through the parameter's type and prints the case name in its
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

// The first three products fall just under a round decimal in binary: 12 * 1.4 is
// 16.799999999999997, so cutting to tenths gives 16.7 where rounding would give 16.8. Keep them as
// expressions, since the literal 16.8 is another double and would test something else.
const TextCase textCases[] = {
    {"0.87 / 3 cuts to 0.28", 0.87 / 3, 100, "0.28", "0,28"},
    {"12 x 1.4 cuts to 16.7", 12 * 1.4, 10, "16.7", "16,7"},
    {"3 x 0.7 cuts to 2", 3 * 0.7, 10, "2", "2"},
    {"core power cut to one decimal", 16.881243063263042, 10, "16.8", "16,8"},
    {"turns keep one decimal", 1104.230769230769, 10, "1104.2", "1104,2"},
    {"cut, not rounded", 0.06734006734006734, 100, "0.06", "0,06"},
    {"whole result loses the separator", 1325.0769230769231, 10, "1325", "1325"},
    {"no trailing zero", 0.20734, 100, "0.2", "0,2"},
    {"below the smallest step reads 0", 0.0058, 100, "0", "0"},
    {"whole power", 24, 10, "24", "24"},
    {"no grouping", 1234567.25, 100, "1234567.25", "1234567,25"},
    {"fourteen digits below 10^13", 1234567890123.456, 10, "1234567890123.4", "1234567890123,4"},
};

class ResultText : public testing::TestWithParam<TextCase> {};

TEST_P(ResultText, CutAndWritten)
{
    const TextCase &c = GetParam();
    // Cut once and written twice, so the two texts can differ in nothing but the separator.
    const double cut = truncateForDisplay(c.value, c.scale);
    EXPECT_EQ(numberText(cut, "."), c.point);
    EXPECT_EQ(numberText(cut, ","), c.comma);
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultText, testing::ValuesIn(textCases), CaseName());

TEST(Truncate, NeverRoundsUp)
{
    // Just below a step stays below it, however close; exactly on it stays on it.
    EXPECT_EQ(truncateForDisplay(std::nextafter(0.3, 0.0), 10), 0.2);
    // 99.999999999999 hundredths are cut to 99; a tolerance that forgave tiny shortfalls would
    // turn this into 1.
    EXPECT_EQ(truncateForDisplay(0.99999999999999, 100), 0.99);
    EXPECT_EQ(truncateForDisplay(24, 10), 24);
    EXPECT_EQ(truncateForDisplay(0.0, 100), 0);
}

TEST(Truncate, AValueTooLargeToScaleIsWholeAlready)
{
    // Multiplying this by either scale overflows to infinity, so the scaled value can't be used
    // and the argument has to come back unchanged. 1e307 shows that the limit depends on the
    // scale: it is finite itself, but 1e307 × 100 is beyond the largest double, about 1.8e308.
    constexpr double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(truncateForDisplay(largest, 100), largest);
    EXPECT_EQ(truncateForDisplay(-largest, 10), -largest);
    EXPECT_EQ(truncateForDisplay(1e307, 100), 1e307);
    EXPECT_EQ(numberText(truncateForDisplay(largest, 100), ","), "1,79769313486232E+308");
}

// No text says "inf" or "nan": a value that is not finite has a dash.
TEST(NumberText, NoValueForWhatIsNotFinite)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(noValueText, "\xE2\x80\x94"); // U+2014 EM DASH
    // Both signs are tried because printf-style formatting may write a minus before inf or nan,
    // and the dash must come out without one.
    for (const double value : {inf, -inf, std::nan(""), -std::nan("")}) {
        EXPECT_EQ(numberText(value, ","), noValueText) << value;
        // The cut comes first in real use, so it must not turn a non-finite value into a finite
        // one that would then be written as a number.
        EXPECT_EQ(numberText(truncateForDisplay(value, 10), "."), noValueText) << value;
    }

    // Filled by hand so that single results overflow while another stays finite: the dash replaces
    // only the text concerned, and 0.5 beside it still reads 0,5.
    DesignResult overflowed;
    overflowed.corePower = inf;
    overflowed.primaryTurns = std::nan("");
    overflowed.secondaryWireSection = 0.5;
    const ResultPresentation shown = presentResult(overflowed, ",");
    // The enumerators of Result double as positions in the texts array, so reordering one without
    // the other would put results under the wrong names.
    EXPECT_EQ(shown.texts[std::size_t(Result::CorePower)], noValueText);
    EXPECT_EQ(shown.texts[std::size_t(Result::PrimaryTurns)], noValueText);
    EXPECT_EQ(shown.texts[std::size_t(Result::SecondaryWireSection)], "0,5");
}

TEST(NumberText, LaysOutFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char *separator;
        const char *text;
    };
    // Fifteen digits are laid out plainly below 1E+15 and with an exponent from there on, decided
    // after rounding: 999999999999999.9 becomes 1E+15. Negative zero loses its sign. The literal
    // in the last case is split because a hex escape swallows every hex digit after it, so an
    // unbroken \xAB25 would be read as one character code.
    const Case cases[] = {
        {0, ".", "0"},
        {-0.0, ",", "0"},
        {0.5, ",", "0,5"},
        {100, ".", "100"},
        {999999999999999, ".", "999999999999999"},
        {0.1 + 0.2, ".", "0.3"}, // 0.30000000000000004 has 17 digits
        {1.0 / 3, ".", "0.333333333333333"},
        {0.000123, ".", "0.000123"},
        {-2.5, ".", "-2.5"},
        {1e15, ".", "1E+15"},
        {1234567890123456.7, ".", "1.23456789012346E+15"},
        {1234567890123456.7, ",", "1,23456789012346E+15"},
        {999999999999999.9, ".", "1E+15"}, // rounds up into the exponent form
        {1.5e200, ",", "1,5E+200"},
        {0.25, "\xD9\xAB", "0\xD9\xAB" "25"}, // a separator of more than one byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(numberText(c.value, c.separator), c.text) << c.value;
}

// --- presentResult and calculate ----------------------------------------------------

using Texts = std::array<std::string, 10>;

// Runs a press that is expected to pass and returns its report by value, since the pointer from
// get_if points into the local outcome. ADD_FAILURE is used because the ASSERT macros return void
// and don't compile in a function with a result. After a failure the caller carries on with an
// empty report, so its own expectations may fail as well.
DesignReport passedPress(FieldTexts texts, std::string_view separator,
                         CoreType coreType = CoreType::ShellLaminated)
{
    const PressOutcome outcome = calculate(texts, coreType, SheetThickness::Sheet0_08, separator);
    const auto *report = std::get_if<DesignReport>(&outcome);
    if (!report) {
        ADD_FAILURE() << "the press failed its checks";
        return {};
    }
    return *report;
}

struct PresentCase {
    const char *name;
    // In the order primary voltage, secondary voltage, load current, then the core dimensions A,
    // B, C and H.
    FieldTexts fields;
    const char *separator;
    // Set when the power asked, secondary voltage times current, is above the core's: 12 × 2 = 24
    // VA warns against 16.88 and doesn't against 36.
    bool warning;
    Texts texts;
};

void PrintTo(const PresentCase &c, std::ostream *os) { *os << c.name; }

// The texts in the order they are written: the primary current, both powers, turns
// per volt, then each winding's wire section, diameter and turns.
const PresentCase presentCases[] = {
    {"insufficient core warns",
     {"220", "12", "2", "20", "30", "10", "40"}, ",", true,
     {"0,2", "24", "16,8", "5,01", "0,06", "0,29", "1104,2", "0,66", "0,92", "56,7"}},
    {"sufficient core shows no box",
     {"220", "12", "2", "25", "32", "16", "40"}, ".", false,
     {"0.2", "24", "36", "3.76", "0.06", "0.29", "828.1", "0.66", "0.92", "42.5"}},
    // 16.89 VA against 16.88 VA: both read 16.8, yet the core is too small.
    {"same text different verdict",
     {"220", "12", "1.4075", "20", "30", "10", "40"}, ".", true,
     {"0.14", "16.8", "16.8", "5.01", "0.04", "0.24", "1104.2", "0.46", "0.77", "56.7"}},
    // A current typed with the decimal comma of Russian settings reads with its fraction.
    {"decimal comma reads the fraction of the current",
     {"220", "12", "1,4075", "20", "30", "10", "40"}, ",", true,
     {"0,14", "16,8", "16,8", "5,01", "0,04", "0,24", "1104,2", "0,46", "0,77", "56,7"}},
};

class Present : public testing::TestWithParam<PresentCase> {};

TEST_P(Present, WarningAndTexts)
{
    const PresentCase &c = GetParam();
    const ResultPresentation shown = passedPress(c.fields, c.separator).shown;
    // Checked apart from the texts, because they can't show it: 12 × 1.4075 = 16.89 exceeds 16.88,
    // yet both powers read 16.8.
    EXPECT_EQ(shown.coreWarning, c.warning);
    EXPECT_EQ(shown.texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Designs, Present, testing::ValuesIn(presentCases), CaseName());

// The heading that names a design, for each core type and separator.
TEST(DesignHeading, NamesTheDesign)
{
    // H is 40 here as well, but the ring's heading leaves it out, while the two shell types below
    // list it.
    const DesignInput ring{230, 18, 1.5, 15, 25, 40, 40, CoreType::RingTapeWound, SheetThickness::Sheet0_08};
    EXPECT_EQ(designHeading(ring, ","), "230 В → 18 В, 1,5 А; кольцевой, A 15, B 25, C 40 мм; 0,08 мм");
    const DesignInput shell{230, 12.6, 30, 50, 100, 25, 75, CoreType::ShellLaminated, SheetThickness::Sheet0_35};
    EXPECT_EQ(designHeading(shell, "."), "230 В → 12.6 В, 30 А; пластинчатый, A 50, B 100, C 25, H 75 мм; 0.35 мм");
    const DesignInput tape{220, 24, 2, 25, 32, 16, 40, CoreType::ShellTapeWound, SheetThickness::Sheet0_15};
    EXPECT_EQ(designHeading(tape, ","), "220 В → 24 В, 2 А; ленточный, A 25, B 32, C 16, H 40 мм; 0,15 мм");
    // The extra windings after the secondary, a tapped one by its halves.
    const std::array<ExtraWinding, 2> extras = {{{6.3, 1, false}, {12, 0.25, true}}};
    // The extras go between the secondary's current and the core. The tapped one is given as 2 ×
    // 12 В, so its voltage of 12 is that of one half.
    EXPECT_EQ(designHeading(ring, ",", extras),
              "230 В → 18 В, 1,5 А + 6,3 В, 1 А + 2 × 12 В, 0,25 А; кольцевой, A 15, B 25, C 40 мм; 0,08 мм");
}

TEST(Calculate, EqualPowersGiveNoWarning)
{
    // A secondary voltage typed as the core's own power (16.88… VA at 1 A, with
    // all the digits of its double) asks exactly what the core can carry: no
    // box, and both powers read alike. A hair more and the box is back.
    const DesignInput core{220, 12, 1, 20, 30, 10, 40, CoreType::ShellLaminated, SheetThickness::Sheet0_08};
    // Computed for a load of 12 VA, while the press below asks 16.88 VA of the same core; the test
    // needs the core power to come out the same at both loads.
    const double corePower = computeDesign(core, designCoefficients(core)).corePower;
    const auto pressWith = [](double secondaryVoltage) {
        char voltage[32];
        // Seventeen significant digits bring back the same double when read. The text has a
        // decimal point although the press is given a comma, and the point is still read as the
        // decimal mark.
        std::snprintf(voltage, sizeof voltage, "%.17g", secondaryVoltage);
        return passedPress({"220", voltage, "1", "20", "30", "10", "40"}, ",");
    };

    const DesignReport equal = pressWith(corePower);
    // Stops the test unless the two powers are equal to the last bit, as the missing warning would
    // prove nothing about equality otherwise.
    ASSERT_EQ(equal.design.secondaryPower, equal.design.corePower);
    EXPECT_FALSE(equal.shown.coreWarning);
    EXPECT_EQ(equal.shown.texts[1], "16,8");
    EXPECT_EQ(equal.shown.texts[2], "16,8");

    // The next double above the core's power, which pins the comparison as strictly greater, with
    // no tolerance.
    const DesignReport above = pressWith(std::nextafter(corePower, 100.0));
    EXPECT_TRUE(above.shown.coreWarning);
}

TEST(Calculate, ReportsTheNumbersAsReadAndTheDesign)
{
    // H is 12 because even a ring, which doesn't use it, must have a value above 10 to pass the
    // checks.
    const DesignReport report = passedPress({"230", "18", "1,5", "15", "25", "40", "12"}, ",", CoreType::RingTapeWound);
    EXPECT_EQ(report.input.loadCurrent, 1.5);
    EXPECT_EQ(report.input.dimH, 12);
    EXPECT_EQ(report.input.coreType, CoreType::RingTapeWound);
    EXPECT_EQ(report.design.secondaryPower, 27);
    // The round window of the ring comes from C alone: 40 mm is 4 cm, and 3.14 × 4² / 4 = 12.56
    // cm². Pi is taken as 3.14 here; the full value would give about 12.566.
    EXPECT_EQ(report.design.windowArea, 12.56);

    // What the views show beside the ten texts comes with the report.
    const DesignCoefficients looked = lookupCoefficients(CoreType::RingTapeWound, 27, report.input.sheetThickness);
    EXPECT_EQ(report.coefficients.induction, looked.induction);
    EXPECT_EQ(report.coefficients.windowFill, looked.windowFill);
    EXPECT_EQ(report.wires.allowedFill, looked.windowFill);
    // Whole turns and the standard wire start from the full design figures, not from the cut
    // texts.
    EXPECT_EQ(report.wires.primary.turns, wholeTurns(report.design.primaryTurns));
    EXPECT_EQ(report.wires.secondary.wire.nominal, standardWire(report.design.secondaryWireDiameter).nominal);
}

// Each field for itself: which texts hold digits after the number read.
TEST(Calculate, MarksTheFieldsReadInPart)
{
    // Reading stops where the number ends. Leftover words are harmless, as in "25 мм", but a
    // leftover digit marks the field, as in "40 мм 2", which may have been meant as another
    // number.
    const DesignReport report = passedPress({"220", "12.6.3", "2", "25 мм", "32,5,1", "16", "40 мм 2"}, ",");
    EXPECT_EQ(report.input.secondaryVoltage, 12.6);
    EXPECT_EQ(report.input.dimB, 32.5);
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(report.readInPart, (std::array<bool, 7>{false, true, false, false, true, false, true}));
    EXPECT_EQ(passedPress({"220", "12", "2", "25", "32", "16", "40"}, ".").readInPart, (std::array<bool, 7>{}));
}

struct FailureCase {
    const char *name;
    FieldTexts fields;
    InputCheck check;
    // Position in fields, from 0 for the primary voltage to 6 for H.
    std::size_t field;
    // This and the members below have defaults so that a case can leave them out; a case that
    // needs a later one must spell out those before it.
    InputBound bound = InputBound::Lower;
    CoreType coreType = CoreType::ShellLaminated;
    // Set in just the two cases where a ring core fails on H, the field that core doesn't use.
    std::string_view hint = {}; // said on the field that shows itself
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

constexpr InputBound lower = InputBound::Lower;
constexpr InputBound upper = InputBound::Upper;

const FailureCase failureCases[] = {
    {"only the first failure counts", {"100", "12", "2", "0.5", "30", "10", "40"}, InputCheck::PrimaryVoltage, 0},
    {"hidden H still checked for the ring core", {"230", "18", "1.5", "15", "25", "40", ""}, InputCheck::DimH, 6,
     lower, CoreType::RingTapeWound,
     "Для кольцевого сердечника H в расчёт не входит, но проверяется: введите число больше 10"},
    {"the H of a shell core takes no hint", {"230", "18", "1.5", "15", "25", "40", "10"}, InputCheck::DimH, 6},
    {"the comma reads 1,0 V as the limit", {"220", "1,0", "2", "20", "30", "10", "40"}, InputCheck::SecondaryVoltage,
     1},
    {"primary too large", {"1e51", "12", "2", "20", "30", "10", "40"}, InputCheck::PrimaryVoltage, 0, upper},
    {"current too large", {"220", "12", "1e51", "20", "30", "10", "40"}, InputCheck::LoadCurrent, 2, upper},
    {"beyond the doubles is too large", {"1e999", "12", "2", "20", "30", "10", "40"}, InputCheck::PrimaryVoltage, 0,
     upper},
    {"below the doubles is below the norm", {"-1e999", "12", "2", "20", "30", "10", "40"},
     InputCheck::PrimaryVoltage, 0, lower},
    {"below its limit before a later field too large", {"100", "12", "1e51", "20", "30", "10", "40"},
     InputCheck::PrimaryVoltage, 0, lower},
    {"too large before a later field below its limit", {"1e51", "12", "0.1", "20", "30", "10", "40"},
     InputCheck::PrimaryVoltage, 0, upper},
    {"the hidden H too large", {"230", "18", "1.5", "15", "25", "40", "1e51"}, InputCheck::DimH, 6, upper,
     CoreType::RingTapeWound,
     "Для кольцевого сердечника H в расчёт не входит, но проверяется: введите число не больше 1E+50"},
};

class CalculateFails : public testing::TestWithParam<FailureCase> {};

TEST_P(CalculateFails, NamesTheFieldAndItsBox)
{
    const FailureCase &c = GetParam();
    const PressOutcome outcome = calculate(c.fields, c.coreType, SheetThickness::Sheet0_08, ",");
    const auto *failure = std::get_if<InputFailure>(&outcome);
    // Must be an ASSERT, since the lines below dereference the pointer, which is null when the
    // press passes.
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->check, c.check);
    EXPECT_EQ(failure->field, c.field);
    EXPECT_EQ(failure->bound, c.bound);
    EXPECT_EQ(failure->message, checkMessage(c.check, c.bound));
    EXPECT_EQ(failure->title, "Ошибка ввода:");
    EXPECT_EQ(failure->hint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(Checks, CalculateFails, testing::ValuesIn(failureCases), CaseName());

} // namespace
