// The output preset chooser on real recordings: the list, the entries a recording cannot feed,
// the GIF rate, Velocopy, the remembered advanced values and handlers that must not throw.

#include "ModalHelpers.h"
#include "WidgetFixtures.h"

#include <MMWidgets/AdvancedPresetsSettingsDialog.h>
#include <MultiMedia/PresetAccessor.h>

#include <Korvel/Rv/Converter/CopyProbeTesting.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

namespace
{
using namespace MMWidgetsTesting;
using Korvel::Rv::MultiMedia::PresetAccessor;
using Korvel::Rv::UI::AdvancedPresetsSettingsDialog;
using Rational = boost::rational<long long>;

// Adds two recordings to the chooser of ChooserFixture. The tests hand over the controller
// themselves, which lets them save a size or point it at another catalogue first.
class MMPresetsWidgetTest : public testing::Test, public ChooserFixture
{
protected:
    void SetUp() override
    {
        withSound = Recording("moving_1366x768", 2, true);
        silent = Recording("silent_1366x768", 2, false);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both paths
        // without checking them again.
        ASSERT_FALSE(withSound.empty());
        ASSERT_FALSE(silent.empty());
    }

    // Asks for the preset that is handed out instead of the list's current entry; the tests
    // compare the two where they could differ.
    std::string SelectedId() const { return widget->GetSelectedPreset()->GetId(); }

    // A copy of the recording with sound, named `name`, whose copy check waits until `released`
    // is set (at most `held`).
    std::string WithHeldCopyCheck(const char* name, std::shared_future<void> released, std::chrono::seconds held) const
    {
        const std::string recording = MediaFixtures::Folder() + "/" + name;
        // copy_file fails when the target exists, so a copy left by an earlier run has to go
        // first.
        std::filesystem::remove(recording);
        std::filesystem::copy_file(withSound, recording);
        // The gate captures the shared future by value, so it stays valid after this function
        // returns. The time limit lets the worker go on even if a test ends without releasing it.
        // It has to be set before the project is given, since that starts the check.
        Korvel::Rv::Converting::SetCopyProbeGateForTesting([released, held] { released.wait_for(held); });
        return recording;
    }

    // The chooser is given `recording` as the editor gives it.
    void GiveProject(const std::string& recording)
    {
        project = std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(recording));
        auto streams = std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
        streams->SetProject(project);
        builder = streams;
        // Nothing here waits for the copy check, so the caller can look at the chooser while the
        // check is still held.
        widget->SetProject(project, builder);
    }
    QString Text(const char* name) const { return Find<QLabel>(name)->text(); }

    std::string withSound;
    std::string silent;
};

TEST_F(MMPresetsWidgetTest, ListsVideoThenAudioFormatsWithTheirDescriptions)
{
    widget->SetConvertationSettingsController(controller);
    // Six formats with a picture come first, then five with sound alone. The item data holds the
    // id, which allows the order to be checked apart from the translated texts.
    const std::vector<std::string> order{"mp4_h_264", "mkv_h_264", "mov_h_264", "avi_mjpeg", "webm_vp8", "gif",
                                         "mp3",       "m4a_aac",   "wav_pcm",   "flac",      "ogg_vorbis"};
    // A hard stop, because the loop uses the list's row as an index into `order`.
    ASSERT_EQ(Presets()->count(), static_cast<int>(order.size()));
    for (int i = 0; i < Presets()->count(); ++i)
        EXPECT_EQ(Presets()->itemData(i).toString().toStdString(), order[i]) << i;
    EXPECT_EQ(Presets()->itemText(0), "MP4 (H.264, AAC, Original)");
    EXPECT_EQ(Presets()->itemText(IndexOf("gif")), "GIF (GIF, Original)");
    EXPECT_EQ(Presets()->itemText(IndexOf("mp3")), "MP3 (MP3, Same as input)");
    // Filling the list selected its first entry.
    EXPECT_EQ(SelectedId(), "mp4_h_264");
    // The chooser's announced presets are gathered here with the newest last; back() on an empty
    // vector would be undefined.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back()->GetId(), "mp4_h_264");
}

TEST_F(MMPresetsWidgetTest, ARecordingWithoutSoundDisablesTheAudioFormats)
{
    widget->SetConvertationSettingsController(controller);
    Load(silent);
    for (const char* id : {"mp3", "m4a_aac", "wav_pcm", "flac", "ogg_vorbis"})
    {
        // The entries stay in the list but cannot be picked, and the tooltip gives the reason.
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
        EXPECT_EQ(Item(id)->toolTip(), "There is no audio track in the file") << id;
    }
    for (const char* id : {"mp4_h_264", "webm_vp8", "gif"})
    {
        EXPECT_TRUE(Item(id)->isEnabled()) << id;
        EXPECT_TRUE(Item(id)->toolTip().isEmpty()) << id;
    }
    // The same chooser has to take back both marks, the disabled state and the tooltip, when a
    // recording with sound follows.
    Load(withSound);
    EXPECT_TRUE(Item("mp3")->isEnabled());
    EXPECT_TRUE(Item("mp3")->toolTip().isEmpty());
}

TEST_F(MMPresetsWidgetTest, GifOfAFasterRecordingIsHandedOutAtFifteenFramesPerSecond)
{
    widget->SetConvertationSettingsController(controller);
    Load(withSound);
    Select("gif");
    // The stored preset holds 0/1, the source's rate, and the limit of 15 is applied only to the
    // preset handed out.
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).FPS(), Rational(15, 1));
    EXPECT_EQ(PresetAccessor(selected.back()).FPS(), Rational(0, 1)) << "the chooser's own copy keeps the source rate";
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).FPS(), Rational(15, 1)) << "asking twice changes nothing";

    // At 10 frames per second the recording is below the limit, so 0/1 passes through. Had the
    // earlier 15/1 been written into the stored preset, it would show up here.
    Load(Recording("slow_320x240", 2, false, 10, "320x240"));
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).FPS(), Rational(0, 1));
}

// Whether the recording can be copied is checked on a worker: the chooser comes up at once, the
// window keeps running meanwhile, and the Velocopy choice shows when the answer arrives.
TEST_F(MMPresetsWidgetTest, TheVelocopyChoiceShowsWhenTheCopyCheckAnswers)
{
    std::promise<void> release;
    // The check is held for up to five seconds while the chooser is allowed less than one, so a
    // chooser that waited for the answer would exceed the time measured below.
    const std::string recording =
        WithHeldCopyCheck("copy_check_pending.mp4", release.get_future().share(), std::chrono::seconds(5));
    widget->SetConvertationSettingsController(controller);
    widget->show();
    auto* velocopy = Find<QCheckBox>("velocopyCheckBox");

    QElapsedTimer clock;
    clock.start();
    GiveProject(recording);
    EXPECT_LT(clock.elapsed(), 1000) << "the chooser waited for the copy check";
    EXPECT_FALSE(widget->IsCopyCheckFinished());
    EXPECT_FALSE(velocopy->isEnabled());
    EXPECT_FALSE(Find<QLabel>("velocopyIcon")->isVisibleTo(widget.get()));
    // The box is disabled at this point, yet Velocopy counts as allowed: an answer still to come
    // is not a refusal.
    EXPECT_FALSE(widget->IsVelocopyUsageDisabled()) << "an export started now must not lose Velocopy";
    // Lets the event loop run for a while, so that an answer slipping past the closed gate would
    // be seen.
    QTest::qWait(100);
    EXPECT_FALSE(velocopy->isEnabled());

    release.set_value();
    // qWaitFor handles events while it polls, which lets the worker's answer reach the widget; a
    // blocking wait on this thread would hold the event loop up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->IsCopyCheckFinished(); }, 30000));
    EXPECT_TRUE(velocopy->isEnabled());
    EXPECT_TRUE(velocopy->isChecked());
    EXPECT_FALSE(widget->IsVelocopyUsageDisabled());
    EXPECT_TRUE(Find<QLabel>("velocopyIcon")->isVisibleTo(widget.get()));
    // The mode tells the two outcomes apart: cbr_auto for a preset meant to be copied, cbr for one
    // with a chosen quality.
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrateMode(), std::string("cbr_auto"));
    // The gate lives outside the fixture, so without this it would still be in place for the next
    // test.
    Korvel::Rv::Converting::SetCopyProbeGateForTesting(nullptr);
}

// A quality chosen while the copy check runs declines Velocopy: the answer leaves the choice as it
// is (no tick, the slider stays), and an export started before or after it encodes at that quality.
TEST_F(MMPresetsWidgetTest, AQualityChosenWhileTheCopyCheckRunsIsKept)
{
    std::promise<void> release;
    // The hold is longer here because several steps run while the check is pending. If it ran out
    // before the release, the answer could arrive too early and the test would no longer cover a
    // pending check.
    const std::string recording =
        WithHeldCopyCheck("copy_check_declined.mp4", release.get_future().share(), std::chrono::seconds(30));
    widget->SetConvertationSettingsController(controller);
    widget->show();
    auto* velocopy = Find<QCheckBox>("velocopyCheckBox");
    auto* slider = Find<QSlider>("qualitySlider");
    GiveProject(recording);
    ASSERT_FALSE(widget->IsCopyCheckFinished());

    slider->setFocus();
    // A real key press moves the slider as a user would, instead of setting a value from code.
    QTest::keyClick(slider, Qt::Key_PageUp);
    const int chosen = slider->value();
    // 4 is the best quality and also where ticking Velocopy puts the slider. If the key had not
    // moved it, the later comparison could not tell a kept choice from a reset one.
    ASSERT_NE(chosen, 4);
    EXPECT_TRUE(widget->IsVelocopyUsageDisabled()) << "an export started now would copy at the source's size";
    // Remembered so that the same number, and not just the same mode, can be demanded after the
    // answer.
    const auto bitrate = PresetAccessor(widget->GetSelectedPreset()).VideoBitrate();
    ASSERT_TRUE(bitrate.has_value());

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->IsCopyCheckFinished(); }, 30000));
    EXPECT_EQ(slider->value(), chosen) << "the answer moved the slider back";
    // Being offered and being chosen are separate states: the answer enables the box but must
    // leave it without a tick.
    EXPECT_TRUE(velocopy->isEnabled()) << "Velocopy is still offered";
    EXPECT_FALSE(velocopy->isChecked()) << "the answer ticked Velocopy again";
    EXPECT_TRUE(widget->IsVelocopyUsageDisabled());
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrateMode(), std::string("cbr"));
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrate(), bitrate);
    Korvel::Rv::Converting::SetCopyProbeGateForTesting(nullptr);
}

TEST_F(MMPresetsWidgetTest, VelocopyIsOfferedWhereTheConverterCanCopyAndTickingItMeansTheBestQuality)
{
    widget->SetConvertationSettingsController(controller);
    Load(withSound);
    widget->show();
    auto* velocopy = Find<QCheckBox>("velocopyCheckBox");
    auto* slider = Find<QSlider>("qualitySlider");
    // There is no wait for the check in this test; the choice has to be ready once Load has
    // returned.
    ASSERT_TRUE(velocopy->isEnabled());
    EXPECT_TRUE(velocopy->isChecked());
    EXPECT_FALSE(widget->IsVelocopyUsageDisabled());
    EXPECT_TRUE(Find<QLabel>("velocopyIcon")->isVisibleTo(widget.get()));
    // Copied, the video has no bitrate of ours: -1, kept as an unsigned 32-bit number.
    const std::uint64_t copied = 4294967295u;
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrateMode(), std::string("cbr_auto"));
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrate(), copied);

    // Midway between the ends 4 and 32. A value set from code gives Velocopy up just as a key
    // press does.
    slider->setValue(18);
    EXPECT_FALSE(velocopy->isChecked()) << "moving the slider gives Velocopy up";
    EXPECT_TRUE(widget->IsVelocopyUsageDisabled());
    EXPECT_TRUE(Find<QLabel>("smallerSizeLabel")->isEnabled());
    const PresetAccessor encoded(widget->GetSelectedPreset());
    EXPECT_EQ(encoded.VideoBitrateMode(), std::string("cbr"));
    // A missing bitrate becomes 0 and fails in the same way as a stored zero.
    EXPECT_GT(encoded.VideoBitrate().value_or(0), 0u);
    EXPECT_FALSE(Find<QLabel>("velocopyIcon")->isVisibleTo(widget.get()));

    KeepScreenshot(widget.get(), "MMPresetsWidget");
    // Ticking the box moves the slider back to 4. That move must not count as a choice of quality,
    // or it would take the tick away again; the mode and bitrate below show that it does not.
    velocopy->setChecked(true);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrateMode(), std::string("cbr_auto"));
    EXPECT_EQ(PresetAccessor(widget->GetSelectedPreset()).VideoBitrate(), copied) << "the slider's bitrate stayed";
    // With copying chosen the quality scale has no effect, which its label and the slider's style
    // make visible.
    EXPECT_FALSE(Find<QLabel>("higherQualityLabel")->isEnabled());
    EXPECT_EQ(slider->property("SubStyle").toString(), "DisabledQualitySlider");

    // For this format the recording is not copied. The box loses its tick as well as its enabled
    // state, and usage is reported as disabled, unlike during a pending check, where a disabled
    // box still leaves Velocopy allowed.
    Select("webm_vp8");
    EXPECT_FALSE(velocopy->isEnabled());
    EXPECT_FALSE(velocopy->isChecked());
    EXPECT_TRUE(widget->IsVelocopyUsageDisabled());
    EXPECT_FALSE(Find<QLabel>("velocopyIcon")->isVisibleTo(widget.get()));
}

TEST_F(MMPresetsWidgetTest, ResolutionAndSizeLabelsFollowTheRecordingAndTheRememberedSize)
{
    IPresetMutator::VideoSettings half;
    half.frameSizeMode = Korvel::Proc::IResize::FRAME_SIZE_HALF_ORIGINAL;
    // Saved before the widget receives the controller, so the remembered size is already there
    // when the chooser first reads it.
    controller->SavePreset(WithVideo("mp4_h_264", half));
    widget->SetConvertationSettingsController(controller);
    Load(withSound);
    // Half of 1366 is 683, raised to 684; half of 768 is 384.
    EXPECT_EQ(Text("resolutionValueLabel"), "684x384");
    EXPECT_NE(Text("fileSizeValueLabel"), "-");
    // The size was saved with the MP4 preset but applies to another video format too, while a
    // format with sound alone has no size to show.
    Select("mkv_h_264");
    EXPECT_EQ(Text("resolutionValueLabel"), "684x384");
    Select("mp3");
    EXPECT_EQ(Text("resolutionValueLabel"), "-");
}

// The dialog runs on a copy: Cancel changes nothing but the lock it leaves; Save is remembered
// and applies to the formats selected later.
TEST_F(MMPresetsWidgetTest, AdvancedDialogSaveIsRememberedAndCancelKeepsOnlyTheLockState)
{
    widget->SetConvertationSettingsController(controller);
    Load(withSound);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));

    bool lockedAtStart = false;
    // The handler is registered first because the call that shows the dialog returns only after
    // the dialog closes. It therefore has to end by clicking a button.
    WhenModal<AdvancedPresetsSettingsDialog>([&](AdvancedPresetsSettingsDialog* dialog) {
        lockedAtStart = dialog->GetTieButtonEnableState();
        auto* box = dialog->findChild<QComboBox*>("resolutionComboBox");
        // The lock button is disabled under a size relative to the source, and click() on a
        // disabled button does nothing, so the custom entry is chosen before it.
        box->setCurrentIndex(box->findText("Custom..."));
        dialog->findChild<QToolButton*>("resolutionTieButton")->click();
        // Chosen only to be discarded: the label must still read 1366x768 after Cancel.
        box->setCurrentIndex(box->findText("1/2 of original size"));
        dialog->findChild<QPushButton*>("cancelButton")->click();
    });
    widget->ShowAdvancedPresetsSettingsDialog();
    EXPECT_TRUE(lockedAtStart) << "every show turns the lock on";
    EXPECT_EQ(Text("resolutionValueLabel"), "1366x768");

    WhenModal<AdvancedPresetsSettingsDialog>([&](AdvancedPresetsSettingsDialog* dialog) {
        // Read before anything is touched, so it is the state in which the dialog opened.
        lockedAtStart = dialog->GetTieButtonEnableState();
        auto* box = dialog->findChild<QComboBox*>("resolutionComboBox");
        box->setCurrentIndex(box->findText("1/2 of original size"));
        KeepScreenshot(dialog, "AdvancedPresetsSettingsDialog");
        dialog->findChild<QPushButton*>("saveButton")->click();
    });
    // Taken before the dialog runs, so that a preset announced because of Save can be told from
    // earlier ones.
    const std::size_t before = selected.size();
    widget->ShowAdvancedPresetsSettingsDialog();
    EXPECT_FALSE(lockedAtStart) << "the cancelled dialog's lock came back";
    EXPECT_EQ(Text("resolutionValueLabel"), "684x384");
    EXPECT_EQ(controller->GetFrameSizeMode(), Korvel::Proc::IResize::FRAME_SIZE_HALF_ORIGINAL);
    EXPECT_GT(selected.size(), before);
    EXPECT_EQ(PresetAccessor(selected.back()).FrameSizeMode(), Korvel::Proc::IResize::FRAME_SIZE_HALF_ORIGINAL);
    // This format was not selected while the dialog was open, so its half size can only come from
    // the remembered values.
    Select("mov_h_264");
    EXPECT_EQ(Text("resolutionValueLabel"), "684x384");
}

// A catalogue entry the chooser cannot adjust (a video stream without its resize node, a preset
// without streams) is logged; the previous preset stays and the size shows "-".
TEST_F(MMPresetsWidgetTest, APresetThatCannotBeAdjustedKeepsThePreviousOne)
{
    const std::string folder = MediaFixtures::Folder() + "/broken_catalogue";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of its statement, so the file is complete on disk
    // before the controller is pointed at the folder.
    std::ofstream(folder + "/Presets-utf8-vistrel.json") << R"({"presets": {"schemaVersion": 0,
        "mp4_h_264": {"name": "MP4", "description": "", "extension": "mp4", "tags": ["format_general_video"],
            "format": {"container": "mp4"},
            "streams": [{"type_id": "video", "filter_video_codec": {"codec_id": "h264", "bitrate_mode": "cbr_auto"},
                         "FILTER_RESIZE": {"RESIZER_S": {"frame_size_mode": "original", "mode": "auto"}}}]},
        "no_resize": {"name": "No resize", "description": "", "extension": "mp4", "tags": ["format_general_video"],
            "format": {"container": "mp4"},
            "streams": [{"type_id": "video", "filter_video_codec": {"codec_id": "h264", "bitrate_mode": "cbr_auto"}}]},
        "no_streams": {"name": "Nothing", "description": "", "extension": "mp4", "tags": ["format_general_video"],
            "format": {"container": "mp4"}, "streams": []}}})";
    std::ofstream(folder + "/PresetsOrder-utf8-vistrel.json")
        << R"({"order": ["mp4_h_264", "no_resize", "no_streams"]})";
    // Has to come before the widget gets the controller, which makes it fill the list from this
    // folder: three entries instead of the usual eleven.
    controller->SetPathToResources(Korvel::ioPath(folder));
    widget->SetConvertationSettingsController(controller);
    Load(withSound);
    ASSERT_EQ(Presets()->count(), 3);
    ASSERT_EQ(SelectedId(), "mp4_h_264");

    for (const char* id : {"no_resize", "no_streams"})
    {
        // Select makes the chooser's handler run, and Qt does not support exceptions that leave a
        // slot, so the failure has to be dealt with inside.
        EXPECT_NO_THROW(Select(id)) << id;
        EXPECT_EQ(SelectedId(), "mp4_h_264") << id;
        EXPECT_EQ(Text("fileSizeValueLabel"), "-") << id;
        // A working entry has to bring the size back, and it also gives the next round a valid
        // preset to fall back on.
        Select("mp4_h_264");
        EXPECT_NE(Text("fileSizeValueLabel"), "-");
    }
}

TEST_F(MMPresetsWidgetTest, LanguageChangeKeepsTheSelectedFormat)
{
    widget->SetConvertationSettingsController(controller);
    Select("flac");
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and leaves the event with the caller, which is why it may live on
    // the stack; postEvent would take ownership and need one from the heap.
    QApplication::sendEvent(widget.get(), &change);
    // Refilling without clearing would leave 22 entries. Filling also selects the first entry, so
    // the chooser has to go back to the earlier choice; FLAC is not the first, which makes a lost
    // choice visible.
    EXPECT_EQ(Presets()->count(), 11);
    EXPECT_EQ(Presets()->currentData().toString(), "flac");
    EXPECT_EQ(SelectedId(), "flac");
}
}
