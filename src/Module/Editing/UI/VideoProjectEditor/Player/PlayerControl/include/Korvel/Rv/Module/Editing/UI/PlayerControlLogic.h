#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class MTimelineSlider;
class QSlider;
class QWidget;

namespace Korvel::Rv
{
class ConvertationSettings;
class GlobalHotkeyGuard;
class PathsSettings;
}

namespace Korvel::Rv::Module::Editing::UI
{
class PlayerWidget;

// The non-visual half of the video editor's control bar: drives the player from the timeline
// slider and its trim controller, owns cut mode, the cut settings and the cut filter over the
// player's streams, the undo stack of removals, and saves the current frame as a screenshot.
// GUI thread only; frames are written on a worker of their own.
class PlayerControlLogic : public QObject
{
    Q_OBJECT
public:
    explicit PlayerControlLogic(QObject* parent = nullptr);
    ~PlayerControlLogic() override;

    // Set-up, in this order: parent widget, volume slider, timeline slider; the player later.
    void SetParentWidget(QWidget* widget);
    void SetVolumeSlider(QSlider* slider);
    void SetTimelineSlider(MTimelineSlider* slider);
    void SetPlayerWidget(PlayerWidget* player);
    void SetConvertationSettings(std::shared_ptr<ConvertationSettings> settings);
    void SetPathsSettings(std::shared_ptr<PathsSettings> settings);
    // The save-failure box holds the global hotkeys while it runs; without a guard it holds none.
    void SetHotkeyGuard(std::shared_ptr<GlobalHotkeyGuard> guard);
    void SetTimeEditOffset(const QPoint& offset);

    void TogglePlayPause();
    void NextFrame();
    void PreviousFrame();
    void SaveCurrentFrame();
    void SetCutModeActive(bool active);
    void DeleteInterval();
    void Undo();
    void Redo();
    void Reset();
    void Retranslate();

    bool IsCutModeActive() const;
    bool IsDeleteIntervalAvailable() const;
    bool CanUndo() const;
    bool CanRedo() const;
    bool HasChanges() const;
    // The spans of the source recording that stay, in source order, in microseconds.
    std::vector<std::pair<std::int64_t, std::int64_t>> GetCutIntervals() const;

signals:
    void PlayingStarted();
    void PlayingPaused();
    void SaveCurrentFrameStarted();
    // Only for a file that was written completely and closed.
    void FrameSaved(const QString& screenshotPath);
    void CanUndoChanged(bool canUndo);
    void CanRedoChanged(bool canRedo);
    void CutModeActiveChanged(bool cutModeActive);
    void DeleteIntervalAvailableChanged(bool deleteIntervalAvailable);
    void TimeChanged();
    void CutSettingsChanged();
    void IntervalRemoved(int durationSec);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
