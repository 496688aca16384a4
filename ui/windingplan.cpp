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
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

using form::text;

// The verdict's colours: a dark green that keeps a contrast of 5.5:1 on the
// light face, and the warning red of the core power.
constexpr quint32 fitColour = 0x007000;
constexpr quint32 misfitColour = look::red;

// Object names of the table's values, by row: primaryTurns, secondaryLayers, …
constexpr std::array<const char *, 8> windingRowNames = {"Turns",    "TurnsPerLayer", "Layers", "Build",
                                                         "MeanTurn", "Length",        "Mass",   "Resistance"};
constexpr std::array<const char *, 2> windingNames = {"primary", "secondary"};
constexpr std::array<const char *, 5> summaryNames = {"planFit", "planVerdict", "planLoss", "planVoltage",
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
    return look::arial(8.25, false);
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

    QDoubleSpinBox *millimetres(const char *name, const char *caption, const char *explanation, double maximum,
                                double step)
    {
        auto *field = add<ActionSpinBox<DecimalSpinBox>>(name, caption, explanation);
        field->setDecimals(2);
        field->setRange(0, maximum);
        field->setSingleStep(step);
        return field;
    }

    QDoubleSpinBox *packing(const char *name, const char *caption, const char *explanation)
    {
        auto *field = add<ActionSpinBox<DecimalSpinBox>>(name, caption, explanation);
        field->setDecimals(2);
        field->setRange(1, 2);
        field->setSingleStep(0.01);
        return field;
    }

    QSpinBox *whole(const char *name, const char *caption, const char *explanation, int minimum, int maximum)
    {
        auto *field = add<ActionSpinBox<QSpinBox>>(name, caption, explanation);
        field->setRange(minimum, maximum);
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
    m_bobbin = fields.millimetres("spinBobbin", "Каркас (мм) :", "Стенка каркаса вокруг среднего стержня и каждая щёчка",
                                  10, 0.1);
    m_bobbinCaption = fields.lastCaption();
    m_coreWrap = fields.millimetres("spinCoreWrap", "Изоляция сердечника (мм) :", "Лента на кольце под первым слоем",
                                    10, 0.1);
    m_coreWrapCaption = fields.lastCaption();
    m_interlayer = fields.millimetres("spinInterlayer", "Изоляция между слоями (мм) :",
                                      "Между двумя слоями одной обмотки", 1, 0.01);
    m_interwinding = fields.millimetres("spinInterwinding", "Изоляция между обмотками (мм) :",
                                        "Между первичной и вторичной обмотками", 10, 0.1);
    m_outerWrap = fields.millimetres("spinOuterWrap", "Наружная изоляция (мм) :", "Поверх вторичной обмотки", 10, 0.1);
    m_packWidth = fields.packing("spinPackWidth", "Укладка по ширине :",
                                 "Виток занимает вдоль слоя во столько раз больше диаметра провода по изоляции");
    m_packHeight = fields.packing("spinPackHeight", "Укладка по высоте :",
                                  "Слой занимает по высоте во столько раз больше диаметра провода по изоляции");
    m_temperature = fields.whole("spinTemperature", "Температура обмоток (°C) :",
                                 "Нагрев обмоток в работе, для их сопротивления", 20, 180);
    m_reserve = fields.whole("spinReserve", "Запас провода (%) :",
                             "Добавляется к длине и массе провода, которые нужно купить", 0, 100);

    for (QDoubleSpinBox *field : {m_bobbin, m_coreWrap, m_interlayer, m_interwinding, m_outerWrap, m_packWidth,
                                  m_packHeight})
        connect(field, &QDoubleSpinBox::valueChanged, this, &WindingPlan::fieldEdited);
    for (QSpinBox *field : {m_temperature, m_reserve})
        connect(field, &QSpinBox::valueChanged, this, &WindingPlan::fieldEdited);
    return box;
}

QGroupBox *WindingPlan::createTable()
{
    QGroupBox *box = frame("planFrame", kalyx::planTitle, look::darkBlue, this);
    auto *layout = new QVBoxLayout(box);

    auto *table = new QGridLayout;
    table->setHorizontalSpacing(16);
    const QFont heading = look::msSansSerif(8.25);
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
    m_summaryCaptions[1]->setFont(verdict);
    m_summaryValues[1]->setFont(verdict);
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
    assumptions.bobbinWall = m_bobbin->value();
    assumptions.coreWrap = m_coreWrap->value();
    assumptions.interlayer = m_interlayer->value();
    assumptions.interwinding = m_interwinding->value();
    assumptions.outerWrap = m_outerWrap->value();
    assumptions.packWidth = m_packWidth->value();
    assumptions.packHeight = m_packHeight->value();
    assumptions.temperature = m_temperature->value();
    assumptions.reserve = m_reserve->value();
    return assumptions;
}

void WindingPlan::setFields(const kalyx::PlanAssumptions &assumptions)
{
    m_settingFields = true;
    m_bobbin->setValue(assumptions.bobbinWall);
    m_coreWrap->setValue(assumptions.coreWrap);
    m_interlayer->setValue(assumptions.interlayer);
    m_interwinding->setValue(assumptions.interwinding);
    m_outerWrap->setValue(assumptions.outerWrap);
    m_packWidth->setValue(assumptions.packWidth);
    m_packHeight->setValue(assumptions.packHeight);
    m_temperature->setValue(int(assumptions.temperature));
    m_reserve->setValue(int(assumptions.reserve));
    m_settingFields = false;
}

void WindingPlan::showPlan(const kalyx::DesignReport &report, const kalyx::PlanAssumptions &assumptions,
                           std::string_view decimalSeparator)
{
    const kalyx::CoilPlan &plan = report.plan;
    const bool shell = kalyx::usesHeight(report.input.coreType);
    m_bobbin->setVisible(shell);
    m_bobbinCaption->setVisible(shell);
    m_coreWrap->setVisible(!shell);
    m_coreWrapCaption->setVisible(!shell);

    const kalyx::PlanTexts texts = kalyx::planTexts(plan, assumptions, decimalSeparator);
    for (std::size_t winding = 0; winding < 2; ++winding)
        for (std::size_t row = 0; row < windingRows; ++row) {
            const kalyx::PlanRow &shown = texts.windings[winding][row];
            m_rowCaptions[row]->setText(text(shown.caption));
            m_windingValues[winding][row]->setText(text(shown.value));
            // Read as the main window's results are: «Первичная обмотка, Витков : 1527».
            assist::nameResult(m_windingValues[winding][row], text(kalyx::windingTitles[winding]) + QStringLiteral(", ")
                                                                  + text(shown.caption) + QStringLiteral(" :"));
        }
    const std::array<const kalyx::PlanRow *, summaryRows> summary = {&texts.fit, &texts.verdict, &texts.loss,
                                                                     &texts.voltage, &texts.turns};
    for (std::size_t row = 0; row < summaryRows; ++row) {
        m_summaryCaptions[row]->setText(text(summary[row]->caption) + QStringLiteral(" :"));
        m_summaryValues[row]->setText(text(summary[row]->value));
        assist::nameResult(m_summaryValues[row], m_summaryCaptions[row]->text());
    }
    setVerdictColour(plan.fits);
    m_drawing->setPlan(report.input, plan, decimalSeparator);
}

void WindingPlan::setVerdictColour(bool fits)
{
    const quint32 colour = fits ? fitColour : misfitColour;
    look::setTextColour(m_summaryCaptions[1], colour);
    look::setTextColour(m_summaryValues[1], colour);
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
