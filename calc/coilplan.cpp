// The winding plan's rules: the layers of each winding, the fit, the copper
// and the voltage under the load. Each line is one double operation in the
// grouping written.

#include "coilplan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalyx {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * pi;               // (2 × π) × x, as written left to right
constexpr double resistivityAt20 = 0.017241;   // Ω·mm²/m, annealed copper
constexpr double copperDensity = 8.89;         // g/cm³: mm² × m gives cm³
constexpr double temperatureCoefficient = 0.00393; // per K, from 20 °C

// What one turn takes along a layer (t) and one layer across (h).
struct Pitch {
    double along = 0;
    double across = 0;
};

Pitch windingPitch(const StandardWire &wire, const PlanAssumptions &assumptions)
{
    const double bundle = wire.strands * wire.overall;
    return {bundle * assumptions.packWidth, wire.overall * assumptions.packHeight};
}

// P: the core section's perimeter, what a turn lying on the core would take.
double sectionPerimeter(const DesignInput &input)
{
    const double sides = input.dimA + input.dimB;
    return 2 * sides;
}

WindingLayout unwound(double turns, WindingFault fault)
{
    WindingLayout layout;
    layout.turns = turns;
    layout.fault = fault;
    return layout;
}

// A shell core's winding: layers of n turns between the bobbin's cheeks, the
// winding's inner face `distance` from the centre leg.
WindingLayout shellWinding(double turns, Pitch pitch, double windowHeight, double wall, double distance,
                           double interlayer, double perimeter)
{
    const double cheeks = 2 * wall;
    const double width = windowHeight - cheeks;
    const double perLayer = width > 0 ? std::floor(width / pitch.along) : 0;
    if (!(perLayer >= 1))
        return unwound(turns, WindingFault::NoTurnAlongLayer);
    const double layers = std::ceil(turns / perLayer);
    if (!(layers <= maxLayers))
        return unwound(turns, WindingFault::TooManyLayers);

    WindingLayout layout;
    layout.wound = true;
    layout.turns = turns;
    layout.layers = layers;
    layout.turnsPerLayer = perLayer;
    layout.turnWidth = pitch.along;
    layout.layerHeight = pitch.across;
    layout.distance = distance;

    const double stacked = layers * pitch.across;
    const double gaps = layers - 1;
    const double insulation = gaps * interlayer;
    layout.build = stacked + insulation;

    const double halfBuild = layout.build / 2;
    const double middle = distance + halfBuild;
    const double around = twoPi * middle;
    layout.meanTurn = perimeter + around;
    layout.lengthMm = turns * layout.meanTurn;

    layout.firstLayer = layers > 1 ? perLayer : turns;
    const double fullTurns = gaps * perLayer;
    layout.lastLayer = turns - fullTurns;
    return layout;
}

// Where a ring winding's layers start and what they take.
struct RingStart {
    Pitch pitch;
    double holeDiameter = 0;
    double radius = 0; // the free radius at the start
    double interlayer = 0;
    double perimeter = 0;
};

// Where the laying of a ring winding stood before one of its layers, every
// layer before it full and followed by more turns. Any whole count above
// `laid` lays those layers just so, to the bit, so the turns search, which
// winds the secondary again and again from the same start with counts that
// mostly grow, goes on from there instead of laying them anew.
struct RingProgress {
    double layers = 0;   // laid before
    double radius = 0;   // the free radius the next layer lies against
    double length = 0;   // of the turns laid, mm
    double laid = 0;     // turns
    double firstFit = 0; // what the first layer holds, once one is laid
};

// Below 2^53 whole counts subtract exactly, so N − laid is what laying the
// full layers one by one leaves.
constexpr double exactCounts = 0x1p53;

bool resumable(double turns) { return turns <= exactCounts && turns == std::floor(turns); }

// The ring core's winding: layer after layer inside the hole while turns
// remain, each as many turns as fit around the circle of its middle. With
// `progress`, goes on from where it stands when it can and leaves it where
// this count's last layer began.
WindingLayout ringWinding(double turns, const RingStart &ring, RingProgress *progress = nullptr)
{
    const double halfAlong = ring.pitch.along / 2;
    const double halfAcross = ring.pitch.across / 2;
    const double holeRadius = ring.holeDiameter / 2;
    const bool resumes = progress && resumable(turns);

    RingProgress at = {0, ring.radius, 0, 0, 0};
    if (resumes && progress->layers > 0 && turns > progress->laid)
        at = *progress;
    WindingLayout layout;
    layout.layers = at.layers;
    layout.firstLayer = at.firstFit;
    layout.turnsPerLayer = at.firstFit;
    double r = at.radius;
    double length = at.length;
    double laidSoFar = at.laid;
    double remaining = turns - at.laid;
    // The last layer's start, for the next count.
    const auto keep = [&] {
        if (resumes)
            *progress = {layout.layers, r, length, laidSoFar, layout.turnsPerLayer};
    };
    while (remaining > 0) {
        keep();
        // The cap also ends the loop where a layer's turns no longer change
        // what remains of a huge count.
        if (layout.layers == maxLayers)
            return unwound(turns, WindingFault::TooManyLayers);
        const double middle = r - halfAcross;
        if (!(middle > 0))
            return unwound(turns, WindingFault::NoTurnInHole);
        const double sine = halfAlong / middle;
        if (!(sine < 1))
            return unwound(turns, WindingFault::NoTurnInHole);
        const double angle = std::asin(sine);
        const double fit = std::floor(pi / angle);
        const double laid = std::min(fit, remaining);

        const double depth = holeRadius - middle;
        const double around = twoPi * depth;
        const double turn = ring.perimeter + around;
        const double layerLength = laid * turn;
        length = length + layerLength;

        remaining = remaining - laid;
        laidSoFar = laidSoFar + laid;
        r = r - ring.pitch.across;
        if (remaining > 0)
            r = r - ring.interlayer;

        layout.layers = layout.layers + 1;
        if (layout.layers == 1) {
            layout.firstLayer = laid;
            layout.turnsPerLayer = fit;
        }
        layout.lastLayer = laid;
    }

    layout.wound = true;
    layout.turns = turns;
    layout.turnWidth = ring.pitch.along;
    layout.layerHeight = ring.pitch.across;
    layout.startRadius = ring.radius;
    layout.endRadius = r;
    layout.build = ring.radius - r;
    layout.lengthMm = length;
    layout.meanTurn = length / turns;
    return layout;
}

void addCopper(WindingLayout &layout, const StandardWire &wire, const PlanAssumptions &assumptions)
{
    const double square = wire.nominal * wire.nominal;
    const double circle = pi * square;
    const double strand = circle / 4;
    layout.copperArea = wire.strands * strand;

    layout.lengthM = layout.lengthMm / 1000;
    const double drop = resistivityAt20 * layout.lengthM;
    layout.r20 = drop / layout.copperArea;
    const double rise = assumptions.temperature - 20;
    const double change = temperatureCoefficient * rise;
    const double factor = 1 + change;
    layout.rT = layout.r20 * factor;

    const double density = copperDensity * layout.copperArea;
    layout.mass = density * layout.lengthM;

    const double share = assumptions.reserve / 100;
    const double withReserve = 1 + share;
    layout.lengthToBuy = layout.lengthM * withReserve;
    layout.massToBuy = layout.mass * withReserve;
}

// The turns of the secondary that give U2 under the load I2: each round winds
// n turns from the secondary's start and takes n′ = ⌈(N1 × (U2 + I2 × RT)) / u1⌉,
// until n′ = n. The winding's own resistance can outrun the turns it adds, so
// the rounds are counted.
template <class WindSecondary>
std::optional<double> turnsForVoltage(const DesignInput &input, double primaryTurns, double primaryUnderLoad,
                                      double startTurns, const WindSecondary &windSecondary)
{
    double turns = startTurns;
    for (int round = 0; round < maxTurnsRounds; ++round) {
        const WindingLayout layout = windSecondary(turns);
        if (!layout.wound)
            return std::nullopt;
        const double ownDrop = input.loadCurrent * layout.rT;
        const double needed = input.secondaryVoltage + ownDrop;
        const double scaled = primaryTurns * needed;
        const double ratio = scaled / primaryUnderLoad;
        const double next = std::ceil(ratio);
        if (next == turns)
            return turns;
        turns = next;
    }
    return std::nullopt;
}

} // namespace

CoilPlan planCoil(const DesignInput &input, const DesignResult &result, const WindingWire &primary,
                  const WindingWire &secondary, const PlanAssumptions &assumptions)
{
    CoilPlan plan;
    plan.coreType = input.coreType;
    plan.window = input.dimC;
    plan.height = input.dimH;
    const bool shell = usesHeight(input.coreType);
    plan.wall = shell ? assumptions.bobbinWall : assumptions.coreWrap;

    const double perimeter = sectionPerimeter(input);
    const Pitch primaryPitch = windingPitch(primary.wire, assumptions);
    const Pitch secondaryPitch = windingPitch(secondary.wire, assumptions);

    if (shell) {
        plan.primary = shellWinding(primary.turns, primaryPitch, input.dimH, plan.wall, plan.wall,
                                    assumptions.interlayer, perimeter);
    } else {
        const double holeRadius = input.dimC / 2;
        const double free = holeRadius - plan.wall;
        plan.primary =
            ringWinding(primary.turns, {primaryPitch, input.dimC, free, assumptions.interlayer, perimeter});
    }
    if (!plan.primary.wound) {
        plan.secondary = unwound(secondary.turns, WindingFault::PrimaryNotWound);
        return plan;
    }
    addCopper(plan.primary, primary.wire, assumptions);

    // Where the secondary starts: over the primary and the insulation between.
    double secondaryStart = 0;
    if (shell) {
        const double overPrimary = plan.wall + plan.primary.build;
        secondaryStart = overPrimary + assumptions.interwinding;
    } else {
        secondaryStart = plan.primary.endRadius - assumptions.interwinding;
    }
    const RingStart secondaryRing = {secondaryPitch, input.dimC, secondaryStart, assumptions.interlayer, perimeter};
    RingProgress secondaryProgress;
    const auto windSecondary = [&](double turns) {
        WindingLayout layout = shell ? shellWinding(turns, secondaryPitch, input.dimH, plan.wall, secondaryStart,
                                                    assumptions.interlayer, perimeter)
                                     : ringWinding(turns, secondaryRing, &secondaryProgress);
        if (layout.wound)
            addCopper(layout, secondary.wire, assumptions);
        return layout;
    };
    plan.secondary = windSecondary(secondary.turns);
    if (!plan.secondary.wound)
        return plan;

    if (shell) {
        const double overSecondary = secondaryStart + plan.secondary.build;
        plan.totalBuild = overSecondary + assumptions.outerWrap;
        plan.fits = plan.totalBuild <= input.dimC;
    } else {
        const double left = plan.secondary.endRadius - assumptions.outerWrap;
        plan.freeHole = 2 * left;
        plan.fits = plan.freeHole >= 0;
    }

    const double i1 = result.primaryCurrent;
    const double i2 = input.loadCurrent;
    const double n1 = primary.turns;
    const double n2 = secondary.turns;
    const double i1Squared = i1 * i1;
    const double primaryLoss = i1Squared * plan.primary.rT;
    const double i2Squared = i2 * i2;
    const double secondaryLoss = i2Squared * plan.secondary.rT;
    plan.loss = primaryLoss + secondaryLoss;

    const double primaryDrop = i1 * plan.primary.rT;
    const double u1 = input.primaryVoltage - primaryDrop;
    plan.primaryUnderLoad = u1;
    const double induced = u1 * n2;
    const double transformed = induced / n1;
    const double secondaryDrop = i2 * plan.secondary.rT;
    plan.loadedVoltage = transformed - secondaryDrop;
    const double open = input.primaryVoltage * n2;
    plan.openVoltage = open / n1;

    if (u1 > 0)
        plan.turnsForVoltage = turnsForVoltage(input, n1, u1, n2, windSecondary);
    return plan;
}

} // namespace kalyx
