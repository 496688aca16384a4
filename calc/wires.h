#pragma once

// From the computed design to what is wound: the standard enamelled copper
// wire of each winding, its whole turns, and whether the two windings of
// standard wire still fit the core's window.
//
//   DesignResult + DesignCoefficients
//       --chooseWires (standardWire, wholeTurns)--> WireChoice
//   WireChoice --wireSentences (standardWireText, wholeTurnsText,
//                windowFillText)--> WireSentences
//
// Plain values and pure functions, like the design; the texts take the decimal
// separator as a parameter and are UTF-8. Numbers that are not finite are
// refused rather than carried on: no wire is chosen for them, a fill that
// cannot be known is NaN and flagged, and no text writes "inf" or "nan".

#include "design.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

namespace kalyx {

// One winding's wire: `strands` conductors in parallel, each of a nominal
// diameter of the series, with the grade 2 upper limit of the diameter over
// the enamel. Millimetres. The strand count is a whole number held as a double,
// because absurdly large inputs ask for more strands than an int can count.
struct StandardWire {
    double strands = 1;
    double nominal = 0;
    double overall = 0;
};

// No standard wire: strands 0, no diameters. Its text says so.
inline constexpr StandardWire noStandardWire{0, 0, 0};

// The smallest nominal diameter not below the computed one (0.020 mm at the
// least). Above 5.000 mm, k = ceil((d / 2.5)²) parallel strands, each the
// smallest nominal diameter not below d / sqrt(k). A diameter that is not
// finite, or so large (about 3.4e154 mm on) that its strand count leaves the
// doubles, is refused: noStandardWire.
StandardWire standardWire(double computedDiameter);

// The computed turns rounded up to a whole turn. Turns that are not finite stay
// so, and their text is noValueText.
inline double wholeTurns(double turns) { return std::ceil(turns); }

struct WindingWire {
    StandardWire wire;
    double turns = 0; // whole turns
};

struct WireChoice {
    WindingWire primary;
    WindingWire secondary;
    double fill = 0;        // copper of both windings in standard wire over the window area
    double allowedFill = 0; // the design's window fill coefficient
    bool overfilled = false; // fill above allowedFill, or either of them unknown
};

// The allowed fill is the window fill coefficient of the design's
// coefficients. The fill is NaN, unknown, when the window area is not a finite
// positive number or a winding has no standard wire; the allowed fill is NaN
// when the secondary power is. An unknown fill counts as overfilled, as does an
// infinite one: the warning says the wires may not fit, never that they do.
WireChoice chooseWires(const DesignResult &result, const DesignCoefficients &coefficients);
// The same for wires already chosen, with their fill, for the design the
// result and its coefficients are.
WireChoice chooseWires(const WindingWire &primary, const WindingWire &secondary, double fill,
                       const DesignResult &result, const DesignCoefficients &coefficients);

// The copper of these windings in standard wire over the window area (cm²);
// NaN, unknown, when the area is not a finite positive number or a winding
// has no standard wire.
double windowFill(std::span<const WindingWire> windings, double windowArea);

// «Стандартный провод: 0,50 мм, по эмали до 0,566 мм», with strands
// «Стандартный провод: 3 × 2,24 мм, по эмали до 2,355 мм»; for
// noStandardWire «Стандартный провод: не подбирается».
std::string standardWireText(const StandardWire &wire, std::string_view decimalSeparator);
// The same after «Стандартный провод: »: «0,50 мм, по эмали до 0,566 мм».
std::string wireText(const StandardWire &wire, std::string_view decimalSeparator);

// «Целых витков: 1996». The separator shows only in the exponent form of
// counts from 10^15 on.
std::string wholeTurnsText(double turns, std::string_view decimalSeparator);

// «Заполнение окна медью: 0,27 из допустимых 0,26»: both with two decimals,
// the fill rounded up and the coefficient cut, so that any excess shows;
// noValueText for either when it is unknown. The warning below goes on a
// line of its own when the choice is overfilled and the coil's plan has no
// verdict of its own.
std::string windowFillText(const WireChoice &plan, std::string_view decimalSeparator);

inline constexpr std::string_view overfillWarningText = "Провода могут не уместиться в окне сердечника.";

// A sentence as its caption and its value, «Целых витков» and «1996», so that a
// table can set the two in their own columns, and as the one line a tooltip
// shows, «Целых витков: 1996».
struct Sentence {
    std::string caption;
    std::string value;
    std::string line;
};

// Those sentences of one choice, as the tooltips, the copied design and the
// winding sheet show them.
struct WireSentences {
    Sentence primaryWire;
    Sentence primaryTurns;
    Sentence secondaryWire;
    Sentence secondaryTurns;
    Sentence fill;
};

WireSentences wireSentences(const WireChoice &choice, std::string_view decimalSeparator);

// The pieces of those sentences, for tables that lay them out themselves;
// noValueText for a diameter that is not finite.
std::string nominalDiameterText(double nominal, std::string_view decimalSeparator); // "0,50", "0,224", "2,00"
std::string overallDiameterText(double overall, std::string_view decimalSeparator); // "0,566"

} // namespace kalyx
