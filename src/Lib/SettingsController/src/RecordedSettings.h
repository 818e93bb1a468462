#pragma once

// The settings the dialog edits that are kept exactly as they are reported: one row each.
//
//   SETTING(report, reported type, settings object, read, write, key class)
//
// `report` is the observer operation that reports the edit. The held value is `read()` of the
// settings object; a report equal to it (operator==) drops the pending change, a different one
// records `write(value)` for SaveChanges. The pending change is kept under the key
// "<key class>::<write>", spelled from the setter itself, so that a key cannot name another
// setter than the one that runs. SETTING_KEYED gives the key in full instead, for the one
// setting whose key still carries its setter's former name.
//
// Settings that need more than a plain read and write (the codec settings, fast-preset hotkeys,
// accelerators, OpenGL and launch at login) are handled beside the table in SettingsController.cpp.
#define RECORDED_SETTINGS(SETTING, SETTING_KEYED) \
    /* IUiSettingsObserver */ \
    SETTING(OnShowCountdownChanged, bool, ui, IsShowCountdownWindow, SetShowCountdownWindow, IUiSettings) \
    SETTING(OnCaptureFrameBlinkingDisabledChanged, bool, ui, IsCaptureFrameBlinkingDisabled, SetCaptureFrameBlinkingDisabled, IUiSettings) \
    SETTING(OnShowCapturePanelChanged, bool, ui, IsShowCapturePanel, SetShowCapturePanel, IUiSettings) \
    SETTING(OnSoundNotificationEnabledChanged, bool, ui, IsSoundNotificationEnabled, SetSoundNotificationEnabled, IUiSettings) \
    SETTING(OnOpenActionOnVideoFastCaptureFinishChanged, OpenActionForFastCapture, ui, GetOpenActionOnVideoFastCaptureFinish, SetOpenActionOnVideoFastCaptureFinish, IUiSettings) \
    SETTING(OnSelectingWindowPanesEnabledChanged, bool, ui, IsSelectingWindowPanesEnabled, SetSelectingWindowPanesEnabled, IUiSettings) \
    /* IPathsSettingsObserver */ \
    SETTING(ResultFolderPathChanged, const QString&, paths, GetResultsFolderPath, SetResultsFolderPath, PathsSettings) \
    SETTING(ScreenshotFolderPathChanged, const QString&, paths, GetScreenshotsFolderPath, SetScreenshotsFolderPath, PathsSettings) \
    SETTING(OnScreenshotFileExtChanged, const QString&, paths, GetScreenshotsFileExt, SetScreenshotsFileExt, PathsSettings) \
    SETTING(UserSelectedSavePathChanged, const QString&, paths, GetUserSelectedSavePath, SetUserSelectedSavePath, PathsSettings) \
    SETTING(UserSelectedScreenshotPathChanged, const QString&, paths, GetUserSelectedScreenshotPath, SetUserSelectedScreenshotPath, PathsSettings) \
    /* ICaptureFinishActionSettingsObserver */ \
    SETTING_KEYED(OnCaptureFinishActionChanged, PowerAction, captureFinishAction, GetCaptureFinishAction, SetCaptureFinishAction, "CaptureFinishActionSettings::SetActionAfterRoutine")\
    /* IHotkeySettingsObserver */ \
    SETTING(OnGlobalHotkeyStartStopCaptureChanged, const std::string&, hotkeys, GetGlobalHotkeyStartStopCapture, SetGlobalHotkeyStartStopCapture, HotkeySettings) \
    SETTING(OnGlobalHotkeyStartStopStreamingChanged, const std::string&, hotkeys, GetGlobalHotkeyStartStopStreaming, SetGlobalHotkeyStartStopStreaming, HotkeySettings) \
    SETTING(OnGlobalHotkeyPauseResumeCaptureChanged, const std::string&, hotkeys, GetGlobalHotkeyPauseResumeCapture, SetGlobalHotkeyPauseResumeCapture, HotkeySettings) \
    SETTING(OnGlobalHotkeyTakeScreenshotChanged, const std::string&, hotkeys, GetGlobalHotkeyTakeScreenshot, SetGlobalHotkeyTakeScreenshot, HotkeySettings) \
    SETTING(OnGlobalHotkeyShowHideOverlaysChanged, const std::string&, hotkeys, GetGlobalHotkeyShowHideOvelays, SetGlobalHotkeyShowHideOvelays, HotkeySettings) \
    SETTING(OnHotkeyEnableStateChanged, bool, hotkeys, HotkeysEnabled, EnableHotkeys, HotkeySettings) \
    /* IProductSettingsObserver */ \
    SETTING(AutoUpdateCheckEnabledChanged, bool, product, IsAutoUpdateCheckEnabled, SetAutoUpdateCheckEnabled, ProductSettings) \
    SETTING(DownloadUpdatesInBackgroundChanged, bool, product, IsDownloadUpdatesInBackground, SetDownloadUpdatesInBackground, ProductSettings) \
    SETTING(AllowSendStatisticsChanged, bool, product, IsAllowSendStatistics, SetAllowSendStatistics, ProductSettings) \
    /* ICaptureAudioSettingsObserver */ \
    SETTING(OnAudioQualityChanged, Korvel::AudIO::AudioQuality, captureAudio, GetAudioQuality, SetAudioQuality, CaptureAudioSettings) \
    SETTING(OnMicrophoneEnableChanged, bool, captureAudio, IsMicrophoneEnabled, SetMicrophoneEnabled, CaptureAudioSettings) \
    SETTING(OnSystemAudioEnableChanged, bool, captureAudio, IsSystemAudioEnabled, SetSystemAudioEnabled, CaptureAudioSettings) \
    SETTING(OnMicrophoneVolumeChanged, double, captureAudio, GetMicrophoneVolume, SetMicrophoneVolume, CaptureAudioSettings) \
    SETTING(OnSystemVolumeChanged, double, captureAudio, GetSystemVolume, SetSystemVolume, CaptureAudioSettings) \
    SETTING(OnMicrophoneUidsChanged, const QStringList&, captureAudio, GetMicrophoneUids, SetMicrophoneUids, CaptureAudioSettings) \
    /* IConvertationSettingsObserver */ \
    SETTING(OnDurodAveduEnabledChanged, bool, convertation, IsVelocopyEnabled, SetVelocopyEnabled, ConvertationSettings) \
    SETTING(OnDeleteProjectAfterConversionChanged, bool, convertation, IsDeleteProjectAfterConversion, SetDeleteProjectAfterConversion, ConvertationSettings) \
    SETTING(OnScreenshotQualityChanged, int, convertation, GetScreenshotQuality, SetScreenshotQuality, ConvertationSettings) \
    /* ICaptureVideoSettingsObserver */ \
    SETTING(OnUserCaptureSelectedAreaChanged, const QRect&, captureVideo, GetUserCaptureSelectedArea, SetUserCaptureSelectedArea, CaptureVideoSettings) \
    SETTING(OnFrameRateChanged, double, captureVideo, GetFrameRate, SetFrameRate, CaptureVideoSettings) \
    SETTING(OnFrameSizeChanged, FrameSizeId, captureVideo, GetFrameSizeId, SetFrameSizeId, CaptureVideoSettings) \
    SETTING(OnDownscaleHiDPIEnabledChanged, bool, captureVideo, IsDownscaleHiDPIEnabled, SetDownscaleHiDPIEnabled, CaptureVideoSettings) \
    SETTING(OnVideoCaptureMethodChanged, VideoCaptureMethod, captureVideo, GetVideoCaptureMethod, SetVideoCaptureMethod, CaptureVideoSettings) \
    SETTING(OnDesktopCompositionStateChanged, bool, captureVideo, IsDesktopCompositionNeedDisabled, SetDesktopCompositionNeedDisabled, CaptureVideoSettings) \
    SETTING(OnTextureSharingCaptureEnabled, bool, captureVideo, IsTextureSharingCaptureEnabled, SetTextureSharingCaptureEnabled, CaptureVideoSettings) \
    /* ICaptureCursorSettingsObserver */ \
    SETTING(OnCursorEnabledChanged, bool, captureCursor, IsCursorEnabled, SetCursorEnabled, CaptureCursorSettings) \
    SETTING(OnCursorHighlightEnabledChanged, bool, captureCursor, IsCursorHighlightEnabled, SetCursorHighlightEnabled, CaptureCursorSettings) \
    SETTING(OnCursorHighlightColorChanged, const QColor&, captureCursor, GetCursorHighlightColor, SetCursorHighlightColor, CaptureCursorSettings) \
    SETTING(OnCursorHighlightSizeChanged, int, captureCursor, GetCursorHighlightSize, SetCursorHighlightSize, CaptureCursorSettings) \
    SETTING(OnClicksHighlightEnabledChanged, bool, captureCursor, IsClicksHighlightEnabled, SetClicksHighlightEnabled, CaptureCursorSettings) \
    SETTING(OnLeftClicksHighlightColorChanged, const QColor&, captureCursor, GetLeftClicksHighlightColor, SetLeftClicksHighlightColor, CaptureCursorSettings) \
    SETTING(OnRightClicksHighlightColorChanged, const QColor&, captureCursor, GetRightClicksHighlightColor, SetRightClicksHighlightColor, CaptureCursorSettings) \
    SETTING(OnUseClickSoundsChanged, bool, captureCursor, IsUseClickSoundsEnabled, SetUseClickSounds, CaptureCursorSettings) \
    SETTING(OnCustomClickDownSoundChanged, const QString&, captureCursor, GetCustomClickDownSound, SetCustomClickDownSound, CaptureCursorSettings) \
    SETTING(OnCustomClickDownSoundListChanged, const QStringList&, captureCursor, GetCustomClickDownSoundList, SetCustomClickDownSoundList, CaptureCursorSettings) \
    /* ICaptureGeneralSettingsObserver */ \
    SETTING(OnStreamsWriteModeChanged, StreamsWriteMode, captureGeneral, GetStreamsWriteMode, SetStreamsWriteMode, CaptureGeneralSettings) \
    /* ICaptureKeyboardSettingsObserver */ \
    SETTING(OnRecordKeystrokesTypeChanged, TypeRecordKeystrokes, captureKeyboard, GetTypeRecordKeystrokes, SetTypeRecordKeystrokes, CaptureKeyboardSettings) \
    /* ICaptureWebCameraSettingsObserver */ \
    SETTING(OnWebCameraEnableChanged, bool, captureWebCamera, IsWebCameraEnabled, SetWebCameraEnabled, CaptureWebCameraSettings) \
    SETTING(OnWebCameraUIDChanged, const std::string&, captureWebCamera, GetWebCameraUid, SetWebCameraUid, CaptureWebCameraSettings) \
    SETTING(OnWebCameraFrameRateChanged, double, captureWebCamera, GetFrameRate, SetFrameRate, CaptureWebCameraSettings) \
    SETTING(OnWebCameraOutputFrameSizeChanged, const QSize&, captureWebCamera, GetOutputFrameSize, SetOutputFrameSize, CaptureWebCameraSettings) \
    SETTING(OnPIPPositionChanged, PIPPosition, captureWebCamera, GetWebCameraPosition, SetCameraPosition, CaptureWebCameraSettings) \
    SETTING(OnPIPSizeChanged, int, captureWebCamera, GetResultPiPSize, SetResultPiPSize, CaptureWebCameraSettings) \
    /* ICaptureStreamingSettingsObserver */ \
    SETTING(OnStreamingServerChanged, const std::string&, captureStreaming, GetStreamingServer, SetStreamingServer, CaptureStreamingSettings) \
    SETTING(OnStreamingKeyChanged, const std::string&, captureStreaming, GetStreamingKey, SetStreamingKey, CaptureStreamingSettings) \
    SETTING(OnSaveStreamOnDiskEnabledChanged, bool, captureStreaming, IsSaveStreamOnDiskEnabled, SetSaveStreamOnDiskEnabled, CaptureStreamingSettings) \
    /* IWatermarkSettingsObserver (kept under the label of the general capture settings) */ \
    SETTING(OnWatermarkVisibleChanged, bool, watermark, IsWatermarkVisible, SetWatermarkVisible, CaptureGeneralSettings) \
    SETTING(OnWatermarkPathChanged, const QString&, watermark, GetWatermarkPath, SetWatermarkPath, CaptureGeneralSettings) \
    SETTING(OnWatermarkSizeChanged, int, watermark, GetWatermarkSize, SetWatermarkSize, CaptureGeneralSettings) \
    SETTING(OnWatermarkPositionChanged, PIPPosition, watermark, GetWatermarkPosition, SetWatermarkPosition, CaptureGeneralSettings) \
    /* ICaptureSchedulerSettingsObserver, ICaptureDurationLimitSettingsObserver */ \
    SETTING(OnSchedulerEnabledChanged, bool, scheduler, IsSchedulerEnabled, SetSchedulerEnabled, SchedulerSettings) \
    SETTING(OnScheduleTimeChanged, const std::vector<RecordTime>&, scheduler, GetSchedule, SetSchedule, SchedulerSettings) \
    SETTING(OnDurationLimitEnabledChanged, bool, scheduler, IsDurationLimitEnabled, SetDurationLimitEnabled, SchedulerSettings) \
    SETTING(OnDurationLimitChanged, const std::chrono::microseconds&, scheduler, GetDurationLimit, SetDurationLimit, SchedulerSettings)
