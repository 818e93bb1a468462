/*
 * Turns settings notifications into a list of plain strings that a test can compare in one go.
 * Each override joins its own name, spelled out by hand, with the Text() form of its argument and
 * hands the result to Record(), which appends it to one shared list. The list therefore shows
 * which notifications came, with what value, in which order and how often. The argument's static
 * type picks the Text() overload, so a value type that no overload accepts has to get one in
 * ValueText.h before it can be recorded here.
 */
#pragma once

#include "Korvel/Rv/UserSettings/IUiSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IPathsSettingsObserver.h"
#include "Korvel/Rv/UserSettings/ICaptureFinishActionSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"
#include "Korvel/Rv/UserSettings/IProductSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureAudioSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IConvertationSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureVideoSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureCursorSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureGeneralSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureKeyboardSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureWebCameraSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/ICaptureStreamingSettingsObserver.h"
#include "Korvel/Rv/UserSettings/IWatermarkSettingsObserver.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettingsObserver.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettingsObserver.h"
#include "Korvel/Testing/Settings/ValueText.h"

#include <string>
#include <vector>

namespace Korvel::Testing
{
using Rv::FrameSizeId;
using Rv::OpenActionForFastCapture;
using Rv::PIPPosition;
using Rv::PowerAction;
using Rv::RecordTime;
using Rv::ResizeMethod;
using Rv::StreamsWriteMode;
using Rv::TypeRecordKeystrokes;
using Rv::VideoCaptureMethod;
using Rv::VideoCodecId;
using Rv::VideoCodecSettings;

// Implements every settings observer interface and records each notification as
// "Operation(value)".
class SettingsRecorder : public Rv::IUiSettingsObserver,
                         public Rv::IPathsSettingsObserver,
                         public Rv::ICaptureFinishActionSettingsObserver,
                         public Rv::IHotkeySettingsObserver,
                         public Rv::IProductSettingsObserver,
                         public Rv::ICaptureAudioSettingsObserver,
                         public Rv::IConvertationSettingsObserver,
                         public Rv::ICaptureVideoSettingsObserver,
                         public Rv::ICaptureCursorSettingsObserver,
                         public Rv::ICaptureGeneralSettingsObserver,
                         public Rv::ICaptureKeyboardSettingsObserver,
                         public Rv::ICaptureWebCameraSettingsObserver,
                         public Rv::ICaptureStreamingSettingsObserver,
                         public Rv::IWatermarkSettingsObserver,
                         public Rv::ICaptureSchedulerSettingsObserver,
                         public Rv::ICaptureDurationLimitSettingsObserver
{
public:
    // Entries stay in order of arrival and repeats are kept, so comparing the whole vector also
    // catches a notification sent twice or out of order.
    std::vector<std::string> calls;

    // Call this after the setup steps of a test, so that later comparisons see just the
    // notifications of the step under test; the recorder does not empty the list by itself.
    void Clear() { calls.clear(); }

    // With show = true the entry is OnShowCountdownChanged(true). The name is a literal, so
    // renaming the method in its interface means changing the string here as well, and the
    // expectations of tests with it.
    void OnShowCountdownChanged(bool show) override { Record("OnShowCountdownChanged(" + Text(show) + ")"); }
    void OnCaptureFrameBlinkingDisabledChanged(bool disabled) override
    {
        // The flag is recorded without inversion, so true follows the sense of the parameter:
        // disabled.
        Record("OnCaptureFrameBlinkingDisabledChanged(" + Text(disabled) + ")");
    }
    void OnShowCapturePanelChanged(bool show) override { Record("OnShowCapturePanelChanged(" + Text(show) + ")"); }
    void OnSoundNotificationEnabledChanged(bool enabled) override
    {
        Record("OnSoundNotificationEnabledChanged(" + Text(enabled) + ")");
    }
    void OnOpenActionOnVideoFastCaptureFinishChanged(OpenActionForFastCapture action) override
    {
        // The enumeration is recorded as its integer, so an action whose value is 2 ends in (2).
        // Inserting an enumerator before others shifts the numbers that tests expect.
        Record("OnOpenActionOnVideoFastCaptureFinishChanged(" + Text(action) + ")");
    }
    void OnOpenActionOnPhotoFastCaptureFinishChanged(OpenActionForFastCapture action) override
    {
        // The photo and video notifications carry the same enumeration, so the method name in the
        // entry is what tells them apart.
        Record("OnOpenActionOnPhotoFastCaptureFinishChanged(" + Text(action) + ")");
    }
    void OnSelectingWindowPanesEnabledChanged(bool enabled) override
    {
        Record("OnSelectingWindowPanesEnabledChanged(" + Text(enabled) + ")");
    }
    void ResultFolderPathChanged(const QString& path) override
    {
        // Text() puts single quotes round the path, so /tmp/a gives
        // ResultFolderPathChanged('/tmp/a'), and an empty path shows as a pair of quotes instead
        // of as nothing.
        Record("ResultFolderPathChanged(" + Text(path) + ")");
    }
    void ScreenshotFolderPathChanged(const QString& path) override
    {
        Record("ScreenshotFolderPathChanged(" + Text(path) + ")");
    }
    void OnScreenshotFileExtChanged(const QString& extension) override
    {
        // The extension is written as it arrives; a leading dot or a difference in case shows in
        // the entry.
        Record("OnScreenshotFileExtChanged(" + Text(extension) + ")");
    }
    void UserSelectedSavePathChanged(const QString& path) override
    {
        Record("UserSelectedSavePathChanged(" + Text(path) + ")");
    }
    void UserSelectedScreenshotPathChanged(const QString& path) override
    {
        Record("UserSelectedScreenshotPathChanged(" + Text(path) + ")");
    }
    void OnCaptureFinishActionChanged(PowerAction action) override
    {
        Record("OnCaptureFinishActionChanged(" + Text(action) + ")");
    }
    void OnTemporaryCaptureFinishActionChanged(const boost::optional<PowerAction>& action) override
    {
        // An empty optional becomes none, while a set one becomes the integer of its action, so
        // clearing the temporary action can be told apart from choosing the action with value 0.
        Record("OnTemporaryCaptureFinishActionChanged(" + Text(action) + ")");
    }
    void OnGlobalHotkeyStartStopCaptureChanged(const std::string& keySequence) override
    {
        // Key sequences come as std::string and get the same quotes as a QString, so the entry
        // does not depend on which string type the interface uses.
        Record("OnGlobalHotkeyStartStopCaptureChanged(" + Text(keySequence) + ")");
    }
    void OnGlobalHotkeyStartStopStreamingChanged(const std::string& keySequence) override
    {
        Record("OnGlobalHotkeyStartStopStreamingChanged(" + Text(keySequence) + ")");
    }
    void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& keySequence) override
    {
        Record("OnGlobalHotkeyPauseResumeCaptureChanged(" + Text(keySequence) + ")");
    }
    void OnGlobalHotkeyTakeScreenshotChanged(const std::string& keySequence) override
    {
        Record("OnGlobalHotkeyTakeScreenshotChanged(" + Text(keySequence) + ")");
    }
    void OnGlobalHotkeyShowHideOverlaysChanged(const std::string& keySequence) override
    {
        Record("OnGlobalHotkeyShowHideOverlaysChanged(" + Text(keySequence) + ")");
    }
    void OnHotkeyForFastPresetChanged(const std::string& presetId, const std::string& keySequence) override
    {
        // The one entry with two values: they are joined by a comma without a space, preset id
        // first. Preset p1 with Ctrl+1 gives OnHotkeyForFastPresetChanged('p1','Ctrl+1'), and
        // expectations have to match that spacing exactly.
        Record("OnHotkeyForFastPresetChanged(" + Text(presetId) + "," + Text(keySequence) + ")");
    }
    void OnHotkeyEnableStateChanged(bool enabled) override
    {
        Record("OnHotkeyEnableStateChanged(" + Text(enabled) + ")");
    }
    void AutoUpdateCheckEnabledChanged(bool enabled) override
    {
        // The name has no On prefix in the interface either; the entry follows the method name to
        // the letter.
        Record("AutoUpdateCheckEnabledChanged(" + Text(enabled) + ")");
    }
    void DownloadUpdatesInBackgroundChanged(bool enabled) override
    {
        Record("DownloadUpdatesInBackgroundChanged(" + Text(enabled) + ")");
    }
    void AllowSendStatisticsChanged(bool allowed) override
    {
        Record("AllowSendStatisticsChanged(" + Text(allowed) + ")");
    }
    void AutoStartEnabledChanged(bool enabled) override { Record("AutoStartEnabledChanged(" + Text(enabled) + ")"); }
    void CurrentLocaleChanged(const std::string& locale) override
    {
        Record("CurrentLocaleChanged(" + Text(locale) + ")");
    }
    void ExtendedLogsEnabledChanged(bool enabled) override
    {
        Record("ExtendedLogsEnabledChanged(" + Text(enabled) + ")");
    }
    void OnAudioQualityChanged(Korvel::AudIO::AudioQuality quality) override
    {
        // AudioQuality is named with its full namespace because it is not among the using
        // declarations above, which cover types from Rv.
        Record("OnAudioQualityChanged(" + Text(quality) + ")");
    }
    void OnMicrophoneEnableChanged(bool enabled) override
    {
        Record("OnMicrophoneEnableChanged(" + Text(enabled) + ")");
    }
    void OnSystemAudioEnableChanged(bool enabled) override
    {
        Record("OnSystemAudioEnableChanged(" + Text(enabled) + ")");
    }
    void OnMicrophoneVolumeChanged(double volume) override
    {
        // Doubles use the shortest text that reads back as the same number: 0.5 is recorded as 0.5
        // and 1.0 as 1, so an expectation written as 1.0 would not match.
        Record("OnMicrophoneVolumeChanged(" + Text(volume) + ")");
    }
    void OnSystemVolumeChanged(double volume) override { Record("OnSystemVolumeChanged(" + Text(volume) + ")"); }
    void OnMicrophoneUidsChanged(const QStringList& uids) override
    {
        // A list is recorded whole and in its order: uids a and b give ['a','b'], and an empty
        // list gives []. The same uids in another order make a different entry.
        Record("OnMicrophoneUidsChanged(" + Text(uids) + ")");
    }
    void OnDurodAveduEnabledChanged(bool enabled) override
    {
        Record("OnDurodAveduEnabledChanged(" + Text(enabled) + ")");
    }
    void OnDeleteProjectAfterConversionChanged(bool enabled) override
    {
        Record("OnDeleteProjectAfterConversionChanged(" + Text(enabled) + ")");
    }
    void OnScreenshotQualityChanged(int quality) override
    {
        // An int prints as plain decimal digits, without the quotes that mark text: 80 gives (80),
        // not ('80').
        Record("OnScreenshotQualityChanged(" + Text(quality) + ")");
    }
    void OnSelectedVideoCodecChanged(VideoCodecId codecId) override
    {
        Record("OnSelectedVideoCodecChanged(" + Text(codecId) + ")");
    }
    void OnVideoCodecSettingsChanged(const VideoCodecSettings& settings) override
    {
        // The settings arrive by reference to the base class, so the object keeps its real type
        // and Text() can add the speed preset for H.264. Passing them by value on the way would
        // cut that part off.
        Record("OnVideoCodecSettingsChanged(" + Text(settings) + ")");
    }
    void OnUserCaptureSelectedAreaChanged(const QRect& area) override
    {
        // The entry holds edges, not a size: an area at 0,0 that is 100 wide and 50 high is
        // recorded as rect(0,0,99,49), because QRect counts its right and bottom edges as inside.
        Record("OnUserCaptureSelectedAreaChanged(" + Text(area) + ")");
    }
    void OnFrameRateChanged(double frameRate) override { Record("OnFrameRateChanged(" + Text(frameRate) + ")"); }
    void OnFrameSizeChanged(FrameSizeId frameSize) override { Record("OnFrameSizeChanged(" + Text(frameSize) + ")"); }
    void OnResizeMethodChanged(ResizeMethod method) override { Record("OnResizeMethodChanged(" + Text(method) + ")"); }
    void OnDownscaleHiDPIEnabledChanged(bool enabled) override
    {
        Record("OnDownscaleHiDPIEnabledChanged(" + Text(enabled) + ")");
    }
    void OnVideoCaptureMethodChanged(VideoCaptureMethod method) override
    {
        Record("OnVideoCaptureMethodChanged(" + Text(method) + ")");
    }
    void OnDesktopCompositionStateChanged(bool needDisabled) override
    {
        Record("OnDesktopCompositionStateChanged(" + Text(needDisabled) + ")");
    }
    void OnTextureSharingCaptureEnabled(bool enabled) override
    {
        // This name ends in Enabled, not in Changed like its neighbours, and the string keeps that
        // form so that entry and method name agree.
        Record("OnTextureSharingCaptureEnabled(" + Text(enabled) + ")");
    }
    void OnCursorEnabledChanged(bool enabled) override { Record("OnCursorEnabledChanged(" + Text(enabled) + ")"); }
    void OnCursorHighlightEnabledChanged(bool enabled) override
    {
        Record("OnCursorHighlightEnabledChanged(" + Text(enabled) + ")");
    }
    void OnCursorHighlightColorChanged(const QColor& color) override
    {
        // Colours include alpha, in lower case hex: opaque red gives #ffff0000. An invalid colour
        // is recorded as the word invalid, so it cannot be mistaken for black.
        Record("OnCursorHighlightColorChanged(" + Text(color) + ")");
    }
    void OnCursorHighlightSizeChanged(int size) override { Record("OnCursorHighlightSizeChanged(" + Text(size) + ")"); }
    void OnClicksHighlightEnabledChanged(bool enabled) override
    {
        Record("OnClicksHighlightEnabledChanged(" + Text(enabled) + ")");
    }
    void OnLeftClicksHighlightColorChanged(const QColor& color) override
    {
        Record("OnLeftClicksHighlightColorChanged(" + Text(color) + ")");
    }
    void OnRightClicksHighlightColorChanged(const QColor& color) override
    {
        Record("OnRightClicksHighlightColorChanged(" + Text(color) + ")");
    }
    void OnUseClickSoundsChanged(bool enabled) override { Record("OnUseClickSoundsChanged(" + Text(enabled) + ")"); }
    void OnCustomClickDownSoundChanged(const QString& path) override
    {
        Record("OnCustomClickDownSoundChanged(" + Text(path) + ")");
    }
    void OnCustomClickDownSoundListChanged(const QStringList& paths) override
    {
        // The brackets set a list of one apart from a single path: /a.wav gives (['/a.wav']) here
        // and ('/a.wav') in the entry for the single sound.
        Record("OnCustomClickDownSoundListChanged(" + Text(paths) + ")");
    }
    void OnVolumeClickChanged(int volume) override { Record("OnVolumeClickChanged(" + Text(volume) + ")"); }
    void OnStreamsWriteModeChanged(StreamsWriteMode mode) override
    {
        Record("OnStreamsWriteModeChanged(" + Text(mode) + ")");
    }
    void OnIndicatorVisibleChanged(bool visible) override
    {
        Record("OnIndicatorVisibleChanged(" + Text(visible) + ")");
    }
    void OnRecordKeystrokesTypeChanged(TypeRecordKeystrokes type) override
    {
        Record("OnRecordKeystrokesTypeChanged(" + Text(type) + ")");
    }
    void OnWebCameraEnableChanged(bool enabled) override { Record("OnWebCameraEnableChanged(" + Text(enabled) + ")"); }
    void OnWebCameraUIDChanged(const std::string& uid) override { Record("OnWebCameraUIDChanged(" + Text(uid) + ")"); }
    void OnWebCameraFrameRateChanged(double frameRate) override
    {
        Record("OnWebCameraFrameRateChanged(" + Text(frameRate) + ")");
    }
    void OnWebCameraOutputFrameSizeChanged(const QSize& size) override
    {
        // A size of 640 by 480 gives 640x480. A default constructed QSize holds -1 for both sides
        // and so is recorded as -1x-1.
        Record("OnWebCameraOutputFrameSizeChanged(" + Text(size) + ")");
    }
    void OnPIPPositionChanged(PIPPosition position) override { Record("OnPIPPositionChanged(" + Text(position) + ")"); }
    void OnPIPSizeChanged(int size) override { Record("OnPIPSizeChanged(" + Text(size) + ")"); }
    void OnStreamingServerChanged(const std::string& server) override
    {
        Record("OnStreamingServerChanged(" + Text(server) + ")");
    }
    void OnStreamingKeyChanged(const std::string& key) override { Record("OnStreamingKeyChanged(" + Text(key) + ")"); }
    void OnSaveStreamOnDiskEnabledChanged(bool enabled) override
    {
        Record("OnSaveStreamOnDiskEnabledChanged(" + Text(enabled) + ")");
    }
    void OnWatermarkVisibleChanged(bool visible) override
    {
        Record("OnWatermarkVisibleChanged(" + Text(visible) + ")");
    }
    void OnWatermarkPathChanged(const QString& path) override { Record("OnWatermarkPathChanged(" + Text(path) + ")"); }
    void OnWatermarkSizeChanged(int size) override { Record("OnWatermarkSizeChanged(" + Text(size) + ")"); }
    void OnWatermarkPositionChanged(PIPPosition position) override
    {
        // The position uses the same PIPPosition numbers as OnPIPPositionChanged, so equal
        // positions show equal numbers under different names.
        Record("OnWatermarkPositionChanged(" + Text(position) + ")");
    }
    void OnSchedulerEnabledChanged(bool enabled) override
    {
        Record("OnSchedulerEnabledChanged(" + Text(enabled) + ")");
    }
    void OnScheduleTimeChanged(const std::vector<RecordTime>& schedule) override
    {
        // The whole schedule goes into one entry, with its items in vector order between brackets;
        // an empty schedule gives []. An expectation therefore has to spell out the full list, not
        // just the item that differs.
        Record("OnScheduleTimeChanged(" + Text(schedule) + ")");
    }
    void OnDurationLimitEnabledChanged(bool enabled) override
    {
        // The flag and the limit are separate notifications, so this entry says nothing about the
        // length of the limit.
        Record("OnDurationLimitEnabledChanged(" + Text(enabled) + ")");
    }
    void OnDurationLimitChanged(const std::chrono::microseconds& limit) override
    {
        // The limit is recorded in microseconds with its unit: one second gives 1000000us, and
        // there is no rounding to larger units.
        Record("OnDurationLimitChanged(" + Text(limit) + ")");
    }

private:
    // The single place where the list grows. The overrides go through it, so anything that should
    // apply to each notification, such as a filter or a log line, belongs here.
    void Record(const std::string& call) { calls.push_back(call); }
};
}
