#pragma once

#include <MultiMedia/IPresetAccessor.h>

namespace Korvel::Rv::MultiMedia
{
// Reads the preset anew at every call; caches nothing. The paths it reads, below the first
// stream of the type:
//   IFilterResize::CLASS_ID / SettingsResizer::CLASS_ID / {IResize::FRAME_SIZE_MODE, TAG_WIDTH,
//       TAG_HEIGHT, IResize::MODE}
//   SettingsFilterFrameRate::CLASS_ID / TAG_FPS
//   IPreset::KEY_FILTER_VIDEO_CODEC / {TAG_CODEC_ID, TAG_BITRATE_MODE, TAG_BITRATE}
//   IPreset::KEY_FILTER_AUDIO_CODEC / {TAG_CODEC_ID, TAG_BITRATE_MODE, TAG_BITRATE}
//   SettingsFilterResample::CLASS_ID / IResample::CLASS_ID / {TAG_SAMPLE_RATE, TAG_LAYOUT}
class PresetAccessor : public IPresetAccessor
{
public:
    PresetAccessor() = default;
    explicit PresetAccessor(boost::intrusive_ptr<const Conf::IPreset> preset);

    void SetPreset(boost::intrusive_ptr<const Conf::IPreset> preset) override;
    bool IsValid() const override;

    bool IsVideoAvailable() const override;
    boost::optional<std::string> FrameSizeMode() const override;
    boost::optional<Proc::Size> Resolution() const override;
    boost::optional<boost::rational<long long>> FPS() const override;
    boost::optional<std::string> ResizeMode() const override;
    boost::optional<std::string> VideoCodec() const override;
    boost::optional<std::string> VideoBitrateMode() const override;
    boost::optional<std::uint64_t> VideoBitrate() const override;

    bool IsAudioAvailable() const override;
    boost::optional<std::string> AudioCode() const override;
    boost::optional<std::string> AudioBitrateMode() const override;
    boost::optional<double> AudioBitrate() const override;
    boost::optional<double> AudioSampleRate() const override;
    boost::optional<std::string> AudioLayout() const override;

private:
    boost::intrusive_ptr<const Conf::IPreset> m_preset;
};
}
