#pragma once

// The secondaries wound after the main window's one: windings III to VI, in the
// order they are wound. A tapped winding is two equal halves in series, each of
// the row's voltage and carrying the row's current.

#include "fieldrange.h"

#include <array>
#include <string_view>

namespace kalyx {

struct ExtraWinding {
    double voltage = 6.3; // V, of each half when tapped
    double current = 1;   // A
    bool tapped = false;  // a centre tap

    friend bool operator==(const ExtraWinding &, const ExtraWinding &) = default;
};

inline constexpr int maxExtraWindings = 4;

// The windings' numbers, the primary's first: I, II, then the extra windings.
inline constexpr std::array<std::string_view, 2 + maxExtraWindings> windingNumerals = {
    "I", "II", "III", "IV", "V", "VI"};
inline constexpr FieldRange extraVoltageRange{1, 1000, 0.1, 2};
inline constexpr FieldRange extraCurrentRange{0.01, 100, 0.1, 2};

} // namespace kalyx
