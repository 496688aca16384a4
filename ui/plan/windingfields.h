#pragma once

// The turns and the wire a winder sets for one winding in place of the
// design's: a turns field, the wire list, «Как в расчёте» that returns both to
// the design and, for a secondary, a button that takes the turns the plan
// finds for the set voltage under load. A field starts at the design's figure;
// once the user changes it, it counts as set (even back to the design's own
// figure) until «Как в расчёте», and shows so: bold, and «задано» to a screen
// reader. The fields plan nothing: a change is handed on.

#include "setfigures.h"

#include <QWidget>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QPushButton;
class TurnsSpinBox;

class WindingFields : public QWidget
{
    Q_OBJECT
public:
    // Winding `number`, 1 for the primary and 2 to 6 for the secondaries.
    explicit WindingFields(int number, QWidget *parent = nullptr);

    // The design's own figures of the winding, shown by every field not set:
    // its whole turns (a tapped winding's even), and the turns the plan finds
    // for the set voltage under load, when it finds them; the wire list's
    // tooltip names the design's wire, when there is one.
    // The texts come with the design: the choices of the wire list, the
    // turns as the tooltip names them and the wire (empty without one).
    void showDesign(double turns, bool tapped, std::optional<double> turnsForVoltage,
                    std::span<const std::string> wireChoices, std::string_view turnsText, std::string_view wireText);

    // What the user set.
    const kalyx::SetFigures &figures() const { return m_figures; }

    // Both fields back to the design, without handing anything on: a new
    // design starts from its own figures.
    void clear();
    // What another winding's fields held, without handing anything on: the
    // fields move up with the rows when one above is removed.
    void setFigures(const kalyx::SetFigures &figures);

signals:
    void figuresEdited(const kalyx::SetFigures &figures);

private:
    void createFields();
    void showTurns();
    void showWire();
    void showMarks();

    void turnsEdited(int turns);
    void wireChosen(int entry);
    void resetClicked();
    void setTurnsClicked();

    int m_number = 1;
    TurnsSpinBox *m_turns = nullptr;
    QComboBox *m_wire = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_setTurns = nullptr; // secondaries only
    kalyx::SetFigures m_figures;
    double m_designTurns = 0;
    std::optional<double> m_turnsForVoltage;
    std::vector<std::string> m_wireChoices;
    bool m_showing = false; // the fields are being set, not edited
};
