#pragma once

// The design for every secondary together: the main window's one (winding II)
// and the extra windings after it. The primary carries the sum of their
// powers, the coefficients are looked up by that sum and the core must hold
// it; each secondary then takes its own wire and turns.
//
//   DesignInput + the extra windings --windingSetPower--> P
//       --lookupCoefficients, computeDesign (for P)--> DesignResult
//       --secondaryDesign each, standardWire, wholeTurns--> WindingSetDesign
//
// With no extra winding this is the press's own design to the bit. Each step
// is one double operation in the grouping written.

#include "design.h"
#include "windings.h"
#include "wires.h"

#include <cmath>
#include <span>
#include <vector>

namespace kalyx {

// m: a tapped winding is wound for twice the voltage of its halves.
constexpr double voltageMultiple(bool tapped) { return tapped ? 2 : 1; }

// (U2 × m) × I2, then P + (U × m) × I for each extra winding in order; with
// winding II untapped its power is U2 × I2 itself.
double windingSetPower(const DesignInput &input, std::span<const ExtraWinding> extras,
                       bool secondaryTapped = false);

// Whether the design is the one for all windings together, the one the plan
// lays: with an extra winding, or with winding II tapped. Else it is the
// press's own design of one secondary, to the bit.
constexpr bool designedForAll(std::span<const ExtraWinding> extras, bool secondaryTapped)
{
    return secondaryTapped || !extras.empty();
}

// The rule of every tapped winding, the fields, the plan and the design file
// alike: its count is even, two equal halves. The computed turns rounded up
// to a whole turn, a tapped winding's to 2 × ⌈n / 2⌉; a count set odd on a
// tapped winding is laid as the next even one.
inline double wholeTurns(double turns, bool tapped)
{
    if (!tapped)
        return wholeTurns(turns);
    const double half = turns / 2;
    const double halves = std::ceil(half);
    return 2 * halves;
}

// One secondary of the set, II first.
struct SecondaryDesign {
    double voltage = 0; // V, of each half when tapped
    double current = 0; // A
    bool tapped = false;
    double wireSection = 0;  // mm², I / density
    double wireDiameter = 0; // mm
    double turns = 0;        // computed for (U × m) with the secondary drop
    WindingWire wound;       // the standard wire and the whole turns
};

SecondaryDesign secondaryDesign(double voltage, double current, bool tapped, const DesignCoefficients &coefficients,
                                double coreSection);

struct WindingSetDesign {
    DesignCoefficients coefficients; // looked up by the sum of the powers
    // The design for the sum: its secondaryPower is P, its primary carries P,
    // coreSufficient compares the core's power with P, and its secondary
    // figures are those of winding II under these coefficients.
    DesignResult design;
    WindingWire primary;
    std::vector<SecondaryDesign> secondaries; // II, then the extra windings in order
};

// Winding II tapped when `secondaryTapped`, two halves of U2 each carrying I2.
WindingSetDesign designWindingSet(const DesignInput &input, std::span<const ExtraWinding> extras,
                                  bool secondaryTapped = false);

// The standard wires of the primary and winding II in the design for all
// windings, and the fill of every winding's copper in the window.
WireChoice chooseWires(const WindingSetDesign &set);

} // namespace kalyx
