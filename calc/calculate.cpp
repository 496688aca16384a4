#include "press.h"

#include <utility>

namespace kalyx {
namespace {

PlanPresentation presentPlan(const CoilPlan &plan, const Heating &heating, std::string_view separator)
{
    PlanPresentation shown;
    shown.texts = planTexts(plan, heating, plan.assumptions, separator);
    shown.copied = planSection(shown.texts);
    shown.section = coilSection(plan);
    shown.drawing = drawingLabels(plan, separator);
    shown.secondaryVoltageLines = secondaryVoltageLines(plan, separator);
    shown.fitSentence = fitSentence(plan, separator);
    shown.heatingLine = heatingTipLine(heating, separator);
    return shown;
}

} // namespace

PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator, const PlanAssumptions &assumptions)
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
    const CoilPlan plan = planCoil(input, design, wires.primary, wires.secondary, assumptions);
    const Heating heating = estimateHeating(heatingInput(input, coefficients, design, plan));
    DesignReport report{input,
                        coefficients,
                        design,
                        wires,
                        plan,
                        heating,
                        std::move(shown),
                        wireSentences(wires, decimalSeparator),
                        presentPlan(plan, heating, decimalSeparator),
                        std::string(decimalSeparator)};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        report.readInPart[i] = digitsAfterNumber(texts[i], decimalSeparator);
        report.readNumbers[i] = numberText(input.*fieldValue(i), decimalSeparator);
    }
    return report;
}

CoilPlan planCoil(const DesignReport &report, const PlanAssumptions &assumptions)
{
    return planCoil(report.input, report.design, report.wires.primary, report.wires.secondary, assumptions);
}

HeatingInput heatingInput(const DesignInput &input, const DesignCoefficients &coefficients,
                          const DesignResult &design, const CoilPlan &plan)
{
    return {.coreType = input.coreType,
            .sheetThickness = input.sheetThickness,
            .dimA = input.dimA,
            .dimB = input.dimB,
            .dimC = input.dimC,
            .dimH = input.dimH,
            .induction = coefficients.induction,
            .steelFill = coefficients.steelFill,
            .power = design.secondaryPower,
            .wound = plan.loss.has_value(), // the loss is there with every winding wound
            .copperLoss = plan.loss.value_or(0),
            .fits = plan.fits,
            .coilBuild = usesHeight(input.coreType) ? plan.totalBuild : plan.freeHole,
            .ambient = plan.assumptions.ambient};
}

void replan(DesignReport &report, const PlanAssumptions &assumptions)
{
    report.plan = planCoil(report, assumptions);
    report.heating = estimateHeating(heatingInput(report.input, report.coefficients, report.design, report.plan));
    report.planShown = presentPlan(report.plan, report.heating, report.decimalSeparator);
}

bool summaryWarns(const DesignReport &report, SummaryRow row)
{
    switch (row) {
    case SummaryRow::Verdict:
        return !report.plan.fits;
    case SummaryRow::Heating:
        return overheated(report.heating);
    default:
        return false;
    }
}

} // namespace kalyx
