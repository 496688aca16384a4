#include "figuretext.h"

#include "design.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kalyx {

std::string decimalsText(double value, int decimals, std::string_view separator)
{
    if (!std::isfinite(value))
        return std::string(noValueText);
    if (value >= exponentFormFrom) // from here on a figure takes the result labels' form
        return numberText(value, separator);
    // Below 10^15 the whole part takes at most 16 characters with its sign; the
    // fraction of a four-digit resistance at most 3 + 324 digits.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return std::string(noValueText);
    std::string text(buffer, end);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

std::string optionalText(const std::optional<double> &value, int decimals, std::string_view separator)
{
    return value ? decimalsText(*value, decimals, separator) : std::string(noValueText);
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

} // namespace kalyx
