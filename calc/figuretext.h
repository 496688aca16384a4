#pragma once

// The figure forms the plan's texts share: a figure with a fixed number of
// decimals, and one text from its parts. UTF-8, the decimal separator a
// parameter, no global state.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kalyx {

// A figure with a fixed number of decimals, correctly rounded as printf rounds
// it, with the given separator; from 10^15 on in the result labels' form
// (numberText), and «—» for one that is not a finite number.
std::string decimalsText(double value, int decimals, std::string_view decimalSeparator);

// The same for a figure that may not be there.
std::string optionalText(const std::optional<double> &value, int decimals, std::string_view decimalSeparator);

// One string from its parts, allocated once.
std::string joined(std::initializer_list<std::string_view> parts);

} // namespace kalyx
