/*
 * Builds a fixed set of rows of fields once and from then on shows, hides and refills them; no
 * widget is made or deleted as windings come and go. The first m_count rows are the ones that
 * count, and the fields themselves store the values, which windings() reads back. A user's edit
 * arrives in rowEdited, which hands on the whole list; adding and removing hand it on themselves
 * once the rows are in order. Code fills the fields through setRow, whose flag keeps rowEdited
 * quiet, so a list that comes in from outside is not sent out again.
 */
#include "plan/extrawindingrows.h"

#include "app/assist.h"
#include "app/form.h"
#include "plan/actionspinbox.h"
#include "plan/decimalspinbox.h"
#include "app/look.h"
#include "storage/windingnames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <string_view>

namespace {

// A column of the rows: its heading, and what its field means.
struct Column {
    // Also goes into the spoken name of each control, so what is seen and what is heard agree.
    std::string_view caption;
    const char *explanation;
};

constexpr Column voltageColumn = {windingnames::voltageHeading, "Напряжение обмотки под нагрузкой; у обмотки с отводом — каждой из двух половин"};
constexpr Column currentColumn = {windingnames::currentHeading, "Ток нагрузки обмотки; у обмотки с отводом — каждой половины"};
constexpr Column tapColumn = {windingnames::tapHeading, "Обмотка из двух равных половин, каждая на заданное напряжение и ток"};
constexpr Column removeColumn = {"Удалить", "Удалить эту обмотку; обмотки ниже поднимаются на её место"};
constexpr const char *addCaption = "&Добавить обмотку"; // its access key unique in the plan window
constexpr const char *aloneCaption = "Одна вторичная обмотка, II, как в главном окне.";

using form::text;

// «Обмотка III, напряжение (В)»: what a screen reader says of a row's control.
QString spokenName(int index, std::string_view caption)
{
    // Figure names count from 0 for the primary, so row 0, winding III, is number 2.
    return windingnames::figureName(std::size_t(index) + 2, caption);
}

// The object name of a row's control: spinVoltage3 for winding III.
QString rowName(const char *field, int index)
{
    return QLatin1StringView(field) + QString::number(index + 3);
}

// The spin box rounds to the range's decimals and pulls a value beyond a bound to that bound, so
// windings() may read back something other than setRow was given.
DecimalSpinBox *numberField(const kalyx::FieldRange &range, const Column &column, QWidget *parent)
{
    auto *field = new ActionSpinBox<DecimalSpinBox>(parent);
    field->setDecimals(range.decimals);
    field->setRange(range.minimum, range.maximum);
    field->setSingleStep(range.step);
    field->setAlignment(Qt::AlignRight);
    field->setToolTip(text(column.explanation));
    return field;
}

QPushButton *rowButton(std::string_view caption, QWidget *parent)
{
    auto *control = new QPushButton(text(caption), parent);
    assist::pressOnlyWhenFocused(control);
    return control;
}

// A hidden row keeps its place, so that the button below stays under the
// mouse as rows come and go.
void keepPlaceWhenHidden(QWidget *control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    // sizePolicy() gave a copy; without setting it back the change would be lost.
    control->setSizePolicy(policy);
}

} // namespace

// createRows comes first, since the other two calls use the pointers it stores.
ExtraWindingRows::ExtraWindingRows(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("windingRows"));
    setFont(look::arial(look::programPoints, false));
    createRows();
    createRowTabOrder();
    showCount(0);
}

void ExtraWindingRows::createRows()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    // Grid column 0 is left to the numerals. The tap and the remove button carry their own
    // captions and need no heading.
    for (const auto &[column, caption] : {std::pair{1, voltageColumn.caption}, std::pair{2, currentColumn.caption}}) {
        auto *heading = new QLabel(text(caption), this);
        heading->setTextFormat(Qt::PlainText);
        keepPlaceWhenHidden(heading);
        grid->addWidget(heading, 0, column);
        m_headings.push_back(heading);
    }
    for (int index = 0; index < kalyx::maxExtraWindings; ++index) {
        Row &row = m_rows[std::size_t(index)];
        const std::string_view numeral = kalyx::windingNumerals[std::size_t(index) + 2];
        row.number = new QLabel(text(numeral), this);
        row.number->setTextFormat(Qt::PlainText);

        row.voltage = numberField(kalyx::extraVoltageRange, voltageColumn, this);
        row.voltage->setObjectName(rowName("spinVoltage", index));
        row.voltage->setAccessibleName(spokenName(index, voltageColumn.caption));
        row.current = numberField(kalyx::extraCurrentRange, currentColumn, this);
        row.current->setObjectName(rowName("spinCurrent", index));
        row.current->setAccessibleName(spokenName(index, currentColumn.caption));

        row.tap = new QCheckBox(text(tapColumn.caption), this);
        row.tap->setObjectName(rowName("checkTap", index));
        row.tap->setToolTip(text(tapColumn.explanation));
        row.tap->setAccessibleName(spokenName(index, tapColumn.caption));

        row.remove = rowButton(removeColumn.caption, this);
        row.remove->setObjectName(rowName("buttonRemove", index));
        row.remove->setToolTip(text(removeColumn.explanation));
        row.remove->setAccessibleName(spokenName(index, removeColumn.caption));

        // The order of this list is the order of the grid's columns: numeral 0, voltage 1, current
        // 2, tap 3, remove 4. Voltage and current must stay at 1 and 2, under their headings; grid
        // row 0 holds those, hence index + 1.
        int column = 0;
        for (QWidget *control : {static_cast<QWidget *>(row.number), static_cast<QWidget *>(row.voltage),
                                 static_cast<QWidget *>(row.current), static_cast<QWidget *>(row.tap),
                                 static_cast<QWidget *>(row.remove)}) {
            keepPlaceWhenHidden(control);
            grid->addWidget(control, index + 1, column++);
        }
        setRow(row, {});

        connect(row.voltage, &QDoubleSpinBox::valueChanged, this, &ExtraWindingRows::rowEdited);
        connect(row.current, &QDoubleSpinBox::valueChanged, this, &ExtraWindingRows::rowEdited);
        connect(row.tap, &QCheckBox::toggled, this, &ExtraWindingRows::rowEdited);
        // The index belongs to the place, not to the winding: on a removal the values move between
        // rows while the buttons stay, so it can be captured once.
        connect(row.remove, &QPushButton::clicked, this, [this, index] { removeClicked(index); });
    }

    // In the rows' place while there are none: what is designed then.
    m_alone = new QLabel(text(aloneCaption), this);
    m_alone->setTextFormat(Qt::PlainText);
    m_alone->setEnabled(false);
    // Shares the cells of row III, across all five columns. showCount shows either this line or
    // the rows, so the two do not overlap on the screen.
    grid->addWidget(m_alone, 1, 0, 1, 5, Qt::AlignLeft | Qt::AlignTop);

    m_add = rowButton(addCaption, this);
    m_add->setObjectName(QStringLiteral("buttonAddWinding"));
    m_add->setToolTip(QStringLiteral("Следующая вторичная обмотка, до ") + text(kalyx::windingNumerals.back()));
    connect(m_add, &QPushButton::clicked, this, &ExtraWindingRows::addClicked);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
}

// Chains the controls row by row and ends at the add button: voltage, current, tap and remove of
// III, then voltage of IV and so on. Qt passes over hidden controls, so one chain serves whatever
// number of rows is shown.
void ExtraWindingRows::createRowTabOrder()
{
    QWidget *previous = nullptr;
    for (const Row &row : m_rows)
        for (QWidget *control : {static_cast<QWidget *>(row.voltage), static_cast<QWidget *>(row.current),
                                 static_cast<QWidget *>(row.tap), static_cast<QWidget *>(row.remove)}) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    setTabOrder(previous, m_add);
}

// Stops at m_count because the hidden rows still hold old values.
std::vector<kalyx::ExtraWinding> ExtraWindingRows::windings() const
{
    std::vector<kalyx::ExtraWinding> windings;
    windings.reserve(std::size_t(m_count));
    for (int index = 0; index < m_count; ++index) {
        const Row &row = m_rows[std::size_t(index)];
        windings.push_back({row.voltage->value(), row.current->value(), row.tap->isChecked()});
    }
    return windings;
}

// Windings beyond the number of rows are dropped: of five given to four rows, the fifth is lost.
// Rows past the count keep their old values, hidden.
void ExtraWindingRows::setWindings(const std::vector<kalyx::ExtraWinding> &windings)
{
    const std::size_t count = std::min(windings.size(), m_rows.size());
    for (std::size_t index = 0; index < count; ++index)
        setRow(m_rows[index], windings[index]);
    showCount(int(count));
}

// The spin boxes and the check box signal a change while the setter still runs, so the flag has to
// be up around all three. It is lowered without regard to its former state, so calls must not be
// nested.
void ExtraWindingRows::setRow(Row &row, const kalyx::ExtraWinding &winding)
{
    m_settingRows = true;
    // A field that holds the value already keeps its text as it is being typed.
    if (row.voltage->value() != winding.voltage)
        row.voltage->setValue(winding.voltage);
    if (row.current->value() != winding.current)
        row.current->setValue(winding.current);
    row.tap->setChecked(winding.tapped);
    m_settingRows = false;
}

// Changes what is seen and m_count, but no value; a caller fills the rows first, so that no old
// figures come into view.
void ExtraWindingRows::showCount(int count)
{
    m_count = count;
    for (int index = 0; index < kalyx::maxExtraWindings; ++index) {
        const Row &row = m_rows[std::size_t(index)];
        const bool shown = index < count;
        for (QWidget *control : {static_cast<QWidget *>(row.number), static_cast<QWidget *>(row.voltage),
                                 static_cast<QWidget *>(row.current), static_cast<QWidget *>(row.tap),
                                 static_cast<QWidget *>(row.remove)})
            control->setVisible(shown);
    }
    for (QLabel *heading : m_headings)
        heading->setVisible(count > 0);
    m_alone->setVisible(count == 0);
    m_add->setEnabled(count < kalyx::maxExtraWindings);
}

void ExtraWindingRows::addClicked()
{
    // Keeps the index m_count, used next, inside the array.
    if (m_count == kalyx::maxExtraWindings)
        return;
    Row &row = m_rows[std::size_t(m_count)];
    // The row may still hold the figures of a winding removed earlier. With two rows shown this is
    // index 2, winding V.
    setRow(row, {});
    showCount(m_count + 1);
    // The new row's voltage, ready to be typed over.
    row.voltage->setFocus(Qt::OtherFocusReason);
    row.voltage->selectAll();
    emit windingsEdited(windings());
}

// Closes the gap by moving values, not widgets. Of III, IV and V, removing index 1 leaves the
// values of III and V; V's go into row 1, and showCount(2) hides row 2, which still holds V's.
void ExtraWindingRows::removeClicked(int index)
{
    std::vector<kalyx::ExtraWinding> kept = windings();
    kept.erase(kept.begin() + index);
    // Rows above the removed one are unchanged, so the refill starts at its place; for the last
    // row it does nothing.
    for (std::size_t below = std::size_t(index); below < kept.size(); ++below)
        setRow(m_rows[below], kept[below]);
    showCount(int(kept.size()));
    // The focus stays on «Удалить» in that place, now the next row's, or moves
    // to the row above, or to the button that adds one.
    const int focused = std::min(index, m_count - 1);
    // With index 2 removed of three rows, min(2, 1) gives row 1, the one above. With the only row
    // removed it gives -1, and the add button takes the focus.
    if (focused >= 0)
        m_rows[std::size_t(focused)].remove->setFocus(Qt::OtherFocusReason);
    else
        m_add->setFocus(Qt::OtherFocusReason);
    // The removal goes out first, so that a listener can drop what it keeps for that winding
    // before the shorter list arrives; from the list alone it could not tell which row went. The
    // list sent is the local copy, whatever a listener does to the rows in between.
    emit windingRemoved(index);
    emit windingsEdited(kept);
}

void ExtraWindingRows::rowEdited()
{
    if (!m_settingRows)
        emit windingsEdited(windings());
}
