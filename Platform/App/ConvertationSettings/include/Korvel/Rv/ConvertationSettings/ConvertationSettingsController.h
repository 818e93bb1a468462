#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>

#include <memory>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
// Keeps the advanced output values in the application store under
// "Settings/ConvertationController/..." and reads them back on every call. The preset storage is
// loaded from "Presets-utf8-vistrel.json" and "PresetsOrder-utf8-vistrel.json": the files of that
// name in the resources folder when they exist, else the catalogues built into the preset library.
//
// A stored value that is not usable (a negative size, a frame rate without a positive denominator,
// an unknown frame-size or resize mode, a sample rate that is not a number) reads as the default,
// with one WARNING per key.
class ConvertationSettingsController : public IConvertationSettingsController
{
public:
    static const std::string PRESETS_FILE_NAME;       // "Presets-utf8-vistrel.json"
    static const std::string PRESETS_ORDER_FILE_NAME; // "PresetsOrder-utf8-vistrel.json"

    explicit ConvertationSettingsController(const std::shared_ptr<App::ISettingsManager>& store);
    ~ConvertationSettingsController() override;

    // std::logic_error before SetPathToResources; the preset library's IOException or
    // JsonException when a catalogue cannot be read (nothing is kept then, the next call tries
    // again).
    boost::intrusive_ptr<ClientAPI::PresetStorage> GetPresetStorage() override;
    // std::invalid_argument for a null preset. Values the preset does not carry (no video stream,
    // no resize node, ...) keep what was remembered before. A value of an unexpected type in the
    // preset throws before anything is written.
    void SavePreset(const boost::intrusive_ptr<const Conf::IPreset>& preset) override;
    // A different folder drops the loaded storage, so the next GetPresetStorage reads that folder.
    void SetPathToResources(const ioPath& path) override;

    std::string GetFrameSizeMode() const override;
    std::pair<std::uint32_t, std::uint32_t> GetResolution() const override;
    std::string GetResizeMode() const override;
    boost::rational<std::int64_t> GetFrameRate() const override;
    std::string GetAudioChannelLayout() const override;
    double GetAudioSampleRate() const override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
