#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsException.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cmath>

namespace Korvel::Proc
{
namespace
{
[[noreturn]] void Reject(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(SettingsException(text)), BOOST_CURRENT_LOCATION);
}

struct SizeD
{
    double width;
    double height;
};

std::uint32_t ToSide(double value)
{
    return static_cast<std::uint32_t>(std::max(1.0, std::round(value)));
}
}

SettingsResizer::SettingsResizer() : m_implName(ImplNames::DEFAULT) {}

SettingsResizer::SettingsResizer(std::int32_t frameSizeMode, std::int32_t resizeMode, std::uint32_t width,
                                 std::uint32_t height, std::uint32_t aspectX, std::uint32_t aspectY)
    : SettingsResizer()
{
    SetFrameSizeMode(frameSizeMode);
    SetResizeMode(resizeMode);
    SetSize(width, height);
    SetAspect(aspectX, aspectY);
}

void SettingsResizer::SetCrop(std::uint32_t left, std::uint32_t right, std::uint32_t top, std::uint32_t bottom)
{
    m_cropLeft = left;
    m_cropRight = right;
    m_cropTop = top;
    m_cropBottom = bottom;
}

void SettingsResizer::SetMaxFrameSize(std::uint32_t width, std::uint32_t height)
{
    m_maxWidth = width;
    m_maxHeight = height;
}

void SettingsResizer::SetFrameSizeMode(std::int32_t mode)
{
    if (mode < FRAME_SIZE_ORIGINAL || mode > FRAME_SIZE_CUSTOM)
        Reject("Unknown frame size mode " + std::to_string(mode));
    m_frameSizeMode = mode;
}

void SettingsResizer::SetResizeMode(std::int32_t mode)
{
    if (mode < MODE_AUTO || mode > MODE_FILL)
        Reject("Unknown resize mode " + std::to_string(mode));
    m_resizeMode = mode;
}

void SettingsResizer::SetSize(std::uint32_t width, std::uint32_t height)
{
    m_width = width;
    m_height = height;
}

void SettingsResizer::SetAspect(std::uint32_t aspectX, std::uint32_t aspectY)
{
    m_aspectX = aspectX;
    m_aspectY = aspectY;
}

void SettingsResizer::SetScaleFactor(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        Reject("Invalid scale factor " + std::to_string(factor));
    m_scaleFactor = factor;
}

void SettingsResizer::SetOddSizesAllowed(bool width, bool height)
{
    m_oddWidthAllowed = width;
    m_oddHeightAllowed = height;
}

Conf::FrameInfo SettingsResizer::GetOutputFrameSize(const Conf::FrameInfo& input) const
{
    Conf::FrameInfo output;
    const bool ownAspect = m_aspectX != 0 && m_aspectY != 0;
    output.aspectX = ownAspect ? m_aspectX : input.aspectX;
    output.aspectY = ownAspect ? m_aspectY : input.aspectY;

    double width = input.width;
    double height = input.height;
    if (m_resizeMode != MODE_EXACT)
    {
        width = std::max(0.0, width - m_cropLeft - m_cropRight);
        height = std::max(0.0, height - m_cropTop - m_cropBottom);
    }

    SizeD box{width, height};
    switch (m_frameSizeMode)
    {
    case FRAME_SIZE_HALF_ORIGINAL:
        box = {std::floor(width / 2), std::floor(height / 2)};
        break;
    case FRAME_SIZE_QUARTER_ORIGINAL:
        box = {std::floor(width / 4), std::floor(height / 4)};
        break;
    case FRAME_SIZE_CUSTOM_SCALE:
        box = {std::round(width * m_scaleFactor), std::round(height * m_scaleFactor)};
        break;
    case FRAME_SIZE_CUSTOM:
        box = {double(m_width), double(m_height)};
        if (box.width == 0 && box.height != 0 && height > 0)
            box.width = std::round(box.height * width / height);
        else if (box.height == 0 && box.width != 0 && width > 0)
            box.height = std::round(box.width * height / width);
        else if (box.width == 0 && box.height == 0)
            box = {width, height};
        break;
    default:
        break;
    }
    if (box.width <= 0 || box.height <= 0)
        return output; // nothing to size: keep 0 x 0

    SizeD size = box;
    if (m_resizeMode == MODE_UP_TO && width > 0 && height > 0)
    {
        const double scale = std::min({1.0, box.width / width, box.height / height});
        size = {width * scale, height * scale};
    }

    double limit = 1.0;
    if (m_maxWidth > 0 && size.width > m_maxWidth)
        limit = std::min(limit, m_maxWidth / size.width);
    if (m_maxHeight > 0 && size.height > m_maxHeight)
        limit = std::min(limit, m_maxHeight / size.height);
    size = {size.width * limit, size.height * limit};

    output.width = ToSide(size.width);
    output.height = ToSide(size.height);
    if (!m_oddWidthAllowed)
        output.width = std::max<std::uint32_t>(2, output.width & ~1u);
    if (!m_oddHeightAllowed)
        output.height = std::max<std::uint32_t>(2, output.height & ~1u);
    return output;
}

bool operator==(const SettingsResizer& a, const SettingsResizer& b)
{
    return a.m_implName == b.m_implName && a.m_cropLeft == b.m_cropLeft && a.m_cropRight == b.m_cropRight
           && a.m_cropTop == b.m_cropTop && a.m_cropBottom == b.m_cropBottom && a.m_maxWidth == b.m_maxWidth
           && a.m_maxHeight == b.m_maxHeight && a.m_frameSizeMode == b.m_frameSizeMode
           && a.m_resizeMode == b.m_resizeMode && a.m_width == b.m_width && a.m_height == b.m_height
           && a.m_aspectX == b.m_aspectX && a.m_aspectY == b.m_aspectY && a.m_scaleFactor == b.m_scaleFactor
           && a.m_oddWidthAllowed == b.m_oddWidthAllowed && a.m_oddHeightAllowed == b.m_oddHeightAllowed
           && a.m_resizeMethod == b.m_resizeMethod;
}
}
