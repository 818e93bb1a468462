/*
 * Exercises the point and table classes through their public methods, with values that can be
 * worked out by hand. FailureText turns a thrown ProcException into its text, so failure cases
 * compare exact messages. IdentityCube builds cubes whose points hold their own coordinates, so a
 * lookup is expected to return its input. The cases run from construction and filling through one-
 * and three-dimensional lookups to partly filled and very small tables.
 */
#include <LUT/LUTTable.h>

#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Korvel::Proc::ProcException;
using Korvel::Proc::LUT::LUTPoint;
using Korvel::Proc::LUT::LUTTable;

namespace
{
const LUTTable::Domain UNIT{0.0f, 1.0f};

// Runs `call` and returns the description of the ProcException it throws ("" when none).
template <class F>
std::string FailureText(F&& call)
{
    // Other exception types are not caught here and reach the test itself.
    try
    {
        call();
    }
    catch (const ProcException& e)
    {
        return e.what();
    }
    return std::string();
}

LUTTable IdentityCube(std::size_t size)
{
    LUTTable table(3, size, UNIT, UNIT, UNIT);
    // Needs a size of at least 2, since a size of 1 would divide by zero. Size 2 gives step 1, so
    // the points are the corners of the unit cube.
    const float step = 1.0f / static_cast<float>(size - 1);
    // x must be the innermost loop to match the table's storage order; another nesting would swap
    // the axes.
    for (std::size_t z = 0; z < size; ++z)
        for (std::size_t y = 0; y < size; ++y)
            for (std::size_t x = 0; x < size; ++x)
                table.AddPoint(LUTPoint(x * step, y * step, z * step));
    return table;
}
}

TEST(LUTPointTest, MemberOperatorsChangeThePointFreeOperatorsDoNot)
{
    LUTPoint a(1, 2, 3);
    const LUTPoint b(10, 20, 30);
    // The cast makes the left operand const, which selects the free operator; plain `a + b` would
    // change `a`.
    const LUTPoint sum = static_cast<const LUTPoint&>(a) + b;
    EXPECT_EQ(sum, LUTPoint(11, 22, 33));
    EXPECT_EQ(a, LUTPoint(1, 2, 3));

    a + b; // compound-assignment semantics
    EXPECT_EQ(a, LUTPoint(11, 22, 33));
    // Continues from (11, 22, 33): subtracting b gives (1, 2, 3), and doubling gives (2, 4, 6).
    a - b;
    a * 2.0f;
    EXPECT_EQ(a, LUTPoint(2, 4, 6));
    EXPECT_EQ(static_cast<const LUTPoint&>(a) * 0.5f, LUTPoint(1, 2, 3));

    EXPECT_EQ(FailureText([&] { (void)a[3]; }), "Invalud LUT point index");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(LUTPoint(nan, 0, 0), LUTPoint(nan, 0, 0));
}

TEST(LUTTableTest, ConstructionChecksDimensionSizeAndDomains)
{
    // Construction stores no points, so even the largest cube takes no point memory here.
    EXPECT_NO_THROW(LUTTable(3, LUTTable::MAX_3D_SIZE, UNIT, UNIT, UNIT));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::size_t dimension;
        std::size_t size;
        LUTTable::Domain domain;
    };
    // Each row breaks one rule: size one above the limit, dimension 2, dimension 0, equal bounds,
    // reversed bounds, a NaN bound. The row's domain is passed for channel 1, between two valid
    // ones.
    const Case invalid[] = {{3, LUTTable::MAX_3D_SIZE + 1, UNIT}, {2, 4, UNIT}, {0, 4, UNIT},
                            {1, 4, {1.0f, 1.0f}},                 {1, 4, {2.0f, 1.0f}}, {1, 4, {nan, 1.0f}}};
    for (const Case& c : invalid)
        EXPECT_EQ(FailureText([&] { LUTTable(c.dimension, c.size, UNIT, c.domain, UNIT); }), "Invalud LUT aux data")
            << c.dimension << " " << c.size;
}

TEST(LUTTableTest, FillingRespectsCapacityAndAddsAllOrNothing)
{
    LUTTable table(3, 2, UNIT, UNIT, UNIT);
    EXPECT_EQ(table.GetTableEmptySpace(), 8u);
    EXPECT_FALSE(table.IsTableValid());
    table.AddPoint(LUTPoint());
    // One of 8 places is taken, so 8 more points do not fit; the 7 places still free afterwards
    // show that none of the batch was kept.
    EXPECT_EQ(FailureText([&] { table.AddPoints(std::vector<LUTPoint>(8)); }),
              "No space left in LUT table for new data");
    EXPECT_EQ(table.GetTableEmptySpace(), 7u);
    table.AddPoints(std::vector<LUTPoint>(7));
    EXPECT_TRUE(table.IsValid());
    EXPECT_EQ(FailureText([&] { table.AddPoint(LUTPoint()); }), "No space left in LUT table for new data");
}

TEST(LUTTableTest, OneDimensionalCurveInterpolates)
{
    LUTTable table(1, 5, UNIT, UNIT, UNIT);
    for (float v : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        table.AddPoint(LUTPoint(v, 0, 0));
    // The step is 0.25, so 0.6 lies at position 2.4, and the result is 0.5 + 0.25 * 0.4 = 0.6.
    EXPECT_FLOAT_EQ(table.Transform1D(0, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(table.Transform1D(0, 1.0f), 1.0f); // last interval, fraction 1
    EXPECT_FLOAT_EQ(table.Transform1D(0, 0.0f), 0.0f);
    // This literal rounds to the next float above 1, which shows that the bound has no tolerance.
    EXPECT_EQ(FailureText([&] { table.Transform1D(0, 1.0000001f); }), "Input value is not included in domain");
    EXPECT_EQ(FailureText([&] { table.Transform1D(0, std::nanf("")); }), "Input value is not included in domain");
    EXPECT_EQ(FailureText([&] { table.Transform1D(3, 0.5f); }), "Invalid LUT Table channel");

    LUTTable shifted(1, 3, {0.5f, 1.5f}, UNIT, UNIT);
    shifted.AddPoints({LUTPoint(10, 0, 0), LUTPoint(20, 0, 0), LUTPoint(30, 0, 0)});
    // The step is 0.5 from a start of 0.5: 1.0 falls exactly on the second point, and 1.25 falls
    // halfway between 20 and 30.
    EXPECT_FLOAT_EQ(shifted.Transform1D(0, 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(shifted.Transform1D(0, 1.25f), 25.0f);
}

TEST(LUTTableTest, ThreeDimensionalCubeInterpolatesPerAxis)
{
    const LUTTable identity = IdentityCube(2);
    // Two points per axis leave one interval, so each input channel is its own fraction. An input
    // of 1 takes the upper end of that interval with fraction 1.
    for (const LUTPoint& input : {LUTPoint(0.3f, 0.7f, 0.1f), LUTPoint(1, 1, 1), LUTPoint(0, 0.5f, 1)})
    {
        const LUTPoint output = identity.Transform3D(input);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(output[c], input[c], 1e-6);
    }

    // Points hold their own grid coordinates; domains differ per channel.
    LUTTable grid(3, 2, {0, 1}, {0, 2}, {0, 4});
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                grid.AddPoint(LUTPoint(x, y, z));
    // The input is the middle of each domain, so all three fractions are 0.5. Using one channel's
    // domain for another would give a different result.
    const LUTPoint mapped = grid.Transform3D(LUTPoint(0.5f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(mapped[0], 0.5f);
    EXPECT_FLOAT_EQ(mapped[1], 0.5f);
    EXPECT_FLOAT_EQ(mapped[2], 0.5f);
    // 2.5 is above channel 1's maximum of 2 but inside channel 2's domain, so this also shows that
    // each channel uses its own bounds.
    EXPECT_EQ(FailureText([&] { grid.Transform3D(LUTPoint(0.5f, 2.5f, 0)); }), "Input value is not included in domain");
}

TEST(LUTTableTest, LookupsNeedThePointsTheyRead)
{
    LUTTable partial(3, 2, UNIT, UNIT, UNIT);
    // Five points fill positions 0 to 4; (1, 0, 1) is position 5, the first one missing.
    partial.AddPoints(std::vector<LUTPoint>(5));
    EXPECT_EQ(FailureText([&] { partial.GetValue(1, 0, 1); }), "Invalid LUT Table index");
    // The centre lies in the cube's only cell, so the lookup needs all eight corners.
    EXPECT_EQ(FailureText([&] { partial.Transform3D(LUTPoint(0.5f, 0.5f, 0.5f)); }), "Invalid LUT Table index");
    // Size 2 times the largest z already overflows, so the arithmetic check refuses this before
    // any comparison with the point count.
    EXPECT_EQ(FailureText([&] { partial.GetValue(~std::size_t(0), ~std::size_t(0), ~std::size_t(0)); }),
              "Invalid LUT Table index");

    LUTTable curve(1, 3, UNIT, UNIT, UNIT);
    curve.AddPoints({LUTPoint(), LUTPoint(), LUTPoint()});
    // The curve is full and the input is inside the domains, so the dimension alone causes this
    // failure.
    EXPECT_EQ(FailureText([&] { curve.Transform3D(LUTPoint(0.5f, 0.5f, 0.5f)); }), "Invalid LUT Table index");
}

// Sizes 0 and 1 have no interval to interpolate in: no division by zero and no read outside the
// stored points.
TEST(LUTTableTest, DegenerateSizesAreSafe)
{
    LUTTable empty1D(1, 0, UNIT, UNIT, UNIT);
    EXPECT_TRUE(empty1D.IsValid());
    // The value passes the domain check, and the failure comes from reading point 0 of an empty
    // vector through GetValue.
    EXPECT_EQ(FailureText([&] { empty1D.Transform1D(0, 0.5f); }), "Invalid LUT Table index");
    LUTTable empty3D(3, 0, UNIT, UNIT, UNIT);
    EXPECT_EQ(FailureText([&] { empty3D.Transform3D(LUTPoint(0.5f, 0.5f, 0.5f)); }), "Invalid LUT Table index");

    LUTTable single1D(1, 1, UNIT, UNIT, UNIT);
    // The table has room for one point but does not hold it yet; once it is added, both ends of
    // the domain answer with it.
    EXPECT_EQ(FailureText([&] { single1D.Transform1D(1, 0.5f); }), "Invalid LUT Table index");
    single1D.AddPoint(LUTPoint(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(single1D.Transform1D(1, 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(single1D.Transform1D(1, 1.0f), 0.2f);

    LUTTable single3D(3, 1, UNIT, UNIT, UNIT);
    single3D.AddPoint(LUTPoint(0.4f, 0.5f, 0.6f));
    EXPECT_EQ(single3D.Transform3D(LUTPoint(0.9f, 0.1f, 0.5f)), LUTPoint(0.4f, 0.5f, 0.6f));
}

TEST(LUTTableTest, DataCheckDomainsAndEquality)
{
    LUTTable table(1, 2, UNIT, {0, 2}, UNIT);
    EXPECT_TRUE(table.CheckTableData());
    // The first two channels sit exactly on their upper bounds, and the NaN compares false with
    // both of its bounds.
    table.AddPoint(LUTPoint(1.0f, 2.0f, std::nanf("")));
    EXPECT_TRUE(table.CheckTableData());
    EXPECT_EQ(table.GetDomain(1), LUTTable::Domain(0, 2));
    EXPECT_EQ(FailureText([&] { table.GetDomain(3); }), "Invalid LUT Table channel");

    LUTTable clean(1, 2, UNIT, {0, 2}, UNIT);
    clean.AddPoint(LUTPoint(0.5f, 0.5f, 0.5f));
    // The copy owns its points, so adding to it below leaves `clean` with one point.
    LUTTable copy = clean;
    EXPECT_TRUE(copy == clean);
    // 1.5 is above channel 0's maximum of 1, and the extra point also makes the two tables
    // unequal.
    copy.AddPoint(LUTPoint(1.5f, 0, 0));
    EXPECT_FALSE(copy.CheckTableData());
    EXPECT_TRUE(copy != clean);
    EXPECT_FALSE(table == table); // a NaN channel never compares equal
}
