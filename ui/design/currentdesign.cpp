#include "design/currentdesign.h"

#include <utility>

CurrentDesign::CurrentDesign(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("currentDesign"));
}

void CurrentDesign::setDesign(LastDesign design)
{
    m_last = std::move(design);
    // A new design starts from its own turns and wires.
    m_setFigures.clear();
    emit changed();
}

void CurrentDesign::setAssumptions(const kalyx::PlanAssumptions &assumptions)
{
    m_assumptions = assumptions;
    replan();
}

void CurrentDesign::setExtraWindings(const std::vector<kalyx::ExtraWinding> &windings)
{
    m_extraWindings = windings;
    replan();
}

void CurrentDesign::setSetFigures(const std::vector<kalyx::SetFigures> &figures)
{
    m_setFigures = figures;
    replan();
}

void CurrentDesign::setWindings(const std::vector<kalyx::ExtraWinding> &windings,
                                const std::vector<kalyx::SetFigures> &figures)
{
    m_extraWindings = windings;
    m_setFigures = figures;
    replan();
}

void CurrentDesign::replan()
{
    if (!m_last)
        return;
    kalyx::replan(m_last->report, m_assumptions, m_extraWindings, m_setFigures);
    emit changed();
}
