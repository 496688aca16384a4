#include "press.h"

#include <utility>

namespace kalyx {

PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator, const PlanAssumptions &assumptions)
{
    const DesignInput input = readInput(texts, coreType, sheetThickness, decimalSeparator);
    const InputCheck check = checkInput(input);
    if (check != InputCheck::Passed) {
        const InputBound bound = brokenBound(input, check);
        InputFailure failure{check, std::size_t(checkField(check)), checkMessage(check, bound), inputErrorTitle, bound, {}};
        if (check == InputCheck::DimH && !usesHeight(coreType))
            failure.hint = ringHeightHint(bound, decimalSeparator);
        return failure;
    }
    const DesignCoefficients coefficients = designCoefficients(input);
    const DesignResult design = computeDesign(input, coefficients);
    const WireChoice wires = chooseWires(input, design, coefficients);
    ResultPresentation shown = presentResult(design, decimalSeparator);
    shown.wires = wireSentences(wires, decimalSeparator);
    const CoilPlan plan = planCoil(input, design, wires.primary, wires.secondary, assumptions);
    DesignReport report{input, coefficients, design, wires, plan, std::move(shown)};
    for (std::size_t i = 0; i < texts.size(); ++i)
        report.readInPart[i] = digitsAfterNumber(texts[i], decimalSeparator);
    return report;
}

CoilPlan planCoil(const DesignReport &report, const PlanAssumptions &assumptions)
{
    return planCoil(report.input, report.design, report.wires.primary, report.wires.secondary, assumptions);
}

} // namespace kalyx
