/*
 * Checks which pending changes the settings controller keeps, under which keys, and in what order
 * SaveChanges writes them. A table pairs each key with a call that reports a non-default value and
 * with the text the recorder should hold once that value is written. The first test plays the
 * table backwards, twice, and compares GetPendingKeys and the recorded calls with the table read
 * forwards, so the order of the rows is itself part of the expectation. The second test does the
 * same by hand for the two kinds of key that end in an id.
 */
#include "ControllerFixture.h"

using namespace Korvel;
using namespace Korvel::Testing;

namespace
{
// Builds a record with fixed values. The schedule row calls this twice, once for the reported
// value and once for the expected text, so the result has to be the same on each call; a start
// taken from the current time could make the two differ.
Rv::RecordTime OneRecord()
{
    Rv::RecordTime record;
    record.title = "Nightly";
    // Built from a raw count of the clock's own ticks, so no calendar or time zone conversion is
    // involved in making the value.
    record.start = Time::IClock::time_point(Time::IClock::duration(1717200000000000));
    record.duration = std::chrono::minutes(5);
    record.displayNumber = 0;
    return record;
}

// One report per key, each different from the held default, with the key it is kept under and
// what applying it tells (empty when applying it is not a settings notification).
struct KeyedReport
{
    // Compared for equality with an entry of GetPendingKeys, so a key renamed in the controller
    // has to be renamed here too. Where a setting is kept per id, the id is the tail of the key,
    // as Capture-Fullscreen(0) is in the fast preset row.
    std::string key;
    // Run twice on the same controller by the test, so a repeated call must lead to the same
    // entry. It may do nothing when the report of another row already creates this row's key.
    std::function<void(Rv::SettingsController&)> report;
    // The exact text the recorder is expected to hold, with enumerations as numbers and 15.0
    // written as 15. A rectangle is written as left, top, right, bottom: QRect(1, 2, 3, 4) has
    // width 3 and height 4, so its right edge is 1 + 3 - 1 = 3 and its bottom edge is 2 + 4 - 1 =
    // 5, which gives rect(1,2,3,5).
    std::string applied;
};

// The rows stand in ascending order of key, compared character by character as std::string does,
// and a new row has to go to its sorted place: SetFrameRate comes before SetFrameSizeId because R
// sorts before S. One report can fill two rows. OnAccelerationStateChanged(1, false) in the
// SetIntelHWEnabled row also creates UPDATE_ACCELERATION_INFO_1, which is why the last row has a
// report that does nothing but still expects a call.
std::vector<KeyedReport> AllKeysInApplyOrder()
{
    using C = Rv::SettingsController;
    const Rv::CodecSettingsVP8 vp8;
    return {
        {"App::OpenglSwitchHelper::requireSwitch", [](C& c) { c.OnSoftwareOpenglChanged(true); }, ""},
        {"CaptureAudioSettings::SetAudioQuality", [](C& c) { c.OnAudioQualityChanged(AudIO::AudioQuality22050Mono); },
         "OnAudioQualityChanged(2)"},
        {"CaptureAudioSettings::SetMicrophoneEnabled", [](C& c) { c.OnMicrophoneEnableChanged(false); },
         "OnMicrophoneEnableChanged(false)"},
        {"CaptureAudioSettings::SetMicrophoneUids", [](C& c) { c.OnMicrophoneUidsChanged({"mic"}); },
         "OnMicrophoneUidsChanged(['mic'])"},
        {"CaptureAudioSettings::SetMicrophoneVolume", [](C& c) { c.OnMicrophoneVolumeChanged(0.5); },
         "OnMicrophoneVolumeChanged(0.5)"},
        {"CaptureAudioSettings::SetSystemAudioEnabled", [](C& c) { c.OnSystemAudioEnableChanged(true); },
         "OnSystemAudioEnableChanged(true)"},
        {"CaptureAudioSettings::SetSystemVolume", [](C& c) { c.OnSystemVolumeChanged(1.5); },
         "OnSystemVolumeChanged(1.5)"},
        {"CaptureCursorSettings::SetClicksHighlightEnabled", [](C& c) { c.OnClicksHighlightEnabledChanged(true); },
         "OnClicksHighlightEnabledChanged(true)"},
        {"CaptureCursorSettings::SetCursorEnabled", [](C& c) { c.OnCursorEnabledChanged(false); },
         "OnCursorEnabledChanged(false)"},
        {"CaptureCursorSettings::SetCursorHighlightColor",
         [](C& c) { c.OnCursorHighlightColorChanged(QColor(Qt::red)); }, "OnCursorHighlightColorChanged(#ffff0000)"},
        {"CaptureCursorSettings::SetCursorHighlightEnabled", [](C& c) { c.OnCursorHighlightEnabledChanged(true); },
         "OnCursorHighlightEnabledChanged(true)"},
        {"CaptureCursorSettings::SetCursorHighlightSize", [](C& c) { c.OnCursorHighlightSizeChanged(40); },
         "OnCursorHighlightSizeChanged(40)"},
        {"CaptureCursorSettings::SetCustomClickDownSound", [](C& c) { c.OnCustomClickDownSoundChanged("/c.wav"); },
         "OnCustomClickDownSoundChanged('/c.wav')"},
        {"CaptureCursorSettings::SetCustomClickDownSoundList",
         [](C& c) { c.OnCustomClickDownSoundListChanged({"/c.wav"}); },
         "OnCustomClickDownSoundListChanged(['/c.wav'])"},
        {"CaptureCursorSettings::SetLeftClicksHighlightColor",
         [](C& c) { c.OnLeftClicksHighlightColorChanged(QColor(Qt::green)); },
         "OnLeftClicksHighlightColorChanged(#ff00ff00)"},
        {"CaptureCursorSettings::SetRightClicksHighlightColor",
         [](C& c) { c.OnRightClicksHighlightColorChanged(QColor(Qt::blue)); },
         "OnRightClicksHighlightColorChanged(#ff0000ff)"},
        {"CaptureCursorSettings::SetUseClickSounds", [](C& c) { c.OnUseClickSoundsChanged(true); },
         "OnUseClickSoundsChanged(true)"},
        {"CaptureFinishActionSettings::SetActionAfterRoutine",
         [](C& c) { c.OnCaptureFinishActionChanged(Rv::PowerActionSleep); }, "OnCaptureFinishActionChanged(1)"},
        {"CaptureGeneralSettings::SetStreamsWriteMode",
         [](C& c) { c.OnStreamsWriteModeChanged(Rv::StreamsWriteModeSeparate); }, "OnStreamsWriteModeChanged(1)"},
        {"CaptureGeneralSettings::SetWatermarkPath", [](C& c) { c.OnWatermarkPathChanged("/w.png"); },
         "OnWatermarkPathChanged('/w.png')"},
        {"CaptureGeneralSettings::SetWatermarkPosition", [](C& c) { c.OnWatermarkPositionChanged(Rv::PIPTopLeft); },
         "OnWatermarkPositionChanged(3)"},
        {"CaptureGeneralSettings::SetWatermarkSize", [](C& c) { c.OnWatermarkSizeChanged(12); },
         "OnWatermarkSizeChanged(12)"},
        {"CaptureGeneralSettings::SetWatermarkVisible", [](C& c) { c.OnWatermarkVisibleChanged(true); },
         "OnWatermarkVisibleChanged(true)"},
        {"CaptureKeyboardSettings::SetTypeRecordKeystrokes",
         [](C& c) { c.OnRecordKeystrokesTypeChanged(Rv::RecordKeystrokesAll); }, "OnRecordKeystrokesTypeChanged(1)"},
        {"CaptureStreamingSettings::SetSaveStreamOnDiskEnabled", [](C& c) { c.OnSaveStreamOnDiskEnabledChanged(true); },
         "OnSaveStreamOnDiskEnabledChanged(true)"},
        {"CaptureStreamingSettings::SetStreamingKey", [](C& c) { c.OnStreamingKeyChanged("k"); },
         "OnStreamingKeyChanged('k')"},
        {"CaptureStreamingSettings::SetStreamingServer", [](C& c) { c.OnStreamingServerChanged("rtmp://s"); },
         "OnStreamingServerChanged('rtmp://s')"},
        {"CaptureVideoSettings::SetDesktopCompositionNeedDisabled",
         [](C& c) { c.OnDesktopCompositionStateChanged(true); }, "OnDesktopCompositionStateChanged(true)"},
        {"CaptureVideoSettings::SetDownscaleHiDPIEnabled", [](C& c) { c.OnDownscaleHiDPIEnabledChanged(true); },
         "OnDownscaleHiDPIEnabledChanged(true)"},
        {"CaptureVideoSettings::SetFrameRate", [](C& c) { c.OnFrameRateChanged(15.0); }, "OnFrameRateChanged(15)"},
        {"CaptureVideoSettings::SetFrameSizeId", [](C& c) { c.OnFrameSizeChanged(Rv::FrameSizeQuarter); },
         "OnFrameSizeChanged(2)"},
        {"CaptureVideoSettings::SetTextureSharingCaptureEnabled", [](C& c) { c.OnTextureSharingCaptureEnabled(true); },
         "OnTextureSharingCaptureEnabled(true)"},
        {"CaptureVideoSettings::SetUserCaptureSelectedArea",
         [](C& c) { c.OnUserCaptureSelectedAreaChanged(QRect(1, 2, 3, 4)); },
         "OnUserCaptureSelectedAreaChanged(rect(1,2,3,5))"},
        {"CaptureVideoSettings::SetVideoCaptureMethod",
         [](C& c) { c.OnVideoCaptureMethodChanged(Rv::VideoCaptureMethodAlternative); },
         "OnVideoCaptureMethodChanged(1)"},
        {"CaptureVideoSettings::SetVideoCodecSettings",
         [](C& c)
         {
             // Only the quality is set, so the mode, bitrate and preset in the expected text are
             // the defaults of this type. A default-constructed object would not do, because it
             // equals the held settings and its report would leave no entry.
             Rv::CodecSettingsH264 h264;
             h264.SetQuality(30);
             // The local object is gone as soon as this lambda returns, well before SaveChanges
             // runs, so this row also depends on the controller keeping its own copy of the
             // settings.
             c.OnVideoCodecSettingsChanged(h264);
         },
         "OnVideoCodecSettingsChanged(codec0/mode1/q30/bitrate8000000/preset0)"},
        {"CaptureWebCameraSettings::SetCameraPosition", [](C& c) { c.OnPIPPositionChanged(Rv::PIPTopRight); },
         "OnPIPPositionChanged(0)"},
        {"CaptureWebCameraSettings::SetFrameRate", [](C& c) { c.OnWebCameraFrameRateChanged(25.0); },
         "OnWebCameraFrameRateChanged(25)"},
        {"CaptureWebCameraSettings::SetOutputFrameSize",
         [](C& c) { c.OnWebCameraOutputFrameSizeChanged(QSize(640, 480)); },
         "OnWebCameraOutputFrameSizeChanged(640x480)"},
        {"CaptureWebCameraSettings::SetResultPiPSize", [](C& c) { c.OnPIPSizeChanged(15); }, "OnPIPSizeChanged(15)"},
        {"CaptureWebCameraSettings::SetWebCameraEnabled", [](C& c) { c.OnWebCameraEnableChanged(true); },
         "OnWebCameraEnableChanged(true)"},
        {"CaptureWebCameraSettings::SetWebCameraUid", [](C& c) { c.OnWebCameraUIDChanged("/dev/video1"); },
         "OnWebCameraUIDChanged('/dev/video1')"},
        {"ConvertationSettings::SetDeleteProjectAfterConversion",
         [](C& c) { c.OnDeleteProjectAfterConversionChanged(true); }, "OnDeleteProjectAfterConversionChanged(true)"},
        {"ConvertationSettings::SetIntelHWEnabled", [](C& c) { c.OnAccelerationStateChanged(1, false); }, ""},
        {"ConvertationSettings::SetScreenshotQuality", [](C& c) { c.OnScreenshotQualityChanged(60); },
         "OnScreenshotQualityChanged(60)"},
        {"ConvertationSettings::SetVelocopyEnabled", [](C& c) { c.OnDurodAveduEnabledChanged(false); },
         "OnDurodAveduEnabledChanged(false)"},
        {"GlobalHotkeyManager::SetFastPresetKeySequence_Capture-Fullscreen(0)",
         [](C& c) { c.OnHotkeyForFastPresetChanged("Capture-Fullscreen(0)", "Ctrl+1"); },
         "OnHotkeyForFastPresetChanged('Capture-Fullscreen(0)','Ctrl+1')"},
        {"HotkeySettings::EnableHotkeys", [](C& c) { c.OnHotkeyEnableStateChanged(false); },
         "OnHotkeyEnableStateChanged(false)"},
        {"HotkeySettings::SetGlobalHotkeyPauseResumeCapture",
         [](C& c) { c.OnGlobalHotkeyPauseResumeCaptureChanged("Ctrl+P"); },
         "OnGlobalHotkeyPauseResumeCaptureChanged('Ctrl+P')"},
        {"HotkeySettings::SetGlobalHotkeyShowHideOvelays",
         [](C& c) { c.OnGlobalHotkeyShowHideOverlaysChanged("Ctrl+O"); },
         "OnGlobalHotkeyShowHideOverlaysChanged('Ctrl+O')"},
        {"HotkeySettings::SetGlobalHotkeyStartStopCapture",
         [](C& c) { c.OnGlobalHotkeyStartStopCaptureChanged("Ctrl+R"); },
         "OnGlobalHotkeyStartStopCaptureChanged('Ctrl+R')"},
        {"HotkeySettings::SetGlobalHotkeyStartStopStreaming",
         [](C& c) { c.OnGlobalHotkeyStartStopStreamingChanged("Ctrl+S"); },
         "OnGlobalHotkeyStartStopStreamingChanged('Ctrl+S')"},
        {"HotkeySettings::SetGlobalHotkeyTakeScreenshot", [](C& c) { c.OnGlobalHotkeyTakeScreenshotChanged("Print"); },
         "OnGlobalHotkeyTakeScreenshotChanged('Print')"},
        {"IUiSettings::SetCaptureFrameBlinkingDisabled", [](C& c) { c.OnCaptureFrameBlinkingDisabledChanged(true); },
         "OnCaptureFrameBlinkingDisabledChanged(true)"},
        {"IUiSettings::SetOpenActionOnVideoFastCaptureFinish",
         [](C& c) { c.OnOpenActionOnVideoFastCaptureFinishChanged(Rv::ShowInFolder); },
         "OnOpenActionOnVideoFastCaptureFinishChanged(1)"},
        {"IUiSettings::SetSelectingWindowPanesEnabled", [](C& c) { c.OnSelectingWindowPanesEnabledChanged(true); },
         "OnSelectingWindowPanesEnabledChanged(true)"},
        {"IUiSettings::SetShowCapturePanel", [](C& c) { c.OnShowCapturePanelChanged(false); },
         "OnShowCapturePanelChanged(false)"},
        {"IUiSettings::SetShowCountdownWindow", [](C& c) { c.OnShowCountdownChanged(false); },
         "OnShowCountdownChanged(false)"},
        {"IUiSettings::SetSoundNotificationEnabled", [](C& c) { c.OnSoundNotificationEnabledChanged(false); },
         "OnSoundNotificationEnabledChanged(false)"},
        {"PathsSettings::SetResultsFolderPath", [](C& c) { c.ResultFolderPathChanged("/r"); },
         "ResultFolderPathChanged('/r')"},
        {"PathsSettings::SetScreenshotsFileExt", [](C& c) { c.OnScreenshotFileExtChanged("bmp"); },
         "OnScreenshotFileExtChanged('bmp')"},
        {"PathsSettings::SetScreenshotsFolderPath", [](C& c) { c.ScreenshotFolderPathChanged("/s"); },
         "ScreenshotFolderPathChanged('/s')"},
        {"PathsSettings::SetUserSelectedSavePath", [](C& c) { c.UserSelectedSavePathChanged("/u"); },
         "UserSelectedSavePathChanged('/u')"},
        {"PathsSettings::SetUserSelectedScreenshotPath", [](C& c) { c.UserSelectedScreenshotPathChanged("/i"); },
         "UserSelectedScreenshotPathChanged('/i')"},
        {"ProductSettings::SetAllowSendStatistics", [](C& c) { c.AllowSendStatisticsChanged(true); },
         "AllowSendStatisticsChanged(true)"},
        {"ProductSettings::SetAutoStartEnabled", [](C& c) { c.AutoStartEnabledChanged(true); }, "AddToStartup"},
        {"ProductSettings::SetAutoUpdateCheckEnabled", [](C& c) { c.AutoUpdateCheckEnabledChanged(false); },
         "AutoUpdateCheckEnabledChanged(false)"},
        {"ProductSettings::SetDownloadUpdatesInBackground", [](C& c) { c.DownloadUpdatesInBackgroundChanged(false); },
         "DownloadUpdatesInBackgroundChanged(false)"},
        {"SchedulerSettings::SetDurationLimit", [](C& c) { c.OnDurationLimitChanged(std::chrono::minutes(10)); },
         "OnDurationLimitChanged(600000000us)"},
        {"SchedulerSettings::SetDurationLimitEnabled", [](C& c) { c.OnDurationLimitEnabledChanged(true); },
         "OnDurationLimitEnabledChanged(true)"},
        {"SchedulerSettings::SetSchedule", [](C& c) { c.OnScheduleTimeChanged({OneRecord()}); },
         "OnScheduleTimeChanged(" + Text(std::vector<Rv::RecordTime>{OneRecord()}) + ")"},
        {"SchedulerSettings::SetSchedulerEnabled", [](C& c) { c.OnSchedulerEnabledChanged(true); },
         "OnSchedulerEnabledChanged(true)"},
        {"UPDATE_ACCELERATION_INFO_1", [](C&) {}, "SetAccelerationEnabled(1,false) intel=false"},
    };
}

// Ties three rules together: a key has one entry however often it is reported, nothing reaches the
// settings before SaveChanges, and the entries are then applied in the order of their keys. The
// number in the name has to follow the size of the table.
TEST_F(ControllerTest, The72KeysAreKeptOnceEachAndAppliedInAscendingKeyOrder)
{
    // Kept in a variable because it is walked backwards for the reports and forwards for the
    // expectations.
    const std::vector<KeyedReport> reports = AllKeysInApplyOrder();
    // A wrong count ends the test here. It also catches a setting that vanished from both the
    // controller and the table, which the comparisons below cannot notice because their
    // expectations are built from the same table.
    ASSERT_EQ(reports.size(), 72u);

    // Reported in the reverse order, so only the key order can explain the order of application.
    for (auto report = reports.rbegin(); report != reports.rend(); ++report)
        report->report(*controller);
    // The second round repeats the same values. Nothing has been written in between, so they still
    // differ from the held ones and the entries stay; what must not happen is a second entry, or
    // later a second call, for the same key.
    for (auto report = reports.rbegin(); report != reports.rend(); ++report)
        report->report(*controller);

    // Two lists are needed because they differ in length. All 72 keys should be pending, but the
    // rows for the OpenGL request and the Intel flag have no applied text, so 72 - 2 = 70 calls
    // are expected.
    std::vector<std::string> expectedKeys;
    std::vector<std::string> expectedApplied;
    for (const KeyedReport& report : reports)
    {
        // The table is read forwards here, so both lists take over its ascending order and need no
        // sorting.
        expectedKeys.push_back(report.key);
        if (!report.applied.empty())
            expectedApplied.push_back(report.applied);
    }
    // Comparing whole vectors checks content, order and the absence of duplicates in one step: an
    // extra entry left by the second round would make the list longer than 72.
    EXPECT_EQ(controller->GetPendingKeys(), expectedKeys);
    EXPECT_TRUE(recorder.calls.empty()) << "nothing is written before SaveChanges";

    // The key of the Intel flag begins with C and that of the accelerator with U, so the flag is
    // stored before the switch is called. The text of the last row depends on this, as its
    // intel=false shows the flag already changed at that moment.
    controller->SaveChanges();

    // A setter that is skipped, runs twice or runs out of turn makes the lists differ.
    EXPECT_EQ(recorder.calls, expectedApplied);
    // Applied entries are removed, so another SaveChanges would have nothing left to do.
    EXPECT_TRUE(controller->GetPendingKeys().empty());
    // This check and the next cover the two rows without applied text by their effect, since no
    // recorded call would show that they were applied.
    EXPECT_EQ(App::OpenglSwitchHelper::requestedImplementation(), App::OpenglSoftware);
    EXPECT_FALSE(bundle.convertation->IsIntelHWEnabled());
    // Compares addresses: the switch must be handed the application store itself, not some other
    // store with the same content.
    EXPECT_EQ(accelerationSwitch->lastStore, stores.application.get());
}

// Fast presets and accelerators have no fixed key; the id is appended to a prefix. Entries for
// different ids therefore live side by side, while a repeated report for one id replaces the
// earlier value.
TEST_F(ControllerTest, FastPresetsAndAcceleratorsKeepOneEntryPerIdSortedByItsText)
{
    controller->OnHotkeyForFastPresetChanged("b", "Ctrl+2");
    controller->OnHotkeyForFastPresetChanged("a", "Ctrl+1");
    // Replaces Ctrl+1 in the entry for a, so only Ctrl+3 may show up among the calls after the
    // save.
    controller->OnHotkeyForFastPresetChanged("a", "Ctrl+3");
    // The ids 3 and 10 are chosen to tell text order from number order: as text, 10 comes before 3
    // because the character 1 sorts before 3.
    controller->OnAccelerationStateChanged(3, true);
    controller->OnAccelerationStateChanged(10, true);
    // The last state reported for 3 wins, so it is switched off without being switched on first.
    controller->OnAccelerationStateChanged(3, false);
    // Five of the six reports would be distinct by value, yet only four keys exist, because the id
    // alone decides which entry a report goes to.
    EXPECT_EQ(controller->GetPendingKeys(),
              (std::vector<std::string>{"GlobalHotkeyManager::SetFastPresetKeySequence_a",
                                        "GlobalHotkeyManager::SetFastPresetKeySequence_b",
                                        "UPDATE_ACCELERATION_INFO_10", "UPDATE_ACCELERATION_INFO_3"}));
    // The presets are applied ahead of the accelerators because G sorts before U.
    controller->SaveChanges();
    // Both accelerator calls show intel=true, since neither 3 nor 10 is the type that also changes
    // the Intel flag.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnHotkeyForFastPresetChanged('a','Ctrl+3')",
                                                        "OnHotkeyForFastPresetChanged('b','Ctrl+2')",
                                                        "SetAccelerationEnabled(10,true) intel=true",
                                                        "SetAccelerationEnabled(3,false) intel=true"}));
}
}
