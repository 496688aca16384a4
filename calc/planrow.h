#pragma once

#include <string>

namespace kalyx {

// One row of the plan: «caption : value» in the copied text; the tables lay
// caption and value out themselves.
struct PlanRow {
    std::string caption;
    std::string value;
};

} // namespace kalyx
