/*
 * Checks the figures a winder can set by hand: the wires offered for choice, the lookup between a
 * nominal diameter and its table index, and the current density a chosen wire gives. The list and
 * the table are offset by one, because entry 0 stands for keeping the design's wire and entry i +
 * 1 for the wire of index i. Lookups go by exact nominal, and setWire turns an index back into the
 * wire.
 */
#include "case_names.h"
#include "coilplan.h"
#include "setfigures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace kalyx;

namespace {

// --- The wire list -------------------------------------------------------------

struct ListCase {
    const char *name;
    // Position in the list, one more than the table index: entry 33 is the 0.80 wire of index 32.
    std::size_t entry;
    const char *separator;
    const char *expected;
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

const ListCase listCases[] = {
    {"the design's wire comes first", 0, ",", "как в расчёте"},
    {"the thinnest wire drops its third zero", 1, ",", "0,02 (0,027)"},
    {"0.224 keeps its third decimal", 22, ",", "0,224 (0,266)"},
    {"0.80 as the wire text writes it", 33, ",", "0,80 (0,884)"},
    {"the thickest single wire", 49, ",", "5,00 (5,141)"},
    {"a point under other settings", 33, ".", "0.80 (0.884)"},
    {"a separator of two bytes", 22, "٫", "0٫224 (0٫266)"},
};

class WireListEntry : public testing::TestWithParam<ListCase> {};

TEST_P(WireListEntry, ReadsAsTheStandardWire)
{
    const ListCase &c = GetParam();
    const std::vector<std::string> texts = wireChoiceTexts(c.separator);
    // An ASSERT, because indexing past the end of the vector is undefined behaviour.
    ASSERT_LT(c.entry, texts.size());
    EXPECT_EQ(texts[c.entry], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, WireListEntry, testing::ValuesIn(listCases), CaseName());

// Every entry after the first is the wire of the index one below, in the words
// of the standard wire's own text.
TEST(WireList, FollowsTheTableEntryByEntry)
{
    const std::vector<std::string> texts = wireChoiceTexts(",");
    // The loop reads texts[i + 1], so the size is settled before it starts.
    ASSERT_EQ(texts.size(), standardWireCount() + 1);
    for (std::size_t i = 0; i < standardWireCount(); ++i) {
        const StandardWire wire = setWire(i);
        // The list offers single wires only, never a bundle of strands.
        EXPECT_EQ(wire.strands, 1);
        EXPECT_EQ(texts[i + 1], nominalDiameterText(wire.nominal, ",") + " (" +
                                    overallDiameterText(wire.overall, ",") + ")");
        // The round trip holds only while no nominal occurs twice in the table and the lookup
        // compares the very same doubles.
        EXPECT_EQ(standardWireIndex(wire.nominal), i);
    }
}

// --- The set wire by its nominal -------------------------------------------------

struct IndexCase {
    const char *name;
    double nominal;
    std::optional<std::size_t> index;
    // Strand count, nominal diameter and diameter over the enamel, in that order.
    StandardWire wire;
};

void PrintTo(const IndexCase &c, std::ostream *os) { *os << c.name; }

const IndexCase indexCases[] = {
    {"the thinnest", 0.020, 0, {1, 0.020, 0.027}},
    {"0.25 for want of 0.224", 0.25, 22, {1, 0.25, 0.297}},
    {"0.80 for want of 0.71", 0.8, 32, {1, 0.8, 0.884}},
    {"the thickest single wire", 5.0, 48, {1, 5.0, 5.141}},
};

class SetWireOf : public testing::TestWithParam<IndexCase> {};

TEST_P(SetWireOf, NominalAndOverallFromTheTable)
{
    const IndexCase &c = GetParam();
    // Has to stop the test on a mismatch, as the index is dereferenced next; each case in this
    // table therefore needs a value there.
    ASSERT_EQ(standardWireIndex(c.nominal), c.index);
    const StandardWire wire = setWire(*c.index);
    EXPECT_EQ(wire.strands, c.wire.strands);
    EXPECT_EQ(wire.nominal, c.wire.nominal);
    EXPECT_EQ(wire.overall, c.wire.overall);
}

INSTANTIATE_TEST_SUITE_P(Nominals, SetWireOf, testing::ValuesIn(indexCases), CaseName());

struct NoIndexCase {
    const char *name;
    double nominal;
};

void PrintTo(const NoIndexCase &c, std::ostream *os) { *os << c.name; }

// The lookup neither rounds nor picks a neighbour: 0.80000000000000016 is the very next double
// above 0.8 and already has no index. 0.884 is in the table, but as the enamel diameter of the
// 0.80 wire. NaN compares unequal to everything, so it can't match.
const NoIndexCase noIndexCases[] = {
    {"between two nominals", 0.75},
    {"a hair above a nominal", 0.80000000000000016},
    {"an overall diameter", 0.884},
    {"above the table", 5.6},
    {"no diameter", 0},
    {"not a number", std::numeric_limits<double>::quiet_NaN()},
};

class NoSetWireOf : public testing::TestWithParam<NoIndexCase> {};

TEST_P(NoSetWireOf, IsNoNominal) { EXPECT_EQ(standardWireIndex(GetParam().nominal), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Figures, NoSetWireOf, testing::ValuesIn(noIndexCases), CaseName());

// --- The current density --------------------------------------------------------

// Expected values worked out step by step in IEEE doubles, d × d, then × π,
// then ÷ 4, then I over that.
struct DensityCase {
    const char *name;
    double current;
    double nominal;
    // In A/mm² of copper, from the nominal diameter without enamel: 0.8 × 0.8 × π / 4 = 0.5027
    // mm², and 1.5 A over that is 2.984.
    double density;
    // One decimal, rounded and not cut, with a trailing zero kept: 2.984 reads 3,0 and 0.0005
    // reads 0,0.
    const char *row; // beside a design density of 4.7
};

void PrintTo(const DensityCase &c, std::ostream *os) { *os << c.name; }

const DensityCase densityCases[] = {
    {"the ring's secondary on 0.80", 1.5, 0.8, 2.9841551829730375, "3,0 при расчётной 4,7"},
    {"the ring's secondary on 0.71", 1.5, 0.71, 3.788651690344662, "3,8 при расчётной 4,7"},
    {"a primary on 0.25", 0.24, 0.25, 4.8892398517830244, "4,9 при расчётной 4,7"},
    {"a tapped row's current on 0.40", 0.5, 0.4, 3.9788735772973833, "4,0 при расчётной 4,7"},
    {"the thinnest wire far overloaded", 100, 0.02, 318309.8861837907, "318309,9 при расчётной 4,7"},
    {"the thickest wire nearly idle", 0.01, 5.0, 0.0005092958178940651, "0,0 при расчётной 4,7"},
};

class DensityOf : public testing::TestWithParam<DensityCase> {};

TEST_P(DensityOf, CurrentOverTheCopper)
{
    const DensityCase &c = GetParam();
    const double density = currentDensity(c.current, c.nominal);
    // Compared bit for bit, so regrouping the arithmetic in currentDensity can fail this even
    // where the result is just as accurate.
    EXPECT_EQ(density, c.density);
    // The row is given the uncut density and does its own rounding; the design's 4.7 is merely
    // passed in to stand beside it.
    const PlanRow row = densityRow(density, 4.7, ",");
    EXPECT_EQ(row.caption, "Плотность тока (А/мм²)");
    EXPECT_EQ(row.value, c.row);
}

INSTANTIATE_TEST_SUITE_P(Wires, DensityOf, testing::ValuesIn(densityCases), CaseName());

TEST(DensityRow, TakesTheSeparatorAndDashesWhatIsNotThere)
{
    EXPECT_EQ(densityRow(2.9841551829730375, 3.5, ".").value, "3.0 при расчётной 3.5");
    // Only the figure that isn't finite turns into a dash; the design density beside it is still
    // written.
    EXPECT_EQ(densityRow(std::numeric_limits<double>::infinity(), 4.7, ",").value, "— при расчётной 4,7");
}

} // namespace
