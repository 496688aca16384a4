#pragma once

// The winding plan: how the windings of standard wire lie on the core, layer
// by layer, whether they fit, how much wire to buy, their resistance, and the
// voltage each secondary gives under its load.
//
//   DesignInput + DesignResult + the two planned windings + PlanAssumptions
//       --planCoil--> CoilPlan
//   DesignInput + WindingSetDesign (the extra windings too) + PlanAssumptions
//       --planCoil--> CoilPlan
//   either, with what the winder set for each winding (SetFigures) laid in
//       place of the design's figures --planCoil--> the coil as he winds it
//
// Its texts are in plantexts.h, the assumptions it is laid under in
// assumptions.h. The primary is wound first, next to the core; the secondary
// over it. Each step is one double operation in the grouping written, left to
// right. Plain values and pure functions.

#include "assumptions.h"
#include "design.h"
#include "setfigures.h"
#include "windingset.h"
#include "wires.h"

#include <optional>
#include <span>
#include <vector>

namespace kalyx {

// Why a winding cannot be wound.
enum class WindingFault {
    None,
    NoTurnAlongLayer, // shell cores: not one turn fits between the cheeks
    NoTurnInHole,     // ring core: what is left of the hole takes no further turn
    TooManyLayers,    // more than maxLayers layers
    PrimaryNotWound,  // a winding beneath cannot be wound, so this one has nothing to lie on
};

inline constexpr double maxLayers = 10000;

// Ring core: the turns one layer holds round the circle of its middle, of
// radius `middle`, each turn taking `turnWidth` along it:
// ⌊π / asin((turnWidth / 2) / middle)⌋, for a middle that takes a turn.
double ringLayerFit(double turnWidth, double middle);

// One winding laid on the core. Lengths in mm unless named otherwise, the
// wire in m, the mass in g, the resistances in Ω. Only `turns`, `wire`,
// `fault` and `wound` are set for a winding that cannot be wound.
struct WindingLayout {
    bool wound = false;
    WindingFault fault = WindingFault::None;
    StandardWire wire;
    double voltage = 0; // V, what the winding is designed for, of each half when tapped
    double current = 0; // A, what the winding carries at full load
    bool tapped = false; // two equal halves in series, each `turns` / 2
    double turns = 0;
    double firstLayer = 0; // turns laid in the first layer
    double lastLayer = 0;  // turns laid in the last layer
    double layers = 0;
    double turnsPerLayer = 0; // shell cores: what each layer holds; ring core: what the first one holds
    // Ring core, where each layer holds fewer turns than the one under it:
    // how many layers are full, and the turns of the last of them.
    double fullLayers = 0;
    double lastFullLayer = 0;
    double turnWidth = 0;     // t, what one turn takes along a layer
    double layerHeight = 0;   // h, what one layer takes across
    double interlayer = 0;    // β, between two of its layers
    double build = 0;         // from the first layer's inner face to the last one's outer face
    // Shell cores: how far the winding's inner face lies from the centre leg,
    // its layers following outwards. Ring core: the free radius of the hole
    // where the winding starts, its layers following inwards.
    double start = 0;
    double endRadius = 0; // ring core: the free radius where the winding ends
    double meanTurn = 0;
    double lengthMm = 0;
    double lengthM = 0;
    double lengthToBuy = 0;
    double copperArea = 0; // mm², all strands
    double mass = 0;
    double massToBuy = 0;
    double r20 = 0; // at 20 °C
    double rT = 0;  // at the winding temperature
    // Ring core, NoTurnInHole: the free radius the turn found, and the radius
    // one turn needs.
    double holeLeft = 0;
    double turnNeeds = 0;
    // A secondary, with every winding wound: its voltage under the load and
    // without (of each half when tapped), and the turns that give the set
    // voltage under the load when the search finds them.
    std::optional<double> loadedVoltage;
    std::optional<double> openVoltage;
    std::optional<double> turnsForVoltage;
    // The design's own figures where the winder set his own turns or wire in
    // their place; `turns` and `wire` are what he set.
    std::optional<double> designTurns;
    std::optional<StandardWire> designWire;
    // The count the winder set where it is not the one laid: an odd count on
    // a tapped winding, laid as the next even one.
    std::optional<double> askedTurns;
};

// The power of every secondary together, when there are extra windings, and
// what the core holds: unrounded, so that the core suffices when core ≥ total.
struct CoilPower {
    double total = 0; // VA
    double core = 0;  // VA
    bool sufficient = false;
};

struct CoilPlan {
    CoreType coreType = CoreType::ShellLaminated;
    PlanAssumptions assumptions; // what the coil was laid under
    double leg = 0;    // A: the centre leg's width, or the ring's radial side
    double window = 0; // C: the window's width, or the ring's hole diameter
    double height = 0; // H: the window's height (shell cores)
    double wall = 0;   // α: the bobbin wall or the core wrap
    // In the order they are wound, the primary first.
    std::vector<WindingLayout> windings;
    double totalBuild = 0; // shell cores: wall, every build, the insulation between and the outer wrap
    double freeHole = 0;   // ring core: the hole's diameter left after the outer wrap
    bool fits = false;     // every winding wound and within the window or the hole
    // With every winding wound:
    std::optional<double> loss;             // W, in the copper at the winding temperature
    std::optional<double> primaryUnderLoad; // V, u1: the primary voltage less its drop
    // Designed for the sum of the secondaries' powers: with extra windings only.
    std::optional<CoilPower> power;
    // A/mm², the density the design chose its wires by, beside that of a set wire.
    double designDensity = 0;

    // The primary and the main window's secondary, there in every plan a press makes.
    const WindingLayout &primary() const { return windings.front(); }
    const WindingLayout &secondary() const { return windings[1]; }
    WindingLayout &primary() { return windings.front(); }
    WindingLayout &secondary() { return windings[1]; }
    bool allWound() const;
};

// One winding as the press asks for it: its standard wire and whole turns (at
// least one), the voltage it is designed for and the current it carries.
struct WindingOrder {
    WindingWire wire;
    double voltage = 0; // V, of each half when tapped
    double current = 0; // A
    bool tapped = false;
};

inline constexpr int maxTurnsRounds = 20;

// The windings in the order they are wound, the primary first, each laid over
// the one before. Both shell types share one rule, the ring core has its own.
// What the winder set for a winding (`setFigures`, the primary's first) is laid in
// place of the order's figure: his turns, a tapped winding's raised to an even
// count, and his wire as one strand; nothing set, nothing changes.
CoilPlan planCoil(const DesignInput &input, const std::vector<WindingOrder> &windings,
                  const PlanAssumptions &assumptions, std::span<const SetFigures> setFigures = {});

// The primary and the main window's secondary as the press chose them.
CoilPlan planCoil(const DesignInput &input, const DesignResult &result, const WindingWire &primary,
                  const WindingWire &secondary, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures = {});

// Every winding of the design for the sum, II and the extra windings after it.
// With no extra winding this is the plan of the press's two windings, to the bit.
CoilPlan planCoil(const DesignInput &input, const WindingSetDesign &set, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures = {});

} // namespace kalyx
