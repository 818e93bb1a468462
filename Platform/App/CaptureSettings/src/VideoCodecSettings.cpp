#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <typeinfo>

namespace Korvel::Rv
{
namespace
{
constexpr std::int64_t DefaultBitrate = 8000000;
}

VideoCodecSettings::VideoCodecSettings(VideoCodecId codecId, std::int32_t bitrateMode, std::int32_t quality,
                                       std::int64_t bitrate)
    : m_codecId(codecId), m_bitrateMode(bitrateMode), m_quality(quality), m_bitrate(bitrate)
{
}

bool VideoCodecSettings::operator==(const VideoCodecSettings& other) const
{
    return typeid(*this) == typeid(other) && m_codecId == other.m_codecId && m_bitrateMode == other.m_bitrateMode &&
           m_quality == other.m_quality && m_bitrate == other.m_bitrate && HasEqualExtraValues(other);
}

bool VideoCodecSettings::HasEqualExtraValues(const VideoCodecSettings&) const
{
    return true;
}

CodecSettingsH264::CodecSettingsH264()
    : VideoCodecSettings(VideoCodecH264, BITRATE_MODE_QUALITY, 23, DefaultBitrate)
    , m_speedPreset(SPEED_PRESET_ULTRAFAST)
{
}

CodecSettingsH264* CodecSettingsH264::Clone() const
{
    return new CodecSettingsH264(*this);
}

bool CodecSettingsH264::HasEqualExtraValues(const VideoCodecSettings& other) const
{
    return m_speedPreset == static_cast<const CodecSettingsH264&>(other).m_speedPreset;
}

CodecSettingsMJpeg::CodecSettingsMJpeg() : VideoCodecSettings(VideoCodecMJpeg, BITRATE_MODE_QUALITY, 80, DefaultBitrate)
{
}

CodecSettingsMJpeg* CodecSettingsMJpeg::Clone() const
{
    return new CodecSettingsMJpeg(*this);
}

CodecSettingsVP8::CodecSettingsVP8() : VideoCodecSettings(VideoCodecVP8, BITRATE_MODE_QUALITY, 30, DefaultBitrate) {}

CodecSettingsVP8* CodecSettingsVP8::Clone() const
{
    return new CodecSettingsVP8(*this);
}

std::unique_ptr<VideoCodecSettings> CreateDefaultVideoCodecSettings(VideoCodecId codecId)
{
    switch (codecId)
    {
    case VideoCodecH264:
        return std::make_unique<CodecSettingsH264>();
    case VideoCodecMJpeg:
        return std::make_unique<CodecSettingsMJpeg>();
    case VideoCodecVP8:
        return std::make_unique<CodecSettingsVP8>();
    }
    return nullptr;
}
}
