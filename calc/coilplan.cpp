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
// winding's inner face `start` from the centre leg.
WindingLayout shellWinding(double turns, Pitch pitch, double windowHeight, double wall, double start,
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
    layout.interlayer = interlayer;
    layout.start = start;

    const double stacked = layers * pitch.across;
    const double gaps = layers - 1;
    const double insulation = gaps * interlayer;
    layout.build = stacked + insulation;

    const double halfBuild = layout.build / 2;
    const double middle = start + halfBuild;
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
// winds the secondary again and again from the same start, goes on from the
// last of them below its count instead of laying them anew, whether the
// counts grow or shrink.
struct RingProgress {
    double layers = 0;   // laid before
    double radius = 0;   // the free radius the next layer lies against
    double length = 0;   // of the turns laid, mm
    double laid = 0;     // turns
    double firstFit = 0; // what the first layer holds, once one is laid
    double lastFit = 0;  // what the layer before holds, once one is laid
};

// Before each layer laid so far from one start, in the order laid: `laid`
// grows from one to the next, as every layer takes at least two turns.
using RingProgressList = std::vector<RingProgress>;

// Below 2^53 whole counts subtract exactly, so N − laid is what laying the
// full layers one by one leaves.
constexpr double exactCounts = 0x1p53;

bool resumable(double turns) { return turns <= exactCounts && turns == std::floor(turns); }

// The ring core's winding: layer after layer inside the hole while turns
// remain, each as many turns as fit around the circle of its middle. With
// `progress`, goes on from the last layer's start below the count it knows
// and keeps each new layer's start.
WindingLayout ringWinding(double turns, const RingStart &ring, RingProgressList *progress = nullptr)
{
    const double halfAlong = ring.pitch.along / 2;
    const double halfAcross = ring.pitch.across / 2;
    const double holeRadius = ring.holeDiameter / 2;
    const bool resumes = progress && resumable(turns);

    RingProgress at = {0, ring.radius, 0, 0, 0, 0};
    if (resumes && !progress->empty()) {
        const auto above = std::partition_point(progress->begin(), progress->end(),
                                                [turns](const RingProgress &p) { return p.laid < turns; });
        if (above != progress->begin())
            at = above[-1];
    }
    WindingLayout layout;
    layout.layers = at.layers;
    layout.firstLayer = at.firstFit;
    layout.turnsPerLayer = at.firstFit;
    // Every layer before the start is full.
    layout.fullLayers = at.layers;
    layout.lastFullLayer = at.lastFit;
    double r = at.radius;
    double length = at.length;
    double laidSoFar = at.laid;
    double remaining = turns - at.laid;
    // Each layer's start not yet known, for the next count.
    const auto keep = [&] {
        if (resumes && layout.layers == double(progress->size()))
            progress->push_back({layout.layers, r, length, laidSoFar, layout.turnsPerLayer, layout.lastFullLayer});
    };
    while (remaining > 0) {
        keep();
        // The cap also ends the loop where a layer's turns no longer change
        // what remains of a huge count.
        if (layout.layers == maxLayers)
            return unwound(turns, WindingFault::TooManyLayers);
        const double middle = r - halfAcross;
        const double sine = halfAlong / middle;
        if (!(middle > 0) || !(sine < 1)) {
            // A turn's middle needs more than half its width along the circle.
            WindingLayout cramped = unwound(turns, WindingFault::NoTurnInHole);
            cramped.holeLeft = r;
            cramped.turnNeeds = halfAcross + halfAlong;
            return cramped;
        }
        const double fit = ringLayerFit(ring.pitch.along, middle);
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
        if (laid == fit) {
            layout.fullLayers = layout.layers;
            layout.lastFullLayer = laid;
        }
    }

    layout.wound = true;
    layout.turns = turns;
    layout.turnWidth = ring.pitch.along;
    layout.layerHeight = ring.pitch.across;
    layout.interlayer = ring.interlayer;
    layout.start = ring.radius;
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

// What one half of a tapped winding has of a whole winding's count or
// resistance; an untapped winding is its own whole.
double perHalf(double whole, bool tapped) { return tapped ? whole / 2 : whole; }

// The turns of a secondary that give its voltage U under its load I: each
// round winds n turns from the winding's start and takes
// n′ = ⌈(N1 × (U + I × RT)) / u1⌉, for a tapped winding
// n′ = 2 × ⌈(N1 × (U + I × (RT / 2))) / u1⌉, until n′ = n. The winding's own
// resistance can outrun the turns it adds, so the rounds are counted.
template <class Wind>
std::optional<double> turnsForVoltage(const WindingOrder &order, double primaryTurns, double primaryUnderLoad,
                                      const Wind &wind)
{
    double turns = order.wire.turns;
    for (int round = 0; round < maxTurnsRounds; ++round) {
        const WindingLayout layout = wind(turns);
        if (!layout.wound)
            return std::nullopt;
        const double ownDrop = order.current * perHalf(layout.rT, order.tapped);
        const double needed = order.voltage + ownDrop;
        const double scaled = primaryTurns * needed;
        const double ratio = scaled / primaryUnderLoad;
        const double halves = std::ceil(ratio);
        const double next = order.tapped ? 2 * halves : halves;
        if (next == turns)
            return turns;
        turns = next;
    }
    return std::nullopt;
}

// Where the next winding starts and how it is laid there: the shell's p or the
// ring's free radius r.
struct Laying {
    const DesignInput &input;
    const PlanAssumptions &assumptions;
    bool shell = true;
    double wall = 0;
    double perimeter = 0;

    // One winding of `order`'s wire with `turns` turns from `start`, its copper
    // counted when it is wound.
    WindingLayout wind(const WindingOrder &order, double turns, double start, RingProgressList *progress) const
    {
        const Pitch pitch = windingPitch(order.wire.wire, assumptions);
        WindingLayout layout =
            shell ? shellWinding(turns, pitch, input.dimH, wall, start, assumptions.interlayer, perimeter)
                  : ringWinding(turns, {pitch, input.dimC, start, assumptions.interlayer, perimeter}, progress);
        if (layout.wound)
            addCopper(layout, order.wire.wire, assumptions);
        label(layout, order);
        return layout;
    }

    // What the winding was ordered as, wound or not.
    static void label(WindingLayout &layout, const WindingOrder &order)
    {
        layout.wire = order.wire.wire;
        layout.voltage = order.voltage;
        layout.current = order.current;
        layout.tapped = order.tapped;
    }
};

// A wire is set by its index in the table; no other index stands for one.
bool wireSet(const SetFigures &figures) { return figures.wire && *figures.wire < standardWireCount(); }

// The windings as ordered, with what the winder set in place of the design's figures.
std::vector<WindingOrder> ownOrders(const std::vector<WindingOrder> &designed, std::span<const SetFigures> setFigures)
{
    std::vector<WindingOrder> orders = designed;
    for (std::size_t i = 0; i < orders.size() && i < setFigures.size(); ++i) {
        WindingOrder &order = orders[i];
        if (setFigures[i].turns)
            order.wire.turns = wholeTurns(*setFigures[i].turns, order.tapped);
        if (wireSet(setFigures[i]))
            order.wire.wire = setWire(*setFigures[i].wire);
    }
    return orders;
}

} // namespace

double ringLayerFit(double turnWidth, double middle)
{
    const double sine = (turnWidth / 2) / middle;
    const double angle = std::asin(sine);
    return std::floor(pi / angle);
}

bool CoilPlan::allWound() const
{
    return std::all_of(windings.begin(), windings.end(), [](const WindingLayout &w) { return w.wound; });
}

CoilPlan planCoil(const DesignInput &input, const std::vector<WindingOrder> &designed,
                  const PlanAssumptions &assumptions, std::span<const SetFigures> setFigures)
{
    const std::vector<WindingOrder> orders = ownOrders(designed, setFigures);
    CoilPlan plan;
    plan.coreType = input.coreType;
    plan.assumptions = assumptions;
    plan.leg = input.dimA;
    plan.window = input.dimC;
    plan.height = input.dimH;
    const bool shell = usesHeight(input.coreType);
    plan.wall = shell ? assumptions.bobbinWall : assumptions.coreWrap;
    const Laying laying{input, assumptions, shell, plan.wall, sectionPerimeter(input)};

    // p, the distance from the centre leg (shell cores), or r, the free radius
    // of the hole (ring core), where the next winding starts.
    double at = shell ? plan.wall : input.dimC / 2 - plan.wall;
    std::vector<double> starts;
    starts.reserve(orders.size());
    // A ring secondary's search for its turns goes on from its first laying.
    std::vector<RingProgressList> progress(orders.size());
    plan.windings.reserve(orders.size());
    for (const WindingOrder &order : orders) {
        if (!plan.windings.empty() && !plan.windings.back().wound) {
            WindingLayout layout = unwound(order.wire.turns, WindingFault::PrimaryNotWound);
            Laying::label(layout, order);
            plan.windings.push_back(layout);
            continue;
        }
        if (!plan.windings.empty())
            at = shell ? at + assumptions.interwinding : at - assumptions.interwinding;
        starts.push_back(at);
        const std::size_t i = plan.windings.size();
        plan.windings.push_back(laying.wind(order, order.wire.turns, at, i > 0 ? &progress[i] : nullptr));
        const WindingLayout &laid = plan.windings.back();
        if (laid.wound)
            at = shell ? at + laid.build : laid.endRadius;
    }
    for (std::size_t i = 0; i < orders.size() && i < setFigures.size(); ++i) {
        if (setFigures[i].turns)
            plan.windings[i].designTurns = designed[i].wire.turns;
        if (setFigures[i].turns && *setFigures[i].turns != orders[i].wire.turns)
            plan.windings[i].askedTurns = *setFigures[i].turns;
        if (wireSet(setFigures[i]))
            plan.windings[i].designWire = designed[i].wire.wire;
    }
    if (orders.empty() || !plan.allWound())
        return plan;

    // The verdicts on the figures as written, so that a build and its window,
    // or the free radius and the wrap it takes, never read otherwise.
    if (shell) {
        plan.totalBuild = at + assumptions.outerWrap;
        plan.fits = writtenValue(plan.totalBuild) <= writtenValue(input.dimC);
    } else {
        const double left = at - assumptions.outerWrap;
        plan.freeHole = 2 * left;
        plan.fits = writtenValue(at) >= writtenValue(assumptions.outerWrap);
    }

    WindingLayout &primary = plan.windings.front();
    const double i1 = primary.current;
    const double i1Squared = i1 * i1;
    double loss = i1Squared * primary.rT;
    for (std::size_t i = 1; i < plan.windings.size(); ++i) {
        const WindingLayout &w = plan.windings[i];
        const double squared = w.current * w.current;
        const double windingLoss = squared * w.rT;
        loss = loss + windingLoss;
    }
    plan.loss = loss;

    const double n1 = primary.turns;
    const double primaryDrop = i1 * primary.rT;
    const double u1 = input.primaryVoltage - primaryDrop;
    plan.primaryUnderLoad = u1;
    // Of each half when tapped: ((u1 × (N / 2)) / N1) − I × (RT / 2).
    for (std::size_t i = 1; i < plan.windings.size(); ++i) {
        WindingLayout &w = plan.windings[i];
        const double turns = perHalf(w.turns, w.tapped);
        const double induced = u1 * turns;
        const double transformed = induced / n1;
        const double ownDrop = w.current * perHalf(w.rT, w.tapped);
        w.loadedVoltage = transformed - ownDrop;
        const double open = input.primaryVoltage * turns;
        w.openVoltage = open / n1;
    }

    if (u1 > 0) {
        for (std::size_t i = 1; i < plan.windings.size(); ++i) {
            const auto wind = [&](double turns) { return laying.wind(orders[i], turns, starts[i], &progress[i]); };
            plan.windings[i].turnsForVoltage = turnsForVoltage(orders[i], n1, u1, wind);
        }
    }
    return plan;
}

CoilPlan planCoil(const DesignInput &input, const WindingSetDesign &set, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures)
{
    std::vector<WindingOrder> orders;
    orders.reserve(set.secondaries.size() + 1);
    orders.push_back({set.primary, input.primaryVoltage, set.design.primaryCurrent});
    for (const SecondaryDesign &secondary : set.secondaries)
        orders.push_back({secondary.wound, secondary.voltage, secondary.current, secondary.tapped});
    CoilPlan plan = planCoil(input, orders, assumptions, setFigures);
    plan.designDensity = set.coefficients.currentDensity;
    if (set.secondaries.size() > 1 || set.secondaries.front().tapped)
        plan.power = CoilPower{set.design.secondaryPower, set.design.corePower, set.design.coreSufficient};
    return plan;
}

CoilPlan planCoil(const DesignInput &input, const DesignResult &result, const WindingWire &primary,
                  const WindingWire &secondary, const PlanAssumptions &assumptions,
                  std::span<const SetFigures> setFigures)
{
    return planCoil(input,
                    {{primary, input.primaryVoltage, result.primaryCurrent},
                     {secondary, input.secondaryVoltage, input.loadCurrent}},
                    assumptions, setFigures);
}

} // namespace kalyx
