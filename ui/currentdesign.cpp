/*
 * Holds the last design and the winding assumptions, emitting changed() when a press replaces the
 * design or new assumptions plan it again.
 */
#include "currentdesign.h"

#include <utility>

CurrentDesign::CurrentDesign(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("currentDesign"));
}

void CurrentDesign::setDesign(LastDesign design)
{
    m_last = std::move(design);
    emit changed();
}

void CurrentDesign::setAssumptions(const kalyx::PlanAssumptions &assumptions)
{
    m_assumptions = assumptions;
    if (!m_last)
        return;
    kalyx::replan(m_last->report, m_assumptions);
    emit changed();
}
