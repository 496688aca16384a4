// One press of the calculate button without the window: seven texts read,
// checked, the design computed and the ten result texts written.

#include "design.h"

#include <benchmark/benchmark.h>

namespace {

void onePress(benchmark::State &state, kalyx::FieldTexts fields, kalyx::CoreType core)
{
    for (auto _ : state) {
        kalyx::PressOutcome outcome = kalyx::calculate(fields, core, kalyx::SheetThickness::Sheet0_08, ",");
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
}

// The fields as a Russian user types them, with decimal commas.
BENCHMARK_CAPTURE(onePress, shell_with_warning, kalyx::FieldTexts{"220", "12", "2", "20", "30", "10", "40"},
                  kalyx::CoreType::ShellLaminated);
BENCHMARK_CAPTURE(onePress, ring, kalyx::FieldTexts{"230", "18", "1,5", "15", "25", "40", "40"},
                  kalyx::CoreType::RingTapeWound);
BENCHMARK_CAPTURE(onePress, failed_check, kalyx::FieldTexts{"100", "12", "2", "20", "30", "10", "40"},
                  kalyx::CoreType::ShellLaminated);

} // namespace

BENCHMARK_MAIN();
