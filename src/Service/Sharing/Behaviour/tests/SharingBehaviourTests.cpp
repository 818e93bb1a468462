// The behaviours around a share: the alerts of a cancelled or failed upload with their sounds
// and "View in folder", the result dialog of a finished one, the upload's progress dialog and its
// cancel, and the conversion result that stays hidden before an upload.

#include "SharingFixture.h"

#include <ConvertationDialog/ConvertationDialog.h>
#include <Korvel/Rv/Sharing/ConvertationSharingResultStrategy.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <set>

namespace
{
using namespace SharingBehaviourTesting;
using Rv::Service::Sharing::ResultShowOption;
using Rv::Service::Sharing::SharingResultContext;
using Status = SharingResultContext::ResultStatus;
using Social::RequestResult;


// Each test passes a context and a request result to Process, then reads what the recorders noted:
// windows asked for, sounds played, files shown in their folder.
class SharingResultBehaviourTest : public SharingFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it shows the main window and pushes it as the parent for the
        // windows the behaviour opens.
        SharingFixture::SetUp();
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name is part of the path, so tests of this suite do not share a
        // folder.
        folder = std::filesystem::temp_directory_path() / (std::string("sharing-") + test->name());
        std::filesystem::create_directories(folder);
        kept = (folder / "kept.mp4").string();
        // The temporary stream closes at the end of the statement, so the file is already on disk
        // when a test starts.
        std::ofstream(kept) << "x";
    }

    // Builds a context with a fixed link and no status messages of its own; a test that needs such
    // messages adds them afterwards. The target need not exist.
    SharingResultContext Context(std::set<ResultShowOption> options, const std::string& target)
    {
        SharingResultContext context;
        context.context.target = target;
        context.link = QUrl("https://share.example.com/kept.mp4");
        context.showOptions = std::move(options);
        return context;
    }

    std::filesystem::path folder;
    std::string kept;
    ModalLog modals;
    Rv::Service::Sharing::SharingResultBehaviour behaviour{
        uiSettings, parents, player, files, std::make_shared<NoLinks>(), customization};
};

TEST_F(SharingResultBehaviourTest, AlertsOfCancelledAndFailedSharesSayWhetherTheFileWasKept)
{
    // Follows the default texts of a kept file, but not the "Can't load captured file." text nor a
    // message supplied by the context.
    const QString saved = "<br><br>The file has been saved successfully.";
    // Level 0 goes with cancelled and 1 with failed. FileNotKept alone decides about the folder
    // button: "Quota exceeded" replaces the whole text, but the button stays. The last row shows
    // that a supplied message counts even when empty: the text is then "", not the default.
    const struct
    {
        const char* name;
        RequestResult result;
        std::set<ResultShowOption> options;
        QMap<Status, QString> messages;
        int level;
        QString text;
        bool viewInFolder;
    } cases[] = {
        {"cancelled, online only", RequestResult::Cancelled, {ResultShowOption::FileNotKept}, {}, 0,
         "File uploading has been canceled.", false},
        {"cancelled, kept", RequestResult::Cancelled, {}, {}, 0,
         "File uploading has been canceled. You can upload your video manually." + saved, true},
        {"failed, kept", RequestResult::Error, {}, {}, 1, "Your file cannot be uploaded because there is some error" + saved,
         true},
        {"failed, online only", RequestResult::Error, {ResultShowOption::FileNotKept}, {}, 1,
         "Your file cannot be uploaded because there is some error", false},
        {"capture not loaded, kept", RequestResult::Error, {ResultShowOption::CapturedFileNotLoaded}, {}, 1,
         "Can't load captured file.", true},
        {"capture not loaded, online only", RequestResult::Error,
         {ResultShowOption::CapturedFileNotLoaded, ResultShowOption::FileNotKept}, {}, 1, "Can't load captured file.",
         false},
        {"own failure message", RequestResult::Error, {}, {{Status::Failed, "Quota exceeded"}}, 1, "Quota exceeded", true},
        {"empty own cancel message", RequestResult::Cancelled, {}, {{Status::Cancelled, ""}}, 0, "", true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The recorders outlive one pass of the loop, so without clearing them the checks for
        // exactly one alert and one sound would fail from the second case on.
        modals.requests.clear();
        player->played.clear();
        auto context = Context(entry.options, kept);
        context.statusMessages = entry.messages;
        behaviour.Process(context, entry.result);

        // ASSERT leaves the test on a mismatch, which keeps the next line from indexing an empty
        // list.
        ASSERT_EQ(modals.requests.size(), 1u);
        const auto& alert = modals.requests[0];
        EXPECT_EQ(alert.objectName, "ErrorUploadOnSocialServiceAlertBox");
        EXPECT_EQ(alert.level, entry.level);
        EXPECT_EQ(alert.text, entry.text);
        EXPECT_EQ(alert.buttonTexts.contains("View in folder"), entry.viewInFolder);
        ASSERT_EQ(player->played.size(), 1u);
        EXPECT_EQ(std::filesystem::path(player->played[0]).filename(), "error.wav");
    }
}

TEST_F(SharingResultBehaviourTest, ViewInFolderShowsTheConvertedFileOnlyWhileItExists)
{
    // Answers each alert as if the user had pressed the folder button.
    modals.answer = [](const Util::ModalRequest&) { return Util::ModalAnswer::ByButtonText("View in folder"); };
    behaviour.Process(Context({}, kept), RequestResult::Error);
    // This file was never created, so the same answer must add nothing to the explored list.
    behaviour.Process(Context({}, (folder / "gone.mp4").string()), RequestResult::Error);
    EXPECT_EQ(files->explored, std::vector<std::string>{kept});
}

TEST_F(SharingResultBehaviourTest, TheShownAlertHasOneVisibleButton)
{
    // An empty optional supplies no answer, so the real message box opens and waits for the click
    // made below.
    const Util::ScopedModalResponder showIt([](const Util::ModalRequest&) { return std::optional<Util::ModalAnswer>(); });
    QStringList visible;
    int tries = 0;
    QTimer look;
    // Process does not return while the alert is open, so the box can only be examined from a
    // timer that was started beforehand.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = VisibleTopLevel<QMessageBox>();
        if (!box)
        {
            // With a tick every 50 ms, 200 tries are about 10 seconds. Comparing with == reports
            // the failure once, not on each later tick.
            if (++tries == 200)
                ADD_FAILURE() << "the alert never showed";
            return;
        }
        // Stopped before anything else is done, so that no further tick handles the same box.
        look.stop();
        for (QAbstractButton* button : box->buttons())
            if (button->isVisible())
                visible << button->text();
        SaveScreenshot(box, "SharingResultBehaviour-error-alert");
        // Ends the alert's loop, which lets Process go on and add the file to the explored list
        // checked at the end.
        box->button(QMessageBox::Ok)->click();
    });
    look.start(50);
    behaviour.Process(Context({}, kept), RequestResult::Error);

    EXPECT_EQ(visible, QStringList{"View in folder"});
    EXPECT_EQ(files->explored, std::vector<std::string>{kept});
}

TEST_F(SharingResultBehaviourTest, ADoneShareShowsTheResultDialogAndAnUnknownResultOnlySounds)
{
    behaviour.Process(Context({ResultShowOption::ShowLink}, kept), RequestResult::Done);
    EXPECT_EQ(modals.Count("ResultSharingDialog"), 1);
    // The cast produces a value outside the results the other tests use, to reach the fallback of
    // Process.
    behaviour.Process(Context({}, kept), static_cast<RequestResult>(7));
    // The log still holds the result dialog from the first call, so a size of 1 means that the
    // second call opened no window.
    EXPECT_EQ(modals.requests.size(), 1u);
    ASSERT_EQ(player->played.size(), 2u);
    EXPECT_EQ(std::filesystem::path(player->played[0]).filename(), "success.wav");
    EXPECT_EQ(std::filesystem::path(player->played[1]).filename(), "error.wav");
}

TEST_F(SharingResultBehaviourTest, SoundsStaySilentWhenSwitchedOff)
{
    // The fixture's SetUp switches sounds on, so the test has to switch them off itself.
    uiSettings->SetSoundNotificationEnabled(false);
    behaviour.Process(Context({}, kept), RequestResult::Error);
    EXPECT_TRUE(player->played.empty());
}

class SharingProgressBehaviourTest : public SharingFixture
{
protected:
    // Searches all widgets of the application, hidden ones included, and returns the first match,
    // or null if no progress dialog exists yet.
    Rv::UI::ConvertationDialog* Dialog()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* dialog = qobject_cast<Rv::UI::ConvertationDialog*>(widget))
                return dialog;
        return nullptr;
    }

    // Built before SetUp pushes the main window. It shares the provider, so the parent has to be
    // looked up later, when the dialog is needed.
    Rv::Service::Sharing::SharingProgressBehaviour progress{parents};
};

TEST_F(SharingProgressBehaviourTest, CancelHidesTheDialogAndAsksOnceWhileItsProgressStaysUntilStop)
{
    progress.SetSaveFormatTextGetter([] { return QStringLiteral("Save as: MP4"); });
    progress.OnStart(Rv::ConvertationContext());
    // A progress of 0.5 must appear as 50 on the bar, which is read after the cancel.
    progress.Process(0.5f, QTime(0, 0, 3), QTime(0, 0, 3));
    auto* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->parentWidget(), &mainWindow);
    EXPECT_EQ(dialog->findChild<QLabel*>("saveFormatLabel")->text(), "Save as: MP4");
    SaveScreenshot(dialog, "SharingProgressBehaviour-upload");

    // The spy records only signals emitted after its creation, so it has to exist before the
    // click.
    QSignalSpy cancels(&progress, &Rv::IProgressStrategy::CancelRequested);
    dialog->findChild<QPushButton*>("cancelButton")->click();
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    // Cancelling is only a request: the dialog is hidden, but the bar keeps 50 until OnStop resets
    // it to 0.
    EXPECT_EQ(dialog->findChild<QProgressBar*>("progressBar")->value(), 50);

    progress.OnStop();
    EXPECT_EQ(dialog->findChild<QProgressBar*>("progressBar")->value(), 0);
    // Still 1: stopping must not ask for a cancel again.
    EXPECT_EQ(cancels.count(), 1);
}

TEST_F(SharingProgressBehaviourTest, AnEmptySaveFormatGetterGivesAnEmptyText)
{
    // Calling an empty std::function throws, so OnStart must check the getter and fall back to an
    // empty text.
    progress.SetSaveFormatTextGetter(std::function<QString()>());
    EXPECT_NO_THROW(progress.OnStart(Rv::ConvertationContext()));
    ASSERT_TRUE(Dialog());
    EXPECT_TRUE(Dialog()->findChild<QLabel*>("saveFormatLabel")->text().isEmpty());
    progress.OnStop();
}

TEST_F(SharingProgressBehaviourTest, ConversionSuccessShowsOnlyWhenTheTargetAskedAndFolderFailuresAlways)
{
    ModalLog modals;
    Rv::Service::Sharing::ConvertationSharingResultStrategy result(uiSettings, parents, player, files);
    // Success opens the dialog only when the flag is set. A destination folder error gives an
    // alert although the flag is off, and a stop by the user opens nothing.
    const struct
    {
        bool show;
        Rv::IConverterObserver::StopReason reason;
        int dialogs;
        int alerts;
    } cases[] = {{false, Rv::IConverterObserver::Finished, 0, 0},
                 {true, Rv::IConverterObserver::Finished, 1, 0},
                 {false, Rv::IConverterObserver::DestinationDirError, 0, 1},
                 {false, Rv::IConverterObserver::StoppedByUser, 0, 0}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(testing::Message() << entry.show << " " << entry.reason);
        // Counts are per case; entries left from the row before would add to them.
        modals.requests.clear();
        result.SetShowDialogAfterConverting(entry.show);
        result.Process(Rv::ConvertationContext(), entry.reason);
        EXPECT_EQ(modals.Count("ConvertationDialog"), entry.dialogs);
        EXPECT_EQ(modals.Count("AlertBox"), entry.alerts);
    }
}
}
