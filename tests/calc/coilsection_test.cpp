#include "case_names.h"
#include "core_input.h"
#include "coilplan.h"
#include "coilsection.h"
#include "design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace kalyx;

namespace {

struct SectionCase {
    const char *name;
    DesignInput input;
    WindingWire primary;
    WindingWire secondary;
    double interlayer;
};

void PrintTo(const SectionCase &c, std::ostream *os) { *os << c.name; }

// A point and what the section must show there.
struct Probe {
    double x = 0;
    double y = 0;
    SectionPart part = SectionPart::Air;
    std::string where;
};

const char *partName(SectionPart part)
{
    switch (part) {
    case SectionPart::Air:
        return "air";
    case SectionPart::Steel:
        return "steel";
    case SectionPart::Bobbin:
        return "bobbin";
    case SectionPart::Insulation:
        return "insulation";
    case SectionPart::Copper:
        return "copper";
    }
    return "?";
}

// Shell cores, from the plan's figures by hand: layer i of a winding lies
// start + i × (h + β) from the leg; the even layers run up from the bottom
// cheek, the odd ones back down, and the last holds only its own turns.
std::vector<Probe> shellProbes(const CoilPlan &plan, double beta)
{
    std::vector<Probe> probes;
    const double bottom = plan.height - std::min(plan.wall, plan.height / 2);
    double outerFace = plan.wall;
    for (std::size_t n = 0; n < plan.windings.size(); ++n) {
        const WindingLayout &w = plan.windings[n];
        if (!w.wound)
            break;
        const double full = w.turnsPerLayer * w.turnWidth;
        const std::string name = "winding " + std::to_string(n + 1) + ", layer ";
        if (n > 0) // the interwinding insulation
            probes.push_back({(outerFace + w.start) / 2, bottom - full / 2, SectionPart::Insulation,
                              "between windings " + std::to_string(n) + " and " + std::to_string(n + 1)});
        for (double i = 0; i < w.layers; ++i) {
            const double x = w.start + i * (w.layerHeight + beta);
            const std::string layer = name + std::to_string(int(i) + 1);
            if (i < w.layers - 1) {
                probes.push_back({x + w.layerHeight / 2, bottom - full / 2, SectionPart::Copper, layer});
                if (beta > 0)
                    probes.push_back({x + w.layerHeight + beta / 2, bottom - full / 2, SectionPart::Insulation,
                                      layer + " and the next"});
                continue;
            }
            const double laid = w.lastLayer * w.turnWidth;
            const bool upwards = std::fmod(i, 2) == 0;
            const double copperY = upwards ? bottom - laid / 2 : (bottom - full) + laid / 2;
            const double emptyY = upwards ? (bottom - full + bottom - laid) / 2 : (bottom - full + laid + bottom) / 2;
            probes.push_back({x + w.layerHeight / 2, copperY, SectionPart::Copper, layer + ", its turns"});
            if (laid < full)
                probes.push_back({x + w.layerHeight / 2, emptyY, SectionPart::Insulation, layer + ", past its turns"});
        }
        outerFace = w.start + w.build;
    }
    return probes;
}

// The ring core: layer i's band lies between start − i × (h + β) and h further in.
std::vector<Probe> ringProbes(const CoilPlan &plan, double beta)
{
    std::vector<Probe> probes;
    double innerFace = plan.window / 2 - plan.wall;
    for (std::size_t n = 0; n < plan.windings.size(); ++n) {
        const WindingLayout &w = plan.windings[n];
        if (!w.wound)
            break;
        const std::string name = "winding " + std::to_string(n + 1) + ", layer ";
        if (n > 0)
            probes.push_back({0, (innerFace + w.start) / 2, SectionPart::Insulation, "between the windings"});
        for (double i = 0; i < w.layers; ++i) {
            const double outer = w.start - i * (w.layerHeight + beta);
            const std::string layer = name + std::to_string(int(i) + 1);
            const double middle = outer - w.layerHeight / 2;
            probes.push_back({middle / std::sqrt(2.0), -middle / std::sqrt(2.0), SectionPart::Copper, layer});
            if (beta > 0 && i < w.layers - 1)
                probes.push_back({-(outer - w.layerHeight - beta / 2), 0, SectionPart::Insulation,
                                  layer + " and the next"});
        }
        innerFace = w.endRadius;
    }
    return probes;
}

const WindingWire primaryWire = {{1, 0.4, 0.459}, 705};
const WindingWire secondaryWire = {{1, 1.0, 1.094}, 74};
const DesignInput tapeWoundShell = core(CoreType::ShellTapeWound, 25, 32, 16, 40);
const DesignInput toroid = core(CoreType::RingTapeWound, 10, 20, 16, 0);

const SectionCase sectionCases[] = {
    // 705 turns in ten layers of 76, the last of 21 wound downwards; 74 in
    // three of 32, the last of 10 wound upwards.
    {"shell at an interlayer of 0,07", tapeWoundShell, primaryWire, secondaryWire, 0.07},
    {"shell at an interlayer of 0", tapeWoundShell, primaryWire, secondaryWire, 0},
    {"shell at an interlayer of 0,5", core(CoreType::ShellLaminated, 25, 32, 30, 40), primaryWire, secondaryWire,
     0.5},
    // The secondary asks for more layers than can be wound: the primary's
    // insulation still lies under its layers.
    {"shell with the secondary left out", tapeWoundShell, primaryWire, {secondaryWire.wire, 1e9}, 0.5},
    {"ring at an interlayer of 0,07", toroid, {{1, 0.9, 1}, 60}, {{1, 0.9, 1}, 10}, 0.07},
    {"ring at an interlayer of 0", toroid, {{1, 0.9, 1}, 60}, {{1, 0.9, 1}, 10}, 0},
    {"ring at an interlayer of 0,5", core(CoreType::RingTapeWound, 15, 25, 40, 0), {{1, 0.25, 0.266}, 1527},
     {{1, 0.71, 0.789}, 120}, 0.5},
};

class Section : public testing::TestWithParam<SectionCase> {};

TEST_P(Section, CopperInEachLayerInsulationInEachGap)
{
    const SectionCase &c = GetParam();
    PlanAssumptions assumptions;
    assumptions.interlayer = c.interlayer;
    const CoilPlan plan = planCoil(c.input, {}, c.primary, c.secondary, assumptions);
    ASSERT_TRUE(plan.primary().wound);
    const CoilSection section = coilSection(plan);
    const bool shell = usesHeight(c.input.coreType);
    const std::vector<Probe> probes = shell ? shellProbes(plan, c.interlayer) : ringProbes(plan, c.interlayer);
    ASSERT_GE(probes.size(), 4u);
    for (const Probe &probe : probes)
        EXPECT_STREQ(partName(partAt(section, probe.x, probe.y)), partName(probe.part))
            << probe.where << " at " << probe.x << ", " << probe.y;
}

INSTANTIATE_TEST_SUITE_P(Layers, Section, testing::ValuesIn(sectionCases), CaseName());

// Around the build: the steel outside the window, the bobbin, the air past the
// outer wrap, and in the ring the free hole inside the wrap.
TEST(Section, AroundTheBuild)
{
    const CoilPlan shell = planCoil(core(CoreType::ShellLaminated, 25, 32, 30, 40), {}, primaryWire, secondaryWire, {});
    const CoilSection s = coilSection(shell);
    EXPECT_EQ(partAt(s, -1, 20), SectionPart::Steel);
    EXPECT_EQ(partAt(s, 0.75, 20), SectionPart::Bobbin);
    EXPECT_EQ(partAt(s, 10, 0.75), SectionPart::Bobbin);
    EXPECT_EQ(partAt(s, shell.totalBuild - 0.2, 20), SectionPart::Insulation);
    EXPECT_EQ(partAt(s, shell.totalBuild + 0.2, 20), SectionPart::Air);
    EXPECT_EQ(s.shell.reach, shell.totalBuild);

    const CoilPlan ring = planCoil(toroid, {}, {{1, 0.9, 1}, 60}, {{1, 0.9, 1}, 10}, {});
    const CoilSection r = coilSection(ring);
    EXPECT_EQ(partAt(r, 0, 8.5), SectionPart::Steel);
    EXPECT_EQ(partAt(r, 0, 18.5), SectionPart::Air);
    EXPECT_EQ(partAt(r, 0, 8 - 0.15), SectionPart::Insulation);
    EXPECT_EQ(partAt(r, 0, ring.freeHole / 2 + 0.1), SectionPart::Insulation);
    EXPECT_EQ(partAt(r, 0, ring.freeHole / 2 - 0.1), SectionPart::Air);
    EXPECT_FALSE(r.ring.closed);
}

// The ring's wraps as bands of their own, to scale: the core wrap on the ring,
// the insulation between the windings, the outer wrap over the last.
TEST(Section, RingWrapsToScale)
{
    PlanAssumptions thick;
    thick.interwinding = 10;
    const CoilPlan ring = planCoil(core(CoreType::RingTapeWound, 15, 25, 40, 0), {}, {{1, 0.25, 0.266}, 1527},
                                   {{1, 0.8, 0.855}, 120}, thick);
    ASSERT_TRUE(ring.allWound());
    const std::vector<RingBand> &wraps = coilSection(ring).ring.wraps;
    ASSERT_EQ(wraps.size(), 3u);
    EXPECT_EQ(wraps[0].outer, 20);
    EXPECT_EQ(wraps[0].inner, 20 - thick.coreWrap);
    EXPECT_EQ(wraps[1].outer, ring.primary().endRadius);
    EXPECT_EQ(wraps[1].inner, ring.secondary().start);
    EXPECT_EQ(wraps[1].outer - wraps[1].inner, 10);
    EXPECT_EQ(wraps[2].outer, ring.secondary().endRadius);
    EXPECT_EQ(wraps[2].inner, ring.freeHole / 2);
}

} // namespace
