#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Korvel::Proc::Details
{
// A view of one image plane: data pointer, stride (bytes from one row to the next, negative for
// bottom-up memory), row width in bytes, row count and bytes per pixel. Views do not own memory;
// a view from a frame is valid while the frame lives and is not cropped or replaced.
//
// PlaneTemplate<true> reads, PlaneTemplate<false> writes; a writable view converts to a read-only one.
template <bool IsConst>
class PlaneTemplate
{
public:
    using pointer = std::conditional_t<IsConst, const std::uint8_t*, std::uint8_t*>;

    PlaneTemplate() = default;

    // A view over memory. `bytesPerPixel` 0 means 1 (GetOffsetPtr then addresses bytes).
    // With `bottomUp` the memory holds the last row first: `data` points at the first row in
    // memory, which is the view's bottom row.
    PlaneTemplate(pointer data, int stride, std::uint32_t rowWidth, std::uint32_t rows,
                  std::uint32_t bytesPerPixel = 0, bool bottomUp = false)
        : m_data(data), m_stride(stride), m_rowWidth(rowWidth), m_rows(rows),
          m_bytesPerPixel(bytesPerPixel == 0 ? 1 : bytesPerPixel)
    {
        if (bottomUp && rows > 0)
        {
            m_data = data + static_cast<std::ptrdiff_t>(rows - 1) * stride;
            m_stride = -stride;
        }
    }

    template <bool OtherConst, class = std::enable_if_t<IsConst && !OtherConst>>
    PlaneTemplate(const PlaneTemplate<OtherConst>& other)
        : m_data(other.GetData()), m_stride(other.GetStride()), m_rowWidth(other.GetRowWidth()),
          m_rows(other.GetRowCount()), m_bytesPerPixel(other.GetBytesPerPixel())
    {
    }

    pointer GetData() const { return m_data; }
    int GetStride() const { return m_stride; }
    std::uint32_t GetRowWidth() const { return m_rowWidth; }
    std::uint32_t GetRowCount() const { return m_rows; }
    std::uint32_t GetBytesPerPixel() const { return m_bytesPerPixel; }
    // Payload bytes: row width x rows (the gaps of the stride not counted).
    std::size_t GetSize() const { return static_cast<std::size_t>(m_rowWidth) * m_rows; }
    bool IsEmpty() const { return m_data == nullptr || m_rowWidth == 0 || m_rows == 0; }

    pointer GetRow(std::uint32_t y) const { return m_data + static_cast<std::ptrdiff_t>(y) * m_stride; }
    // Address of pixel (x, y): x counts pixels of GetBytesPerPixel() bytes, y rows.
    pointer GetOffsetPtr(std::uint32_t x, std::uint32_t y) const
    {
        return GetRow(y) + static_cast<std::ptrdiff_t>(x) * m_bytesPerPixel;
    }

    // The view of the picture rectangle (x, y, width, height) in this plane. Coordinates are
    // picture pixels; the plane is subsampled by shiftW / shiftH (chroma planes) and holds
    // `bytesPerPixel` bytes per plane pixel. Partial chroma pixels round outward.
    // A rectangle outside the plane throws std::out_of_range.
    PlaneTemplate MakeSubplane(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                               std::uint32_t bytesPerPixel, int shiftW = 0, int shiftH = 0) const
    {
        const std::uint32_t bpp = bytesPerPixel == 0 ? 1 : bytesPerPixel;
        const std::uint64_t left = x >> shiftW;
        const std::uint64_t top = y >> shiftH;
        const std::uint64_t right = (static_cast<std::uint64_t>(x) + width + (1u << shiftW) - 1) >> shiftW;
        const std::uint64_t bottom = (static_cast<std::uint64_t>(y) + height + (1u << shiftH) - 1) >> shiftH;
        if (right * bpp > m_rowWidth || bottom > m_rows)
            throw std::out_of_range("Sub-plane (" + std::to_string(x) + ", " + std::to_string(y) + ", "
                                    + std::to_string(width) + ", " + std::to_string(height)
                                    + ") lies outside the plane");
        PlaneTemplate sub;
        sub.m_data = m_data + static_cast<std::ptrdiff_t>(top) * m_stride + static_cast<std::ptrdiff_t>(left * bpp);
        sub.m_stride = m_stride;
        sub.m_rowWidth = static_cast<std::uint32_t>((right - left) * bpp);
        sub.m_rows = static_cast<std::uint32_t>(bottom - top);
        sub.m_bytesPerPixel = bpp;
        return sub;
    }

private:
    pointer m_data = nullptr;
    int m_stride = 0;
    std::uint32_t m_rowWidth = 0;
    std::uint32_t m_rows = 0;
    std::uint32_t m_bytesPerPixel = 1;
};
}

namespace Korvel::Proc
{
using PlaneView = Details::PlaneTemplate<true>;
using PlaneViewWritable = Details::PlaneTemplate<false>;
}
