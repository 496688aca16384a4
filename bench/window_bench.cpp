// One press of «Расчёт» through the main window, on the offscreen platform:
// the seven fields read, the design computed and the ten result labels set.
// Two complete inputs take turns, so that every press writes new texts into
// every label, as a user's press after changing a field does; typing them in
// is not timed. A message box would stop the run, so none may come up.
//
// Then, with the plan window open and six windings in it, side by side in one
// run: a change of one plan field (the re-plan, the texts, the drawing) with
// the window's repaint against a bare repaint of the plan window, and a press
// with the main window's repaint against a bare repaint of the main window.

#include "app/form.h"
#include "windows/raschet.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <vector>

namespace {

// Both cores are big enough for their load.
const std::array<QStringList, 2> inputs = {
    QStringList{"220", "12", "2", "25", "32", "16", "40"},
    QStringList{"240", "24", "3", "40", "50", "25", "60"},
};
// With the four extra windings the main window describes the design for all
// of them and warns when the core is too small for their sum: both loads on
// the larger core, which holds it.
const std::array<QStringList, 2> sixWindingInputs = {
    inputs[1],
    QStringList{"220", "12", "2", "40", "50", "25", "60"},
};

// Counts the boxes instead of showing them.
class CountingRaschet : public Raschet
{
public:
    int boxes = 0;

protected:
    void showMessageBox() override { ++boxes; }
};

// The controls are found by the names the form gives them.
template <class Control>
Control *control(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1StringView(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

class Window
{
public:
    Window()
    {
        m_window.show();
        QCoreApplication::processEvents();
    }

    void type(const QStringList &texts)
    {
        for (std::size_t i = 0; i < form::fields.size(); ++i)
            control<QLineEdit>(m_window, form::fields[i].name)->setText(texts[qsizetype(i)]);
    }

    void press() { m_calculate->click(); }

    QWidget &window() { return m_window; }

    int boxes() const { return m_window.boxes; }

    QStringList results() const
    {
        QStringList texts;
        for (const form::ResultItem &result : form::results)
            texts << control<QLabel>(m_window, result.name)->text();
        return texts;
    }

private:
    CountingRaschet m_window;
    // Looked up once, so that the timed press is the press alone.
    QAbstractButton *m_calculate = control<QAbstractButton>(m_window, form::calculateButton.name);
};

// Why the two inputs do not serve, or an empty text.
QString checkInputs(Window &window)
{
    std::array<QStringList, 2> results;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        window.type(inputs[i]);
        window.press();
        results[i] = window.results();
    }
    if (window.boxes() != 0)
        return QStringLiteral("a message box came up");
    // A label set to the text it already has costs next to nothing.
    for (std::size_t i = 0; i < form::results.size(); ++i)
        if (results[0][qsizetype(i)] == results[1][qsizetype(i)])
            return QLatin1StringView(form::results[i].name) + QStringLiteral(" is the same for both inputs");
    return {};
}

void onePress(benchmark::State &state, Window &window)
{
    if (const QString fault = checkInputs(window); !fault.isEmpty()) {
        state.SkipWithError(fault.toUtf8().constData());
        return;
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        window.type(inputs[turn]);
        turn ^= 1;
        const auto start = std::chrono::steady_clock::now();
        window.press();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (window.boxes() != 0)
        state.SkipWithError("a message box came up");
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()> &step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// The step and the bare repaint it is measured against, in turns, the order
// swapped every other time; the step's time is the iteration's, and the
// medians of both and their ratio are the counters.
void sideBySide(benchmark::State &state, const std::function<void()> &step, const std::function<void()> &bare)
{
    std::vector<double> stepTimes;
    std::vector<double> bareTimes;
    bool bareFirst = false;
    for (auto _ : state) {
        if (bareFirst)
            bareTimes.push_back(secondsOf(bare));
        const double taken = secondsOf(step);
        if (!bareFirst)
            bareTimes.push_back(secondsOf(bare));
        bareFirst = !bareFirst;
        stepTimes.push_back(taken);
        state.SetIterationTime(taken);
    }
    const double stepMedian = median(stepTimes);
    const double bareMedian = median(bareTimes);
    state.counters["median_us"] = stepMedian * 1e6;
    state.counters["bare_us"] = bareMedian * 1e6;
    state.counters["ratio"] = bareMedian > 0 ? stepMedian / bareMedian : 0;
}

// The plan window of the window's last press, opened by its menu item, with
// II and four extra windings, two of them tapped; null when it does not open.
QWidget *planWithSixWindings(Window &window)
{
    window.type(inputs[1]);
    window.press();
    control<QAction>(window.window(), "actWindingPlan")->trigger();
    QWidget *plan = window.window().findChild<QWidget *>(QStringLiteral("WindingPlan"));
    if (!plan)
        return nullptr;
    for (int n = 0; n < 4; ++n)
        control<QAbstractButton>(*plan, "buttonAddWinding")->click();
    control<QAbstractButton>(*plan, "checkTap4")->click();
    control<QAbstractButton>(*plan, "checkTap6")->click();
    QCoreApplication::processEvents();
    return plan;
}

void planFieldChange(benchmark::State &state, Window &window)
{
    QWidget *plan = planWithSixWindings(window);
    if (!plan || control<QAbstractButton>(*plan, "buttonAddWinding")->isEnabled()) {
        state.SkipWithError("the plan window has not six windings");
        return;
    }
    auto *interlayer = control<QDoubleSpinBox>(*plan, "spinInterlayer");
    bool thicker = false;
    sideBySide(
        state,
        [&] {
            thicker = !thicker;
            interlayer->setValue(thicker ? 0.08 : 0.07);
            plan->repaint();
        },
        [&] { plan->repaint(); });
}

void pressWithSixWindings(benchmark::State &state, Window &window)
{
    QWidget *plan = planWithSixWindings(window);
    if (!plan) {
        state.SkipWithError("the plan window does not open");
        return;
    }
    std::size_t turn = 0;
    sideBySide(
        state,
        [&] {
            window.type(sixWindingInputs[turn]);
            turn ^= 1;
            window.press();
            window.window().repaint();
        },
        [&] { window.window().repaint(); });
    if (window.boxes() != 0)
        state.SkipWithError("a message box came up");
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Headless whatever the environment says.
    int qtArgc = 3;
    char name[] = "window_bench", platform[] = "-platform", offscreen[] = "offscreen";
    char *qtArgv[] = {name, platform, offscreen, nullptr};
    QApplication app(qtArgc, qtArgv);

    Window window;
    benchmark::RegisterBenchmark("onePress/through_window", onePress, std::ref(window))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("planFieldChange/six_windings", planFieldChange, std::ref(window))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(301);
    benchmark::RegisterBenchmark("pressWithRepaint/six_windings", pressWithSixWindings, std::ref(window))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(301);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
