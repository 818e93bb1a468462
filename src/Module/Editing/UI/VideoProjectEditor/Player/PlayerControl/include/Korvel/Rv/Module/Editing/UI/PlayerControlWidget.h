#pragma once

#include "Korvel/Rv/Module/Editing/UI/PlayerActionID.h"

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/Rv/Sharing/SharingType.h>

#include <QString>
#include <QWidget>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QAction;

namespace Korvel::Rv
{
class ConvertationSettings;
class GlobalHotkeyGuard;
class PathsSettings;
}

namespace Korvel::Rv::Module::Editing::UI
{
class PlayerWidget;

// The bar under the video of the editor page: play/pause, volume, the timeline with the playhead
// and total time, the trim buttons (split, undo, redo, save frame), the fast-share buttons and a
// remove button that floats over the bar's parent widget, above the playhead, while playback is
// paused on a removable selection. It owns the control logic, wires its widgets to it and passes
// the logic's events on as its own signals. GUI thread only.
class PlayerControlWidget : public QWidget
{
    Q_OBJECT
    // Where the cut markers' time edits sit relative to their thumbs; set by the style sheet.
    Q_PROPERTY(int timeEditOffsetX READ GetTimeEditOffsetX WRITE SetTimeEditOffsetX)
    Q_PROPERTY(int timeEditOffsetY READ GetTimeEditOffsetY WRITE SetTimeEditOffsetY)
public:
    // The floating remove button becomes a child of `parent`, the area over which it floats.
    explicit PlayerControlWidget(QWidget* parent);
    ~PlayerControlWidget() override;

    // The page connects the player's StateChanged to OnPlayerStateChanged itself.
    void SetPlayerWidget(PlayerWidget* player);
    void SetConvertationSettings(std::shared_ptr<ConvertationSettings> settings);
    void SetPathsSettings(std::shared_ptr<PathsSettings> settings);
    void SetHotkeyGuard(std::shared_ptr<GlobalHotkeyGuard> guard);

    // Lets a menu action stand in for a button and follow its enabled or checked state.
    // Identifiers outside PlayerActionID are ignored.
    void LinkActionToButton(QAction* action, PlayerActionID id);

    // The spans of the source recording that stay, in source order, in microseconds.
    std::vector<std::pair<std::int64_t, std::int64_t>> GetCutIntervals() const;
    bool HasChanges() const;
    // Drops the trimming state: cut mode, removals and their undo history.
    void ResetWidget();
    void Retranslate();

    int GetTimeEditOffsetX() const;
    void SetTimeEditOffsetX(int x);
    int GetTimeEditOffsetY() const;
    void SetTimeEditOffsetY(int y);

public slots:
    // 0 playing, 1 not playing; anything else clears the play button's look.
    void OnPlayerStateChanged(int state);
    void OnPlayerStreamsChanged(const boost::intrusive_ptr<const Korvel::Proc::IStreamVideo>& videoStream,
                                const boost::intrusive_ptr<const Korvel::Proc::IStreamAudio>& audioStream);
    void UpdateRemoveButtonPosition();
    void UpdateRemoveButtonVisibility();

signals:
    void CutSettingsChanged();
    void SaveCurrentFrameStarted();
    void FrameSaved(const QString& screenshotPath);
    void ShareRequested(Korvel::Rv::Service::Sharing::Type type);
    void PlayButtonClicked();
    void PauseButtonClicked();
    void IntervalRemoved(int durationSec);

protected:
    // Hiding the bar drops the trimming state, unless its window was only minimised.
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateTimeLabels();

    class UI;
    std::unique_ptr<UI> m_ui;
};
}
