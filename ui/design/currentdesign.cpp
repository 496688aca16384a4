/*
 * Keeps the last design beside the winding choices and plans its coil again when an edit changes
 * them. An edit is stored first and then replan() runs, which does nothing before the first
 * design. setDesign() and takeChoices() plan nothing themselves. The set figures keep windingCount
 * entries throughout, which indexing by winding relies on.
 */
#include "design/currentdesign.h"

#include <utility>

namespace {

// As many as there may be windings, none set beyond those given.
std::vector<kalyx::SetFigures> everyWinding(std::vector<kalyx::SetFigures> figures)
{
    // Pads a short list with default figures and cuts a long one, so an empty list clears every
    // winding.
    figures.resize(CurrentDesign::windingCount);
    return figures;
}

} // namespace

CurrentDesign::CurrentDesign(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("currentDesign"));
    m_choices.setFigures = everyWinding({});
}

void CurrentDesign::setDesign(LastDesign design)
{
    m_last = std::move(design);
    emit changed();
}

void CurrentDesign::setAssumptions(const kalyx::PlanAssumptions &assumptions)
{
    m_choices.assumptions = assumptions;
    replan();
}

void CurrentDesign::setSecondaryTapped(bool tapped)
{
    if (tapped == m_choices.secondaryTapped)
        return;
    m_choices.secondaryTapped = tapped;
    replan();
}

void CurrentDesign::setExtraWindings(const std::vector<kalyx::ExtraWinding> &windings)
{
    if (windings == m_choices.extraWindings)
        return;
    m_choices.extraWindings = windings;
    replan();
}

void CurrentDesign::removeExtraWinding(std::size_t index)
{
    if (index >= m_choices.extraWindings.size())
        return;
    m_choices.extraWindings.erase(m_choices.extraWindings.begin() + std::ptrdiff_t(index));
    std::vector<kalyx::SetFigures> &figures = m_choices.setFigures;
    // Entries 0 and 1 are the primary and II: removing extra winding 1 erases entry 3, and entry 4
    // becomes 3. The default entry appended next restores the length.
    figures.erase(figures.begin() + std::ptrdiff_t(2 + index));
    figures.emplace_back();
    replan();
}

void CurrentDesign::setSetFigures(const std::vector<kalyx::SetFigures> &figures)
{
    m_choices.setFigures = everyWinding(figures);
    replan();
}

void CurrentDesign::setWindingFigures(std::size_t winding, const kalyx::SetFigures &figures)
{
    if (winding >= windingCount || m_choices.setFigures[winding] == figures)
        return;
    m_choices.setFigures[winding] = figures;
    replan();
}

void CurrentDesign::resetSetFigures() { setSetFigures({}); }

void CurrentDesign::takeChoices(WindingChoices choices)
{
    choices.setFigures = everyWinding(std::move(choices.setFigures));
    m_choices = std::move(choices);
}

void CurrentDesign::replan()
{
    if (!m_last)
        return;
    kalyx::replan(m_last->report, m_choices.assumptions, m_choices.extraWindings, m_choices.setFigures,
                  m_choices.secondaryTapped);
    emit changed();
}
