// The result texts: values cut to one or two decimals and written with the
// caller's decimal separator, and the core-power warning.

#include "design.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kalyx {
namespace {

constexpr int significantDigits = 15;
constexpr int exponentFormFrom = 15; // power of ten from which the exponent form is used

struct ResultLine {
    ResultLabel label;
    double DesignResult::*value;
    double scale;
};

constexpr ResultLine resultLines[] = {
    {ResultLabel::Label12, &DesignResult::primaryCurrent, 100},
    {ResultLabel::Label13, &DesignResult::secondaryPower, 10},
    {ResultLabel::Label14, &DesignResult::corePower, 10},
    {ResultLabel::Label15, &DesignResult::turnsPerVolt, 100},
    {ResultLabel::Label19, &DesignResult::primaryWireSection, 100},
    {ResultLabel::Label20, &DesignResult::primaryWireDiameter, 100},
    {ResultLabel::Label21, &DesignResult::primaryTurns, 10},
    {ResultLabel::Label25, &DesignResult::secondaryWireSection, 100},
    {ResultLabel::Label26, &DesignResult::secondaryWireDiameter, 100},
    {ResultLabel::Label27, &DesignResult::secondaryTurns, 10},
};

} // namespace

double truncateForDisplay(double value, double scale)
{
    const double scaled = value * scale;
    const double whole = std::floor(scaled);
    return whole / scale;
}

std::string numberText(double value, std::string_view decimalSeparator)
{
    if (value == 0)
        return "0"; // negative zero too

    // The value rounded to 15 significant digits: "d.dddddddddddddde±x".
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos) // not finite: nothing to lay out
        return std::string(scientific);

    std::string digits;
    digits += scientific[0];
    digits += scientific.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= exponentFormFrom) {
        text += digits[0];
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += "E+";
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, wholeDigits);
            text += decimalSeparator;
            text += digits.substr(wholeDigits);
        }
    } else {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

void presentResult(const DesignResult &result, ResultView &view, std::string_view decimalSeparator)
{
    if (!result.coreSufficient) {
        view.showMessage(coreWarningText, MessageStyle::Exclamation, coreWarningTitle);
        view.setCorePowerColour(colourRed);
    } else {
        view.setCorePowerColour(colourBlack);
    }
    for (const ResultLine &line : resultLines)
        view.setResultText(line.label, numberText(truncateForDisplay(result.*line.value, line.scale), decimalSeparator));
}

} // namespace kalyx
