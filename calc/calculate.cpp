#include "design.h"

#include <utility>

namespace kalyx {

PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator)
{
    const DesignInput input = readInput(texts, coreType, sheetThickness, decimalSeparator);
    const InputCheck check = checkInput(input);
    if (check != InputCheck::Passed)
        return InputFailure{check, std::size_t(checkField(check)), checkMessage(check)};
    const DesignCoefficients coefficients = designCoefficients(input);
    const DesignResult design = computeDesign(input, coefficients);
    const WireChoice wires = chooseWires(input, design, coefficients);
    ResultPresentation shown = presentResult(design, decimalSeparator);
    shown.wires = wireSentences(wires, decimalSeparator);
    return DesignReport{input, coefficients, design, wires, std::move(shown)};
}

} // namespace kalyx
