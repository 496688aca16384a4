#pragma once

// The winding plan of the last successful press in a window of its own: the
// assumptions it rests on as fields the user may change, the plan of both
// windings as a table, whether they fit, and the coil drawn to scale. The
// window plans nothing itself: a changed field is handed on, and the plan
// comes back through showPlan.

#include "coilplan.h"

#include <QWidget>

#include <array>
#include <string_view>

class QAbstractSpinBox;
class QContextMenuEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QShowEvent;

namespace coildrawing {
class CoilView;
}

namespace kalyx {
struct DesignReport;
}

class WindingPlan : public QWidget
{
    Q_OBJECT
public:
    // The fields start with the given assumptions.
    explicit WindingPlan(const kalyx::PlanAssumptions &assumptions, QWidget *parent = nullptr);

    // What the fields hold.
    kalyx::PlanAssumptions assumptions() const;

    // The plan of the report, which was planned under the assumptions (those
    // of the fields); the wall field of its core type is shown, the other keeps
    // its value.
    void showPlan(const kalyx::DesignReport &report);

signals:
    // The user changed a field, or restored the defaults.
    void assumptionsEdited(const kalyx::PlanAssumptions &assumptions);
    void copyClicked();
    void saveClicked();

protected:
    void showEvent(QShowEvent *event) override;
    // The window's actions (those on the design, added by its owner), where no
    // control has a menu of its own.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // One row of the table of a winding: the caption, and a value per winding.
    static constexpr int windingRows = int(kalyx::windingRowCount);
    // The fit, the verdict, the loss, the voltage and the turns for the set voltage.
    static constexpr int summaryRows = int(kalyx::summaryRowCount);

    void createWindow();
    QGroupBox *createFields();
    QGroupBox *createTable();
    QWidget *createButtons();
    void setFields(const kalyx::PlanAssumptions &assumptions);
    void setVerdictColour(bool fits);

    void fieldEdited();
    void defaultsClicked();

    // The assumptions' fields and their captions, in the order of their table.
    std::array<QAbstractSpinBox *, kalyx::assumptionCount> m_fields{};
    std::array<QLabel *, kalyx::assumptionCount> m_fieldCaptions{};

    std::array<QLabel *, windingRows> m_rowCaptions{};
    std::array<std::array<QLabel *, windingRows>, 2> m_windingValues{}; // primary, secondary
    std::array<QLabel *, summaryRows> m_summaryCaptions{};
    std::array<QLabel *, summaryRows> m_summaryValues{};
    QLabel *m_heading = nullptr; // which design the plan is of
    coildrawing::CoilView *m_drawing = nullptr;
    QMenu *m_menu = nullptr; // made at the first right-click
    bool m_settingFields = false; // the fields are being set, not edited
    bool m_placed = false;
};
