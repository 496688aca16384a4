/*
 * Runs the whole calculation from the raw field texts to either an input failure or a finished
 * report. The input is read and checked first, and nothing is designed from input that fails. The
 * design then goes into the report, the coil plan is made from the report, and the plan's texts
 * are made from the plan. Replanning repeats only those last steps on an existing report, so its
 * input, design and wires stay as they were.
 */
#include "press.h"

#include <utility>

namespace kalyx {
namespace {

PlanPresentation presentPlan(const CoilPlan &plan, const WireChoice &wires, std::string_view separator)
{
    PlanPresentation shown;
    // With every winding wound the plan's fit decides, and the fill's doubt goes.
    if (wires.overfilled && !plan.allWound())
        shown.fillWarning = overfillWarningText;
    // Comes first: the copied section and the turns to wind below are both taken from these texts.
    shown.texts = planTexts(plan, plan.assumptions, separator);
    shown.copied = planSection(shown.texts);
    shown.section = coilSection(plan);
    shown.drawing = drawingLabels(plan, separator);
    shown.secondaryVoltageLines = secondaryVoltageLines(plan, separator);
    shown.fitSentence = fitSentence(plan, separator);
    shown.turnsToWind = {"Витков для заданного напряжения под нагрузкой", shown.texts.turns.value};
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
        InputFailure failure{check, std::size_t(checkField(check)), checkMessage(check, bound), inputErrorTitle, bound, {}};
        // The height can fail its check even for a core type that does not use it, so that case
        // gets a hint of its own.
        if (check == InputCheck::DimH && !usesHeight(coreType))
            failure.hint = ringHeightHint(bound, decimalSeparator);
        return failure;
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
                        std::string(decimalSeparator),
                        designHeading(input, decimalSeparator, extras)};
    // The plan is laid from the input, design, wires and density already in the report, so it can
    // only follow them.
    report.plan = planCoil(report, assumptions, extras);
    report.planShown = presentPlan(report.plan, wires, decimalSeparator);
    // One index serves the text, both report entries and the input member, so the texts must come
    // in the order `fieldValue` counts.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        report.readInPart[i] = digitsAfterNumber(texts[i], decimalSeparator);
        report.readNumbers[i] = numberText(input.*fieldValue(i), decimalSeparator);
    }
    return report;
}

CoilPlan planCoil(const DesignReport &report, const PlanAssumptions &assumptions,
                  std::span<const ExtraWinding> extras, std::span<const SetFigures> setFigures)
{
    // With no extras the two windings chosen for the report are laid as they are. One extra
    // already means three windings, designed anew from the input for the summed power, and the
    // report's own wires are not used.
    if (extras.empty()) {
        CoilPlan plan = planCoil(report.input, report.design, report.wires.primary, report.wires.secondary,
                                 assumptions, setFigures);
        // The two-winding overload leaves the density at 0; the overload for a set fills it in
        // itself.
        plan.designDensity = report.coefficients.currentDensity;
        return plan;
    }
    return planCoil(report.input, designWindingSet(report.input, extras), assumptions, setFigures);
}

// The report does not keep the extras, so the caller passes them each time; an empty span returns
// the plan and heading to two windings. The plan is replaced before its presentation, which would
// otherwise show the old coil.
void replan(DesignReport &report, const PlanAssumptions &assumptions, std::span<const ExtraWinding> extras,
            std::span<const SetFigures> setFigures)
{
    report.plan = planCoil(report, assumptions, extras, setFigures);
    report.heading = designHeading(report.input, report.decimalSeparator, extras);
    report.planShown = presentPlan(report.plan, report.wires, report.decimalSeparator);
}

} // namespace kalyx
