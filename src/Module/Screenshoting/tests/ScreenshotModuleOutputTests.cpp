// The module's roads to a result: saved files and their names, the JPG quality, the clipboard,
// the share file, the notifications, and the ends without a still (no permission, a refused
// selection, an unknown fast-capture choice, a folder that cannot be written).

#include "ScreenshotModuleFixture.h"

#include "Configurator/PaintingCursorStrategy.h"
#include "Outputs/NotificationTexts.h"
#include "Outputs/ScreenshotTakerWrapper.h"
#include "Panel/PanelItem.h"

#include "Korvel/Rv/ExternalStimulusGateway.h"
#include "Korvel/App/Application.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Native/Services.h"
#include "Native/Testing/FakeAccessibilityTree.h"
#include "Native/Testing/FakeWindowList.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Snapshots/SnapshotableComposite.h"

#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QScreen>

namespace
{
using namespace ScreenshotTesting;
using Rv::Module::Screenshoting::ScreenshotPanelItem;
using Rv::Module::Screenshoting::ScreenshotTakerWrapper;

// Has no anchors of its own; the test that uses it adds the start, the extension and the end.
const QString STAMP_PATTERN = QStringLiteral("Screenshot \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d");

// Gives a noisy still of the requested size: JPG sizes then follow the quality.
class NoiseTaker : public Rv::IScreenshotTaker
{
public:
    // The seed is fixed, so two stills of one size are identical and a difference in file size
    // comes from the encoder alone. Noise compresses badly, which makes the effect of the JPG
    // quality large enough to measure.
    QImage TakeScreenshot(const QRect& rect) const override
    {
        ++taken;
        if (failing)
            return QImage();
        QImage image(rect.size(), QImage::Format_RGB32);
        QRandomGenerator generator(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, generator.generate() | 0xff000000u);
        return image;
    }
    bool CanTakeScreenshotWithoutAppWindows() const override { return true; }
    bool failing = false;
    // Mutable because TakeScreenshot is const; counts the failed attempts too.
    mutable int taken = 0;
};

class ScreenshotOutputs : public ScreenshotModuleTest
{
protected:
    // Builds a wrapper around the noise taker but with the module's own selector and panel. The
    // given time replaces the clock, so a test knows the file name in advance.
    ScreenshotTakerWrapper MakeWrapper(const QDateTime& at)
    {
        // The area is requested first, because the wrapper takes its still from the area selected
        // there; saved files are therefore 64 by 48 pixels.
        configurator->GetAreaSelector()->RequestArea(QRect(0, 0, 64, 48));
        return ScreenshotTakerWrapper(taker, paths, conversion, configurator->GetAreaSelector(),
                                      configurator->GetScreenshotPanel(), [at] { return at; });
    }

    std::vector<QString> NotificationBodies() const
    {
        // Collects the bodies from all presenters in the order shown, so a size of 1 also proves
        // that no other notification appeared.
        std::vector<QString> bodies;
        for (const auto& request : notifications.recorder->shown)
            bodies.push_back(request.body);
        return bodies;
    }

    std::shared_ptr<NoiseTaker> taker = std::make_shared<NoiseTaker>();
};

TEST_F(ScreenshotOutputs, SavesWithinOneSecondAreNumberedAndNoFileIsOverwritten)
{
    ScreenshotTakerWrapper wrapper = MakeWrapper(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QString folder = paths->GetScreenshotsFolderPath();
    // Guards the premise: if the folder were already there, the test would not show that saving
    // creates it.
    ASSERT_FALSE(QDir(folder).exists());
    std::vector<std::string> saved;
    for (int round = 0; round < 3; ++round)
        saved.push_back(wrapper.TakeScreenshotSilently());

    // The list is sorted by name, not by time of saving: the space before the number sorts ahead
    // of the dot, so the file saved first comes last.
    EXPECT_EQ(SavedFiles(), (QStringList{"Screenshot 2024-03-05 14.07.09 2.png", "Screenshot 2024-03-05 14.07.09 3.png",
                                         "Screenshot 2024-03-05 14.07.09.png"}))
        << "the missing folder is created, and each save of that second gets the next number";
    EXPECT_EQ(QString::fromStdString(saved[0]), QDir(folder).absoluteFilePath("Screenshot 2024-03-05 14.07.09.png"));
    EXPECT_EQ(QString::fromStdString(saved[2]), QDir(folder).absoluteFilePath("Screenshot 2024-03-05 14.07.09 3.png"));
    // Reading the second file back shows that a numbered file holds a complete image, not just a
    // reserved name.
    EXPECT_EQ(QImage(QString::fromStdString(saved[1])).size(), QSize(64, 48));
}

TEST_F(ScreenshotOutputs, TheFormatSettingChoosesTheEncoderAndOnlyJpgUsesTheQuality)
{
    struct Row
    {
        QString setting;
        int quality;
        QByteArray writtenFormat;
    };
    // The quality differs within jpg and within png, so that the two pairs can be compared by size
    // below. The gif row covers a setting without an encoder of its own, which falls back to png.
    const std::vector<Row> rows = {{"jpg", 10, "jpeg"}, {"jpg", 95, "jpeg"}, {"png", 10, "png"},
                                   {"bmp", 10, "bmp"},  {"png", 95, "png"},  {"gif", 50, "png"}};
    std::map<QString, qint64> sizes;
    int second = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.setting.toStdString() + " " + std::to_string(row.quality));
        paths->SetScreenshotsFileExt(row.setting);
        conversion->SetScreenshotQuality(row.quality);
        // Each row gets a second of its own, from 14:07:00 to 14:07:05, so no file name collides
        // and no number is appended.
        ScreenshotTakerWrapper wrapper = MakeWrapper(QDateTime(QDate(2024, 3, 5), QTime(14, 7, second++)));
        const QString path = QString::fromStdString(wrapper.TakeScreenshotSilently());
        ASSERT_FALSE(path.isEmpty());
        // The reader looks at the content of the file and the next check at its suffix, so a png
        // saved under a jpg name would be caught. Qt calls the format "jpeg" while the suffix is
        // "jpg".
        EXPECT_EQ(QImageReader(path).format(), row.writtenFormat);
        EXPECT_EQ(QFileInfo(path).suffix(), row.writtenFormat == "jpeg" ? "jpg" : QString::fromLatin1(row.writtenFormat));
        // The key joins setting and quality, such as "jpg10" or "png95", as the comparisons after
        // the loop expect.
        sizes[row.setting + QString::number(row.quality)] = QFileInfo(path).size();
    }
    EXPECT_LT(sizes["jpg10"], sizes["jpg95"] / 2) << "the quality setting reaches the JPG encoder";
    EXPECT_EQ(sizes["png10"], sizes["png95"]) << "PNG is written at its default";
}

TEST_F(ScreenshotOutputs, NotificationTextsShortenLongFoldersAndNameThePasteShortcut)
{
    // A folder of 25 characters is the longest one shown whole. With 26, the first 12 and the last
    // 12 characters stay around one ellipsis, which makes 25 again: "/home/user/P", the ellipsis
    // and "tures/abcdef", with "ic" dropped.
    const QString exactly25 = QStringLiteral("/home/user/Pictures/abcde");
    ASSERT_EQ(exactly25.size(), 25);
    EXPECT_EQ(Rv::Module::Screenshoting::FolderText(exactly25), exactly25);
    const QString twentySix = exactly25 + "f";
    EXPECT_EQ(Rv::Module::Screenshoting::FolderText(twentySix),
              QStringLiteral("/home/user/P") + QChar(0x2026) + QStringLiteral("tures/abcdef"));
    EXPECT_EQ(Rv::Module::Screenshoting::SavedToFolderText(exactly25),
              "Screenshot saved to folder\n" + exactly25 + ".\nClick to open screenshot destination folder.");
    EXPECT_EQ(Rv::Module::Screenshoting::SavedToClipboardText(),
              "Screenshot saved to Clipboard.\n(click " + QKeySequence(Qt::CTRL + Qt::Key_V).toString(QKeySequence::NativeText)
                  + " to paste)");
    // The expectation above is built with the same Qt call the text may use, so this one pins the
    // readable form as well.
    EXPECT_TRUE(Rv::Module::Screenshoting::SavedToClipboardText().contains("Ctrl+V"));
}

TEST_F(ScreenshotOutputs, FastCaptureRoadsSaveShowCopyOrOpenTheWrittenFileAndClose)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

    SetFastCapture(Rv::ShowInFolder);
    ActivatePreset("Screenshot-Fullscreen");
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(SavedFiles().size(), 1);
    const QString first = QDir(paths->GetScreenshotsFolderPath()).absoluteFilePath(SavedFiles()[0]);
    EXPECT_TRUE(QRegularExpression("^" + STAMP_PATTERN + "\\.png$").match(SavedFiles()[0]).hasMatch()) << SavedFiles()[0].toStdString();
    EXPECT_EQ(QImage(first).size(), screen);
    EXPECT_EQ(files->explored, std::vector<std::string>{first.toStdString()});
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_FALSE(module->IsActivated());
    // The full-screen preset stored its rectangle through its save action. The two repeat presets
    // used next depend on that.
    EXPECT_TRUE(storage.Get("Screenshot-RepeatLast")->IsAvailable()) << "the full screen became the last rectangle";

    SetFastCapture(Rv::OpenEditor);
    ActivatePreset("Screenshot-RepeatLast");
    ASSERT_EQ(handler.editorPaths.size(), 1u);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(handler.editorPaths[0])));
    // Both captures may fall within one second; the second file then gets a number, so the paths
    // differ in either case.
    EXPECT_NE(QString::fromStdString(handler.editorPaths[0]), first) << "the editor opens the file just written";

    SetFastCapture(Rv::SaveAndNotify);
    ActivatePreset("Screenshot-RepeatLastOrFullscreen");
    // The three captures so far, shown, opened and notified, have each written one file.
    EXPECT_EQ(SavedFiles().size(), 3);
    ASSERT_EQ(notifications.recorder->shown.size(), 1u);
    EXPECT_EQ(notifications.recorder->shown[0].presenterName, "SaveToFolderNotifications");
    EXPECT_TRUE(notifications.recorder->shown[0].body.startsWith("Screenshot saved to folder"));

    SetFastCapture(Rv::CopyToClipboard);
    // Cleared beforehand so that an image left by something else cannot satisfy the next check.
    QGuiApplication::clipboard()->clear();
    ActivatePreset("Screenshot-Fullscreen");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), screen);
    // The recorder is not cleared in between, so the count includes the notification of the save
    // before.
    ASSERT_EQ(notifications.recorder->shown.size(), 2u);
    EXPECT_EQ(notifications.recorder->shown[1].presenterName, "ScreenshotNotifications");
    EXPECT_EQ(SavedFiles().size(), 3) << "the clipboard road writes no file";
    // One request for each of the four captures, in their order. The editor takes the place of the
    // plain close: opening it does not add a CloseRequest.
    EXPECT_EQ(handler.requests, (std::vector<std::string>{"CloseRequest", "EditorRequest(path)", "CloseRequest",
                                                          "CloseRequest"}));
    EXPECT_FALSE(module->IsActivated());
}

TEST_F(ScreenshotOutputs, AnUnknownFastCaptureChoiceTellsTheUserAndCloses)
{
    // No case in the preset's after-capture action matches 7, so the panel emits no request. The
    // module has to notice that nothing followed and close by itself, or the screens would stay
    // frozen.
    SetFastCapture(7);
    ActivatePreset("Screenshot-Fullscreen");
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_FALSE(module->IsActivated()) << "screens unfrozen, hotkeys unblocked";
    EXPECT_TRUE(SavedFiles().isEmpty());
    ASSERT_EQ(NotificationBodies().size(), 1u);
    EXPECT_EQ(NotificationBodies()[0], Rv::Module::Screenshoting::NoStillText());
}

// The module of the program with one change: the grabber under its stills gives none. Everything
// else (the frozen screens, the selector, the notifications, the handler, the gateway of the
// hotkeys) is the program's own.
class ScreenshotWithoutStill : public ScreenshotOutputs
{
protected:
    void SetUp() override
    {
        // The base runs first, since it creates the services, settings and files that the second
        // module is built from.
        ScreenshotOutputs::SetUp();
        // From here on the taker returns a null image; it still counts each attempt, which tells a
        // failed still from one never requested.
        taker->failing = true;
        // Built by hand instead of resolved, because the grabber is its last argument and the
        // container would supply the real one.
        noStillConfigurator = std::make_shared<Rv::Module::Screenshoting::Configurator>(
            container->resolve<Rv::Service::AreaSelector::ISelector>(), container->resolve<App::ICustomizationManager>(),
            container->resolve<Rv::ProductSettings>(), ui, container->resolve<App::ILookAndFeelManager>(),
            container->resolve<Rv::Tracking::IStatisticsManager>(),
            container->resolve<Rv::Service::ScreenPainting::IPaintingController>(),
            container->resolve<Rv::IApplicationSettingsManager>(), container->resolve<Rv::ICursorPositionProvider>(),
            taker);
        noStillModule = std::make_shared<Rv::Module::Screenshoting::Module>(
            files, conversion, paths, sharing, noStillConfigurator, container->resolve<Rv::IExternalStimulusHandler>(),
            settings, ui, container->resolve<Rv::UI::MainMenuBar>(), container->resolve<Rv::UI::CaptureTrayIcon>(),
            container->resolve<App::ICustomizationManager>());
        noStillHandler.module = noStillModule.get();
        noStillModule->SetHandler(&noStillHandler);
        noStillModule->RegisterCapturePresets(noStillStorage);
    }

    void TearDown() override
    {
        // Closes the second module before the base closes the first and resets the privacy store.
        if (noStillModule->IsActivated())
            noStillModule->Deactivate();
        ScreenshotOutputs::TearDown();
    }

    // A hotkey's request through the program's gateway: true when it is carried out at once.
    bool HotkeyWorks()
    {
        bool performed = false;
        container->resolve<ExternalStimulus::IGateway>()->Post({"TAKE_SCREENSHOT_PROBE", {}, [&] { performed = true; }});
        return performed;
    }

    std::shared_ptr<Rv::Module::Screenshoting::Configurator> noStillConfigurator;
    std::shared_ptr<Rv::Module::Screenshoting::Module> noStillModule;
    RecordingHandler noStillHandler;
    Rv::CapturePreset::Storage noStillStorage;
};

TEST_F(ScreenshotWithoutStill, TheClipboardRoadTellsTheUserAndClosesWithTheScreensLiveAndTheHotkeysFree)
{
    const std::vector<std::pair<std::string, std::function<void()>>> roads = {
        {"the panel's copy button",
         [&] {
             // Takes the interactive way: the module runs, an area is chosen, and the copy
             // button's signal is emitted directly instead of clicking.
             noStillModule->Activate();
             noStillConfigurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
             // An ASSERT inside a lambda leaves the lambda alone. The checks in the loop below
             // still run and report the road as failed.
             ASSERT_TRUE(noStillConfigurator->GetSnapshotableComposite()->HasSnapshot()) << "the screens are frozen";
             ASSERT_FALSE(HotkeyWorks()) << "held back while the module runs";
             emit noStillConfigurator->GetScreenshotPanel()->ScreenshotToClipboardRequested();
         }},
        {"the fast capture to the clipboard",
         [&] {
             // Takes the preset way, where the copy request comes from the after-capture action
             // and no selection is made by the user.
             SetFastCapture(Rv::CopyToClipboard);
             auto preset = noStillStorage.Get("Screenshot-Fullscreen");
             ASSERT_NE(preset, nullptr);
             preset->Activate();
         }},
    };
    for (const auto& [road, run] : roads)
    {
        SCOPED_TRACE(road);
        // Both roads run on the same module, so the notes of the first must be gone before the
        // second is counted.
        noStillHandler.requests.clear();
        notifications.recorder->shown.clear();
        // A marker text: if the failed copy cleared the clipboard or put an empty image there, the
        // text would be lost.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // The counter runs on across the roads, so just its increase says something about this
        // one.
        const int takenBefore = taker->taken;

        run();

        EXPECT_GT(taker->taken, takenBefore) << "a still was asked for";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept")) << "the clipboard is left alone";
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
        ASSERT_EQ(notifications.recorder->shown.size(), 1u);
        EXPECT_EQ(notifications.recorder->shown[0].presenterName, "ScreenshotNotifications");
        EXPECT_EQ(notifications.recorder->shown[0].body, Rv::Module::Screenshoting::NoStillText());
        EXPECT_EQ(noStillHandler.requests, std::vector<std::string>{"CloseRequest"});
        EXPECT_FALSE(noStillModule->IsActivated());
        EXPECT_FALSE(noStillConfigurator->GetSnapshotableComposite()->HasSnapshot()) << "the screens are live again";
        EXPECT_FALSE(noStillConfigurator->GetAreaSelector()->IsVisible());
        // The last proof of a complete close: a block left on the gateway would hold the probe
        // back as it did while the module was running.
        EXPECT_TRUE(HotkeyWorks()) << "the hotkeys work again";
    }
}

TEST_F(ScreenshotOutputs, AFolderThatCannotBeWrittenIsNamedAndNothingIsShownOrOpened)
{
    // A file where the folder should be: neither the folder nor a file in it can be made.
    const QString blocked = folder.filePath("blocked");
    QFile(blocked).open(QIODevice::WriteOnly);
    paths->SetScreenshotsFolderPath(blocked);

    // The three choices that write a file. Copying to the clipboard needs no folder and is left
    // out.
    for (int choice : {Rv::ShowInFolder, Rv::OpenEditor, Rv::SaveAndNotify})
    {
        SCOPED_TRACE(choice);
        handler.requests.clear();
        notifications.recorder->shown.clear();
        SetFastCapture(choice);
        ActivatePreset("Screenshot-Fullscreen");
        EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"}) << "no editor for a file not written";
        ASSERT_EQ(NotificationBodies().size(), 1u);
        // The whole path has to appear in the text, so that the user can tell which folder is
        // meant.
        EXPECT_TRUE(NotificationBodies()[0].contains(blocked)) << NotificationBodies()[0].toStdString();
        EXPECT_FALSE(module->IsActivated());
    }
    // These two records are not cleared in the loop, so checking them once covers all three
    // choices.
    EXPECT_TRUE(files->explored.empty());
    EXPECT_TRUE(handler.editorPaths.empty());
}

TEST_F(ScreenshotOutputs, WithoutTheScreenRecordingPermissionTheModuleAsksForItAndClosesWithoutAStill)
{
    // Set after SetUp, which resets the privacy store, and before the activation that consults the
    // permission.
    Korvel::Util::SetPrivacyStatusForTests(Korvel::Util::PrivacyType(Native::kPrivacyScreenRecording),
                                           Korvel::Util::AccessStatus(Native::kAccessRefused));
    SetFastCapture(Rv::ShowInFolder);
    auto preset = storage.Get("Screenshot-Fullscreen");
    preset->Activate();
    // Exactly one request: the user is asked, and not asked again within the same attempt.
    EXPECT_EQ(Native::PrivacyStore::Instance().RequestCount(Native::kPrivacyScreenRecording), 1);
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_TRUE(SavedFiles().isEmpty());
    EXPECT_FALSE(module->IsActivated());
}

TEST_F(ScreenshotOutputs, ARefusedSelectionClosesWithoutAStill)
{
    // Activated directly instead of through a preset, which starts the interactive selection.
    module->Activate();
    ASSERT_TRUE(module->IsActivated());
    EXPECT_TRUE(configurator->GetAreaSelector()->IsVisible()) << "the interactive selection runs";
    // The panel belongs to a chosen area and stays hidden while there is none.
    EXPECT_FALSE(configurator->GetScreenshotPanel()->isVisible());
    // Hiding the selector before an area is chosen stands for the user giving up the selection.
    configurator->GetAreaSelector()->SetVisible(false);
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_TRUE(SavedFiles().isEmpty());
    EXPECT_FALSE(module->IsActivated());
}

TEST_F(ScreenshotOutputs, TheSharedStillIsAPrivateNewFileAndIsGoneWhenTheShareFinishes)
{
    module->Activate();
    configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
    // The signal is emitted as the panel would emit it; the type leads to the waiting target of
    // the fixture.
    emit configurator->GetScreenshotPanel()->SharingRequested(Rv::Service::Sharing::Type::Telegram);

    ASSERT_EQ(target->shared.size(), 1u);
    const QString shared = QString::fromStdString(target->shared[0]);
    EXPECT_TRUE(target->existedWhenShared) << "only a written file is shared";
    // The size matches the requested area, so the file holds the selection and not the full
    // screen.
    EXPECT_EQ(QImage(shared).size(), QSize(120, 80));
    EXPECT_TRUE(shared.startsWith(Korvel::App::Application::Instance()->GetApplicationTemporaryFilesDir()))
        << shared.toStdString();
    // The mask keeps the read bits of group and others and the write bit of others; an empty
    // result means that none of them was set when the file was shared.
    EXPECT_EQ(target->permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // The same holds for the folder around the file: others may neither list nor enter it.
    EXPECT_EQ(QFileInfo(QFileInfo(shared).absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(handler.requests.empty()) << "the module waits for the share";
    EXPECT_FALSE(configurator->GetAreaSelector()->IsVisible());

    // A share that fails has to clean up like one that succeeds: the file goes and the module
    // closes.
    target->Finish(false);
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});

    // A second share of the same second is a new file, never the first one overwritten.
    module->Activate();
    configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
    // Puts a foreign file at the path the first share used. If the second share falls within the
    // same second, its first choice of name is taken and it must move on to another.
    QFile squatter(shared);
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    squatter.write("not a screenshot");
    squatter.close();
    emit configurator->GetScreenshotPanel()->SharingRequested(Rv::Service::Sharing::Type::Telegram);
    ASSERT_EQ(target->shared.size(), 2u);
    EXPECT_NE(target->shared[1], target->shared[0]);
    // Comparing the content, not just the existence, shows that the foreign file was neither
    // replaced nor written to.
    QFile kept(shared);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a screenshot"));
    // Finish refers to the file shared last, so this ends the second share, this time with
    // success.
    target->Finish(true);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target->shared[1])));
}
}

namespace
{
// The drawing's swap folder cannot be made (a file stands where it goes): once an area is
// chosen the user is told and the module closes, with the screens live again; nothing leaves
// the activation or the selection, and a fixed area, which needs no drawing, is still taken.
TEST_F(ScreenshotOutputs, ADrawingThatCannotBePreparedTellsTheUserAndCloses)
{
    const QString swap =
        QDir(Korvel::App::Application::Instance()->GetApplicationTemporaryFilesDir()).filePath("ScreenPainting");
    // An earlier drawing may have left the folder behind. It must go first, because a file cannot
    // be created under the name of an existing directory.
    QDir(swap).removeRecursively();
    QFile blocker(swap);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Activation alone passes: the drawing is not prepared until an area is chosen.
    EXPECT_NO_THROW(module->Activate());
    EXPECT_TRUE(handler.requests.empty()) << "the selection runs";
    // The failure arises inside this call. An exception escaping here would run through the
    // selector's code, so it has to be caught and turned into a notification.
    EXPECT_NO_THROW(configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80)));
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    ASSERT_EQ(NotificationBodies().size(), 1u);
    EXPECT_EQ(NotificationBodies()[0], Rv::Module::Screenshoting::NoStillText());
    EXPECT_FALSE(module->IsActivated());
    EXPECT_FALSE(configurator->GetSnapshotableComposite()->HasSnapshot()) << "the screens are live again";
    EXPECT_FALSE(configurator->GetAreaSelector()->IsVisible());

    // The first close is already noted; clearing it lets the last check count the one of the
    // full-screen capture alone.
    handler.requests.clear();
    SetFastCapture(Rv::ShowInFolder);
    ActivatePreset("Screenshot-Fullscreen");
    // Removed after the capture, so the obstacle stood during it; without the removal, later
    // drawings in the same temporary folder would fail too.
    QFile::remove(swap);
    // The refused selection before wrote nothing, so the one file comes from the preset.
    EXPECT_EQ(SavedFiles().size(), 1) << "the full screen is saved";
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
}

// Closed while a share runs (another module's request, the program quitting): the share's file
// goes with the module, and the share's end later closes nothing.
TEST_F(ScreenshotOutputs, ClosingWhileAShareRunsRemovesItsFileAndForgetsTheShare)
{
    module->Activate();
    configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
    emit configurator->GetScreenshotPanel()->SharingRequested(Rv::Service::Sharing::Type::Telegram);
    ASSERT_EQ(target->shared.size(), 1u);
    const QString shared = QString::fromStdString(target->shared[0]);
    // Guards the premise: the file must exist before the close, or its absence afterwards would
    // prove nothing.
    ASSERT_TRUE(QFile::exists(shared));

    // Called by the test and not through the handler, so no request is noted and the list can
    // still be checked for emptiness at the end.
    module->Deactivate();
    EXPECT_FALSE(QFile::exists(shared));
    module->Deactivate();
    EXPECT_FALSE(module->IsActivated()) << "a second close is harmless";
    // The target reports its end long after the module has let go of the share. A connection still
    // alive would show up as a CloseRequest.
    target->Finish(true);
    EXPECT_TRUE(handler.requests.empty()) << "the finished share closes nothing";
}

// The picking mode is the setting that allows window panes as it stands when the screens freeze,
// not as it stood when the configurator was built: a click on an element of a window picks the
// element with panes allowed, the whole window without.
TEST_F(ScreenshotOutputs, PickingFollowsThePaneSettingAtEachFreeze)
{
    const auto windows = std::make_shared<Native::Testing::FakeWindowList>();
    const auto tree = std::make_shared<Native::Testing::FakeAccessibilityTree>();
    Native::Services::SetWindowList(windows);
    Native::SetAccessibilityBackend(tree);
    // The window list and the accessibility backend are set for the whole process, so they are put
    // back when the test leaves its scope, whichever way it does.
    const Korvel::Core::ScopedFunctionCall restore([] {
        Native::Services::Reset();
        Native::SetAccessibilityBackend(nullptr);
    });
    Korvel::Util::SetPrivacyStatusForTests(static_cast<Korvel::Util::PrivacyType>(Native::kPrivacyAccessibility),
                                           static_cast<Korvel::Util::AccessStatus>(0));
    const int editorPid = 4242;
    // The window is entered in both fakes with the same process id, title and rectangle, so that
    // the entry in the window list and the one in the accessibility tree describe one window.
    windows->Add(10, CGRectMake(100, 100, 400, 300), editorPid, "Editor", "notes.txt");
    const int window = tree->Add(tree->App(editorPid), kAXWindowRole, "notes.txt", QRect(100, 100, 400, 300));
    // The element covers x 120 to 169 and y 150 to 199, well inside the window. The click at (130,
    // 160) therefore hits both, and the setting alone decides which is picked.
    tree->Add(window, kAXImageRole, "Picture", QRect(120, 150, 50, 50));
    const QRect element(120, 150, 50, 50);
    const QRect wholeWindow(100, 100, 400, 300);

    const auto clickAt = [this](const QPoint& at) {
        QGraphicsScene* scene = configurator->GetAreaSelector()->GetScene();
        // A move comes first so that the selector can find what lies under the cursor before the
        // press and the release choose it.
        for (const QEvent::Type type :
             {QEvent::GraphicsSceneMouseMove, QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease})
        {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            // A move has no button of its own, and after the release no button is held any more,
            // so button() and buttons() differ for the release.
            event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            // A new event counts as accepted; QGraphicsView clears the flag too before it hands a
            // mouse event to its scene.
            event.setAccepted(false);
            QCoreApplication::sendEvent(scene, &event);
        }
    };
    // Switching there and back on one configurator catches a mode that is read once and kept,
    // whichever value it started with.
    for (const bool panes : {true, false, true})
    {
        // Set before the activation, because the screens freeze there and the mode is read at that
        // moment.
        ui->SetSelectingWindowPanesEnabled(panes);
        module->Activate();
        clickAt(QPoint(130, 160));
        EXPECT_EQ(configurator->GetAreaSelector()->GetSelectedArea().rect, panes ? element : wholeWindow)
            << "panes allowed: " << panes;
        module->Deactivate();
    }
}

// The runner closes a module whatever its state: a module that closed itself and is closed again
// (another module's request, the program quitting) lifts nothing that the module active since
// holds.
TEST_F(ScreenshotOutputs, ASecondCloseLiftsNoBlockOfTheModuleActiveSince)
{
    // The interface from the container does not serve here: the test needs the concrete gateway to
    // block actions and to read the queue.
    const auto gateway =
        std::dynamic_pointer_cast<Rv::ExternalStimulusGateway>(container->resolve<Rv::IExternalStimulusHandler>());
    ASSERT_TRUE(gateway);
    module->Activate();
    module->Deactivate();
    // Plays the part of another module that became active and now holds the block.
    gateway->BlockActions();
    // Posted while blocked, so it waits in the queue. Its empty callback is of no concern, as the
    // name alone is checked.
    gateway->Post({"held by the module active since", {}, {}});
    module->Deactivate();
    // Tries to run the queue. Had the second close lifted the block, the action would leave the
    // queue here and the next check would find it empty.
    gateway->ExecActions();
    EXPECT_EQ(gateway->GetQueuedActionNames(), std::vector<std::string>{"held by the module active since"});
    gateway->UnblockActions();
}

// Ctrl+C copies and closes; the key goes no further, to an item of the scene the close cleared.
class KeyCounter : public QGraphicsRectItem
{
public:
    KeyCounter()
        : QGraphicsRectItem(0, 0, 10, 10)
    {
        // Without this flag the scene would refuse to make the item its focus item.
        setFlag(QGraphicsItem::ItemIsFocusable);
    }
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

TEST_F(ScreenshotOutputs, CtrlCIsTakenByTheCopy)
{
    module->Activate();
    configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
    QGraphicsScene* scene = configurator->GetAreaSelector()->GetScene();
    ASSERT_NE(scene, nullptr);
    auto* counter = new KeyCounter;
    scene->addItem(counter);
    // Tells the scene that it is active, so that the item really has the focus. Otherwise the key
    // might miss the item for that reason, and a count of 0 would prove nothing.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(scene, &activate);
    scene->setFocusItem(counter);
    ASSERT_EQ(scene->focusItem(), counter);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    // Sent to the scene itself, so the selector's handling of Ctrl+C runs first and decides
    // whether the focus item sees the key.
    QCoreApplication::sendEvent(scene, &press);
    EXPECT_EQ(handler.requests, std::vector<std::string>{"CloseRequest"});
    EXPECT_EQ(counter->presses, 0);
    // Read and deleted after the close, so the test relies on the close leaving foreign items
    // alive. The destructor of a graphics item also takes it out of a scene it is still in.
    delete counter;
}
}

namespace
{
// The selector's cursor while the panels are shown: the arrow without a drawing tool, the cross
// with any of them, read anew at each look.
TEST_F(ScreenshotOutputs, ThePaintingCursorIsACrossWhileAToolDrawsAndAnArrowOtherwise)
{
    using Rv::Service::ScreenPainting::ToolType;
    module->Activate();
    configurator->GetAreaSelector()->RequestArea(QRect(10, 20, 120, 80));
    // The same strategy object is asked throughout, so a changed shape comes from the current tool
    // and not from a new object.
    const auto cursor = configurator->GetPaintingCursorStrategy();
    const auto painting = configurator->GetPaintingController();
    ASSERT_NE(cursor, nullptr);
    // The state before a tool has been activated: the arrow must not depend on DragArea having
    // been chosen explicitly.
    EXPECT_EQ(cursor->GetCursor().shape(), Qt::ArrowCursor);
    // DragArea appears twice, each time after a drawing tool, so the way back to the arrow is
    // covered as well as the way to the cross.
    const std::vector<std::pair<ToolType, Qt::CursorShape>> cases{
        {ToolType::ClassicArrows, Qt::CrossCursor}, {ToolType::Text, Qt::CrossCursor},
        {ToolType::DragArea, Qt::ArrowCursor},      {ToolType::Markers, Qt::CrossCursor},
        {ToolType::Frames, Qt::CrossCursor},        {ToolType::DragArea, Qt::ArrowCursor},
    };
    for (const auto& [tool, shape] : cases)
    {
        painting->ActivateTool(tool);
        EXPECT_EQ(cursor->GetCursor().shape(), shape) << int(tool);
    }
}
}
