/*
 * Checks the way from typed field texts to an accepted design input: reading a number, spotting
 * digits the reading left behind, filling the fields, and testing them against their limits. The
 * text tables run once under each of three decimal separators, because a point and a comma must
 * read the same whatever the settings name. The limit tests start from one valid input and change
 * a single field, so the reported failure can come from that field alone. Messages and field
 * indexes are then compared for each failure. One test switches the locale of the whole process
 * and sets it back at its end.
 */
#include "case_names.h"
#include "design.h"

#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

using namespace kalyx;

namespace {

// Both a value that readNumber returns for overflowing text and one that the limits must refuse.
constexpr double inf = std::numeric_limits<double>::infinity();

// --- readNumber -----------------------------------------------------------------

struct NumberCase {
    const char *name;
    // A borrowed pointer: whatever it points to must live as long as the table.
    const char *text;
    double value;
};

// Makes GoogleTest print the name of a failing case instead of the bytes of the struct.
void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

// Stands above numberCases because the table stores its c_str(). Objects in one source file are
// initialized from top to bottom, so a later definition would hand out a pointer into a string not
// yet built. The value is 10^400, beyond the largest double of about 1.8 × 10^308.
const std::string longWholeNumber = "1" + std::string(400, '0');
// 10^-401, far below the smallest subnormal of about 4.9 × 10^-324, so it has to read as zero.
const std::string longFraction = "0." + std::string(400, '0') + "1";

// The number is the longest prefix that makes sense, with blanks skipped even between digits: " 2
// 2 0 " is 220 and "1 e - 2" is 0.01. Either decimal sign may be used, but once: "1,5.3" stops at
// 1.5. An exponent letter counts only when digits follow, so "2ex5" is 2. Text without a leading
// number gives 0, overflow gives infinity and underflow 0; none of these is reported separately.
const NumberCase numberCases[] = {
    {"plain whole number", "220", 220},
    {"fraction", "0.27", 0.27},
    {"limit text reads the limit double", "0.26", 0.26},
    {"leading zeros", "00012", 12},
    {"blanks between digits", " 2 2 0 ", 220},
    {"tab and line feed are blanks", "\t1\n5", 15},
    {"blank after the sign", "- 3", -3},
    {"blanks inside the exponent", "1 e - 2", 0.01},
    {"plus sign", "+5", 5},
    {"minus sign", "-300", -300},
    {"point opens the number", ".5", 0.5},
    {"point closes the number", "5.", 5},
    {"unit after the number is ignored", "220 В", 220},
    {"second point ends the number", "1.2.3", 1.2},
    {"comma opens the fraction", "2,5", 2.5},
    {"voltage with a comma", "12,6", 12.6},
    {"comma then point reads one point", "1,5.3", 1.5},
    {"point then comma reads one point", "1.5,3", 1.5},
    {"second comma ends the number", "1,2,3", 1.2},
    {"comma opens the number", ",5", 0.5},
    {"comma closes the number", "5,", 5},
    {"blanks around the comma", " 2 , 5 ", 2.5},
    {"negative with a comma", "-0,5", -0.5},
    {"comma before the exponent", "1,5e3", 1500},
    {"comma in the exponent ends it", "1e2,5", 100},
    {"exponent e", "1e3", 1000},
    {"exponent D", "1D3", 1000},
    {"exponent d with sign", "1d-2", 0.01},
    {"exponent E with plus", "1E+2", 100},
    {"exponent letter without digits", "1e", 1},
    {"exponent sign without digits", "1e+", 1},
    {"exponent letter before a word", "2ex5", 2},
    {"point in the exponent ends it", "1.5e3.2", 1500},
    {"hex prefix is no number", "&H10", 0},
    {"octal prefix is no number", "&O17", 0},
    {"C hex prefix reads its zero", "0x10", 0},
    {"empty", "", 0},
    {"only blanks", "   ", 0},
    {"letters", "abc", 0},
    {"lone minus", "-", 0},
    {"lone point", ".", 0},
    {"lone comma", ",", 0},
    {"sign and point", "-.", 0},
    {"sign and comma", "-,", 0},
    {"exponent without mantissa", "e5", 0},
    {"long decimal rounds to nearest", "0.1000000000000000055511151231257827", 0.1},
    {"subnormal", "4.9e-324", std::numeric_limits<double>::denorm_min()},
    {"too small reads zero", "1e-400", 0},
    {"far too small reads zero", "0.0001e-99999999999999999999", 0},
    {"zero with a huge exponent", "0e999999", 0},
    {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"too large is infinite", "1e999", inf},
    {"too large negative", "-1e999", -inf},
    {"huge exponent", "1e99999999999999999999", inf},
    {"long whole number beyond the doubles", longWholeNumber.c_str(), inf},
    {"long fraction below the doubles", longFraction.c_str(), 0},
};

// "." and "," are decimal points under every setting, so each text reads the
// same whichever separator the settings name: a point, a comma, or the
// two-byte Arabic separator U+066B.
struct Separator {
    // Becomes the end of the test name, so it has to differ between the separators.
    const char *name;
    const char *text;
};

// The last one is longer than a byte, which catches a reader that compares single characters.
const Separator separators[] = {{"point", "."}, {"comma", ","}, {"arabic", "\xD9\xAB"}};

// A table's case run under a separator: "<case>_under_<separator>".
struct NameUnderSeparator {
    // A template, because the number table and the leftover table are both crossed with the
    // separators.
    template <class Case>
    std::string operator()(const testing::TestParamInfo<std::tuple<Case, Separator>> &info) const
    {
        const Case &c = std::get<0>(info.param);
        // CaseName expects the info of a plain case, so one is rebuilt from the first half of the
        // pair. Without the suffix, the three runs of a case would share a name, which GoogleTest
        // rejects.
        return CaseName()(testing::TestParamInfo<Case>(c, info.index)) + "_under_" + std::get<1>(info.param).name;
    }
};

class ReadNumber : public testing::TestWithParam<std::tuple<NumberCase, Separator>> {};

TEST_P(ReadNumber, ReadsTheLeadingNumber)
{
    // Binds by reference to the stored pair. The message repeats text and separator because the
    // test name does not show the exact characters.
    const auto &[c, separator] = GetParam();
    EXPECT_EQ(readNumber(c.text, separator.text), c.value) << '"' << c.text << "\" under \"" << separator.text << '"';
}

// Combine pairs each text with each separator, so a new row in the table adds three tests.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber,
                         testing::Combine(testing::ValuesIn(numberCases), testing::ValuesIn(separators)),
                         NameUnderSeparator());

// The settings' own separator is a third point beside "." and ",", one point
// per number of any of the three.
TEST(ReadNumberSeparator, TheSettingsSeparatorBesidePointAndComma)
{
    // Each row names its own separator, as the result here depends on it, unlike in the table
    // above.
    struct Case {
        const char *text;
        const char *separator;
        double value;
    };
    // The literals are split after \xAB because a hex escape swallows every hex digit that
    // follows, and "5" is one. An empty separator must match nothing: "2.5" still reads 2.5.
    const Case cases[] = {
        {"2\xD9\xAB" "5", "\xD9\xAB", 2.5},
        {"2\xD9" "5", "\xD9\xAB", 2},               // half a separator ends the number
        {"1\xD9\xAB" "5,3", "\xD9\xAB", 1.5},       // its own separator, then a comma
        {"1,5\xD9\xAB" "3", "\xD9\xAB", 1.5},       // a comma, then its own separator
        {"2\xD9\xAB" "5", ".", 2},                  // under other settings it is no point
        {"2\xD9\xAB" "5", ",", 2},
        {"2.5", "", 2.5},
        {"2,5", "", 2.5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readNumber(c.text, c.separator), c.value) << '"' << c.text << "\" under \"" << c.separator << '"';
}

TEST(ReadNumberLocale, TheProcessLocaleIsNotRead)
{
    // Russian settings under the names of glibc and of the C runtime of Windows.
    ASSERT_TRUE(std::setlocale(LC_ALL, "ru_RU.UTF-8") || std::setlocale(LC_ALL, "Russian_Russia.1251"))
        << "the ru_RU.UTF-8 locale is missing: enable it in /etc/locale.gen and run locale-gen";
    // Proves that the C library itself now writes a comma. Without this, the checks below could
    // pass merely because the locale had no effect.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // A reader built on the C library's locale-dependent parsing would stop at the point here and
    // return 1.
    EXPECT_EQ(readNumber("1.5", "."), 1.5);
    EXPECT_EQ(readNumber("1.5", ","), 1.5);
    // Writing must ignore the locale too, or a comma would appear despite the requested point.
    EXPECT_EQ(numberText(16.8, "."), "16.8");
    // The locale belongs to the whole process, so later tests would otherwise run under the
    // Russian one.
    std::setlocale(LC_ALL, "C");
}

// --- digitsAfterNumber -------------------------------------------------------------

struct LeftoverCase {
    const char *name;
    const char *text;
    // True if a digit remains somewhere after the part that was read, not just directly behind it.
    bool digitsLeft;
};

void PrintTo(const LeftoverCase &c, std::ostream *os) { *os << c.name; }

// Tells a harmless unit from digits that were silently dropped: "220 В" leaves none, "220 В 50 Гц"
// leaves 50. The answer follows the same reading as readNumber, blanks included: "12.6 3" is read
// whole as 12.63, while "12.6.3" stops at 12.6 and leaves a 3. With no number at the start the
// whole text is left, so "abc5" is true and "abc" false. An overflowing "1e999" was still read in
// full.
const LeftoverCase leftoverCases[] = {
    {"second point and a digit", "12.6.3", true},
    {"second comma and a digit", "1,5,2", true},
    {"comma then point and a digit", "1,5.3", true},
    {"a second number after the unit", "220 В 50 Гц", true},
    {"a digit glued to a letter", "220В5", true},
    {"a digit after the exponent", "1e5x3", true},
    {"a point in the exponent", "1.5e3.2", true},
    {"a bare exponent letter is left with its digit", "2ex5", true},
    {"an exponent sign without digits, then a digit", "1e+x5", true},
    {"no leading number leaves its digits", "abc5", true},
    {"a radix prefix reads nothing of its digits", "&H10", true},
    {"C hex prefix reads its zero only", "0x10", true},
    {"whole number", "220", false},
    {"decimal comma", "12,6", false},
    {"decimal point", "12.6", false},
    {"unit without digits", "220 В", false},
    {"blanks inside the number are read over", " 2 2 0 ", false},
    {"a digit after a blank continues the fraction", "12.6 3", false},
    {"a digit after a blank continues the exponent", "1e5 3", false},
    {"exponent read in full", "1e5", false},
    {"exponent letter without digits", "1e", false},
    {"a point closes the number", "5.", false},
    {"a second point without a digit", "5..", false},
    {"too large is read in full", "1e999", false},
    {"empty", "", false},
    {"letters only", "abc", false},
    {"lone sign", "-", false},
    {"digits of another script are none", "12Ù£", false}, // U+0663, ARABIC-INDIC DIGIT THREE
};

class DigitsAfterNumber : public testing::TestWithParam<std::tuple<LeftoverCase, Separator>> {};

TEST_P(DigitsAfterNumber, LeftUnread)
{
    // Like the reading itself, the answer may not change with the separator for these texts.
    const auto &[c, separator] = GetParam();
    EXPECT_EQ(digitsAfterNumber(c.text, separator.text), c.digitsLeft)
        << '"' << c.text << "\" under \"" << separator.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, DigitsAfterNumber,
                         testing::Combine(testing::ValuesIn(leftoverCases), testing::ValuesIn(separators)),
                         NameUnderSeparator());

TEST(DigitsAfterNumberSeparator, OnlyTheSettingsOwnSeparatorIsAPoint)
{
    // The same text gives both answers: under its own separator it is read to the end as 1.5,
    // while under a point the reading stops at 1 and the 5 remains.
    EXPECT_FALSE(digitsAfterNumber("1\xD9\xAB" "5", "\xD9\xAB"));
    EXPECT_TRUE(digitsAfterNumber("1\xD9\xAB" "5", "."));
    // The number already has its one decimal sign, so the comma ends it and the 3 is left.
    EXPECT_TRUE(digitsAfterNumber("1\xD9\xAB" "5,3", "\xD9\xAB"));
}

// --- readInput --------------------------------------------------------------------

TEST(ReadInput, FillsTheFieldsInOrder)
{
    // Seven different values, so that two swapped fields cannot go unnoticed.
    const FieldTexts texts{"220", "12", "2", "20", "30", "10", "40"};
    const DesignInput in = readInput(texts, CoreType::RingTapeWound, SheetThickness::Sheet0_2, ".");
    EXPECT_EQ(in.primaryVoltage, 220);
    EXPECT_EQ(in.secondaryVoltage, 12);
    EXPECT_EQ(in.loadCurrent, 2);
    EXPECT_EQ(in.dimA, 20);
    EXPECT_EQ(in.dimB, 30);
    EXPECT_EQ(in.dimC, 10);
    EXPECT_EQ(in.dimH, 40);
    EXPECT_EQ(in.coreType, CoreType::RingTapeWound);
    EXPECT_EQ(in.sheetThickness, SheetThickness::Sheet0_2);
}

// --- checkInput -------------------------------------------------------------------

const DesignInput valid{220, 12, 2, 20, 30, 10, 40};

// A single changed field and the check that must report it.
struct CheckCase {
    const char *name;
    // A pointer to member lets one test body write to whichever field the row names.
    double DesignInput::*field;
    double value;
    InputCheck expected;
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

// A value just above its limit, or at the upper bound, passes every check.
struct PassCase {
    const char *name;
    double DesignInput::*field;
    double value;
};

void PrintTo(const PassCase &c, std::ostream *os) { *os << c.name; }

// The lower limits are exclusive, so the limit itself fails: 150 V, 1 V, 0.26 A, 1 mm and 10 mm.
// The upper bound is inclusive, so the first failing value is the next double above 1e50. NaN must
// fail as well, which a test of the form "fail if value <= limit" would miss, since every ordered
// comparison with NaN is false.
const CheckCase failingCases[] = {
    {"primary at 150 V", &DesignInput::primaryVoltage, 150, InputCheck::PrimaryVoltage},
    {"primary negative", &DesignInput::primaryVoltage, -300, InputCheck::PrimaryVoltage},
    {"primary empty reads zero", &DesignInput::primaryVoltage, 0, InputCheck::PrimaryVoltage},
    {"primary infinite", &DesignInput::primaryVoltage, inf, InputCheck::PrimaryVoltage},
    {"primary above the upper bound", &DesignInput::primaryVoltage, std::nextafter(1e50, inf),
     InputCheck::PrimaryVoltage},
    {"primary not a number", &DesignInput::primaryVoltage, std::nan(""), InputCheck::PrimaryVoltage},
    {"secondary at 1 V", &DesignInput::secondaryVoltage, 1, InputCheck::SecondaryVoltage},
    {"secondary infinite", &DesignInput::secondaryVoltage, inf, InputCheck::SecondaryVoltage},
    {"current at 0.26 A", &DesignInput::loadCurrent, 0.26, InputCheck::LoadCurrent},
    {"current above the upper bound", &DesignInput::loadCurrent, 1e51, InputCheck::LoadCurrent},
    {"A at 1 mm", &DesignInput::dimA, 1, InputCheck::DimA},
    {"A infinite", &DesignInput::dimA, inf, InputCheck::DimA},
    {"B at 1 mm", &DesignInput::dimB, 1, InputCheck::DimB},
    {"B above the upper bound", &DesignInput::dimB, 2e50, InputCheck::DimB},
    {"C at 1 mm", &DesignInput::dimC, 1, InputCheck::DimC},
    {"C negative", &DesignInput::dimC, -20, InputCheck::DimC},
    {"H at 10 mm", &DesignInput::dimH, 10, InputCheck::DimH},
    {"H infinite", &DesignInput::dimH, inf, InputCheck::DimH},
};

// Mirrors the failing table from the other side of each limit; nextafter gives the closest double
// that must pass. The secondary at 300 V against a primary of 220 V shows that the fields are not
// compared with each other.
const PassCase passingCases[] = {
    {"primary a hair above 150 V", &DesignInput::primaryVoltage, 150.0001},
    {"primary at the upper bound", &DesignInput::primaryVoltage, 1e50},
    {"secondary a hair above 1 V", &DesignInput::secondaryVoltage, std::nextafter(1.0, 2.0)},
    {"secondary above the primary", &DesignInput::secondaryVoltage, 300},
    {"current at 0.27 A", &DesignInput::loadCurrent, 0.27},
    {"current a hair above 0.26 A", &DesignInput::loadCurrent, std::nextafter(0.26, 1.0)},
    {"A a hair above 1 mm", &DesignInput::dimA, std::nextafter(1.0, 2.0)},
    {"B a hair above 1 mm", &DesignInput::dimB, std::nextafter(1.0, 2.0)},
    {"C a hair above 1 mm", &DesignInput::dimC, std::nextafter(1.0, 2.0)},
    {"H a hair above 10 mm", &DesignInput::dimH, std::nextafter(10.0, 11.0)},
    {"H at the upper bound", &DesignInput::dimH, 1e50},
};

// Two fixtures, because a parameterized suite has one parameter type and a passing case has no
// expected failure to name.
class CheckFails : public testing::TestWithParam<CheckCase> {};
class CheckPasses : public testing::TestWithParam<PassCase> {};

TEST_P(CheckFails, OnItsOwnField)
{
    DesignInput in = valid;
    // Member access binds tighter than .*, so this writes to the field of in that the case
    // selects. The input is a fresh copy; the shared valid one stays untouched.
    in.*GetParam().field = GetParam().value;
    EXPECT_EQ(checkInput(in), GetParam().expected);
}

TEST_P(CheckPasses, AboveTheLimit)
{
    DesignInput in = valid;
    in.*GetParam().field = GetParam().value;
    // The other six fields are valid, so Passed depends on the changed one alone.
    EXPECT_EQ(checkInput(in), InputCheck::Passed);
}

INSTANTIATE_TEST_SUITE_P(Limits, CheckFails, testing::ValuesIn(failingCases), CaseName());
INSTANTIATE_TEST_SUITE_P(Limits, CheckPasses, testing::ValuesIn(passingCases), CaseName());

TEST(CheckOrder, OnlyTheFirstFailureCounts)
{
    // With nothing filled in, the primary voltage is reported, as it is checked first.
    const DesignInput allFail{};
    EXPECT_EQ(checkInput(allFail), InputCheck::PrimaryVoltage);

    DesignInput lowPrimaryAndA = valid;
    lowPrimaryAndA.primaryVoltage = 100;
    // Below the 1 mm limit, so two fields are wrong at once and the voltage must win over the
    // dimension.
    lowPrimaryAndA.dimA = 0.5;
    EXPECT_EQ(checkInput(lowPrimaryAndA), InputCheck::PrimaryVoltage);

    // Gives just the voltages and the current, leaving the dimensions at their defaults. A is
    // reported first; once A, B and C are set to 5, H is the one left to fail.
    DesignInput dimensionsFail{220, 12, 2};
    EXPECT_EQ(checkInput(dimensionsFail), InputCheck::DimA);
    dimensionsFail.dimA = dimensionsFail.dimB = dimensionsFail.dimC = 5;
    EXPECT_EQ(checkInput(dimensionsFail), InputCheck::DimH);
}

TEST(CheckText, FromTheFieldTexts)
{
    // Reads and checks in one step. The empty braces give value-initialized core type and sheet,
    // since only the seven texts matter here.
    auto check = [](FieldTexts texts) { return checkInput(readInput(texts, {}, {}, ".")); };
    EXPECT_EQ(check({"150", "12", "2", "20", "30", "10", "40"}), InputCheck::PrimaryVoltage);
    EXPECT_EQ(check({"150.0001", "12", "2", "20", "30", "10", "40"}), InputCheck::Passed);
    // "1,0" is exactly the 1 V limit and fails, while "1,5" below passes. If the comma ended the
    // number, both would read 1 and both would fail.
    EXPECT_EQ(check({"220", "1,0", "2", "20", "30", "10", "40"}), InputCheck::SecondaryVoltage);
    EXPECT_EQ(check({"220", "1,5", "2", "20", "30", "10", "40"}), InputCheck::Passed);
    EXPECT_EQ(check({"220", "12", "0.26", "20", "30", "10", "40"}), InputCheck::LoadCurrent);
    EXPECT_EQ(check({"220", "12", "2,5", "20", "30", "10", "40"}), InputCheck::Passed);
    // The text overflows to infinity, which the upper bound then refuses; the reader itself raises
    // no error.
    EXPECT_EQ(check({"1e999", "12", "2", "20", "30", "10", "40"}), InputCheck::PrimaryVoltage);
    EXPECT_EQ(check({"220", "12", "2", "20", "30", "10", "1e999"}), InputCheck::DimH);
}

// Each field at the upper bound passes, and a hair above it fails with a box of
// its own that names the field and the bound, never its "below the norm" text.
struct UpperBoundCase {
    const char *name;
    double DesignInput::*field;
    InputCheck check;
    // The complete text, including the unit, which differs between volts, amperes and millimetres.
    const char *message;
};

void PrintTo(const UpperBoundCase &c, std::ostream *os) { *os << c.name; }

const UpperBoundCase upperBoundCases[] = {
    {"primary voltage", &DesignInput::primaryVoltage, InputCheck::PrimaryVoltage,
     "Напряжение первичной обмотки слишком велико: допустимо не более 1E+50 В."},
    {"secondary voltage", &DesignInput::secondaryVoltage, InputCheck::SecondaryVoltage,
     "Напряжение вторичной обмотки слишком велико: допустимо не более 1E+50 В."},
    {"load current", &DesignInput::loadCurrent, InputCheck::LoadCurrent,
     "Параметр тока слишком велик: допустимо не более 1E+50 \xD0\x90."},
    {"A", &DesignInput::dimA, InputCheck::DimA, "Параметр <A> слишком велик: допустимо не более 1E+50 мм."},
    {"B", &DesignInput::dimB, InputCheck::DimB, "Параметр <B> слишком велик: допустимо не более 1E+50 мм."},
    {"C", &DesignInput::dimC, InputCheck::DimC, "Параметр <C> слишком велик: допустимо не более 1E+50 мм."},
    {"H", &DesignInput::dimH, InputCheck::DimH, "Параметр <H> слишком велик: допустимо не более 1E+50 мм."},
};

class UpperBound : public testing::TestWithParam<UpperBoundCase> {};

TEST_P(UpperBound, AtTheBoundPassesAboveItHasItsOwnBox)
{
    const UpperBoundCase &c = GetParam();
    DesignInput in = valid;
    in.*c.field = 1e50;
    EXPECT_EQ(checkInput(in), InputCheck::Passed);

    // The closest double above the bound, a clearly larger value and infinity must all end in the
    // same answer, naming both the field and the side that was broken.
    for (const double above : {std::nextafter(1e50, inf), 1e51, inf}) {
        in.*c.field = above;
        EXPECT_EQ(checkInput(in), c.check) << above;
        EXPECT_EQ(brokenBound(in, c.check), InputBound::Upper) << above;
    }
    EXPECT_EQ(checkMessage(c.check, InputBound::Upper), c.message);
    // Without a second argument checkMessage gives the text for the lower limit, and the two must
    // not be the same.
    EXPECT_NE(checkMessage(c.check, InputBound::Upper), checkMessage(c.check));

    // brokenBound looks at the value directly, without a call to checkInput first. Minus infinity
    // is below the limit; NaN is on neither side and falls to Lower, so that a value that is no
    // number is never called too large.
    in.*c.field = -inf;
    EXPECT_EQ(brokenBound(in, c.check), InputBound::Lower);
    in.*c.field = std::nan("");
    EXPECT_EQ(brokenBound(in, c.check), InputBound::Lower);
}

INSTANTIATE_TEST_SUITE_P(Fields, UpperBound, testing::ValuesIn(upperBoundCases), CaseName());

TEST(UpperBound, IsWrittenAsTheResultsWriteNumbers)
{
    // The messages contain the bound as fixed text in the table above, so a changed constant has
    // to fail here too.
    EXPECT_EQ(inputUpperBound, 1e50);
    EXPECT_EQ(numberText(inputUpperBound, "."), "1E+50");
    // A power of ten has no fraction, so the separator leaves no trace and the messages suit
    // either setting.
    EXPECT_EQ(numberText(inputUpperBound, ","), "1E+50");
    // With nothing broken, Lower is the fallback answer and carries no meaning of its own.
    EXPECT_EQ(brokenBound(valid, InputCheck::Passed), InputBound::Lower);
}

TEST(CheckMessage, EachFailureHasItsOwnText)
{
    struct Message {
        InputCheck check;
        // The position of the field in the order of FieldTexts, counted from 0 for the primary
        // voltage to 6 for H.
        int field;
        const char *text;
    };
    // \xD0\x90 is the Cyrillic capital А; B, C and H are Latin.
    const Message messages[] = {
        {InputCheck::PrimaryVoltage, 0, "Напряжение первичной обмотки ниже нормы!"},
        {InputCheck::SecondaryVoltage, 1, "Напряжение вторичной обмотки ниже нормы!"},
        {InputCheck::LoadCurrent, 2, "Параметр тока считается от 0.26\xD0\x90."},
        {InputCheck::DimA, 3, "Параметр <\xD0\x90> выбран не правильно. Все размеры вносятся в миллиметрах!"},
        {InputCheck::DimB, 4, "Параметр <B> выбран не правильно. Все размеры вносятся в миллиметрах!"},
        {InputCheck::DimC, 5, "Параметр <C> выбран не правильно. Все размеры вносятся в миллиметрах!"},
        {InputCheck::DimH, 6, "Параметр <H> выбран не правильно. Все размеры вносятся в миллиметрах!"},
    };
    // Calls checkMessage with one argument, so these are the texts for values below the limit.
    for (const Message &m : messages) {
        EXPECT_EQ(checkMessage(m.check), m.text);
        EXPECT_EQ(checkField(m.check), m.field);
    }
    // No field belongs to a passed check. As -1 is not a valid index, callers must test for it
    // before using the result to pick a field.
    EXPECT_EQ(checkField(InputCheck::Passed), -1);
    EXPECT_EQ(checkMessage(InputCheck::Passed), "");
}

} // namespace
