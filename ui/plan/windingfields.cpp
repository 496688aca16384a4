/*
 * Lets the user put his own turns and wire in place of the design's and keeps apart which of the
 * two is showing. m_figures holds just what was set; an empty entry means that the design's figure
 * is shown. Figures come in through showDesign and setFigures, which write them to the controls
 * with m_showing raised, so that the controls' own signals are not taken for edits. An edit or a
 * button goes the other way: it changes m_figures, renews the marks and emits figuresEdited.
 */
#include "plan/windingfields.h"

#include "plan/actionspinbox.h"
#include "app/assist.h"
#include "app/form.h"
#include "app/look.h"
#include "windings.h"
#include "windingset.h"

#include <QComboBox>
#include <QFont>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *resetCaption = "Как в расчёте";
constexpr const char *setTurnsCaption = "Намотать для заданного напряжения";
constexpr const char *setDescription = "задано";
constexpr const char *wireExplanation = "Свой провод: номинальный диаметр и в скобках по эмали, мм";

using form::text;

// «Обмотка II, витков»: what a screen reader says of a winding's control.
QString spokenName(int number, const char *what)
{
    // Numerals are stored from 0, so winding 2 reads entry 1, «II». A number below 1 would index
    // outside them.
    return QStringLiteral("Обмотка ") + text(kalyx::windingNumerals[std::size_t(number - 1)]) +
           QStringLiteral(", ") + QString::fromUtf8(what);
}

QString controlName(const char *control, int number) { return QLatin1StringView(control) + QString::number(number); }

QPushButton *fieldButton(const char *caption, QWidget *parent)
{
    auto *control = new QPushButton(text(caption), parent);
    assist::pressOnlyWhenFocused(control);
    return control;
}

// A set figure shows bold and is «задано» to a screen reader.
void markSet(QWidget *field, bool set)
{
    QFont font = field->font();
    font.setBold(set);
    field->setFont(font);
    field->setAccessibleDescription(set ? QString::fromUtf8(setDescription) : QString());
}

} // namespace

// Whole turns; a tapped winding takes an even count. While the user types, an
// odd count of a tapped winding is not yet a value; when he is done it rises
// to the next even one, and the arrows step by two.
class TurnsSpinBox : public ActionSpinBox<QSpinBox>
{
public:
    using ActionSpinBox<QSpinBox>::ActionSpinBox;

    // Leaves the count in the field as it is; the even rule applies to text checked afterwards.
    void setTapped(bool tapped)
    {
        m_tapped = tapped;
        setSingleStep(tapped ? 2 : 1);
    }

    // Qt's own check comes first, so the text is known to be a number in range before it is read.
    // For a tapped winding «15» is then Intermediate rather than Invalid: it can stay in the field
    // on the way to «152», and is not signalled as a value meanwhile.
    QValidator::State validate(QString &input, int &position) const override
    {
        const QValidator::State state = QSpinBox::validate(input, position);
        if (state == QValidator::Acceptable && m_tapped) {
            const double turns = valueFromText(input);
            if (kalyx::wholeTurns(turns, true) != turns)
                return QValidator::Intermediate;
        }
        return state;
    }

    // Qt calls this when editing ends on text that validate did not accept. With a tap, «151»
    // becomes «152»; text that is no number in range is left to the spin box's own correction.
    void fixup(QString &input) const override
    {
        QSpinBox::fixup(input);
        QString whole = input;
        int position = 0;
        // The base class is asked by name, since this class's validate would turn down the very
        // odd count to be raised. It works on a copy because validate may alter its argument.
        if (QSpinBox::validate(whole, position) == QValidator::Acceptable)
            input = textFromValue(int(kalyx::wholeTurns(valueFromText(whole), m_tapped)));
    }

private:
    bool m_tapped = false;
};

WindingFields::WindingFields(int number, QWidget *parent) : QWidget(parent), m_number(number)
{
    setObjectName(controlName("windingFields", number));
    // The program's text, whatever the frame around it is captioned in.
    setFont(look::arial(look::programPoints, false));
    createFields();
}

void WindingFields::createFields()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_turns = new TurnsSpinBox(this);
    m_turns->setObjectName(controlName("spinTurns", m_number));
    m_turns->setRange(int(kalyx::setTurnsRange.minimum), int(kalyx::setTurnsRange.maximum));
    m_turns->setAlignment(Qt::AlignRight);
    m_turns->setAccessibleName(spokenName(m_number, "витков"));
    layout->addWidget(m_turns);

    m_wire = new QComboBox(this);
    m_wire->setObjectName(controlName("comboWire", m_number));
    m_wire->setAccessibleName(spokenName(m_number, "провод"));
    m_wire->setToolTip(QString::fromUtf8(wireExplanation));
    // The list is filled when the first design shows, in its separator.
    m_wire->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_wire);

    m_reset = fieldButton(resetCaption, this);
    m_reset->setObjectName(controlName("buttonReset", m_number));
    m_reset->setAccessibleName(spokenName(m_number, "как в расчёте"));
    m_reset->setToolTip(QStringLiteral("Витки и провод этой обмотки — как в расчёте"));
    layout->addWidget(m_reset);

    // The primary has no such button, so m_setTurns stays null there and is tested before use.
    if (m_number > 1) {
        m_setTurns = fieldButton(setTurnsCaption, this);
        m_setTurns->setObjectName(controlName("buttonSetTurns", m_number));
        m_setTurns->setAccessibleName(spokenName(m_number, "намотать для заданного напряжения"));
        m_setTurns->setToolTip(QStringLiteral("Витков столько, чтобы под нагрузкой было заданное напряжение"));
        m_setTurns->setEnabled(false);
        layout->addWidget(m_setTurns);
        connect(m_setTurns, &QPushButton::clicked, this, &WindingFields::setTurnsClicked);
    }
    layout->addStretch();

    // Connected after the range is set: setRange may move the starting value and signal it, which
    // turnsEdited would store as a count set by the user.
    connect(m_turns, &QSpinBox::valueChanged, this, &WindingFields::turnsEdited);
    connect(m_wire, &QComboBox::currentIndexChanged, this, &WindingFields::wireChosen);
    connect(m_reset, &QPushButton::clicked, this, &WindingFields::resetClicked);
    showMarks();
}

// Renews what stands behind the fields without touching m_figures or emitting anything. The
// design's turns are kept, so that a later reset has them to show.
void WindingFields::showDesign(double turns, bool tapped, std::optional<double> turnsForVoltage,
                               std::span<const std::string> wireChoices, std::string_view turnsText,
                               std::string_view wireText)
{
    m_designTurns = turns;
    // A set count stays as the user set it: the plan lays an odd one of a
    // tapped winding as the next even count, and says so.
    m_turns->setTapped(tapped);
    // Only what the field can hold is offered.
    const bool offered = turnsForVoltage && *turnsForVoltage <= kalyx::setTurnsRange.maximum;
    // An unusable count is stored as none, which setTurnsClicked relies on as well as the button's
    // state.
    m_turnsForVoltage = offered ? turnsForVoltage : std::nullopt;
    if (m_setTurns)
        m_setTurns->setEnabled(offered);
    if (!std::ranges::equal(m_wireChoices, wireChoices) || m_wire->count() == 0) {
        m_wireChoices.assign(wireChoices.begin(), wireChoices.end());
        // Emptying and refilling the list moves its current entry to -1 and then 0. Unblocked, the
        // 0 would reach wireChosen as a return to the design's wire and wipe the one set.
        const QSignalBlocker blocker(m_wire);
        m_wire->clear();
        for (const std::string &entry : m_wireChoices)
            m_wire->addItem(text(entry));
    }
    m_turns->setToolTip(QStringLiteral("Витков по расчёту: ") + text(turnsText));
    QString wireTip = QString::fromUtf8(wireExplanation);
    if (!wireText.empty())
        wireTip += QStringLiteral("\nПо расчёту: ") + text(wireText);
    m_wire->setToolTip(wireTip);
    showTurns();
    // Has to follow the refill, which leaves entry 0 current, to select the set wire again.
    showWire();
}

void WindingFields::clear() { setFigures({}); }

// m_figures is replaced first, as the three calls after it read from there.
void WindingFields::setFigures(const kalyx::SetFigures &figures)
{
    m_figures = figures;
    showTurns();
    showWire();
    showMarks();
}

void WindingFields::showTurns()
{
    m_showing = true;
    // The design's figure as near as the field holds it; its tooltip tells it
    // exactly.
    const double turns = m_figures.turns.value_or(m_designTurns);
    // Clamped while still a double, because converting one outside int's range is undefined. A
    // count that is not finite shows as the field's maximum.
    m_turns->setValue(std::isfinite(turns) ? int(std::clamp(turns, kalyx::setTurnsRange.minimum,
                                                            kalyx::setTurnsRange.maximum))
                                           : m_turns->maximum());
    m_showing = false;
}

void WindingFields::showWire()
{
    m_showing = true;
    // Entry 0 stands for the design's wire, so wire 4 is entry 5; wireChosen takes the 1 off
    // again.
    m_wire->setCurrentIndex(m_figures.wire ? int(*m_figures.wire) + 1 : 0);
    m_showing = false;
}

void WindingFields::showMarks()
{
    // Goes by whether a figure is set, not by its value, so a set count equal to the design's is
    // still marked.
    markSet(m_turns, m_figures.turns.has_value());
    markSet(m_wire, m_figures.wire.has_value());
    m_reset->setEnabled(m_figures.turns || m_figures.wire);
}

void WindingFields::turnsEdited(int turns)
{
    if (m_showing)
        return;
    m_figures.turns = turns;
    showMarks();
    emit figuresEdited(m_figures);
}

void WindingFields::wireChosen(int entry)
{
    // The combo box reports -1 when it has no current entry, which is no choice of a wire.
    if (m_showing || entry < 0)
        return;
    if (entry == 0)
        m_figures.wire.reset();
    else
        m_figures.wire = std::size_t(entry - 1);
    showMarks();
    emit figuresEdited(m_figures);
}

void WindingFields::resetClicked()
{
    clear();
    // clear() is silent, so the change is handed on here.
    emit figuresEdited(m_figures);
}

void WindingFields::setTurnsClicked()
{
    if (!m_turnsForVoltage)
        return;
    // Becomes a set figure like a typed one: it stays when a later design finds another count,
    // until it is edited, reset or replaced. The wire is left as it was.
    m_figures.turns = *m_turnsForVoltage;
    // Writes the field under m_showing, so turnsEdited stays out and the change is emitted once,
    // below.
    showTurns();
    showMarks();
    emit figuresEdited(m_figures);
}
