// The winding job read back as a winding machine reads it: a small G-code
// interpreter follows the guide and the spindle through the job and checks
// that it winds the coil the plan lays, turn for turn, and stops where the
// winder has to act.

#include "case_names.h"
#include "coilplan.h"
#include "press.h"
#include "setfigures.h"
#include "windingjob.h"
#include "windings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace kalyx;

namespace {

// --- The interpreter -------------------------------------------------------

// A stop of the machine: how many turns of its winding were laid before it,
// and what its comment tells the winder.
struct Pause {
    double afterTurns = 0;
    std::string text;
    bool operator==(const Pause &) const = default;
};

void PrintTo(const Pause &p, std::ostream *os) { *os << p.afterTurns << ": " << p.text; }

// One winding as the machine winds it: from a G0 X0 to the next one.
struct WoundWinding {
    std::vector<double> xs;                 // the guide at the end of each turn
    std::vector<std::vector<double>> layers; // the turns' X, layer by layer
    std::vector<Pause> pauses;              // the one before its first turn too
};

struct ReadJob {
    std::vector<std::string> header;   // the comments before the first code
    std::vector<std::string> preamble; // the codes before the first G0
    std::vector<WoundWinding> windings;
    std::optional<std::string> lastPause; // after the last winding, before M2
    bool ended = false;                   // M2 is the last line
    std::vector<std::string> faults;      // what no machine would take as it is
};

std::optional<double> number(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// The comment of a line, without its brackets; the code before it in `code`.
std::optional<std::string> commentOf(std::string_view line, std::string_view &code, std::vector<std::string> &faults)
{
    const std::size_t open = line.find('(');
    code = line.substr(0, open);
    if (open == std::string_view::npos) {
        if (line.find(')') != std::string_view::npos)
            faults.push_back("a bracket without its comment: " + std::string(line));
        return std::nullopt;
    }
    const std::string_view rest = line.substr(open + 1);
    if (rest.empty() || rest.back() != ')' || rest.find_first_of("()") != rest.size() - 1)
        faults.push_back("a bracket inside a comment: " + std::string(line));
    return std::string(rest.substr(0, rest.size() - 1));
}

ReadJob readJob(const std::string &job, int speed)
{
    ReadJob read;
    if (job.find('\r') != std::string::npos)
        read.faults.push_back("a CR in the job");
    if (job.empty() || job.back() != '\n')
        read.faults.push_back("no LF after the last line");
    double y = 0;
    double x = 0;
    double wound = 0; // turns of the current winding
    std::istringstream lines(job);
    std::string text;
    bool ended = false;
    while (std::getline(lines, text)) {
        if (ended)
            read.faults.push_back("a line after M2: " + text);
        std::string_view code;
        const std::optional<std::string> comment = commentOf(text, code, read.faults);
        while (!code.empty() && code.back() == ' ')
            code.remove_suffix(1);
        if (code.empty()) {
            if (!read.preamble.empty() || !read.windings.empty())
                read.faults.push_back("a comment among the codes: " + text);
            read.header.push_back(comment.value_or(""));
            continue;
        }
        if (code == "G0 X0") {
            read.windings.emplace_back();
            x = 0;
            wound = 0;
            continue;
        }
        if (read.windings.empty()) {
            read.preamble.emplace_back(code);
            continue;
        }
        WoundWinding &w = read.windings.back();
        if (code == "M0") {
            if (!comment)
                read.faults.push_back("a pause that says nothing");
            w.pauses.push_back({wound, comment.value_or("")});
            continue;
        }
        if (code == "M2") {
            ended = true;
            continue;
        }
        // G1 X… Y… F…: X with three decimals, Y whole, F the speed.
        std::istringstream words{std::string(code)};
        std::string g, xWord, yWord, fWord, more;
        words >> g >> xWord >> yWord >> fWord;
        const std::size_t point = xWord.find('.');
        const std::optional<double> newX = xWord.size() > 1 && xWord[0] == 'X' ? number(xWord.substr(1)) : std::nullopt;
        const std::optional<double> newY = yWord.size() > 1 && yWord[0] == 'Y' ? number(yWord.substr(1)) : std::nullopt;
        if (g != "G1" || !newX || !newY || fWord != "F" + std::to_string(speed) || (words >> more) ||
            point == std::string::npos || xWord.size() - point != 4 || yWord.find('.') != std::string::npos) {
            read.faults.push_back("not a turn: " + text);
            continue;
        }
        const double turnX = newX.value_or(0);
        const double turnY = newY.value_or(0);
        if (turnY != y + 1)
            read.faults.push_back("not one turn: " + text);
        // The guide stands still over a turn only where it climbs to the next layer.
        if (turnX == x || w.layers.empty())
            w.layers.emplace_back();
        w.layers.back().push_back(turnX);
        w.xs.push_back(turnX);
        x = turnX;
        y = turnY;
        wound = wound + 1;
    }
    read.ended = ended;
    // The pause after the last winding belongs to no winding.
    if (!read.windings.empty() && !read.windings.back().pauses.empty() &&
        read.windings.back().pauses.back().afterTurns == double(read.windings.back().xs.size())) {
        read.lastPause = read.windings.back().pauses.back().text;
        read.windings.back().pauses.pop_back();
    }
    return read;
}

// --- The cases -------------------------------------------------------------

const FieldTexts shellFields = {"230", "24", "1", "32", "40", "25", "60"};
// 230 V; 12 V 0,5 A; 2 × 18 V 3 A; 6,3 V 1 A; 6,3 V 1 A; 24 V 0,2 A.
const FieldTexts sixFields = {"230", "12", "0,5", "25", "50", "25", "62"};
const std::vector<ExtraWinding> sixExtras = {{18, 3, true}, {6.3, 1, false}, {6.3, 1, false}, {24, 0.2, false}};
// A bobbin 9 mm wide takes one turn of 5 mm wire in a layer.
const FieldTexts lowWindowFields = {"230", "24", "1", "32", "40", "60", "12"};

constexpr std::size_t wire0_80 = 32;
constexpr std::size_t wire5_00 = std::size(roundWires) - 1;

struct JobCase {
    const char *name;
    FieldTexts fields;
    CoreType core;
    SheetThickness thickness;
    std::vector<ExtraWinding> extras;
    std::vector<SetFigures> set; // the primary's first
    WindingJobOptions options;
    // Winding III's turns set to twice what its layer holds, so that its tap
    // falls at the end of its first layer.
    bool tapAtLayerEnd = false;
    // What the case is there for: a winding whose last layer is partial,
    // and a secondary of one turn in a layer.
    bool partialLastLayer = false;
    bool oneTurnLayers = false;
};

void PrintTo(const JobCase &c, std::ostream *os) { *os << c.name; }

const JobCase jobCases[] = {
    {"the shell example with one secondary", shellFields, CoreType::ShellLaminated, SheetThickness::Sheet0_08, {}, {}, {}},
    {"on tape at 25 turns a minute without layer pauses", shellFields, CoreType::ShellTapeWound,
     SheetThickness::Sheet0_35, {}, {}, {25, false}},
    {"the six windings with a tap", sixFields, CoreType::ShellLaminated, SheetThickness::Sheet0_35, sixExtras, {}, {}, false, true},
    {"a tap at the end of a layer", sixFields, CoreType::ShellLaminated, SheetThickness::Sheet0_35, sixExtras, {}, {},
     true},
    {"a set primary wire", shellFields, CoreType::ShellLaminated, SheetThickness::Sheet0_08, {}, {{std::nullopt, wire0_80}},
     {}},
    {"one turn in a layer", lowWindowFields, CoreType::ShellLaminated, SheetThickness::Sheet0_08, {},
     {{}, {3, wire5_00}}, {1000, true}, false, false, true},
};

CoilPlan planOf(const JobCase &c, DesignReport &report)
{
    const PressOutcome outcome = calculate(c.fields, c.core, c.thickness, ",", {}, c.extras);
    report = std::get<DesignReport>(outcome);
    std::vector<SetFigures> set = c.set;
    replan(report, report.plan.assumptions, c.extras, set);
    if (c.tapAtLayerEnd) {
        set.resize(3);
        set[2].turns = 2 * report.plan.windings[2].turnsPerLayer;
        replan(report, report.plan.assumptions, c.extras, set);
    }
    return report.plan;
}

// The pauses the plan asks for within a winding after the one before its
// first turn: at a centre tap, after half its turns, and between two of its
// layers, the tap first where both fall on one turn.
std::vector<Pause> expectedPauses(const WindingLayout &w, std::string_view numeral, bool layerPauses)
{
    std::vector<Pause> pauses;
    const std::string layers = std::to_string(int(w.layers));
    for (double layer = 1; layer <= w.layers; ++layer) {
        const double begin = (layer - 1) * w.turnsPerLayer;
        const double end = std::min(layer * w.turnsPerLayer, w.turns);
        if (w.tapped && w.turns / 2 > begin && w.turns / 2 <= end)
            pauses.push_back({w.turns / 2, "Отвод от середины обмотки " + std::string(numeral) + ": выведите отвод"});
        if (layerPauses && layer < w.layers)
            pauses.push_back({end, "Слой " + std::to_string(int(layer)) + " из " + layers + " обмотки " +
                                       std::string(numeral) + " уложен: изоляция между слоями 0,07 мм"});
    }
    return pauses;
}

class WindingJob : public testing::TestWithParam<JobCase> {};

TEST_P(WindingJob, WindsThePlanTurnForTurn)
{
    const JobCase &c = GetParam();
    DesignReport report;
    const CoilPlan plan = planOf(c, report);
    ASSERT_EQ(jobRefusal(plan), JobRefusal::None);
    const std::string job = windingJob(plan, report.heading, "1.0", c.options);
    const ReadJob read = readJob(job, c.options.speed);
    if (c.tapAtLayerEnd) {
        EXPECT_EQ(plan.windings[2].turns / 2, plan.windings[2].turnsPerLayer);
    }
    if (c.partialLastLayer) {
        EXPECT_TRUE(std::any_of(plan.windings.begin(), plan.windings.end(), [](const WindingLayout &w) {
            return w.layers > 1 && w.lastLayer < w.turnsPerLayer;
        }));
    }
    if (c.oneTurnLayers) {
        EXPECT_EQ(plan.secondary().turnsPerLayer, 1);
        EXPECT_EQ(plan.secondary().layers, 3);
    }

    EXPECT_EQ(read.faults, std::vector<std::string>{});
    EXPECT_EQ(read.preamble, (std::vector<std::string>{"G21", "G90", "G93", "G92 X0 Y0"}));
    ASSERT_GE(read.header.size(), 3u);
    EXPECT_EQ(read.header[0], "Kalyx 1.0: задание для намоточного станка");
    EXPECT_EQ(read.header[1], report.heading);
    EXPECT_EQ(read.header[2], "Единицы: X мм, Y витки");
    EXPECT_TRUE(read.ended);
    ASSERT_TRUE(read.lastPause);
    EXPECT_EQ(*read.lastPause, "Обмотка " + std::string(windingNumerals[plan.windings.size() - 1]) +
                                   " уложена: наружная изоляция 0,40 мм");

    const double width = plan.height - 2 * plan.wall;
    ASSERT_EQ(read.windings.size(), plan.windings.size());
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        SCOPED_TRACE(windingNumerals[i]);
        const WindingLayout &w = plan.windings[i];
        const WoundWinding &wound = read.windings[i];
        EXPECT_EQ(double(wound.xs.size()), w.turns);
        ASSERT_EQ(double(wound.layers.size()), w.layers);
        EXPECT_EQ(double(wound.layers.front().size()), w.firstLayer);
        EXPECT_EQ(double(wound.layers.back().size()), w.lastLayer);
        for (const std::vector<double> &layer : wound.layers)
            EXPECT_LE(double(layer.size()), w.turnsPerLayer);
        for (double x : wound.xs) {
            EXPECT_GT(x, 0);
            EXPECT_LT(x, width);
        }
        // Laid from the near wall first; every layer turns at the far side
        // at one X and back at the near side at another, a partial one too.
        const double nearX = wound.layers.front().front();
        const double farX = wound.layers.front().size() == w.turnsPerLayer || w.layers > 1
                                ? wound.layers.front().back()
                                : std::nan("");
        EXPECT_LT(nearX, w.turnWidth);
        for (std::size_t l = 0; l < wound.layers.size(); ++l) {
            const std::vector<double> &layer = wound.layers[l];
            EXPECT_EQ(layer.front(), l % 2 == 0 ? nearX : farX) << "layer " << l + 1;
            if (l + 1 < wound.layers.size()) {
                EXPECT_EQ(layer.back(), l % 2 == 0 ? farX : nearX) << "layer " << l + 1;
            }
            EXPECT_TRUE(l % 2 == 0 ? std::is_sorted(layer.begin(), layer.end())
                                   : std::is_sorted(layer.rbegin(), layer.rend()));
        }
        ASSERT_FALSE(wound.pauses.empty());
        EXPECT_EQ(wound.pauses.front().afterTurns, 0);
        EXPECT_EQ(std::vector<Pause>(wound.pauses.begin() + 1, wound.pauses.end()),
                  expectedPauses(w, windingNumerals[i], c.options.layerPauses));
        const std::string_view opening = i == 0 ? "Обмотка I: провод " : "уложена: изоляция между обмотками 1,00 мм";
        EXPECT_NE(wound.pauses.front().text.find(opening), std::string::npos) << wound.pauses.front().text;
        EXPECT_NE(wound.pauses.front().text.find("; закрепите начало у щеки"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindingJob, testing::ValuesIn(jobCases), CaseName());

} // namespace

namespace {

// The six windings' job as the winder reads it: every line but the turns.
TEST(WindingJobText, SaysWhatToDoInTheProgramsWords)
{
    const JobCase &six = jobCases[2];
    DesignReport report;
    const CoilPlan plan = planOf(six, report);
    std::istringstream lines(windingJob(plan, report.heading, "2.1", six.options));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("G1 ") && !line.starts_with("M0 (Слой"))
            read.push_back(line);
    const std::vector<std::string> expected = {
        "(Kalyx 2.1: задание для намоточного станка)",
        "(230 В → 12 В, 0,5 А + 2 × 18 В, 3 А + 6,3 В, 1 А + 6,3 В, 1 А + 24 В, 0,2 А; пластинчатый, A 25, B 50, C 25, "
        "H 62 мм; 0,35 мм)",
        "(Единицы: X мм, Y витки)",
        "(Скорость 60 витков в минуту; пауза после каждого слоя)",
        "(Обмотка I: провод 0,71 мм, по эмали до 0,789 мм; витков 586; в слое 71, в последнем 18; слоёв 9)",
        "(Обмотка II: провод 0,63 мм, по эмали до 0,704 мм; витков 30; в слое 30; слоёв 1)",
        "(Обмотка III: провод 1,40 мм, по эмали до 1,502 мм; витков 90 [2 × 45]; в слое 37, в последнем 16; слоёв 3)",
        "(Обмотка IV: провод 0,80 мм, по эмали до 0,884 мм; витков 16; в слое 16; слоёв 1)",
        "(Обмотка V: провод 0,80 мм, по эмали до 0,884 мм; витков 16; в слое 16; слоёв 1)",
        "(Обмотка VI: провод 0,40 мм, по эмали до 0,459 мм; витков 59; в слое 59; слоёв 1)",
        "G21",
        "G90",
        "G93",
        "G92 X0 Y0",
        "G0 X0",
        "M0 (Обмотка I: провод 0,71 мм, по эмали до 0,789 мм, 586 витков; закрепите начало у щеки)",
        "G0 X0",
        "M0 (Обмотка I уложена: изоляция между обмотками 1,00 мм; затем обмотка II: провод 0,63 мм, по эмали до "
        "0,704 мм, 30 витков; закрепите начало у щеки)",
        "G0 X0",
        "M0 (Обмотка II уложена: изоляция между обмотками 1,00 мм; затем обмотка III: провод 1,40 мм, по эмали до "
        "1,502 мм, 90 витков; закрепите начало у щеки)",
        "M0 (Отвод от середины обмотки III: выведите отвод)",
        "G0 X0",
        "M0 (Обмотка III уложена: изоляция между обмотками 1,00 мм; затем обмотка IV: провод 0,80 мм, по эмали до "
        "0,884 мм, 16 витков; закрепите начало у щеки)",
        "G0 X0",
        "M0 (Обмотка IV уложена: изоляция между обмотками 1,00 мм; затем обмотка V: провод 0,80 мм, по эмали до "
        "0,884 мм, 16 витков; закрепите начало у щеки)",
        "G0 X0",
        "M0 (Обмотка V уложена: изоляция между обмотками 1,00 мм; затем обмотка VI: провод 0,40 мм, по эмали до "
        "0,459 мм, 59 витков; закрепите начало у щеки)",
        "M0 (Обмотка VI уложена: наружная изоляция 0,40 мм)",
        "M2",
    };
    EXPECT_EQ(read, expected);
}

// The first turns of the primary, 0,71 mm wire at 1,05 × 0,789 mm a turn:
// the centre of each, rounded to three decimals, the first layer's last at
// (71 − 0,5) × t and the second layer's first there too.
TEST(WindingJobText, PlacesEachTurnAtItsCentre)
{
    const JobCase &six = jobCases[2];
    DesignReport report;
    const CoilPlan plan = planOf(six, report);
    const std::string job = windingJob(plan, report.heading, "2.1", six.options);
    EXPECT_NE(job.find("G1 X0.414 Y1 F60\nG1 X1.243 Y2 F60\n"), std::string::npos);
    EXPECT_NE(job.find("G1 X58.406 Y71 F60\nM0 (Слой 1 из 9 обмотки I уложен: изоляция между слоями 0,07 мм)\n"
                       "G1 X58.406 Y72 F60\nG1 X57.577 Y73 F60\n"),
              std::string::npos);
}

TEST(WindingJobText, WordsTheTurnsAsRussianCountsThem)
{
    // 21 turns of a winding read «21 виток», 3 «3 витка», 12 «12 витков».
    for (const auto &[turns, words] : {std::pair{21.0, "21 виток;"}, std::pair{3.0, "3 витка;"},
                                       std::pair{12.0, "12 витков;"}, std::pair{111.0, "111 витков;"}}) {
        DesignReport report;
        JobCase c = jobCases[0];
        c.set = {{}, {turns, std::nullopt}};
        const CoilPlan plan = planOf(c, report);
        EXPECT_NE(windingJob(plan, report.heading, "1", {}).find(words), std::string::npos) << words;
    }
}

// --- Coils without a job ---------------------------------------------------

struct RefusedCase {
    const char *name;
    FieldTexts fields;
    CoreType core;
    std::vector<SetFigures> set;
    JobRefusal refusal;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

const RefusedCase refusedCases[] = {
    {"a ring core", {"230", "18", "1,5", "15", "25", "40", "40"}, CoreType::RingTapeWound, {}, JobRefusal::RingCore},
    {"windings past the window", {"230", "24", "1", "32", "40", "5", "60"}, CoreType::ShellLaminated, {},
     JobRefusal::DoesNotFit},
    {"no turn between the cheeks", {"230", "24", "1", "32", "40", "60", "12"}, CoreType::ShellTapeWound,
     {{std::nullopt, wire5_00}}, JobRefusal::DoesNotFit},
};

class RefusedJob : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedJob, HasNoJobAndSaysWhy)
{
    const RefusedCase &c = GetParam();
    DesignReport report = std::get<DesignReport>(calculate(c.fields, c.core, SheetThickness::Sheet0_08, ","));
    replan(report, report.plan.assumptions, {}, c.set);
    EXPECT_EQ(jobRefusal(report.plan), c.refusal);
    EXPECT_FALSE(jobRefusalText(c.refusal).empty());
    EXPECT_EQ(windingJob(report.plan, report.heading, "1", {}), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedJob, testing::ValuesIn(refusedCases), CaseName());

TEST(RefusedJobTurns, AboveAMillion)
{
    DesignReport report = std::get<DesignReport>(calculate(shellFields, CoreType::ShellLaminated,
                                                           SheetThickness::Sheet0_08, ","));
    CoilPlan plan = report.plan;
    ASSERT_EQ(jobRefusal(plan), JobRefusal::None);
    plan.windings[0].turns = maxJobTurns - plan.windings[1].turns + 1;
    EXPECT_EQ(jobRefusal(plan), JobRefusal::TooManyTurns);
    EXPECT_EQ(jobRefusalText(JobRefusal::TooManyTurns),
              "Больше миллиона витков во всех обмотках, строк задания для станка столько же");
}

} // namespace
