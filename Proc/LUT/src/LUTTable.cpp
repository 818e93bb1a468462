/*
 * Keeps the grid points of a colour table in one flat vector and answers lookups by interpolating
 * between neighbours. Construction fixes and checks dimension, size and domains, after which
 * points are appended up to the capacity these give. A lookup checks the value against its
 * channel's domain, turns it into a grid index and a fraction, and reads the neighbours through
 * GetValue. GetValue refuses positions not yet filled, so a partly filled table can answer
 * wherever all the points it reads exist.
 */
#include <LUT/LUTTable.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

#include <cmath>

namespace Korvel::Proc::LUT
{
namespace
{
[[noreturn]] void Fail(const char* text)
{
    boost::throw_exception(Korvel::AddStack(ProcException(text)), BOOST_CURRENT_LOCATION);
}

bool IsDomainValid(const LUTTable::Domain& domain)
{
    return domain.first < domain.second; // false for NaN bounds too
}

float Lerp(float a, float b, float fraction)
{
    // The weighted form gives exactly `a` at fraction 0 and `b` at fraction 1 for finite values,
    // so grid points come back unrounded.
    return a * (1.0f - fraction) + b * fraction;
}
}

LUTTable::LUTTable(std::size_t dimension, std::size_t size, const Domain& domain0, const Domain& domain1,
                   const Domain& domain2)
    : m_dimension(dimension), m_size(size), m_domains{domain0, domain1, domain2}
{
    // Must come before GetCapacity is ever used: the size limit checked here is what keeps the
    // cubed size from wrapping.
    if (!IsAuxDataValid())
        Fail("Invalud LUT aux data");
}

std::size_t LUTTable::GetCapacity() const
{
    // With size 5, dimension 3 gives 125 points and dimension 1 gives 5.
    return m_dimension == 3 ? m_size * m_size * m_size : m_size;
}

void LUTTable::AddPoint(const LUTPoint& point)
{
    if (GetTableEmptySpace() == 0)
        Fail("No space left in LUT table for new data");
    m_points.push_back(point);
}

void LUTTable::AddPoints(std::vector<LUTPoint>&& points)
{
    // The whole batch is compared first, so with 7 places free a batch of 8 adds nothing.
    if (points.size() > GetTableEmptySpace())
        Fail("No space left in LUT table for new data");
    m_points.insert(m_points.end(), points.begin(), points.end());
}

std::size_t LUTTable::GetTableEmptySpace() const
{
    // Cannot wrap below zero, because both adding methods refuse to go past the capacity.
    return GetCapacity() - m_points.size();
}

bool LUTTable::IsAuxDataValid() const
{
    // Size 0 is accepted for both dimensions; such a table has capacity 0 and counts as complete
    // while empty.
    const bool dimensionValid = m_dimension == 1 || (m_dimension == 3 && m_size <= MAX_3D_SIZE);
    return dimensionValid && IsDomainValid(m_domains[0]) && IsDomainValid(m_domains[1])
           && IsDomainValid(m_domains[2]);
}

bool LUTTable::IsTableValid() const
{
    return m_points.size() == GetCapacity();
}

bool LUTTable::IsValid() const
{
    return IsAuxDataValid() && IsTableValid();
}

bool LUTTable::CheckTableData() const
{
    // Looks at the points added so far, so an empty table passes.
    for (const LUTPoint& point : m_points)
    {
        for (std::size_t c = 0; c < 3; ++c)
        {
            if (point[c] < m_domains[c].first || point[c] > m_domains[c].second)
                return false;
        }
    }
    return true;
}

const LUTTable::Domain& LUTTable::GetDomain(std::size_t channel) const
{
    if (channel > 2)
        Fail("Invalid LUT Table channel");
    return m_domains[channel];
}

const LUTPoint& LUTTable::GetValue(std::size_t x, std::size_t y, std::size_t z) const
{
    // x + size * (y + size * z), refusing positions that do not fit in 64 bits.
    std::size_t position = 0;
    // Each step is checked before its result is used, and the first overflow ends the chain. In a
    // table of size 2, (1, 0, 1) gives 2 * 1 = 2, + 0 = 2, * 2 = 4, + 1 = 5. The final position is
    // what is compared with the stored points; x, y and z are not held against the size one by
    // one.
    if (__builtin_mul_overflow(m_size, z, &position) || __builtin_add_overflow(position, y, &position)
        || __builtin_mul_overflow(position, m_size, &position) || __builtin_add_overflow(position, x, &position)
        || position >= m_points.size())
        Fail("Invalid LUT Table index");
    return m_points[position];
}

void LUTTable::RequireInDomain(std::size_t channel, float value) const
{
    // GetDomain rejects a bad channel first, so callers may index m_domains directly afterwards.
    const Domain& domain = GetDomain(channel);
    // NaN needs its own test: it compares false with both bounds, and Locate would then convert it
    // to an integer, which is undefined.
    if (std::isnan(value) || value < domain.first || value > domain.second)
        Fail("Input value is not included in domain");
}

LUTTable::AxisPosition LUTTable::Locate(std::size_t channel, float value) const
{
    // A single grid point has no interval to interpolate in: every input maps onto it.
    if (m_size < 2)
        return {0, 0.0f};
    const Domain& domain = m_domains[channel];
    // `m_size` points span `m_size - 1` intervals. For domain 0.5 to 1.5 and size 3 the step is
    // 0.5, so 1.25 lands at position 1.5: index 1, fraction 0.5. The maximum 1.5 lands at position
    // 2, is pulled back to index 1 and gets fraction 1, which keeps index + 1 on the grid.
    const float step = (domain.second - domain.first) / static_cast<float>(m_size - 1);
    const float position = (value - domain.first) / step;
    std::size_t index = static_cast<std::size_t>(position);
    // The last interval also serves the domain maximum (and any rounding just above it).
    if (index > m_size - 2)
        index = m_size - 2;
    return {index, position - static_cast<float>(index)};
}

float LUTTable::Transform1D(std::size_t channel, float value) const
{
    RequireInDomain(channel, value);
    const AxisPosition at = Locate(channel, value);
    // With a single point there is no neighbour at index + 1. Size 0 also comes here and fails in
    // GetValue.
    if (m_size < 2)
        return GetValue(0, 0, 0)[channel];
    // The first `size` points are the curve, whatever the dimension.
    const float low = GetValue(at.index, 0, 0)[channel];
    // The upper neighbour is read even when the fraction is 0, so it must have been added too.
    const float high = GetValue(at.index + 1, 0, 0)[channel];
    return low + (high - low) * at.fraction;
}

LUTPoint LUTTable::Transform3D(const LUTPoint& input) const
{
    for (std::size_t c = 0; c < 3; ++c)
        RequireInDomain(c, input[c]);
    // Comes after the domain checks, so an input outside its domain is reported as such even on a
    // one-dimensional table.
    if (m_dimension != 3)
        Fail("Invalid LUT Table index");
    if (m_size < 2)
        return GetValue(0, 0, 0);

    const AxisPosition x = Locate(0, input[0]);
    const AxisPosition y = Locate(1, input[1]);
    const AxisPosition z = Locate(2, input[2]);
    const std::size_t ix = x.index;
    const std::size_t iy = y.index;
    const std::size_t iz = z.index;

    // The three digits are the offsets along x, y and z. All eight corners are fetched, so one
    // missing point makes the lookup throw whatever the fractions are.
    const LUTPoint& c000 = GetValue(ix, iy, iz);
    const LUTPoint& c001 = GetValue(ix, iy, iz + 1);
    const LUTPoint& c010 = GetValue(ix, iy + 1, iz);
    const LUTPoint& c011 = GetValue(ix, iy + 1, iz + 1);
    const LUTPoint& c100 = GetValue(ix + 1, iy, iz);
    const LUTPoint& c101 = GetValue(ix + 1, iy, iz + 1);
    const LUTPoint& c110 = GetValue(ix + 1, iy + 1, iz);
    const LUTPoint& c111 = GetValue(ix + 1, iy + 1, iz + 1);

    float result[3];
    // Each output channel blends the same eight corners with the same fractions: four values
    // remain after x, two after y, one after z.
    for (std::size_t c = 0; c < 3; ++c)
    {
        // Along channel 0's axis, then channel 1's, then channel 2's.
        const float c00 = Lerp(c000[c], c100[c], x.fraction);
        const float c01 = Lerp(c001[c], c101[c], x.fraction);
        const float c10 = Lerp(c010[c], c110[c], x.fraction);
        const float c11 = Lerp(c011[c], c111[c], x.fraction);
        const float c0 = Lerp(c00, c10, y.fraction);
        const float c1 = Lerp(c01, c11, y.fraction);
        result[c] = Lerp(c0, c1, z.fraction);
    }
    return LUTPoint(result[0], result[1], result[2]);
}

bool LUTTable::operator==(const LUTTable& other) const
{
    if (m_dimension != other.m_dimension || m_size != other.m_size)
        return false;
    for (std::size_t c = 0; c < 3; ++c)
    {
        if (!(m_domains[c].first == other.m_domains[c].first) || !(m_domains[c].second == other.m_domains[c].second))
            return false;
    }
    // Tables filled to different extents differ, even with the same size and domains.
    return m_points == other.m_points;
}
}
