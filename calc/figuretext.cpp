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

namespace {

// The 15 significant digits of a finite magnitude above zero, the first of
// them at the power of ten `exponent`: 0.07 gives "700000000000000" at −2.
struct Significant {
    std::string digits;
    int exponent = 0;
};

Significant significant(double magnitude)
{
    char scientific[64];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                    std::chars_format::scientific, significantDigits - 1).ptr;
    const char *e = std::find(static_cast<const char *>(scientific), end, 'e');
    Significant s;
    for (const char *d = scientific; d < e; ++d)
        if (*d != '.')
            s.digits += *d;
    std::from_chars(e + 2, end, s.exponent);
    if (e[1] == '-')
        s.exponent = -s.exponent;
    return s;
}

// The magnitude as written at 15 significant digits, on the grid of
// `decimals` decimals: cut there, or raised to the next grid line when a digit
// below the grid is not zero. With a point: "9.373".
std::string onDecimalGrid(double magnitude, int decimals, bool up)
{
    // The magnitude in units of the grid, as decimal digits. A zero is put in
    // as a character: GCC 12 at -O3 warns falsely of an overlapping copy when
    // a literal is assigned here.
    std::string units;
    if (magnitude == 0) {
        units.assign(1, '0');
    } else {
        const Significant s = significant(magnitude);
        const int kept = s.exponent + decimals + 1; // digits at or above the grid
        const int count = int(s.digits.size());
        bool below = false;
        if (kept >= count) {
            units = s.digits + std::string(std::size_t(kept - count), '0');
        } else if (kept <= 0) {
            units.assign(1, '0');
            below = true;
        } else {
            units = s.digits.substr(0, std::size_t(kept));
            below = s.digits.find_first_not_of('0', std::size_t(kept)) != std::string::npos;
        }
        if (up && below) {
            std::size_t at = units.size();
            while (at > 0 && units[at - 1] == '9')
                units[--at] = '0';
            if (at == 0)
                units.insert(units.begin(), '1');
            else
                ++units[at - 1];
        }
        const std::size_t lead = units.find_first_not_of('0');
        units.erase(0, lead == std::string::npos ? units.size() - 1 : lead);
    }
    if (decimals <= 0)
        return units;
    if (units.size() <= std::size_t(decimals))
        units.insert(0, std::size_t(decimals) + 1 - units.size(), '0');
    units.insert(units.size() - std::size_t(decimals), 1, '.');
    return units;
}

} // namespace

double truncateForDisplay(double value, double scale)
{
    const double scaled = value * scale;
    if (std::isinf(scaled) && std::isfinite(value))
        return value; // beyond 2^52 every double is whole: there is nothing to cut
    const double whole = std::floor(scaled);
    return whole / scale;
}

std::string figureText(double value, int decimals, Rounding rounding, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(noValueText);
    if (rounding == Rounding::Cut) {
        double scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        return numberText(truncateForDisplay(value, scale), separator);
    }
    // From here on a figure takes the result labels' form; a figure rounded
    // up on its bound's grid below zero too.
    if (value >= exponentFormFrom || (rounding == Rounding::Up && value <= -exponentFormFrom))
        return numberText(value, separator);
    std::string text;
    if (rounding == Rounding::Up) {
        const bool negative = value < 0;
        text = onDecimalGrid(std::fabs(value), decimals, !negative);
        if (negative && text.find_first_not_of("0.") != std::string::npos)
            text.insert(0, 1, '-');
    } else {
        text = fixedPointText(value, decimals);
    }
    if (text.empty())
        return std::string(noValueText);
    return withSeparator(std::move(text), separator);
}

double writtenValue(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char scientific[64];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific,
                                    significantDigits - 1).ptr;
    double written = value;
    std::from_chars(scientific, end, written);
    return written;
}

int decimalsShown(double bound)
{
    const std::string text = numberText(bound, ".");
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.find('E') != std::string::npos)
        return 0;
    return int(text.size() - point - 1);
}

std::string aboveBoundText(double figure, double bound, std::string_view separator)
{
    return figureText(figure, std::max(2, decimalsShown(bound)), Rounding::Up, separator);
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
