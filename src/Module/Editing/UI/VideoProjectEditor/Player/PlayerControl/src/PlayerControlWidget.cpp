/*
 * Builds the bar under the player: it wires buttons, sliders and labels to the PlayerControlLogic
 * held in its UI object, and passes the logic's signals on to the page. Clicks and linked actions
 * go into the logic, and its change signals come back to set checked and enabled states, so the
 * buttons decide nothing themselves. The remove button sits in a frame on a separate floating
 * parent and is placed over the playhead by hand whenever either of them moves. Hiding the bar,
 * except by minimising the window, resets all cuts.
 */
#include "Korvel/Rv/Module/Editing/UI/PlayerControlWidget.h"

#include "PlayerControlWidgetUI.h"

#include "Common/Helpers.h"
#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimelineSlider.h"
#include "Korvel/Rv/Sharing/SharingButtons.h"
#include "Korvel/Rv/Sharing/SharingServices.h"
#include "Korvel/Util/WidgetStyle.h"
#include "UtilUI/SignalFilters.h"

#include <QAction>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
constexpr int PLAYING = 0;
constexpr int NOT_PLAYING = 1;

// Any state other than these two gives an empty style name.
QString PlayButtonStyle(int state)
{
    if (state == PLAYING)
        return QStringLiteral("Pause");
    if (state == NOT_PLAYING)
        return QStringLiteral("Play");
    return QString();
}

// Hours always shown, no fraction; times past the range of the text helper show its limit.
QString TimeText(long long msecs)
{
    // A negative time shows as zero, and the upper limit of INT_MAX milliseconds is a little under
    // 25 days.
    return msecsToString(static_cast<int>(std::clamp<long long>(msecs, 0, INT_MAX)), true, false);
}
}

PlayerControlWidget::PlayerControlWidget(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<UI>(this, parent))
{
    setObjectName(QStringLiteral("PlayerControlWidget"));
    UI& ui = *m_ui;
    PlayerControlLogic& logic = ui.logic;

    // Has to precede SetTimelineSlider, which hands this widget to the cut controller it creates.
    logic.SetParentWidget(this);
    logic.SetVolumeSlider(ui.volumeSlider);
    ui.seekSlider->setFocusPolicy(Qt::ClickFocus);
    ui.seekSlider->setFocus();
    // Focusing the bar focuses the timeline, where the arrow keys move the playhead.
    setFocusProxy(ui.seekSlider);
    logic.SetTimelineSlider(ui.seekSlider);

    connect(ui.splitButton, &QToolButton::toggled, &logic, &PlayerControlLogic::SetCutModeActive);
    // Button and logic set each other. This settles at once, because setChecked emits toggled only
    // on a change and SetCutModeActive ignores a value it already has.
    connect(&logic, &PlayerControlLogic::CutModeActiveChanged, ui.splitButton, &QToolButton::setChecked);

    // The remove button follows the playhead over the floating parent.
    auto* watcher = new Korvel::Rv::UI::GeometryChangeSignalsFilter(ui.playerControlRemoveButtonFrame->parentWidget());
    ui.floatingParentWatcher = watcher;
    connect(watcher, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Resized, this,
            &PlayerControlWidget::UpdateRemoveButtonPosition);
    connect(watcher, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Moved, this,
            &PlayerControlWidget::UpdateRemoveButtonPosition);
    connect(ui.seekSlider, &QAbstractSlider::valueChanged, this, &PlayerControlWidget::UpdateRemoveButtonPosition);
    // The playhead also moves without a new value when the slider's own width changes.
    auto* playheadWatcher = new Korvel::Rv::UI::GeometryChangeSignalsFilter(ui.seekSlider->mainThumb());
    connect(playheadWatcher, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Moved, this,
            &PlayerControlWidget::UpdateRemoveButtonPosition);
    connect(&logic, &PlayerControlLogic::DeleteIntervalAvailableChanged, this,
            &PlayerControlWidget::UpdateRemoveButtonPosition);
    connect(&logic, &PlayerControlLogic::DeleteIntervalAvailableChanged, this,
            &PlayerControlWidget::UpdateRemoveButtonVisibility);
    // No player is set yet, so this hides the frame at the start.
    UpdateRemoveButtonVisibility();

    connect(ui.removeButton, &QToolButton::clicked, &logic, &PlayerControlLogic::DeleteInterval);
    connect(&logic, &PlayerControlLogic::DeleteIntervalAvailableChanged, ui.removeButton, &QToolButton::setEnabled);
    // Availability starts out false, and the signal above reports changes only. The undo and redo
    // buttons get their first state by hand for the same reason.
    ui.removeButton->setEnabled(false);

    ui.playButton->setShortcut(QKeySequence(Qt::Key_Space));
    connect(ui.playButton, &QToolButton::clicked, &logic, &PlayerControlLogic::TogglePlayPause);

    connect(ui.undoButton, &QToolButton::clicked, &logic, &PlayerControlLogic::Undo);
    connect(&logic, &PlayerControlLogic::CanUndoChanged, ui.undoButton, &QToolButton::setEnabled);
    ui.undoButton->setEnabled(logic.CanUndo());
    connect(ui.redoButton, &QToolButton::clicked, &logic, &PlayerControlLogic::Redo);
    connect(&logic, &PlayerControlLogic::CanRedoChanged, ui.redoButton, &QToolButton::setEnabled);
    ui.redoButton->setEnabled(logic.CanRedo());

    connect(ui.saveCurrentFrameButton, &QToolButton::clicked, &logic, &PlayerControlLogic::SaveCurrentFrame);

    connect(&logic, &PlayerControlLogic::SaveCurrentFrameStarted, this, &PlayerControlWidget::SaveCurrentFrameStarted);
    connect(&logic, &PlayerControlLogic::FrameSaved, this, &PlayerControlWidget::FrameSaved);
    connect(&logic, &PlayerControlLogic::PlayingStarted, this, &PlayerControlWidget::PlayButtonClicked);
    connect(&logic, &PlayerControlLogic::PlayingPaused, this, &PlayerControlWidget::PauseButtonClicked);
    connect(&logic, &PlayerControlLogic::TimeChanged, this, &PlayerControlWidget::UpdateTimeLabels);
    connect(&logic, &PlayerControlLogic::CutSettingsChanged, this, &PlayerControlWidget::CutSettingsChanged);
    connect(&logic, &PlayerControlLogic::IntervalRemoved, this, &PlayerControlWidget::IntervalRemoved);

    ui.shareVideoButtons->SetShareServices(Korvel::Rv::Service::Sharing::SHARING_SERVICES_VIDEO);
    ui.shareAudioButtons->SetShareServices(Korvel::Rv::Service::Sharing::SHARING_SERVICES_AUDIO);
    // The video row is shown until the player reports its streams.
    ui.shareButtonsStack->setCurrentWidget(ui.shareVideoButtons);
    connect(ui.shareVideoButtons, &Korvel::Rv::UI::SharingButtonsRow::SharingItemClicked, this,
            &PlayerControlWidget::ShareRequested);
    connect(ui.shareAudioButtons, &Korvel::Rv::UI::SharingButtonsRow::SharingItemClicked, this,
            &PlayerControlWidget::ShareRequested);

    // A new bar stands for an untrimmed recording: a cut made before the page's first reset
    // would otherwise start from settings that keep nothing.
    logic.Reset();
}

PlayerControlWidget::~PlayerControlWidget()
{
    // The child widgets outlive this part of the bar: none of them may reach its slots any more.
    disconnect(&m_ui->logic, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// Only this widget's own StreamsChanged connection is cut here; the logic drops its connections to
// the old player itself. Null detaches the bar from any player.
void PlayerControlWidget::SetPlayerWidget(PlayerWidget* player)
{
    if (m_ui->player)
        disconnect(m_ui->player, &PlayerWidget::StreamsChanged, this, &PlayerControlWidget::OnPlayerStreamsChanged);
    m_ui->player = player;
    if (player)
        connect(player, &PlayerWidget::StreamsChanged, this, &PlayerControlWidget::OnPlayerStreamsChanged);
    m_ui->logic.SetPlayerWidget(player);
}

void PlayerControlWidget::SetConvertationSettings(std::shared_ptr<ConvertationSettings> settings)
{
    m_ui->logic.SetConvertationSettings(std::move(settings));
}

void PlayerControlWidget::SetPathsSettings(std::shared_ptr<PathsSettings> settings)
{
    m_ui->logic.SetPathsSettings(std::move(settings));
}

void PlayerControlWidget::SetHotkeyGuard(std::shared_ptr<GlobalHotkeyGuard> guard)
{
    m_ui->logic.SetHotkeyGuard(std::move(guard));
}

// Makes a menu or hotkey action act through the matching button, so both take one route into the
// logic. A null action is ignored.
void PlayerControlWidget::LinkActionToButton(QAction* action, PlayerActionID id)
{
    if (!action)
        return;
    UI& ui = *m_ui;
    PlayerControlLogic& logic = ui.logic;
    // A click on a button in its own right, so that a disabled button ignores the action as well.
    const auto clickOn = [action](QToolButton* button) {
        // The button is the context object, so the connection ends with it and the lambda cannot
        // click a deleted button.
        connect(action, &QAction::triggered, button, [button] { button->click(); });
    };
    switch (id)
    {
    case PlayerActionID::PlayPause:
        clickOn(ui.playButton);
        break;
    case PlayerActionID::SplitInterval:
        // Toggles instead of clicking, so this works even on a disabled button. The action's check
        // mark is set from the logic, and setChecked does not emit triggered, so no loop arises.
        connect(action, &QAction::triggered, ui.splitButton, [button = ui.splitButton] { button->toggle(); });
        connect(&logic, &PlayerControlLogic::CutModeActiveChanged, action, &QAction::setChecked);
        break;
    case PlayerActionID::RemoveInterval:
        // The signal reports later changes only, so an action linked late copies the button's
        // present state first. Undo and redo do likewise.
        action->setEnabled(ui.removeButton->isEnabled());
        clickOn(ui.removeButton);
        connect(&logic, &PlayerControlLogic::DeleteIntervalAvailableChanged, action, &QAction::setEnabled);
        break;
    case PlayerActionID::Undo:
        action->setEnabled(ui.undoButton->isEnabled());
        clickOn(ui.undoButton);
        connect(&logic, &PlayerControlLogic::CanUndoChanged, action, &QAction::setEnabled);
        break;
    case PlayerActionID::Redo:
        action->setEnabled(ui.redoButton->isEnabled());
        clickOn(ui.redoButton);
        connect(&logic, &PlayerControlLogic::CanRedoChanged, action, &QAction::setEnabled);
        break;
    case PlayerActionID::SaveCurrentFrame:
        connect(action, &QAction::triggered, &logic, &PlayerControlLogic::SaveCurrentFrame);
        // Here the direction is reversed: the action decides, and the button takes over its
        // enabled state each time the action changes.
        connect(action, &QAction::changed, ui.saveCurrentFrameButton,
                [action, button = ui.saveCurrentFrameButton] { button->setEnabled(action->isEnabled()); });
        break;
    default:
        break;
    }
}

std::vector<std::pair<std::int64_t, std::int64_t>> PlayerControlWidget::GetCutIntervals() const
{
    return m_ui->logic.GetCutIntervals();
}

bool PlayerControlWidget::HasChanges() const
{
    return m_ui->logic.HasChanges();
}

void PlayerControlWidget::ResetWidget()
{
    m_ui->logic.Reset();
}

void PlayerControlWidget::Retranslate()
{
    m_ui->Retranslate();
    m_ui->logic.Retranslate();
    // Comes last, so that the labels show the current times whatever the retranslation wrote into
    // them.
    UpdateTimeLabels();
}

int PlayerControlWidget::GetTimeEditOffsetX() const
{
    return m_ui->timeEditOffset.x();
}

// One coordinate changes, but the whole point is sent, so the Y set earlier is kept.
// SetTimeEditOffsetY works the same way.
void PlayerControlWidget::SetTimeEditOffsetX(int x)
{
    m_ui->timeEditOffset.setX(x);
    m_ui->logic.SetTimeEditOffset(m_ui->timeEditOffset);
}

int PlayerControlWidget::GetTimeEditOffsetY() const
{
    return m_ui->timeEditOffset.y();
}

void PlayerControlWidget::SetTimeEditOffsetY(int y)
{
    m_ui->timeEditOffset.setY(y);
    m_ui->logic.SetTimeEditOffset(m_ui->timeEditOffset);
}

void PlayerControlWidget::OnPlayerStateChanged(int state)
{
    const QString style = PlayButtonStyle(state);
    // Applies the style only when it differs, so a repeated state costs no restyling.
    if (Korvel::Util::GetWidgetStyle(m_ui->playButton) != style)
        Korvel::Util::ApplyWidgetStyle(m_ui->playButton, style);
    // The remove button shows only while the player is paused, so each state change can show or
    // hide it.
    UpdateRemoveButtonVisibility();
}

void PlayerControlWidget::OnPlayerStreamsChanged(
    const boost::intrusive_ptr<const Korvel::Proc::IStreamVideo>& videoStream,
    const boost::intrusive_ptr<const Korvel::Proc::IStreamAudio>& audioStream)
{
    // Sound without picture selects the audio services; with neither stream the video row stays.
    const bool audioOnly = !videoStream && audioStream;
    m_ui->shareButtonsStack->setCurrentWidget(audioOnly ? m_ui->shareAudioButtons : m_ui->shareVideoButtons);
}

void PlayerControlWidget::UpdateRemoveButtonPosition()
{
    if (!m_ui)
        return;
    MFrame* frame = m_ui->playerControlRemoveButtonFrame;
    if (!frame || !frame->parentWidget())
        return;
    MSliderThumb* playhead = m_ui->seekSlider->mainThumb();
    // The frame wraps the remove button without margins; its size is the button's once laid out,
    // also while it was never shown.
    frame->adjustSize();
    // Centres the frame above the playhead, in the playhead's own coordinates. A playhead 20 wide
    // and a frame of 60 by 30 give (-20, -30).
    const QPoint overPlayhead(playhead->width() / 2 - frame->width() / 2, -frame->height());
    // Through the screen: the floating parent need not be an ancestor of the slider.
    const QPoint target = frame->parentWidget()->mapFromGlobal(playhead->mapToGlobal(overPlayhead));
    // An unchanged target ends here, which spares the frame the hide and show below.
    if (target == frame->pos())
        return;
    const bool wasVisible = frame->isVisible();
    frame->hide();
    frame->move(target);
    // Shown again only if it was visible before: whether the frame appears at all is decided in
    // UpdateRemoveButtonVisibility.
    if (wasVisible)
        frame->show();
}

void PlayerControlWidget::UpdateRemoveButtonVisibility()
{
    if (!m_ui || !m_ui->playerControlRemoveButtonFrame)
        return;
    // All three must hold: a player is set, it is paused, and the playhead stands in a deletable
    // interval. Starting playback therefore hides the button.
    const bool visible =
        m_ui->player && m_ui->player->GetState() == NOT_PLAYING && m_ui->logic.IsDeleteIntervalAvailable();
    MFrame* frame = m_ui->playerControlRemoveButtonFrame;
    // Moved before it is shown, so that it does not appear for a moment at its old place.
    if (visible)
        UpdateRemoveButtonPosition();
    frame->setVisible(visible);
    // The frame shares its floating parent with other widgets, so it is raised above any sibling
    // that would cover it.
    if (visible)
        frame->raise();
}

void PlayerControlWidget::hideEvent(QHideEvent* event)
{
    // Leaving the page drops the cuts and the undo history. Minimising the window also sends a
    // hide event, but the user's edits must survive that.
    if (!window()->isMinimized())
        m_ui->logic.Reset();
    QWidget::hideEvent(event);
}

void PlayerControlWidget::UpdateTimeLabels()
{
    // The texts are set before the widths below are measured, since a label's minimum size hint
    // depends on its text. That minimum only grows: a label widened for a long time does not
    // shrink for a shorter one.
    m_ui->estimatedTimeLabel->setText(TimeText(m_ui->seekSlider->endTime()));
    m_ui->currentTimeLabel->setText(TimeText(m_ui->seekSlider->time()));
    // On a narrow page (a small or scaled screen) the bar is squeezed: the times keep room for
    // their digits, which the style's minimum width alone does not in every font, and the seek
    // slider gives way.
    for (QLabel* label : {m_ui->estimatedTimeLabel, m_ui->currentTimeLabel})
        label->setMinimumWidth(std::max(label->minimumWidth(), label->minimumSizeHint().width()));
}
}
