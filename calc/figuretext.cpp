/*
 * Turns doubles into the text a user reads, through std::to_chars and char buffers, so the process
 * locale has no say. numberText takes the shortest digits apart and lays them out itself, while
 * fixedPointText leaves the layout to std::to_chars. Both work with a point, and the caller's
 * separator goes in last, through withSeparator. decimalsText picks one of the two by the size of
 * the value, and optionalText adds the case of a missing one.
 */
#include "figuretext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace kalyx {
namespace {

constexpr int significantDigits = 15;

} // namespace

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
    // Shortest scientific form needs at most 17 digits, a point and "e-324", so 64 characters
    // always do and the error code is not looked at.
    char scientific[64];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                    std::chars_format::scientific).ptr;
    const char *e = std::find(static_cast<const char *>(scientific), end, 'e');
    // The length before 'e' counts the point too, hence the + 1. 0.1 + 0.2 gives
    // "3.0000000000000004e-01", 18 characters, and is written again with 14 decimals.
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
    // That second pass pads with zeros: "3.00000000000000" shrinks to "3". One digit has to stay
    // for front() below.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const std::string_view significant(digits, count);

    int exponent = 0;
    // std::from_chars takes no plus sign, so reading starts past both 'e' and the sign, which is
    // applied afterwards.
    std::from_chars(e + 2, end, exponent);
    if (e[1] == '-')
        exponent = -exponent;

    std::string text;
    if (value < 0)
        text += '-';
    // The exponent is the one after rounding: 999999999999999.9 has become 1.00000000000000e+15
    // and is written "1E+15".
    if (exponent >= exponentFormPower) {
        text += significant.front();
        if (count > 1) {
            text += '.';
            text += significant.substr(1);
        }
        text += "E+";
        char power[8];
        text.append(power, std::to_chars(power, power + sizeof power, exponent).ptr);
    } else if (exponent >= 0) {
        // 1500 has digits "15" and exponent 3, so 4 whole digits: two zeros are added. 12.5 has
        // "125" and exponent 1: the point goes after "12".
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= wholeDigits) {
            text += significant;
            text.append(wholeDigits - count, '0');
        } else {
            text += significant.substr(0, wholeDigits);
            text += '.';
            text += significant.substr(wholeDigits);
        }
    } else {
        text += "0.";
        // 0.05 has exponent -2, which puts one zero between the point and the 5.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += significant;
    }
    return withSeparator(std::move(text), decimalSeparator);
}

std::string fixedPointText(double value, int decimals)
{
    // Below 10^15 the whole part takes at most 16 characters with its sign, the
    // largest double 310; the fraction of a four-digit resistance at most
    // 3 + 324 digits.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // An empty string means the buffer was too short; decimalsText turns it into noValueText.
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

std::string withSeparator(std::string text, std::string_view decimalSeparator)
{
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::string decimalsText(double value, int decimals, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(noValueText);
    if (value >= exponentFormFrom) // from here on a figure takes the result labels' form
        return numberText(value, separator);
    std::string text = fixedPointText(value, decimals);
    if (text.empty())
        return std::string(noValueText);
    return withSeparator(std::move(text), separator);
}

std::string optionalText(const std::optional<double> &value, int decimals, std::string_view separator)
{
    return value ? decimalsText(*value, decimals, separator) : std::string(noValueText);
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

} // namespace kalyx
