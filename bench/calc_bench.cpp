// One press of the calculate button without the window: seven texts read,
// checked, the design computed and the ten result texts written.

#include "design.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

class TextSink : public kalyx::ResultView {
public:
    void showMessage(std::string_view, kalyx::MessageStyle, std::string_view) override {}
    void setCorePowerColour(std::uint32_t bgr) override { colour = bgr; }
    void setResultText(kalyx::ResultLabel label, std::string_view text) override
    {
        texts[static_cast<std::size_t>(label)] = text;
    }

    std::uint32_t colour = 0;
    std::array<std::string, 10> texts;
};

void onePress(benchmark::State &state, kalyx::FieldTexts fields, kalyx::CoreType core)
{
    TextSink sink;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kalyx::calculate(fields, core, kalyx::SheetThickness::Sheet0_08, sink, ","));
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(onePress, shell_with_warning, kalyx::FieldTexts{"220", "12", "2", "20", "30", "10", "40"},
                  kalyx::CoreType::ShellLaminated);
BENCHMARK_CAPTURE(onePress, ring, kalyx::FieldTexts{"230", "18", "1.5", "15", "25", "40", "40"},
                  kalyx::CoreType::RingTapeWound);
BENCHMARK_CAPTURE(onePress, failed_check, kalyx::FieldTexts{"100", "12", "2", "20", "30", "10", "40"},
                  kalyx::CoreType::ShellLaminated);

} // namespace

BENCHMARK_MAIN();
