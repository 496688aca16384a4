#pragma once

// What the plan window calls a winding's figures: the headings of the extra
// windings' columns, and one winding's figure as a screen reader and the
// reasons a design file is refused name it, «Обмотка III, напряжение (В)».

#include <cstddef>
#include <string_view>

class QString;

namespace windingnames {

inline constexpr std::string_view voltageHeading = "Напряжение (В)";
inline constexpr std::string_view currentHeading = "Ток нагрузки (А)";
inline constexpr std::string_view tapHeading = "отвод от середины";

// The figure under heading of the winding with the numeral at index (0 is I,
// the primary): «Обмотка III, напряжение (В)», the heading's first letter in
// lower case.
QString figureName(std::size_t index, std::string_view heading);

} // namespace windingnames
