#include "design.h"

namespace kalyx {

InputCheck calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness, ResultView &view,
                     std::string_view decimalSeparator)
{
    const DesignInput input = readInput(texts, coreType, sheetThickness);
    const InputCheck check = checkInput(input);
    if (check == InputCheck::Passed)
        presentResult(computeDesign(input), view, decimalSeparator);
    return check;
}

} // namespace kalyx
