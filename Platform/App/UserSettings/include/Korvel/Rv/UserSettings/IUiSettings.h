#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/UserSettings/IUiSettingsObserver.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"
#include "Korvel/ioPath.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>

namespace Korvel::Rv
{
// Choices about the program's own windows, sounds and the recordings history.
class IUiSettings : public Core::EventPublisher<IUiSettingsObserver>
{
public:
    // A recording the user removed from the history, known by its file and its modification
    // time at that moment.
    struct ExcludedProjectInfo
    {
        QString path;
        QDateTime modified;

        bool operator==(const ExcludedProjectInfo& other) const
        {
            return path == other.path && modified == other.modified;
        }
        bool operator!=(const ExcludedProjectInfo& other) const { return !(*this == other); }
    };

    ~IUiSettings() override = default;

    virtual bool IsShowCountdownWindow() const = 0;
    virtual void SetShowCountdownWindow(bool show) = 0;
    // Not notified.
    virtual std::chrono::microseconds GetCountdownDuration() const = 0;
    virtual void SetCountdownDuration(std::chrono::microseconds duration) = 0;
    virtual bool IsCaptureFrameBlinkingDisabled() const = 0;
    virtual void SetCaptureFrameBlinkingDisabled(bool disabled) = 0;
    virtual bool IsShowCapturePanel() const = 0;
    virtual void SetShowCapturePanel(bool show) = 0;
    virtual bool IsSoundNotificationEnabled() const = 0;
    virtual void SetSoundNotificationEnabled(bool enabled) = 0;
    // Whether the sound of one kind plays; follows the general switch.
    virtual bool IsSoundNotificationEnabled(SoundNotificationType type) const = 0;
    // <resources>/Sounds/success.wav, error.wav or frame_saved.wav.
    virtual Korvel::ioPath GetSoundNotificationPath(SoundNotificationType type) const = 0;
    virtual bool IsSelectingWindowPanesEnabled() const = 0;
    virtual void SetSelectingWindowPanesEnabled(bool enabled) = 0;
    virtual OpenActionForFastCapture GetOpenActionOnVideoFastCaptureFinish() const = 0;
    virtual void SetOpenActionOnVideoFastCaptureFinish(OpenActionForFastCapture action) = 0;
    virtual OpenActionForFastCapture GetOpenActionOnPhotoFastCaptureFinish() const = 0;
    virtual void SetOpenActionOnPhotoFastCaptureFinish(OpenActionForFastCapture action) = 0;
    // Not notified.
    virtual bool IsFitVideoToPlayerEnabled() const = 0;
    virtual void SetFitVideoToPlayerEnabled(bool enabled) = 0;
    // Not notified.
    virtual QList<ExcludedProjectInfo> GetExcludedProjects() const = 0;
    virtual void SetExcludedProjects(const QList<ExcludedProjectInfo>& projects) = 0;
};
}
