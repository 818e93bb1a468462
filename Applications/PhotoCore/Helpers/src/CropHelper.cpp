/*
 * Clips a requested crop to the picture before the effect is configured. The outcome is one of
 * three: the clipped rectangle stored back in the settings, a skip mark when the whole picture
 * remains, or an exception for a negative size or an empty rest.
 */
#include <Korvel/PhotoCore/GeometryHelpers.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Proc/SettingsEffectCrop.h>

#include <boost/throw_exception.hpp>

#include <cstdint>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
[[noreturn]] void ThrowCropError(PhotoCoreError code)
{
    boost::throw_exception(Korvel::AddStack(PhotoCoreException() << TagPhotoCoreErrorCode(code)
                                                                 << TagLevelID(MessageLevelID::Default)),
                           BOOST_CURRENT_LOCATION);
}
}

CropHelper::CropHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ShapeCropHelper(timer, undo, s_applyWithMask_alphaStop)
{
}

void CropHelper::PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                               SettingsCore& core) const
{
    // Has to come first, because it overwrites the apply mode to which the skip bit is added
    // further down.
    ApplyEffectHelper::PrepareEffect(frames, settings, core);
    const auto& crop = dynamic_cast<const Proc::SettingsEffectCrop&>(settings->GetEffectSettings());
    // The stored fields are signed; sums of them are taken in 64 bits, so that no stored value
    // wraps around the frame's edges.
    std::int64_t x = std::int32_t(crop.GetX());
    std::int64_t y = std::int32_t(crop.GetY());
    std::int64_t width = std::int32_t(crop.GetWidth());
    std::int64_t height = std::int32_t(crop.GetHeight());
    // A size of zero passes here and is judged after the clipping.
    if (width < 0 || height < 0)
        ThrowCropError(PhotoCoreError::CropNegativeSize);

    const Conf::FrameInfo frame = frames.at(0)->GetFrameInfo();
    const std::int64_t frameWidth = frame.width;
    const std::int64_t frameHeight = frame.height;
    // The part outside the left edge is cut off: x -20 with width 100 becomes x 0 with width 80.
    // The top edge works the same way.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    // In a frame 100 wide, x 60 with width 70 is cut to 40. An x of 120 gives -20, which the
    // emptiness test below catches.
    if (x + width > frameWidth)
        width = frameWidth - x;
    if (y + height > frameHeight)
        height = frameHeight - y;

    // Tested after the clipping, so a rectangle that reaches beyond the picture on all sides also
    // counts as the whole picture.
    if (x == 0 && y == 0 && width == frameWidth && height == frameHeight)
    {
        settings->HelperSetting().applyMode |= HelperSettings::APPLY_SKIP;
        return;
    }
    if (x >= frameWidth || y >= frameHeight || width < 1 || height < 1)
        ThrowCropError(PhotoCoreError::CropEmpty);
    // All four values now lie within the frame, so the conversion to unsigned changes none of
    // them.
    settings->SetEffectSettings(Proc::SettingsEffectCrop(std::uint32_t(x), std::uint32_t(y), std::uint32_t(width),
                                                         std::uint32_t(height)));
}
}
