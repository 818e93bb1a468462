#pragma once

#include "Korvel/Rv/UserSettings/UserValueTypes.h"

namespace Korvel::Rv
{
// Told by the UI settings after a setter changed a value, on the setter's thread,
// with the new value.
class IUiSettingsObserver
{
public:
    virtual ~IUiSettingsObserver() = default;

    virtual void OnShowCountdownChanged(bool show) = 0;
    virtual void OnCaptureFrameBlinkingDisabledChanged(bool disabled) = 0;
    virtual void OnShowCapturePanelChanged(bool show) = 0;
    virtual void OnSoundNotificationEnabledChanged(bool enabled) = 0;
    virtual void OnOpenActionOnVideoFastCaptureFinishChanged(OpenActionForFastCapture action) = 0;
    virtual void OnOpenActionOnPhotoFastCaptureFinishChanged(OpenActionForFastCapture action) = 0;
    virtual void OnSelectingWindowPanesEnabledChanged(bool enabled) = 0;

protected:
    IUiSettingsObserver() = default;
    IUiSettingsObserver(const IUiSettingsObserver&) = default;
    IUiSettingsObserver& operator=(const IUiSettingsObserver&) = default;
};
}
