#include "plan/windingplan.h"

#include "plan/actionspinbox.h"
#include "app/assist.h"
#include "plan/coildrawing.h"
#include "plan/decimalspinbox.h"
#include "plan/extrawindingrows.h"
#include "app/form.h"
#include "app/look.h"
#include "app/placement.h"
#include "press.h"
#include "plan/windingfields.h"
#include "design/currentdesign.h"
#include "storage/windingnames.h"

#include <QApplication>
#include <QCheckBox>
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
#include <QScrollArea>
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
constexpr auto assumptionNames = std::to_array<const char *>({
    "spinBobbin",   "spinCoreWrap",  "spinInterlayer",  "spinInterwinding", "spinOuterWrap",
    "spinPackWidth", "spinPackHeight", "spinTemperature", "spinAmbient", "spinReserve"});
static_assert(assumptionNames.size() == kalyx::assumptionCount, "an object name for every assumption");

// Where each field's caption has its access key, in the order of their table:
// «К&аркас (мм) :». Unique in the window with the frames' and the buttons'.
constexpr auto assumptionAccessKeys = std::to_array<const char *>({
    "аркас", "чника", "лоями", "мотками", "Наружная", "ширине", "высоте", "Температура", "оздуха", "ровода"});
static_assert(assumptionAccessKeys.size() == kalyx::assumptionCount, "an access key for every assumption");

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
constexpr std::size_t heatingRow = std::size_t(kalyx::SummaryRow::Heating);

constexpr std::array<const char *, kalyx::windingRowCount> windingRowNames = {"Turns",    "TurnsPerLayer", "Layers", "Build",
                                                         "MeanTurn", "Length",        "Mass",   "Resistance"};
constexpr std::array<const char *, 2 + kalyx::maxExtraWindings> windingNames = {
    "primary", "secondary", "winding3", "winding4", "winding5", "winding6"};
constexpr std::array<const char *, 4> setRowNames = {"Wire", "Density", "Voltage", "TurnsForVoltage"};
constexpr std::array<const char *, kalyx::summaryRowCount> summaryNames = {
    "planFit", "planVerdict", "planLoss", "planSteelLoss", "planEfficiency", "planHeating", "planVoltage", "planTurns"};
constexpr std::array<const char *, 2> leadNames = {"planPower", "planPrimaryCurrent"};

// With extra windings a column is narrow: each figure's parts go one under the
// other («37,50 при 20 °C,» over «45,61 при 75 °C»).
QString columnText(const std::string &value, bool narrow)
{
    QString shown = text(value);
    if (narrow)
        shown.replace(QStringLiteral(", "), QStringLiteral(",\n"));
    return shown;
}

// A title over a narrow column on two lines, «Вторичная» over «обмотка III»;
// a winding's voltage and current on one line, its tap on the next.
QString columnTitle(const std::string &title, bool narrow)
{
    QString shown = text(title);
    if (narrow)
        shown.replace(shown.indexOf(u' '), 1, u'\n');
    return shown;
}

// On two lines, at the blank nearest the middle.
QString twoLines(QString shown)
{
    const qsizetype middle = shown.size() / 2;
    const qsizetype before = shown.lastIndexOf(u' ', middle);
    const qsizetype after = shown.indexOf(u' ', middle);
    const qsizetype at = after < 0 || (before >= 0 && middle - before <= after - middle) ? before : after;
    if (at >= 0)
        shown[at] = u'\n';
    return shown;
}

QString columnHead(const std::string &head)
{
    return text(head).replace(QStringLiteral(", отвод"), QStringLiteral(",\nотвод"));
}

// The window's text; a frame's own font is that of its caption only.
QFont bodyFont()
{
    return look::arial(look::programPoints, false);
}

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

// The width of a winding's column that holds each of them whole: on one line
// in the wide columns of a press's two windings, in parts one under the other
// in the narrow ones of extra windings.
int widestFigure(const QWidget *table, bool narrow)
{
    const QFontMetrics body(bodyFont(), table);
    int widest = 0;
    for (const std::string &figure : kalyx::widestColumnValues(","))
        for (const QString &line : columnText(figure, narrow).split(u'\n'))
            widest = std::max(widest, body.horizontalAdvance(line));
    QFont bold = bodyFont();
    bold.setBold(true);
    return std::max(widest, QFontMetrics(bold, table).horizontalAdvance(text(kalyx::verdictText(false))));
}

// The caption with its access key before the first place where `from` stands in it.
QString withAccessKey(QString caption, const char *from)
{
    const qsizetype at = caption.indexOf(QString::fromUtf8(from));
    Q_ASSERT(at >= 0);
    if (at >= 0)
        caption.insert(at, u'&');
    return caption;
}

// The caption set into the frame's edge as the main window's are, « Допущения : »,
// with its access key, which takes the focus into the frame; a screen reader
// hears the title alone.
QGroupBox *captionedFrame(const char *name, std::string_view title, const char *accessKey, quint32 colour, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1StringView(name));
    const QString caption = u' ' + text(title) + QStringLiteral(" : ");
    look::setFrameCaption(box, accessKey ? withAccessKey(caption, accessKey) : caption, look::arial(9.75),
                          look::fromBgr(colour));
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

    // The next field takes the row of the last one: of two fields never shown
    // together, so that the frame keeps its height whichever is shown.
    void shareNextRow() { --m_rows; }

    // A field as the assumption's table gives it: whole numbers without decimals.
    QAbstractSpinBox *addAssumption(const char *name, const kalyx::AssumptionField &assumption, std::string_view heading)
    {
        const std::string caption = std::string(heading) + " :";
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

// As large as its content asks, so that the window opens at the size the
// plan needs; a scroll area of its own would ask for a fixed share of the font.
class ContentArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

QPushButton *windowButton(const char *name, const char *caption, QWidget *parent)
{
    auto *control = new QPushButton(text(caption), parent);
    control->setObjectName(QLatin1StringView(name));
    assist::pressOnlyWhenFocused(control);
    return control;
}

} // namespace

WindingPlan::WindingPlan(CurrentDesign &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    createWindow();
    assist::closeOnEscape(this);
    assist::contextMenuOnShiftF10(this);
    createScrollArea();
    auto *top = new QHBoxLayout;
    top->addWidget(createAssumptionFields(), 0, Qt::AlignTop);
    auto *windings = new QVBoxLayout;
    windings->addWidget(createWindingRows());
    windings->addWidget(createOwnFields());
    windings->addStretch();
    top->addLayout(windings);
    m_drawing = new coildrawing::CoilView(m_content);
    m_drawing->setMinimumSize(m_drawing->sizeHint());
    // The room beside the fields is the drawing's, across and down.
    top->addWidget(m_drawing, 1);

    auto *content = new QVBoxLayout(m_content);
    content->addLayout(top, 1);
    content->addWidget(createTable());

    auto *layout = new QVBoxLayout(this);
    auto *heading = new HeadingLabel(this);
    heading->setObjectName(QStringLiteral("planHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(look::arial(look::programPoints));
    m_heading = heading;
    layout->addWidget(m_heading);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(createButtonRow());

    // Every edit goes to the design, which plans once and is shown again.
    connect(this, &WindingPlan::assumptionsEdited, &m_design, &CurrentDesign::setAssumptions);
    connect(&m_design, &CurrentDesign::changed, this, &WindingPlan::designChanged);
    showDesign();
}

void WindingPlan::showDesign()
{
    setFields(m_design.assumptions());
    m_settingFields = true;
    m_secondaryTap->setChecked(m_design.secondaryTapped());
    m_settingFields = false;
    m_windingRows->setWindings(m_design.extraWindings());
    showSetFigures(m_design.setFigures());
    const std::vector<kalyx::SetFigures> &figures = m_design.setFigures();
    m_resetAll->setEnabled(std::any_of(figures.begin(), figures.end(), [](const kalyx::SetFigures &f) {
        return f.turns || f.wire;
    }));
    if (const LastDesign *last = m_design.design())
        showPlan(last->report);
}

void WindingPlan::designChanged()
{
    if (isVisible())
        showDesign();
    else
        m_outdated = true;
}

// The heading and the buttons stay in view; what lies between scrolls both
// ways where the window is smaller than it, and never grows the window.
void WindingPlan::createScrollArea()
{
    m_scroll = new ContentArea(this);
    m_scroll->setObjectName(QStringLiteral("planScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The Tab key runs through the controls inside, each scrolled into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("planContent"));
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setBackgroundRole(QPalette::Window);
    // So does a control an access key or a click gives the focus to.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_content->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now);
    });
}

void WindingPlan::createWindow()
{
    setObjectName(QStringLiteral("WindingPlan"));
    setWindowTitle(text(kalyx::planTitle));
    assist::announceAsWindow(this);
    look::makeResizableWindow(this);
    look::useLightPalette(this);
    setFont(bodyFont());
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

QGroupBox *WindingPlan::createAssumptionFields()
{
    QGroupBox *box = captionedFrame("assumptionsFrame", kalyx::assumptionsTitle, "пущения", look::darkRed, m_content);
    FieldGrid fields(box);
    // Of the two walls only the one of the core type is shown, both in one row.
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i) {
        const kalyx::CoreTypes applies = kalyx::assumptionFields[i].applies;
        if (i > 0 && applies != kalyx::CoreTypes::All && kalyx::assumptionFields[i - 1].applies != kalyx::CoreTypes::All
            && applies != kalyx::assumptionFields[i - 1].applies)
            fields.shareNextRow();
        QAbstractSpinBox *field = fields.addAssumption(assumptionNames[i], kalyx::assumptionFields[i], kalyx::assumptionCaptions[i]);
        m_fields[i] = field;
        m_fieldCaptions[i] = fields.lastCaption();
        m_fieldCaptions[i]->setText(withAccessKey(m_fieldCaptions[i]->text(), assumptionAccessKeys[i]));
        if (auto *whole = qobject_cast<QSpinBox *>(field))
            connect(whole, &QSpinBox::valueChanged, this, &WindingPlan::fieldEdited);
        else
            connect(static_cast<QDoubleSpinBox *>(field), &QDoubleSpinBox::valueChanged, this,
                    &WindingPlan::fieldEdited);
    }
    return box;
}

QGroupBox *WindingPlan::createWindingRows()
{
    QGroupBox *box = captionedFrame("windingsFrame", "Дополнительные обмотки", "бмотки", look::darkRed, m_content);
    auto *layout = new QHBoxLayout(box);
    m_windingRows = new ExtraWindingRows(box);
    // Heard by the frame's bare caption rather than the frame's title.
    m_windingRows->setAccessibleName(box->accessibleName());
    layout->addWidget(m_windingRows, 1);
    createSecondaryTap(layout);
    // A removed row takes what was set for its winding along; the rows below
    // move up with theirs. The edit that follows it then changes nothing.
    connect(m_windingRows, &ExtraWindingRows::windingRemoved, &m_design,
            [this](int index) { m_design.removeExtraWinding(std::size_t(index)); });
    connect(m_windingRows, &ExtraWindingRows::windingsEdited, &m_design, &CurrentDesign::setExtraWindings);
    return box;
}

QGroupBox *WindingPlan::createOwnFields()
{
    QGroupBox *box = captionedFrame("ownFrame", "Свои витки и провод", "Свои", look::darkRed, m_content);
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    for (int number = 1; number <= columns; ++number) {
        const std::size_t winding = std::size_t(number - 1);
        m_ownNumbers[winding] = plainLabel(text(kalyx::windingNumerals[winding]), box);
        m_ownFields[winding] = new WindingFields(number, box);
        // Heard by its number rather than the frame's title.
        m_ownNumbers[winding]->setBuddy(m_ownFields[winding]);
        grid->addWidget(m_ownNumbers[winding], number - 1, 0);
        grid->addWidget(m_ownFields[winding], number - 1, 1);
        connect(m_ownFields[winding], &WindingFields::figuresEdited, &m_design,
                [this, winding](const kalyx::SetFigures &figures) { m_design.setWindingFigures(winding, figures); });
    }
    return box;
}

// Winding II, the main window's secondary, may have a centre tap as the extra
// windings may: beside their rows, so that the window grows no taller.
void WindingPlan::createSecondaryTap(QHBoxLayout *beside)
{
    QWidget *box = beside->parentWidget();
    auto *tap = new QHBoxLayout;
    tap->addWidget(plainLabel(text(kalyx::windingNumerals[1]), box));
    m_secondaryTap = new QCheckBox(text(windingnames::tapHeading), box);
    m_secondaryTap->setObjectName(QStringLiteral("checkTap2"));
    m_secondaryTap->setFont(bodyFont());
    m_secondaryTap->setToolTip(
        QStringLiteral("Обмотка II из двух равных половин, каждая на напряжение и ток главного окна"));
    m_secondaryTap->setAccessibleName(windingnames::figureName(1, windingnames::tapHeading));
    tap->addWidget(m_secondaryTap);
    beside->addLayout(tap);
    beside->setAlignment(tap, Qt::AlignTop);
    connect(m_secondaryTap, &QCheckBox::toggled, this, &WindingPlan::secondaryTapClicked);
}

QGroupBox *WindingPlan::createTable()
{
    QGroupBox *box = captionedFrame("planFrame", kalyx::planTitle, nullptr, look::darkBlue, m_content);
    auto *layout = new QVBoxLayout(box);

    auto *table = new QGridLayout;
    table->setHorizontalSpacing(16);
    const QFont heading = look::msSansSerif(look::programPoints);
    for (int winding = 0; winding < columns; ++winding) {
        QLabel *title = plainLabel({}, box);
        title->setFont(heading);
        look::setTextColour(title, look::darkBlue);
        table->addWidget(title, 0, winding + 1);
        m_titles[std::size_t(winding)] = title;
        m_heads[std::size_t(winding)] = plainLabel({}, box);
        m_heads[std::size_t(winding)]->setObjectName(QLatin1StringView(windingNames[std::size_t(winding)])
                                                     + QStringLiteral("Head"));
        table->addWidget(m_heads[std::size_t(winding)], 1, winding + 1, Qt::AlignTop);
    }
    // A row of captions and a value per winding at a row of the grid.
    const auto addRow = [&](QLabel *&caption, auto &&valueAt, const char *name, int gridRow) {
        caption = plainLabel({}, box);
        table->addWidget(caption, gridRow, 0, Qt::AlignTop);
        for (int winding = 0; winding < columns; ++winding) {
            QLabel *value = plainLabel({}, box);
            value->setObjectName(QLatin1StringView(windingNames[std::size_t(winding)]) + QLatin1StringView(name));
            table->addWidget(value, gridRow, winding + 1, Qt::AlignTop);
            valueAt(std::size_t(winding)) = value;
        }
    };
    const auto setValue = [this](std::size_t row) {
        return [this, row](std::size_t winding) -> QLabel *& { return m_setValues[winding][row]; };
    };
    // The columns shown as wide as the widest figures they show, so that the
    // window keeps its size from one figure to the next; a figure wider still
    // widens its column rather than being cut.
    m_wideValue = widestFigure(box, false);
    m_narrowValue = widestFigure(box, true);
    int gridRow = 2;
    for (int row = 0; row < rowsBefore; ++row)
        addRow(m_setCaptions[std::size_t(row)], setValue(std::size_t(row)), setRowNames[std::size_t(row)], gridRow++);
    for (int row = 0; row < windingRows; ++row)
        addRow(m_rowCaptions[std::size_t(row)],
               [this, row](std::size_t winding) -> QLabel *& { return m_windingValues[winding][std::size_t(row)]; },
               windingRowNames[std::size_t(row)], gridRow++);
    for (int row = rowsBefore; row < setRows; ++row)
        addRow(m_setCaptions[std::size_t(row)], setValue(std::size_t(row)), setRowNames[std::size_t(row)], gridRow++);
    m_table = table;

    // Below the windings, across the caption and the primary's columns, with
    // the figures under the secondary's.
    auto *line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    assist::announceAsSeparator(line);
    table->addWidget(line, gridRow++, 0, 1, columns + 1);
    const auto addSummary = [&](QLabel *&caption, QLabel *&value, const char *name) {
        caption = plainLabel({}, box);
        value = plainLabel({}, box);
        value->setObjectName(QLatin1StringView(name));
        table->addWidget(caption, gridRow, 0, 1, 2);
        table->addWidget(value, gridRow, 2, 1, columns - 1);
        ++gridRow;
    };
    for (std::size_t row = 0; row < leadRows; ++row)
        addSummary(m_leadCaptions[row], m_leadValues[row], leadNames[row]);
    for (std::size_t row = 0; row < summaryRows; ++row)
        addSummary(m_summaryCaptions[row], m_summaryValues[row], summaryNames[row]);
    // Wide enough for the heating of a coil far too hot in the warmest air the
    // field takes, so that the window keeps its size as the figures change.
    QLabel *heating = m_summaryValues[heatingRow];
    heating->setMinimumWidth(QFontMetrics(heating->font()).horizontalAdvance(text(kalyx::widestRiseText())));
    layout->addLayout(table);
    QFont verdict = bodyFont();
    verdict.setBold(true);
    m_summaryCaptions[verdictRow]->setFont(verdict);
    m_summaryValues[verdictRow]->setFont(verdict);
    return box;
}

QWidget *WindingPlan::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *defaults = windowButton("defaultsButton", "По &умолчанию", row);
    connect(defaults, &QPushButton::clicked, this, &WindingPlan::defaultsClicked);
    layout->addWidget(defaults);
    m_resetAll = windowButton("buttonResetAll", "Вс&ё как в расчёте", row);
    m_resetAll->setToolTip(QStringLiteral("Витки и провод всех обмоток — как в расчёте"));
    m_resetAll->setEnabled(false);
    connect(m_resetAll, &QPushButton::clicked, &m_design, &CurrentDesign::resetSetFigures);
    layout->addWidget(m_resetAll);
    layout->addStretch();
    QPushButton *copy = windowButton("copyButton", "&Копировать", row);
    connect(copy, &QPushButton::clicked, this, &WindingPlan::copyClicked);
    layout->addWidget(copy);
    QPushButton *save = windowButton("saveButton", "Со&хранить паспорт…", row);
    connect(save, &QPushButton::clicked, this, &WindingPlan::saveClicked);
    layout->addWidget(save);
    QPushButton *close = windowButton("closeButton", "&Закрыть", row);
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

std::vector<kalyx::ExtraWinding> WindingPlan::extraWindings() const { return m_windingRows->windings(); }

void WindingPlan::showSetFigures(std::span<const kalyx::SetFigures> figures)
{
    for (std::size_t winding = 0; winding < m_ownFields.size(); ++winding) {
        const kalyx::SetFigures shown = winding < figures.size() ? figures[winding] : kalyx::SetFigures{};
        if (!(m_ownFields[winding]->figures() == shown))
            m_ownFields[winding]->setFigures(shown);
    }
}

void WindingPlan::setFields(const kalyx::PlanAssumptions &assumptions)
{
    m_settingFields = true;
    // A field that holds the value already keeps its text as typed.
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i)
        if (const double value = assumptions.*kalyx::assumptionFields[i].member; valueOf(m_fields[i]) != value)
            setValueOf(m_fields[i], value);
    m_settingFields = false;
}

void WindingPlan::secondaryTapClicked(bool tapped)
{
    if (!m_settingFields)
        m_design.setSecondaryTapped(tapped);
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
    // Worded here, not at every press: the main window shows none of it.
    const kalyx::PlanPresentation presented = kalyx::presentPlan(report);
    const kalyx::PlanTexts &texts = presented.texts;
    const bool narrow = texts.perWinding;
    const auto setRowShown = [&texts](std::size_t row, std::size_t winding) {
        return kalyx::rowShown(kalyx::setRowTable[row], texts, winding);
    };
    const std::size_t shown = std::min(texts.windings.size(), std::size_t(columns));
    const auto showValue = [&](QLabel *label, const kalyx::PlanRow &row, std::size_t winding) {
        label->setText(columnText(row.value, narrow));
        // Read as the main window's results are: «Первичная обмотка, Витков : 1527».
        assist::nameResult(label, text(texts.heads[winding].caption) + QStringLiteral(", ")
                                      + text(row.caption) + QStringLiteral(" :"));
    };
    for (std::size_t winding = 0; winding < std::size_t(columns); ++winding) {
        const bool there = winding < shown;
        m_titles[winding]->setVisible(there);
        m_heads[winding]->setVisible(there && kalyx::rowShown(kalyx::headRow, texts, winding));
        for (QLabel *value : m_windingValues[winding])
            value->setVisible(there);
        for (std::size_t row = 0; row < std::size_t(setRows); ++row)
            m_setValues[winding][row]->setVisible(there && setRowShown(row, winding));
        if (!there)
            continue;
        m_titles[winding]->setText(columnTitle(texts.heads[winding].caption, narrow));
        m_heads[winding]->setText(columnHead(texts.heads[winding].value));
        for (std::size_t row = 0; row < windingRows; ++row) {
            const kalyx::PlanRow &figure = texts.windings[winding][row];
            m_rowCaptions[row]->setText(text(figure.caption));
            showValue(m_windingValues[winding][row], figure, winding);
        }
        int captionWidth = 0;
        for (const QLabel *caption : m_rowCaptions)
            captionWidth = std::max(captionWidth, caption->fontMetrics().horizontalAdvance(caption->text()));
        const kalyx::WindingSetRows &more = texts.setRows[winding];
        for (std::size_t row = 0; row < std::size_t(setRows); ++row) {
            if (!setRowShown(row, winding))
                continue;
            // A caption longer than the eight rows' goes on two lines, so
            // that six narrow columns fit beside it.
            const kalyx::PlanRow &figure = more[kalyx::SetRow(row)];
            QString caption = text(figure.caption);
            if (m_setCaptions[row]->fontMetrics().horizontalAdvance(caption) > captionWidth)
                caption = twoLines(caption);
            m_setCaptions[row]->setText(caption);
            showValue(m_setValues[winding][row], figure, winding);
        }
    }
    for (std::size_t row = 0; row < std::size_t(setRows); ++row)
        m_setCaptions[row]->setVisible(setRowShown(row, 1));
    if (m_wireChoices.empty() || m_wireSeparator != report.decimalSeparator) {
        m_wireChoices = kalyx::wireChoiceTexts(report.decimalSeparator);
        m_wireSeparator = report.decimalSeparator;
    }
    for (std::size_t winding = 0; winding < std::size_t(columns); ++winding) {
        const bool there = winding < shown;
        m_ownNumbers[winding]->setVisible(there);
        m_ownFields[winding]->setVisible(there);
        if (!there)
            continue;
        const kalyx::WindingLayout &w = plan.windings[winding];
        const auto &designTexts = presented.designFigures[winding];
        m_ownFields[winding]->showDesign(w.designTurns.value_or(w.turns), w.tapped, w.turnsForVoltage,
                                         m_wireChoices, designTexts.turns, designTexts.wire);
    }
    // The columns shown share the width; the hidden ones take none.
    for (int column = 0; column < columns; ++column) {
        const bool there = std::size_t(column) < shown;
        m_table->setColumnStretch(column + 1, there ? 1 : 0);
        m_table->setColumnMinimumWidth(column + 1, there ? (narrow ? m_narrowValue : m_wideValue) : 0);
    }

    const std::array<const kalyx::PlanRow *, leadRows> lead = {&texts.totalPower, &texts.primaryCurrent};
    const bool leadShown = kalyx::rowShown(kalyx::leadRow, texts);
    for (std::size_t row = 0; row < leadRows; ++row) {
        m_leadCaptions[row]->setVisible(leadShown);
        m_leadValues[row]->setVisible(leadShown);
        m_leadCaptions[row]->setText(text(lead[row]->caption) + QStringLiteral(" :"));
        m_leadValues[row]->setText(text(lead[row]->value));
        assist::nameResult(m_leadValues[row], m_leadCaptions[row]->text());
    }
    for (std::size_t row = 0; row < summaryRows; ++row) {
        const kalyx::PlanRow &figure = texts.*kalyx::PlanTexts::summaryRows[row];
        const bool rowShown = kalyx::rowShown(kalyx::summaryRowTable[row], texts);
        m_summaryCaptions[row]->setVisible(rowShown);
        m_summaryValues[row]->setVisible(rowShown);
        m_summaryCaptions[row]->setText(text(figure.caption) + QStringLiteral(" :"));
        m_summaryValues[row]->setText(text(figure.value));
        assist::nameResult(m_summaryValues[row], m_summaryCaptions[row]->text());
    }
    setVerdictColour(plan.fits);
    // Too hot in the warning red; the words say it as well.
    const quint32 heatingColour = presented.summaryWarns[heatingRow] ? look::red : look::black;
    look::setTextColour(m_summaryCaptions[heatingRow], heatingColour);
    look::setTextColour(m_summaryValues[heatingRow], heatingColour);
    m_drawing->setDrawing(presented.section, presented.drawing);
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
    if (m_outdated) {
        m_outdated = false;
        showDesign();
    }
    // Beside the main window when it first opens, as large as its content
    // within the screen; where and as large as the user left it afterwards.
    if (!m_placed) {
        m_placed = true;
        placement::openBeside(this, parentWidget());
    }
}


void WindingPlan::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("planMenu"));
        m_menu->setToolTipsVisible(true); // why an action is greyed out
        m_menu->setFont(bodyFont());
    }
    m_menu->clear();
    m_menu->addActions(actions());
    m_menu->popup(event->globalPos());
    event->accept();
}
