/*
 * Buffers the edits reported by the settings dialog until they are saved or dropped. A buffered
 * report goes through Record, which either stores an action in the pending map or removes the one
 * already there. SaveChanges runs the stored actions in key order and keeps those that throw for
 * another try, while DiscardChanges forgets them all. Plain settings get their report operations
 * from the table in RecordedSettings.h; the others are written out after it. Locale and extended
 * logs bypass the buffer and are applied at once.
 */
#include "SettingsController/SettingsController.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureStreamingSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "RecordedSettings.h"
#include "SettingsController/IAccelerationSwitch.h"
#include "SettingsController/ILaunchAtLogin.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <glog/logging.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
const std::string OpenglKey = "App::OpenglSwitchHelper::requireSwitch";
// The accelerator type is appended, so types 1 and 2 are buffered apart, as
// UPDATE_ACCELERATION_INFO_1 and UPDATE_ACCELERATION_INFO_2.
const std::string AccelerationKeyPrefix = "UPDATE_ACCELERATION_INFO_";
const std::string FastPresetKeyPrefix = "GlobalHotkeyManager::SetFastPresetKeySequence_";
const std::string IntelHWKey = "ConvertationSettings::SetIntelHWEnabled";
const std::string AutoStartKey = "ProductSettings::SetAutoStartEnabled";
const std::string VideoCodecSettingsKey = "CaptureVideoSettings::SetVideoCodecSettings";

// The accelerator whose state the conversion settings also keep, as their Intel flag.
constexpr int IntelAcceleratorType = 1;

// The launch-at-login failure line, written as the program has always written it.
constexpr char AutoStartFailurePrefix[] =
    "auto Korvel::Rv::SettingsController::AutoStartEnabledChanged(bool)::(anonymous class)::operator()(const bool) "
    "const";
}

struct SettingsController::Impl
{
    using Action = std::function<void()>;

    struct Entry
    {
        Action action;
        // Number of the report that made this entry; SaveChanges compares it to tell whether the
        // entry was replaced while its action ran.
        std::uint64_t sequence = 0;
    };

    // An equal report drops the entry of the key; a different one records or replaces it.
    void Record(const std::string& key, bool equalToHeld, Action action)
    {
        // With a held value of true, a report of false stores an action and a following report of
        // true removes it, so an edit taken back leaves nothing to save.
        if (equalToHeld)
        {
            pending.erase(key);
            return;
        }
        // The counter is not reset by a save or a discard, so a replacement has a different number
        // from the entry it replaces.
        pending[key] = Entry{std::move(action), ++lastSequence};
    }

    // Records a report of a setting of the table: `read` gives the held value of `settings`,
    // `write` applies the reported one. The settings object lives as long as this object.
    template <class Settings, class Value, class Read, class Write>
    void Report(const std::string& key, Settings& settings, const Value& value, Read read, Write write)
    {
        // The action may run long after the report, so it keeps a pointer to the settings object
        // and its own copy of the value, not the caller's reference.
        Settings* target = &settings;
        // The held value is read now, at report time; a save does not compare again.
        Record(key, value == read(settings), [target, value, write] { write(*target, value); });
    }

    // The constructor fills these fields by position, so their order must match its initializer
    // list.
    NotNull<std::shared_ptr<ProductSettings>> product;
    NotNull<std::shared_ptr<IUiSettings>> ui;
    NotNull<std::shared_ptr<CaptureGeneralSettings>> captureGeneral;
    NotNull<std::shared_ptr<PathsSettings>> paths;
    NotNull<std::shared_ptr<CaptureFinishActionSettings>> captureFinishAction;
    NotNull<std::shared_ptr<ConvertationSettings>> convertation;
    NotNull<std::shared_ptr<HotkeySettings>> hotkeys;
    NotNull<std::shared_ptr<CaptureVideoSettings>> captureVideo;
    NotNull<std::shared_ptr<CaptureAudioSettings>> captureAudio;
    NotNull<std::shared_ptr<IApplicationSettingsManager>> applicationStore;
    NotNull<std::shared_ptr<CaptureWebCameraSettings>> captureWebCamera;
    NotNull<std::shared_ptr<CaptureStreamingSettings>> captureStreaming;
    NotNull<std::shared_ptr<CaptureCursorSettings>> captureCursor;
    NotNull<std::shared_ptr<CaptureKeyboardSettings>> captureKeyboard;
    NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    NotNull<std::shared_ptr<WatermarkSettings>> watermark;
    NotNull<std::shared_ptr<SchedulerSettings>> scheduler;
    // These two may be null, and the reports that use them check for that first.
    std::shared_ptr<ILaunchAtLogin> launchAtLogin;
    std::shared_ptr<IAccelerationSwitch> accelerationSwitch;

    // Ordered by plain byte-wise comparison of the keys.
    std::map<std::string, Entry> pending;
    std::uint64_t lastSequence = 0;
};

// The last two initializers give an empty pending map and a counter of 0, so the first stored
// entry gets sequence 1.
SettingsController::SettingsController(
    const std::shared_ptr<ProductSettings>& product, const std::shared_ptr<IUiSettings>& ui,
    const std::shared_ptr<CaptureGeneralSettings>& captureGeneral, const std::shared_ptr<PathsSettings>& paths,
    const std::shared_ptr<CaptureFinishActionSettings>& captureFinishAction,
    const std::shared_ptr<ConvertationSettings>& convertation, const std::shared_ptr<HotkeySettings>& hotkeys,
    const std::shared_ptr<CaptureVideoSettings>& captureVideo,
    const std::shared_ptr<CaptureAudioSettings>& captureAudio,
    const std::shared_ptr<IApplicationSettingsManager>& applicationStore,
    const std::shared_ptr<CaptureWebCameraSettings>& captureWebCamera,
    const std::shared_ptr<CaptureStreamingSettings>& captureStreaming,
    const std::shared_ptr<CaptureCursorSettings>& captureCursor,
    const std::shared_ptr<CaptureKeyboardSettings>& captureKeyboard,
    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, const std::shared_ptr<WatermarkSettings>& watermark,
    const std::shared_ptr<SchedulerSettings>& scheduler, const std::shared_ptr<ILaunchAtLogin>& launchAtLogin,
    const std::shared_ptr<IAccelerationSwitch>& accelerationSwitch)
    : m_impl(new Impl{product,
                      ui,
                      captureGeneral,
                      paths,
                      captureFinishAction,
                      convertation,
                      hotkeys,
                      captureVideo,
                      captureAudio,
                      applicationStore,
                      captureWebCamera,
                      captureStreaming,
                      captureCursor,
                      captureKeyboard,
                      lookAndFeel,
                      watermark,
                      scheduler,
                      launchAtLogin,
                      accelerationSwitch,
                      {},
                      0})
{
}

// Impl is a complete type here, so m_impl can delete it. Edits still pending are dropped without
// being applied.
SettingsController::~SettingsController() = default;

// One action that throws does not stop the others; the first failure is thrown again once the
// remaining keys have been tried. After a return without an exception nothing is pending.
void SettingsController::SaveChanges()
{
    Impl& impl = *m_impl;
    // The keys are copied first because an action may report back and add or erase entries, which
    // could invalidate an iterator over the map itself.
    std::vector<std::string> keys;
    for (const auto& entry : impl.pending)
        keys.push_back(entry.first);

    std::exception_ptr firstFailure;
    std::set<std::string> failedKeys;
    for (const std::string& key : keys)
    {
        const auto found = impl.pending.find(key);
        // An earlier action may have led to a report equal to the held value, which erased this
        // entry. If it replaced the entry instead, the newer action is the one that runs.
        if (found == impl.pending.end())
            continue;
        // The action runs from a copy: what it sets may report back and replace its entry.
        const Impl::Action action = found->second.action;
        const std::uint64_t sequence = found->second.sequence;
        try
        {
            action();
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": applying " << key << " failed, it stays pending: " << error.what();
            failedKeys.insert(key);
            // Only the first failure, in key order, is kept for the caller; later ones appear just
            // in the log.
            if (!firstFailure)
                firstFailure = std::current_exception();
            continue;
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": applying " << key << " failed, it stays pending";
            failedKeys.insert(key);
            if (!firstFailure)
                firstFailure = std::current_exception();
            continue;
        }
        // Looked up again because the action may have erased its own entry, leaving the earlier
        // iterator dangling. An entry replaced meanwhile has another sequence and is not erased
        // here.
        const auto applied = impl.pending.find(key);
        if (applied != impl.pending.end() && applied->second.sequence == sequence)
            impl.pending.erase(applied);
    }

    // Entries that the actions themselves reported during the save are dropped here too, so only
    // keys whose action threw can remain.
    for (auto entry = impl.pending.begin(); entry != impl.pending.end();)
        entry = failedKeys.count(entry->first) ? std::next(entry) : impl.pending.erase(entry);
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void SettingsController::DiscardChanges()
{
    // Only unsaved actions are removed: a locale or extended logs change has already been applied
    // and is not undone.
    m_impl->pending.clear();
}

// Returns a copy in byte order of the keys, so later reports do not alter the list the caller
// holds.
std::vector<std::string> SettingsController::GetPendingKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_impl->pending)
        keys.push_back(entry.first);
    return keys;
}

// The settings of the table: each report operation is defined by its row.

#define DEFINE_RECORDED_SETTING(report, Type, settings, read, write, keyClass) \
    DEFINE_RECORDED_SETTING_KEYED(report, Type, settings, read, write, #keyClass "::" #write)
// The macro above builds the key by stringizing: the row of OnCursorEnabledChanged gives
// "CaptureCursorSettings::SetCursorEnabled". Here read and write are pasted as member names, which
// is why the lambdas are generic: one body fits every settings class.
#define DEFINE_RECORDED_SETTING_KEYED(report, Type, settings, read, write, key) \
    void SettingsController::report(Type value) \
    { \
        m_impl->Report( \
            key, *m_impl->settings, value, [](const auto& held) { return held.read(); }, \
            [](auto& target, const auto& changed) { target.write(changed); }); \
    }
// A row's settings column must name a field of Impl, and its report must be declared in the class
// with the same parameter type, or the expansion does not compile.
RECORDED_SETTINGS(DEFINE_RECORDED_SETTING, DEFINE_RECORDED_SETTING_KEYED)
#undef DEFINE_RECORDED_SETTING
#undef DEFINE_RECORDED_SETTING_KEYED

// Reports that need more than a plain read and write.

void SettingsController::OnLocaleChanged(const std::string& locale)
{
    // If this call throws, the product settings keep their former locale.
    m_impl->lookAndFeel->SetLocale(locale);
    m_impl->product->SetCurrentLocale(locale);
}

void SettingsController::OnSoftwareOpenglChanged(bool software)
{
    const App::OpenglImplementation requested = software ? App::OpenglSoftware : App::OpenglHardware;
    // The comparison is with the implementation current at report time: while hardware is current,
    // a report of false drops the entry and a report of true stores one.
    m_impl->Record(OpenglKey, App::OpenglSwitchHelper::currentImplementation() == requested,
                   [requested] { App::OpenglSwitchHelper::requestImplementationSwitch(requested); });
}

void SettingsController::OnAccelerationStateChanged(int type, bool enabled)
{
    // The actions are stored inside Impl, so a plain pointer back to it is valid whenever
    // SaveChanges runs them.
    Impl* impl = m_impl.get();
    if (impl->accelerationSwitch)
    {
        // No held state is read here, so a report is never dropped as equal: switching type 2 on
        // and then off leaves one entry that switches it off.
        impl->Record(AccelerationKeyPrefix + std::to_string(type), false,
                     [impl, type, enabled]
                     { impl->accelerationSwitch->SetAccelerationEnabled(type, enabled, *impl->applicationStore); });
    }
    else
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": hardware accelerators cannot be switched here; accelerator " << type
                     << " is left as it is";
    }
    // A report for type 1 can leave two entries. ConvertationSettings sorts before
    // UPDATE_ACCELERATION_INFO_, so a save sets the Intel flag before it calls the switch. The
    // flag is recorded even when there is no switch.
    if (type == IntelAcceleratorType)
        impl->Record(IntelHWKey, enabled == impl->convertation->IsIntelHWEnabled(),
                     [impl, enabled] { impl->convertation->SetIntelHWEnabled(enabled); });
}

void SettingsController::OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    // The preset id is part of the key, so each preset has its own pending hotkey. Both strings
    // are captured by value, as the caller's references may be gone by the time of the save.
    impl->Record(FastPresetKeyPrefix + presetId, keySequence == impl->hotkeys->GetHotkeyForFastPreset(presetId),
                 [impl, presetId, keySequence] { impl->hotkeys->SetHotkeyForFastPreset(presetId, keySequence); });
}

void SettingsController::AutoStartEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    if (!impl->launchAtLogin)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": launch at login is not available here; the choice is dropped";
        return;
    }
    // The registration state is asked for at report time, so choosing what is already in force
    // leaves nothing pending.
    impl->Record(AutoStartKey, enabled == impl->launchAtLogin->IsInStartup(),
                 [impl, enabled]
                 {
                     try
                     {
                         if (enabled)
                             impl->launchAtLogin->AddToStartup();
                         else
                             impl->launchAtLogin->RemoveFromStartup();
                     }
                     catch (const std::runtime_error& error)
                     {
                         // A std::runtime_error ends here, so SaveChanges takes the action as done
                         // and drops the entry instead of keeping it for a retry. Other exceptions
                         // do reach SaveChanges.
                         LOG(ERROR) << AutoStartFailurePrefix << ": " << error.what();
                     }
                 });
}

void SettingsController::ExtendedLogsEnabledChanged(bool enabled)
{
    // An unchanged value is not written again.
    if (enabled != m_impl->product->IsExtendedLogsEnabled())
        m_impl->product->SetExtendedLogsEnabled(enabled);
}

void SettingsController::OnVideoCodecSettingsChanged(const VideoCodecSettings& settings)
{
    Impl* impl = m_impl.get();
    const std::unique_ptr<VideoCodecSettings> held(impl->captureVideo->GetSelectedVideoCodecSettings());
    // No held codec settings counts as different, so the first choice is recorded.
    const bool equal = held && *held == settings;
    if (equal)
    {
        // The empty action is never stored or called: with an equal report Record erases the entry
        // and returns.
        impl->Record(VideoCodecSettingsKey, true, nullptr);
        return;
    }
    // The clone outlives the caller's reference. It is held by a shared_ptr because std::function
    // needs a copyable callable, and SaveChanges copies the action before running it.
    const std::shared_ptr<const VideoCodecSettings> copy(settings.Clone());
    impl->Record(VideoCodecSettingsKey, false, [impl, copy] { impl->captureVideo->SetVideoCodecSettings(*copy); });
}

// Reports that no page of the dialog makes: nothing to buffer.

void SettingsController::OnOpenActionOnPhotoFastCaptureFinishChanged(OpenActionForFastCapture) {}
// A one-shot override of the recording in progress, not a setting of the dialog.
void SettingsController::OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>&) {}
// The language is reported through OnLocaleChanged, which applies it at once.
void SettingsController::CurrentLocaleChanged(const std::string&) {}
void SettingsController::OnSelectedVideoCodecChanged(VideoCodecId) {}
void SettingsController::OnResizeMethodChanged(ResizeMethod) {}
void SettingsController::OnVolumeClickChanged(int) {}
void SettingsController::OnIndicatorVisibleChanged(bool) {}
}
