/*
 * Keeps the advanced output values of the last saved presets in the settings store and loads the
 * export preset storage on demand. SavePreset gathers the values through ReadPresetAdvancedValues
 * and writes only those present; the getters read the store anew and replace unusable values with
 * defaults. The storage follows its own path: SetPathToResources has to come first, then
 * GetPresetStorage loads once and keeps the result until the folder changes. Both paths share the
 * state in Impl.
 */
#include "Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h"

#include "PresetAdvancedValues.h"

#include <Korvel/App/ISettingsManager.h>
#include <Korvel/App/SettingValue.h>
#include <Korvel/App/SettingsProblemLog.h>
#include <Korvel/ClientAPI/PresetOrderer.h>
#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/NotNull.h>
#include <Korvel/Proc/IResize.h>

#include <glog/logging.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
const std::string FrameSizeModeKey = "Settings/ConvertationController/FrameSizeMode";
const std::string ResolutionWidthKey = "Settings/ConvertationController/ResolutionWidth";
const std::string ResolutionHeightKey = "Settings/ConvertationController/ResolutionHeight";
const std::string ResizeModeKey = "Settings/ConvertationController/ResizeMode";
const std::string FrameRateNumKey = "Settings/ConvertationController/FrameRateNum";
const std::string FrameRateDenKey = "Settings/ConvertationController/FrameRateDen";
const std::string AudioChannelLayoutKey = "Settings/ConvertationController/AudioChannelLayout";
const std::string AudioSampleRateKey = "Settings/ConvertationController/AudioSampleRate";

bool IsKnownFrameSizeMode(const std::string& mode)
{
    using Proc::IResize;
    // The list holds pointers, so the library's strings are compared in place and not copied. The
    // match is exact, including case.
    for (const std::string* known : {&IResize::FRAME_SIZE_ORIGINAL, &IResize::FRAME_SIZE_HALF_ORIGINAL,
                                     &IResize::FRAME_SIZE_QUARTER_ORIGINAL, &IResize::FRAME_SIZE_CUSTOM_SCALE,
                                     &IResize::FRAME_SIZE_CUSTOM})
    {
        if (mode == *known)
            return true;
    }
    return false;
}

bool IsKnownResizeMode(const std::string& mode)
{
    using Proc::IResize;
    for (const std::string* known : {&IResize::MODE_AUTO, &IResize::MODE_STRETCH, &IResize::MODE_SMART_FIT,
                                     &IResize::MODE_UP_TO, &IResize::MODE_EXACT, &IResize::MODE_FILL})
    {
        if (mode == *known)
            return true;
    }
    return false;
}

// Reads the side as a signed 64-bit number so that a bad value is still visible before narrowing:
// a stored -2 gives 0 here, while a bare cast would turn it into 4294967294.
std::uint32_t ReadSide(const App::ISettingsManager& store, const std::string& key)
{
    const std::int64_t side = App::ReadSetting<std::int64_t>(store, key, 0);
    // The 32-bit limit widens to signed 64 bits in this comparison, so it is done without
    // wrapping.
    if (side >= 0 && side <= std::numeric_limits<std::uint32_t>::max())
        return static_cast<std::uint32_t>(side);
    App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, key, "the stored size is out of range; 0 is used");
    return 0;
}
}

const std::string ConvertationSettingsController::PRESETS_FILE_NAME = "Presets-utf8-vistrel.json";
const std::string ConvertationSettingsController::PRESETS_ORDER_FILE_NAME = "PresetsOrder-utf8-vistrel.json";

struct ConvertationSettingsController::Impl
{
    explicit Impl(const std::shared_ptr<App::ISettingsManager>& store) : store(store) {}

    NotNull<std::shared_ptr<App::ISettingsManager>> store;
    ioPath resources;
    // Tells a folder that was never given from one given as an empty path.
    bool resourcesGiven = false;
    // Null until a load succeeds, and again after a change of folder.
    boost::intrusive_ptr<ClientAPI::PresetStorage> storage;

    boost::intrusive_ptr<ClientAPI::PresetStorage> LoadStorage() const
    {
        auto loaded = ClientAPI::PresetStorage::Create();
        loaded->LoadPresets(resources / PRESETS_FILE_NAME, ioPath());
        loaded->SetPresetOrderer(ClientAPI::PresetOrderer::Create(resources / PRESETS_ORDER_FILE_NAME));
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << loaded->GetPresets().size() << " export presets loaded for "
                  << resources.utf8string();
        return loaded;
    }
};

ConvertationSettingsController::ConvertationSettingsController(const std::shared_ptr<App::ISettingsManager>& store)
    : m_impl(new Impl(store))
{
}

// Defined here, where Impl is a complete type, because the owning pointer has to delete it.
ConvertationSettingsController::~ConvertationSettingsController() = default;

boost::intrusive_ptr<ClientAPI::PresetStorage> ConvertationSettingsController::GetPresetStorage()
{
    if (!m_impl->storage)
    {
        if (!m_impl->resourcesGiven)
            throw std::logic_error("The resources folder of the export presets is not set");
        // The member is assigned only after LoadStorage returns, so a throw leaves it null and the
        // next call loads again.
        m_impl->storage = m_impl->LoadStorage();
    }
    return m_impl->storage;
}

void ConvertationSettingsController::SavePreset(const boost::intrusive_ptr<const Conf::IPreset>& preset)
{
    if (!preset)
        throw std::invalid_argument("No preset to remember the advanced output values of");
    // Everything is read before the first write, so a preset that cannot be read changes nothing.
    const Details::PresetAdvancedValues values = Details::ReadPresetAdvancedValues(*preset);
    App::ISettingsManager& store = *m_impl->store;
    if (values.frameSizeMode)
        store.SetString(FrameSizeModeKey, *values.frameSizeMode);
    // Both sides are written together, so a side the preset lacks is stored as 0 and replaces the
    // older one.
    if (values.resolution)
    {
        store.SetInt64(ResolutionWidthKey, values.resolution->first);
        store.SetInt64(ResolutionHeightKey, values.resolution->second);
    }
    if (values.resizeMode)
        store.SetString(ResizeModeKey, *values.resizeMode);
    // boost::rational keeps lowest terms with a positive denominator, so a rate of 50/2 is stored
    // as 25 and 1.
    if (values.frameRate)
    {
        store.SetInt64(FrameRateNumKey, values.frameRate->numerator());
        store.SetInt64(FrameRateDenKey, values.frameRate->denominator());
    }
    if (values.channelLayout)
        store.SetString(AudioChannelLayoutKey, *values.channelLayout);
    if (values.sampleRate)
        store.SetDouble(AudioSampleRateKey, *values.sampleRate);
}

void ConvertationSettingsController::SetPathToResources(const ioPath& path)
{
    // The flag is needed because resources starts as an empty path: without it, a first call with
    // an empty path would return here and the folder would still count as not given.
    if (m_impl->resourcesGiven && m_impl->resources == path)
        return;
    m_impl->resources = path;
    m_impl->resourcesGiven = true;
    // Releases only the controller's reference; a caller that still holds the old storage keeps it
    // alive.
    m_impl->storage.reset();
}

std::string ConvertationSettingsController::GetFrameSizeMode() const
{
    const std::string& fallback = Proc::IResize::FRAME_SIZE_ORIGINAL;
    const std::string mode = App::ReadSetting(*m_impl->store, FrameSizeModeKey, fallback);
    // The fallback is a known mode itself, so an unset key passes this check and causes no report.
    if (IsKnownFrameSizeMode(mode))
        return mode;
    App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, FrameSizeModeKey,
                                  "the stored frame-size mode is unknown; the default is used");
    return fallback;
}

std::pair<std::uint32_t, std::uint32_t> ConvertationSettingsController::GetResolution() const
{
    // Each side is checked on its own: a stored width of -2 beside a height of 720 gives 0 x 720.
    return {ReadSide(*m_impl->store, ResolutionWidthKey), ReadSide(*m_impl->store, ResolutionHeightKey)};
}

std::string ConvertationSettingsController::GetResizeMode() const
{
    const std::string& fallback = Proc::IResize::MODE_AUTO;
    const std::string mode = App::ReadSetting(*m_impl->store, ResizeModeKey, fallback);
    if (IsKnownResizeMode(mode))
        return mode;
    App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, ResizeModeKey,
                                  "the stored resize mode is unknown; the default is used");
    return fallback;
}

boost::rational<std::int64_t> ConvertationSettingsController::GetFrameRate() const
{
    const std::int64_t numerator = App::ReadSetting<std::int64_t>(*m_impl->store, FrameRateNumKey, 0);
    // The default of 1 makes unset keys read as 0/1 and pass the check below.
    const std::int64_t denominator = App::ReadSetting<std::int64_t>(*m_impl->store, FrameRateDenKey, 1);
    // Checked before the rational is built, because boost::rational throws on a zero denominator
    // and would accept a negative one by flipping both signs.
    if (numerator >= 0 && denominator > 0)
        return boost::rational<std::int64_t>(numerator, denominator);
    App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, FrameRateDenKey,
                                  "the stored frame rate is not a rate; the source's rate is kept");
    return boost::rational<std::int64_t>(0, 1);
}

std::string ConvertationSettingsController::GetAudioChannelLayout() const
{
    return App::ReadSetting(*m_impl->store, AudioChannelLayoutKey, std::string());
}

double ConvertationSettingsController::GetAudioSampleRate() const
{
    const double rate = App::ReadSetting(*m_impl->store, AudioSampleRateKey, 0.0);
    // Turns away infinities as well as NaN.
    if (std::isfinite(rate))
        return rate;
    App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, AudioSampleRateKey,
                                  "the stored sample rate is not a number; the source's rate is kept");
    return 0.0;
}
}
