#pragma once

// The sentences on the wires of one design, as the tooltips and the sheet show them.

#include "form.h"
#include "press.h"

#include <QString>

namespace form {

struct WireTexts {
    QString primaryWire;    // «Стандартный провод: 0,50 мм, по эмали до 0,566 мм»
    QString primaryTurns;   // «Целых витков: 1996»
    QString secondaryWire;
    QString secondaryTurns;
    QString fill;           // «Заполнение окна медью: 0,24 из допустимых 0,26»
    QString overfill;       // the warning line, empty while the wires fit or the plan judges the fit
};

inline WireTexts wireTexts(const kalyx::DesignReport &report)
{
    const kalyx::WireSentences &wires = report.wireShown;
    return {text(wires.primaryWire.line),    text(wires.primaryTurns.line), text(wires.secondaryWire.line),
            text(wires.secondaryTurns.line), text(wires.fill.line),         text(report.planShown.fillWarning)};
}

} // namespace form
