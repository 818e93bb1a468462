// The YouTube target with its upload dialog over the fake YouTube, on a recording made by the
// capture engine: what the dialog offers, the title and preset checks, the sign-in on Start,
// saving only, the upload with its fields and result, cancelling, the limited account, and the
// end of an upload that a reset let go.

#include "YouTubeSharingRig.h"

#include <Korvel/Rv/Sharing/SharingAuthorizationDialog.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeFileName.h>
#include <Korvel/Rv/Sharing/ResultSharingDialog.h>
#include <Lumetra/Testing/ModalLoop.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>

namespace
{
using namespace YouTubeTesting;
using Korvel::Rv::Service::Sharing::UI::ResultSharingDialog;
using Korvel::Rv::Service::Sharing::UI::SharingAuthorizationDialog;
namespace fs = std::filesystem;

// The editor's kept spans when the first second is cut away: the last span runs to the end of
// the editor's timeline.
const Rv::Service::Sharing::AbstractSharingManager::CutIntervals WITHOUT_THE_FIRST_SECOND{{1000000, 2592000000000LL}};

struct ResultSeen
{
    QString header;
    QString link;
    bool folderButton = false;
};

// Notes what the result dialog shows and closes it.
WhenShown<ResultSharingDialog> ReadResult(ResultSeen& seen)
{
    return WhenShown<ResultSharingDialog>([&seen](ResultSharingDialog* dialog) {
        SharingTesting::SaveScreenshot(dialog, "YouTubeSharing-result");
        seen.header = dialog->findChild<QLabel*>("fileUploadedText")->text();
        seen.link = dialog->findChild<QLineEdit*>("linkText")->text();
        if (auto* folder = dialog->findChild<QWidget*>("showFileInFolder"))
            seen.folderButton = folder->isVisibleTo(dialog);
        dialog->reject();
    });
}

class YouTubeSharing : public YouTubeSharingRig
{
};

TEST_F(YouTubeSharing, FastShareOpensTheDialogWithTheRecordingAndTheProductTexts)
{
    MakeTarget(true);
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, false));
    QTest::qWait(100);
    SharingTesting::SaveScreenshot(dialog, "YouTubeSharing-dialog");

    EXPECT_EQ(Child<QLineEdit>(dialog, "titleEdit")->text(), "PageRecording");
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "descriptionText")->toPlainText(),
              "Created with Korvel Lumetra\nhttps://lumetra.korvel.example/?from=youtube_description");
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "tagsText")->toPlainText(), "korvel, korvel lumetra");
    EXPECT_EQ(Child<QComboBox>(dialog, "categoryComboBox")->currentData().toString(), "22");
    EXPECT_EQ(Child<QComboBox>(dialog, "privacyComboBox")->currentData().toString(), "private");
    EXPECT_EQ(Child<QComboBox>(dialog, "resolutionComboBox")->currentData().toString(), "youtube_1080p");
    EXPECT_EQ(Child<QComboBox>(dialog, "resolutionComboBox")->count(), 3);
    // The 640x360 recording is not enlarged; two of its three seconds are kept.
    EXPECT_EQ(Child<QLabel>(dialog, "resolutionValueLabel")->text(), "640x360");
    EXPECT_EQ(Child<QLabel>(dialog, "durationValueLabel")->text(), "00:02");
    EXPECT_FALSE(Child<QLabel>(dialog, "sizeValueLabel")->text().isEmpty());
    EXPECT_TRUE(Child<QPushButton>(dialog, "signInButton")->isVisible());
    EXPECT_EQ(Child<QLabel>(dialog, "userNameLabel")->property("SubStyle").toString(), "LoggedIn");
    EXPECT_TRUE(Child<QPushButton>(dialog, "startButton")->isEnabled());

    // Cancel ends the share as failed and hides the dialog.
    QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::YouTube}}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(requests.empty() && saveOnlyRequests.empty());
}

// A recording that is gone: the error is told once the call has returned, and the share ends.
TEST_F(YouTubeSharing, AMissingRecordingEndsTheShareWithoutTheDialog)
{
    MakeTarget(true);
    Modals modals;
    sharing->ShareFile(ioPath(folder.path().toStdString() + "/gone.mkv"), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::YouTube}}));
    EXPECT_TRUE(modals.kinds.isEmpty()) << "the alert comes after the call";
    ConvertingTesting::SpinFor(300);
    ASSERT_EQ(modals.kinds, QStringList{"AlertBox"});
    EXPECT_EQ(modals.texts[0], "Can't load captured file.");
    EXPECT_EQ(SharingTesting::VisibleTopLevel<YouTubeSharingDialog>(), nullptr);
}

// Title problems disable Start, with the text that tells why; Return never starts.
TEST_F(YouTubeSharing, TheTitleDecidesStartAndReturnNeverStarts)
{
    MakeTarget(false);
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    auto* title = Child<QLineEdit>(dialog, "titleEdit");
    auto* start = Child<QPushButton>(dialog, "startButton");
    auto* error = Child<QLabel>(dialog, "errorLabel");
    const struct
    {
        const char* typed;
        bool startEnabled;
        const char* error;
    } cases[] = {
        {"", false, "Too short title name."},
        {"a<b", false, "Incorrect symbols in filename"},
        {"a>", false, "Incorrect symbols in filename"},
        {" leading space", false, "Incorrect symbols in filename"},
        {"Holiday: day 1", true, ""},
    };
    for (const auto& row : cases)
    {
        title->selectAll();
        QTest::keyClick(title, Qt::Key_Delete);
        QTest::keyClicks(title, row.typed);
        EXPECT_EQ(title->text(), row.typed);
        EXPECT_EQ(start->isEnabled(), row.startEnabled) << row.typed;
        EXPECT_EQ(error->text(), row.error) << row.typed;
    }
    // The 101st character is refused.
    title->clear();
    QTest::keyClicks(title, QString(101, 'x'));
    EXPECT_EQ(title->text().size(), 100);

    for (QWidget* field : {static_cast<QWidget*>(title), static_cast<QWidget*>(Child<QComboBox>(dialog, "categoryComboBox")),
                           static_cast<QWidget*>(Child<QCheckBox>(dialog, "saveAsLocalFileCheckBox"))})
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QTest::qWait(100);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(requests.empty() && saveOnlyRequests.empty());
    EXPECT_EQ(SharingTesting::VisibleTopLevel<SharingAuthorizationDialog>(), nullptr);
}

// Browse adds the chosen folder to the list for this share without storing it; a cancelled
// choice changes nothing; "Save to:" then converts into the chosen folder.
TEST_F(YouTubeSharing, BrowseChoosesAFolderForThisShareOnly)
{
    SignInBeforehand();
    MakeTarget(false);
    Modals modals;
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, true));
    auto* folders = Child<QComboBox>(dialog, "browseComboBox");
    EXPECT_EQ(folders->currentText(), folder.path() + "/kept");
    const QString picked = folder.path() + "/picked";
    QDir().mkpath(picked);
    modals.chosenFolder = picked;
    QTest::mouseClick(Child<QPushButton>(dialog, "browseButton"), Qt::LeftButton);
    EXPECT_EQ(folders->currentText(), picked);
    EXPECT_EQ(folders->count(), 2);
    EXPECT_EQ(paths->GetUserSelectedSavePath(), folder.path() + "/kept");
    modals.chosenFolder.clear();
    QTest::mouseClick(Child<QPushButton>(dialog, "browseButton"), Qt::LeftButton);
    EXPECT_EQ(folders->currentText(), picked);
    EXPECT_EQ(modals.kinds, (QStringList{"FileDialog", "FileDialog"}));

    Child<QCheckBox>(dialog, "saveAsLocalFileCheckBox")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target.utf8string(), (picked + "/PageRecording.mp4").toStdString());
    target->Reset();
}

// Start needs a preset: without one it stays disabled, and the chosen one is the one converted to.
TEST_F(YouTubeSharing, StartWaitsForAPresetAndConvertsToTheChosenOne)
{
    SignInBeforehand();
    MakeTarget(false);
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, true));
    auto* presets = Child<QComboBox>(dialog, "resolutionComboBox");
    auto* start = Child<QPushButton>(dialog, "startButton");
    presets->setCurrentIndex(-1);
    EXPECT_FALSE(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(requests.empty());

    presets->setCurrentIndex(presets->findData("youtube_720p"));
    ASSERT_TRUE(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].video && requests[0].video->preset);
    EXPECT_EQ(requests[0].video->preset->GetId(), "youtube_720p");
    EXPECT_EQ(requests[0].video->cuts, WITHOUT_THE_FIRST_SECOND);
    EXPECT_EQ(requests[0].source.utf8string(), recording);
    EXPECT_EQ(requests[0].target.utf8string(), folder.path().toStdString() + "/results/PageRecording.mp4");
    EXPECT_FALSE(dialog->isVisible());
    target->Reset();
}

// Local file names stay within what file systems take; the title is never cut.
TEST(YouTubeLocalFileName, ALongTitleIsShortenedAtACharacterBoundary)
{
    using Korvel::Rv::Service::Sharing::YouTube::LocalFileName;
    const QString wide = QString::fromUtf8("日").repeated(100); // 300 bytes
    const struct
    {
        QString title;
        std::string extension;
        std::string expected;
    } cases[] = {
        {"Holiday: day  1 ", "mp4", "Holiday_ day 1.mp4"},
        {QString(100, 'a'), "mp4", std::string(100, 'a') + ".mp4"},
        {wide, "mp4", QString::fromUtf8("日").repeated(83).toUtf8().toStdString() + ".mp4"},
        {QString::fromUtf8("é").repeated(100) + "x", "webm", QString::fromUtf8("é").repeated(100).toUtf8().toStdString() + "x.webm"},
    };
    for (const auto& row : cases)
    {
        const std::string name = LocalFileName(row.title, row.extension);
        EXPECT_EQ(name, row.expected) << row.title.toStdString();
        EXPECT_LE(name.size(), 255u);
    }
}

// Signed in: the converted recording goes up with the dialog's fields, the result shows the
// link, and without "Save to:" the converted file is gone. A title of 300 bytes stays whole on
// the service while the local file name is shortened.
TEST_F(YouTubeSharing, SignedInTheRecordingIsConvertedAndUploadedWithTheDialogsFields)
{
    SignInBeforehand();
    MakeTarget(true);
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, true));
    Modals modals;
    auto* user = Child<QLabel>(dialog, "userNameLabel");
    EXPECT_TRUE(QTest::qWaitFor([&] { return user->text() == fake.CurrentAccount().channelTitle; }, WAIT_MS));
    QTest::qWait(200);
    SharingTesting::SaveScreenshot(dialog, "YouTubeSharing-dialog-signed-in");
    const QString title = QString::fromUtf8("日").repeated(100);
    Child<QLineEdit>(dialog, "titleEdit")->setText(title);
    auto* category = Child<QComboBox>(dialog, "categoryComboBox");
    category->setCurrentIndex(category->findData("27"));
    auto* privacy = Child<QComboBox>(dialog, "privacyComboBox");
    privacy->setCurrentIndex(privacy->findData("unlisted"));
    ASSERT_FALSE(Child<QCheckBox>(dialog, "saveAsLocalFileCheckBox")->isChecked());

    ResultSeen result;
    auto watch = ReadResult(result);
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !ends.empty() && watch.done; }, WAIT_MS));
    ConvertingTesting::SpinFor(200);

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::YouTube}}));
    const auto* upload = fake.Uploads().LastComplete("youtube");
    ASSERT_TRUE(upload);
    const QJsonObject snippet = upload->metadata.value("snippet").toObject();
    EXPECT_EQ(snippet.value("title").toString(), title);
    EXPECT_EQ(snippet.value("description").toString(),
              "Created with Korvel Lumetra\nhttps://lumetra.korvel.example/?from=youtube_description");
    EXPECT_EQ(snippet.value("tags").toArray(), (QJsonArray{"korvel", "korvel lumetra"}));
    EXPECT_EQ(snippet.value("categoryId").toString(), "27");
    EXPECT_EQ(upload->metadata.value("status").toObject().value("privacyStatus").toString(), "unlisted");
    EXPECT_GT(upload->size, 1000);

    ASSERT_EQ(requests.size(), 1u);
    const std::string converted = requests[0].target.utf8string();
    EXPECT_LE(fs::path(converted).filename().string().size(), 255u);
    EXPECT_FALSE(fs::exists(converted)) << "not kept without Save to:";
    EXPECT_EQ(result.header, "The file has been successfully uploaded online.");
    EXPECT_TRUE(result.link.startsWith("https://www.youtube.example/watch?v=")) << result.link.toStdString();
    EXPECT_FALSE(result.folderButton);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].value("RESOLUTION"), "youtube_1080p");
    EXPECT_EQ(started[0].value("PRIVACY"), "UNLISTED");
    EXPECT_EQ(started[0].value("CATEGORY"), "27");
    EXPECT_EQ(started[0].value("SAVE_TO"), "NO");
}

// Signed out, Start asks to sign in; "Authorize" signs in through the browser and the share then
// converts and uploads by itself; with "Save to:" the converted file stays in the chosen folder.
TEST_F(YouTubeSharing, SignedOutAuthorizeSignsInThenConvertsAndUploadsByItself)
{
    MakeTarget(true);
    Modals modals;
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, false));
    Child<QCheckBox>(dialog, "saveAsLocalFileCheckBox")->setChecked(true);

    QString header;
    WhenShown<SharingAuthorizationDialog> authorize([&](SharingAuthorizationDialog* asked) {
        SharingTesting::SaveScreenshot(asked, "YouTubeSharing-authorization");
        header = asked->findChild<QLabel*>("headerLabel")->text();
        QTest::mouseClick(asked->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    ResultSeen result;
    auto watch = ReadResult(result);
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !ends.empty() && watch.done; }, WAIT_MS));

    EXPECT_EQ(header, "You are not authorized");
    EXPECT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::YouTube}}));
    ASSERT_TRUE(fake.Uploads().LastComplete("youtube"));
    EXPECT_EQ(fake.Uploads().LastComplete("youtube")->metadata.value("snippet").toObject().value("title").toString(),
              "PageRecording");
    const std::string kept = folder.path().toStdString() + "/kept/PageRecording.mp4";
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(result.header, "File successfully uploaded and saved on disk.");
    EXPECT_TRUE(result.folderButton);
    EXPECT_EQ(modals.kinds.count("ConvertationDialog"), 0);
}

// Without a client id "Authorize" tells the user that signing in is not set up and where that is
// set; the browser is not opened and nothing is uploaded.
TEST_F(YouTubeSharing, WithoutAClientIdAuthorizeTellsTheCause)
{
    stores.product->SetString("Settings/Social/YouTube/ClientId", "");
    social = std::make_shared<Rv::SocialSettings>(
        stores.product, std::make_shared<Social::SocialProtocolFactory>(accounts.path(), browser));
    MakeTarget(true);
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, false));

    QString told;
    const auto step = Lumetra::Testing::WhenModal(Lumetra::Testing::BoxNamed("signInNotSetUpAlert"), [&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        Lumetra::Testing::Click(box, QMessageBox::Ok);
    });
    bool stillAsked = false;
    WhenShown<SharingAuthorizationDialog> authorize([&](SharingAuthorizationDialog* asked) {
        const QPointer<SharingAuthorizationDialog> alive(asked);
        // The alert's loop runs inside the click; the user is then back in the question.
        QTest::mouseClick(asked->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        stillAsked = alive && alive->isVisible();
        if (alive)
            QTest::keyClick(alive, Qt::Key_Escape);
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return step->Ran() && authorize.done; }, WAIT_MS));

    EXPECT_TRUE(told.contains("no client id")) << told.toStdString();
    EXPECT_TRUE(told.contains("README")) << told.toStdString();
    EXPECT_TRUE(stillAsked) << "the question went with the alert";
    EXPECT_TRUE(browser->opened.isEmpty()) << "the browser was opened";
    EXPECT_FALSE(fake.Uploads().LastComplete("youtube"));
}

// "Save file to hard drive" converts with the conversion's own result and uploads nothing.
TEST_F(YouTubeSharing, SaveFileToHardDriveOnlyConverts)
{
    MakeTarget(true);
    Modals modals;
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, false));
    WhenShown<SharingAuthorizationDialog> saveOnly([](SharingAuthorizationDialog* asked) {
        QTest::mouseClick(asked->findChild<QPushButton*>("noButton"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !ends.empty(); }, WAIT_MS));
    ConvertingTesting::SpinFor(200);

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::YouTube}}));
    EXPECT_TRUE(browser->opened.isEmpty());
    EXPECT_TRUE(fake.Uploads().Uploads().isEmpty());
    ASSERT_EQ(saveOnlyRequests.size(), 1u);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(fs::exists(folder.path().toStdString() + "/results/PageRecording.mp4"));
    EXPECT_EQ(modals.kinds.count("ConvertationDialog"), 1);
    EXPECT_EQ(modals.kinds.count("ResultSharingDialog"), 0);
    EXPECT_FALSE(dialog->isVisible());
}

// A channel-less account is limited: Start offers "Ok" or saving; a bad title still disables
// Start, so no file without a name can be written.
TEST_F(YouTubeSharing, ALimitedAccountIsToldAndABadTitleStillDisablesStart)
{
    fake.CurrentAccount().hasChannel = false;
    SignInBeforehand();
    MakeTarget(false);
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    auto* error = Child<QLabel>(dialog, "errorLabel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error->text().isEmpty(); }, WAIT_MS));
    EXPECT_EQ(error->text(), "Access to this YouTube account is restricted. Please, choose another account.");
    auto* start = Child<QPushButton>(dialog, "startButton");
    EXPECT_TRUE(start->isEnabled());

    QString header;
    WhenShown<SharingAuthorizationDialog> limited([&](SharingAuthorizationDialog* asked) {
        header = asked->findChild<QLabel*>("headerLabel")->text();
        QTest::mouseClick(asked->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return limited.done; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(header, "Your account is limited");
    EXPECT_TRUE(dialog->isVisible()) << "Ok only closes the question";
    EXPECT_TRUE(requests.empty() && saveOnlyRequests.empty());

    for (const char* bad : {"", "<b>"})
    {
        Child<QLineEdit>(dialog, "titleEdit")->setText(bad);
        EXPECT_FALSE(start->isEnabled()) << bad;
    }
    EXPECT_EQ(error->text(), "Incorrect symbols in filename");
    // Were Start usable, saving would be offered for a file named "<b>.mp4".
    WhenShown<SharingAuthorizationDialog> offered([](SharingAuthorizationDialog* asked) {
        QTest::mouseClick(asked->findChild<QPushButton*>("noButton"), Qt::LeftButton);
    });
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_FALSE(offered.done);
    EXPECT_TRUE(saveOnlyRequests.empty());
    target->Cancel();
}

// The sharing manager resets the target for a new share while an upload still runs. The end of
// that upload arrives during the next share: it belongs to no share, and the user's file that
// happens to bear the next share's name stays.
TEST_F(YouTubeSharing, TheEndOfAnUploadThatAResetLetGoDeletesNothing)
{
    SignInBeforehand();
    MakeTarget(false);
    Modals modals;
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForAccount(dialog, true));
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    // The conversion's file, as the sharing manager hands it to the upload.
    Rv::ConvertationContext converted = requests[0];
    converted.target = ioPath(folder.path().toStdString() + "/results/first.mp4");
    std::ofstream(converted.target.utf8string()) << std::string(300000, 'v');
    target->Upload(converted);
    ASSERT_EQ(started.size(), 1u);

    // A new share of the same target: reset, then the dialog again, Start at once.
    target->Reset();
    const std::string usersFile = folder.path().toStdString() + "/results/Keep.mp4";
    std::ofstream(usersFile) << "the user's own video";
    target->ShareFile(ioPath(recording), WITHOUT_THE_FIRST_SECOND);
    dialog = Dialog();
    ASSERT_TRUE(dialog);
    Child<QLineEdit>(dialog, "titleEdit")->setText("Keep");
    ASSERT_TRUE(WaitForAccount(dialog, true));
    QTest::mouseClick(Child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target.utf8string(), usersFile);

    ConvertingTesting::SpinFor(1500);
    EXPECT_TRUE(fs::exists(usersFile));
    EXPECT_TRUE(targetEnds.empty());
    EXPECT_TRUE(modals.kinds.isEmpty()) << modals.kinds.join(", ").toStdString();
    target->Reset();
}

// The channel name comes from the service: markup in it shows as typed.
TEST_F(YouTubeSharing, TheAccountNameShowsAsTyped)
{
    fake.CurrentAccount().channelTitle = SharingTesting::MARKUP_NAME;
    SignInBeforehand();
    MakeTarget(true);
    sharing->ShareFile(ioPath(recording), Type::YouTube, WITHOUT_THE_FIRST_SECOND);
    YouTubeSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    auto* user = Child<QLabel>(dialog, "userNameLabel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return user->text() == SharingTesting::MARKUP_NAME; }, WAIT_MS));
    EXPECT_TRUE(SharingTesting::ShowsOnOneLine(*user));
    QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
}
}
