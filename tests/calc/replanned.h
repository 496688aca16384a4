#pragma once

// A press's coil laid again under other assumptions, extra windings and set
// figures, as the windows have it planned when the user changes them.

#include "press.h"

#include <span>

inline kalyx::CoilPlan replanned(kalyx::DesignReport report, const kalyx::PlanAssumptions &assumptions,
                                 std::span<const kalyx::ExtraWinding> extras = {},
                                 std::span<const kalyx::SetFigures> setFigures = {})
{
    kalyx::replan(report, assumptions, extras, setFigures);
    return report.plan;
}
