// What the drawing tools ask about the current selection and image: is anything painted, does the
// lasso select something visible, how transparent is the image; growing or shrinking the painted
// area as a new mask step; the colour of one pixel.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace Korvel::PhotoCore
{
namespace
{
// Where the channels of one pixel lie in memory; -1 for a channel the format has not.
struct PixelLayout
{
    std::uint32_t bytes;
    int red;
    int green;
    int blue;
    int alpha;
};

const std::map<PixFmt, PixelLayout>& PixelLayouts()
{
    static const std::map<PixFmt, PixelLayout> layouts{
        {PixFmt(2), {3, 0, 1, 2, -1}},   // RGB24
        {PixFmt(3), {3, 2, 1, 0, -1}},   // BGR24
        {PixFmt(26), {4, 0, 1, 2, 3}},   // RGBA
        {PixFmt(28), {4, 2, 1, 0, 3}},   // BGRA
        {PixFmt(25), {4, 1, 2, 3, 0}},   // ARGB
        {PixFmt(27), {4, 3, 2, 1, 0}},   // ABGR
        {PixFmt(121), {4, 0, 1, 2, -1}}, // RGB0
        {PixFmt(123), {4, 2, 1, 0, -1}}, // BGR0
        {PixFmt(120), {4, 1, 2, 3, -1}}, // 0RGB
        {PixFmt(122), {4, 3, 2, 1, -1}}, // 0BGR
    };
    return layouts;
}

bool AnyNonZero(const Proc::IDataVideo& frame)
{
    const auto plane = frame.GetPlane(0);
    const std::uint32_t width = plane.GetRowWidth();
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        if (std::any_of(row, row + width, [](std::uint8_t value) { return value != 0; }))
            return true;
    }
    return false;
}

// Whether some pixel is non-zero in both frames (of one size).
bool AnyNonZeroInBoth(const Proc::IDataVideo& first, const Proc::IDataVideo& second)
{
    const auto a = first.GetPlane(0);
    const auto b = second.GetPlane(0);
    const std::uint32_t width = std::min(a.GetRowWidth(), b.GetRowWidth());
    const std::uint32_t height = std::min(a.GetRowCount(), b.GetRowCount());
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t* rowA = a.GetRow(y);
        const std::uint8_t* rowB = b.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x)
            if ((rowA[x] != 0) & (rowB[x] != 0))
                return true;
    }
    return false;
}
}

bool PhotoCoreImpl::HasPaintedArea(const std::vector<std::uint8_t>& values) const
{
    // The storage counts every selected pixel for an empty list; asking for no value finds none.
    return !values.empty() && m_undo->GetMaskPixelCount(values) != 0;
}

bool PhotoCoreImpl::HasLassoSelectedArea(bool visibleOnly) const
{
    const std::vector<ShapeInfo> lassos = m_undo->GetShapeActiveItems(SHAPE_TYPE_LASSO);
    if (lassos.empty())
        return false;
    FramePtr mask = CreateEmptyMask();
    Proc::CropInfo rect;
    CoreUtil::PaintLasso(lassos.front(), mask, rect, false);

    const FramePtr image = m_undo->GetVideo(NO_INDEX);
    if (!visibleOnly || !PixFmtDescription::Find(image->GetPixelFormat()).HasAlpha())
        return AnyNonZero(*mask);
    FramePtr alpha = image->Copy(Proc::IDataVideo::COPY_FOR_READING);
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaExtractor(), alpha, &m_timer);
    return AnyNonZeroInBoth(*mask, *alpha);
}

std::uint32_t PhotoCoreImpl::GetTransparentAreaInfo() const
{
    const auto helper = boost::dynamic_pointer_cast<Helpers::AlphaHelper>(
        m_applyEffectHelperFactory.Create(Helpers::IApplyEffectHelper::ALPHA_HELPER));
    if (!helper)
        throw std::bad_cast();
    return helper->GetAlphaInfo();
}

void PhotoCoreImpl::ResizePaintedArea(int amount)
{
    m_reporter.RunResizeMask([&] {
        const FramePtr stored = m_undo->GetMask(NO_INDEX);
        if (!stored)
            boost::throw_exception(AddStack(PhotoCoreException("There is no mask to resize")
                                            << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing)
                                            << TagLevelID(MessageLevelID::Default)),
                                   BOOST_CURRENT_LOCATION);
        // The stored mask belongs to its undo step: the resized one is a copy.
        FramePtr mask = stored->Copy(Proc::IDataVideo::COPY_DEEP);
        // A disc as wide as the picture's width and height together reaches every pixel from any
        // other: a larger amount changes nothing more, and would only ask for an ever larger disc
        // (by INT_MIN, one whose size has no int).
        const Conf::FrameInfo size = mask->GetFrameInfo();
        const std::int64_t reach = std::int64_t(size.width) + size.height;
        const int radius = int(std::min(std::abs(std::int64_t(amount)), reach));
        const Proc::SettingsEffectMorphology morphology(amount > 0 ? Proc::SettingsEffectMorphology::OPERATION_DILATE
                                                                   : Proc::SettingsEffectMorphology::OPERATION_ERODE,
                                                        radius);
        CoreUtil::ApplyEffect(morphology, mask, &m_timer);
        m_undo->AddMask(mask);
    });
}

Proc::Color PhotoCoreImpl::Pipette(unsigned x, unsigned y) const
{
    const FramePtr image = m_undo->GetVideo(NO_INDEX);
    const Conf::FrameInfo info = image->GetFrameInfo();
    if (x >= info.width || y >= info.height)
        return Proc::Color::Black(1);
    const auto found = PixelLayouts().find(image->GetPixelFormat());
    if (found == PixelLayouts().end())
        return Proc::Color::Black(1);
    const PixelLayout& layout = found->second;
    const auto plane = static_cast<const Proc::IDataVideo&>(*image).GetPlane(0);
    const std::uint8_t* pixel = plane.GetRow(y) + std::size_t(x) * layout.bytes;
    return Proc::Color(pixel[layout.red], pixel[layout.green], pixel[layout.blue],
                       layout.alpha < 0 ? 255 : pixel[layout.alpha]);
}
}
