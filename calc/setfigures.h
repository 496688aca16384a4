#pragma once

// What the winder sets for one winding in place of the design's figures: the
// turns he will wind and the wire he has on the reel, one strand of a nominal
// of the standard table. A figure not set stays the design's.
//
//   SetFigures --wholeTurns (windingset.h), setWire--> the turns and wire the plan lays
//   the set wire and the winding's current --currentDensity, densityRow-->
//       «Плотность тока (А/мм²) : 3,0 при расчётной 4,7»
//
// Plain values and pure functions; the texts take the decimal separator as a
// parameter and are UTF-8.

#include "fieldrange.h"
#include "planrow.h"
#include "wires.h"
#include "wiretable.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalyx {

struct SetFigures {
    std::optional<double> turns;     // whole turns; of a tapped winding the whole winding, even
    std::optional<std::size_t> wire; // index of the nominal in the standard wire table

    friend bool operator==(const SetFigures &, const SetFigures &) = default;
};

// The turns a winder may set: whole turns, up to far beyond any real winding.
inline constexpr FieldRange setTurnsRange{1, 100000, 1, 0};

// How many wires the table holds, and the index of a nominal diameter in it
// (none for a figure that is not one of its nominals).
constexpr std::size_t standardWireCount() { return std::size(roundWires); }
std::optional<std::size_t> standardWireIndex(double nominal);

// The wire of an index below standardWireCount() as one strand: its nominal
// copper diameter and its grade 2 overall diameter.
constexpr StandardWire setWire(std::size_t index)
{
    const RoundWire &wire = roundWires[index];
    return {1, wire.nominal, wire.grade2};
}

// The wire list a winder picks from: designWireChoice first, then every nominal
// as the standard wire's text writes it, a blank, and its overall diameter in
// brackets, «0,80 (0,884)»; entry i + 1 is the wire of index i.
inline constexpr std::string_view designWireChoice = "как в расчёте";
std::vector<std::string> wireChoiceTexts(std::string_view decimalSeparator);

// A/mm² in a wire of that nominal diameter, one strand: I / ((π × (d × d)) / 4).
double currentDensity(double current, double nominal);

// «Плотность тока (А/мм²)» with «3,0 при расчётной 4,7»: the density in the set
// wire beside the design's density coefficient, one decimal each.
inline constexpr std::string_view densityCaption = "Плотность тока (А/мм²)";
PlanRow densityRow(double density, double designDensity, std::string_view decimalSeparator);

// What follows a set figure in the texts: «Витков : 133 (задано)».
inline constexpr std::string_view setMark = " (задано)";

} // namespace kalyx
