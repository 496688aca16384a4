// One press of the calculate button without the window: seven texts read,
// checked, the design computed and the ten result texts written. And the
// winding plan of one press: the layers, copper, voltages and turns search,
// with the rows, the copied section and the tooltip lines.

#include "coilplan.h"
#include "design.h"
#include "press.h"
#include "wires.h"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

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

kalyx::DesignReport plannedPress(kalyx::FieldTexts fields, kalyx::CoreType core)
{
    const kalyx::PressOutcome outcome = kalyx::calculate(fields, core, kalyx::SheetThickness::Sheet0_08, ",");
    return std::get<kalyx::DesignReport>(outcome);
}

// What a re-plan costs with the plan window open: the plan, its heating and
// tooltip lines, and the window's texts, section and drawing labels; with
// extra windings also the design for the sum of their powers.
void planOnePress(benchmark::State &state, kalyx::FieldTexts fields, kalyx::CoreType core,
                  std::vector<kalyx::ExtraWinding> extras)
{
    kalyx::DesignReport press = plannedPress(fields, core);
    const kalyx::PlanAssumptions assumptions;
    for (auto _ : state) {
        kalyx::replan(press, assumptions, extras);
        kalyx::PlanPresentation presented = kalyx::presentPlan(press);
        benchmark::DoNotOptimize(press.planSentences);
        benchmark::DoNotOptimize(presented);
        benchmark::ClobberMemory();
    }
    state.counters["primary_layers"] = press.plan.primary().layers;
    state.counters["secondary_layers"] = press.plan.secondary().layers;
}

// The 48 VA tape-wound shell core: ten and three layers, the turns found in two rounds.
BENCHMARK_CAPTURE(planOnePress, shell, kalyx::FieldTexts{"220", "24", "2", "25", "32", "16", "40"},
                  kalyx::CoreType::ShellTapeWound, {})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(planOnePress, ring, kalyx::FieldTexts{"230", "18", "1,5", "15", "25", "40", "40"},
                  kalyx::CoreType::RingTapeWound, {})
    ->Unit(benchmark::kMicrosecond);
// The press whose primary takes all 10 000 layers a winding may have: 2.1 · 10^10
// turns of 0.020 mm wire in a hole of 20 m; the turns search then runs its 20 rounds.
BENCHMARK_CAPTURE(planOnePress, ring_10000_layers,
                  kalyx::FieldTexts{"8725000", "10", "0,3", "1,01", "1,01", "20000", "40"},
                  kalyx::CoreType::RingTapeWound, {})
    ->Unit(benchmark::kMicrosecond);

// The ring of the longest searches: a section of 1 × 1 mm around a hole of
// 20 m, at 10^6 V, wound with the thinnest wire.
kalyx::DesignInput hugeRing()
{
    kalyx::DesignInput input;
    input.coreType = kalyx::CoreType::RingTapeWound;
    input.primaryVoltage = 1e6;
    input.dimA = 1;
    input.dimB = 1;
    input.dimC = 20000;
    return input;
}
constexpr kalyx::StandardWire thinnest = {1, 0.02, 0.027};

// No press gives more work than this: a primary of 9972 layers, then 20 rounds
// of the turns search, each winding a secondary of thousands of layers.
void planLongestSearch(benchmark::State &state)
{
    kalyx::DesignInput input = hugeRing();
    input.secondaryVoltage = 4e5;
    input.loadCurrent = 4e-8;
    const kalyx::DesignResult design = {.primaryCurrent = 1e-9};
    kalyx::CoilPlan plan;
    for (auto _ : state) {
        plan = kalyx::planCoil(input, design, {thinnest, 2.1e10}, {thinnest, 1.5e10}, {});
        benchmark::DoNotOptimize(plan);
        benchmark::ClobberMemory();
    }
    state.counters["primary_layers"] = plan.primary().layers;
    state.counters["secondary_layers"] = plan.secondary().layers;
}
BENCHMARK(planLongestSearch)->Unit(benchmark::kMicrosecond);

// Six windings, II and four extra windings, two of them tapped, on the 48 VA
// tape-wound shell core and on the ring.
const std::vector<kalyx::ExtraWinding> fourExtras = {{6.3, 3, true}, {12, 0.5, false}, {250, 0.1, false}, {5, 2, true}};
BENCHMARK_CAPTURE(planOnePress, six_windings_shell, kalyx::FieldTexts{"220", "24", "2", "25", "32", "16", "40"},
                  kalyx::CoreType::ShellTapeWound, fourExtras)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(planOnePress, six_windings_ring, kalyx::FieldTexts{"230", "18", "1,5", "15", "25", "40", "40"},
                  kalyx::CoreType::RingTapeWound, fourExtras)
    ->Unit(benchmark::kMicrosecond);

// The longest search again with six windings: the primary of 9972 layers,
// then five secondaries of some 6000 layers each, whose searches run up to
// their 20 rounds with counts that come down as well as go up.
void planLongestSixWindings(benchmark::State &state)
{
    const kalyx::DesignInput input = hugeRing();
    std::vector<kalyx::WindingOrder> orders = {{{thinnest, 2.1e10}, input.primaryVoltage, 1e-9}};
    for (int i = 0; i < 5; ++i)
        orders.push_back({{thinnest, 1e10}, 1e5, 2.44140625e-08});
    kalyx::CoilPlan plan;
    for (auto _ : state) {
        plan = kalyx::planCoil(input, orders, {});
        benchmark::DoNotOptimize(plan);
        benchmark::ClobberMemory();
    }
    double layers = 0;
    double searched = 0;
    for (const kalyx::WindingLayout &w : plan.windings) {
        layers += w.layers;
        searched += w.turnsForVoltage.has_value();
    }
    state.counters["layers"] = layers;
    state.counters["wound"] = double(plan.allWound());
    state.counters["found"] = searched;
}
BENCHMARK(planLongestSixWindings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
