/*
 * Pins down the table lookup behind lookupCoefficients with expected values written out by hand,
 * so a changed figure or a shifted bound fails a test. One table of cases pairs a core type and a
 * power with the row that must come back, and a parameterized test runs once per case. A separate
 * test covers the steel fill, which depends on core type and sheet thickness, at one fixed power.
 * The cases cluster at the power bounds, where a wrong comparison would show.
 */
#include "case_names.h"
#include "design.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

using namespace kalyx;

namespace {

// The coefficient rows, steel fill left at 0 (it comes by sheet thickness).
constexpr DesignCoefficients laminated10{0.5, 0.85, 1.1, 3.9, 0.19, 20, 25};
// The number in a row's name is the highest power it serves, bound included: 10.5 VA and 32 VA
// both expect this row, 32.5 VA the next.
constexpr DesignCoefficients laminated32{0.6, 0.9, 1.3, 3, 0.25, 13, 18};
constexpr DesignCoefficients laminated99{0.8, 0.93, 1.3, 2.4, 0.26, 6, 10};
constexpr DesignCoefficients laminated224{0.9, 0.95, 1.35, 2, 0.27, 4.5, 8};
constexpr DesignCoefficients laminated649{0.93, 0.93, 1.35, 1.7, 0.3, 3, 6};
// Serves all powers past 649 VA, with no upper limit. The figures don't all move one way from row
// to row: induction falls from 1.35 to 1.2 here, while efficiency still rises.
constexpr DesignCoefficients laminatedAbove{0.95, 0.94, 1.2, 1.4, 0.33, 1, 2};

constexpr DesignCoefficients tape10{0.76, 0.85, 1.55, 3.8, 0.13, 20, 25};
// Tape cores have a step at 15 VA that laminated ones lack. This row and the next differ only in
// efficiency and induction, so those two figures alone tell them apart in the cases at 15 and 16
// VA.
constexpr DesignCoefficients tape15{0.76, 0.9, 1.55, 3.5, 0.23, 13, 18};
constexpr DesignCoefficients tape32{0.88, 0.9, 1.65, 3.5, 0.23, 13, 18};
constexpr DesignCoefficients tape99{0.88, 0.93, 1.65, 2.7, 0.26, 6, 10};
constexpr DesignCoefficients tape224{0.92, 0.95, 1.65, 2.4, 0.27, 4.5, 8};
constexpr DesignCoefficients tape649{0.95, 0.93, 1.65, 2.3, 0.3, 3, 6};
constexpr DesignCoefficients tapeAbove{0.96, 0.94, 1.65, 1.8, 0.33, 1, 2};

// Ring rows with their drop filled in by the power the case uses.
constexpr DesignCoefficients ring(double efficiency, double powerFactor, double induction, double density,
                                  double fill, double drop)
{
    // The one drop goes in twice, as the primary and the secondary percentage, which are equal for
    // ring cores; the shell rows above give two different figures.
    return {efficiency, powerFactor, induction, density, fill, drop, drop};
}

// The very next double after the bound, about 10.0000000000000018 for 10. Paired with a case at
// the bound itself, it proves that the bound belongs to the lower row and that the next row starts
// with no gap.
double above(double bound) { return std::nextafter(bound, std::numeric_limits<double>::infinity()); }

struct RowCase {
    const char *name;
    CoreType core;
    double power;
    DesignCoefficients expected;
};

// GoogleTest finds this overload through the namespace of RowCase, so it must stay beside the
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const RowCase &c, std::ostream *os) { *os << c.name; }

// Ring cases check two sets of bounds at once, since the drop changes at other powers than the
// remaining figures. From 25 to 26 VA only the drop moves, 7 to 6; from 32 VA to just above it the
// drop stays 6 while power factor, density and window fill change.
const RowCase rowCases[] = {
    {"laminated far below the first bound", CoreType::ShellLaminated, 0.001, laminated10},
    {"laminated at 10 VA", CoreType::ShellLaminated, 10, laminated10},
    {"laminated a hair above 10 VA, shown as 10", CoreType::ShellLaminated, above(10), laminated32},
    {"laminated at 10.5 VA", CoreType::ShellLaminated, 10.5, laminated32},
    {"laminated at 32 VA", CoreType::ShellLaminated, 32, laminated32},
    {"laminated between 32 and 99", CoreType::ShellLaminated, 32.5, laminated99},
    {"laminated at 99 VA", CoreType::ShellLaminated, 99, laminated99},
    {"laminated above 99 VA", CoreType::ShellLaminated, above(99), laminated224},
    {"laminated at 224 VA", CoreType::ShellLaminated, 224, laminated224},
    {"laminated above 224 VA", CoreType::ShellLaminated, above(224), laminated649},
    {"laminated at the 649 VA bound", CoreType::ShellLaminated, 649, laminated649},
    {"laminated at 649.5 VA", CoreType::ShellLaminated, 649.5, laminatedAbove},
    {"laminated far above every bound", CoreType::ShellLaminated, 1e100, laminatedAbove},

    {"tape at 10 VA", CoreType::ShellTapeWound, 10, tape10},
    {"tape above 10 VA", CoreType::ShellTapeWound, above(10), tape15},
    {"tape at 15 VA", CoreType::ShellTapeWound, 15, tape15},
    {"tape at 16 VA", CoreType::ShellTapeWound, 16, tape32},
    {"tape at 32 VA", CoreType::ShellTapeWound, 32, tape32},
    {"tape above 32 VA", CoreType::ShellTapeWound, above(32), tape99},
    {"tape at 99 VA", CoreType::ShellTapeWound, 99, tape99},
    {"tape above 99 VA", CoreType::ShellTapeWound, above(99), tape224},
    {"tape at 224 VA", CoreType::ShellTapeWound, 224, tape224},
    {"tape above 224 VA", CoreType::ShellTapeWound, above(224), tape649},
    {"tape at 649 VA", CoreType::ShellTapeWound, 649, tape649},
    {"tape above 649 VA", CoreType::ShellTapeWound, above(649), tapeAbove},

    {"ring at 10 VA", CoreType::RingTapeWound, 10, ring(0.76, 0.85, 1.7, 5, 0.18, 7)},
    {"ring above 10 VA", CoreType::RingTapeWound, above(10), ring(0.76, 0.9, 1.7, 4.8, 0.19, 7)},
    {"ring at 15 VA", CoreType::RingTapeWound, 15, ring(0.76, 0.9, 1.7, 4.8, 0.19, 7)},
    {"ring above 15 VA", CoreType::RingTapeWound, above(15), ring(0.88, 0.9, 1.7, 4.7, 0.19, 7)},
    {"ring at 20 VA: power row 32 meets drop row 25", CoreType::RingTapeWound, 20, ring(0.88, 0.9, 1.7, 4.7, 0.19, 7)},
    {"ring drop at 25 VA", CoreType::RingTapeWound, 25, ring(0.88, 0.9, 1.7, 4.7, 0.19, 7)},
    {"ring drop at 26 VA", CoreType::RingTapeWound, 26, ring(0.88, 0.9, 1.7, 4.7, 0.19, 6)},
    {"ring at 32 VA", CoreType::RingTapeWound, 32, ring(0.88, 0.9, 1.7, 4.7, 0.19, 6)},
    {"ring above 32 VA", CoreType::RingTapeWound, above(32), ring(0.88, 0.93, 1.7, 4.5, 0.2, 6)},
    {"ring drop at 60 VA", CoreType::RingTapeWound, 60, ring(0.88, 0.93, 1.7, 4.5, 0.2, 6)},
    {"ring drop at 61 VA", CoreType::RingTapeWound, 61, ring(0.88, 0.93, 1.7, 4.5, 0.2, 5)},
    {"ring at 99 VA", CoreType::RingTapeWound, 99, ring(0.88, 0.93, 1.7, 4.5, 0.2, 5)},
    {"ring above 99 VA", CoreType::RingTapeWound, above(99), ring(0.92, 0.95, 1.7, 3.5, 0.26, 5)},
    {"ring drop at 125 VA", CoreType::RingTapeWound, 125, ring(0.92, 0.95, 1.7, 3.5, 0.26, 5)},
    {"ring drop at 126 VA", CoreType::RingTapeWound, 126, ring(0.92, 0.95, 1.7, 3.5, 0.26, 3.5)},
    {"ring at 150 VA", CoreType::RingTapeWound, 150, ring(0.92, 0.95, 1.7, 3.5, 0.26, 3.5)},
    {"ring at 151 VA", CoreType::RingTapeWound, 151, ring(0.92, 0.93, 1.65, 3.5, 0.26, 3.5)},
    {"ring at 224 VA", CoreType::RingTapeWound, 224, ring(0.92, 0.93, 1.65, 3.5, 0.26, 3.5)},
    {"ring above 224 VA", CoreType::RingTapeWound, above(224), ring(0.95, 0.93, 1.65, 3.5, 0.27, 3.5)},
    {"ring drop at 250 VA", CoreType::RingTapeWound, 250, ring(0.95, 0.93, 1.65, 3.5, 0.27, 3.5)},
    {"ring drop at 251 VA", CoreType::RingTapeWound, 251, ring(0.95, 0.93, 1.65, 3.5, 0.27, 2.5)},
    {"ring at 300 VA", CoreType::RingTapeWound, 300, ring(0.95, 0.93, 1.65, 3.5, 0.27, 2.5)},
    {"ring above 300 VA", CoreType::RingTapeWound, above(300), ring(0.95, 0.93, 1.6, 3, 0.27, 2.5)},
    {"ring at 649 VA", CoreType::RingTapeWound, 649, ring(0.95, 0.93, 1.6, 3, 0.27, 2.5)},
    {"ring above 649 VA", CoreType::RingTapeWound, above(649), ring(0.96, 0.94, 1.6, 3, 0.28, 2.5)},
    {"ring drop at 1000 VA", CoreType::RingTapeWound, 1000, ring(0.96, 0.94, 1.6, 3, 0.28, 2.5)},
    {"ring above 1000 VA keeps the last drop", CoreType::RingTapeWound, 1000.1, ring(0.96, 0.94, 1.6, 3, 0.28, 2.5)},
    {"ring far above 1000 VA keeps the last drop", CoreType::RingTapeWound, 1e40, ring(0.96, 0.94, 1.6, 3, 0.28, 2.5)},
};

class RowSelection : public testing::TestWithParam<RowCase> {};

TEST_P(RowSelection, PicksTheRowOfThePower)
{
    const RowCase &c = GetParam();
    // The sheet passed here is arbitrary: it affects only the steel fill, which is left out of the
    // comparisons below because the expected rows hold 0 for it.
    const DesignCoefficients actual = lookupCoefficients(c.core, c.power, SheetThickness::Sheet0_08);
    // Exact comparison of doubles works because the figures should come straight from a table; a
    // lookup that interpolated or rescaled them would fail here.
    EXPECT_EQ(actual.efficiency, c.expected.efficiency);
    EXPECT_EQ(actual.powerFactor, c.expected.powerFactor);
    EXPECT_EQ(actual.induction, c.expected.induction);
    EXPECT_EQ(actual.currentDensity, c.expected.currentDensity);
    EXPECT_EQ(actual.windowFill, c.expected.windowFill);
    EXPECT_EQ(actual.dropPrimaryPct, c.expected.dropPrimaryPct);
    EXPECT_EQ(actual.dropSecondaryPct, c.expected.dropSecondaryPct);
}

// Case names become test names, which must be unique within the suite. Two names that differ only
// in punctuation would collide once CaseName has turned it into underscores.
INSTANTIATE_TEST_SUITE_P(Tables, RowSelection, testing::ValuesIn(rowCases), CaseName());

TEST(SteelFill, FollowsCoreTypeAndSheetThickness)
{
    // The order matters: position s here matches column s of the fill figures below.
    const SheetThickness sheets[] = {SheetThickness::Sheet0_08, SheetThickness::Sheet0_1, SheetThickness::Sheet0_15,
                                     SheetThickness::Sheet0_2, SheetThickness::Sheet0_35};
    struct Row {
        CoreType core;
        double fill[5];
    };
    const Row rows[] = {
        {CoreType::ShellLaminated, {0.65, 0.7, 0.8, 0.85, 0.9}},
        {CoreType::ShellTapeWound, {0.87, 0.88, 0.9, 0.91, 0.93}},
        {CoreType::RingTapeWound, {0.85, 0.85, 0.88, 0.88, 0.88}},
    };
    for (const Row &row : rows) {
        for (int s = 0; s < 5; ++s) {
            // The sheet changes nothing but the steel fill.
            const DesignCoefficients c = lookupCoefficients(row.core, 48, sheets[s]);
            // The thinnest sheet is the reference for the other four; at s = 0 both lookups are
            // the same call.
            const DesignCoefficients thin = lookupCoefficients(row.core, 48, SheetThickness::Sheet0_08);
            // The message gives the position in the sheets array, so sheet 3 means Sheet0_2.
            EXPECT_EQ(c.steelFill, row.fill[s]) << "core " << int(row.core) << " sheet " << s;
            EXPECT_EQ(c.efficiency, thin.efficiency);
            EXPECT_EQ(c.dropSecondaryPct, thin.dropSecondaryPct);
        }
    }
}

} // namespace
