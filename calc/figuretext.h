#pragma once

// How every text of the calculation writes a number: the shortest form of 15
// significant digits, or a fixed number of decimals; from 10^15 on in the
// exponent form, and a dash for a value that is not a finite number. UTF-8,
// the decimal separator a parameter, no global state.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kalyx {

// What every text writes in place of a value that is not a finite number (an
// infinity or NaN): a dash, never "inf" or "nan".
inline constexpr std::string_view noValueText = "\u2014";

// From this power of ten on, a figure is written in the exponent form «1E+15».
inline constexpr int exponentFormPower = 15;
inline constexpr double exponentFormFrom = [] {
    double value = 1;
    for (int i = 0; i < exponentFormPower; ++i)
        value *= 10;
    return value;
}();

// At most 15 significant digits, shortest form, no grouping; from 10^15 on in
// exponent form ("1.23456789012346E+15"); noValueText for a value that is not
// finite.
std::string numberText(double value, std::string_view decimalSeparator);

// A finite value with a fixed number of decimals, correctly rounded as printf
// rounds it, with a point: "0.566". The building block of the forms below and
// of the wire table's diameters.
std::string fixedPointText(double value, int decimals);

// A figure written with a point, its point replaced by the separator.
std::string withSeparator(std::string text, std::string_view decimalSeparator);

// A figure with a fixed number of decimals and the given separator; from
// 10^15 on in numberText's form, and noValueText for one that is not a finite
// number.
std::string decimalsText(double value, int decimals, std::string_view decimalSeparator);

// The same for a figure that may not be there.
std::string optionalText(const std::optional<double> &value, int decimals, std::string_view decimalSeparator);

// One string from its parts, allocated once.
std::string joined(std::initializer_list<std::string_view> parts);

} // namespace kalyx
