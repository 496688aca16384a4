// The result texts: values cut to one or two decimals and written with the
// caller's decimal separator, and the core-power warning.

#include "design.h"

#include <cmath>

namespace kalyx {

// The core warning is the inverse of the design's coreSufficient flag; the texts come from walking
// the resultLines table.
ResultPresentation presentResult(const DesignResult &result, std::string_view decimalSeparator)
{
    ResultPresentation shown;
    shown.coreWarning = !result.coreSufficient;
    for (const ResultLine &line : resultLines) {
        // The slot is chosen by the line's own result, not by its place in resultLines, so
        // reordering that table leaves each text where it was.
        shown.texts[std::size_t(line.result)] =
            figureText(result.*line.value, line.decimals, Rounding::Cut, decimalSeparator);
    }
    return shown;
}

// The enumerator is the index into sheetThicknessMm, so both must keep the same order.
std::string sheetThicknessText(SheetThickness thickness, std::string_view decimalSeparator)
{
    return numberText(sheetThicknessMm[std::size_t(thickness)], decimalSeparator) + " мм";
}

// With a comma separator, 220 V to a tapped 12 V at 2 A plus an extra 18 V at 1.5 A begins «220 В
// → 2 × 12 В, 2 А + 18 В, 1,5 А», followed by the core.
std::string designHeading(const DesignInput &input, std::string_view decimalSeparator,
                          std::span<const ExtraWinding> extras, bool secondaryTapped)
{
    const auto number = [decimalSeparator](double value) { return numberText(value, decimalSeparator); };
    std::string heading = number(input.primaryVoltage) + " В → " + (secondaryTapped ? "2 × " : "") +
                          number(input.secondaryVoltage) + " В, " + number(input.loadCurrent) + " А";
    for (const ExtraWinding &extra : extras)
        heading += std::string(" + ") + (extra.tapped ? "2 × " : "") + number(extra.voltage) + " В, " +
                   number(extra.current) + " А";
    heading += "; " + std::string(coreWords[std::size_t(input.coreType)]) + ", A " + number(input.dimA) + ", B " + number(input.dimB) + ", C " + number(input.dimC);
    // H appears just for core types that use a height; for others input.dimH is ignored here.
    if (usesHeight(input.coreType))
        heading += ", H " + number(input.dimH);
    heading += " мм; " + sheetThicknessText(input.sheetThickness, decimalSeparator);
    return heading;
}

} // namespace kalyx
