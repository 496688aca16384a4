// The wire rules: the standard wire, whole turns and the window fill.

#include "wires.h"

#include "design.h"
#include "figuretext.h"
#include "wiretable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <utility>

namespace kalyx {
namespace {

constexpr bool seriesIsOrdered()
{
    for (std::size_t i = 0; i < std::size(roundWires); ++i) {
        const RoundWire &w = roundWires[i];
        if (!(w.nominal < w.grade1 && w.grade1 < w.grade2))
            return false;
        if (i > 0 && !(roundWires[i - 1].nominal < w.nominal && roundWires[i - 1].grade2 < w.grade2))
            return false;
    }
    return true;
}

// The search below relies on the order; the strand rule on the last entry.
static_assert(seriesIsOrdered());
static_assert(std::size(roundWires) == 49);
static_assert(roundWires[0].nominal == 0.020 && std::end(roundWires)[-1].nominal == 5.000);

constexpr double largestSingleWire = 5.000;
constexpr double strandSizing = 2.5; // k = ceil((d / 2.5)²) strands of at most about 2.5 mm

// The smallest nominal diameter not below d. The comparison is made on the
// doubles: the entry's double stands for its decimal, and as no double lies
// between a decimal and its nearest double, a computed diameter picks the entry
// exactly when it does not exceed the decimal the entry stands for.
const RoundWire &smallestNotBelow(double d)
{
    const auto wire = std::find_if(std::begin(roundWires), std::end(roundWires),
                                   [d](const RoundWire &w) { return d <= w.nominal; });
    // standardWire asks for no more than 5.000 mm; the last entry stands guard.
    return wire != std::end(roundWires) ? *wire : std::end(roundWires)[-1];
}

// Three decimals, correctly rounded ("0.566"), with a point.
std::string threeDecimals(double value)
{
    if (!std::isfinite(value))
        return std::string(noValueText);
    return fixedPointText(value, 3);
}

} // namespace

StandardWire standardWire(double computedDiameter)
{
    if (!std::isfinite(computedDiameter))
        return noStandardWire;
    StandardWire wire;
    double strandDiameter = computedDiameter;
    if (computedDiameter > largestSingleWire) {
        const double ratio = computedDiameter / strandSizing;
        const double squared = ratio * ratio;
        if (std::isinf(squared))
            return noStandardWire; // more strands than a double counts
        wire.strands = std::ceil(squared);
        const double root = std::sqrt(wire.strands);
        strandDiameter = computedDiameter / root;
    }
    const RoundWire &standard = smallestNotBelow(strandDiameter);
    wire.nominal = standard.nominal;
    wire.overall = standard.grade2;
    return wire;
}

double windowFill(std::span<const WindingWire> windings, double windowArea)
{
    // Copper of one winding, mm²: N · k · π D² / 4 taken left to right,
    // ((((N × k) × π) × (D × D)) / 4). The fill is the sum over the windings,
    // in their order, over (windowArea × 100), the window taken from cm² to mm².
    const auto copper = [](const WindingWire &winding) {
        const double conductors = winding.turns * winding.wire.strands;
        const double timesPi = conductors * std::numbers::pi;
        const double square = winding.wire.nominal * winding.wire.nominal;
        const double timesSquare = timesPi * square;
        return timesSquare / 4;
    };
    const auto refused = [](const WindingWire &winding) { return winding.wire.strands == 0; };
    const bool windowKnown = windowArea > 0 && std::isfinite(windowArea);
    if (!windowKnown || windings.empty() || std::any_of(windings.begin(), windings.end(), refused))
        return std::numeric_limits<double>::quiet_NaN();
    double copperArea = copper(windings.front());
    for (std::size_t i = 1; i < windings.size(); ++i)
        copperArea = copperArea + copper(windings[i]);
    const double windowMm2 = windowArea * 100;
    return copperArea / windowMm2;
}

WireChoice chooseWires(const WindingWire &primary, const WindingWire &secondary, double fill,
                       const DesignResult &result, const DesignCoefficients &coefficients)
{
    WireChoice choice;
    choice.primary = primary;
    choice.secondary = secondary;
    choice.fill = fill;
    // Coefficients looked up for a power that is not a number allow nothing.
    choice.allowedFill = std::isnan(result.secondaryPower) ? std::numeric_limits<double>::quiet_NaN()
                                                         : coefficients.windowFill;
    // On the figures as written, so that a fill that reads as its allowance is
    // none over it; and so that an unknown fill or allowance counts as overfilled.
    choice.overfilled = !(writtenValue(choice.fill) <= writtenValue(choice.allowedFill));
    return choice;
}

WireChoice chooseWires(const DesignResult &result, const DesignCoefficients &coefficients)
{
    const WindingWire primary{standardWire(result.primaryWireDiameter), wholeTurns(result.primaryTurns)};
    const WindingWire secondary{standardWire(result.secondaryWireDiameter), wholeTurns(result.secondaryTurns)};
    const WindingWire both[] = {primary, secondary};
    return chooseWires(primary, secondary, windowFill(both, result.windowArea), result, coefficients);
}

std::string nominalDiameterText(double nominal, std::string_view decimalSeparator)
{
    // The series writes a third decimal only where it is not zero.
    std::string text = threeDecimals(nominal);
    if (text.size() > 4 && text.back() == '0' && text[text.size() - 4] == '.')
        text.pop_back();
    return withSeparator(std::move(text), decimalSeparator);
}

std::string overallDiameterText(double overall, std::string_view decimalSeparator)
{
    return withSeparator(threeDecimals(overall), decimalSeparator);
}

namespace {

Sentence sentence(std::string_view caption, std::string value)
{
    std::string line = joined({caption, ": ", value});
    return {std::string(caption), std::move(value), std::move(line)};
}

constexpr std::string_view standardWireCaption = "Стандартный провод";
constexpr std::string_view wholeTurnsCaption = "Целых витков";
constexpr std::string_view windowFillCaption = "Заполнение окна медью";

Sentence standardWireSentence(const StandardWire &wire, std::string_view decimalSeparator)
{
    return sentence(standardWireCaption, wireText(wire, decimalSeparator));
}

Sentence wholeTurnsSentence(double turns, std::string_view decimalSeparator)
{
    return sentence(wholeTurnsCaption, numberText(turns, decimalSeparator));
}

} // namespace

std::string standardWireText(const StandardWire &wire, std::string_view decimalSeparator)
{
    return standardWireSentence(wire, decimalSeparator).line;
}

std::string wireText(const StandardWire &wire, std::string_view decimalSeparator)
{
    std::string text;
    if (wire.strands == 0)
        return "не подбирается";
    if (wire.strands != 1) {
        text += numberText(wire.strands, decimalSeparator);
        text += " × ";
    }
    text += nominalDiameterText(wire.nominal, decimalSeparator);
    text += " мм, по эмали до ";
    text += overallDiameterText(wire.overall, decimalSeparator);
    text += " мм";
    return text;
}

std::string wholeTurnsText(double turns, std::string_view decimalSeparator)
{
    return wholeTurnsSentence(turns, decimalSeparator).line;
}

namespace {

// The allowance as written, with two decimals at least, and the fill rounded
// up on its grid, so that a fill the least above the allowance always reads
// above it and one that reads as the allowance is none.
Sentence windowFillSentence(const WireChoice &plan, std::string_view decimalSeparator)
{
    const int decimals = std::max(2, decimalsShown(plan.allowedFill));
    return sentence(windowFillCaption,
                    joined({figureText(plan.fill, decimals, Rounding::Up, decimalSeparator), " из допустимых ",
                            figureText(plan.allowedFill, decimals, Rounding::Nearest, decimalSeparator)}));
}

} // namespace

std::string windowFillText(const WireChoice &plan, std::string_view decimalSeparator)
{
    return windowFillSentence(plan, decimalSeparator).line;
}

WireSentences wireSentences(const WireChoice &choice, std::string_view decimalSeparator)
{
    WireSentences sentences;
    sentences.primaryWire = standardWireSentence(choice.primary.wire, decimalSeparator);
    sentences.primaryTurns = wholeTurnsSentence(choice.primary.turns, decimalSeparator);
    sentences.secondaryWire = standardWireSentence(choice.secondary.wire, decimalSeparator);
    sentences.secondaryTurns = wholeTurnsSentence(choice.secondary.turns, decimalSeparator);
    sentences.fill = windowFillSentence(choice, decimalSeparator);
    return sentences;
}

} // namespace kalyx
