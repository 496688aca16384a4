#pragma once

// A design's input on a core of the given type and dimensions, at 220 V,
// 24 V and 2 A.

#include "design.h"

inline kalyx::DesignInput core(kalyx::CoreType type, double a, double b, double c, double h)
{
    kalyx::DesignInput input;
    input.primaryVoltage = 220;
    input.secondaryVoltage = 24;
    input.loadCurrent = 2;
    input.dimA = a;
    input.dimB = b;
    input.dimC = c;
    input.dimH = h;
    input.coreType = type;
    return input;
}
