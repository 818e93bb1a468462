#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "SettingsController/ISettingsWatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class ProductSettings;
class IUiSettings;
class CaptureGeneralSettings;
class PathsSettings;
class CaptureFinishActionSettings;
class ConvertationSettings;
class HotkeySettings;
class CaptureVideoSettings;
class CaptureAudioSettings;
class IApplicationSettingsManager;
class CaptureWebCameraSettings;
class CaptureStreamingSettings;
class CaptureCursorSettings;
class CaptureKeyboardSettings;
class WatermarkSettings;
class SchedulerSettings;
class ILaunchAtLogin;
class IAccelerationSwitch;

// Holds the edits the settings dialog reports until the dialog closes.
//
// Each report is compared with the value the settings object holds at that moment: an equal
// value drops the pending change of that setting, a different one records (or replaces) one
// pending change under the setting's key. SaveChanges() applies them in ascending key order;
// DiscardChanges() drops them. The interface language and the extended-logs switch take effect
// at once. The controller observes nothing and notifies nobody; GUI thread only.
class SettingsController : public ISettingsWatcher
{
public:
    // The last two collaborators stand for launch at login and the media framework's accelerator
    // switch; while either is null, the reports that need it are logged and dropped.
    SettingsController(const std::shared_ptr<ProductSettings>& product, const std::shared_ptr<IUiSettings>& ui,
                       const std::shared_ptr<CaptureGeneralSettings>& captureGeneral,
                       const std::shared_ptr<PathsSettings>& paths,
                       const std::shared_ptr<CaptureFinishActionSettings>& captureFinishAction,
                       const std::shared_ptr<ConvertationSettings>& convertation,
                       const std::shared_ptr<HotkeySettings>& hotkeys,
                       const std::shared_ptr<CaptureVideoSettings>& captureVideo,
                       const std::shared_ptr<CaptureAudioSettings>& captureAudio,
                       const std::shared_ptr<IApplicationSettingsManager>& applicationStore,
                       const std::shared_ptr<CaptureWebCameraSettings>& captureWebCamera,
                       const std::shared_ptr<CaptureStreamingSettings>& captureStreaming,
                       const std::shared_ptr<CaptureCursorSettings>& captureCursor,
                       const std::shared_ptr<CaptureKeyboardSettings>& captureKeyboard,
                       const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                       const std::shared_ptr<WatermarkSettings>& watermark,
                       const std::shared_ptr<SchedulerSettings>& scheduler,
                       const std::shared_ptr<ILaunchAtLogin>& launchAtLogin,
                       const std::shared_ptr<IAccelerationSwitch>& accelerationSwitch);
    // Drops the pending changes without applying them.
    ~SettingsController() override;

    // Applies every pending change in ascending key order. Each change that was applied is
    // removed. A change that throws stays pending, the walk goes on with the next key, and once
    // all were tried the first failure is rethrown (every failure is logged); the map then holds
    // only the changes that failed, so a later SaveChanges retries exactly those.
    void SaveChanges();
    void DiscardChanges();
    // The keys of the pending changes, in the order SaveChanges applies them.
    std::vector<std::string> GetPendingKeys() const;

    // IUiSettingsObserver
    void OnShowCountdownChanged(bool show) override;
    void OnCaptureFrameBlinkingDisabledChanged(bool disabled) override;
    void OnShowCapturePanelChanged(bool show) override;
    void OnSoundNotificationEnabledChanged(bool enabled) override;
    void OnOpenActionOnVideoFastCaptureFinishChanged(OpenActionForFastCapture action) override;
    void OnOpenActionOnPhotoFastCaptureFinishChanged(OpenActionForFastCapture action) override;
    void OnSelectingWindowPanesEnabledChanged(bool enabled) override;
    // ISettingsWatcher
    void OnLocaleChanged(const std::string& locale) override;
    void OnSoftwareOpenglChanged(bool software) override;
    void OnAccelerationStateChanged(int type, bool enabled) override;
    // IPathsSettingsObserver
    void ResultFolderPathChanged(const QString& path) override;
    void ScreenshotFolderPathChanged(const QString& path) override;
    void OnScreenshotFileExtChanged(const QString& extension) override;
    void UserSelectedSavePathChanged(const QString& path) override;
    void UserSelectedScreenshotPathChanged(const QString& path) override;
    // ICaptureFinishActionSettingsObserver
    void OnCaptureFinishActionChanged(PowerAction action) override;
    void OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>& action) override;
    // IHotkeySettingsObserver
    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence) override;
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence) override;
    void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) override;
    void OnHotkeyEnableStateChanged(bool enabled) override;
    // IProductSettingsObserver
    void AutoUpdateCheckEnabledChanged(bool enabled) override;
    void DownloadUpdatesInBackgroundChanged(bool enabled) override;
    void AllowSendStatisticsChanged(bool allowed) override;
    void AutoStartEnabledChanged(bool enabled) override;
    void CurrentLocaleChanged(const std::string& locale) override;
    void ExtendedLogsEnabledChanged(bool enabled) override;
    // ICaptureAudioSettingsObserver
    void OnAudioQualityChanged(Korvel::AudIO::AudioQuality quality) override;
    void OnMicrophoneEnableChanged(bool enabled) override;
    void OnSystemAudioEnableChanged(bool enabled) override;
    void OnMicrophoneVolumeChanged(double volume) override;
    void OnSystemVolumeChanged(double volume) override;
    void OnMicrophoneUidsChanged(const QStringList& uids) override;
    // IConvertationSettingsObserver
    void OnDurodAveduEnabledChanged(bool enabled) override;
    void OnDeleteProjectAfterConversionChanged(bool enabled) override;
    void OnScreenshotQualityChanged(int quality) override;
    // ICaptureVideoSettingsObserver
    void OnSelectedVideoCodecChanged(VideoCodecId codecId) override;
    void OnVideoCodecSettingsChanged(const VideoCodecSettings& settings) override;
    void OnUserCaptureSelectedAreaChanged(const QRect& area) override;
    void OnFrameRateChanged(double frameRate) override;
    void OnFrameSizeChanged(FrameSizeId frameSize) override;
    void OnResizeMethodChanged(ResizeMethod method) override;
    void OnDownscaleHiDPIEnabledChanged(bool enabled) override;
    void OnVideoCaptureMethodChanged(VideoCaptureMethod method) override;
    void OnDesktopCompositionStateChanged(bool needDisabled) override;
    void OnTextureSharingCaptureEnabled(bool enabled) override;
    // ICaptureCursorSettingsObserver
    void OnCursorEnabledChanged(bool enabled) override;
    void OnCursorHighlightEnabledChanged(bool enabled) override;
    void OnCursorHighlightColorChanged(const QColor& color) override;
    void OnCursorHighlightSizeChanged(int size) override;
    void OnClicksHighlightEnabledChanged(bool enabled) override;
    void OnLeftClicksHighlightColorChanged(const QColor& color) override;
    void OnRightClicksHighlightColorChanged(const QColor& color) override;
    void OnUseClickSoundsChanged(bool enabled) override;
    void OnCustomClickDownSoundChanged(const QString& path) override;
    void OnCustomClickDownSoundListChanged(const QStringList& paths) override;
    void OnVolumeClickChanged(int volume) override;
    // ICaptureGeneralSettingsObserver
    void OnStreamsWriteModeChanged(StreamsWriteMode mode) override;
    void OnIndicatorVisibleChanged(bool visible) override;
    // ICaptureKeyboardSettingsObserver
    void OnRecordKeystrokesTypeChanged(TypeRecordKeystrokes type) override;
    // ICaptureWebCameraSettingsObserver
    void OnWebCameraEnableChanged(bool enabled) override;
    void OnWebCameraUIDChanged(const std::string& uid) override;
    void OnWebCameraFrameRateChanged(double frameRate) override;
    void OnWebCameraOutputFrameSizeChanged(const QSize& size) override;
    void OnPIPPositionChanged(PIPPosition position) override;
    void OnPIPSizeChanged(int size) override;
    // ICaptureStreamingSettingsObserver
    void OnStreamingServerChanged(const std::string& server) override;
    void OnStreamingKeyChanged(const std::string& key) override;
    void OnSaveStreamOnDiskEnabledChanged(bool enabled) override;
    // IWatermarkSettingsObserver
    void OnWatermarkVisibleChanged(bool visible) override;
    void OnWatermarkPathChanged(const QString& path) override;
    void OnWatermarkSizeChanged(int size) override;
    void OnWatermarkPositionChanged(PIPPosition position) override;
    // ICaptureSchedulerSettingsObserver
    void OnSchedulerEnabledChanged(bool enabled) override;
    void OnScheduleTimeChanged(const std::vector<RecordTime>& schedule) override;
    // ICaptureDurationLimitSettingsObserver
    void OnDurationLimitEnabledChanged(bool enabled) override;
    void OnDurationLimitChanged(const std::chrono::microseconds& limit) override;

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
