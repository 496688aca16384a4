/*
 * Turns the typed field texts into either an input failure or a full report, and a report into
 * what the plan window shows. The calculation reads and checks the input, computes the design for
 * the two windings and stores it in the report, then lets replan write the plan, heating, heading
 * and sentences. Replanning works from the stored input, design, coefficients, wires and
 * separator, so these must be set first; it can then run again with other windings or assumptions
 * without reading the texts anew. The presentation step reads the report and changes nothing in
 * it.
 */
#include "press.h"

#include <utility>

namespace kalyx {
namespace {

// Just the verdict and the heating can raise a warning; every other summary row falls to the
// default.
bool summaryWarns(const CoilPlan &plan, const Heating &heating, SummaryRow row)
{
    switch (row) {
    case SummaryRow::Verdict:
        return !plan.fits;
    case SummaryRow::Heating:
        return overheated(heating);
    default:
        return false;
    }
}

PlanSentences planSentences(const CoilPlan &plan, const Heating &heating, const WireChoice &wires,
                            std::string_view separator)
{
    PlanSentences said;
    // With every winding wound the plan's fit decides, and the fill's doubt goes.
    if (wires.overfilled && !plan.allWound())
        said.fillWarning = overfillWarningText;
    said.secondaryVoltageLines = secondaryVoltageLines(plan, separator);
    said.fitSentence = fitSentence(plan, separator);
    said.totalPowerSentence = totalPowerSentence(plan, separator);
    said.heatingLine = heatingTipLine(heating, separator);
    return said;
}

// The coil and the design it is made for: the press's own, or with extra
// windings or winding II tapped the one for the sum of their powers, with
// its standard wires.
struct PlannedCoil {
    CoilPlan plan;
    DesignCoefficients coefficients;
    DesignResult design;
    WireChoice wires;
};

// The report's own design is used as it stands unless designedForAll asks for one covering all
// windings. That one is computed afresh from the report's input and returned apart, so the
// report's design stays intact.
PlannedCoil plannedCoil(const DesignReport &report, const PlanAssumptions &assumptions,
                        std::span<const ExtraWinding> extras, std::span<const SetFigures> setFigures,
                        bool secondaryTapped)
{
    if (!designedForAll(extras, secondaryTapped)) {
        CoilPlan plan = planCoil(report.input, report.design, report.wires.primary, report.wires.secondary,
                                 assumptions, setFigures);
        // This planCoil call is given no coefficients, so the density the design was made with is
        // filled in afterwards.
        plan.designDensity = report.coefficients.currentDensity;
        return {std::move(plan), report.coefficients, report.design, report.wires};
    }
    const WindingSetDesign set = designWindingSet(report.input, extras, secondaryTapped);
    // Plan, coefficients, design and wires all come from the same set, so the results shown agree
    // with the coil drawn.
    return {planCoil(report.input, set, assumptions, setFigures), set.coefficients, set.design, chooseWires(set)};
}

} // namespace

PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator, const PlanAssumptions &assumptions,
                       std::span<const ExtraWinding> extras, std::span<const SetFigures> setFigures,
                       bool secondaryTapped)
{
    const DesignInput input = readInput(texts, coreType, sheetThickness, decimalSeparator);
    const InputCheck check = checkInput(input);
    // Nothing is computed from input that did not pass; the caller gets the failure instead of a
    // report.
    if (check != InputCheck::Passed) {
        const InputBound bound = brokenBound(input, check);
        InputFailure failure{check, std::size_t(checkField(check)), checkMessage(check, bound), inputErrorTitle, bound, {}};
        // The height check can fail even for a core type that does not use H; then the failure
        // carries a hint, which otherwise stays empty.
        if (check == InputCheck::DimH && !usesHeight(coreType))
            failure.hint = ringHeightHint(bound, decimalSeparator);
        return failure;
    }
    const DesignCoefficients coefficients = designCoefficients(input);
    const DesignResult design = computeDesign(input, coefficients);
    const WireChoice wires = chooseWires(design, coefficients);
    DesignReport report;
    report.input = input;
    report.coefficients = coefficients;
    report.design = design;
    report.wires = wires;
    // The report owns a copy, since the parameter is just a view of the caller's text and replan
    // and presentPlan read the separator later.
    report.decimalSeparator = std::string(decimalSeparator);
    report.thicknessShown = sheetThicknessText(input.sheetThickness, decimalSeparator);
    // The heading, the results and the plan, written by the plan.
    replan(report, assumptions, extras, setFigures, secondaryTapped);
    // Index i must mean the same field in texts and in fieldValue.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        report.readInPart[i] = digitsAfterNumber(texts[i], decimalSeparator);
        report.readNumbers[i] = numberText(input.*fieldValue(i), decimalSeparator);
    }
    return report;
}

// The coefficients and design must be those the plan was made for, or power and induction would
// not match its losses. An absent copper loss is passed as 0, and the wound flag tells it from a
// real zero.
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
            .coilBuild = plan.totalBuild,
            .freeHole = plan.freeHole,
            .ambient = plan.assumptions.ambient};
}

// The report's design and coefficients are left alone, so a later call without extra windings can
// return to them.
void replan(DesignReport &report, const PlanAssumptions &assumptions, std::span<const ExtraWinding> extras,
            std::span<const SetFigures> setFigures, bool secondaryTapped)
{
    PlannedCoil planned = plannedCoil(report, assumptions, extras, setFigures, secondaryTapped);
    report.heating = estimateHeating(heatingInput(report.input, planned.coefficients, planned.design, planned.plan));
    // The plan is moved out here, so the heating had to be estimated before, and the sentences
    // below read report.plan instead.
    report.plan = std::move(planned.plan);
    report.allWindings = designedForAll(extras, secondaryTapped);
    report.shown = presentResult(planned.design, report.decimalSeparator);
    report.wireShown = wireSentences(planned.wires, report.decimalSeparator);
    report.heading = designHeading(report.input, report.decimalSeparator, extras, secondaryTapped);
    report.planSentences = planSentences(report.plan, report.heating, planned.wires, report.decimalSeparator);
}

PlanPresentation presentPlan(const DesignReport &report)
{
    const CoilPlan &plan = report.plan;
    const std::string_view separator = report.decimalSeparator;
    PlanPresentation shown;
    shown.texts = planTexts(plan, report.heating, plan.assumptions, separator);
    shown.copied = planSection(shown.texts);
    shown.section = coilSection(plan);
    shown.drawing = drawingLabels(plan, separator);
    shown.turnsToWind = {"Витков для заданного напряжения под нагрузкой", shown.texts.turns.value};
    // The row number is cast to SummaryRow, so each warning lines up with the summary row of the
    // same index.
    for (std::size_t row = 0; row < summaryRowCount; ++row)
        shown.summaryWarns[row] = summaryWarns(plan, report.heating, SummaryRow(row));
    shown.designFigures.reserve(plan.windings.size());
    for (const WindingLayout &w : plan.windings) {
        // A winding without separate design figures falls back to its own wire, and likewise to
        // its own turns below.
        const StandardWire wire = w.designWire.value_or(w.wire);
        // Zero strands means there is no wire to name, so the text stays empty.
        shown.designFigures.push_back({numberText(w.designTurns.value_or(w.turns), separator),
                                       wire.strands != 0 ? wireText(wire, separator) : std::string()});
    }
    return shown;
}

} // namespace kalyx
