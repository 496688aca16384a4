// The result texts: values cut to one or two decimals and written with the
// caller's decimal separator, and the core-power warning.

#include "design.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kalyx {
namespace {

constexpr int significantDigits = 15;

} // namespace

double truncateForDisplay(double value, double scale)
{
    const double scaled = value * scale;
    if (std::isinf(scaled) && std::isfinite(value))
        return value; // beyond 2^52 every double is whole: there is nothing to cut
    const double whole = std::floor(scaled);
    return whole / scale;
}

std::string numberText(double value, std::string_view decimalSeparator)
{
    if (value == 0)
        return "0"; // negative zero too
    if (!std::isfinite(value))
        return std::string(noValueText);

    // The value rounded to 15 significant digits: "d.dddde±x". The shortest form
    // that reads back as the same double is the same digits whenever it has no
    // more than 15 of them, and is much quicker to find.
    const double magnitude = std::fabs(value);
    char scientific[64];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                    std::chars_format::scientific).ptr;
    const char *e = std::find(static_cast<const char *>(scientific), end, 'e');
    if (e - scientific > significantDigits + 1) {
        end = std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific,
                            significantDigits - 1).ptr;
        e = std::find(static_cast<const char *>(scientific), end, 'e');
    }

    char digits[significantDigits];
    std::size_t count = 0;
    for (const char *d = scientific; d < e; ++d) {
        if (*d != '.')
            digits[count++] = *d;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const std::string_view significant(digits, count);

    int exponent = 0;
    std::from_chars(e + 2, end, exponent);
    if (e[1] == '-')
        exponent = -exponent;

    std::string text;
    if (value < 0)
        text += '-';
    if (exponent >= exponentFormPower) {
        text += significant.front();
        if (count > 1) {
            text += decimalSeparator;
            text += significant.substr(1);
        }
        text += "E+";
        char power[8];
        text.append(power, std::to_chars(power, power + sizeof power, exponent).ptr);
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= wholeDigits) {
            text += significant;
            text.append(wholeDigits - count, '0');
        } else {
            text += significant.substr(0, wholeDigits);
            text += decimalSeparator;
            text += significant.substr(wholeDigits);
        }
    } else {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += significant;
    }
    return text;
}

ResultPresentation presentResult(const DesignResult &result, std::string_view decimalSeparator)
{
    ResultPresentation shown;
    shown.coreWarning = !result.coreSufficient;
    for (const ResultLine &line : resultLines) {
        shown.texts[std::size_t(line.result)] =
            numberText(truncateForDisplay(result.*line.value, line.scale), decimalSeparator);
    }
    return shown;
}

std::string designHeading(const DesignInput &input, std::string_view decimalSeparator,
                          std::span<const ExtraWinding> extras)
{
    const auto number = [decimalSeparator](double value) { return numberText(value, decimalSeparator); };
    std::string heading = number(input.primaryVoltage) + " В → " + number(input.secondaryVoltage) + " В, " +
                          number(input.loadCurrent) + " А";
    for (const ExtraWinding &extra : extras)
        heading += std::string(" + ") + (extra.tapped ? "2 × " : "") + number(extra.voltage) + " В, " +
                   number(extra.current) + " А";
    heading += "; " + std::string(coreWords[std::size_t(input.coreType)]) + ", A " + number(input.dimA) + ", B " + number(input.dimB) + ", C " + number(input.dimC);
    if (usesHeight(input.coreType))
        heading += ", H " + number(input.dimH);
    heading += " мм; " + number(sheetThicknessMm[std::size_t(input.sheetThickness)]) + " мм";
    return heading;
}

} // namespace kalyx
