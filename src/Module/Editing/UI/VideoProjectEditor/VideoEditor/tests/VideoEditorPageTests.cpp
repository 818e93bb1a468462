// The video editor page with a recording made by the capture engine, under the program's style
// sheet on an X server of its own with the test run's PulseAudio: Save As, the export dialog's
// folders and extension, a trimmed recording saved by the real converter, the saved state, the
// ways out of the dialog, fast share and the frame-save sound, the page without a project, and the
// page going away while its dialog runs or is about to be closed.

#include "ExportDialogTestSupport.h"
#include "PageTestSupport.h"

#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <Converting/Testing/ConvertingTesting.h>
#include <Converting/Testing/Recorders.h>
#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Korvel/Rv/Converting/VideoConverterManager.h>
#include <Korvel/Testing/LogCapture.h>
#include <KorvelWidget/MSliderThumb.h>
#include <KorvelWidget/MTimelineSlider.h>
#include <Lumetra/Testing/OnScreen.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace ExportDialogTesting;
using Korvel::Rv::ConvertationContext;
using Korvel::Rv::Module::Editing::UI::PlayerWidget;
using Korvel::Rv::Module::Editing::UI::VideoEditorWidget;
using Korvel::Rv::Service::Sharing::Type;
using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
// The open end of a span list: a span that reaches the end of the recording carries this value
// instead of the real length, so an untrimmed recording is the single span {0, END}.
constexpr std::int64_t END = Korvel::Proc::SettingsFilterCutController::END_OF_ANY_RECORDING;
// Cut spans count microseconds while the slider and Remove count milliseconds, so Remove(1000,
// 2000) shows up in the request as {0, 1000000} and {2000000, END}.
constexpr std::int64_t SECOND = 1000000;
// An upper bound for the polling waits, which return as soon as their condition holds, so a larger
// value costs time just when something fails.
constexpr int WAIT_MS = 5000;

// Gives a test its own settings, services, save folder and page. The recording is shared by the
// whole test program, so a test that needs a changed file has to work on a copy.
class VideoEditorPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string errors;
        recording = PageTesting::CapturedRecording(&errors);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty path. TearDown still runs, which is why it has to cope with a page that was not
        // made.
        ASSERT_FALSE(recording.empty()) << "the capture engine made no recording: " << errors;
        ASSERT_TRUE(folder.isValid());
        ApplyProgramStyle();
        // Stored with a trailing slash on purpose of comparison: the tests expect the dialog to
        // list and select the folder as folder.path(), without the slash.
        bundle.paths->SetUserSelectedSavePath(folder.path() + "/");
    }

    // The page goes while the services and settings it was given are still alive, and before the
    // application style sheet is cleared. Resetting an empty pointer does nothing, so this also
    // serves a test that has already given its page away.
    void TearDown() override
    {
        page.reset();
        qApp->setStyleSheet(QString());
    }

    // Has to come before any other helper, as they dereference the page. The style sheet is
    // already in force from SetUp. An ASSERT in this or another helper leaves the helper alone;
    // the calling test goes on with its failure recorded.
    void MakePage()
    {
        page = std::make_unique<VideoEditorWidget>(services.customization, services.controller, services.settings,
                                                   bundle.paths, bundle.ui, builder, sounds, nullptr);
        page->resize(720, 560);
        page->move(700, 80);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get(), WAIT_MS));
    }

    void LoadRecording()
    {
        // Kept in the fixture because the request comes without a project, and the export test has
        // to put this same object into it before converting.
        project = std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(recording));
        ASSERT_TRUE(page->LoadProject(project));
        ASSERT_TRUE(page->IsProjectLoaded());
    }

    template <class Child>
    Child* Find(const char* name) const
    {
        // The search covers nested children too, so parts of the control bar are found from the
        // page. A missing child is reported as a failure but does not stop the test, and the
        // caller then gets null.
        auto* child = page->findChild<Child*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    PlayerWidget* Player() const { return Find<PlayerWidget>("player"); }
    MTimelineSlider* Slider() const { return Find<MTimelineSlider>("seekSlider"); }

    // Removes [from, to) of the timeline through the control bar: split around the middle, the cut
    // thumbs onto the edges, the remove button.
    void Remove(long long fromMs, long long toMs)
    {
        MTimelineSlider* slider = Slider();
        // The position picks the place to split: for 1000 to 2000 it is 1500, inside the span to
        // be removed.
        slider->setTime((fromMs + toMs) / 2);
        auto* split = Find<QToolButton>("splitButton");
        // The button is a toggle, so a click while it is already checked would switch the split
        // off again.
        if (!split->isChecked())
            split->click();
        MSliderThumb* left = nullptr;
        MSliderThumb* right = nullptr;
        // The thumbs are matched by the start of their names. If several match, the last one in
        // the slider's order is used.
        for (MSliderThumb* thumb : slider->thumbs())
        {
            if (thumb->objectName().startsWith("leftCutBorder"))
                left = thumb;
            if (thumb->objectName().startsWith("rightCutBorder"))
                right = thumb;
        }
        ASSERT_TRUE(left && right);
        // A thumb's value is a slider position and not a time, so the milliseconds have to be
        // converted first.
        left->setValue(slider->time2position(fromMs));
        right->setValue(slider->time2position(toMs));
        // Puts the position back inside the span, whatever moving the thumbs did to it, before the
        // remove button is used.
        slider->setTime((fromMs + toMs) / 2);
        auto* remove = Find<QToolButton>("removeButton");
        // Clicking a disabled button does nothing in Qt, so without this wait the removal could be
        // silently skipped.
        ASSERT_TRUE(QTest::qWaitFor([&] { return remove->isEnabled(); }, WAIT_MS));
        remove->click();
    }

    // Members are built in the order they are declared, and the bundle is built from the stores,
    // so the stores have to stay above it.
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    Services services;
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> builder =
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
    std::shared_ptr<ConvertingTesting::RecordingPlayer> sounds = std::make_shared<ConvertingTesting::RecordingPlayer>();
    QTemporaryDir folder;
    std::string recording;
    std::shared_ptr<Korvel::Rv::IProject> project;
    std::unique_ptr<VideoEditorWidget> page;
};

// What the page says, in order.
struct PageSignals
{
    // The lambdas hold this object's address and the connections last as long as the page. The
    // object therefore must not be copied or moved, and has to be alive whenever the page emits
    // one of these signals.
    explicit PageSignals(VideoEditorWidget& page)
    {
        QObject::connect(&page, &VideoEditorWidget::BeforeExportProject, [this] { names.push_back("BeforeExportProject"); });
        QObject::connect(&page, &VideoEditorWidget::ConvertDialogOpened, [this] { names.push_back("ConvertDialogOpened"); });
        QObject::connect(&page, &VideoEditorWidget::ConvertDialogShowAborted,
                         [this] { names.push_back("ConvertDialogShowAborted"); });
        QObject::connect(&page, &VideoEditorWidget::SaveButtonClicked, [this] { names.push_back("SaveButtonClicked"); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
};

TEST_F(VideoEditorPageTest, TheFirstRequestCreatesTheDialogSilentlyWithTheStoredAndLaterFolders)
{
    MakePage();
    const QString later = folder.filePath("later");
    const QString latest = folder.filePath("latest");
    // Both folders are set after the page was made and before it has a dialog, so the list can be
    // right just if the page remembers the changes and hands them on. Neither folder is created on
    // disk.
    bundle.paths->SetUserSelectedSavePath(later);
    bundle.paths->SetUserSelectedSavePath(latest);
    LoadRecording();
    EXPECT_FALSE(page->HasUnsavedChanges()) << "an untrimmed recording is never unsaved";

    // No event loop runs between the load and this call, so the dialog does not exist yet and the
    // request itself has to build it.
    const ConvertationContext request = page->GetConvertationContext();
    EXPECT_EQ(request.source.utf8string(), recording);
    // The target joins the selected folder, the recording's name without its extension, and the
    // preset's extension: PageRecording.mkv becomes PageRecording.mp4.
    EXPECT_EQ(QString::fromStdString(request.target.utf8string()), latest + "/PageRecording.mp4");
    ASSERT_TRUE(request.video);
    EXPECT_FALSE(request.video->project) << "the editing module fills the project in";
    ASSERT_TRUE(request.video->preset);
    EXPECT_EQ(request.video->preset->GetId(), "mp4_h_264");
    EXPECT_EQ(request.video->cuts, (Spans{{0, END}}));
    EXPECT_FALSE(request.photo);

    auto* dialog = page->findChild<ConvertDialog*>("ConvertDialog");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    auto* folders = dialog->findChild<QComboBox*>("saveToComboBox");
    // itemText gives an empty string for an index out of range, so a list that is too short fails
    // the comparisons below instead of crashing.
    const QStringList listed{folders->itemText(0), folders->itemText(1), folders->itemText(2)};
    EXPECT_EQ(folders->count(), 3);
    EXPECT_EQ(listed, (QStringList{folder.path(), later, latest})) << "in arrival order";
    EXPECT_EQ(folders->currentText(), latest);
}

TEST_F(VideoEditorPageTest, SaveAsPausesFirstSignalsInOrderAndEveryWayOutAbortsOnce)
{
    MakePage();
    LoadRecording();
    // A picture of the page is saved just when this variable is set; the short wait lets the page
    // paint first.
    if (const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
    {
        QTest::qWait(300);
        QDir().mkpath(dir);
        Lumetra::Testing::RootShot().copy(QRect(page->mapToGlobal(QPoint(0, 0)), page->size())).save(dir + "/VideoEditorPage.png");
    }
    PageSignals heard(*page);
    Responder responder;
    const std::vector<std::pair<const char*, std::function<void(ConvertDialog*)>>> ways{
        {"Cancel", [](ConvertDialog* shown) { shown->findChild<QPushButton*>("cancelButton")->click(); }},
        {"Escape", [](ConvertDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
        {"close button", [](ConvertDialog* shown) { shown->close(); }},
    };
    for (const auto& [what, leave] : ways)
    {
        heard.names.clear();
        // Back to the start, so that the recording of about three seconds still has something to
        // play in each round.
        Slider()->setTime(0);
        Player()->Play();
        // State 0 stands for playing here and 1 for paused. Waiting for 0 first matters: otherwise
        // the later check for 1 could pass on a player that had not started.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Player()->GetState() == 0; }, WAIT_MS)) << what;
        // Starts at a value that is neither playing nor paused, so a dialog that did not run is
        // caught below.
        int stateInDialog = -1;
        std::vector<std::string> namesInDialog;
        QString extension;
        QString selectedFolder;
        // Registered before the blocking call below, and run while the dialog is open. It writes
        // to locals of this round, which stay alive because ExecSaveAsDialog does not return until
        // the dialog has ended.
        WhenDialogRuns([&](ConvertDialog* shown) {
            stateInDialog = Player()->GetState();
            namesInDialog = heard.names;
            auto* presets = shown->findChild<QComboBox*>("presetsComboBox");
            presets->setCurrentIndex(presets->findData(QString("mkv_h_264")));
            extension = shown->findChild<QLabel*>("extensionLabel")->text();
            selectedFolder = shown->findChild<QComboBox*>("saveToComboBox")->currentText();
            leave(shown);
        });
        EXPECT_EQ(page->ExecSaveAsDialog(), 0) << what;
        EXPECT_EQ(stateInDialog, 1) << what << ": paused before the dialog showed";
        EXPECT_EQ(namesInDialog, (std::vector<std::string>{"BeforeExportProject", "ConvertDialogOpened"})) << what;
        EXPECT_EQ(extension, ".mkv") << what;
        EXPECT_EQ(selectedFolder, folder.path()) << what << ": the stored folder";
        // Lets queued events run before counting, so a second abort signal that arrives late would
        // be seen as well.
        QApplication::processEvents();
        EXPECT_EQ(heard.Count("ConvertDialogShowAborted"), 1) << what;
        EXPECT_EQ(heard.Count("SaveButtonClicked"), 0) << what;
    }
    EXPECT_TRUE(page->GetConvertationContext().target.utf8string().size() > 4);
    // The preset was picked in dialogs that were then cancelled, so leaving without saving keeps
    // the choice for the next request.
    EXPECT_EQ(QString::fromStdString(page->GetConvertationContext().target.extension().utf8string()), ".mkv")
        << "the request follows the preset chosen in the dialog";
}

TEST_F(VideoEditorPageTest, ATrimmedRecordingSavesAsAnMp4OfTheKeptLengthWithoutTheRemovedPictures)
{
    MakePage();
    LoadRecording();
    const std::vector<PageTesting::CodedFrame> source = PageTesting::CodedFrames(recording);
    // Three seconds at 30 frames a second give about 90 pictures; 60 leaves room for frames the
    // capture dropped or whose code cannot be read.
    ASSERT_GE(source.size(), 60u) << "the recording shows its frame numbers";
    const double sourceSeconds = Recording::Duration(Recording::Probe(recording));

    Remove(1000, 2000);
    EXPECT_EQ(page->GetConvertationContext().video->cuts, (Spans{{0, SECOND}, {2 * SECOND, END}}));
    EXPECT_TRUE(page->HasUnsavedChanges());

    // The editing module's part: the request with the project, to the real converter.
    auto progress = std::make_shared<ConvertingTesting::RecordingProgress>();
    auto result = std::make_shared<ConvertingTesting::RecordingResult>();
    auto error = std::make_shared<ConvertingTesting::RecordingError>();
    Korvel::Rv::VideoConverterManager converter(std::make_shared<ConvertingTesting::SlowedRealFactory>(), progress,
                                                result, error);
    std::optional<ConvertationContext> finished;
    QObject::connect(&converter, &Korvel::Rv::AbstractConvertingManager::ConvertationFinished,
                     [&](const ConvertationContext& context, Korvel::Rv::IConverterObserver::StopReason reason) {
                         finished = context;
                         // The page does not learn the outcome by itself. Its changes count as
                         // saved when it is told of a finished conversion, and any other stop
                         // reason is passed on as a failure.
                         page->OnFinishConvertation(reason == Korvel::Rv::IConverterObserver::Finished);
                     });
    // The page emits this when the dialog accepts. The request has to be taken afresh here, since
    // the folder is changed while the dialog is open, and the project added, as the page leaves it
    // null.
    QObject::connect(page.get(), &VideoEditorWidget::SaveButtonClicked, [&] {
        ConvertationContext request = page->GetConvertationContext();
        request.video->project = project;
        converter.Convert(request);
    });

    // A file where a folder should be first: an alert, the dialog stays; then the stored folder.
    const QString notAFolder = folder.filePath("not-a-folder");
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    bundle.paths->SetUserSelectedSavePath(notAFolder);
    Responder responder;
    bool stayed = false;
    // The first click must fail on the file and leave the dialog open, so its visibility is read
    // between the clicks. The second click, with a real folder selected, ends the dialog.
    WhenDialogRuns([&](ConvertDialog* shown) {
        auto* save = shown->findChild<QPushButton*>("saveButton");
        QTest::mouseClick(save, Qt::LeftButton);
        stayed = shown->isVisible();
        auto* folders = shown->findChild<QComboBox*>("saveToComboBox");
        folders->setCurrentIndex(folders->findText(folder.path()));
        QTest::mouseClick(save, Qt::LeftButton);
    });
    EXPECT_EQ(page->ExecSaveAsDialog(), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(responder.Count("AlertBox"), 1);
    EXPECT_EQ(bundle.paths->GetUserSelectedSavePath(), folder.path()) << "the folder chosen in the list is stored";

    // The conversion goes on after the dialog has closed, so the test keeps the event loop turning
    // until the finish signal has filled in the context.
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return finished.has_value(); }, 120000));
    ASSERT_TRUE(error->calls.empty());
    const std::string exported = finished->target.utf8string();
    EXPECT_EQ(QString::fromStdString(exported), folder.path() + "/PageRecording.mp4");
    const auto probe = Recording::Probe(exported);
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_EQ(Recording::Codecs(probe), (std::vector<std::string>{"h264", "aac"}));
    // Measured against the recording's real length, since a capture of three seconds is not exact:
    // one of 3.1 s has to give about 2.1 s. The tolerance is four to five frames.
    EXPECT_NEAR(Recording::Duration(probe), sourceSeconds - 1.0, 0.15);

    // Every picture of the export is one of the source outside the removed second, and both
    // sides of the cut are there.
    const std::vector<PageTesting::CodedFrame> kept = PageTesting::CodedFrames(exported);
    ASSERT_GE(kept.size(), 45u);
    const double frame = 1.0 / 30;
    bool before = false;
    bool after = false;
    for (const auto& picture : kept)
    {
        // Pictures are matched by the number they show and not by time, because times move after
        // the cut: a picture at 2.5 s in the source lies near 1.5 s in the export.
        const auto inSource = std::find_if(source.begin(), source.end(),
                                           [&](const auto& s) { return s.number == picture.number; });
        ASSERT_NE(inSource, source.end()) << "frame " << picture.number << " is not in the recording";
        // One frame of slack at either edge allows for a cut that falls between two pictures, so
        // the forbidden range is about 1.033 s to 1.967 s.
        EXPECT_FALSE(inSource->time > 1.0 + frame && inSource->time < 2.0 - frame)
            << "frame " << picture.number << " at " << inSource->time << " s was removed";
        before = before || inSource->time < 0.9;
        after = after || inSource->time > 2.1;
    }
    EXPECT_TRUE(before && after);

    EXPECT_FALSE(page->HasUnsavedChanges()) << "saved";
    page->OnFinishConvertation(false);
    EXPECT_FALSE(page->HasUnsavedChanges()) << "a later failure does not undo a save";
    // Cuts from 0.2 s to 0.5 s, in a part that was kept, to show that the saved state holds until
    // the next change and no longer.
    Remove(200, 500);
    EXPECT_TRUE(page->HasUnsavedChanges()) << "the next cut";
}

TEST_F(VideoEditorPageTest, WithoutAProjectTheRequestIsEmptyAndTheDialogRefusesToSave)
{
    MakePage();
    // Capturing starts before the first request so that its single error is counted; the dialog
    // made later has to add at least one more.
    Korvel::Testing::LogCapture log;
    const ConvertationContext empty = page->GetConvertationContext();
    EXPECT_TRUE(empty.source.empty());
    EXPECT_TRUE(empty.target.empty());
    ASSERT_TRUE(empty.video);
    EXPECT_FALSE(empty.video->preset);
    EXPECT_TRUE(empty.video->cuts.empty());
    EXPECT_FALSE(empty.photo);
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);

    PageSignals heard(*page);
    Responder responder;
    // Both flags start at the opposite of what is expected, so the test fails if the dialog does
    // not run.
    bool offered = true;
    bool stayed = false;
    WhenDialogRuns([&](ConvertDialog* shown) {
        offered = shown->findChild<QPushButton*>("saveButton")->isEnabled();
        // The save button is disabled and a click would do nothing, so the signal is sent directly
        // to reach the dialog's own refusal.
        emit shown->findChild<QDialogButtonBox*>("cancelSaveButtons")->accepted();
        stayed = shown->isVisible();
        // The dialog is still open at this point, so it has to be rejected or ExecSaveAsDialog
        // would not return.
        shown->reject();
    });
    EXPECT_EQ(page->ExecSaveAsDialog(), 0);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(heard.Count("SaveButtonClicked"), 0);
    EXPECT_GE(log.Texts(google::GLOG_ERROR).size(), 2u) << "the dialog made without a project says so";

    // Loaded, then unloaded: empty again.
    LoadRecording();
    // The dialog was made while there was no project, and the same dialog has to take up the
    // recording now.
    EXPECT_FALSE(page->GetConvertationContext().source.empty());
    page->UnloadProject();
    EXPECT_FALSE(page->IsProjectLoaded());
    EXPECT_TRUE(page->GetConvertationContext().source.empty());
}

// The export dialog is made once the page shows a recording and its event loop runs, so that
// asking for the export does not build it; it learns each recording only when asked for the
// export, so the copy check runs for no recording merely looked at.
TEST_F(VideoEditorPageTest, TheExportDialogIsMadeAheadAndLearnsTheRecordingWhenAsked)
{
    MakePage();
    LoadRecording();
    // findChild is called directly because Find would report the expected null as a failure.
    EXPECT_EQ(page->findChild<ConvertDialog*>("ConvertDialog"), nullptr) << "made from the event loop, not in the load";
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<ConvertDialog*>("ConvertDialog") != nullptr; }, WAIT_MS));
    auto* dialog = page->findChild<ConvertDialog*>("ConvertDialog");
    EXPECT_FALSE(dialog->IsProjectLoaded()) << "no recording, so no copy check, before the export is asked for";

    const ConvertationContext request = page->GetConvertationContext();
    EXPECT_EQ(request.source.utf8string(), recording);
    EXPECT_TRUE(dialog->IsProjectLoaded());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameLineEdit")->text(), "PageRecording");

    // Another recording shown: the dialog keeps the first until it is asked again.
    const std::string second = folder.filePath("Second.mkv").toStdString();
    // A copy has the same content under another name, so the file name field tells which recording
    // the dialog holds.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(recording), QString::fromStdString(second)));
    ASSERT_TRUE(page->LoadProject(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(second))));
    // Gives the event loop time to make a second dialog, should the new load have asked for one.
    QTest::qWait(50);
    EXPECT_EQ(page->findChildren<ConvertDialog*>("ConvertDialog").size(), 1) << "one dialog for the page's life";
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameLineEdit")->text(), "PageRecording");
    EXPECT_EQ(page->GetConvertationContext().source.utf8string(), second);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameLineEdit")->text(), "Second");
}

TEST_F(VideoEditorPageTest, AProjectThatFailsToLoadLeavesTheDialogWithTheOneBefore)
{
    MakePage();
    LoadRecording();
    // Called for its effect: the dialog learns a recording when a request is made, so without this
    // it would hold nothing to keep.
    page->GetConvertationContext();
    const std::string broken = MediaFixtures::Truncated(recording, 600, "page_truncated.mkv");
    EXPECT_FALSE(page->LoadProject(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(broken))));
    // A failed load does not fall back to the recording shown before; the page is left with none,
    // while the dialog still holds the old one.
    EXPECT_FALSE(page->IsProjectLoaded());
    auto* dialog = page->findChild<ConvertDialog*>("ConvertDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsProjectLoaded());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameLineEdit")->text(), "PageRecording");
    EXPECT_TRUE(page->GetConvertationContext().source.empty()) << "no request while the player holds nothing";
}

TEST_F(VideoEditorPageTest, FastShareAndTheFrameSaveSoundReachThePage)
{
    MakePage();
    LoadRecording();
    std::vector<Type> shared;
    QObject::connect(page.get(), &VideoEditorWidget::ShareRequested, [&](Type type) { shared.push_back(type); });
    auto* button = page->findChild<QAbstractButton*>("GoogleDrive");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shared, std::vector<Type>{Type::GoogleDrive});

    // Set up before the click so that no emission is missed.
    QSignalSpy saved(page.get(), &VideoEditorWidget::FrameSaved);
    Find<QToolButton>("saveCurrentFrameButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sounds->played.empty(); }, WAIT_MS));
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played.front(),
              bundle.ui->GetSoundNotificationPath(Korvel::Rv::SoundNotificationType::FrameSaved).utf8string());
    // QSignalSpy::wait counts a signal that arrives while it waits, so this check relies on
    // FrameSaved coming after the sound that was waited for above.
    EXPECT_TRUE(saved.wait(WAIT_MS));
}

TEST_F(VideoEditorPageTest, ANullServiceTheRequestNeedsIsRefusedAtConstruction)
{
    // Varies the three services under test and passes valid ones for the rest. The page is a
    // local, so one that does get built is destroyed again at once.
    const auto make = [&](std::shared_ptr<Korvel::App::ICustomizationManager> customization,
                          std::shared_ptr<Korvel::Rv::PathsSettings> paths,
                          std::shared_ptr<Korvel::Rv::IProjectStreamsBuilder> streams) {
        VideoEditorWidget page(customization, services.controller, services.settings, paths, bundle.ui, streams, sounds,
                               nullptr);
    };
    EXPECT_THROW(make(nullptr, bundle.paths, builder), std::logic_error);
    EXPECT_THROW(make(services.customization, nullptr, builder), std::logic_error);
    EXPECT_THROW(make(services.customization, bundle.paths, nullptr), std::logic_error);
    // The control case: with the three services present the same call succeeds, so the exceptions
    // above come from the nulls.
    EXPECT_NO_THROW(make(services.customization, bundle.paths, builder));
}

TEST_F(VideoEditorPageTest, ThePageMayGoWhileItsDialogRunsOrIsAboutToBeClosed)
{
    // Closed from the event loop while it runs.
    MakePage();
    LoadRecording();
    PageSignals heard(*page);
    WhenDialogRuns([&](ConvertDialog* shown) {
        // The request to close is carried out later from the event loop, so the dialog is still
        // showing when the call returns. The run then ends with 0, like a cancel.
        page->CloseConvertDialog();
        EXPECT_TRUE(shown->isVisible()) << "never closed from the caller's frame";
    });
    EXPECT_EQ(page->ExecSaveAsDialog(), 0);
    QApplication::processEvents();
    EXPECT_EQ(heard.Count("ConvertDialogShowAborted"), 1);

    // Asked to close, then destroyed before the event loop runs.
    page->CloseConvertDialog();
    page.reset();
    // Runs whatever the close request left queued, now that the page it was meant for is gone.
    QApplication::processEvents();

    // Destroyed from inside the dialog's run.
    MakePage();
    LoadRecording();
    // Ownership is released first because deleteLater will destroy the page; a pointer still held
    // by the fixture would lead to a second delete.
    WhenDialogRuns([&](ConvertDialog*) { page.release()->deleteLater(); });
    // Taken before the run, because the callback empties the fixture's pointer. The page may be
    // gone once ExecSaveAsDialog returns, so this pointer must not be used after that.
    VideoEditorWidget* running = page.get();
    EXPECT_EQ(running->ExecSaveAsDialog(), 0);
    QApplication::processEvents();
}
}
