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

WireChoice chooseWires(const DesignResult &result, const DesignCoefficients &coefficients)
{
    WireChoice choice;
    choice.primary = {standardWire(result.primaryWireDiameter), wholeTurns(result.primaryTurns)};
    choice.secondary = {standardWire(result.secondaryWireDiameter), wholeTurns(result.secondaryTurns)};

    // Copper of one winding, mm²: N · k · π D² / 4 taken left to right,
    // ((((N × k) × π) × (D × D)) / 4). The fill is (primary + secondary) /
    // (windowArea × 100), the window taken from cm² to mm².
    const auto copper = [](const WindingWire &winding) {
        const double conductors = winding.turns * winding.wire.strands;
        const double timesPi = conductors * std::numbers::pi;
        const double square = winding.wire.nominal * winding.wire.nominal;
        const double timesSquare = timesPi * square;
        return timesSquare / 4;
    };
    const auto refused = [](const WindingWire &winding) { return winding.wire.strands == 0; };
    const bool windowKnown = result.windowArea > 0 && std::isfinite(result.windowArea);
    if (windowKnown && !refused(choice.primary) && !refused(choice.secondary)) {
        const double copperArea = copper(choice.primary) + copper(choice.secondary);
        const double windowMm2 = result.windowArea * 100;
        choice.fill = copperArea / windowMm2;
    } else {
        choice.fill = std::numeric_limits<double>::quiet_NaN();
    }

    // Coefficients looked up for a power that is not a number allow nothing.
    choice.allowedFill = std::isnan(result.secondaryPower) ? std::numeric_limits<double>::quiet_NaN()
                                                         : coefficients.windowFill;
    // Written so that an unknown fill or allowance counts as overfilled.
    choice.overfilled = !(choice.fill <= choice.allowedFill);
    return choice;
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

// From here on a fill is written in its shortest form: its hundredths would
// pass the doubles' whole numbers.
constexpr double hundredthsBelow = 1e13;

// The value to two decimals, rounded up or cut, after its decimal value of 15
// significant digits, the one the results are written from: 0.26, held as
// 0.26000000000000001, stays 0,26 either way, and 0.29 is cut to 0,29.
std::string hundredthsText(double value, bool roundUp, std::string_view decimalSeparator)
{
    if (!std::isfinite(value) || std::fabs(value) >= hundredthsBelow)
        return numberText(value, decimalSeparator);
    const double scaled = value * 100;
    double hundredths = roundUp ? std::ceil(scaled) : std::floor(scaled);
    // One hundredth less up, or more down, when that is the value itself.
    const double neighbour = roundUp ? hundredths - 1 : hundredths + 1;
    if (numberText(neighbour / 100, ".") == numberText(value, "."))
        hundredths = neighbour;
    if (hundredths == 0)
        hundredths = 0; // no sign on a zero

    return withSeparator(fixedPointText(hundredths / 100, 2), decimalSeparator);
}

// The fill rounded up and its allowance cut, so that a fill the least above
// the allowance always reads above it.
Sentence windowFillSentence(const WireChoice &plan, std::string_view decimalSeparator)
{
    return sentence(windowFillCaption, joined({hundredthsText(plan.fill, true, decimalSeparator), " из допустимых ",
                                               hundredthsText(plan.allowedFill, false, decimalSeparator)}));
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
