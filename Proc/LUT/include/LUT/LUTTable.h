#pragma once

#include <LUT/LUTPoint.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace Korvel::Proc::LUT
{
// A colour lookup table built in memory point by point.
//
// Dimension 1: `size` points; point i holds, per channel, that channel's curve at grid index i.
// Dimension 3: size x size x size points; grid point (x, y, z) is point x + size * (y + size * z),
// so channel 0's index varies fastest. Points are added in that order.
//
// Lookups interpolate linearly (1D) or trilinearly (3D) between grid points over each channel's
// domain. A table of size 1 has a single grid point and answers that point for every input of the
// domain; a table without the needed points throws "Invalid LUT Table index".
//
// Every failure throws Korvel::Proc::ProcException with one of the texts documented below and
// leaves the table unchanged.
class LUTTable
{
public:
    using Domain = std::pair<float, float>; // (minimum, maximum)

    // Largest size of a three-dimensional table: the largest n with n * n * n in 64 bits.
    static constexpr std::size_t MAX_3D_SIZE = 2642245;

    // An empty table. Dimension other than 1 and 3, dimension 3 above MAX_3D_SIZE, or a domain
    // whose minimum is not below its maximum (NaN included) throws "Invalud LUT aux data".
    LUTTable(std::size_t dimension, std::size_t size, const Domain& domain0, const Domain& domain1,
             const Domain& domain2);

    // "No space left in LUT table for new data" when the table is full.
    void AddPoint(const LUTPoint& point);
    // All points in order, or none (and the same exception) when they do not fit.
    void AddPoints(std::vector<LUTPoint>&& points);

    std::size_t GetTableEmptySpace() const;
    bool IsAuxDataValid() const;
    bool IsTableValid() const;
    bool IsValid() const;
    // No channel of any point lies outside its domain (bounds included; NaN is not outside).
    bool CheckTableData() const;

    // Channel 0, 1 or 2; "Invalid LUT Table channel" otherwise.
    const Domain& GetDomain(std::size_t channel) const;
    // The point at x + size * (y + size * z); "Invalid LUT Table index" at or beyond the points added.
    const LUTPoint& GetValue(std::size_t x, std::size_t y, std::size_t z) const;

    // One channel curve at `value` (reads the first `size` points whatever the dimension).
    // "Input value is not included in domain" for a value outside the channel's domain or NaN.
    float Transform1D(std::size_t channel, float value) const;
    // Trilinear interpolation of the cube at `input`; each channel is checked against its domain.
    LUTPoint Transform3D(const LUTPoint& input) const;

    std::size_t GetDimension() const { return m_dimension; }
    std::size_t GetSize() const { return m_size; }
    const std::vector<LUTPoint>& GetPoints() const { return m_points; }

    bool operator==(const LUTTable& other) const;
    bool operator!=(const LUTTable& other) const { return !(*this == other); }

private:
    struct AxisPosition
    {
        std::size_t index;
        float fraction;
    };

    std::size_t GetCapacity() const;
    // Grid index and fraction of `value` along the axis of `channel`, whose domain it lies in.
    AxisPosition Locate(std::size_t channel, float value) const;
    void RequireInDomain(std::size_t channel, float value) const;

    std::size_t m_dimension;
    std::size_t m_size;
    Domain m_domains[3];
    std::vector<LUTPoint> m_points;
};
}
