#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"

#include <cstdint>
#include <memory>

namespace Korvel::Rv
{
// Parameters of the video encoder of a recording. A value class: copies are made with Clone(),
// and two settings are equal when they are of the same class with the same values.
class VideoCodecSettings
{
public:
    // Bitrate mode of quality-based variable bitrate; any other mode is constant bitrate.
    static constexpr std::int32_t BITRATE_MODE_QUALITY = 1;

    virtual ~VideoCodecSettings() = default;

    VideoCodecId GetCodecId() const { return m_codecId; }
    std::int32_t GetBitrateMode() const { return m_bitrateMode; }
    void SetBitrateMode(std::int32_t mode) { m_bitrateMode = mode; }
    std::int32_t GetQuality() const { return m_quality; }
    void SetQuality(std::int32_t quality) { m_quality = quality; }
    // Bits per second.
    std::int64_t GetBitrate() const { return m_bitrate; }
    void SetBitrate(std::int64_t bitrate) { m_bitrate = bitrate; }

    // A new copy; the caller owns it.
    virtual VideoCodecSettings* Clone() const = 0;

    bool operator==(const VideoCodecSettings& other) const;
    bool operator!=(const VideoCodecSettings& other) const { return !(*this == other); }

protected:
    VideoCodecSettings(VideoCodecId codecId, std::int32_t bitrateMode, std::int32_t quality, std::int64_t bitrate);
    VideoCodecSettings(const VideoCodecSettings&) = default;
    VideoCodecSettings& operator=(const VideoCodecSettings&) = default;

    // Compares the values a subclass adds; called only for two objects of the same class.
    virtual bool HasEqualExtraValues(const VideoCodecSettings& other) const;

private:
    VideoCodecId m_codecId;
    std::int32_t m_bitrateMode;
    std::int32_t m_quality;
    std::int64_t m_bitrate;
};

class CodecSettingsH264 : public VideoCodecSettings
{
public:
    // Speed presets: 0 ultrafast ... 5 medium.
    static constexpr std::int32_t SPEED_PRESET_ULTRAFAST = 0;

    CodecSettingsH264();
    std::int32_t GetSpeedPreset() const { return m_speedPreset; }
    void SetSpeedPreset(std::int32_t preset) { m_speedPreset = preset; }
    CodecSettingsH264* Clone() const override;

protected:
    bool HasEqualExtraValues(const VideoCodecSettings& other) const override;

private:
    std::int32_t m_speedPreset;
};

class CodecSettingsMJpeg : public VideoCodecSettings
{
public:
    CodecSettingsMJpeg();
    CodecSettingsMJpeg* Clone() const override;
};

class CodecSettingsVP8 : public VideoCodecSettings
{
public:
    CodecSettingsVP8();
    CodecSettingsVP8* Clone() const override;
};

// The settings of a codec with its default values; null for an unknown codec id.
std::unique_ptr<VideoCodecSettings> CreateDefaultVideoCodecSettings(VideoCodecId codecId);
}
