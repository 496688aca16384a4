#pragma once

// One press of the calculate button, the whole road from the seven field texts
// to everything the windows show of the design:
//
//   field texts --readInput--> DesignInput --checkInput--> InputFailure
//               --designCoefficients, computeDesign--> DesignResult
//               --chooseWires--> WireChoice --planCoil--> CoilPlan
//               --estimateHeating--> Heating
//               --presentResult, wireSentences--> the texts
//   DesignReport --presentPlan--> the plan's table, section and drawing
//
// The plan is laid under the winding assumptions in force at the press, with
// the extra windings of that moment designed in and what the winder set laid
// in place of the design's figures; when the user changes any of them, the
// same report is planned again. The ten results, the core's verdict and the
// sentences on the wires describe the transformer the plan lays: with extra
// windings or winding II tapped the design for all windings together, else
// the press's own design of one secondary.

#include "coilplan.h"
#include "coilsection.h"
#include "design.h"
#include "heating.h"
#include "plantexts.h"
#include "wires.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kalyx {

// What the main window's tooltips and the sheet's fill say of the coil,
// worded with every press and re-plan.
struct PlanSentences {
    std::vector<std::string> secondaryVoltageLines; // the secondary's voltages and its turns for the set voltage
    std::string fitSentence;                         // whether the windings fit, and by how much
    std::string totalPowerSentence;                  // with extra windings: their power and the core's
    std::optional<std::string> heatingLine;          // the heating of the windings, when there is a figure
    // The wires' warning on the window fill, while the plan has no verdict of
    // its own (a winding it cannot wind); empty otherwise.
    std::string_view fillWarning;
};

// Everything the plan window and the sheet show of the coil, laid out and
// worded for the plan it goes with: presentPlan, when one of them shows it.
struct PlanPresentation {
    PlanTexts texts;
    std::string copied; // the section the copied design ends with
    CoilSection section;
    DrawingLabels drawing;
    // The secondary block's row of the turns that give the set voltage under the load.
    PlanRow turnsToWind;
    // Per row under the windings, whether it is shown as a warning: the verdict
    // when the windings do not fit, the heating when the windings get too hot.
    std::array<bool, summaryRowCount> summaryWarns{};
    // The fields where the winder sets his own figures: per winding, as in
    // the plan, the design's own turns and wire (empty without one). The wire
    // list they offer is the same for every design, wireChoiceTexts.
    struct DesignFigureTexts {
        std::string turns;
        std::string wire;
    };
    std::vector<DesignFigureTexts> designFigures;
};

// One passed press: the numbers as read, the coefficients they were designed
// with, the design, its standard wires, and what the window shows of it.
struct DesignReport {
    DesignInput input;
    // The press's own design of one secondary, and its standard wires.
    DesignCoefficients coefficients;
    DesignResult design;
    WireChoice wires;
    CoilPlan plan; // under the assumptions and with the extra windings of the press, or of the last re-plan
    Heating heating; // of `plan` and the design it is made for
    // Whether what is shown is the design for all windings together, the
    // secondaries' total power in place of winding II's.
    bool allWindings = false;
    // The transformer `plan` lays: its ten results and the core's verdict,
    // and the sentences on its standard wires, whole turns and window fill.
    ResultPresentation shown;
    WireSentences wireShown;
    PlanSentences planSentences; // of `plan`
    std::string decimalSeparator; // of every text in the report
    std::string heading;          // the design in one line, designHeading
    std::string thicknessShown;   // the sheet thickness, sheetThicknessText
    // Per field, Text1 to Text7: whether its text holds digits after the number
    // read (digitsAfterNumber), so that the window can say what it read.
    std::array<bool, 7> readInPart{};
    // Per field, the number as read, in the shortest form.
    std::array<std::string, 7> readNumbers{};
};

using PressOutcome = std::variant<InputFailure, DesignReport>;

// One press of the calculate button: reads and checks the fields and, when every
// check passes, computes the design, chooses its wires, plans the coil under
// the assumptions and presents them.
// What the winder set for each winding, the primary's first, is laid in
// place of the design's figures, and winding II has a centre tap when
// `secondaryTapped`.
PressOutcome calculate(const FieldTexts &texts, CoreType coreType, SheetThickness sheetThickness,
                       std::string_view decimalSeparator, const PlanAssumptions &assumptions = {},
                       std::span<const ExtraWinding> extras = {}, std::span<const SetFigures> setFigures = {},
                       bool secondaryTapped = false);

// What the heating's estimate takes of a design and its plan: the design's
// induction, steel fill and power, the core, and the plan's loss and fit.
// With extra windings the design is the one for their sum.
HeatingInput heatingInput(const DesignInput &input, const DesignCoefficients &coefficients,
                          const DesignResult &design, const CoilPlan &plan);

// The report's coil laid again under other assumptions and extra windings,
// and with what the winder set, with everything shown of it, the ten results
// of the transformer it lays among them.
void replan(DesignReport &report, const PlanAssumptions &assumptions, std::span<const ExtraWinding> extras = {},
            std::span<const SetFigures> setFigures = {}, bool secondaryTapped = false);

// The table, the copied section, the drawing and the winder's fields of the
// report's plan, as the plan window and the sheet show them. Written where
// they are shown, not at every press and re-plan: the main window shows none
// of it, and it took a third of a press.
PlanPresentation presentPlan(const DesignReport &report);

} // namespace kalyx
