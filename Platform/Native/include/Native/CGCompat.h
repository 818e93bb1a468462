#pragma once

// Small value types with the Core Graphics member names, so code written against window
// bounds, points and still images reads the same on this platform.

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using CGFloat = double;

struct CGPoint
{
    CGFloat x = 0;
    CGFloat y = 0;
};

struct CGSize
{
    CGFloat width = 0;
    CGFloat height = 0;
};

struct CGRect
{
    CGPoint origin;
    CGSize size;
};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}

inline CGFloat CGRectGetMinX(const CGRect& r) { return std::min(r.origin.x, r.origin.x + r.size.width); }
inline CGFloat CGRectGetMaxX(const CGRect& r) { return std::max(r.origin.x, r.origin.x + r.size.width); }
inline CGFloat CGRectGetMinY(const CGRect& r) { return std::min(r.origin.y, r.origin.y + r.size.height); }
inline CGFloat CGRectGetMaxY(const CGRect& r) { return std::max(r.origin.y, r.origin.y + r.size.height); }

// A point on the left or top edge is inside, one on the right or bottom edge is not.
inline bool CGRectContainsPoint(const CGRect& r, const CGPoint& p)
{
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}

inline bool CGRectEqualToRect(const CGRect& a, const CGRect& b)
{
    return CGRectGetMinX(a) == CGRectGetMinX(b) && CGRectGetMaxX(a) == CGRectGetMaxX(b) &&
           CGRectGetMinY(a) == CGRectGetMinY(b) && CGRectGetMaxY(a) == CGRectGetMaxY(b);
}

// True when the two rectangles share an area (touching edges do not count).
inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b)
{
    return std::max(CGRectGetMinX(a), CGRectGetMinX(b)) < std::min(CGRectGetMaxX(a), CGRectGetMaxX(b)) &&
           std::max(CGRectGetMinY(a), CGRectGetMinY(b)) < std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
}

namespace Native
{
// Thread-safe intrusive reference count shared by the handle types of this layer.
class RefCounted
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void AddRef() const noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    mutable std::atomic<int> m_count{0};
};

inline void intrusive_ptr_add_ref(const RefCounted* object) noexcept { object->AddRef(); }
inline void intrusive_ptr_release(const RefCounted* object) noexcept { object->Release(); }
}

// A block of bytes; an empty block has no byte pointer.
struct __CFData : Native::RefCounted
{
    explicit __CFData(std::vector<std::uint8_t> content) : bytes(std::move(content)) {}
    std::vector<std::uint8_t> bytes;
};

inline const std::uint8_t* CFDataGetBytePtr(const __CFData* data)
{
    return data && !data->bytes.empty() ? data->bytes.data() : nullptr;
}

// Source of an image's pixels; it may have nothing to give (a failed grab).
struct CGDataProvider : Native::RefCounted
{
    explicit CGDataProvider(std::shared_ptr<const std::vector<std::uint8_t>> content) : bytes(std::move(content)) {}
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

// An image of 32-bit pixels, bytes B, G, R, A in memory, rows `bytesPerRow` apart.
struct CGImage : Native::RefCounted
{
    CGImage(std::size_t w, std::size_t h, std::size_t rowBytes, boost::intrusive_ptr<const CGDataProvider> source)
        : width(w), height(h), bytesPerRow(rowBytes), provider(std::move(source))
    {
    }

    std::size_t width;
    std::size_t height;
    std::size_t bytesPerRow;
    std::size_t bitsPerPixel = 32;
    boost::intrusive_ptr<const CGDataProvider> provider;
};

using CGImageRef = CGImage*;

inline std::size_t CGImageGetWidth(const CGImage* image) { return image ? image->width : 0; }
inline std::size_t CGImageGetHeight(const CGImage* image) { return image ? image->height : 0; }
inline std::size_t CGImageGetBytesPerRow(const CGImage* image) { return image ? image->bytesPerRow : 0; }
inline std::size_t CGImageGetBitsPerPixel(const CGImage* image) { return image ? image->bitsPerPixel : 0; }
inline const CGDataProvider* CGImageGetDataProvider(const CGImage* image) { return image ? image->provider.get() : nullptr; }

// A copy of the provider's bytes; null when it has none.
inline boost::intrusive_ptr<const __CFData> CGDataProviderCopyData(const CGDataProvider* provider)
{
    if (!provider || !provider->bytes)
        return nullptr;
    return new __CFData(*provider->bytes);
}

// Builds an image that owns a copy of `pixels` (B, G, R, A bytes per pixel).
inline boost::intrusive_ptr<CGImage> CreateCGImage(std::size_t width, std::size_t height, std::size_t bytesPerRow,
                                                   std::vector<std::uint8_t> pixels)
{
    // The block itself is not const: the only holder of a fresh image may write its pixels.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes =
        std::make_shared<std::vector<std::uint8_t>>(std::move(pixels));
    return new CGImage(width, height, bytesPerRow, new CGDataProvider(std::move(bytes)));
}
