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
const std::string AccelerationKeyPrefix = "UPDATE_ACCELERATION_INFO_";
const std::string FastPresetKeyPrefix = "GlobalHotkeyManager::SetFastPresetKeySequence_";
const std::string IntelHWKey = "ConvertationSettings::SetIntelHWEnabled";
const std::string AutoStartKey = "ProductSettings::SetAutoStartEnabled";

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
        std::uint64_t sequence = 0;
    };

    // An equal report drops the entry of the key; a different one records or replaces it.
    void Record(const std::string& key, bool equalToHeld, Action action)
    {
        if (equalToHeld)
        {
            pending.erase(key);
            return;
        }
        pending[key] = Entry{std::move(action), ++lastSequence};
    }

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
    std::shared_ptr<ILaunchAtLogin> launchAtLogin;
    std::shared_ptr<IAccelerationSwitch> accelerationSwitch;

    // Ordered by plain byte-wise comparison of the keys.
    std::map<std::string, Entry> pending;
    std::uint64_t lastSequence = 0;
};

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

SettingsController::~SettingsController() = default;

void SettingsController::SaveChanges()
{
    Impl& impl = *m_impl;
    std::vector<std::string> keys;
    for (const auto& entry : impl.pending)
        keys.push_back(entry.first);

    std::exception_ptr firstFailure;
    std::set<std::string> failedKeys;
    for (const std::string& key : keys)
    {
        const auto found = impl.pending.find(key);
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
        const auto applied = impl.pending.find(key);
        if (applied != impl.pending.end() && applied->second.sequence == sequence)
            impl.pending.erase(applied);
    }

    for (auto entry = impl.pending.begin(); entry != impl.pending.end();)
        entry = failedKeys.count(entry->first) ? std::next(entry) : impl.pending.erase(entry);
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

void SettingsController::DiscardChanges()
{
    m_impl->pending.clear();
}

std::vector<std::string> SettingsController::GetPendingKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_impl->pending)
        keys.push_back(entry.first);
    return keys;
}

// IUiSettingsObserver

void SettingsController::OnShowCountdownChanged(bool show)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetShowCountdownWindow", show == impl->ui->IsShowCountdownWindow(),
                 [impl, show] { impl->ui->SetShowCountdownWindow(show); });
}

void SettingsController::OnCaptureFrameBlinkingDisabledChanged(bool disabled)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetCaptureFrameBlinkingDisabled", disabled == impl->ui->IsCaptureFrameBlinkingDisabled(),
                 [impl, disabled] { impl->ui->SetCaptureFrameBlinkingDisabled(disabled); });
}

void SettingsController::OnShowCapturePanelChanged(bool show)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetShowCapturePanel", show == impl->ui->IsShowCapturePanel(),
                 [impl, show] { impl->ui->SetShowCapturePanel(show); });
}

void SettingsController::OnSoundNotificationEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetSoundNotificationEnabled", enabled == impl->ui->IsSoundNotificationEnabled(),
                 [impl, enabled] { impl->ui->SetSoundNotificationEnabled(enabled); });
}

void SettingsController::OnOpenActionOnVideoFastCaptureFinishChanged(OpenActionForFastCapture action)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetOpenActionOnVideoFastCaptureFinish",
                 action == impl->ui->GetOpenActionOnVideoFastCaptureFinish(),
                 [impl, action] { impl->ui->SetOpenActionOnVideoFastCaptureFinish(action); });
}

void SettingsController::OnOpenActionOnPhotoFastCaptureFinishChanged(OpenActionForFastCapture)
{
    // No page of the dialog edits it; nothing to buffer.
}

void SettingsController::OnSelectingWindowPanesEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("IUiSettings::SetSelectingWindowPanesEnabled", enabled == impl->ui->IsSelectingWindowPanesEnabled(),
                 [impl, enabled] { impl->ui->SetSelectingWindowPanesEnabled(enabled); });
}

// ISettingsWatcher

void SettingsController::OnLocaleChanged(const std::string& locale)
{
    m_impl->lookAndFeel->SetLocale(locale);
    m_impl->product->SetCurrentLocale(locale);
}

void SettingsController::OnSoftwareOpenglChanged(bool software)
{
    const App::OpenglImplementation requested = software ? App::OpenglSoftware : App::OpenglHardware;
    m_impl->Record(OpenglKey, App::OpenglSwitchHelper::currentImplementation() == requested,
                   [requested] { App::OpenglSwitchHelper::requestImplementationSwitch(requested); });
}

void SettingsController::OnAccelerationStateChanged(int type, bool enabled)
{
    Impl* impl = m_impl.get();
    if (impl->accelerationSwitch)
    {
        impl->Record(AccelerationKeyPrefix + std::to_string(type), false,
                     [impl, type, enabled]
                     { impl->accelerationSwitch->SetAccelerationEnabled(type, enabled, *impl->applicationStore); });
    }
    else
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": hardware accelerators cannot be switched here; accelerator " << type
                     << " is left as it is";
    }
    if (type == IntelAcceleratorType)
        impl->Record(IntelHWKey, enabled == impl->convertation->IsIntelHWEnabled(),
                     [impl, enabled] { impl->convertation->SetIntelHWEnabled(enabled); });
}

// IPathsSettingsObserver

void SettingsController::ResultFolderPathChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("PathsSettings::SetResultsFolderPath", path == impl->paths->GetResultsFolderPath(),
                 [impl, path] { impl->paths->SetResultsFolderPath(path); });
}

void SettingsController::ScreenshotFolderPathChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("PathsSettings::SetScreenshotsFolderPath", path == impl->paths->GetScreenshotsFolderPath(),
                 [impl, path] { impl->paths->SetScreenshotsFolderPath(path); });
}

void SettingsController::OnScreenshotFileExtChanged(const QString& extension)
{
    Impl* impl = m_impl.get();
    impl->Record("PathsSettings::SetScreenshotsFileExt", extension == impl->paths->GetScreenshotsFileExt(),
                 [impl, extension] { impl->paths->SetScreenshotsFileExt(extension); });
}

void SettingsController::UserSelectedSavePathChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("PathsSettings::SetUserSelectedSavePath", path == impl->paths->GetUserSelectedSavePath(),
                 [impl, path] { impl->paths->SetUserSelectedSavePath(path); });
}

void SettingsController::UserSelectedScreenshotPathChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("PathsSettings::SetUserSelectedScreenshotPath", path == impl->paths->GetUserSelectedScreenshotPath(),
                 [impl, path] { impl->paths->SetUserSelectedScreenshotPath(path); });
}

// ICaptureFinishActionSettingsObserver

void SettingsController::OnCaptureFinishActionChanged(PowerAction action)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureFinishActionSettings::SetActionAfterRoutine",
                 action == impl->captureFinishAction->GetCaptureFinishAction(),
                 [impl, action] { impl->captureFinishAction->SetCaptureFinishAction(action); });
}

void SettingsController::OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>&)
{
    // A one-shot override of the recording in progress, not a setting of the dialog.
}

// IHotkeySettingsObserver

void SettingsController::OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::SetGlobalHotkeyStartStopCapture",
                 keySequence == impl->hotkeys->GetGlobalHotkeyStartStopCapture(),
                 [impl, keySequence] { impl->hotkeys->SetGlobalHotkeyStartStopCapture(keySequence); });
}

void SettingsController::OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::SetGlobalHotkeyStartStopStreaming",
                 keySequence == impl->hotkeys->GetGlobalHotkeyStartStopStreaming(),
                 [impl, keySequence] { impl->hotkeys->SetGlobalHotkeyStartStopStreaming(keySequence); });
}

void SettingsController::OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::SetGlobalHotkeyPauseResumeCapture",
                 keySequence == impl->hotkeys->GetGlobalHotkeyPauseResumeCapture(),
                 [impl, keySequence] { impl->hotkeys->SetGlobalHotkeyPauseResumeCapture(keySequence); });
}

void SettingsController::OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::SetGlobalHotkeyTakeScreenshot",
                 keySequence == impl->hotkeys->GetGlobalHotkeyTakeScreenshot(),
                 [impl, keySequence] { impl->hotkeys->SetGlobalHotkeyTakeScreenshot(keySequence); });
}

void SettingsController::OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::SetGlobalHotkeyShowHideOvelays",
                 keySequence == impl->hotkeys->GetGlobalHotkeyShowHideOvelays(),
                 [impl, keySequence] { impl->hotkeys->SetGlobalHotkeyShowHideOvelays(keySequence); });
}

void SettingsController::OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence)
{
    Impl* impl = m_impl.get();
    impl->Record(FastPresetKeyPrefix + presetId, keySequence == impl->hotkeys->GetHotkeyForFastPreset(presetId),
                 [impl, presetId, keySequence] { impl->hotkeys->SetHotkeyForFastPreset(presetId, keySequence); });
}

void SettingsController::OnHotkeyEnableStateChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("HotkeySettings::EnableHotkeys", enabled == impl->hotkeys->HotkeysEnabled(),
                 [impl, enabled] { impl->hotkeys->EnableHotkeys(enabled); });
}

// IProductSettingsObserver

void SettingsController::AutoUpdateCheckEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("ProductSettings::SetAutoUpdateCheckEnabled", enabled == impl->product->IsAutoUpdateCheckEnabled(),
                 [impl, enabled] { impl->product->SetAutoUpdateCheckEnabled(enabled); });
}

void SettingsController::DownloadUpdatesInBackgroundChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("ProductSettings::SetDownloadUpdatesInBackground",
                 enabled == impl->product->IsDownloadUpdatesInBackground(),
                 [impl, enabled] { impl->product->SetDownloadUpdatesInBackground(enabled); });
}

void SettingsController::AllowSendStatisticsChanged(bool allowed)
{
    Impl* impl = m_impl.get();
    impl->Record("ProductSettings::SetAllowSendStatistics", allowed == impl->product->IsAllowSendStatistics(),
                 [impl, allowed] { impl->product->SetAllowSendStatistics(allowed); });
}

void SettingsController::AutoStartEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    if (!impl->launchAtLogin)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": launch at login is not available here; the choice is dropped";
        return;
    }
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
                         LOG(ERROR) << AutoStartFailurePrefix << ": " << error.what();
                     }
                 });
}

void SettingsController::CurrentLocaleChanged(const std::string&)
{
    // The language is reported through OnLocaleChanged, which applies it at once.
}

void SettingsController::ExtendedLogsEnabledChanged(bool enabled)
{
    if (enabled != m_impl->product->IsExtendedLogsEnabled())
        m_impl->product->SetExtendedLogsEnabled(enabled);
}

// ICaptureAudioSettingsObserver

void SettingsController::OnAudioQualityChanged(Korvel::AudIO::AudioQuality quality)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetAudioQuality", quality == impl->captureAudio->GetAudioQuality(),
                 [impl, quality] { impl->captureAudio->SetAudioQuality(quality); });
}

void SettingsController::OnMicrophoneEnableChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetMicrophoneEnabled", enabled == impl->captureAudio->IsMicrophoneEnabled(),
                 [impl, enabled] { impl->captureAudio->SetMicrophoneEnabled(enabled); });
}

void SettingsController::OnSystemAudioEnableChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetSystemAudioEnabled", enabled == impl->captureAudio->IsSystemAudioEnabled(),
                 [impl, enabled] { impl->captureAudio->SetSystemAudioEnabled(enabled); });
}

void SettingsController::OnMicrophoneVolumeChanged(double volume)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetMicrophoneVolume", volume == impl->captureAudio->GetMicrophoneVolume(),
                 [impl, volume] { impl->captureAudio->SetMicrophoneVolume(volume); });
}

void SettingsController::OnSystemVolumeChanged(double volume)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetSystemVolume", volume == impl->captureAudio->GetSystemVolume(),
                 [impl, volume] { impl->captureAudio->SetSystemVolume(volume); });
}

void SettingsController::OnMicrophoneUidsChanged(const QStringList& uids)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureAudioSettings::SetMicrophoneUids", uids == impl->captureAudio->GetMicrophoneUids(),
                 [impl, uids] { impl->captureAudio->SetMicrophoneUids(uids); });
}

// IConvertationSettingsObserver

void SettingsController::OnDurodAveduEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("ConvertationSettings::SetVelocopyEnabled", enabled == impl->convertation->IsVelocopyEnabled(),
                 [impl, enabled] { impl->convertation->SetVelocopyEnabled(enabled); });
}

void SettingsController::OnDeleteProjectAfterConversionChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("ConvertationSettings::SetDeleteProjectAfterConversion",
                 enabled == impl->convertation->IsDeleteProjectAfterConversion(),
                 [impl, enabled] { impl->convertation->SetDeleteProjectAfterConversion(enabled); });
}

void SettingsController::OnScreenshotQualityChanged(int quality)
{
    Impl* impl = m_impl.get();
    impl->Record("ConvertationSettings::SetScreenshotQuality", quality == impl->convertation->GetScreenshotQuality(),
                 [impl, quality] { impl->convertation->SetScreenshotQuality(quality); });
}

// ICaptureVideoSettingsObserver

void SettingsController::OnSelectedVideoCodecChanged(VideoCodecId)
{
    // No page of the dialog chooses the codec; nothing to buffer.
}

void SettingsController::OnVideoCodecSettingsChanged(const VideoCodecSettings& settings)
{
    Impl* impl = m_impl.get();
    const std::unique_ptr<VideoCodecSettings> held(impl->captureVideo->GetSelectedVideoCodecSettings());
    const bool equal = held && *held == settings;
    if (equal)
    {
        impl->Record("CaptureVideoSettings::SetVideoCodecSettings", true, nullptr);
        return;
    }
    const std::shared_ptr<const VideoCodecSettings> copy(settings.Clone());
    impl->Record("CaptureVideoSettings::SetVideoCodecSettings", false,
                 [impl, copy] { impl->captureVideo->SetVideoCodecSettings(*copy); });
}

void SettingsController::OnUserCaptureSelectedAreaChanged(const QRect& area)
{
    Impl* impl = m_impl.get();
    const QRect held = impl->captureVideo->GetUserCaptureSelectedArea();
    const bool equal = area.left() == held.left() && area.top() == held.top() && area.right() == held.right() &&
                       area.bottom() == held.bottom();
    impl->Record("CaptureVideoSettings::SetUserCaptureSelectedArea", equal,
                 [impl, area] { impl->captureVideo->SetUserCaptureSelectedArea(area); });
}

void SettingsController::OnFrameRateChanged(double frameRate)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetFrameRate", frameRate == impl->captureVideo->GetFrameRate(),
                 [impl, frameRate] { impl->captureVideo->SetFrameRate(frameRate); });
}

void SettingsController::OnFrameSizeChanged(FrameSizeId frameSize)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetFrameSizeId", frameSize == impl->captureVideo->GetFrameSizeId(),
                 [impl, frameSize] { impl->captureVideo->SetFrameSizeId(frameSize); });
}

void SettingsController::OnResizeMethodChanged(ResizeMethod)
{
    // No page of the dialog chooses the resize method; nothing to buffer.
}

void SettingsController::OnDownscaleHiDPIEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetDownscaleHiDPIEnabled",
                 enabled == impl->captureVideo->IsDownscaleHiDPIEnabled(),
                 [impl, enabled] { impl->captureVideo->SetDownscaleHiDPIEnabled(enabled); });
}

void SettingsController::OnVideoCaptureMethodChanged(VideoCaptureMethod method)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetVideoCaptureMethod", method == impl->captureVideo->GetVideoCaptureMethod(),
                 [impl, method] { impl->captureVideo->SetVideoCaptureMethod(method); });
}

void SettingsController::OnDesktopCompositionStateChanged(bool needDisabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetDesktopCompositionNeedDisabled",
                 needDisabled == impl->captureVideo->IsDesktopCompositionNeedDisabled(),
                 [impl, needDisabled] { impl->captureVideo->SetDesktopCompositionNeedDisabled(needDisabled); });
}

void SettingsController::OnTextureSharingCaptureEnabled(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureVideoSettings::SetTextureSharingCaptureEnabled",
                 enabled == impl->captureVideo->IsTextureSharingCaptureEnabled(),
                 [impl, enabled] { impl->captureVideo->SetTextureSharingCaptureEnabled(enabled); });
}

// ICaptureCursorSettingsObserver

void SettingsController::OnCursorEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCursorEnabled", enabled == impl->captureCursor->IsCursorEnabled(),
                 [impl, enabled] { impl->captureCursor->SetCursorEnabled(enabled); });
}

void SettingsController::OnCursorHighlightEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCursorHighlightEnabled",
                 enabled == impl->captureCursor->IsCursorHighlightEnabled(),
                 [impl, enabled] { impl->captureCursor->SetCursorHighlightEnabled(enabled); });
}

void SettingsController::OnCursorHighlightColorChanged(const QColor& color)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCursorHighlightColor",
                 color == impl->captureCursor->GetCursorHighlightColor(),
                 [impl, color] { impl->captureCursor->SetCursorHighlightColor(color); });
}

void SettingsController::OnCursorHighlightSizeChanged(int size)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCursorHighlightSize", size == impl->captureCursor->GetCursorHighlightSize(),
                 [impl, size] { impl->captureCursor->SetCursorHighlightSize(size); });
}

void SettingsController::OnClicksHighlightEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetClicksHighlightEnabled",
                 enabled == impl->captureCursor->IsClicksHighlightEnabled(),
                 [impl, enabled] { impl->captureCursor->SetClicksHighlightEnabled(enabled); });
}

void SettingsController::OnLeftClicksHighlightColorChanged(const QColor& color)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetLeftClicksHighlightColor",
                 color == impl->captureCursor->GetLeftClicksHighlightColor(),
                 [impl, color] { impl->captureCursor->SetLeftClicksHighlightColor(color); });
}

void SettingsController::OnRightClicksHighlightColorChanged(const QColor& color)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetRightClicksHighlightColor",
                 color == impl->captureCursor->GetRightClicksHighlightColor(),
                 [impl, color] { impl->captureCursor->SetRightClicksHighlightColor(color); });
}

void SettingsController::OnUseClickSoundsChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetUseClickSounds", enabled == impl->captureCursor->IsUseClickSoundsEnabled(),
                 [impl, enabled] { impl->captureCursor->SetUseClickSounds(enabled); });
}

void SettingsController::OnCustomClickDownSoundChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCustomClickDownSound",
                 path == impl->captureCursor->GetCustomClickDownSound(),
                 [impl, path] { impl->captureCursor->SetCustomClickDownSound(path); });
}

void SettingsController::OnCustomClickDownSoundListChanged(const QStringList& paths)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureCursorSettings::SetCustomClickDownSoundList",
                 paths == impl->captureCursor->GetCustomClickDownSoundList(),
                 [impl, paths] { impl->captureCursor->SetCustomClickDownSoundList(paths); });
}

void SettingsController::OnVolumeClickChanged(int)
{
    // No page of the dialog sets the click volume; nothing to buffer.
}

// ICaptureGeneralSettingsObserver

void SettingsController::OnStreamsWriteModeChanged(StreamsWriteMode mode)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureGeneralSettings::SetStreamsWriteMode", mode == impl->captureGeneral->GetStreamsWriteMode(),
                 [impl, mode] { impl->captureGeneral->SetStreamsWriteMode(mode); });
}

void SettingsController::OnIndicatorVisibleChanged(bool)
{
    // No page of the dialog shows the indicator switch; nothing to buffer.
}

// ICaptureKeyboardSettingsObserver

void SettingsController::OnRecordKeystrokesTypeChanged(TypeRecordKeystrokes type)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureKeyboardSettings::SetTypeRecordKeystrokes",
                 type == impl->captureKeyboard->GetTypeRecordKeystrokes(),
                 [impl, type] { impl->captureKeyboard->SetTypeRecordKeystrokes(type); });
}

// ICaptureWebCameraSettingsObserver

void SettingsController::OnWebCameraEnableChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureWebCameraSettings::SetWebCameraEnabled",
                 enabled == impl->captureWebCamera->IsWebCameraEnabled(),
                 [impl, enabled] { impl->captureWebCamera->SetWebCameraEnabled(enabled); });
}

void SettingsController::OnWebCameraUIDChanged(const std::string& uid)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureWebCameraSettings::SetWebCameraUid", uid == impl->captureWebCamera->GetWebCameraUid(),
                 [impl, uid] { impl->captureWebCamera->SetWebCameraUid(uid); });
}

void SettingsController::OnWebCameraFrameRateChanged(double frameRate)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureWebCameraSettings::SetFrameRate", frameRate == impl->captureWebCamera->GetFrameRate(),
                 [impl, frameRate] { impl->captureWebCamera->SetFrameRate(frameRate); });
}

void SettingsController::OnWebCameraOutputFrameSizeChanged(const QSize& size)
{
    Impl* impl = m_impl.get();
    const QSize held = impl->captureWebCamera->GetOutputFrameSize();
    impl->Record("CaptureWebCameraSettings::SetOutputFrameSize",
                 size.width() == held.width() && size.height() == held.height(),
                 [impl, size] { impl->captureWebCamera->SetOutputFrameSize(size); });
}

void SettingsController::OnPIPPositionChanged(PIPPosition position)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureWebCameraSettings::SetCameraPosition",
                 position == impl->captureWebCamera->GetWebCameraPosition(),
                 [impl, position] { impl->captureWebCamera->SetCameraPosition(position); });
}

void SettingsController::OnPIPSizeChanged(int size)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureWebCameraSettings::SetResultPiPSize", size == impl->captureWebCamera->GetResultPiPSize(),
                 [impl, size] { impl->captureWebCamera->SetResultPiPSize(size); });
}

// ICaptureStreamingSettingsObserver

void SettingsController::OnStreamingServerChanged(const std::string& server)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureStreamingSettings::SetStreamingServer", server == impl->captureStreaming->GetStreamingServer(),
                 [impl, server] { impl->captureStreaming->SetStreamingServer(server); });
}

void SettingsController::OnStreamingKeyChanged(const std::string& key)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureStreamingSettings::SetStreamingKey", key == impl->captureStreaming->GetStreamingKey(),
                 [impl, key] { impl->captureStreaming->SetStreamingKey(key); });
}

void SettingsController::OnSaveStreamOnDiskEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureStreamingSettings::SetSaveStreamOnDiskEnabled",
                 enabled == impl->captureStreaming->IsSaveStreamOnDiskEnabled(),
                 [impl, enabled] { impl->captureStreaming->SetSaveStreamOnDiskEnabled(enabled); });
}

// IWatermarkSettingsObserver (kept under the labels of the general capture settings)

void SettingsController::OnWatermarkVisibleChanged(bool visible)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureGeneralSettings::SetWatermarkVisible", visible == impl->watermark->IsWatermarkVisible(),
                 [impl, visible] { impl->watermark->SetWatermarkVisible(visible); });
}

void SettingsController::OnWatermarkPathChanged(const QString& path)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureGeneralSettings::SetWatermarkPath", path == impl->watermark->GetWatermarkPath(),
                 [impl, path] { impl->watermark->SetWatermarkPath(path); });
}

void SettingsController::OnWatermarkSizeChanged(int size)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureGeneralSettings::SetWatermarkSize",
                 static_cast<double>(size) == impl->watermark->GetWatermarkSize(),
                 [impl, size] { impl->watermark->SetWatermarkSize(size); });
}

void SettingsController::OnWatermarkPositionChanged(PIPPosition position)
{
    Impl* impl = m_impl.get();
    impl->Record("CaptureGeneralSettings::SetWatermarkPosition", position == impl->watermark->GetWatermarkPosition(),
                 [impl, position] { impl->watermark->SetWatermarkPosition(position); });
}

// ICaptureSchedulerSettingsObserver

void SettingsController::OnSchedulerEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("SchedulerSettings::SetSchedulerEnabled", enabled == impl->scheduler->IsSchedulerEnabled(),
                 [impl, enabled] { impl->scheduler->SetSchedulerEnabled(enabled); });
}

void SettingsController::OnScheduleTimeChanged(const std::vector<RecordTime>& schedule)
{
    Impl* impl = m_impl.get();
    impl->Record("SchedulerSettings::SetSchedule", schedule == impl->scheduler->GetSchedule(),
                 [impl, schedule] { impl->scheduler->SetSchedule(schedule); });
}

// ICaptureDurationLimitSettingsObserver

void SettingsController::OnDurationLimitEnabledChanged(bool enabled)
{
    Impl* impl = m_impl.get();
    impl->Record("SchedulerSettings::SetDurationLimitEnabled", enabled == impl->scheduler->IsDurationLimitEnabled(),
                 [impl, enabled] { impl->scheduler->SetDurationLimitEnabled(enabled); });
}

void SettingsController::OnDurationLimitChanged(const std::chrono::microseconds& limit)
{
    Impl* impl = m_impl.get();
    impl->Record("SchedulerSettings::SetDurationLimit", limit.count() == impl->scheduler->GetDurationLimit().count(),
                 [impl, limit] { impl->scheduler->SetDurationLimit(limit); });
}
}
