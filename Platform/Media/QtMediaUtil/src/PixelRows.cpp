#include "PixelRows.h"

#include "Failures.h"

#include <cstring>
#include <string>

namespace Korvel::Util::Details
{
void CopyRows(Proc::PlaneView source, std::uint8_t* destination, std::ptrdiff_t stride, std::size_t rowBytes,
              std::uint32_t rows)
{
    if (source.GetData() == nullptr || source.GetRowWidth() < rowBytes || source.GetRowCount() < rows)
        ThrowConversionFailure("Frame plane of " + std::to_string(source.GetRowWidth()) + " x "
                               + std::to_string(source.GetRowCount()) + " bytes is smaller than the picture");
    for (std::uint32_t y = 0; y < rows; ++y)
        std::memcpy(destination + static_cast<std::ptrdiff_t>(y) * stride, source.GetRow(y), rowBytes);
}

void SetPixelByte(std::uint8_t* data, std::ptrdiff_t stride, std::uint32_t width, std::uint32_t rows,
                  unsigned pixelBytes, unsigned index, std::uint8_t value)
{
    for (std::uint32_t y = 0; y < rows; ++y)
    {
        std::uint8_t* pixel = data + static_cast<std::ptrdiff_t>(y) * stride + index;
        for (std::uint32_t x = 0; x < width; ++x, pixel += pixelBytes)
            *pixel = value;
    }
}
}
