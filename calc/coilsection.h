#pragma once

// The coil's section as the drawing shows it, in millimetres, from the plan
// alone:
//
//   CoilPlan --coilSection--> CoilSection --partAt--> what lies at a point
//
// Shell cores: a section through one window, x from the centre leg's edge
// across the window towards the outer leg, y down from the window's top.
// Ring core: a view along the axis, x and y from the ring's centre.

#include "coilplan.h"

#include <cstddef>
#include <vector>

namespace kalyx {

// A rectangle in millimetres, left < right and top < bottom when it holds anything.
struct MmBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool empty() const { return !(left < right && top < bottom); }
    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// One layer of copper: shell cores its rectangle between the cheeks, as far
// along as its turns reach; ring core the band between two radii.
struct SectionLayer {
    MmBox box;
    double outer = 0;
    double inner = 0;
};

// What one winding puts into the section: its layers in the order they are
// wound, and where its mark goes (shell cores: across the window; ring core:
// the radius of its middle). Empty for a winding that cannot be wound.
struct SectionWinding {
    bool wound = false;
    std::vector<SectionLayer> layers;
    double middle = 0;
    // A tapped winding's tap, where its middle turn ends: shell cores the
    // point (across, along) = (x, y); ring core the radius of that turn's
    // layer, and how far round the layer it lies, as a share of the circle
    // from where the layer starts.
    bool tapped = false;
    double tapAcross = 0;
    double tapAlong = 0;
};

struct ShellSection {
    double width = 0;  // C
    double height = 0; // H
    double steel = 0;  // the strip of steel shown around the window
    // The bobbin: the tube along the leg and the two cheeks; all empty without a wall.
    MmBox tube;
    MmBox topCheek;
    MmBox bottomCheek;
    // The insulation the build lies in, between the cheeks from the tube to the
    // build's reach; empty when nothing is wound.
    MmBox insulation;
    double reach = 0;       // how far from the leg the build reaches
    double drawnReach = 0;  // the build is drawn this far at most, and cut off there
};

// A band of insulation between two radii, the outer first.
struct RingBand {
    double outer = 0;
    double inner = 0;
};

struct RingSection {
    double hole = 0;  // the ring's inner radius, C / 2
    double outer = 0; // its outer radius, C / 2 + A
    // The insulation from the ring inwards, down to this radius.
    double insulationInner = 0;
    // Within it the wraps, to scale: the core wrap on the ring, the
    // insulation between two windings, the outer wrap over the last; an inner
    // radius below zero is a wrap with no room left.
    std::vector<RingBand> wraps;
    bool closed = false;   // every winding wound and no hole left
    double closedAt = 0;   // the last winding's inner radius, inside which the outer wrap has no room
};

struct CoilSection {
    CoreType coreType = CoreType::ShellLaminated;
    ShellSection shell; // shell cores
    RingSection ring;   // ring core
    std::vector<SectionWinding> windings; // as in the plan, the primary first
    bool allWound = false;
    bool fits = false;
    // With every winding wound: the build's figure (shell cores) or the free
    // hole's diameter (ring core).
    double fitFigure = 0;
};

CoilSection coilSection(const CoilPlan &plan);

// What the section shows at a point: in the order the drawing lays it down,
// the last that covers the point.
enum class SectionPart { Air, Steel, Bobbin, Insulation, Copper };

SectionPart partAt(const CoilSection &section, double x, double y);

} // namespace kalyx
