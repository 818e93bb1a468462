#pragma once

#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Korvel::ClientAPI
{
class PresetStorage;
}

namespace Korvel::Conf
{
class IPreset;
}

namespace Korvel::Rv
{
// The export presets and the advanced output values (frame size, fit mode, frame rate, channel
// layout, sample rate) that the user chose last and that apply to every preset selected later.
class IConvertationSettingsController
{
public:
    virtual ~IConvertationSettingsController() = default;

    // The storage of the export presets, loaded at the first call and the same object afterwards.
    virtual boost::intrusive_ptr<ClientAPI::PresetStorage> GetPresetStorage() = 0;
    // Remembers the advanced values of `preset` (those of its first video and first audio stream).
    virtual void SavePreset(const boost::intrusive_ptr<const Conf::IPreset>& preset) = 0;
    // The folder whose catalogue files replace the built-in ones; given once before first use.
    virtual void SetPathToResources(const ioPath& path) = 0;

    virtual std::string GetFrameSizeMode() const = 0;
    // Width and height; 0 x 0 when none was remembered.
    virtual std::pair<std::uint32_t, std::uint32_t> GetResolution() const = 0;
    virtual std::string GetResizeMode() const = 0;
    // 0/1 keeps the source's frame rate.
    virtual boost::rational<std::int64_t> GetFrameRate() const = 0;
    // "" keeps the source's channel layout.
    virtual std::string GetAudioChannelLayout() const = 0;
    // 0.0 keeps the source's sample rate.
    virtual double GetAudioSampleRate() const = 0;

protected:
    IConvertationSettingsController() = default;
};
}
