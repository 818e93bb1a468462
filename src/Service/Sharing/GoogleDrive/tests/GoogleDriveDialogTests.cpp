// The Google Drive upload dialog under the program's style sheet on an X server of its own, with
// the program's drive client filling the folder tree from the fake drive: what Start asks for a
// recording and for a screenshot in each format, the folder, the privacy, the local copy and its
// name, the refused titles, the ways out, and signing out during a walk.

#include "GoogleDriveServices.h"

#include <GoogleDriveSharingDialog.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace GoogleDriveTesting;
using Korvel::Rv::ConvertationContext;
using Korvel::Rv::Service::Sharing::GoogleDrive::GoogleDriveSharingLogic;
using Korvel::Rv::Service::Sharing::GoogleDrive::UI::GoogleDriveSharingDialog;
using Info = GoogleDriveSharingLogic::GoogleDriveInfoData;
// Upper limit for a wait, in milliseconds. QTest::qWaitFor returns as soon as its condition holds,
// so the full time passes only when a test fails.
constexpr int WAIT_MS = 10000;

// What one Start asked for.
struct Start
{
    ConvertationContext context;
    Info info;
    // Third argument of StartRequested: true once the save check box is ticked. The target path in
    // the context goes with it, pointing to the user's folder when true and to the results folder
    // when false.
    bool keep = false;
};

// Builds a new dialog for each test and collects in `starts` what it emits. No converter or upload
// is attached, so the tests judge the request alone.
class GoogleDriveDialog : public testing::Test
{
protected:
    static void SetUpTestSuite() { SharingTesting::ApplyProgramStyle(qEnvironmentVariable("LUMETRA_SOURCE_DIR")); }

    void SetUp() override
    {
        ASSERT_TRUE(services.drive.SignIn());
        // Beta is added before Alpha, so a tree showing Alpha first proves the sorting. Inner lies
        // one level down and appears only after Beta itself has been listed.
        services.drive.AddFolders({{"b", "Beta", "root"}, {"a", "Alpha", "root"}, {"b1", "Inner", "b"}});
        dialog = std::make_unique<GoogleDriveSharingDialog>(
            services.social, services.settings.paths, services.streams, services.stores.customization,
            services.settings.lookAndFeel, services.links, services.controller, services.settings.convertation);
        // The arguments are references meant for the duration of the signal, hence the copies put
        // into `starts`. The lambda holds `this` and stays connected as long as the dialog lives.
        QObject::connect(dialog.get(), &GoogleDriveSharingDialog::StartRequested,
                         [this](const ConvertationContext& context, const Info& info, bool keep) {
                             starts.push_back({context, info, keep});
                         });
    }

    // `starts` is declared after `dialog` and would be destroyed before it. Resetting here ends
    // the dialog while everything its signal handler uses still exists.
    void TearDown() override { dialog.reset(); }

    template <class Child>
    Child* Find(const char* name) const
    {
        // The name must be the widget's object name and Child its class or a base of it. Otherwise
        // findChild gives null, and the callers use the result directly.
        return dialog->findChild<Child*>(QLatin1String(name));
    }

    // Shows the dialog for the file, signed in, and waits until the folder tree is complete.
    void Open(const ConvertationContext& context, bool signedIn = true)
    {
        dialog->SetFileContext(context);
        dialog->show();
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // its next line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->SetLoginStatus(signedIn);
        if (signedIn)
        {
            // The finished tree reads "Google Drive[Alpha,Beta[Inner]]", which has exactly one
            // comma. A tree without Inner is still being filled, and a second comma would mean an
            // additional folder.
            ASSERT_TRUE(QTest::qWaitFor([&] { return TreeText(*Tree()).count(',') == 1 && TreeText(*Tree()).contains("Inner"); },
                                        WAIT_MS));
        }
    }

    ConvertationContext Screenshot(const QString& name = QStringLiteral("shot.png")) const
    {
        ConvertationContext context;
        context.source = Korvel::ioPath(services.Still(name));
        // The quality of 100 is neither of the values the tests expect later (70 or -1), so those
        // checks pass only if the dialog has put in its own.
        context.photo = Korvel::Rv::PhotoConvertationContext{"", 100};
        return context;
    }

    ConvertationContext Video() const
    {
        ConvertationContext context;
        context.source = Korvel::ioPath(services.Clip());
        context.video = Korvel::Rv::VideoConvertationContext();
        context.video->project = std::make_shared<Korvel::Rv::Project>(context.source);
        // One range, which the video test expects back unchanged in the context that Start sends.
        context.video->cuts = {{0, 2592000000000}};
        return context;
    }

    QTreeWidget* Tree() const { return Find<QTreeWidget>("gDriveFolderTree"); }
    QLineEdit* Title() const { return Find<QLineEdit>("titleEdit"); }
    QToolButton* StartButton() const { return Find<QToolButton>("startButton"); }
    QString Extension() const { return Find<QLabel>("extensionLabel")->text(); }

    void ClickFolder(const QString& title)
    {
        // The search goes through all levels because Inner is not a direct child of the root. The
        // title must be unique in the tree for the size check to hold.
        const auto found = Tree()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        // The user opens the folders above it first.
        for (QTreeWidgetItem* parent = found.first()->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        Tree()->scrollToItem(found.first());
        // Lets the event loop handle the expanding and scrolling before the item's rectangle is
        // read; a rectangle from the old layout would put the click on another row.
        QTest::qWait(20);
        // An item view takes mouse events on its viewport, and visualItemRect uses the viewport's
        // coordinates.
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(found.first()).center());
        ASSERT_EQ(Tree()->currentItem(), found.first());
    }

    void ClickStart() { QTest::mouseClick(StartButton(), Qt::LeftButton); }

    void TypeTitle(const QString& title)
    {
        Title()->clear();
        // Key events pass through the line edit's input handling, such as a validator, and emit
        // textEdited as a user's typing does. setText does neither.
        QTest::keyClicks(Title(), title);
    }

    DriveServices services;
    std::unique_ptr<GoogleDriveSharingDialog> dialog;
    std::vector<Start> starts;
};

TEST_F(GoogleDriveDialog, AVideoGoesToTheChosenFolderWithItsPresetAndALink)
{
    Open(Video());
    EXPECT_EQ(Find<QWidget>("videoRightPanelFrame")->isVisible(), true);
    // The title field leaves out the extension, which has its own label. Start joins the two:
    // "clip" and ".mp4" become "clip.mp4".
    EXPECT_EQ(Title()->text(), "clip");
    EXPECT_EQ(Find<QComboBox>("videoPrivacyComboBox")->currentText(), "Only me");
    EXPECT_EQ(Extension(), ".mp4");
    // The folders of the drive, sorted, each once.
    EXPECT_EQ(TreeText(*Tree()).toStdString(), "Google Drive[Alpha,Beta[Inner]]");
    EXPECT_TRUE(StartButton()->isEnabled());

    ClickFolder("Inner");
    // Index 0 is "Only me", the default checked above. Index 1 is the choice that must set
    // getShareableLink.
    Find<QComboBox>("videoPrivacyComboBox")->setCurrentIndex(1);
    QTest::mouseClick(Find<QCheckBox>("videoSaveCheckBox"), Qt::LeftButton);
    SharingTesting::SaveScreenshot(dialog.get(), "google-drive-dialog-video");
    ClickStart();
    ASSERT_EQ(starts.size(), 1u);
    const Start& start = starts[0];
    EXPECT_EQ(start.info.title, "clip.mp4");
    EXPECT_EQ(start.info.mimeType, "video/mp4");
    // The request carries the folder's id, not the title shown: Inner was added as "b1".
    EXPECT_EQ(start.info.parentId, "b1");
    EXPECT_TRUE(start.info.getShareableLink);
    EXPECT_TRUE(start.keep);
    // With the local copy wanted, the target lies in the folder stored as the user's save path,
    // "videos", and not in "results".
    EXPECT_EQ(QString::fromStdString(start.context.target.utf8string()), services.Folder("videos") + "/clip.mp4");
    // Must be an ASSERT, as the next lines dereference both the video settings and the preset.
    ASSERT_TRUE(start.context.video && start.context.video->preset);
    EXPECT_EQ(start.context.video->preset->GetFileExtension(), "mp4");
    EXPECT_EQ(start.context.video->cuts, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 2592000000000}}));
    EXPECT_TRUE(dialog->isVisible()) << "the owner closes the dialog";
}

// The screenshot's stored format decides the quality row and what Start sends.
TEST_F(GoogleDriveDialog, AScreenshotSendsItsFormatAndAQualityOnlyForJpg)
{
    struct Case
    {
        const char* storedExtension;
        int storedQuality;
        const char* format;
        bool qualityShown;
        int sentQuality;
    };
    // A stored gif falls back to png in the label, the MIME type and the file name. Each row
    // stores quality 70, but only jpg sends it; the other formats send -1.
    const Case cases[] = {
        {"jpg", 70, "jpg", true, 70},
        {"png", 70, "png", false, -1},
        {"bmp", 70, "bmp", false, -1},
        {"gif", 70, "png", false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.storedExtension);
        // All passes share one dialog and one list, so the size check below needs an empty list
        // each time.
        starts.clear();
        // The dialog already exists when these are stored, so it has to take up settings that
        // changed after its construction.
        services.settings.paths->SetScreenshotsFileExt(c.storedExtension);
        services.settings.convertation->SetScreenshotQuality(c.storedQuality);
        Open(Screenshot());
        EXPECT_TRUE(Find<QWidget>("photoRightPanelFrame")->isVisible());
        EXPECT_EQ(Extension(), QString(".") + c.format);
        EXPECT_EQ(Find<QWidget>("photoQualityFrame")->isVisible(), c.qualityShown);
        if (c.qualityShown)
        {
            EXPECT_EQ(Find<QSlider>("photoQualitySlider")->value(), c.storedQuality);
            EXPECT_EQ(Find<QLabel>("photoQualityValue")->text(), QString("%1 %").arg(c.storedQuality));
            SharingTesting::SaveScreenshot(dialog.get(), "google-drive-dialog-jpg");
        }
        EXPECT_EQ(Find<QLabel>("photoResolution")->text(), "320x200");
        EXPECT_FALSE(Find<QLabel>("photoFileSize")->text().isEmpty());
        // Nothing chosen in the tree: the drive's root. No local copy: the results folder.
        ClickStart();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].info.mimeType, QString("image/") + c.format);
        EXPECT_EQ(starts[0].info.parentId, "root");
        EXPECT_FALSE(starts[0].info.getShareableLink);
        EXPECT_FALSE(starts[0].keep);
        ASSERT_TRUE(starts[0].context.photo);
        EXPECT_EQ(starts[0].context.photo->format, c.format);
        EXPECT_EQ(starts[0].context.photo->quality, c.sentQuality);
        // The extension of the source is replaced, not extended: shot.png with the bmp setting
        // gives "shot.bmp".
        EXPECT_EQ(QString::fromStdString(starts[0].context.target.utf8string()),
                  services.Folder("results") + "/shot." + c.format);
        // Hidden so that the next pass shows the dialog anew for its file.
        dialog->hide();
    }
}

TEST_F(GoogleDriveDialog, StartNeedsAnImageFormat)
{
    Open(Screenshot());
    auto* formats = Find<QComboBox>("photoFormatBox");
    // Index -1 leaves the combo box without a current entry, the one state in which no format can
    // be sent.
    formats->setCurrentIndex(-1);
    EXPECT_FALSE(StartButton()->isEnabled());
    ClickStart();
    // Tries the second way to press a button, a call instead of a mouse event. Neither may emit
    // StartRequested while the button is disabled.
    StartButton()->click();
    EXPECT_TRUE(starts.empty());
    // The list shows the format in capitals, while the request below has it in small letters.
    // findText gives -1 for an absent entry, which would leave Start disabled.
    formats->setCurrentIndex(formats->findText("JPG"));
    EXPECT_TRUE(StartButton()->isEnabled());
    ClickStart();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].info.mimeType, "image/jpg");
}

TEST_F(GoogleDriveDialog, TheLocalNameIsMadeFitForTheFileSystemAndTheDriveKeepsTheTitle)
{
    Open(Screenshot());
    struct Case
    {
        QString title;
        QString driveTitle;
        QString localName;
    };
    const QString longTitle = QString(200, QChar(0x00E9));
    // In the first row the outer blanks go and the double blank becomes one, giving "a/b:c d" for
    // the drive. Only the local name also turns "/" and ":" into "_".
    const Case cases[] = {
        {"  a/b:c  d ", "a/b:c d.png", "a_b_c d.png"},
        // 200 two-byte characters: the local name keeps 125 of them, 250 bytes, and ".png".
        {longTitle, longTitle + ".png", QString(125, QChar(0x00E9)) + ".png"},
    };
    for (const Case& c : cases)
    {
        starts.clear();
        Title()->setText(c.title);
        ClickStart();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].info.title, c.driveTitle);
        const QString target = QString::fromStdString(starts[0].context.target.utf8string());
        EXPECT_EQ(target, services.Folder("results") + "/" + c.localName);
        // File names are commonly limited to 255 bytes. Here 125 * 2 + 4 = 254 fits, whereas one
        // more character would make 256.
        EXPECT_LE(QFileInfo(target).fileName().toUtf8().size(), 255);
    }
}

TEST_F(GoogleDriveDialog, AForbiddenTitleIsRefusedWithAnAlert)
{
    Open(Screenshot());
    SharingTesting::ModalLog modals;
    // The third title has no forbidden symbol but consists of blanks only, and it is refused just
    // the same. One alert per title makes the three requests expected below.
    for (const QString& title : {QString("a > b"), QString("<b"), QString("   ")})
    {
        TypeTitle(title);
        ClickStart();
    }
    EXPECT_TRUE(starts.empty());
    ASSERT_EQ(modals.requests.size(), 3u);
    EXPECT_EQ(modals.requests[0].text, "Title contains forbidden symbols: '<', '>'");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GoogleDriveDialog, EscapeCancelAndCloseAskTheOwnerAndTheDialogStays)
{
    Open(Screenshot());
    QSignalSpy cancels(dialog.get(), &GoogleDriveSharingDialog::CancelRequested);
    QTest::keyClick(Title(), Qt::Key_Escape);
    QTest::mouseClick(Find<QToolButton>("cancelButton"), Qt::LeftButton);
    dialog->close();
    // Gives a repeated or delayed request time to arrive, so that the count of 3 means exactly one
    // for each way out.
    QTest::qWait(50);
    EXPECT_EQ(cancels.count(), 3);
    EXPECT_TRUE(dialog->isVisible());
}

// Signing out while the tree is listed stops the walk; a language change lists it again and keeps
// the privacy choice.
TEST_F(GoogleDriveDialog, SigningOutStopsTheWalkAndALanguageChangeListsAgain)
{
    // Has to be in place before the walk starts, since it is meant for the first listing, that of
    // the root. That request then stays unanswered.
    services.drive.Fake().Server().InjectFault("GET", "/drive/v3/files", Lumetra::Testing::Fault::Silent());
    Open(Video(), false);
    EXPECT_FALSE(Find<QWidget>("driveTreeViewFrame")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("signInButton")->isVisible());
    dialog->SetLoginStatus(true);
    // Count tells of requests received, not answered. Waiting for it makes sure that the sign-out
    // below meets a listing under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.drive.Fake().Server().Count("GET", "/drive/v3/files") == 1; }, WAIT_MS));
    dialog->SetLoginStatus(false);
    // Time in which a walk that was not stopped could send another request; the count must still
    // be 1 afterwards.
    QTest::qWait(200);
    EXPECT_EQ(TreeText(*Tree()).toStdString(), "Google Drive");
    EXPECT_EQ(services.drive.Fake().Server().Count("GET", "/drive/v3/files"), 1);

    dialog->SetLoginStatus(true);
    Find<QComboBox>("videoPrivacyComboBox")->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TreeText(*Tree()).contains("Inner"); }, WAIT_MS));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, without the event loop, so the next line sees the bare root
    // before any new answer can be handled.
    QCoreApplication::sendEvent(dialog.get(), &change);
    EXPECT_EQ(TreeText(*Tree()).toStdString(), "Google Drive");
    ASSERT_TRUE(QTest::qWaitFor([&] { return TreeText(*Tree()).contains("Inner"); }, WAIT_MS));
    // Compares the entry's data and not its text, because the text may change with the language.
    EXPECT_EQ(Find<QComboBox>("videoPrivacyComboBox")->currentData().toInt(), 1);
    EXPECT_TRUE(Find<QWidget>("driveTreeViewFrame")->isEnabled());
}
}
