#include "windingplan.h"

#include "assist.h"
#include "coildrawing.h"
#include "form.h"
#include "look.h"
#include "placement.h"
#include "press.h"

#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

using form::text;

// The verdict's colours: a dark green that keeps a contrast of 5.5:1 on the
// light face, and the warning red of the core power.
constexpr quint32 fitColour = look::darkGreen;
constexpr quint32 misfitColour = look::red;

// Object names of the assumptions' fields, in the order of their table.
constexpr std::array<const char *, kalyx::assumptionCount> assumptionNames = {
    "spinBobbin",   "spinCoreWrap",  "spinInterlayer",  "spinInterwinding", "spinOuterWrap",
    "spinPackWidth", "spinPackHeight", "spinTemperature", "spinReserve"};

// The value a field holds, whole or not.
double valueOf(const QAbstractSpinBox *field)
{
    if (const auto *whole = qobject_cast<const QSpinBox *>(field))
        return whole->value();
    return static_cast<const QDoubleSpinBox *>(field)->value();
}

void setValueOf(QAbstractSpinBox *field, double value)
{
    if (auto *whole = qobject_cast<QSpinBox *>(field))
        whole->setValue(int(value));
    else
        static_cast<QDoubleSpinBox *>(field)->setValue(value);
}

// Object names of the table's values, by row: primaryTurns, secondaryLayers, …
constexpr std::size_t verdictRow = std::size_t(kalyx::SummaryRow::Verdict);

constexpr std::array<const char *, kalyx::windingRowCount> windingRowNames = {"Turns",    "TurnsPerLayer", "Layers", "Build",
                                                         "MeanTurn", "Length",        "Mass",   "Resistance"};
constexpr std::array<const char *, 2> windingNames = {"primary", "secondary"};
constexpr std::array<const char *, kalyx::summaryRowCount> summaryNames = {"planFit", "planVerdict", "planLoss", "planVoltage",
                                                      "planTurns"};

// Reads "." and "," alike as the decimal separator of the settings, as the
// main window's fields do; the field then shows the settings' own.
class DecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString &input, int &position) const override
    {
        const QChar separator = locale().decimalPoint().front();
        for (QChar &c : input)
            if (c == u'.' || c == u',')
                c = separator;
        return QDoubleSpinBox::validate(input, position);
    }
};

// The window's text; a frame's own font is that of its caption only.
QFont bodyFont()
{
    return look::arial(look::programPoints, false);
}

// A field's menu as Qt makes it for a spin box, its editing items and then
// its steps, followed by the window's actions on the design, as the main
// window's text fields offer them below their own.
template <class SpinBox>
class ActionSpinBox : public SpinBox
{
public:
    using SpinBox::SpinBox;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = this->lineEdit()->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("fieldMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFont(bodyFont());
        menu->addSeparator();
        const QAbstractSpinBox::StepEnabled steps = this->stepEnabled();
        QAction *up = menu->addAction(QAbstractSpinBox::tr("&Step up"), this, [this] { this->stepBy(1); });
        up->setEnabled(steps.testFlag(QAbstractSpinBox::StepUpEnabled));
        QAction *down = menu->addAction(QAbstractSpinBox::tr("Step &down"), this, [this] { this->stepBy(-1); });
        down->setEnabled(steps.testFlag(QAbstractSpinBox::StepDownEnabled));
        menu->addSeparator();
        menu->addActions(this->window()->actions());
        // From the keyboard at the field, where the keyboard is.
        const bool mouse = event->reason() == QContextMenuEvent::Mouse;
        menu->popup(mouse ? event->globalPos() : this->mapToGlobal(this->rect().center()));
        event->accept();
    }
};

// A line as wide as the window is, whatever it says: a text too long for it
// ends in «…», and its tooltip and a screen reader have it whole.
class HeadingLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

    void setHeading(const QString &heading)
    {
        m_heading = heading;
        setAccessibleName(heading);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide()
    {
        const QString shown = fontMetrics().elidedText(m_heading, Qt::ElideRight, contentsRect().width());
        setText(shown);
        setToolTip(shown == m_heading ? QString() : m_heading);
    }

    QString m_heading;
};

// A label that shows plain text and takes no part in the keyboard.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(bodyFont());
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The widest figures of the table, digits standing for any: the most digits a
// real transformer's turns, lengths and masses reach, a resistance of four
// significant digits below 0,001 Ω at the highest temperature, and the
// summary's figures (the verdict is bold).
constexpr const char *widestFigures[] = {
    "0000000",
    "00000, в последнем 00000",
    "000,00",
    "000000,0, с запасом 000000,0",
    "0,0001234 при 20 °C, 0,0001234 при 180 °C",
    "не хватает 000,00 из 000",
    "00000,00, без нагрузки 00000,00",
};
constexpr const char *widestVerdict = "не умещаются";

int widestFigure(const QWidget *table)
{
    const QFontMetrics body(bodyFont(), table);
    int widest = 0;
    for (const char *figure : widestFigures)
        widest = std::max(widest, body.horizontalAdvance(text(figure)));
    QFont bold = bodyFont();
    bold.setBold(true);
    return std::max(widest, QFontMetrics(bold, table).horizontalAdvance(text(widestVerdict)));
}

// The caption set into the frame's edge as the main window's are, « Допущения : »;
// a screen reader hears the title alone.
QGroupBox *frame(const char *name, std::string_view title, quint32 colour, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1StringView(name));
    look::setFrameCaption(box, u' ' + text(title) + QStringLiteral(" : "), look::arial(9.75), look::fromBgr(colour));
    box->setAccessibleName(text(title));
    return box;
}

// The fields, each with its caption on its left, one to a row from the top.
class FieldGrid
{
public:
    explicit FieldGrid(QWidget *box) : m_grid(new QGridLayout(box)) {}

    // The caption names the field to a screen reader; the last one made is kept.
    template <class SpinBox>
    SpinBox *add(const char *name, const char *caption, const char *explanation)
    {
        QWidget *box = m_grid->parentWidget();
        m_caption = plainLabel(text(caption), box);
        auto *field = new SpinBox(box);
        field->setObjectName(QLatin1StringView(name));
        field->setFont(bodyFont());
        field->setAlignment(Qt::AlignRight);
        field->setToolTip(text(explanation));
        m_caption->setBuddy(field);
        m_caption->setToolTip(field->toolTip());
        m_grid->addWidget(m_caption, m_rows, 0);
        m_grid->addWidget(field, m_rows, 1);
        ++m_rows;
        return field;
    }

    // A field as the assumption's table gives it: whole numbers without decimals.
    QAbstractSpinBox *field(const char *name, const kalyx::AssumptionField &assumption)
    {
        const std::string caption = kalyx::assumptionCaption(assumption) + " :";
        const kalyx::FieldRange &range = assumption.range;
        const std::string explanation(assumption.explanation);
        if (range.decimals == 0) {
            auto *whole = add<ActionSpinBox<QSpinBox>>(name, caption.c_str(), explanation.c_str());
            whole->setRange(int(range.minimum), int(range.maximum));
            whole->setSingleStep(int(range.step));
            return whole;
        }
        auto *field = add<ActionSpinBox<DecimalSpinBox>>(name, caption.c_str(), explanation.c_str());
        field->setDecimals(range.decimals);
        field->setRange(range.minimum, range.maximum);
        field->setSingleStep(range.step);
        return field;
    }

    QLabel *lastCaption() const { return m_caption; }

private:
    QGridLayout *m_grid = nullptr;
    QLabel *m_caption = nullptr;
    int m_rows = 0;
};

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *control = new QPushButton(text(caption), parent);
    control->setObjectName(QLatin1StringView(name));
    // Neither default nor cancel button; Return presses the focused one.
    control->setAutoDefault(false);
    control->setDefault(false);
    assist::pressOnReturn(control);
    return control;
}

} // namespace

WindingPlan::WindingPlan(const kalyx::PlanAssumptions &assumptions, QWidget *parent) : QWidget(parent)
{
    createWindow();
    assist::closeOnEscape(this);
    assist::contextMenuOnShiftF10(this);
    auto *top = new QHBoxLayout;
    top->addWidget(createFields(), 0, Qt::AlignTop);
    m_drawing = new coildrawing::CoilView(this);
    m_drawing->setFixedSize(m_drawing->sizeHint());
    top->addWidget(m_drawing, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new HeadingLabel(this);
    heading->setObjectName(QStringLiteral("planHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(look::arial(look::programPoints));
    m_heading = heading;
    layout->addWidget(m_heading);
    layout->addLayout(top);
    layout->addWidget(createTable());
    layout->addWidget(createButtons());
    // As large as its contents, no larger: the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setFields(assumptions);
}

void WindingPlan::createWindow()
{
    setObjectName(QStringLiteral("WindingPlan"));
    setWindowTitle(text(kalyx::planTitle));
    assist::announceAsWindow(this);
    look::makeFixedWindow(this);
    look::useLightPalette(this);
    setFont(bodyFont());
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

QGroupBox *WindingPlan::createFields()
{
    QGroupBox *box = frame("assumptionsFrame", kalyx::assumptionsTitle, look::darkRed, this);
    FieldGrid fields(box);
    // Of the two walls only the one of the core type is shown.
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i) {
        QAbstractSpinBox *field = fields.field(assumptionNames[i], kalyx::assumptionFields[i]);
        m_fields[i] = field;
        m_fieldCaptions[i] = fields.lastCaption();
        if (auto *whole = qobject_cast<QSpinBox *>(field))
            connect(whole, &QSpinBox::valueChanged, this, &WindingPlan::fieldEdited);
        else
            connect(static_cast<QDoubleSpinBox *>(field), &QDoubleSpinBox::valueChanged, this,
                    &WindingPlan::fieldEdited);
    }
    return box;
}

QGroupBox *WindingPlan::createTable()
{
    QGroupBox *box = frame("planFrame", kalyx::planTitle, look::darkBlue, this);
    auto *layout = new QVBoxLayout(box);

    auto *table = new QGridLayout;
    table->setHorizontalSpacing(16);
    const QFont heading = look::msSansSerif(look::programPoints);
    for (int winding = 0; winding < 2; ++winding) {
        QLabel *title = plainLabel(text(kalyx::windingTitles[std::size_t(winding)]), box);
        title->setFont(heading);
        look::setTextColour(title, look::darkBlue);
        table->addWidget(title, 0, winding + 1);
    }
    // Both windings' columns as wide as the widest figures they show, so that
    // the window keeps its size from one figure to the next; a figure wider
    // still widens its column rather than being cut.
    const int valueWidth = widestFigure(box);
    for (int row = 0; row < windingRows; ++row) {
        m_rowCaptions[std::size_t(row)] = plainLabel({}, box);
        table->addWidget(m_rowCaptions[std::size_t(row)], row + 1, 0);
        for (int winding = 0; winding < 2; ++winding) {
            QLabel *value = plainLabel({}, box);
            value->setObjectName(QLatin1StringView(windingNames[std::size_t(winding)])
                                 + QLatin1StringView(windingRowNames[std::size_t(row)]));
            table->addWidget(value, row + 1, winding + 1);
            m_windingValues[std::size_t(winding)][std::size_t(row)] = value;
        }
    }
    table->setColumnMinimumWidth(1, valueWidth);
    table->setColumnMinimumWidth(2, valueWidth);

    // Below the windings, across the caption and the primary's columns, with
    // the figures under the secondary's.
    auto *line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    assist::announceAsSeparator(line);
    table->addWidget(line, windingRows + 1, 0, 1, 3);
    for (int row = 0; row < summaryRows; ++row) {
        m_summaryCaptions[std::size_t(row)] = plainLabel({}, box);
        m_summaryValues[std::size_t(row)] = plainLabel({}, box);
        m_summaryValues[std::size_t(row)]->setObjectName(QLatin1StringView(summaryNames[std::size_t(row)]));
        table->addWidget(m_summaryCaptions[std::size_t(row)], windingRows + 2 + row, 0, 1, 2);
        table->addWidget(m_summaryValues[std::size_t(row)], windingRows + 2 + row, 2);
    }
    layout->addLayout(table);
    QFont verdict = bodyFont();
    verdict.setBold(true);
    m_summaryCaptions[verdictRow]->setFont(verdict);
    m_summaryValues[verdictRow]->setFont(verdict);
    return box;
}

QWidget *WindingPlan::createButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *defaults = button("defaultsButton", "По умолчанию", row);
    connect(defaults, &QPushButton::clicked, this, &WindingPlan::defaultsClicked);
    layout->addWidget(defaults);
    layout->addStretch();
    QPushButton *copy = button("copyButton", "Копировать", row);
    connect(copy, &QPushButton::clicked, this, &WindingPlan::copyClicked);
    layout->addWidget(copy);
    QPushButton *save = button("saveButton", "Сохранить паспорт…", row);
    connect(save, &QPushButton::clicked, this, &WindingPlan::saveClicked);
    layout->addWidget(save);
    QPushButton *close = button("closeButton", "Закрыть", row);
    connect(close, &QPushButton::clicked, this, &WindingPlan::close);
    layout->addWidget(close);
    return row;
}

kalyx::PlanAssumptions WindingPlan::assumptions() const
{
    kalyx::PlanAssumptions assumptions;
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i)
        assumptions.*kalyx::assumptionFields[i].member = valueOf(m_fields[i]);
    return assumptions;
}

void WindingPlan::setFields(const kalyx::PlanAssumptions &assumptions)
{
    m_settingFields = true;
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i)
        setValueOf(m_fields[i], assumptions.*kalyx::assumptionFields[i].member);
    m_settingFields = false;
}

void WindingPlan::showPlan(const kalyx::DesignReport &report)
{
    const kalyx::CoilPlan &plan = report.plan;
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i) {
        const bool applies = kalyx::appliesTo(kalyx::assumptionFields[i], plan.coreType);
        m_fields[i]->setVisible(applies);
        m_fieldCaptions[i]->setVisible(applies);
    }

    static_cast<HeadingLabel *>(m_heading)->setHeading(text(report.heading));
    const kalyx::PlanTexts &texts = report.planShown.texts;
    for (std::size_t winding = 0; winding < 2; ++winding)
        for (std::size_t row = 0; row < windingRows; ++row) {
            const kalyx::PlanRow &shown = texts.windings[winding][row];
            m_rowCaptions[row]->setText(text(shown.caption));
            m_windingValues[winding][row]->setText(text(shown.value));
            // Read as the main window's results are: «Первичная обмотка, Витков : 1527».
            assist::nameResult(m_windingValues[winding][row], text(kalyx::windingTitles[winding]) + QStringLiteral(", ")
                                                                  + text(shown.caption) + QStringLiteral(" :"));
        }
    for (std::size_t row = 0; row < summaryRows; ++row) {
        const kalyx::PlanRow &shown = texts.*kalyx::PlanTexts::summaryRows[row];
        m_summaryCaptions[row]->setText(text(shown.caption) + QStringLiteral(" :"));
        m_summaryValues[row]->setText(text(shown.value));
        assist::nameResult(m_summaryValues[row], m_summaryCaptions[row]->text());
    }
    setVerdictColour(plan.fits);
    m_drawing->setDrawing(report.planShown.section, report.planShown.drawing);
}

void WindingPlan::setVerdictColour(bool fits)
{
    const quint32 colour = fits ? fitColour : misfitColour;
    look::setTextColour(m_summaryCaptions[verdictRow], colour);
    look::setTextColour(m_summaryValues[verdictRow], colour);
}

void WindingPlan::fieldEdited()
{
    if (!m_settingFields)
        emit assumptionsEdited(assumptions());
}

void WindingPlan::defaultsClicked()
{
    setFields({});
    emit assumptionsEdited(assumptions());
}

void WindingPlan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Beside the main window when it first opens; where the user put it afterwards.
    if (!m_placed) {
        m_placed = true;
        placement::placeBeside(this, parentWidget());
    }
}


void WindingPlan::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("planMenu"));
        m_menu->setFont(bodyFont());
    }
    m_menu->clear();
    m_menu->addActions(actions());
    m_menu->popup(event->globalPos());
    event->accept();
}
