#pragma once

// The design the windows show: the last successful press with its coil
// planned under the winding assumptions in force, and the decimal separator
// its texts were written with. The main window owns the one of these and
// hands it every successful press; the views follow its changes.

#include "press.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <array>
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

class CurrentDesign : public QObject
{
    Q_OBJECT
public:
    explicit CurrentDesign(QObject *parent = nullptr);

    // Null before the first successful press.
    const LastDesign *design() const { return m_last ? &*m_last : nullptr; }
    void setDesign(LastDesign design);

    // The winding assumptions the coil is planned under: the defaults until the
    // user sets others, which then hold until the program ends. Setting them
    // plans the last design's coil again.
    const kalyx::PlanAssumptions &assumptions() const { return m_assumptions; }
    void setAssumptions(const kalyx::PlanAssumptions &assumptions);
    // The extra windings III to VI the coil is planned with, none at first;
    // they hold until the program ends like the assumptions, and setting them
    // plans the last design's coil again.
    const std::vector<kalyx::ExtraWinding> &extraWindings() const { return m_extraWindings; }
    void setExtraWindings(const std::vector<kalyx::ExtraWinding> &windings);
    // The turns and wire the winder set for each winding, the primary's first:
    // none from a new press on; they hold through the re-plans of the
    // assumptions and the extra windings, and setting them plans the last
    // design's coil again.
    const std::vector<kalyx::SetFigures> &setFigures() const { return m_setFigures; }
    void setSetFigures(const std::vector<kalyx::SetFigures> &figures);
    // The extra windings and the set figures at once, as when a removed
    // winding takes its figures along and those below move up.
    void setWindings(const std::vector<kalyx::ExtraWinding> &windings, const std::vector<kalyx::SetFigures> &figures);

signals:
    // After every successful press, and after the assumptions or the extra
    // windings changed the last design's plan.
    void changed();

private:
    std::optional<LastDesign> m_last;
    kalyx::PlanAssumptions m_assumptions;
    std::vector<kalyx::ExtraWinding> m_extraWindings;
    std::vector<kalyx::SetFigures> m_setFigures;

    void replan();
};
