#pragma once

// The export catalogue as the program loads it, and copies of its presets with a few values
// changed.

#include <Lumetra/Testing/MediaFixtures.h>
#include <MultiMedia/PresetMutator.h>

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>

#include <boost/optional/optional_io.hpp>

#include <memory>
#include <string>

namespace MMWidgetsTesting
{
using Korvel::Rv::MultiMedia::IPresetMutator;
using PresetPtr = boost::intrusive_ptr<const Korvel::Conf::IPreset>;

inline boost::intrusive_ptr<Korvel::ClientAPI::PresetStorage> Catalogue()
{
    static const auto storage = [] {
        auto presets = Korvel::ClientAPI::PresetStorage::Create();
        presets->LoadPresets(Korvel::ioPath(MediaFixtures::Folder()) / "no-such-folder" / "Presets-utf8-vistrel.json",
                             Korvel::ioPath());
        return presets;
    }();
    return storage;
}

inline PresetPtr CataloguePreset(const std::string& id)
{
    return Catalogue()->GetPreset(id);
}

inline PresetPtr WithVideo(const std::string& id, const IPresetMutator::VideoSettings& video)
{
    Korvel::Rv::MultiMedia::PresetMutator mutator;
    mutator.SetPreset(CataloguePreset(id));
    mutator.Mutate(video);
    return mutator.GetPreset();
}

inline PresetPtr WithAudio(const std::string& id, const IPresetMutator::AudioSettings& audio)
{
    Korvel::Rv::MultiMedia::PresetMutator mutator;
    mutator.SetPreset(CataloguePreset(id));
    mutator.Mutate(audio);
    return mutator.GetPreset();
}

// A fixed frame size and frame rate.
inline IPresetMutator::VideoSettings CustomVideo(std::uint32_t width, std::uint32_t height, long long fps)
{
    IPresetMutator::VideoSettings video;
    video.frameSizeMode = Korvel::Proc::IResize::FRAME_SIZE_CUSTOM;
    video.resolution = Korvel::Proc::Size{width, height};
    video.fps = boost::rational<long long>(fps, 1);
    return video;
}

// Conversion settings over a store of their own.
inline std::shared_ptr<Korvel::Rv::ConvertationSettings> NewConvertationSettings(bool velocopy = true)
{
    const Korvel::Testing::SettingsStores stores;
    auto settings = std::make_shared<Korvel::Rv::ConvertationSettings>(stores.application);
    settings->SetVelocopyEnabled(velocopy);
    return settings;
}
}
