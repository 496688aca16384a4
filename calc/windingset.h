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

// U2 × I2, then P + (U × m) × I for each extra winding in order.
double windingSetPower(const DesignInput &input, std::span<const ExtraWinding> extras);

// The computed turns rounded up to a whole turn; a tapped winding to an even
// count, two equal halves: 2 × ⌈n / 2⌉.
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

WindingSetDesign designWindingSet(const DesignInput &input, std::span<const ExtraWinding> extras);

} // namespace kalyx
