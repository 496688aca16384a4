#pragma once

// How warm the transformer runs: the loss in the steel, the efficiency and the
// heating of the windings, from the design and its plan.
//
//   HeatingInput --estimateHeating (steelVolume, steelMass, specificLoss,
//       steelLoss, efficiency, coolingSurface, temperatureRise)--> Heating
//   Heating --heatingTexts--> HeatingTexts (the plan's rows, planTexts),
//           --heatingTipLine--> the core power tooltip's line
//
// Each step is one double operation in the grouping written, left to right.
// The steel figures are typical ones of grain-oriented steel, and the heating
// is that of natural cooling in open air, without a case or impregnation:
// estimates, and the texts say so. Plain values and pure functions; the texts
// are Russian under every setting, take the decimal separator as a parameter
// and are UTF-8.

#include "design.h"
#include "planrow.h"

#include <optional>
#include <string>
#include <string_view>

namespace kalyx {

// What the estimate needs of a design and its plan, as plain values. With
// several secondaries the design is the one made for their sum: its induction
// and power.
struct HeatingInput {
    CoreType coreType = CoreType::ShellLaminated;
    SheetThickness sheetThickness = SheetThickness::Sheet0_08;
    double dimA = 0; // mm
    double dimB = 0; // mm
    double dimC = 0; // mm
    double dimH = 0; // mm; no part in the ring core's figures
    double induction = 0; // T, of the design
    double steelFill = 0;
    double power = 0;     // VA, the secondary power the design is for
    bool wound = false;   // every winding can be wound
    double copperLoss = 0; // W, with every winding wound
    bool fits = false;    // and they fit the window or the hole
    double coilBuild = 0; // mm, shell cores: the thickness of the windings with their insulation
    double freeHole = 0;  // mm, the ring core: the hole's diameter left after the outer wrap
    double ambient = 0; // °C, the air around the transformer
};

// Above this the insulation of the common enamelled wire, with a margin, is
// worked too hot.
inline constexpr double windingTemperatureLimit = 105; // °C

struct Heating {
    double steelVolume = 0;                // cm³
    double steelMass = 0;                  // kg
    std::optional<double> specificLoss;    // W/kg, within the published figures' inductions
    std::optional<double> steelLoss;       // W
    // With every winding wound:
    std::optional<double> losses;          // W, copper and steel
    std::optional<double> efficiency;      // %
    // When the windings fit:
    std::optional<double> surface;         // cm², outside the core and coil
    std::optional<double> rise;            // °C, of the windings over the air
    std::optional<double> temperature;     // °C, of the windings
    double ambient = 0;                    // °C
};

// --- The steps ---------------------------------------------------------------

// cm³ from mm. Shell cores: the centre leg A wide, the outer legs and yokes A / 2.
double steelVolume(CoreType coreType, double dimA, double dimB, double dimC, double dimH);

// kg, at 7.65 g/cm³ of solid steel.
double steelMass(double volume, double steelFill);

// W/kg at 50 Hz: the 0.35 mm steel's figures for the 0.35 mm sheet, the 0.23 mm
// steel's (the thinnest published) for the thinner ones; between two inductions
// of the figures, on the straight line through them. Nothing outside them.
std::optional<double> specificLoss(double induction, SheetThickness sheetThickness);

// W: the laminated core loses 15 % more at its cut edges and joints.
double steelLoss(CoreType coreType, double specificLoss, double mass);

// %, of the secondary power against the power taken in.
double efficiency(double power, double losses);

// cm² from mm. Shell cores: the box of core and coil, the windings `coilBuild`
// thick; the ring core: the wound ring, as thick everywhere as the windings
// are in its hole, which leaves `freeHole` free.
double coolingSurface(CoreType coreType, double dimA, double dimB, double dimC, double dimH, double coilBuild,
                      double freeHole);

// °C: natural cooling in open air, 450 × (losses / surface)^0.826.
double temperatureRise(double losses, double surface);

// Every step the input allows: the efficiency with every winding wound, the
// heating when they fit as well.
Heating estimateHeating(const HeatingInput &input);

// Whether the windings get hotter than windingTemperatureLimit, by a figure
// that is a number.
bool overheated(const Heating &heating);

// --- The texts ---------------------------------------------------------------

// The plan's three rows on the heat, the steel loss always there:
//   «Потери в стали (Вт), оценка : 0,42»
//   «КПД (%) : 88,9»
//   «Перегрев обмоток (°C), оценка : 16, до 56 при воздухе 40 °C»
// the last ending «, выше 105 °C» when overheated; «—» for a figure not there.
struct HeatingTexts {
    PlanRow steelLoss;
    PlanRow efficiency;
    PlanRow rise;
};

HeatingTexts heatingTexts(const Heating &heating, std::string_view decimalSeparator);

// The widest value the heating's row takes: a coil far too hot, 999 °C over
// the warmest air the assumptions accept. Whole degrees, so the same under
// every decimal separator.
std::string widestRiseText();

// The core power tooltip's line on the heat, «Перегрев обмоток: 16 °C, до 56 °C
// при воздухе 40 °C», when there is a figure.
std::optional<std::string> heatingTipLine(const Heating &heating, std::string_view decimalSeparator);

} // namespace kalyx
