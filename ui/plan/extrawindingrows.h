#pragma once

// The extra secondaries, windings III to VI, as rows of fields in the order
// they are wound: each row's voltage, load current and centre tap, a button
// that removes the row (the rows below move up) and one below them that adds
// the next. The rows hold their values until the program ends; every change
// is handed on at once.

#include "windings.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class ExtraWindingRows : public QWidget
{
    Q_OBJECT
public:
    explicit ExtraWindingRows(QWidget *parent = nullptr);

    // The rows shown, III first.
    std::vector<kalyx::ExtraWinding> windings() const;
    // Shows those rows, at most maxExtraWindings, without handing them on.
    void setWindings(const std::vector<kalyx::ExtraWinding> &windings);

signals:
    // A row was added, changed or removed.
    void windingsEdited(const std::vector<kalyx::ExtraWinding> &windings);
    // Just before windingsEdited: the row at the index (0 for III) was removed.
    void windingRemoved(int index);

private:
    struct Row {
        QLabel *number = nullptr;
        QDoubleSpinBox *voltage = nullptr;
        QDoubleSpinBox *current = nullptr;
        QCheckBox *tap = nullptr;
        QPushButton *remove = nullptr;
    };

    void createRows();
    void createRowTabOrder();
    void setRow(Row &row, const kalyx::ExtraWinding &winding);
    void showCount(int count);

    void addClicked();
    void removeClicked(int index);
    void rowEdited();

    std::array<Row, kalyx::maxExtraWindings> m_rows{};
    std::vector<QLabel *> m_headings; // over the voltages and the currents, shown with a row
    QLabel *m_alone = nullptr; // while there is no row
    QPushButton *m_add = nullptr;
    int m_count = 0;          // rows shown
    bool m_settingRows = false; // rows are being set, not edited
};
