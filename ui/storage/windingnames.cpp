/*
 * Joins a winding's numeral and a column's heading into one phrase; index must lie within
 * kalyx::windingNumerals, as it is not checked.
 */
#include "storage/windingnames.h"

#include "windings.h"

#include <QString>

namespace windingnames {

QString figureName(std::size_t index, std::string_view heading)
{
    // Decoded before the first letter is lowered, since a Cyrillic letter takes two bytes in UTF-8
    // but one QChar.
    QString figure = QString::fromUtf8(heading.data(), qsizetype(heading.size()));
    if (!figure.isEmpty())
        figure[0] = figure[0].toLower();
    const std::string_view numeral = kalyx::windingNumerals[index];
    return QStringLiteral("Обмотка ") + QString::fromUtf8(numeral.data(), qsizetype(numeral.size()))
           + QStringLiteral(", ") + figure;
}

} // namespace windingnames
