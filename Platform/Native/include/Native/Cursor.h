#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>
#include <vector>

namespace Native
{
// The current cursor: B, G, R, A bytes per pixel with straight (not premultiplied) alpha.
struct CursorImage
{
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    std::uint32_t serial = 0;
    bool visible = true; // false when every pixel is transparent (a hidden pointer)
    std::vector<std::uint8_t> pixels;
};

class ICursorSource
{
public:
    virtual ~ICursorSource() = default;
    // Empty when the cursor cannot be read. Callable from any thread.
    virtual std::optional<CursorImage> Current() = 0;
};

class IPointer
{
public:
    virtual ~IPointer() = default;
    // The pointer position in root pixels (= Qt global coordinates). Callable from any thread.
    virtual std::optional<QPoint> Position() = 0;
};
}
