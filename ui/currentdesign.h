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

#include <optional>

// The last successful press, kept as it was then.
struct LastDesign {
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

signals:
    // After every successful press, and after the assumptions changed the last design's plan.
    void changed();

private:
    std::optional<LastDesign> m_last;
    kalyx::PlanAssumptions m_assumptions;
};
