// The section's shapes, from the figures of the plan: where each layer lies,
// which way it was wound, how far the build reaches.

#include "coilsection.h"

#include <algorithm>
#include <cmath>

namespace kalyx {
namespace {

// How much of the steel around the window the section shows: half the centre
// leg's width as the shell cores' outer legs and yokes take it, but never
// more than a fraction of the window, which is what the drawing is about.
double steelStrip(const CoilPlan &plan)
{
    const double half = plan.leg / 2;
    const double fraction = 0.3 * std::min(plan.window, plan.height);
    const double strip = std::min(half, fraction);
    return strip > 0 ? strip : 0;
}

// The last winding that was wound, or none.
const WindingLayout *lastWound(const CoilPlan &plan)
{
    const WindingLayout *last = nullptr;
    for (const WindingLayout &w : plan.windings)
        if (w.wound)
            last = &w;
    return last;
}

// The layer's distance from the winding's inner face.
double layerOffset(const WindingLayout &w, double layer) { return layer * (w.layerHeight + w.interlayer); }

// Where a layer lies along the leg, as {top, bottom}: even layers are wound
// upwards from the bottom cheek, odd ones back down, so the last one holds only
// its own turns and ends where its winding ran out.
std::pair<double, double> layerSpan(const WindingLayout &w, double layer, double bottom)
{
    const double full = w.turnsPerLayer * w.turnWidth;
    const double length = layer == w.layers - 1 ? w.lastLayer * w.turnWidth : full;
    if (std::fmod(layer, 2) == 0)
        return {bottom - length, bottom};
    return {bottom - full, bottom - full + length};
}

// Shell cores: the middle turn ends in layer k = ⌈(N / 2) / n⌉ − 1 after j
// turns of it, which run up from the bottom cheek in even layers and down
// from the top of the full ones in odd layers.
void shellTap(SectionWinding &s, const WindingLayout &w, double bottom)
{
    const double half = w.turns / 2;
    const double layer = std::ceil(half / w.turnsPerLayer) - 1;
    const double before = layer * w.turnsPerLayer;
    const double along = (half - before) * w.turnWidth;
    const double full = w.turnsPerLayer * w.turnWidth;
    s.tapAcross = w.start + layerOffset(w, layer) + w.layerHeight / 2;
    s.tapAlong = std::fmod(layer, 2) == 0 ? bottom - along : bottom - full + along;
}

// Ring core: the layers hold what fits round the circle of each one's middle,
// as they were laid; the middle turn ends in the layer where their sum reaches N / 2.
void ringTap(SectionWinding &s, const WindingLayout &w)
{
    const double half = w.turns / 2;
    double laid = 0;
    for (const SectionLayer &layer : s.layers) {
        const double middle = layer.outer - w.layerHeight / 2;
        const double fit = ringLayerFit(w.turnWidth, middle);
        if (laid + fit >= half) {
            s.tapAcross = middle;
            s.tapAlong = (half - laid) / fit;
            return;
        }
        laid = laid + fit;
    }
}

SectionWinding shellWinding(const WindingLayout &w, double bottom)
{
    SectionWinding s;
    s.wound = w.wound;
    if (!w.wound)
        return s;
    s.middle = w.start + w.build / 2;
    s.layers.reserve(std::size_t(w.layers));
    for (double layer = 0; layer < w.layers; ++layer) {
        const double x = w.start + layerOffset(w, layer);
        const auto [top, end] = layerSpan(w, layer, bottom);
        s.layers.push_back({{x, top, x + w.layerHeight, end}});
    }
    s.tapped = w.tapped;
    if (s.tapped)
        shellTap(s, w, bottom);
    return s;
}

SectionWinding ringWinding(const WindingLayout &w)
{
    SectionWinding s;
    s.wound = w.wound;
    if (!w.wound)
        return s;
    s.middle = w.start - w.build / 2;
    s.layers.reserve(std::size_t(w.layers));
    for (double layer = 0; layer < w.layers; ++layer) {
        const double outer = w.start - layerOffset(w, layer);
        s.layers.push_back({{}, outer, outer - w.layerHeight});
    }
    s.tapped = w.tapped;
    if (s.tapped)
        ringTap(s, w);
    return s;
}

void layShell(CoilSection &section, const CoilPlan &plan)
{
    ShellSection &s = section.shell;
    s.width = plan.window;
    s.height = plan.height;
    s.steel = steelStrip(plan);
    const double cheek = std::min(plan.wall, plan.height / 2);
    const double bottom = plan.height - cheek;
    if (plan.wall > 0) {
        // The cheeks reach nearly across the window, as a bobbin made for the core does.
        const double tube = std::min(plan.wall, plan.window);
        const double cheekReach = std::max(tube, 0.96 * plan.window);
        s.tube = {0, 0, tube, plan.height};
        s.topCheek = {0, 0, cheekReach, cheek};
        s.bottomCheek = {0, bottom, cheekReach, plan.height};
    }
    s.reach = plan.wall;
    if (section.allWound)
        s.reach = plan.totalBuild;
    else if (const WindingLayout *last = lastWound(plan))
        s.reach = last->start + last->build;
    if (s.reach > plan.wall && plan.primary().wound)
        s.insulation = {plan.wall, cheek, s.reach, bottom};
    // A build far past the window would shrink the window to nothing; it is
    // cut off once it has passed the outer leg by four more windows' widths.
    s.drawnReach = std::min(s.reach, 5 * plan.window + s.steel);
    for (const WindingLayout &w : plan.windings)
        section.windings.push_back(shellWinding(w, bottom));
    section.fitFigure = plan.totalBuild;
}

void layRing(CoilSection &section, const CoilPlan &plan)
{
    RingSection &r = section.ring;
    r.hole = plan.window / 2;
    r.outer = r.hole + plan.leg;
    r.insulationInner = r.hole - plan.wall;
    if (const WindingLayout *last = lastWound(plan)) {
        r.insulationInner = section.allWound ? plan.freeHole / 2 : last->endRadius;
        r.closedAt = last->endRadius;
    }
    r.closed = section.allWound && !plan.fits;
    for (const WindingLayout &w : plan.windings)
        section.windings.push_back(ringWinding(w));
    section.fitFigure = plan.freeHole;

    if (plan.wall > 0)
        r.wraps.push_back({r.hole, r.hole - plan.wall});
    const WindingLayout *before = nullptr;
    for (const WindingLayout &w : plan.windings) {
        if (!w.wound)
            break;
        if (before && before->endRadius > w.start)
            r.wraps.push_back({before->endRadius, w.start});
        before = &w;
    }
    if (section.allWound && plan.assumptions.outerWrap > 0)
        r.wraps.push_back({before->endRadius, before->endRadius - plan.assumptions.outerWrap});
}

bool inCopper(const CoilSection &section, double x, double y, bool shell)
{
    const double radius = std::hypot(x, y);
    for (const SectionWinding &w : section.windings)
        for (const SectionLayer &layer : w.layers)
            if (shell ? layer.box.contains(x, y) : radius <= layer.outer && radius >= layer.inner)
                return true;
    return false;
}

SectionPart shellPartAt(const CoilSection &section, double x, double y)
{
    const ShellSection &s = section.shell;
    if (inCopper(section, x, y, true))
        return SectionPart::Copper;
    if (!s.insulation.empty() && s.insulation.contains(x, y))
        return SectionPart::Insulation;
    for (const MmBox *bobbin : {&s.tube, &s.topCheek, &s.bottomCheek})
        if (!bobbin->empty() && bobbin->contains(x, y))
            return SectionPart::Bobbin;
    if (MmBox{0, 0, s.width, s.height}.contains(x, y))
        return SectionPart::Air;
    if (MmBox{-s.steel, -s.steel, s.width + s.steel, s.height + s.steel}.contains(x, y))
        return SectionPart::Steel;
    return SectionPart::Air;
}

SectionPart ringPartAt(const CoilSection &section, double x, double y)
{
    const RingSection &r = section.ring;
    const double radius = std::hypot(x, y);
    if (radius > r.outer)
        return SectionPart::Air;
    if (radius >= r.hole)
        return SectionPart::Steel;
    if (inCopper(section, x, y, false))
        return SectionPart::Copper;
    if (radius >= r.insulationInner || (r.closed && radius <= r.closedAt))
        return SectionPart::Insulation;
    return SectionPart::Air;
}

} // namespace

CoilSection coilSection(const CoilPlan &plan)
{
    CoilSection section;
    section.coreType = plan.coreType;
    section.allWound = !plan.windings.empty() && plan.allWound();
    section.fits = plan.fits;
    section.windings.reserve(plan.windings.size());
    if (usesHeight(plan.coreType))
        layShell(section, plan);
    else
        layRing(section, plan);
    return section;
}

SectionPart partAt(const CoilSection &section, double x, double y)
{
    return usesHeight(section.coreType) ? shellPartAt(section, x, y) : ringPartAt(section, x, y);
}

} // namespace kalyx
