#pragma once

// The winding plan of the current design in a window of its own: the
// assumptions it rests on, winding II's centre tap, the extra windings III to
// VI and each winding's own turns and wire as fields the user may change, the
// plan of every winding as a table with a column each, whether they fit, and
// the coil drawn to scale. The window holds and plans nothing itself: a
// changed field is sent to the current design, and every field and figure
// shows what the design holds once it has planned the coil again.

#include "plantexts.h"
#include "setfigures.h"

#include <QWidget>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CurrentDesign;
class QAbstractSpinBox;
class QCheckBox;
class QContextMenuEvent;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QShowEvent;
class ExtraWindingRows;
class WindingFields;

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
    // Shows the design and sends it every edit.
    explicit WindingPlan(CurrentDesign &design, QWidget *parent = nullptr);

    // What the fields hold.
    kalyx::PlanAssumptions assumptions() const;
    // The extra windings' rows, III first.
    std::vector<kalyx::ExtraWinding> extraWindings() const;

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
    // The table's columns: the primary, II and the extra windings.
    static constexpr int columns = 2 + kalyx::maxExtraWindings;
    // One row of the table of a winding: the caption, and a value per winding.
    // Besides the eight rows of every plan: the wire before them, with extra
    // windings or a wire the winder set, and the current density in a set
    // wire; with extra windings a secondary's voltages and turns for its set
    // voltage after them.
    static constexpr int setRows = int(kalyx::setRowCount);
    static constexpr int rowsBefore = 2; // the wire and the density
    static constexpr int windingRows = int(kalyx::windingRowCount);
    // The fit, the verdict, the losses, the efficiency, the heating, the voltage
    // and the turns for the set voltage.
    static constexpr int summaryRows = int(kalyx::summaryRowCount);
    // With extra windings, before them: the total power and the primary's current.
    static constexpr int leadRows = 2;

    // The fields as the design holds them, without sending anything, then its plan.
    void showDesign();
    // A closed window is brought up to date when it opens again.
    void designChanged();
    void setFields(const kalyx::PlanAssumptions &assumptions);
    void showSetFigures(std::span<const kalyx::SetFigures> figures);
    // The plan of the report, which was planned under the assumptions (those
    // of the fields); the wall field of its core type is shown, the other keeps
    // its value.
    void showPlan(const kalyx::DesignReport &report);

    void createWindow();
    void createScrollArea();
    QGroupBox *createAssumptionFields();
    QGroupBox *createWindingRows();
    QGroupBox *createOwnFields();
    void createSecondaryTap(QHBoxLayout *beside);
    QGroupBox *createTable();
    QWidget *createButtonRow();
    void setVerdictColour(bool fits);

    void fieldEdited();
    void defaultsClicked();
    void secondaryTapClicked(bool tapped);

    // The assumptions' fields and their captions, in the order of their table.
    std::array<QAbstractSpinBox *, kalyx::assumptionCount> m_fields{};
    std::array<QLabel *, kalyx::assumptionCount> m_fieldCaptions{};

    CurrentDesign &m_design;
    QCheckBox *m_secondaryTap = nullptr; // winding II's centre tap
    ExtraWindingRows *m_windingRows = nullptr;
    QPushButton *m_resetAll = nullptr; // every winding's turns and wire back to the design
    // Each winding's own turns and wire, with its number before them.
    std::array<WindingFields *, columns> m_ownFields{};
    std::array<QLabel *, columns> m_ownNumbers{};
    QGridLayout *m_table = nullptr;

    std::array<QLabel *, columns> m_titles{};
    std::array<QLabel *, columns> m_heads{}; // with extra windings: U and I under the title
    std::array<QLabel *, windingRows> m_rowCaptions{};
    std::array<std::array<QLabel *, windingRows>, columns> m_windingValues{}; // the primary first
    std::array<QLabel *, setRows> m_setCaptions{};
    std::array<std::array<QLabel *, setRows>, columns> m_setValues{};
    std::array<QLabel *, summaryRows> m_summaryCaptions{};
    std::array<QLabel *, summaryRows> m_summaryValues{};
    std::array<QLabel *, leadRows> m_leadCaptions{};
    std::array<QLabel *, leadRows> m_leadValues{};
    int m_wideValue = 0;   // a value column's width with the press's two windings
    int m_narrowValue = 0; // and with extra windings, their figures on two lines
    QLabel *m_heading = nullptr; // which design the plan is of
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr; // all that scrolls: the fields, the drawing and the table
    coildrawing::CoilView *m_drawing = nullptr;
    // The wire list the winding fields offer, the same for every design,
    // written once for the separator of the designs shown.
    std::vector<std::string> m_wireChoices;
    std::string m_wireSeparator;
    QMenu *m_menu = nullptr; // made at the first right-click
    bool m_settingFields = false; // the fields are being set, not edited
    bool m_placed = false;
    bool m_outdated = false; // the design changed while the window was closed
};
