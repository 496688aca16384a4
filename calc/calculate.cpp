#include "design.h"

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
    return DesignReport{input, coefficients, design, chooseWires(input, design, coefficients),
                        presentResult(design, decimalSeparator)};
}

} // namespace kalyx
