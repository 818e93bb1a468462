/*
 * Stores and restores resize settings: frame size mode, scale or explicit size, crop, size limits,
 * odd-size flags, resolution and its unit. The frame size mode decides which group of keys is
 * written, and reading must restore that mode first because it selects the same group again. Some
 * fields fall back to 0 or a default name when their key is absent, others to the value already
 * held.
 */
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/Proc/ImplNames.h>

#include <cmath>

namespace Korvel::PhotoCore
{
namespace
{
// These strings are the stored format. Writing and reading share the constants, and changing a
// spelling makes settings stored earlier unreadable under that key.
const std::string KEY_IMPL_NAME = "implName";
const std::string KEY_FRAME_SIZE = "frameSize";
const std::string KEY_SCALE_FACTOR = "scaleFactor";
const std::string KEY_RESIZE_MODE = "resizeMode";
const std::string KEY_RESIZE_METHOD = "resizeMethod";
const std::string KEY_CROP_TOP = "cropTop";
const std::string KEY_CROP_BOTTOM = "cropBottom";
const std::string KEY_CROP_LEFT = "cropLeft";
const std::string KEY_CROP_RIGHT = "cropRight";
const std::string KEY_FRAME_MAX_WIDTH = "frameSizeMaxWidth";
const std::string KEY_FRAME_MAX_HEIGHT = "frameSizeMaxHight";
const std::string KEY_ODD_WIDTH = "ODD_WIDTH_ALLOWED";
const std::string KEY_ODD_HEIGHT = "ODD_HEIGHT_ALLOWED";
const std::string KEY_RESOLUTION = "resolution";
const std::string KEY_UOM = "UOM";

// The widening to long long keeps every 32-bit unsigned value exact. The cast back keeps the low
// 32 bits, so a stored -1 becomes 4294967295 and a stored 4294967297 becomes 1.
std::uint32_t GetResizeUnsigned(const PhotoUtil::ISerializer& serializer, const std::string& key, std::uint32_t current)
{
    return static_cast<std::uint32_t>(serializer.Get(key, static_cast<long long>(current)));
}

// Signed counterpart, used for the modes, the resize method and the unit, whose fields may hold
// negative numbers.
std::int32_t GetResizeSigned(const PhotoUtil::ISerializer& serializer, const std::string& key, std::int32_t current)
{
    return static_cast<std::int32_t>(serializer.Get(key, static_cast<long long>(current)));
}
}

const std::string& ResizeSettings::GetImplName() const
{
    return Proc::ImplNames::FFMPEG;
}

bool ResizeSettings::operator==(const ResizeSettings& other) const
{
    // Resolutions closer than 1e-5 count as equal, so 72.0 matches 72.000004 but not 72.001. The
    // tolerance absorbs small rounding differences in a double.
    return m_settings == other.m_settings && std::fabs(resolution - other.resolution) < 1e-5;
}

void ResizeSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    using Tags = Conf::IFormatCodecVideo;
    EffectSettings::Serialize(serializer);
    const Proc::SettingsResizer& s = m_settings;
    serializer->Set(KEY_IMPL_NAME, s.GetImplName());
    serializer->Set(KEY_FRAME_SIZE, s.GetFrameSizeMode());
    // Only the keys that belong to the current mode are written. In a mode other than these two,
    // neither the scale factor nor the explicit size is stored.
    if (s.GetFrameSizeMode() == Proc::SettingsResizer::FRAME_SIZE_CUSTOM_SCALE)
    {
        serializer->Set(KEY_SCALE_FACTOR, s.GetScaleFactor());
    }
    else if (s.GetFrameSizeMode() == Proc::SettingsResizer::FRAME_SIZE_CUSTOM)
    {
        serializer->Set(KEY_RESIZE_MODE, s.GetResizeMode());
        serializer->Set(Tags::TAG_WIDTH, s.GetWidth());
        serializer->Set(Tags::TAG_HEIGHT, s.GetHeight());
        serializer->Set(Tags::TAG_ASPECTX, s.GetAspectX());
        serializer->Set(Tags::TAG_ASPECTY, s.GetAspectY());
    }
    serializer->Set(KEY_RESIZE_METHOD, s.GetResizeMethod());
    serializer->Set(KEY_CROP_TOP, s.GetCropTop());
    serializer->Set(KEY_CROP_BOTTOM, s.GetCropBottom());
    serializer->Set(KEY_CROP_LEFT, s.GetCropLeft());
    serializer->Set(KEY_CROP_RIGHT, s.GetCropRight());
    serializer->Set(KEY_FRAME_MAX_WIDTH, s.GetMaxFrameWidth());
    serializer->Set(KEY_FRAME_MAX_HEIGHT, s.GetMaxFrameHeight());
    serializer->Set(KEY_ODD_WIDTH, s.IsOddWidthAllowed());
    serializer->Set(KEY_ODD_HEIGHT, s.IsOddHeightAllowed());
    serializer->Set(KEY_RESOLUTION, resolution);
    serializer->Set(KEY_UOM, unitOfMeasure);
}

void ResizeSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    using Tags = Conf::IFormatCodecVideo;
    EffectSettings::Deserialize(serializer);
    const PhotoUtil::ISerializer& in = *serializer;
    Proc::SettingsResizer& s = m_settings;
    // The fallback here is 0 and not the held limit, so absent keys discard an earlier maximum.
    s.SetMaxFrameSize(GetResizeUnsigned(in, KEY_FRAME_MAX_WIDTH, 0), GetResizeUnsigned(in, KEY_FRAME_MAX_HEIGHT, 0));
    s.SetImplName(in.Get(KEY_IMPL_NAME, Proc::ImplNames::DEFAULT));
    // Clearing the lowest bit rounds an odd offset down to an even one: 7 becomes 6, and 8 stays
    // 8. The left offset gets the same treatment.
    const std::uint32_t top = GetResizeUnsigned(in, KEY_CROP_TOP, 0) & ~1u;
    const std::uint32_t bottom = GetResizeUnsigned(in, KEY_CROP_BOTTOM, 0);
    const std::uint32_t left = GetResizeUnsigned(in, KEY_CROP_LEFT, 0) & ~1u;
    const std::uint32_t right = GetResizeUnsigned(in, KEY_CROP_RIGHT, 0);
    s.SetCrop(left, right, top, bottom);
    // Has to come before the branches below, which ask the settings for the mode just read.
    s.SetFrameSizeMode(GetResizeSigned(in, KEY_FRAME_SIZE, s.GetFrameSizeMode()));
    s.SetResizeMethod(GetResizeSigned(in, KEY_RESIZE_METHOD, s.GetResizeMethod()));
    if (s.GetFrameSizeMode() == Proc::SettingsResizer::FRAME_SIZE_CUSTOM_SCALE)
    {
        s.SetScaleFactor(in.Get(KEY_SCALE_FACTOR, s.GetScaleFactor()));
    }
    else if (s.GetFrameSizeMode() == Proc::SettingsResizer::FRAME_SIZE_CUSTOM)
    {
        const std::uint32_t width = GetResizeUnsigned(in, Tags::TAG_WIDTH, 0);
        const std::uint32_t height = GetResizeUnsigned(in, Tags::TAG_HEIGHT, 0);
        const std::uint32_t aspectX = GetResizeUnsigned(in, Tags::TAG_ASPECTX, 0);
        const std::uint32_t aspectY = GetResizeUnsigned(in, Tags::TAG_ASPECTY, 0);
        // A custom size needs both aspect terms; an absent key reads as 0 and is refused too. Size
        // and aspect are still in locals at this point, so the held ones stay as they were, but
        // the limits, crop, mode and method above have already been replaced.
        if (aspectX == 0 || aspectY == 0)
            boost::throw_exception(AddStack(PhotoCoreException() << TagDescription("Aspect is not specified")),
                                   BOOST_CURRENT_LOCATION);
        s.SetResizeMode(GetResizeSigned(in, KEY_RESIZE_MODE, s.GetResizeMode()));
        s.SetSize(width, height);
        s.SetAspect(aspectX, aspectY);
    }
    s.SetOddSizesAllowed(in.Get(KEY_ODD_WIDTH, s.IsOddWidthAllowed()), in.Get(KEY_ODD_HEIGHT, s.IsOddHeightAllowed()));
    resolution = in.Get(KEY_RESOLUTION, resolution);
    unitOfMeasure = GetResizeSigned(in, KEY_UOM, unitOfMeasure);
}
}
