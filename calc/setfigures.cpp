// The winder's own turns and wire: the wire list, the set wire and its current density.

#include "setfigures.h"

#include "figuretext.h"
#include "wiretable.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace kalyx {

// The match is exact, with no tolerance: a diameter that differs from the table's double in its
// last bit gives nullopt, so pass a nominal taken from the table, not a computed diameter.
std::optional<std::size_t> standardWireIndex(double nominal)
{
    const auto wire = std::find_if(std::begin(roundWires), std::end(roundWires),
                                   [nominal](const RoundWire &w) { return w.nominal == nominal; });
    if (wire == std::end(roundWires))
        return std::nullopt;
    return static_cast<std::size_t>(wire - std::begin(roundWires));
}

std::vector<std::string> wireChoiceTexts(std::string_view decimalSeparator)
{
    std::vector<std::string> texts;
    texts.reserve(std::size(roundWires) + 1);
    texts.emplace_back(designWireChoice);
    for (const RoundWire &wire : roundWires) {
        texts.push_back(nominalDiameterText(wire.nominal, decimalSeparator) + " (" +
                        overallDiameterText(wire.grade2, decimalSeparator) + ")");
    }
    return texts;
}

// For 1.5 A in a 0.8 mm wire the square is 0.64, the area about 0.503 mm² and the density about
// 2.98 A/mm². A nominal of zero would divide by a zero area.
double currentDensity(double current, double nominal)
{
    const double square = nominal * nominal;
    const double timesPi = std::numbers::pi * square;
    const double area = timesPi / 4;
    return current / area;
}

// Rounding happens only in the text, so densities of 2.98 and 3.02 both read 3,0.
PlanRow densityRow(double density, double designDensity, std::string_view decimalSeparator)
{
    return {std::string(densityCaption), decimalsText(density, 1, decimalSeparator) + " при расчётной " +
                                          decimalsText(designDensity, 1, decimalSeparator)};
}

} // namespace kalyx
