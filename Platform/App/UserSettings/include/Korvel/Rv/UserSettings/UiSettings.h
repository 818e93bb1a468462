/*
 * Declares the concrete form of the UI settings interface, built on an application store and
 * keeping its data behind a private Impl. Callers can work through IUiSettings and need this
 * header only to construct the object.
 */
#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

class UiSettings : public IUiSettings
{
public:
    explicit UiSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~UiSettings() override;

    /* A raw pointer does not keep the observer alive, so unregister it before it is destroyed. */
    void RegisterEventHandler(IUiSettingsObserver* observer) override;
    void UnregisterEventHandler(IUiSettingsObserver* observer) override;

    bool IsShowCountdownWindow() const override;
    void SetShowCountdownWindow(bool show) override;
    std::chrono::microseconds GetCountdownDuration() const override;
    /* Coarser chrono durations convert implicitly: 3 s arrives as 3,000,000 microseconds. */
    void SetCountdownDuration(std::chrono::microseconds duration) override;
    bool IsCaptureFrameBlinkingDisabled() const override;
    void SetCaptureFrameBlinkingDisabled(bool disabled) override;
    bool IsShowCapturePanel() const override;
    void SetShowCapturePanel(bool show) override;
    bool IsSoundNotificationEnabled() const override;
    void SetSoundNotificationEnabled(bool enabled) override;
    /* Both overloads are overridden here: overriding only one would hide the other from callers
       that hold a UiSettings. */
    bool IsSoundNotificationEnabled(SoundNotificationType type) const override;
    Korvel::ioPath GetSoundNotificationPath(SoundNotificationType type) const override;
    bool IsSelectingWindowPanesEnabled() const override;
    void SetSelectingWindowPanesEnabled(bool enabled) override;
    OpenActionForFastCapture GetOpenActionOnVideoFastCaptureFinish() const override;
    void SetOpenActionOnVideoFastCaptureFinish(OpenActionForFastCapture action) override;
    OpenActionForFastCapture GetOpenActionOnPhotoFastCaptureFinish() const override;
    void SetOpenActionOnPhotoFastCaptureFinish(OpenActionForFastCapture action) override;
    bool IsFitVideoToPlayerEnabled() const override;
    void SetFitVideoToPlayerEnabled(bool enabled) override;
    QList<ExcludedProjectInfo> GetExcludedProjects() const override;
    void SetExcludedProjects(const QList<ExcludedProjectInfo>& projects) override;

private:
    struct Impl;
    /* Impl is incomplete here, so the destructor is defined where the full type is known. */
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
