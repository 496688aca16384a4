#pragma once

namespace kalyx {

// What a number field of the plan window accepts and how it steps and shows it.
struct FieldRange {
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    int decimals = 0;
};

} // namespace kalyx
