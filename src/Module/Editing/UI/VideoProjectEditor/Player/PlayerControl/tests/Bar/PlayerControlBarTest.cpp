// The control bar under a real player widget, laid out as the editor page lays them out, under the
// program's style sheet on the test script's X server and PulseAudio null sink. The user's
// keyboard and mouse come through XTEST. LUMETRA_SCREENSHOT_DIR keeps a picture of the bar.

#include "ColourSeconds.h"

#include "Korvel/Rv/Module/Editing/UI/PlayerControlWidget.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimelineSlider.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Util/WidgetStyle.h"
#include "RvUiWidgets/ButtonWithPopUpContainer.h"

#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Lumetra/Testing/OnScreen.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using Korvel::Rv::Module::Editing::UI::PlayerActionID;
using Korvel::Rv::Module::Editing::UI::PlayerControlWidget;
using Korvel::Rv::Module::Editing::UI::PlayerWidget;
using Korvel::Rv::Service::Sharing::Type;
using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
constexpr std::int64_t END = Korvel::Proc::SettingsFilterCutController::END_OF_ANY_RECORDING;
constexpr int WAIT_MS = 5000;
constexpr int PLAYING = 0;
constexpr int NOT_PLAYING = 1;

// A clip of `seconds` (a whole number and a half) of grey pictures at two a second, no sound.
std::string LongClip(int wholeSeconds)
{
    const std::string path = MediaFixtures::Folder() + "/grey_" + std::to_string(wholeSeconds) + "_5.mkv";
    if (std::ifstream(path).good())
        return path;
    const QString duration = QString::number(wholeSeconds) + ".5";
    const bool made = MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=64x48:r=2:d=" + duration, "-c:v",
                                                "libx264", "-preset", "ultrafast", "-g", "20", "-pix_fmt", "yuv420p"},
                                               path);
    return made ? path : std::string();
}

void ApplyProgramStyleSheet()
{
    QFile sheet(QStringLiteral(":/themes/DarkRv/style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

QRect OnScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

class PlayerControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplyProgramStyleSheet();
        page.setObjectName("page");
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        player = new PlayerWidget(&page);
        player->setFixedSize(480, 270);
        layout->addWidget(player);
        bar = new PlayerControlWidget(&page);
        layout->addWidget(bar);
        QObject::connect(player, &PlayerWidget::StateChanged, bar, &PlayerControlWidget::OnPlayerStateChanged);
        bar->SetPlayerWidget(player);
        bar->SetPathsSettings(bundle.paths);
        bar->SetConvertationSettings(bundle.convertation);
        bar->Retranslate();

        page.move(40, 40);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, WAIT_MS));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page, WAIT_MS));
        slider = Find<MTimelineSlider>("seekSlider");
        removeFrame = page.findChild<QFrame*>("playerControlRemoveButtonFrame");
        ASSERT_TRUE(slider && removeFrame);
    }

    void TearDown() override { qApp->setStyleSheet(QString()); }

    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = bar->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // Loads the streams the way a loaded project hands them over and waits for the timeline.
    void Load(const std::string& path, bool withVideo = true, bool withSound = true)
    {
        ASSERT_FALSE(path.empty()) << "ffmpeg could not make the clip";
        boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video;
        boost::intrusive_ptr<Korvel::Proc::IStreamAudio> sound;
        if (withVideo)
            video = ColourSeconds::DecodedVideo(path);
        if (withSound)
            sound = ColourSeconds::DecodedAudio(path);
        player->SetStreams(video, sound);
        player->Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->endTime() > 0; }, WAIT_MS));
    }

    void Seek(long long ms)
    {
        slider->setTime(ms);
        player->SeekToTime(Korvel::avTime(std::chrono::milliseconds(ms)));
    }

    bool WaitForState(int state)
    {
        return QTest::qWaitFor([&] { return player->GetState() == state; }, WAIT_MS);
    }

    void Click(const QWidget* widget) { input.Click(OnScreen(widget).center()); }

    // The remove button stands right above the playhead, centred on it, inside the page.
    void ExpectRemoveButtonAbovePlayhead() const
    {
        const QRect frame = OnScreen(removeFrame);
        const QRect playhead = OnScreen(slider->mainThumb());
        EXPECT_EQ(frame.bottom() + 1, playhead.top());
        EXPECT_LE(std::abs(frame.center().x() - playhead.center().x()), 1)
            << frame.center().x() << " " << playhead.center().x();
        EXPECT_TRUE(OnScreen(&page).contains(frame));
    }

    void KeepScreenshot(const QString& name) const
    {
        const QByteArray dir = qgetenv("LUMETRA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(150);
        Lumetra::Testing::RootShot().copy(OnScreen(&page)).save(QString(dir) + "/" + name);
    }

    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    QWidget page;
    PlayerWidget* player = nullptr;
    PlayerControlWidget* bar = nullptr;
    MTimelineSlider* slider = nullptr;
    QFrame* removeFrame = nullptr;
    Lumetra::Testing::UserInput input;
};

// Space, the play button and a menu action linked to it all take the same road: the player
// starts and stops, the button's look follows the player, and the bar reports each turn.
TEST_F(PlayerControlBarTest, SpaceThePlayButtonAndItsActionTogglePlayback)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    Load(ColourSeconds::Path());
    auto* play = Find<QToolButton>("playButton");
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(play), "Play");
    EXPECT_EQ(play->shortcut(), QKeySequence(Qt::Key_Space));
    QSignalSpy started(bar, &PlayerControlWidget::PlayButtonClicked);
    QSignalSpy paused(bar, &PlayerControlWidget::PauseButtonClicked);

    input.PressKeys({XK_space});
    ASSERT_TRUE(WaitForState(PLAYING));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Korvel::Util::GetWidgetStyle(play) == "Pause"; }, WAIT_MS));
    EXPECT_EQ(started.count(), 1);

    Click(play);
    ASSERT_TRUE(WaitForState(NOT_PLAYING));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Korvel::Util::GetWidgetStyle(play) == "Play"; }, WAIT_MS));
    EXPECT_EQ(paused.count(), 1);

    input.PressKeys({XK_space});
    ASSERT_TRUE(WaitForState(PLAYING));
    input.PressKeys({XK_space});
    ASSERT_TRUE(WaitForState(NOT_PLAYING));
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(paused.count(), 2);

    QAction action;
    bar->LinkActionToButton(&action, PlayerActionID::PlayPause);
    action.trigger();
    ASSERT_TRUE(WaitForState(PLAYING));
    action.trigger();
    ASSERT_TRUE(WaitForState(NOT_PLAYING));
    EXPECT_EQ(started.count(), 3);
    EXPECT_EQ(paused.count(), 3);

    // The volume button opens the vertical volume slider in its pop-up.
    auto* volumeButton = Find<Korvel::Rv::UI::ButtonWithPopUpContainer>("volumeSliderControlButton");
    Click(volumeButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return volumeButton->IsPopupVisible(); }, WAIT_MS));
    auto* volume = volumeButton->GetPopup()->findChild<QSlider*>("volumeSlider");
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->isVisible());
    EXPECT_EQ(volume->orientation(), Qt::Vertical);
    EXPECT_EQ(volume->value(), volume->maximum());
    volumeButton->HidePopup();

    // Any other state than playing or not leaves the button without a look of its own.
    const std::initializer_list<std::pair<int, const char*>> looks{
        {PLAYING, "Pause"}, {NOT_PLAYING, "Play"}, {2, ""}, {-1, ""}};
    for (const auto& [state, style] : looks)
    {
        bar->OnPlayerStateChanged(state);
        EXPECT_EQ(Korvel::Util::GetWidgetStyle(play), style) << state;
    }
}

// Hours are always shown and fractions of a second never: the total time of an hour-long clip and
// the playhead near its end, also after the texts are translated again.
TEST_F(PlayerControlBarTest, TimeLabelsShowHoursMinutesAndSeconds)
{
    auto* current = Find<QLabel>("currentTimeLabel");
    auto* total = Find<QLabel>("estimatedTimeLabel");
    struct Case
    {
        int seconds;
        const char* total;
        long long seekMs;
        const char* current;
    };
    for (const Case& clip : {Case{3599, "00:59:59", 61200, "00:01:01"}, Case{3723, "01:02:03", 3723200, "01:02:03"}})
    {
        SCOPED_TRACE(clip.seconds);
        Load(LongClip(clip.seconds), true, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return total->text() == clip.total; }, WAIT_MS))
            << total->text().toStdString();
        EXPECT_EQ(current->text(), "00:00:00");
        Seek(clip.seekMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return current->text() == clip.current; }, WAIT_MS))
            << current->text().toStdString();
        EXPECT_EQ(total->text(), clip.total);
        // A change of language puts the texts back and the times right after.
        bar->Retranslate();
        EXPECT_EQ(current->text(), clip.current);
        EXPECT_EQ(total->text(), clip.total);
    }
}

// Split shows the remove button over the playhead while paused; playing hides it although the
// selection stays removable; pausing brings it back over the playhead's new place; a click removes
// the selection. A linked menu action follows the button's availability from the start.
TEST_F(PlayerControlBarTest, RemoveButtonFloatsAboveThePlayheadOnlyWhilePausedOnARemovableSelection)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    Load(ColourSeconds::Path());
    auto* split = Find<QToolButton>("splitButton");
    auto* remove = removeFrame->findChild<QToolButton*>("removeButton");
    ASSERT_TRUE(remove);
    auto* undo = Find<QToolButton>("undoButton");
    EXPECT_EQ(removeFrame->parentWidget(), &page);
    EXPECT_FALSE(removeFrame->isVisible());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    QAction removeAction;
    removeAction.setEnabled(true);
    bar->LinkActionToButton(&removeAction, PlayerActionID::RemoveInterval);
    EXPECT_FALSE(removeAction.isEnabled());
    QAction splitAction;
    splitAction.setCheckable(true);
    bar->LinkActionToButton(&splitAction, PlayerActionID::SplitInterval);
    QSignalSpy removed(bar, &PlayerControlWidget::IntervalRemoved);
    QSignalSpy cutSettings(bar, &PlayerControlWidget::CutSettingsChanged);

    Seek(1500);
    Click(split);
    ASSERT_TRUE(QTest::qWaitFor([&] { return removeFrame->isVisible(); }, WAIT_MS));
    EXPECT_TRUE(split->isChecked());
    EXPECT_TRUE(splitAction.isChecked());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(removeAction.isEnabled());
    ExpectRemoveButtonAbovePlayhead();
    // The screen shows the button's red over the video window, which it partly covers.
    const QRect button = OnScreen(remove);
    ASSERT_LT(button.top(), OnScreen(player).bottom());
    const QPoint overVideo(button.left() + 5, button.top() + 6);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !Lumetra::Testing::AreaOfColour(Lumetra::Testing::RootShot(), QRect(overVideo, QSize(1, 1)),
                                                   qRgb(0xc0, 0x39, 0x2b), 40)
                        .isNull();
        },
        WAIT_MS))
        << "the video window hides the remove button";
    KeepScreenshot("player-control-bar-split.png");

    // The selection from 1 s to 3 s holds the playhead for the whole time it plays here.
    slider->thumb("leftCutBorder0")->setValue(slider->time2position(1000));
    slider->thumb("rightCutBorder1")->setValue(slider->time2position(3000));
    input.PressKeys({XK_space});
    ASSERT_TRUE(WaitForState(PLAYING));
    EXPECT_FALSE(removeFrame->isVisible());
    EXPECT_TRUE(remove->isEnabled()) << "still removable while playing";
    QTest::qWait(300);
    EXPECT_FALSE(removeFrame->isVisible());
    input.PressKeys({XK_space});
    ASSERT_TRUE(WaitForState(NOT_PLAYING));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removeFrame->isVisible(); }, WAIT_MS));
    EXPECT_GT(slider->time(), 1500);
    EXPECT_LT(slider->time(), 3000);
    ExpectRemoveButtonAbovePlayhead();

    Click(remove);
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.count() == 1; }, WAIT_MS));
    EXPECT_EQ(removed.at(0).at(0).toInt(), 2);
    EXPECT_GE(cutSettings.count(), 1);
    EXPECT_FALSE(removeFrame->isVisible());
    EXPECT_FALSE(split->isChecked());
    EXPECT_FALSE(splitAction.isChecked());
    EXPECT_FALSE(removeAction.isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(bar->HasChanges());
    const Spans trimmed{{0, 1000000}, {3000000, END}};
    EXPECT_EQ(bar->GetCutIntervals(), trimmed);

    auto* redo = Find<QToolButton>("redoButton");
    Click(undo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->HasChanges(); }, WAIT_MS));
    EXPECT_EQ(bar->GetCutIntervals(), (Spans{{0, END}}));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    Click(redo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->HasChanges(); }, WAIT_MS));
    EXPECT_EQ(bar->GetCutIntervals(), trimmed);
    EXPECT_EQ(removed.count(), 2) << "redo removes the interval again";

    // Hiding the bar drops the trimming.
    bar->hide();
    EXPECT_FALSE(bar->HasChanges());
    EXPECT_EQ(bar->GetCutIntervals(), (Spans{{0, END}}));
    EXPECT_FALSE(undo->isEnabled());
}

// The save-frame button and its menu action each save the frame on display; the bar announces
// the start and, on the GUI thread, the written file.
TEST_F(PlayerControlBarTest, SaveFrameButtonAndActionSaveTheShownFrame)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    QTemporaryDir screenshots;
    ASSERT_TRUE(screenshots.isValid());
    bundle.paths->SetScreenshotsFolderPath(screenshots.path() + "/");
    bundle.paths->SetScreenshotsFileExt("png");
    Load(ColourSeconds::Path());
    Seek(2500);
    QSignalSpy started(bar, &PlayerControlWidget::SaveCurrentFrameStarted);
    QStringList saved;
    QObject::connect(bar, &PlayerControlWidget::FrameSaved, bar, [&](const QString& path) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        saved << path;
    });
    QAction saveAction;
    bar->LinkActionToButton(&saveAction, PlayerActionID::SaveCurrentFrame);

    Click(Find<QToolButton>("saveCurrentFrameButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 1; }, WAIT_MS));
    saveAction.trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 2; }, WAIT_MS));
    EXPECT_EQ(started.count(), 2);
    for (const QString& path : saved)
    {
        EXPECT_TRUE(path.startsWith(screenshots.path())) << path.toStdString();
        EXPECT_EQ(ColourSeconds::Name(QImage(path)), 'b') << path.toStdString();
    }
}

// A checked cut thumb opens its time edit where the style sheet puts it relative to the thumb,
// inside the bar.
TEST_F(PlayerControlBarTest, CutTimeEditOpensWhereTheStyleSheetPutsIt)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    Load(ColourSeconds::Path());
    const QPoint offset(bar->property("timeEditOffsetX").toInt(), bar->property("timeEditOffsetY").toInt());
    EXPECT_NE(offset, QPoint(0, 0)) << "the style sheet sets the offset";
    EXPECT_EQ(offset, QPoint(bar->GetTimeEditOffsetX(), bar->GetTimeEditOffsetY()));
    Seek(2000);
    Find<QToolButton>("splitButton")->click();
    MSliderThumb* left = slider->thumb("leftCutBorder0");
    ASSERT_TRUE(left);
    Click(left);
    QWidget* edit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto* candidate : bar->findChildren<QWidget*>("cutTimeEdit"))
                if (candidate->isVisible())
                    edit = candidate;
            return edit != nullptr;
        },
        WAIT_MS));
    EXPECT_EQ(edit->pos(), left->mapTo(bar, offset));
    EXPECT_TRUE(bar->rect().contains(edit->geometry())) << "the bar would cut the time edit off";
    KeepScreenshot("player-control-bar-time-edit.png");
}

// Each fast-share button asks for its own target; the row follows the type order. A recording
// with sound only shows the (empty) row for sound.
TEST_F(PlayerControlBarTest, FastShareButtonsAskForTheirTargets)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    Load(ColourSeconds::Path());
    auto* stack = Find<QStackedWidget>("shareButtonsStack");
    auto* videoRow = Find<QWidget>("shareVideoButtons");
    auto* audioRow = Find<QWidget>("shareAudioButtons");
    EXPECT_EQ(stack->currentWidget(), videoRow);
    std::vector<Type> asked;
    QObject::connect(bar, &PlayerControlWidget::ShareRequested, [&](Type type) { asked.push_back(type); });

    const std::vector<std::pair<const char*, Type>> targets{
        {"KorvelCloud", Type::KorvelCloud}, {"WhatsApp", Type::WhatsApp}, {"Telegram", Type::Telegram},
        {"Mailto", Type::Mailto},           {"YouTube", Type::YouTube},   {"GoogleDrive", Type::GoogleDrive}};
    int lastX = -1;
    for (const auto& [name, type] : targets)
    {
        SCOPED_TRACE(name);
        auto* button = videoRow->findChild<QToolButton*>(name);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        EXPECT_GT(OnScreen(button).x(), lastX);
        lastX = OnScreen(button).x();
        Click(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, WAIT_MS));
        EXPECT_EQ(asked, std::vector<Type>{type});
        asked.clear();
    }
    KeepScreenshot("player-control-bar.png");

    Load(ColourSeconds::Path(), false, true);
    EXPECT_EQ(stack->currentWidget(), audioRow);
    EXPECT_TRUE(audioRow->findChildren<QToolButton*>().isEmpty());
    Load(ColourSeconds::Path(), true, false);
    EXPECT_EQ(stack->currentWidget(), videoRow);
}

// The remove button never floats without a player: one deleted under the bar leaves it hidden,
// and the bar goes on working.
TEST_F(PlayerControlBarTest, RemoveButtonHidesWhenThePlayerIsGone)
{
    Load(ColourSeconds::Path());
    Seek(1500);
    Find<QToolButton>("splitButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return removeFrame->isVisible(); }, WAIT_MS));
    delete player;
    player = nullptr;
    bar->UpdateRemoveButtonVisibility();
    EXPECT_FALSE(removeFrame->isVisible());
    bar->OnPlayerStateChanged(NOT_PLAYING);
    EXPECT_FALSE(removeFrame->isVisible());
    bar->hide();
    bar->show();
}

// A bar made without a parent keeps its remove button inside itself: no window of its own. A new
// bar stands for an untrimmed recording.
TEST(PlayerControlBarAlone, RemoveButtonIsNoWindowOfItsOwn)
{
    PlayerControlWidget bar(nullptr);
    EXPECT_EQ(bar.GetCutIntervals(), (Spans{{0, END}})) << "a new bar keeps the whole recording";
    EXPECT_FALSE(bar.HasChanges());
    auto* frame = bar.findChild<QFrame*>("playerControlRemoveButtonFrame");
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->isWindow());
    EXPECT_EQ(frame->parentWidget(), &bar);
    bar.show();
    bar.UpdateRemoveButtonVisibility();
    EXPECT_FALSE(frame->isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && window != &bar) << window->objectName().toStdString();
}

// A menu action linked to undo or redo starts in step with its button; unknown identifiers are
// ignored; the save-frame button follows its linked action's enabled state.
TEST(PlayerControlBarAlone, LinkedActionsStartInStepWithTheirButtons)
{
    QWidget page;
    auto* bar = new PlayerControlWidget(&page);
    QAction undo, redo, save, unknown;
    bar->LinkActionToButton(&undo, PlayerActionID::Undo);
    bar->LinkActionToButton(&redo, PlayerActionID::Redo);
    bar->LinkActionToButton(&save, PlayerActionID::SaveCurrentFrame);
    bar->LinkActionToButton(&unknown, static_cast<PlayerActionID>(6));
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    EXPECT_TRUE(unknown.isEnabled());
    auto* saveButton = bar->findChild<QToolButton*>("saveCurrentFrameButton");
    save.setEnabled(false);
    EXPECT_FALSE(saveButton->isEnabled());
    save.setEnabled(true);
    EXPECT_TRUE(saveButton->isEnabled());
}
}
