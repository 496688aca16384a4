#include "press.h"

#include <utility>

namespace kalyx {
namespace {

PlanPresentation presentPlan(const CoilPlan &plan, std::string_view separator)
{
    PlanPresentation shown;
    shown.texts = planTexts(plan, plan.assumptions, separator);
    shown.copied = planSection(shown.texts);
    shown.section = coilSection(plan);
    shown.drawing = drawingLabels(plan, separator);
    shown.secondaryVoltageLines = secondaryVoltageLines(plan, separator);
    shown.fitSentence = fitSentence(plan, separator);
    shown.totalPowerSentence = totalPowerSentence(plan, separator);
    return shown;
}

} // namespace

PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator, const PlanAssumptions &assumptions,
                       std::span<const ExtraWinding> extras)
{
    const DesignInput input = readInput(texts, coreType, sheetThickness, decimalSeparator);
    const InputCheck check = checkInput(input);
    if (check != InputCheck::Passed) {
        const InputBound bound = brokenBound(input, check);
        return InputFailure{check, std::size_t(checkField(check)), checkMessage(check, bound), inputErrorTitle, bound};
    }
    const DesignCoefficients coefficients = designCoefficients(input);
    const DesignResult design = computeDesign(input, coefficients);
    const WireChoice wires = chooseWires(design, coefficients);
    ResultPresentation shown = presentResult(design, decimalSeparator);
    DesignReport report{input,
                        coefficients,
                        design,
                        wires,
                        {},
                        std::move(shown),
                        wireSentences(wires, decimalSeparator),
                        {},
                        std::string(decimalSeparator)};
    report.plan = planCoil(report, assumptions, extras);
    report.planShown = presentPlan(report.plan, decimalSeparator);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        report.readInPart[i] = digitsAfterNumber(texts[i], decimalSeparator);
        report.readNumbers[i] = numberText(input.*fieldValue(i), decimalSeparator);
    }
    return report;
}

CoilPlan planCoil(const DesignReport &report, const PlanAssumptions &assumptions,
                  std::span<const ExtraWinding> extras, std::span<const SetFigures> setFigures)
{
    if (extras.empty()) {
        CoilPlan plan = planCoil(report.input, report.design, report.wires.primary, report.wires.secondary,
                                 assumptions, setFigures);
        plan.designDensity = report.coefficients.currentDensity;
        return plan;
    }
    return planCoil(report.input, designWindingSet(report.input, extras), assumptions, setFigures);
}

void replan(DesignReport &report, const PlanAssumptions &assumptions, std::span<const ExtraWinding> extras,
            std::span<const SetFigures> setFigures)
{
    report.plan = planCoil(report, assumptions, extras, setFigures);
    report.planShown = presentPlan(report.plan, report.decimalSeparator);
}

} // namespace kalyx
