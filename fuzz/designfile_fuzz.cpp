// Fuzz target of the design files: any bytes as the content of a «.kalyx»
// file. Reading them must end, without a crash, either in a refusal that has a
// message for the user, or in a design within what the windows accept; that
// design, written back, must read as the same design and write the same bytes.
//
// Any broken rule prints the reason and the input and aborts.

#include "broken_rule.h"
#include "storage/designformat.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using broken_rule::fail;

bool within(double value, const kalyx::FieldRange &range)
{
    return value >= range.minimum && value <= range.maximum && designfile::asField(value, range) == value;
}

// What the reader promises of every design it accepts.
void checkBounds(const designfile::Design &design)
{
    for (const QString &text : design.fields)
        if (text.size() > designfile::maxFieldLength)
            fail("a field of %zu characters was read", std::size_t(text.size()));
    if (int(design.coreType) < 0 || int(design.coreType) > 2 || int(design.thickness) < 0 || int(design.thickness) > 4)
        fail("core type %d, thickness %d", int(design.coreType), int(design.thickness));
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i) {
        const kalyx::AssumptionField &field = kalyx::assumptionFields[i];
        if (!within(design.assumptions.*field.member, field.range))
            fail("assumption %.*s read as %.17g", int(designfile::assumptionNames[i].size()),
                 designfile::assumptionNames[i].data(), design.assumptions.*field.member);
    }
    if (design.windings.size() > std::size_t(kalyx::maxExtraWindings))
        fail("%zu extra windings were read", design.windings.size());
    for (const kalyx::ExtraWinding &winding : design.windings)
        if (!within(winding.voltage, kalyx::extraVoltageRange) || !within(winding.current, kalyx::extraCurrentRange))
            fail("a winding of %.17g V, %.17g A was read", winding.voltage, winding.current);
    for (std::size_t i = 0; i < design.set.size(); ++i) {
        const kalyx::SetFigures &figures = design.set[i];
        if ((figures.turns || figures.wire) && i >= 2 + design.windings.size())
            fail("figures set on winding %zu of %zu", i + 1, 2 + design.windings.size());
        if (figures.turns && !within(*figures.turns, kalyx::setTurnsRange))
            fail("%.17g set turns were read", *figures.turns);
        if (figures.wire && *figures.wire >= kalyx::standardWireCount())
            fail("set wire %zu of a table of %zu was read", *figures.wire, kalyx::standardWireCount());
        if (figures.turns && i >= 2 && i < 2 + design.windings.size() && design.windings[i - 2].tapped
            && std::fmod(*figures.turns, 2) != 0)
            fail("%.17g turns were read for tapped winding %zu", *figures.turns, i + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    broken_rule::current = {"designfile_fuzz", data, size};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const designfile::ReadOutcome outcome = designfile::readDesign(bytes);
    if (const auto *failure = std::get_if<designfile::Failure>(&outcome)) {
        if (designfile::reasonText(*failure).isEmpty())
            fail("refusal %d has no reason", int(failure->refusal));
        return 0;
    }
    const designfile::Design &design = std::get<designfile::Design>(outcome);
    checkBounds(design);

    const QByteArray written = designfile::writeDesign(design);
    const designfile::ReadOutcome again = designfile::readDesign(written);
    if (const auto *failure = std::get_if<designfile::Failure>(&again))
        fail("the design written back is refused: %s", designfile::reasonText(*failure).toUtf8().constData());
    if (std::get<designfile::Design>(again) != design)
        fail("the design written back reads otherwise:\n%s", written.constData());
    if (designfile::writeDesign(std::get<designfile::Design>(again)) != written)
        fail("the design written twice differs:\n%s", written.constData());
    return 0;
}
