#pragma once

// How every text of the calculation writes a number: the shortest form of 15
// significant digits, or a fixed number of decimals rounded in the direction
// the text asks for (to the nearest, cut as the result labels are, or up on
// the grid of the bound it stands beside); from 10^15 on in the exponent
// form, and a dash for a value that is not a finite number. UTF-8, the
// decimal separator a parameter, no global state.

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

// How a figure meets the grid of its decimals.
enum class Rounding {
    // To the nearest, as printf rounds the double: «0,566».
    Nearest,
    // Cut as the result labels are, floor(value × 10^d) ÷ 10^d in doubles,
    // and written in the shortest form: 0.29 × 100 is 28.999999999999996, so
    // 0.29 reads «0,28», and 2 reads «2».
    Cut,
    // Up, on the value as written at 15 significant digits, so that a figure
    // the least above a grid line reads above it while the double nearest
    // 0,07 still reads «0,07»; a negative value is cut towards zero.
    Up,
};

// The one formatter of fixed decimals: the figure on the grid of `decimals`
// decimals, rounded as told, with the given separator; from 10^15 on in
// numberText's form, and noValueText for one that is not a finite number.
std::string figureText(double value, int decimals, Rounding rounding, std::string_view decimalSeparator);

// The same rounded to the nearest, as most figures are.
inline std::string decimalsText(double value, int decimals, std::string_view decimalSeparator)
{
    return figureText(value, decimals, Rounding::Nearest, decimalSeparator);
}

// Cuts (never rounds) to the decimals of the scale: floor(value × scale) ÷ scale.
// A finite value so large that value × scale leaves the doubles is a whole
// number already and comes back as it is, never as an infinity.
double truncateForDisplay(double value, double scale);

// The double nearest to the value as numberText writes it, at 15 significant
// digits: what a verdict against a bound compares, so that a figure and its
// bound never read otherwise than the verdict says.
double writtenValue(double value);

// How many decimals numberText writes of a bound: 3 for 9,371, 0 for 40.
int decimalsShown(double bound);

// A figure beside its bound, «9,373 из 9,371»: rounded up on the bound's grid
// as written, as many decimals as the bound shows and at least two.
std::string aboveBoundText(double figure, double bound, std::string_view decimalSeparator);

// The same for a figure that may not be there.
std::string optionalText(const std::optional<double> &value, int decimals, std::string_view decimalSeparator);

// One string from its parts, allocated once.
std::string joined(std::initializer_list<std::string_view> parts);

} // namespace kalyx
