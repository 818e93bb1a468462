/*
 * Connects the timeline, the cut controller and the player, and keeps cuts, undo history and frame
 * saving in step. Slider and thumb signals reach Impl, which seeks or previews in the player; the
 * player's PositionChanged comes back through Impl and moves the current thumb. A deletion is
 * pushed as an undo command, and the controller's IntervalRemoved or IntervalInserted signal then
 * makes Impl hand newly cut streams to the player. The parent widget has to be set before the
 * timeline slider, because the cut controller receives it on creation.
 */
#include "Korvel/Rv/Module/Editing/UI/PlayerControlLogic.h"

#include "Korvel/Rv/Module/Editing/UI/CutFilterState.h"
#include "Korvel/Rv/Module/Editing/UI/EditorBox.h"
#include "Korvel/Rv/Module/Editing/UI/FrameGrabber.h"
#include "Korvel/Rv/Module/Editing/UI/FrameSaver.h"
#include "Korvel/Rv/Module/Editing/UI/MSliderCutController.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"
#include "Korvel/Rv/Module/Editing/UI/RemoveIntervalCommand.h"

#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimelineSlider.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/UserValueTypes.h"
#include "Korvel/Util/AlertBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QUndoStack>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
constexpr char CONTEXT[] = "PlayerControl";
// Spelled out because the messages are logged from lambdas and Impl methods, where
// __PRETTY_FUNCTION__ would give another name.
constexpr char SAVE_CURRENT_FRAME[] = "void Korvel::Rv::Module::Editing::UI::PlayerControlLogic::SaveCurrentFrame()";
constexpr int CUT_MODE_SHARE = 12; // each cut marker starts a twelfth of the timeline from the playhead

QString Tr(const char* text)
{
    return QCoreApplication::translate(CONTEXT, text);
}

MSliderCutController::AddCutMarkerParams CreateAddCutMarkerParams(int value, const QString& name)
{
    return {name, Tr("Cut thumb"), QStringLiteral("cutTimeEdit"), value};
}

// Player times (microseconds) from slider times (milliseconds), and back.
avTime ToPlayerTime(long long msecs)
{
    // Widened to 64 bits before multiplying: 1500 ms becomes 1,500,000 µs, and an hour already
    // exceeds 32 bits in microseconds.
    return avTime(std::chrono::microseconds(static_cast<std::int64_t>(msecs) * 1000));
}

long long ToSliderTime(avTime time)
{
    // Integer division drops the part below a millisecond: 1,234,567 µs becomes 1234 ms.
    return time.time_since_epoch().count() / 1000;
}
}

// A QObject so that it can be the context of the connections below: when it is destroyed, Qt cuts
// them, and no lambda runs with a dangling pointer to it.
class PlayerControlLogic::Impl : public QObject
{
public:
    // The grabber asks for the frame through a callback, so it follows a later change of player;
    // without a player it gets a null image.
    explicit Impl(PlayerControlLogic* owner)
        : owner(owner)
        , grabber([this] { return player ? player->GetCurrentFrame() : QImage(); })
    {
        // A retry is only logged; the user hears of the problem once the grabber gives up and
        // emits TimedOut.
        connect(&grabber, &FrameGrabber::Retrying, this,
                [](int) { LOG(INFO) << SAVE_CURRENT_FRAME << ": Can't get current frame"; });
        connect(&grabber, &FrameGrabber::TimedOut, this, [this] {
            LOG(ERROR) << SAVE_CURRENT_FRAME << ": Get current frame timeout exceeded";
            ReportSaveFailure(Tr("The player has no video frame to save."));
        });
        connect(&grabber, &FrameGrabber::Grabbed, this, &Impl::StartSave);
        connect(&saver, &FrameSaver::Saved, owner, &PlayerControlLogic::FrameSaved);
        connect(&saver, &FrameSaver::Failed, this, [this](const QString& folder, const QString& reason) {
            LOG(ERROR) << SAVE_CURRENT_FRAME << ": the frame could not be saved in " << folder.toStdString() << ": "
                       << reason.toStdString();
            ReportSaveFailure(Tr("The video frame could not be saved in \"%1\".").arg(folder) + "\n\n" + reason);
        });
    }

    // Seeks the player to a slider time given in milliseconds.
    void SeekToSliderTime(long long msecs) { player->SeekToTime(ToPlayerTime(msecs)); }
    void PreviewSliderTime(long long msecs) { player->PreviewFrame(ToPlayerTime(msecs)); }

    // Used for steps that are no drag. Pausing first keeps playback from running on from the new
    // position.
    void PauseAndSeekToPosition(int position)
    {
        if (!player || !slider)
            return;
        player->Pause();
        SeekToSliderTime(slider->position2time(position));
    }

    // State 0 means playing. A playing player is paused and marked for resumption; otherwise only
    // the current frame is previewed. The flag is not cleared here, so a second press signal that
    // finds the player paused leaves it set.
    void OnPlayheadPressed()
    {
        if (!player)
            return;
        if (player->GetState() != 0)
            player->PreviewFrame(player->GetCurrentPlayTime());
        else
        {
            player->Pause();
            resumeAfterSeek = true;
        }
    }

    void OnSeekWhileDragging(int position)
    {
        if (player && slider)
            SeekToSliderTime(slider->position2time(position));
    }

    // Every release of the slider comes here, also one that ends the drag of a cut thumb. That
    // case only forgets the thumb and must not restart playback.
    void OnSeekReleased()
    {
        if (pressedCutThumb)
        {
            pressedCutThumb = nullptr;
            return;
        }
        OnPlayheadReleased();
    }

    void OnPlayheadReleased()
    {
        // While the slider is still held, a release of the playhead thumb does nothing; the
        // slider's own release signal resumes playback later.
        if (resumeAfterSeek && slider && !slider->isSliderDown() && player)
        {
            player->Play();
            resumeAfterSeek = false;
        }
    }

    // Remembers the thumb so that OnSeekReleased can tell a cut drag from a seek, and so that
    // leaving cut mode can end the drag. Only a thumb that is already checked is previewed at
    // once.
    void OnCutThumbPressed(MSliderThumb* thumb)
    {
        if (player)
            player->Pause();
        pressedCutThumb = thumb;
        if (thumb->isChecked() && player && slider)
            PreviewSliderTime(slider->position2time(thumb->value()));
    }

    void OnCutThumbMoved(int value)
    {
        // A repeated position is not previewed again. The position is recorded only after a
        // preview was requested, so a move ignored for lack of a player does not count.
        if (value == lastPreviewedCutPosition || !player || !slider)
            return;
        PreviewSliderTime(slider->position2time(value));
        lastPreviewedCutPosition = value;
    }

    void OnPositionChanged()
    {
        if (!player || !slider)
            return;
        const long long time = ToSliderTime(player->GetCurrentPlayTime());
        slider->setEndTime(ToSliderTime(player->GetTotalTime()));
        // The player moves whichever thumb is current: the playhead through the slider's time, a
        // selected cut thumb through its position.
        if (slider->currentThumb() == slider->mainThumb())
            slider->setTime(time);
        else if (slider->currentThumb())
            slider->currentThumb()->setValue(slider->time2position(time));
        emit owner->TimeChanged();
    }

    // Both ends belong to the interval: for 200 to 400 the playhead may stand at 200 or 400, but
    // not at 401. Nothing can be deleted while the slider is held, since the playhead is still
    // moving.
    bool ComputeDeleteIntervalAvailable() const
    {
        if (!cutModeActive || !cutController || !slider)
            return false;
        const auto interval = cutController->GetSelectedInterval();
        return cutController->IsIntervalDeletable(interval) && interval.beginPos <= slider->value() &&
               slider->value() <= interval.endPos && !slider->isSliderDown();
    }

    // Emits only on a change, so it can be called after any event that might matter. The cached
    // flag is what IsDeleteIntervalAvailable returns.
    void CheckDeleteIntervalAvailable()
    {
        const bool available = ComputeDeleteIntervalAvailable();
        if (available == deleteIntervalAvailable)
            return;
        deleteIntervalAvailable = available;
        emit owner->DeleteIntervalAvailableChanged(available);
    }

    // Must take the player's streams before ApplyCutIntervals replaces them with cut ones.
    // Interval times are milliseconds and the cut state wants microseconds; the signal carries
    // whole seconds, rounded down: 2000 to 4999 ms is reported as 2.
    void OnIntervalRemoved(const MSliderCutController::CutInterval& interval)
    {
        if (player)
            cut.KeepSourceStreams(player->GetVideoStream(), player->GetAudioStream());
        const std::int64_t begin = static_cast<std::int64_t>(interval.beginTime) * 1000;
        const std::int64_t end = static_cast<std::int64_t>(interval.endTime) * 1000;
        cut.RemoveResultSpan(begin, end);
        ApplyCutIntervals();
        emit owner->IntervalRemoved(static_cast<int>((end - begin) / 1000000));
    }

    // Changes the settings only. The player sees the result when ApplyCutIntervals runs, which for
    // a re-inserted interval is on IntervalInserted.
    void ReplaceFilterCutController(const Proc::SettingsFilterCutController& settings) { cut.Replace(settings); }

    void ApplyCutIntervals()
    {
        if (player)
        {
            const auto streams = cut.CutStreams();
            // The new streams go in before GetTotalTime is read, so that the slider gets the
            // length after the cut.
            player->SetStreams(streams.first, streams.second);
            if (slider)
                slider->setEndTime(ToSliderTime(player->GetTotalTime()));
        }
        emit owner->TimeChanged();
        if (player && slider)
        {
            // The seek would otherwise emit PositionChanged, and OnPositionChanged would move the
            // current thumb and emit TimeChanged again in the middle of the update.
            const QSignalBlocker blocker(player);
            SeekToSliderTime(slider->time());
        }
        emit owner->CutSettingsChanged();
    }

    // GUI thread, after the frame was taken: everything the worker needs is read here.
    void StartSave(const QImage& frame)
    {
        FrameSaver::Job job;
        job.image = frame;
        // Without path settings the folder is empty, which ends in the failure message below,
        // while the format falls back to PNG.
        job.folder = pathsSettings ? pathsSettings->GetScreenshotsFolderPath() : QString();
        job.extension = pathsSettings ? pathsSettings->GetScreenshotsFileExt() : ScreenshotFormat::PNG;
        // The user's quality applies to JPG only; PNG, or missing settings, gives -1.
        job.quality = job.extension == ScreenshotFormat::JPG && convertationSettings
                          ? convertationSettings->GetScreenshotQuality()
                          : -1;
        // The pattern goes through translation too, so a translated one must also be fit for a
        // file name. Dots separate the time, as in 14.07.09, because Windows allows no colons
        // there.
        job.baseName = QStringLiteral("%1 %2").arg(
            Tr("Screenshot"), QDateTime::currentDateTime().toString(Tr("yyyy-MM-dd hh.mm.ss")));
        if (job.folder.isEmpty())
        {
            LOG(ERROR) << SAVE_CURRENT_FRAME << ": no screenshots folder is set";
            ReportSaveFailure(Tr("No folder for screenshots is set."));
            return;
        }
        saver.Save(std::move(job));
    }

    // One message at a time: failures that come while it is open are only logged. The box runs
    // with the global hotkeys locked and lives on the heap: its parent widget, or this logic,
    // may be gone when its event loop returns.
    void ReportSaveFailure(const QString& text)
    {
        if (alertOpen)
            return;
        // Set before the box opens, because its event loop can deliver the next failure while this
        // call is still waiting.
        alertOpen = true;
        const QPointer<Impl> alive(this);
        auto* box =
            new Util::AlertBox(Util::AlertBox::Error, Tr("Save a video frame"), text, QMessageBox::Ok, parentWidget);
        box->setObjectName(QStringLiteral("SaveCurrentFrameErrorAlertBox"));
        // The text names a folder and the system's reason: never read as markup.
        box->setTextFormat(Qt::PlainText);
        ExecEditorBox(box, hotkeyGuard);
        if (alive)
            alertOpen = false;
    }

    PlayerControlLogic* owner;
    // The widgets and the controller are held weakly: if one is deleted elsewhere its pointer
    // turns null, which is why the handlers test them on each call.
    QPointer<QWidget> parentWidget;
    QPointer<PlayerWidget> player;
    QPointer<MTimelineSlider> slider;
    QPointer<MSliderCutController> cutController;
    bool cutModeActive = false;
    CutFilterState cut;
    QUndoStack undoStack;
    // A slider position, not a time.
    int lastPreviewedCutPosition = 0;
    QPointer<MSliderThumb> pressedCutThumb;
    bool resumeAfterSeek = false;
    bool deleteIntervalAvailable = false;
    std::shared_ptr<ConvertationSettings> convertationSettings;
    std::shared_ptr<PathsSettings> pathsSettings;
    std::shared_ptr<GlobalHotkeyGuard> hotkeyGuard;
    FrameGrabber grabber;
    FrameSaver saver;
    bool alertOpen = false;
};

// Impl gets no QObject parent: the unique_ptr owns it, and a parent would delete it a second time.
PlayerControlLogic::PlayerControlLogic(QObject* parent) : QObject(parent), m_impl(std::make_unique<Impl>(this))
{
    connect(&m_impl->undoStack, &QUndoStack::canUndoChanged, this, &PlayerControlLogic::CanUndoChanged);
    connect(&m_impl->undoStack, &QUndoStack::canRedoChanged, this, &PlayerControlLogic::CanRedoChanged);
}

PlayerControlLogic::~PlayerControlLogic() = default;

void PlayerControlLogic::SetParentWidget(QWidget* widget)
{
    m_impl->parentWidget = widget;
}

// The start value of 100 is set before the connections, so it does not reach the player. The press
// is handled as well as the move, so that a click without a drag applies the value.
void PlayerControlLogic::SetVolumeSlider(QSlider* slider)
{
    if (!slider)
        return;
    slider->setRange(0, 100);
    slider->setValue(100);
    Impl* impl = m_impl.get();
    connect(slider, &QSlider::sliderMoved, impl, [impl](int value) {
        if (impl->player)
            impl->player->SetVolume(value);
    });
    connect(slider, &QSlider::sliderPressed, impl, [impl, slider] {
        if (impl->player)
            impl->player->SetVolume(slider->value());
    });
}

void PlayerControlLogic::SetTimelineSlider(MTimelineSlider* slider)
{
    Impl* impl = m_impl.get();
    if (impl->slider)
    {
        disconnect(impl->slider, nullptr, impl, nullptr);
        disconnect(impl->slider->mainThumb(), nullptr, impl, nullptr);
        // The step handler at the end of this method uses this as its context, not impl, and so
        // needs its own disconnect.
        disconnect(impl->slider->mainThumb(), nullptr, this, nullptr);
    }
    // Deleting the old controller also drops its connections; deleting null on the first call is
    // harmless.
    delete impl->cutController.data();
    impl->slider = slider;
    if (!slider)
        return;
    // Positions run over a fixed range whatever the recording's length; the length comes in
    // separately as the end time in milliseconds.
    slider->setRange(0, MTimelineSlider::DEFAULT_MAXIMUM);
    // The parent widget is read once here; a later SetParentWidget does not reach this controller.
    auto* controller = new MSliderCutController(slider, impl->parentWidget);
    impl->cutController = controller;

    connect(slider, &QAbstractSlider::sliderPressed, impl, [impl] {
        impl->OnPlayheadPressed();
        impl->CheckDeleteIntervalAvailable();
    });
    connect(slider, &QAbstractSlider::sliderMoved, impl, &Impl::OnSeekWhileDragging);
    connect(slider, &QAbstractSlider::sliderReleased, impl, [impl] {
        impl->OnSeekReleased();
        impl->CheckDeleteIntervalAvailable();
    });
    connect(slider, &QAbstractSlider::valueChanged, impl, &Impl::CheckDeleteIntervalAvailable);
    // Arrow, page and wheel steps of the focused slider move the playhead without a drag: the
    // player follows as for the playhead's own steps. Drags seek through sliderMoved.
    connect(slider, &QAbstractSlider::actionTriggered, impl, [impl](int action) {
        // When actionTriggered is emitted, Qt has updated sliderPosition but not yet value, so
        // value would give the place before the step.
        if (action != QAbstractSlider::SliderNoAction && impl->slider && !impl->slider->isSliderDown())
            impl->PauseAndSeekToPosition(impl->slider->sliderPosition());
    });
    MSliderThumb* playerThumb = controller->GetPlayerThumb();
    connect(playerThumb, &QAbstractButton::pressed, impl, &Impl::OnPlayheadPressed);
    connect(playerThumb, &QAbstractButton::released, impl, &Impl::OnPlayheadReleased);
    connect(controller, &MSliderCutController::CutThumbPressed, impl, &Impl::OnCutThumbPressed);
    connect(controller, &MSliderCutController::CutThumbReleased, impl, [impl] { impl->pressedCutThumb = nullptr; });
    connect(controller, &MSliderCutController::CutThumbValueChanged, impl, &Impl::OnCutThumbMoved);
    connect(controller, &MSliderCutController::IntervalRemoved, impl, &Impl::OnIntervalRemoved);
    // By this signal the settings have to be replaced already, as ApplyCutIntervals only rebuilds
    // the streams from them.
    connect(controller, &MSliderCutController::IntervalInserted, impl, &Impl::ApplyCutIntervals);
    connect(controller, &MSliderCutController::SelectedIntervalChanged, impl, &Impl::CheckDeleteIntervalAvailable);
    // Connected after the controller's own step handler, so the thumb has moved already.
    connect(playerThumb, &MSliderThumb::stepped, this, [impl] {
        if (impl->slider)
            impl->PauseAndSeekToPosition(impl->slider->value());
    });
}

// The old player is disconnected first, so that its position no longer moves the slider. Null is
// accepted and leaves the bar without a player.
void PlayerControlLogic::SetPlayerWidget(PlayerWidget* player)
{
    if (m_impl->player)
        disconnect(m_impl->player, nullptr, m_impl.get(), nullptr);
    m_impl->player = player;
    if (player)
        connect(player, &PlayerWidget::PositionChanged, m_impl.get(), &Impl::OnPositionChanged);
}

void PlayerControlLogic::SetConvertationSettings(std::shared_ptr<ConvertationSettings> settings)
{
    m_impl->convertationSettings = std::move(settings);
}

void PlayerControlLogic::SetHotkeyGuard(std::shared_ptr<GlobalHotkeyGuard> guard)
{
    m_impl->hotkeyGuard = std::move(guard);
}

void PlayerControlLogic::SetPathsSettings(std::shared_ptr<PathsSettings> settings)
{
    m_impl->pathsSettings = std::move(settings);
}

// The offset is passed on, not stored: a call before SetTimelineSlider has no effect.
void PlayerControlLogic::SetTimeEditOffset(const QPoint& offset)
{
    if (m_impl->cutController)
        m_impl->cutController->SetTimeEditOffset(offset);
}

void PlayerControlLogic::TogglePlayPause()
{
    VLOG(31) << __PRETTY_FUNCTION__;
    Impl* impl = m_impl.get();
    // The controller is told on every toggle, also on one that pauses or finds no player.
    if (impl->cutController)
        impl->cutController->Play();
    if (!impl->player)
        return;
    if (impl->player->GetState() == 0)
    {
        impl->player->Pause();
        emit PlayingPaused();
        return;
    }
    // Playback starts where the playhead stands, which may differ from the player's own position.
    if (impl->slider)
        impl->SeekToSliderTime(impl->slider->position2time(impl->slider->value()));
    impl->player->Play();
    emit PlayingStarted();
}

// Steps only when the player is paused (state 1). From any other state the first call just pauses,
// and the next one steps.
void PlayerControlLogic::NextFrame()
{
    VLOG(31) << __PRETTY_FUNCTION__;
    if (!m_impl->player)
        return;
    if (m_impl->player->GetState() == 1)
        m_impl->player->NextFrame(false);
    else
        m_impl->player->Pause();
}

void PlayerControlLogic::PreviousFrame()
{
    VLOG(31) << __PRETTY_FUNCTION__;
    if (!m_impl->player)
        return;
    if (m_impl->player->GetState() == 1)
        m_impl->player->PreviousFrame(false);
    else
        m_impl->player->Pause();
}

// Only starts the work: the grabber answers later by signal. FrameSaved follows on success, while
// a failure ends in a message box.
void PlayerControlLogic::SaveCurrentFrame()
{
    emit SaveCurrentFrameStarted();
    m_impl->grabber.Request();
}

void PlayerControlLogic::SetCutModeActive(bool active)
{
    Impl* impl = m_impl.get();
    // Also ends the loop with the split button, which is set from CutModeActiveChanged and calls
    // back here when toggled.
    if (active == impl->cutModeActive)
        return;
    if (active && impl->slider && impl->cutController)
    {
        MTimelineSlider* slider = impl->slider;
        // Taken as 64-bit values so that the sums and differences below cannot overflow int.
        const long long value = slider->value();
        const long long minimum = slider->minimum();
        const long long maximum = slider->maximum();
        const long long offset = (maximum - minimum) / CUT_MODE_SHARE;
        long long left = value - offset;
        long long right = value + offset;
        // Near an edge the pair is shifted, not narrowed. With a range of 0 to 1200 the offset is
        // 100: a playhead at 600 gives 500 and 700, at 50 it gives 0 and 200, and at 1150 it gives
        // 1000 and 1200.
        if (value - offset < minimum)
        {
            left = minimum;
            right = minimum + 2 * offset;
        }
        if (right > maximum)
        {
            left -= right - maximum;
            right = maximum;
        }
        left = std::clamp(left, minimum, maximum);
        right = std::clamp(right, minimum, maximum);
        impl->cutController->AddCutMarkers(CreateAddCutMarkerParams(static_cast<int>(left), "leftCutBorder"),
                                           CreateAddCutMarkerParams(static_cast<int>(right), "rightCutBorder"));
    }
    else if (!active)
    {
        // A cut thumb may still be held, and it is about to be removed. Ending the drag emits
        // sliderReleased, and OnSeekReleased must still find pressedCutThumb set then, or it would
        // treat this as the end of a seek and might resume playback.
        if (impl->slider && impl->slider->isSliderDown() && impl->pressedCutThumb)
        {
            impl->slider->setSliderDown(false);
            impl->pressedCutThumb = nullptr;
        }
        if (impl->cutController)
            impl->cutController->RemoveCutMarkers();
    }
    // Set before the check, because ComputeDeleteIntervalAvailable reads it.
    impl->cutModeActive = active;
    impl->CheckDeleteIntervalAvailable();
    emit CutModeActiveChanged(active);
}

void PlayerControlLogic::DeleteInterval()
{
    Impl* impl = m_impl.get();
    // A command for an interval the controller refuses would re-insert it on undo all the same.
    if (!impl->ComputeDeleteIntervalAvailable())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no deletable interval is selected";
        return;
    }
    // QUndoStack::push calls redo at once, so the removal happens here. The settings passed in are
    // those from before the cut, for the undo to restore.
    impl->undoStack.push(new RemoveIntervalCommand(
        *impl->cutController,
        [impl](const Proc::SettingsFilterCutController& settings) { impl->ReplaceFilterCutController(settings); },
        impl->cut.GetSettings()));
    // Cut mode ends only after the push, since the selected interval depends on the markers that
    // this removes.
    SetCutModeActive(false);
}

// The markers are taken away first, so that they do not stand on a timeline whose intervals change
// under them. Redo does the same.
void PlayerControlLogic::Undo()
{
    SetCutModeActive(false);
    m_impl->undoStack.undo();
}

void PlayerControlLogic::Redo()
{
    SetCutModeActive(false);
    m_impl->undoStack.redo();
}

// Returns to an uncut recording. Cut mode goes first, while the controller still has its markers,
// and the history is cleared because its commands belong to cuts that no longer exist.
void PlayerControlLogic::Reset()
{
    Impl* impl = m_impl.get();
    SetCutModeActive(false);
    impl->cut.ReleaseSourceStreams();
    impl->ReplaceFilterCutController(CutFilterState::Untrimmed());
    if (impl->cutController)
        impl->cutController->Reset();
    impl->deleteIntervalAvailable = false;
    // Emitted without comparing, so that listeners are brought in line even if the flag was
    // already false.
    emit DeleteIntervalAvailableChanged(false);
    impl->undoStack.clear();
    emit CutSettingsChanged();
}

void PlayerControlLogic::Retranslate()
{
    if (m_impl->cutController)
        m_impl->cutController->ForEachCutThumb([](MSliderThumb& thumb) { thumb.setToolTip(Tr("Cut thumb")); });
}

bool PlayerControlLogic::IsCutModeActive() const
{
    return m_impl->cutModeActive;
}

bool PlayerControlLogic::IsDeleteIntervalAvailable() const
{
    return m_impl->deleteIntervalAvailable;
}

bool PlayerControlLogic::CanUndo() const
{
    return m_impl->undoStack.canUndo();
}

bool PlayerControlLogic::CanRedo() const
{
    return m_impl->undoStack.canRedo();
}

// The index counts the commands in effect: after two cuts and one undo it is 1, and after a second
// undo there are no changes, though both can be redone.
bool PlayerControlLogic::HasChanges() const
{
    return m_impl->undoStack.index() != 0;
}

std::vector<std::pair<std::int64_t, std::int64_t>> PlayerControlLogic::GetCutIntervals() const
{
    return m_impl->cut.GetCutIntervals();
}
}
