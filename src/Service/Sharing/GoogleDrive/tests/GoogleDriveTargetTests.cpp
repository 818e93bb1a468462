// The Google Drive target driven by the sharing manager with its real converters, the program's
// drive client uploading to the fake drive over HTTP, and the dialog clicked on an X server of its
// own: the folder and the anyone-reader permission, a failed link step, saving only, and which
// file the end of a share removes.

#include "GoogleDriveServices.h"

#include <Converting/Testing/ConvertingTesting.h>
#include <GoogleDriveSharingDialog.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingManager.h>
#include <Korvel/Rv/Sharing/SharingAuthorizationDialog.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/UserSettings/UiSettings.h>
#include <ParentProvider/ParentProvider.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace GoogleDriveTesting;
using namespace Korvel;
using Rv::Service::Sharing::ResultShowOption;
using Rv::Service::Sharing::SharingManager;
using Rv::Service::Sharing::SharingResultContext;
using Rv::Service::Sharing::Type;
using Rv::Service::Sharing::GoogleDrive::GoogleDriveSharingManager;
using Rv::Service::Sharing::GoogleDrive::UI::GoogleDriveSharingDialog;
using Result = Social::RequestResult;
constexpr int WAIT_MS = 60000;

// Notes every result and shows it as the program does.
class RecordingResult : public GoogleDriveSharingManager::ResultStrategy
{
public:
    explicit RecordingResult(std::shared_ptr<GoogleDriveSharingManager::ResultStrategy> shown) : m_shown(std::move(shown)) {}
    void SetSuccessText(const std::function<QString()>& getter) override { m_shown->SetSuccessText(getter); }
    void Process(const SharingResultContext& context, const Result& result) override
    {
        results.emplace_back(context, result);
        m_shown->Process(context, result);
    }
    std::vector<std::pair<SharingResultContext, Result>> results;

private:
    std::shared_ptr<GoogleDriveSharingManager::ResultStrategy> m_shown;
};

class GoogleDriveTarget : public testing::Test
{
protected:
    static void SetUpTestSuite() { SharingTesting::ApplyProgramStyle(qEnvironmentVariable("LUMETRA_SOURCE_DIR")); }

    void SetUp() override
    {
        ASSERT_TRUE(services.drive.SignIn());
        services.drive.AddFolders({{"b", "Beta", "root"}, {"b1", "Inner", "b"}});
        mainWindow.resize(800, 500);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        parents->PushParent(&mainWindow);
        manager = std::make_unique<SharingManager>(
            uiSettings, parents, player, files, std::make_shared<App::MemorySettingsManager>(),
            std::make_shared<ConvertingTesting::SlowedRealFactory>(std::chrono::milliseconds(1)),
            std::make_shared<Rv::SimplePhotoConverter>(std::make_shared<Time::SteadyClock>()));
        QObject::connect(manager.get(), &SharingManager::SharingFinished,
                         [this](bool success, Type type) { ends.emplace_back(success, type); });
        target = std::make_shared<GoogleDriveSharingManager>(
            services.social, files, services.stores.customization, services.settings.lookAndFeel, services.links,
            services.settings.paths, services.settings.convertation, services.streams, services.controller, parents,
            std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents), result);
        manager->RegisterSharingManagerInstance(target);
    }

    void TearDown() override
    {
        manager.reset();
        target.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The dialog of the share, once its folder tree is listed.
    GoogleDriveSharingDialog* Dialog(bool listed = true)
    {
        GoogleDriveSharingDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = SharingTesting::VisibleTopLevel<GoogleDriveSharingDialog>();
                if (!dialog)
                    for (QWidget* widget : mainWindow.findChildren<GoogleDriveSharingDialog*>())
                        if (widget->isVisible())
                            dialog = static_cast<GoogleDriveSharingDialog*>(widget);
                return dialog && (!listed || TreeText(*dialog->findChild<QTreeWidget*>()).contains("Inner"));
            },
            10000));
        return dialog;
    }

    void ChooseFolder(GoogleDriveSharingDialog* dialog, const QString& title)
    {
        auto* tree = dialog->findChild<QTreeWidget*>("gDriveFolderTree");
        QTreeWidgetItem* item = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(item);
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->scrollToItem(item);
        QTest::qWait(20);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_EQ(tree->currentItem(), item);
    }

    void Start(GoogleDriveSharingDialog* dialog)
    {
        QTest::mouseClick(dialog->findChild<QToolButton*>("startButton"), Qt::LeftButton);
    }

    bool WaitForEnds(std::size_t count) { return ConvertingTesting::SpinUntil([&] { return ends.size() >= count; }, WAIT_MS); }

    // A target of its own, driven as the sharing manager drives it: each conversion it asks for
    // is answered, once the asking call returned, by `converted` giving the converted file (an
    // empty path: the conversion failed and the share is reset). Every end of a share lands in
    // `directEnds` (true: uploaded) and every cancel as false in `directCancels`.
    std::shared_ptr<GoogleDriveSharingManager> DirectTarget(std::function<std::string(const Rv::ConvertationContext&)> converted)
    {
        auto direct = std::make_shared<GoogleDriveSharingManager>(
            services.social, files, services.stores.customization, services.settings.lookAndFeel, services.links,
            services.settings.paths, services.settings.convertation, services.streams, services.controller, parents,
            std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents), result);
        GoogleDriveSharingManager* target = direct.get();
        const auto convert = [target, converted](const Rv::ConvertationContext& asked) {
            const std::string made = converted(asked);
            if (made.empty())
                return target->Reset();
            Rv::ConvertationContext context = asked;
            context.target = Korvel::ioPath(made);
            target->Upload(context);
        };
        QObject::connect(target, qOverload<const Rv::ConvertationContext&>(&GoogleDriveSharingManager::ConvertingRequested),
                         target, convert, Qt::QueuedConnection);
        QObject::connect(target,
                         qOverload<const Rv::ConvertationContext&, bool>(&GoogleDriveSharingManager::ConvertingRequested),
                         target, [convert](const Rv::ConvertationContext& asked, bool) { convert(asked); },
                         Qt::QueuedConnection);
        QObject::connect(target, &GoogleDriveSharingManager::SharingFinished,
                         [this](const Korvel::ioPath&, bool uploaded) { directEnds.push_back(uploaded); });
        QObject::connect(target, &GoogleDriveSharingManager::SharingCanceled, [this] { ++directCancels; });
        return direct;
    }

    // Answers the authorization dialog, once it runs, with the button of `text`.
    static void AnswerAuthorization(const QString& text)
    {
        QTimer::singleShot(100, [text] {
            auto* authorization = qobject_cast<Rv::Service::Sharing::UI::SharingAuthorizationDialog*>(
                QApplication::activeModalWidget());
            if (!authorization)
                return;
            for (QPushButton* button : authorization->findChildren<QPushButton*>())
                if (button->text() == text)
                    button->click();
        });
    }

    std::vector<std::string> ResultsFolderFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(services.Folder("results").toStdString()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    DriveServices services;
    QWidget mainWindow;
    std::shared_ptr<Rv::IUiSettings> uiSettings = std::make_shared<Rv::UiSettings>(services.stores.application);
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<SharingTesting::RecordingPlayer> player = std::make_shared<SharingTesting::RecordingPlayer>();
    std::shared_ptr<SharingTesting::RecordingFileManager> files = std::make_shared<SharingTesting::RecordingFileManager>();
    std::shared_ptr<RecordingResult> result = std::make_shared<RecordingResult>(
        std::make_shared<Rv::Service::Sharing::SharingResultBehaviour>(uiSettings, parents, player, files,
                                                                        std::make_shared<SharingTesting::NoLinks>(),
                                                                        SharingTesting::Customization()));
    SharingTesting::ScopedNotificationRecorder notifications;
    SharingTesting::ModalLog modals;
    std::unique_ptr<SharingManager> manager;
    std::shared_ptr<GoogleDriveSharingManager> target;
    std::vector<std::pair<bool, Type>> ends;
    std::vector<bool> directEnds;
    int directCancels = 0;
};

// A video into a sub-folder with a shareable link: the drive records the parent and an
// anyone-reader permission, the result shows the link, and the converted file is not kept.
TEST_F(GoogleDriveTarget, AVideoGoesIntoTheChosenFolderWithAnAnyoneReaderLink)
{
    std::vector<std::pair<QString, QMap<QString, QString>>> started;
    QObject::connect(target.get(), &GoogleDriveSharingManager::SharingStarted,
                     [&](const QString& kind, const QMap<QString, QString>& values) { started.emplace_back(kind, values); });
    manager->ShareFile(Korvel::ioPath(services.Clip()), Type::GoogleDrive, {{0, 2592000000000}});
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    ChooseFolder(dialog, "Inner");
    dialog->findChild<QComboBox*>("videoPrivacyComboBox")->setCurrentIndex(1);
    Start(dialog);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(ends[0], (std::pair<bool, Type>(true, Type::GoogleDrive)));

    const auto* upload = services.drive.Fake().Uploads().LastComplete("drive");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->metadata.value("name").toString(), "clip.mp4");
    EXPECT_EQ(upload->metadata.value("parents").toArray().first().toString(), "b1");
    const auto permissions = services.drive.Fake().DrivePermissions();
    ASSERT_EQ(permissions.size(), 1);
    EXPECT_EQ(permissions[0].fileId, upload->fileId);
    EXPECT_EQ(permissions[0].body.value("type").toString(), "anyone");
    EXPECT_EQ(permissions[0].body.value("role").toString(), "reader");

    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !result->results.empty(); }, 5000));
    const auto& [shown, outcome] = result->results[0];
    EXPECT_EQ(outcome, Result::Done);
    EXPECT_TRUE(shown.link.toString().endsWith(upload->fileId));
    EXPECT_EQ(shown.showOptions, (std::set<ResultShowOption>{ResultShowOption::FileNotKept, ResultShowOption::ShowLink}));
    EXPECT_EQ(modals.Count("ResultSharingDialog"), 1);
    EXPECT_TRUE(ResultsFolderFiles().empty()) << "the converted file is removed";
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "video");
    const QMap<QString, QString> expected{{"PRIVACY", "LINK"}, {"SAVE_TO", "NO"}, {"OUTPUT_FORMAT", ".mp4"}};
    const auto sent = started[0].second;
    EXPECT_TRUE(sent == expected) << QStringList(sent.values()).join(' ').toStdString();
}

// The file is on the drive but the link cannot be made: a success with the link and the notice.
TEST_F(GoogleDriveTarget, AFailedLinkStepStillSucceedsWithTheNotice)
{
    // The fake drive names the first upload's file "drive-file-0" or "drive-file-1".
    for (const char* file : {"drive-file-0", "drive-file-1"})
        services.drive.Fake().Server().InjectFault("POST", QString("/drive/v3/files/%1/permissions").arg(file),
                                                   Lumetra::Testing::Fault::WithStatus(500), 5);
    services.settings.paths->SetScreenshotsFileExt("jpg");
    manager->ShareFile(Korvel::ioPath(services.Still()), Type::GoogleDrive);
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QComboBox*>("photoPrivacyComboBox")->setCurrentIndex(1);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("photoSaveCheckBox"), Qt::LeftButton);
    Start(dialog);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(ends[0], (std::pair<bool, Type>(true, Type::GoogleDrive)));
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !result->results.empty(); }, 5000));
    const auto& [shown, outcome] = result->results[0];
    EXPECT_EQ(outcome, Result::Done);
    EXPECT_EQ(shown.showOptions, (std::set<ResultShowOption>{ResultShowOption::ShowLink, ResultShowOption::CannotShare}));
    const auto* upload = services.drive.Fake().Uploads().LastComplete("drive");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->metadata.value("mimeType").toString(), "image/jpg");
    EXPECT_EQ(upload->metadata.value("parents").toArray().first().toString(), "root");
    EXPECT_TRUE(std::filesystem::exists(services.Folder("screenshots").toStdString() + "/shot.jpg")) << "kept";
}

// A conversion may answer with the shared file itself (a still already in the asked format and
// place): the end of the share removes only a file the conversion made, never the user's file.
TEST_F(GoogleDriveTarget, TheSharedFileItselfIsNeverRemoved)
{
    auto standalone = std::make_shared<GoogleDriveSharingManager>(
        services.social, files, services.stores.customization, services.settings.lookAndFeel, services.links,
        services.settings.paths, services.settings.convertation, services.streams, services.controller, parents,
        std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents), result);
    bool finished = false;
    QObject::connect(standalone.get(), &GoogleDriveSharingManager::SharingFinished, [&] { finished = true; });
    QObject::connect(standalone.get(),
                     qOverload<const Rv::ConvertationContext&>(&GoogleDriveSharingManager::ConvertingRequested),
                     standalone.get(),
                     [&](const Rv::ConvertationContext& asked) {
                         Rv::ConvertationContext made = asked;
                         made.target = asked.source;
                         standalone->Upload(made);
                     },
                     Qt::QueuedConnection);
    services.settings.paths->SetScreenshotsFileExt("png");
    const std::string still = services.Still("results/shot.png");
    standalone->ShareFile(Korvel::ioPath(still), {});
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    Start(dialog);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return finished; }, WAIT_MS));
    ASSERT_TRUE(services.drive.Fake().Uploads().LastComplete("drive"));
    EXPECT_TRUE(std::filesystem::exists(still));
}

// Signed out at Start: "Save file to hard drive" converts with the conversion's own result and ends
// the share without an upload.
TEST_F(GoogleDriveTarget, SavingOnlyConvertsAndEndsWithoutAnUpload)
{
    services.drive.protocol->SignOut();
    services.settings.paths->SetScreenshotsFileExt("bmp");
    manager->ShareFile(Korvel::ioPath(services.Still()), Type::GoogleDrive);
    GoogleDriveSharingDialog* dialog = Dialog(false);
    ASSERT_TRUE(dialog);
    QTimer::singleShot(100, [] {
        auto* authorization = qobject_cast<Rv::Service::Sharing::UI::SharingAuthorizationDialog*>(
            QApplication::activeModalWidget());
        if (!authorization)
            return;
        for (QPushButton* button : authorization->findChildren<QPushButton*>())
            if (button->text() == "Save file to hard drive")
                button->click();
    });
    Start(dialog);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(ends[0], (std::pair<bool, Type>(true, Type::GoogleDrive)));
    EXPECT_EQ(services.drive.Fake().Uploads().Uploads().size(), 0);
    EXPECT_EQ(ResultsFolderFiles(), std::vector<std::string>{"shot.bmp"});
}

// A file that is neither a recording nor a screenshot, or that is gone: "Can't load captured
// file." and the share ends; Cancel in the dialog ends the share without a result.
TEST_F(GoogleDriveTarget, AnUnusableFileOrCancelInTheDialogEndsTheShare)
{
    const std::string text = services.Folder("notes.txt").toStdString();
    ConvertingTesting::Touch(text);
    for (const std::string& file : {text, services.Folder("gone.mp4").toStdString()})
    {
        ends.clear();
        result->results.clear();
        manager->ShareFile(Korvel::ioPath(file), Type::GoogleDrive);
        ASSERT_TRUE(WaitForEnds(1));
        EXPECT_EQ(ends[0], (std::pair<bool, Type>(false, Type::GoogleDrive)));
        ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !result->results.empty(); }, 5000));
        EXPECT_EQ(result->results[0].second, Result::Error);
        EXPECT_EQ(result->results[0].first.showOptions,
                  (std::set<ResultShowOption>{ResultShowOption::FileNotKept, ResultShowOption::CapturedFileNotLoaded}));
    }
    EXPECT_EQ(modals.requests.back().text, "Can't load captured file.");

    ends.clear();
    result->results.clear();
    manager->ShareFile(Korvel::ioPath(services.Still()), Type::GoogleDrive);
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog->findChild<QWidget*>("titleEdit"), Qt::Key_Escape);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(ends[0], (std::pair<bool, Type>(false, Type::GoogleDrive)));
    QTest::qWait(100);
    EXPECT_FALSE(SharingTesting::VisibleTopLevel<GoogleDriveSharingDialog>());
    EXPECT_TRUE(result->results.empty());
    EXPECT_EQ(services.drive.Fake().Uploads().Uploads().size(), 0);
}

// Signed out at Start: "Authorize" signs in through the browser, and the share goes on from the
// authorization dialog's own loop without further input.
TEST_F(GoogleDriveTarget, SigningInFromTheAuthorizationDialogGoesOnWithTheShare)
{
    services.drive.protocol->SignOut();
    auto& rig = services.drive.rig;
    const int opened = rig.browser->opened.size();
    manager->ShareFile(Korvel::ioPath(services.Still()), Type::GoogleDrive);
    GoogleDriveSharingDialog* dialog = Dialog(false);
    ASSERT_TRUE(dialog);
    bool authorized = false;
    QTimer::singleShot(100, [&] {
        auto* authorization = qobject_cast<Rv::Service::Sharing::UI::SharingAuthorizationDialog*>(
            QApplication::activeModalWidget());
        if (!authorization)
            return;
        for (QPushButton* button : authorization->findChildren<QPushButton*>())
            if (button->text() == "Authorize")
                button->click();
        if (rig.browser->opened.size() != opened + 1)
            return;
        // The user agrees in the browser, which goes back to the program.
        authorized = true;
        rig.Visit(rig.fake.Authorize(rig.browser->opened.last(), {}));
    });
    Start(dialog);
    EXPECT_TRUE(authorized);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(ends[0], (std::pair<bool, Type>(true, Type::GoogleDrive)));
    ASSERT_TRUE(services.drive.Fake().Uploads().LastComplete("drive"));
}

// "Save file to hard drive" chosen while signed out, then the conversion fails and the share is
// reset: once signed in, the next share uploads instead of ending as saved without an upload.
TEST_F(GoogleDriveTarget, AGivenUpSaveOnlyChoiceDoesNotCarryOverToTheNextShare)
{
    services.drive.protocol->SignOut();
    bool failConversion = true;
    const std::string converted = services.Folder("results/converted.png").toStdString();
    auto direct = DirectTarget([&](const Rv::ConvertationContext&) {
        if (failConversion)
            return std::string();
        services.Still("results/converted.png");
        return converted;
    });
    const std::string still = services.Still();
    direct->ShareFile(Korvel::ioPath(still), {});
    GoogleDriveSharingDialog* dialog = Dialog(false);
    ASSERT_TRUE(dialog);
    const QPointer<GoogleDriveSharingDialog> first(dialog);
    AnswerAuthorization("Save file to hard drive");
    Start(dialog);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !first; }, WAIT_MS)) << "the share is reset";
    EXPECT_TRUE(directEnds.empty());

    ASSERT_TRUE(services.drive.SignIn());
    failConversion = false;
    direct->ShareFile(Korvel::ioPath(still), {});
    dialog = Dialog();
    ASSERT_TRUE(dialog);
    Start(dialog);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !directEnds.empty(); }, WAIT_MS));
    EXPECT_EQ(directEnds, std::vector<bool>{true});
    const auto* upload = services.drive.Fake().Uploads().LastComplete("drive");
    EXPECT_TRUE(upload) << "the second share uploads";
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !result->results.empty(); }, 5000));
    EXPECT_EQ(result->results.back().second, Result::Done);
    EXPECT_FALSE(std::filesystem::exists(converted)) << "the uploaded copy is not kept";
}

// A share reset while its upload runs lets that upload go: its end, whenever it comes, neither
// ends the next share nor shows a result.
TEST_F(GoogleDriveTarget, TheEndOfALetGoUploadDoesNotEndTheNextShare)
{
    // The first upload's first piece is answered late.
    services.drive.Fake().Server().InjectFault("PUT", "/upload/session/0", Lumetra::Testing::Fault::Delayed(1500));
    auto direct = DirectTarget([&](const Rv::ConvertationContext&) {
        return services.Still("results/converted.png");
    });
    bool started = false;
    QObject::connect(direct.get(), &GoogleDriveSharingManager::SharingStarted, direct.get(), [&] { started = true; });
    const std::string still = services.Still();
    direct->ShareFile(Korvel::ioPath(still), {});
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    Start(dialog);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return started; }, WAIT_MS));
    direct->Reset();

    direct->ShareFile(Korvel::ioPath(still), {});
    GoogleDriveSharingDialog* next = Dialog();
    ASSERT_TRUE(next);
    const QPointer<GoogleDriveSharingDialog> alive(next);
    // Past the late answer of the first upload.
    QTest::qWait(3000);
    EXPECT_TRUE(directEnds.empty());
    EXPECT_EQ(directCancels, 0);
    EXPECT_TRUE(result->results.empty());
    EXPECT_TRUE(alive && alive->isVisible()) << "the next share's dialog stays";
}

// The converted file cannot be removed after a failed upload (here a folder with a file in it
// stands at its path): the share still ends, as not uploaded, and the program goes on.
TEST_F(GoogleDriveTarget, AConvertedFileThatCannotBeRemovedStillEndsTheShare)
{
    const QString blocker = services.Folder("results/converted.png");
    QDir().mkpath(blocker);
    ConvertingTesting::Touch((blocker + "/inside").toStdString());
    auto direct = DirectTarget([&](const Rv::ConvertationContext&) { return blocker.toStdString(); });
    direct->ShareFile(Korvel::ioPath(services.Still()), {});
    GoogleDriveSharingDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    Start(dialog);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !directEnds.empty(); }, WAIT_MS));
    EXPECT_EQ(directEnds, std::vector<bool>{false});
    EXPECT_TRUE(std::filesystem::exists(blocker.toStdString()));
}

// The account name comes from the service: markup in it shows as typed.
TEST_F(GoogleDriveTarget, TheAccountNameShowsAsTyped)
{
    services.drive.Fake().CurrentAccount().name = SharingTesting::MARKUP_NAME;
    manager->ShareFile(Korvel::ioPath(services.Still()), Type::GoogleDrive);
    GoogleDriveSharingDialog* dialog = Dialog(false);
    ASSERT_TRUE(dialog);
    auto* user = dialog->findChild<QLabel*>("userNameLabel");
    ASSERT_TRUE(user);
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return user->text() == SharingTesting::MARKUP_NAME; }, 10000));
    EXPECT_TRUE(SharingTesting::ShowsOnOneLine(*user));
    QTest::keyClick(dialog->findChild<QWidget*>("titleEdit"), Qt::Key_Escape);
    ASSERT_TRUE(WaitForEnds(1));
}
}
