#include "case_names.h"
#include "design.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace kalyx;

namespace {

// --- truncateForDisplay and numberText -------------------------------------------

struct TextCase {
    const char *name;
    double value;
    double scale;
    const char *point;
    const char *comma;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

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
    const double cut = truncateForDisplay(c.value, c.scale);
    EXPECT_EQ(numberText(cut, "."), c.point);
    EXPECT_EQ(numberText(cut, ","), c.comma);
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultText, testing::ValuesIn(textCases), CaseName());

TEST(Truncate, IsFloorThenDivide)
{
    EXPECT_EQ(truncateForDisplay(0.87 / 3, 100), 0.28);
    EXPECT_EQ(truncateForDisplay(12 * 1.4, 10), 16.7);
    EXPECT_EQ(truncateForDisplay(0.0058, 100), 0);
}

TEST(NumberText, LaysOutFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char *separator;
        const char *text;
    };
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

// --- presentResult -----------------------------------------------------------------

class RecordingView : public ResultView {
public:
    void showMessage(std::string_view text, MessageStyle style, std::string_view title) override
    {
        calls.push_back("box " + std::to_string(int(style)) + " " + std::string(title) + " " + std::string(text));
    }
    void setCorePowerColour(std::uint32_t bgr) override { calls.push_back("colour " + std::to_string(bgr)); }
    void setResultText(ResultLabel label, std::string_view text) override
    {
        calls.push_back("Label" + std::string(labelNumber(label)) + " " + std::string(text));
    }

    std::vector<std::string> calls;

private:
    static const char *labelNumber(ResultLabel label)
    {
        const char *numbers[] = {"12", "13", "14", "15", "19", "20", "21", "25", "26", "27"};
        return numbers[int(label)];
    }
};

const std::string warningBox = "box 48 Ошибка при выборе сердечника! Мощность этого сердечника не позволяет "
                               "использовать его для изготовления расчитываемого трансформатора! Выберите другой "
                               "тип сердечника или измените параметры.";

std::vector<std::string> pressCalls(FieldTexts texts, std::string_view separator)
{
    RecordingView view;
    EXPECT_EQ(calculate(texts, CoreType::ShellLaminated, SheetThickness::Sheet0_08, view, separator),
              InputCheck::Passed);
    return view.calls;
}

TEST(PresentResult, InsufficientCoreWarnsFirstThenRedThenTheTexts)
{
    const std::vector<std::string> expected = {
        warningBox,      "colour 255",   "Label12 0,2",  "Label13 24",   "Label14 16,8",  "Label15 5,01",
        "Label19 0,06",  "Label20 0,29", "Label21 1104,2", "Label25 0,66", "Label26 0,92", "Label27 56,7",
    };
    EXPECT_EQ(pressCalls({"220", "12", "2", "20", "30", "10", "40"}, ","), expected);
}

TEST(PresentResult, SufficientCoreIsBlackWithoutABox)
{
    const std::vector<std::string> expected = {
        "colour 0",     "Label12 0.2",  "Label13 24",    "Label14 36",   "Label15 3.76", "Label19 0.06",
        "Label20 0.29", "Label21 828.1", "Label25 0.66", "Label26 0.92", "Label27 42.5",
    };
    EXPECT_EQ(pressCalls({"220", "12", "2", "25", "32", "16", "40"}, "."), expected);
}

TEST(PresentResult, SameTextDifferentVerdict)
{
    // 16.89 VA against 16.88 VA: both read 16.8, yet the core is too small.
    const std::vector<std::string> calls = pressCalls({"220", "12", "1.4075", "20", "30", "10", "40"}, ".");
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], warningBox);
    EXPECT_EQ(calls[1], "colour 255");
    EXPECT_EQ(calls[3], "Label13 16.8");
    EXPECT_EQ(calls[4], "Label14 16.8");
}

TEST(PresentResult, EqualPowersCountAsSufficient)
{
    DesignResult result;
    result.secondaryPower = 24;
    result.corePower = 24;
    result.coreSufficient = true;
    RecordingView view;
    presentResult(result, view, ".");
    ASSERT_EQ(view.calls.size(), 11u);
    EXPECT_EQ(view.calls[0], "colour 0");
    EXPECT_EQ(view.calls[2], "Label13 24");
    EXPECT_EQ(view.calls[3], "Label14 24");
}

TEST(Calculate, FailedCheckTouchesNothing)
{
    RecordingView view;
    EXPECT_EQ(calculate({"100", "12", "2", "0.5", "30", "10", "40"}, CoreType::ShellLaminated,
                        SheetThickness::Sheet0_08, view, "."),
              InputCheck::PrimaryVoltage);
    EXPECT_TRUE(view.calls.empty());
}

TEST(Calculate, HiddenHStillChecksForTheRingCore)
{
    RecordingView view;
    EXPECT_EQ(calculate({"230", "18", "1.5", "15", "25", "40", ""}, CoreType::RingTapeWound,
                        SheetThickness::Sheet0_15, view, "."),
              InputCheck::DimH);
    EXPECT_EQ(calculate({"230", "18", "1.5", "15", "25", "40", "40"}, CoreType::RingTapeWound,
                        SheetThickness::Sheet0_15, view, "."),
              InputCheck::Passed);
    EXPECT_EQ(view.calls.size(), 11u);
}

} // namespace
