// The winding job: a line of G-code per turn, the guide laying each layer
// away from the near wall and the next one back, and a pause wherever the
// winder has to act.

#include "windingjob.h"

#include "figuretext.h"
#include "heating.h"
#include "plantexts.h"
#include "windings.h"

#include <algorithm>
#include <cmath>

namespace kalyx {
namespace {

constexpr std::string_view separator = jobDecimalSeparator;

// «1 виток», «2 витка», «5 витков», «11 витков», «21 виток».
std::string_view turnsWord(double turns)
{
    const double lastTwo = std::fmod(turns, 100);
    const double last = std::fmod(turns, 10);
    if (lastTwo >= 11 && lastTwo <= 14)
        return "витков";
    if (last == 1)
        return "виток";
    if (last >= 2 && last <= 4)
        return "витка";
    return "витков";
}

std::string insulationText(const CoilPlan &plan, Assumption assumption)
{
    const AssumptionField &field = assumptionField(assumption);
    return joined({decimalsText(plan.assumptions.*field.member, field.range.decimals, separator), " мм"});
}

// What the winder lays next: «провод 0,71 мм, по эмали до 0,789 мм, 586
// витков; закрепите начало у щеки».
std::string windingOrderText(const WindingLayout &w)
{
    return joined({"провод ", wireText(w.wire, separator), ", ", decimalsText(w.turns, 0, separator), " ",
                   turnsWord(w.turns), "; закрепите начало у щеки"});
}

// «Обмотка I уложена: изоляция между обмотками 1,00 мм»
std::string windingDoneText(std::string_view numeral, std::string_view insulation, const std::string &thickness)
{
    return joined({"Обмотка ", numeral, " уложена: ", insulation, " ", thickness});
}

class JobWriter
{
public:
    explicit JobWriter(int speed) : m_feed(joined({" F", decimalsText(speed, 0, "."), "\n"})) {}

    void comment(std::string_view text) { m_job += joined({"(", commentText(text), ")\n"}); }
    void pause(std::string_view text) { m_job += joined({"M0 (", commentText(text), ")\n"}); }
    void line(std::string_view code) { m_job += joined({code, "\n"}); }

    // One turn of the spindle, the guide ending at x.
    void turn(double x)
    {
        m_turns = m_turns + 1;
        m_job += joined({"G1 X", fixedPointText(x, 3), " Y", decimalsText(m_turns, 0, "."), m_feed});
    }

    void reserve(double turns) { m_job.reserve(std::size_t(turns) * 28 + 4096); }
    std::string take() { return std::move(m_job); }

private:
    std::string m_job;
    std::string m_feed; // the end of every move
    double m_turns = 0; // from the start of the job
};

// The turns of one winding, layer after layer, with the pauses at its tap and
// between its layers.
void layWinding(JobWriter &job, const CoilPlan &plan, std::size_t winding, bool layerPauses)
{
    const WindingLayout &w = plan.windings[winding];
    const std::string_view numeral = windingNumerals[winding];
    const double perLayer = w.turnsPerLayer;
    const double pitch = w.turnWidth;
    const double tapAfter = w.tapped ? w.turns / 2 : -1;
    const std::string interlayer = insulationText(plan, Assumption::Interlayer);
    const std::string layers = decimalsText(w.layers, 0, separator);
    double laid = 0;
    for (double layer = 0; layer < w.layers; layer = layer + 1) {
        // Even layers from the near wall, odd ones back to it; a partial last
        // layer turns at the same side as the full ones.
        const bool away = std::fmod(layer, 2) == 0;
        const double left = w.turns - laid;
        const double inLayer = std::min(perLayer, left);
        for (double j = 0; j < inLayer; j = j + 1) {
            if (away) {
                const double centre = j + 0.5;
                job.turn(centre * pitch);
            } else {
                const double fromFar = perLayer - j;
                const double centre = fromFar - 0.5;
                job.turn(centre * pitch);
            }
            laid = laid + 1;
            if (laid == tapAfter)
                job.pause(joined({"Отвод от середины обмотки ", numeral, ": выведите отвод"}));
        }
        const double done = layer + 1;
        if (layerPauses && done < w.layers)
            job.pause(joined({"Слой ", decimalsText(done, 0, separator), " из ", layers, " обмотки ", numeral,
                              " уложен: изоляция между слоями ", interlayer}));
    }
}

} // namespace

JobRefusal jobRefusal(const CoilPlan &plan)
{
    if (!usesHeight(plan.coreType))
        return JobRefusal::RingCore;
    if (!plan.fits || !plan.allWound())
        return JobRefusal::DoesNotFit;
    double turns = 0;
    for (const WindingLayout &w : plan.windings)
        turns = turns + w.turns;
    if (!(turns <= maxJobTurns))
        return JobRefusal::TooManyTurns;
    return JobRefusal::None;
}

std::string jobRefusalText(JobRefusal refusal)
{
    switch (refusal) {
    case JobRefusal::None:
        return {};
    case JobRefusal::RingCore:
        return "Кольцевой сердечник наматывают через его отверстие, не на станке";
    case JobRefusal::DoesNotFit:
        return "Обмотки не умещаются в окне сердечника";
    case JobRefusal::TooManyTurns:
        static_assert(maxJobTurns == 1000000, "the sentence names the bound in words");
        return "Больше миллиона витков во всех обмотках, строк задания для станка столько же";
    }
    return {};
}

std::string commentText(std::string_view text)
{
    std::string comment(text);
    for (char &c : comment) {
        if (c == '(')
            c = '[';
        else if (c == ')')
            c = ']';
        else if (c == '\n' || c == '\r')
            c = ' ';
    }
    return comment;
}

std::string windingJob(const CoilPlan &plan, std::string_view heading, std::string_view version,
                       const WindingJobOptions &options)
{
    if (jobRefusal(plan) != JobRefusal::None)
        return {};
    // The turns, the turns per layer and the layers as the plan writes them.
    const PlanTexts texts = planTexts(plan, Heating{}, plan.assumptions, separator);

    JobWriter job(options.speed);
    double turns = 0;
    for (const WindingLayout &w : plan.windings)
        turns = turns + w.turns;
    job.reserve(turns);

    job.comment(joined({"Kalyx ", version, ": задание для намоточного станка"}));
    job.comment(heading);
    job.comment("Единицы: X мм, Y витки");
    job.comment(joined({"Скорость ", decimalsText(options.speed, 0, separator), " витков в минуту; ",
                        options.layerPauses ? "пауза после каждого слоя" : "без пауз между слоями"}));
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        const WindingRows &rows = texts.windings[i];
        job.comment(joined({"Обмотка ", windingNumerals[i], ": провод ", wireText(plan.windings[i].wire, separator),
                            "; витков ", rowOf(rows, WindingRow::Turns).value, "; в слое ",
                            rowOf(rows, WindingRow::TurnsPerLayer).value, "; слоёв ",
                            rowOf(rows, WindingRow::Layers).value}));
    }
    job.line("G21");
    job.line("G90");
    job.line("G93");
    // The guide stands at the inner face of the near wall.
    job.line("G92 X0 Y0");

    const std::string interwinding = insulationText(plan, Assumption::Interwinding);
    for (std::size_t i = 0; i < plan.windings.size(); ++i) {
        const std::string_view numeral = windingNumerals[i];
        job.line("G0 X0");
        const std::string order = windingOrderText(plan.windings[i]);
        if (i == 0)
            job.pause(joined({"Обмотка ", numeral, ": ", order}));
        else
            job.pause(joined({windingDoneText(windingNumerals[i - 1], "изоляция между обмотками", interwinding),
                              "; затем обмотка ", numeral, ": ", order}));
        layWinding(job, plan, i, options.layerPauses);
    }
    job.pause(windingDoneText(windingNumerals[plan.windings.size() - 1], "наружная изоляция",
                              insulationText(plan, Assumption::OuterWrap)));
    job.line("M2");
    return job.take();
}

} // namespace kalyx
