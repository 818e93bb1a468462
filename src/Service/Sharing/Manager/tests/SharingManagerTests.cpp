// The sharing manager around its own real converters and the test-only copying target: a video
// shared with cuts, a still, a cancel, and the faults of overlapping shares, unregistered types
// and conversions that end while another share is waiting.

#include <ConvertationDialog/ConvertationDialog.h>
#include <Converting/Testing/ConvertingTesting.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
#include <Korvel/Rv/UserSettings/UiSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <ParentProvider/ParentProvider.h>
#include <Sharing/Testing/CopyingTarget.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace ConvertingTesting;
using namespace SharingTesting;
using namespace Korvel;
using Rv::Service::Sharing::SharingManager;
using Rv::Service::Sharing::Type;
using Rv::Service::Sharing::Copying::CopyingTarget;
namespace fs = std::filesystem;

using End = std::pair<bool, Type>;

// Returns the container's duration in seconds as ffprobe reports it. Without output, for example
// when ffprobe cannot start, the empty text converts to 0, so a comparison with a real length
// fails.
double DurationOf(const std::string& file)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1",
                            QString::fromStdString(file)});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble();
}

// Gives bare file names in no particular order. A missing folder throws, so an empty result means
// that the folder exists and holds nothing.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs a real SharingManager under a visible main window and records its end signals in `ends`. A
// test calls MakeManager first, then AddTarget, then shares files and compares `ends` with the
// calls the target recorded.
class SharingManagerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ApplyProgramStyle(QStringLiteral(LUMETRA_SOURCE_DIR)); }

    void SetUp() override
    {
        mainWindow.resize(800, 500);
        mainWindow.show();
        // A fatal failure here skips the test body, but TearDown still runs, with a manager that
        // is still null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        parents->PushParent(&mainWindow);
        folder = TestFolder();
        uiSettings->SetSoundNotificationEnabled(true);
    }

    void TearDown() override
    {
        // The manager must go before the other members do: `ends` is declared after it and would
        // otherwise be destroyed first, although the signal handler writes to it.
        manager.reset();
        // A null receiver means the deferred deletions of all objects. They are sent explicitly
        // because processEvents alone does not carry them out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The factory serves video conversions only. Stills go to the real photo converter made here,
    // whichever factory a test passes.
    void MakeManager(std::shared_ptr<Rv::IConverterFactory> factory)
    {
        manager = std::make_unique<SharingManager>(
            uiSettings, parents, player, files, settings, factory,
            std::make_shared<Rv::SimplePhotoConverter>(std::make_shared<Time::SteadyClock>()));
        // A connection without a context object calls the handler inside the emit, so an end
        // reported during ShareFile is already in `ends` when ShareFile returns.
        QObject::connect(manager.get(), &SharingManager::SharingFinished,
                         [this](bool success, Type type) { ends.emplace_back(success, type); });
    }

    // A copying target of the type with folders of its own, registered with the manager.
    std::shared_ptr<CopyingTarget> AddTarget(Type type, const std::string& name)
    {
        auto target = std::make_shared<CopyingTarget>(
            std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents),
            std::make_shared<Rv::Service::Sharing::SharingResultBehaviour>(
                uiSettings, parents, player, files, std::make_shared<NoLinks>(), Customization()));
        // The type is set before the registration, which reads GetType once and files the target's
        // connections and later ends under that value.
        target->type = type;
        target->convertFolder = folder + "/" + name + "-converted";
        target->uploadFolder = folder + "/" + name + "-uploaded";
        fs::create_directories(target->convertFolder);
        fs::create_directories(target->uploadFolder);
        manager->RegisterSharingManagerInstance(target);
        return target;
    }

    // Waits for at least `count` ends, so a surplus one does not fail here. Tests find it by
    // comparing the whole list afterwards, some after a further spin that lets a late end arrive.
    bool WaitForEnds(std::size_t count, int milliseconds = 120000)
    {
        return SpinUntil([&] { return ends.size() >= count; }, milliseconds);
    }

    // Writes a PNG of 160 by 90 pixels, so that a JPEG of the same size at the other end shows a
    // conversion that kept the dimensions.
    std::string Still()
    {
        const std::string path = folder + "/still.png";
        QImage image(160, 90, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        image.save(QString::fromStdString(path));
        return path;
    }


    QWidget mainWindow;
    std::string folder;
    // Stands before `uiSettings`, whose initialiser uses stores.application: members are
    // initialised in the order of their declaration.
    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Rv::IUiSettings> uiSettings = std::make_shared<Rv::UiSettings>(stores.application);
    std::shared_ptr<App::ISettingsManager> settings = std::make_shared<App::MemorySettingsManager>();
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<RecordingFileManager> files = std::make_shared<RecordingFileManager>();
    ScopedNotificationRecorder notifications;
    ModalLog modals;
    std::unique_ptr<SharingManager> manager;
    // Success and type of each end, in order of arrival.
    std::vector<End> ends;
};

TEST_F(SharingManagerTest, AVideoSharedWithCutsIsConvertedToItsKeptPartsAndUploadedOnce)
{
    const std::string clip = ShortClip();
    ASSERT_FALSE(clip.empty());
    MakeManager(std::make_shared<SlowedRealFactory>(std::chrono::milliseconds(5)));
    auto target = AddTarget(Type::Telegram, "copy");

    // What the progress dialog says while the conversion runs.
    QString description;
    QTimer watch;
    // The dialog's text can be read only while the dialog is visible, so a timer looks for it
    // during the conversion. Once a text is kept, later ticks return early.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = VisibleTopLevel<Rv::UI::ConvertationDialog>();
        if (!dialog || !description.isEmpty())
            return;
        if (auto* label = dialog->findChild<QLabel*>("progressDescriptionLabel"))
            description = label->text();
        SaveScreenshot(dialog, "SharingManager-progress");
    });
    watch.start(10);

    // The cuts are in microseconds: 1000000 to 4000000 keeps 3 s and 6000000 to 8000000 keeps 2 s,
    // which makes the 5 s expected of the converted file.
    manager->ShareFile(clip, Type::Telegram, {{1000000, 4000000}, {6000000, 8000000}});
    ASSERT_TRUE(WaitForEnds(1));
    // A second end or window could only come after the first end; this spin gives it time to
    // appear before the exact comparisons.
    SpinFor(300);

    EXPECT_EQ(description, "After saving we will upload your file to Copy Box");
    const std::string converted = target->convertFolder + "/short_clip.mp4";
    // No Reset follows a successful upload: the manager resets a target when the next share starts
    // or when its conversion fails.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShareFile", "Upload"}));
    EXPECT_EQ(target->uploaded, std::vector<std::string>{converted});
    // Accepts 4.85 to 5.15 s. A file with only one of the two parts, 3 s or 2 s long, would fail.
    EXPECT_NEAR(DurationOf(converted), 5.0, 0.15);
    EXPECT_EQ(ends, (std::vector<End>{{true, Type::Telegram}}));
    // The conversion was only the first step: no success page before the upload.
    EXPECT_EQ(modals.Count("ConvertationDialog"), 0);
    EXPECT_EQ(modals.Count("ResultSharingDialog"), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://share.example.com/short_clip.mp4");
    ASSERT_EQ(notifications.recorder->shown.size(), 1u);
    EXPECT_EQ(notifications.recorder->shown[0].presenterName, "CopyLinkNotifications");
    EXPECT_EQ(notifications.recorder->shown[0].body, "Link copied to buffer.");
}

TEST_F(SharingManagerTest, CancellingTheConversionLeavesNoFileResetsTheTargetAndEndsOnce)
{
    const std::string clip = ShortClip();
    ASSERT_FALSE(clip.empty());
    MakeManager(std::make_shared<SlowedRealFactory>(std::chrono::milliseconds(40)));
    auto target = AddTarget(Type::KorvelCloud, "copy");

    QTimer canceller;
    bool clicked = false;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        auto* dialog = VisibleTopLevel<Rv::UI::ConvertationDialog>();
        if (clicked || !dialog)
            return;
        auto* bar = dialog->findChild<QProgressBar*>("progressBar");
        // The click waits until the bar has left its minimum, so the cancel meets a conversion
        // that is already under way.
        if (!bar || bar->value() <= bar->minimum())
            return;
        // Set before the click because click() runs its handlers before it returns, and no later
        // tick may press the button again.
        clicked = true;
        dialog->findChild<QPushButton*>("cancelButton")->click();
    });
    canceller.start(10);

    manager->ShareFile(clip, Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1));
    SpinFor(500);

    EXPECT_TRUE(clicked);
    EXPECT_EQ(modals.Count("ConfirmationAlertBox"), 1);
    EXPECT_EQ(ends, (std::vector<End>{{false, Type::KorvelCloud}}));
    // A conversion that ends for any reason but Finished takes the manager's failure branch: Reset
    // on the active target, then one end with false, and no Upload.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShareFile", "Reset"}));
    EXPECT_TRUE(FilesIn(target->convertFolder).empty());
    EXPECT_EQ(modals.Count("ResultSharingDialog"), 0);
}

TEST_F(SharingManagerTest, AStillConvertsToJpgWithoutAnyProgressWindow)
{
    // The scripted factory has no part in this share; the still is converted by the real photo
    // converter.
    MakeManager(std::make_shared<ScriptedFactory>());
    auto target = AddTarget(Type::Mailto, "copy");
    bool progressShown = false;
    QTimer watch;
    // The flag stays true once a window has been seen, so a dialog that has closed again before
    // the check still counts.
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { progressShown = progressShown || VisibleTopLevel<Rv::UI::ConvertationDialog>(); });
    watch.start(5);

    manager->ShareFile(Still(), Type::Mailto);
    ASSERT_TRUE(WaitForEnds(1, 30000));

    EXPECT_FALSE(progressShown);
    EXPECT_EQ(ends, (std::vector<End>{{true, Type::Mailto}}));
    ASSERT_EQ(target->uploaded.size(), 1u);
    EXPECT_EQ(fs::path(target->uploaded[0]).filename(), "still.jpg");
    QImageReader reader(QString::fromStdString(target->uploaded[0]));
    // The reader checks the content as well as the suffix, so a PNG that was merely renamed to
    // .jpg would not pass.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(160, 90));
}

// Share A's conversion runs when share B starts: A's conversion stops and ends A once, and only
// B's own conversion reaches B's upload; A's target never uploads.
TEST_F(SharingManagerTest, ANewShareStopsTheRunningConversionAndUploadsOnlyThroughItsOwnTarget)
{
    auto factory = std::make_shared<ScriptedFactory>();
    // Holds each video job until `released` is set, so the first conversion is still running when
    // the second share starts.
    factory->kind = ScriptedJob::Kind::WaitForRelease;
    MakeManager(factory);
    auto first = AddTarget(Type::KorvelCloud, "first");
    auto second = AddTarget(Type::GoogleDrive, "second");

    manager->ShareFile(folder + "/a.mkv", Type::KorvelCloud);
    // Without this wait the second share could start before the first has a converter job to stop.
    ASSERT_TRUE(SpinUntil([&] { return factory->created == 1; }, 10000));
    manager->ShareFile(folder + "/b.mkv", Type::GoogleDrive);
    // If the first conversion is still winding down when the second target asks for its own, the
    // manager keeps that request and starts it after this end.
    ASSERT_TRUE(WaitForEnds(1, 10000));
    EXPECT_EQ(ends, (std::vector<End>{{false, Type::KorvelCloud}}));

    *factory->released = true;
    ASSERT_TRUE(WaitForEnds(2, 10000));
    SpinFor(200);
    EXPECT_EQ(ends, (std::vector<End>{{false, Type::KorvelCloud}, {true, Type::GoogleDrive}}));
    // One Reset, whichever comes first: the new share or the end of the stopped conversion clears
    // the active share and resets its target, and the other then finds nothing left to reset.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"ShareFile", "Reset"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"ShareFile", "Upload"}));
    EXPECT_EQ(second->uploaded, std::vector<std::string>{second->convertFolder + "/b.mp4"});
}

TEST_F(SharingManagerTest, AnUnregisteredTypeEndsAtOnceAndLeavesTheRunningShareAlone)
{
    auto factory = std::make_shared<ScriptedFactory>();
    factory->kind = ScriptedJob::Kind::WaitForRelease;
    MakeManager(factory);
    auto target = AddTarget(Type::WhatsApp, "copy");

    manager->ShareFile(folder + "/a.mkv", Type::WhatsApp);
    manager->ShareFile(folder + "/a.mkv", Type::YouTube);
    // Checked without waiting: a type without target is reported inside ShareFile, before the
    // running share is touched. The WhatsApp conversion is still held, so it has no end yet.
    EXPECT_EQ(ends, (std::vector<End>{{false, Type::YouTube}}));

    *factory->released = true;
    // Counts the YouTube end that is already in the list, so this waits for just one more.
    ASSERT_TRUE(WaitForEnds(2, 10000));
    EXPECT_EQ(ends, (std::vector<End>{{false, Type::YouTube}, {true, Type::WhatsApp}}));
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShareFile", "Upload"}));
}

TEST_F(SharingManagerTest, TheSameTypeTwiceResetsItsTargetBeforeTheSecondShare)
{
    MakeManager(std::make_shared<ScriptedFactory>());
    auto target = AddTarget(Type::Telegram, "copy");

    manager->ShareFile(folder + "/a.mkv", Type::Telegram);
    ASSERT_TRUE(WaitForEnds(1, 10000));
    manager->ShareFile(folder + "/b.mkv", Type::Telegram);
    ASSERT_TRUE(WaitForEnds(2, 10000));

    // The first share has ended, yet its target stays active until the next ShareFile, which
    // resets it before handing over the new file.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShareFile", "Upload", "Reset", "ShareFile", "Upload"}));
    EXPECT_EQ(ends, (std::vector<End>{{true, Type::Telegram}, {true, Type::Telegram}}));
}

// The target asks twice; the first conversion fails and ends the share. The waiting request
// belongs to the ended share: it is dropped, and nothing is reported twice.
TEST_F(SharingManagerTest, AFailedConversionEndsItsShareOnceAndDropsTheRequestWaitingBehindIt)
{
    auto factory = std::make_shared<ScriptedFactory>();
    factory->kind = ScriptedJob::Kind::Throw;
    MakeManager(factory);
    auto target = AddTarget(Type::KorvelCloud, "copy");

    manager->ShareFile(folder + "/a.mkv", Type::KorvelCloud);
    // Sent by hand while the first conversion still counts as running, so the manager stores it as
    // the waiting request.
    emit target->ConvertingRequested(VideoRequest(folder + "/a.mkv", target->convertFolder + "/again.mp4"));
    ASSERT_TRUE(WaitForEnds(1, 10000));
    // A waiting request is taken up by a zero timer after the end, so the loop must run on before
    // `created` can show that no second job was made.
    SpinFor(300);

    EXPECT_EQ(ends, (std::vector<End>{{false, Type::KorvelCloud}}));
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShareFile", "Reset"}));
    EXPECT_EQ(factory->created, 1);
}

TEST_F(SharingManagerTest, EveryEndATargetReportsBecomesOneEndOfItsType)
{
    MakeManager(std::make_shared<ScriptedFactory>());
    auto target = AddTarget(Type::YouTube, "copy");
    // A second target of a type stays unused.
    auto duplicate = AddTarget(Type::YouTube, "duplicate");

    // No share is started here: the connections made at registration pass on a target's ends
    // without asking for an active share.
    emit target->SharingFinished(ioPath("/nowhere/a.mp4"), true);
    emit target->SharingFinished(ioPath("/nowhere/a.mp4"), false);
    target->Cancel();
    // The manager refused this target at registration and never connected to it, so the signal
    // adds no fourth end.
    emit duplicate->SharingFinished(ioPath("/nowhere/a.mp4"), true);

    EXPECT_EQ(ends, (std::vector<End>{{true, Type::YouTube}, {false, Type::YouTube}, {false, Type::YouTube}}));
}
}
