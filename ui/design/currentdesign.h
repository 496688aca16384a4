#pragma once

// The design being edited, held once: the last successful press with the
// fields and options it read, the winding assumptions, winding II's centre
// tap, the extra windings and the turns and wires the winder set. The main
// window owns the one of these and hands it every successful press; the plan
// window and its rows only send their edits here, and every view shows what
// this holds. Each edit plans the coil once, and so does each press.

#include "press.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The last successful press, kept as it was then.
struct LastDesign {
    std::array<QString, 7> fields; // the texts the press read, Text1 to Text7
    kalyx::DesignReport report;
    QByteArray separator; // the one that read its fields and wrote its texts
    QPixmap sketch;       // what Picture1 showed
    QString sketchPath;   // where it was read
};

// What the winder chose beside the main window's fields, which a press plans
// the coil with and a design file keeps.
struct WindingChoices {
    kalyx::PlanAssumptions assumptions;
    bool secondaryTapped = false;
    std::vector<kalyx::ExtraWinding> extraWindings;
    // Per winding, the primary's first, for every winding there may be.
    std::vector<kalyx::SetFigures> setFigures;
};

class CurrentDesign : public QObject
{
    Q_OBJECT
public:
    // Every winding there may be: the primary, II and the extra windings.
    static constexpr std::size_t windingCount = 2 + kalyx::maxExtraWindings;

    explicit CurrentDesign(QObject *parent = nullptr);

    // Null before the first successful press.
    const LastDesign *design() const { return m_last ? &*m_last : nullptr; }
    // A successful press, planned with the choices in force, as it came.
    void setDesign(LastDesign design);

    // The winding assumptions the coil is planned under: the defaults until the
    // user sets others, which then hold until the program ends.
    const kalyx::PlanAssumptions &assumptions() const { return m_choices.assumptions; }
    void setAssumptions(const kalyx::PlanAssumptions &assumptions);
    // Whether winding II has a centre tap; none at first.
    bool secondaryTapped() const { return m_choices.secondaryTapped; }
    void setSecondaryTapped(bool tapped);
    // The extra windings III to VI the coil is planned with, none at first;
    // they hold until the program ends like the assumptions.
    const std::vector<kalyx::ExtraWinding> &extraWindings() const { return m_choices.extraWindings; }
    // Rows added or changed; a removed one goes by removeExtraWinding.
    void setExtraWindings(const std::vector<kalyx::ExtraWinding> &windings);
    // The extra winding at the index (0 for III) goes, what was set for it
    // with it, and that of the windings below moves up with them.
    void removeExtraWinding(std::size_t index);
    // The turns and wire the winder set for each winding, the primary's first,
    // windingCount of them: they hold through the presses, the assumptions and
    // the extra windings until he resets them.
    const std::vector<kalyx::SetFigures> &setFigures() const { return m_choices.setFigures; }
    void setSetFigures(const std::vector<kalyx::SetFigures> &figures);
    void setWindingFigures(std::size_t winding, const kalyx::SetFigures &figures);
    // Every winding's turns and wire back to the design's.
    void resetSetFigures();

    const WindingChoices &choices() const { return m_choices; }
    // The choices of a design file, all at once and without planning: the
    // press that follows plans them.
    void takeChoices(WindingChoices choices);
    // Plans the last design's coil again under the choices in force.
    void replan();

signals:
    // After every successful press, and after an edit planned the last design's coil again.
    void changed();

private:
    std::optional<LastDesign> m_last;
    WindingChoices m_choices;
};
