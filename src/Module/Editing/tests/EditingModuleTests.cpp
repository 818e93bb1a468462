// The editing module built from the program's composition root, over screenshots in folders of
// the test's own: its registration, what it installs and withdraws, the spans in which an export
// dialog, an export or a share keep it busy, the hotkeys and actions it turns into requests, and
// the share and delete of the current file. Dialogs are answered through the modal responder, or
// from inside their own loops where what runs in those loops matters.

#include "Korvel/Rv/Module/Editing/Editing.h"

#include <Converting/Testing/ConvertingTesting.h>
#include <Korvel/Rv/CapturePreset/CallbackPreset.h>
#include <Korvel/Rv/CapturePreset/Storage.h>
#include <KorvelWidget/MSliderThumb.h>
#include <KorvelWidget/MTimelineSlider.h>
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include "ActionsController/ActionsController.h"
#include "FS/IFileManager.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/Converter/IConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "MM/ISimpleAudioPlayer.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/Project/IProjectStreamsBuilder.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Editing/Factory.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Sharing/KorvelCloudResultBehaviour.h"
#include "Korvel/Rv/Sharing/SharingResultContext.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/Social/RequestResult.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "WindowPositionHelper/WindowPositionHelper.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/ModalResponder.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "Vistrel/IoCBuilder.h"

#include <Lumetra/Testing/ModalLoop.h>

#include <Hypodermic/Container.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QLabel>
#include <RvUiWidgets/CustomTitleBar.h>
#include <Lumetra/Testing/OnScreen.h>
#include <Lumetra/Testing/ScreenPixels.h>
#include <Native/Testing/XServerFixture.h>
#include <Native/Testing/XTestInjector.h>

#include <Korvel/Rv/Converter/CopyProbeTesting.h>
#include <Lumetra/Testing/FakeOnlineServices.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Social/GoogleDriveProtocol.h>
#include <Korvel/Social/YoutubeProtocol.h>
#include <MMWidgets/MMPresetsWidget.h>
#include <MultiMedia/PresetAccessor.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSlider>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace
{
using namespace Korvel;
using Rv::Module::Editing::Editing;
using Rv::Module::Editing::UI::EditorWindow;
using Rv::Service::Sharing::Type;

// The runner's editing handler as the module sees it: notes every request; `onLeave` runs on
// every request that leaves the editor.
class EditingHandler : public Rv::Module::Editing::IHandler, public Rv::Module::AbstractHandler
{
public:
    void CloseRequest() override { Leave("CloseRequest"); }
    void CaptureRequest() override { Leave("CaptureRequest"); }
    void ScreenshotRequest() override { Leave("ScreenshotRequest"); }
    void ShowSettingsDialogPage(SettingsDialogPage page) override { requests << QString("Settings %1").arg(page); }
    void OpenTlRequest(const std::shared_ptr<Rv::IProject>&, std::function<void()>, std::function<void()>) override {}
    void ProcessAction(const std::string& id) override { requests << "ProcessAction " + QString::fromStdString(id); }

    QStringList requests;
    std::function<void()> onLeave;

private:
    void Leave(const QString& request)
    {
        requests << request;
        if (onLeave)
            onLeave();
    }
};

// A type no real target has, so that the manager takes the test's.
constexpr Type HELD_TYPE = static_cast<Type>(99);

// A sharing target that takes a share and keeps it running until the test ends it.
class HeldShare : public Rv::Service::Sharing::AbstractSharingManager
{
public:
    explicit HeldShare(Type type) : m_type(type) {}
    void ShareFile(const ioPath& file, const CutIntervals&) override { shared.push_back(file.utf8string()); }
    void Upload(const Rv::ConvertationContext&) override {}
    void Cancel() override {}
    void Reset() override {}
    Type GetType() const override { return m_type; }
    QString GetSharingName() const override { return "Held"; }
    void End(bool success) { emit SharingFinished(ioPath(shared.back()), success); }

    std::vector<std::string> shared;

private:
    Type m_type;
};

constexpr char NO_CONNECTION[] = "No connection with Korvel Cloud server. Please try again.";

// A target that fails as the Korvel Cloud target does when the server cannot be reached: the share
// ends first, then the program's cloud result behaviour tells it, from the event loop, in an alert
// over the editor.
class UnreachableCloud : public HeldShare
{
public:
    UnreachableCloud(Type type, std::shared_ptr<Rv::Service::Sharing::KorvelCloudResultBehaviour> result)
        : HeldShare(type), m_result(std::move(result))
    {
    }

    void FailWithoutConnection()
    {
        using Rv::Service::Sharing::SharingResultContext;
        SharingResultContext shown;
        shown.showOptions.insert(Rv::Service::Sharing::ResultShowOption::FileNotKept);
        shown.statusMessages.insert(SharingResultContext::ResultStatus::Failed, NO_CONNECTION);
        QTimer::singleShot(0, [result = m_result, shown] { result->Process(shown, Social::RequestResult::Error); });
        End(false);
    }

private:
    std::shared_ptr<Rv::Service::Sharing::KorvelCloudResultBehaviour> m_result;
};

// What the module looks like from outside at one moment.
struct Busy
{
    bool deactivationRefused;
    bool trayBlocked;
    bool hotkeyIgnored;
};

class EditingModule : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        PrepareTheStores();
        paths = container->resolve<Rv::PathsSettings>();
        QDir().mkpath(folder.filePath("results"));
        QDir().mkpath(folder.filePath("shots"));
        QDir().mkpath(folder.filePath("exports"));
        paths->SetUserSelectedSavePath(folder.filePath("exports") + "/");
        paths->SetResultsFolderPath(folder.filePath("results") + "/");
        paths->SetScreenshotsFolderPath(folder.filePath("shots") + "/");
        hotkeys = container->resolve<Rv::GlobalHotkeyManager>();
        blocker = container->resolve<Rv::UI::CaptureTrayIconBlocker>();
        sharing = container->resolve<Rv::Service::Sharing::SharingManager>();
        TakeModule();
    }

    // Runs before any service of the container is made.
    virtual void PrepareTheStores() {}

    // A module of its own, as the runner takes one; with `converters` set, built as the container
    // builds it but exporting through those.
    void TakeModule()
    {
        if (converters)
            module = BuildModule();
        else
            module = std::dynamic_pointer_cast<Editing>(container->resolveNamed<Rv::Module::IModule>(
                Rv::Module::ModuleKey<Rv::Module::Editing::IModule>()));
        ASSERT_NE(module, nullptr);
        module->SetHandler(&handler);
    }

    std::shared_ptr<Editing> BuildModule() const
    {
        const auto& c = container;
        return std::make_shared<Editing>(
            c->resolve<Rv::Module::Editing::Factory>(), c->resolve<App::ICustomizationManager>(),
            c->resolve<Rv::IProjectManager>(), c->resolve<App::ISettingsManager>(), c->resolve<Rv::PathsSettings>(),
            c->resolve<Rv::ConvertationSettings>(), converters, c->resolve<Rv::IUiSettings>(),
            c->resolve<Rv::ISimpleAudioPlayer>(), c->resolve<Rv::IFileManager>(), c->resolve<App::ILinksOpener>(),
            c->resolve<Rv::Service::Sharing::SharingManager>(), c->resolve<Rv::UI::ParentProvider>(),
            c->resolve<Rv::UI::WindowPositionHelper>(), c->resolve<Rv::IExternalStimulusHandler>(),
            c->resolve<Rv::UI::MainMenuBar>(), c->resolve<Rv::UI::CaptureTrayIcon>(),
            c->resolve<Rv::UI::CaptureTrayIconBlocker>(), c->resolve<Rv::UI::CaptureDockMenu>(),
            c->resolve<Rv::HotkeySettings>(), c->resolve<Rv::GlobalHotkeyManager>(),
            c->resolve<Rv::UI::AutoSwitchCaptureMethodHelper>(), c->resolve<Rv::UI::AudioComponentInstallHelper>(),
            c->resolve<Rv::Tracking::IStatisticsManager>(), c->resolve<Rv::GlobalHotkeyGuard>());
    }

    // Leaves the editor on its requests as the runner does: deactivates it and lets it go from the
    // event loop, whichever loop that is.
    void LeaveLikeTheRunner()
    {
        handler.onLeave = [this] {
            if (!module)
                return;
            module->Deactivate();
            QMetaObject::invokeMethod(qApp, [this] { module.reset(); }, Qt::QueuedConnection);
        };
    }

    QAction* EditorAction(const QString& id) const { return Window()->GetEditorWindowMenuBar()->GetActionById(id); }

    void TearDown() override
    {
        if (module && module->IsActivated())
            module->Deactivate();
    }

    // A screenshot in the watched folder; the newest comes first in the history.
    QString Screenshot(const QString& name)
    {
        const QString path = folder.filePath("shots/" + name);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-1000 + 10 * made++), QFileDevice::FileModificationTime);
        return path;
    }

    // Activates the module and waits until the editor shows `path`.
    void ActivateShowing(const QString& path)
    {
        module->Activate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Window()->GetCurrentProjectPath().isEmpty(); }, 10000));
        if (Window()->GetCurrentProjectPath() != path)
            Window()->OpenMediaProject(path);
        ASSERT_EQ(Window()->GetCurrentProjectPath(), path);
    }

    EditorWindow* Window() const { return module->GetEditorWindow(); }

    // A ten-second clip in the watched results folder.
    QString Recording(const QString& name)
    {
        const std::string clip = ConvertingTesting::ShortClip();
        EXPECT_FALSE(clip.empty()) << "ffmpeg made no clip";
        const QString path = folder.filePath("results/" + name);
        EXPECT_TRUE(QFile::copy(QString::fromStdString(clip), path));
        return path;
    }

    // Removes the second from 4 s to 5 s of the open recording through the control bar.
    void Trim()
    {
        auto* page = Window()->findChild<Rv::Module::Editing::UI::VideoEditorWidget*>();
        ASSERT_NE(page, nullptr);
        auto* slider = page->findChild<MTimelineSlider*>("seekSlider");
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->endTime() >= 9000; }, 10000)) << slider->endTime();
        slider->setTime(4500);
        auto* split = page->findChild<QToolButton*>("splitButton");
        ASSERT_NE(split, nullptr);
        if (!split->isChecked())
            split->click();
        MSliderThumb* left = nullptr;
        MSliderThumb* right = nullptr;
        for (MSliderThumb* thumb : slider->thumbs())
        {
            if (thumb->objectName().startsWith("leftCutBorder"))
                left = thumb;
            if (thumb->objectName().startsWith("rightCutBorder"))
                right = thumb;
        }
        ASSERT_TRUE(left && right);
        left->setValue(slider->time2position(4000));
        right->setValue(slider->time2position(5000));
        slider->setTime(4500);
        auto* remove = page->findChild<QToolButton*>("removeButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return remove->isEnabled(); }, 10000));
        remove->click();
        ASSERT_TRUE(page->HasUnsavedChanges());
    }

    // Runs `act` on the export dialog once it shows, inside its modal loop.
    static void WhenExportDialogRuns(std::function<void(QDialog*)> act)
    {
        auto* timer = new QTimer;
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if ((!dialog || !dialog->findChild<QPushButton*>("saveButton")) && started->elapsed() < 10000)
                return;
            timer->stop();
            timer->deleteLater();
            if (dialog)
                act(dialog);
        });
        timer->start(20);
    }

    // Saves in the open export dialog into the exports folder under `name`.
    void SaveAs(QDialog* dialog, const QString& name)
    {
        auto* folders = dialog->findChild<QComboBox*>("saveToComboBox");
        ASSERT_NE(folders, nullptr);
        folders->setEditText(folder.filePath("exports"));
        const int exports = folders->findText(folder.filePath("exports"));
        if (exports >= 0)
            folders->setCurrentIndex(exports);
        dialog->findChild<QLineEdit*>("fileNameLineEdit")->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    }

    // Presses the start/stop hotkey and tells whether the editor asked for a recording.
    bool HotkeyReachesTheEditor()
    {
        const int before = handler.requests.count("CaptureRequest");
        hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
        return handler.requests.count("CaptureRequest") > before;
    }

    Busy Now()
    {
        const bool refused = !module->CanBeDeactivated();
        const bool blocked = blocker->GetBlockCount() > 0;
        const bool ignored = !HotkeyReachesTheEditor();
        handler.requests.removeAll("CaptureRequest");
        return {refused, blocked, ignored};
    }

    static void ExpectBusy(const Busy& busy, const std::string& when)
    {
        EXPECT_TRUE(busy.deactivationRefused) << when;
        EXPECT_TRUE(busy.trayBlocked) << when;
        EXPECT_TRUE(busy.hotkeyIgnored) << when;
    }

    void ExpectFree(const std::string& when)
    {
        const Busy busy = Now();
        EXPECT_FALSE(busy.deactivationRefused) << when;
        EXPECT_FALSE(busy.trayBlocked) << when;
        EXPECT_FALSE(busy.hotkeyIgnored) << when;
    }

    QTemporaryDir folder;
    int made = 0;
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Rv::PathsSettings> paths;
    std::shared_ptr<Rv::GlobalHotkeyManager> hotkeys;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> blocker;
    std::shared_ptr<Rv::Service::Sharing::SharingManager> sharing;
    EditingHandler handler;
    std::shared_ptr<Rv::IConverterFactory> converters;
    std::shared_ptr<Editing> module;
};

TEST_F(EditingModule, IsRegisteredTransientUnderItsInterfaceName)
{
    EXPECT_EQ(Rv::Module::ModuleKey<Rv::Module::Editing::IModule>(), "N6Korvel2Rv6Module7Editing7IModuleE");
    const auto second = container->resolveNamed<Rv::Module::IModule>(
        Rv::Module::ModuleKey<Rv::Module::Editing::IModule>());
    ASSERT_NE(dynamic_cast<Editing*>(second.get()), nullptr);
    EXPECT_NE(dynamic_cast<Editing*>(second.get()), module.get());
    EXPECT_NE(dynamic_cast<Editing*>(second.get())->GetEditorWindow(), Window()) << "a window of its own";
    EXPECT_TRUE(module->CanBeReleased());
}

TEST_F(EditingModule, InstallsItsMenusWhileActiveAndWithdrawsThemOnDeactivation)
{
    const QString shot = Screenshot("a.png");
    auto menuBar = container->resolve<Rv::UI::MainMenuBar>();
    auto tray = container->resolve<Rv::UI::CaptureTrayIcon>();
    auto dock = container->resolve<Rv::UI::CaptureDockMenu>();
    ActivateShowing(shot);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(menuBar->GetMenuBar()->actions().isEmpty()) << "the editor's menus";
    QMenu* editorTray = tray->GetAttachedMenu();
    ASSERT_NE(editorTray, nullptr);
    EXPECT_FALSE(editorTray->actions().isEmpty());
    EXPECT_FALSE(dock->GetInstalledMenu()->actions().isEmpty());

    module->Deactivate();
    EXPECT_TRUE(menuBar->GetMenuBar()->actions().isEmpty());
    EXPECT_NE(tray->GetAttachedMenu(), editorTray) << "the tray's own menu again";
    EXPECT_TRUE(dock->GetInstalledMenu()->actions().isEmpty());
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(HotkeyReachesTheEditor()) << "an inactive editor ignores the hotkeys";
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
}

TEST_F(EditingModule, OneHotkeyPressAfterActivateDeactivateActivateIsOneRequest)
{
    const QString shot = Screenshot("a.png");
    ActivateShowing(shot);
    module->Deactivate();
    module->Activate();
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_EQ(handler.requests, QStringList{"CaptureRequest"});
    hotkeys->TriggerForTests(Rv::Hotkey::TAKE_SCREENSHOT);
    EXPECT_EQ(handler.requests, (QStringList{"CaptureRequest", "ScreenshotRequest"}));
}

// Whichever file is asked for stays open: no first history item replaces it later.
TEST_F(EditingModule, ActivateAndOpenProjectShowsThatFile)
{
    const QStringList shots = {Screenshot("one.png"), Screenshot("two.png")};
    for (const QString& shot : shots)
    {
        module->ActivateAndOpenProject(ioPath(shot.toStdString()));
        EXPECT_TRUE(module->IsActivated());
        EXPECT_TRUE(Window()->isVisible());
        QTest::qWait(300);
        EXPECT_EQ(Window()->GetCurrentProjectPath(), shot);
        module->Deactivate();
    }
}

// The export dialog, an export that fails and a share that fails: busy from start to end,
// free again after.
TEST_F(EditingModule, IsBusyWhileTheExportDialogAnExportOrAShareRunsAndFreeAfter)
{
    const QString shot = Screenshot("a.png");
    ActivateShowing(shot);
    ExpectFree("before");

    emit Window()->ConvertDialogOpened();
    ExpectBusy(Now(), "export dialog open");
    emit Window()->ConvertDialogShowAborted();
    ExpectFree("export dialog closed without export");

    // An export of nothing fails at once (its alert is answered); the module is free again after it.
    std::optional<Busy> duringShare;
    QStringList asked;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        asked << request.kind + ":" + request.objectName;
        return Util::ModalAnswer::Button(QMessageBox::Cancel);
    });
    emit Window()->ConvertDialogOpened();
    emit Window()->SaveButtonClicked();
    ExpectFree("after a failed export");

    // A share of the screenshot that fails.
    auto target = std::make_shared<HeldShare>(HELD_TYPE);
    sharing->RegisterSharingManagerInstance(target);
    emit Window()->ShareRequested(HELD_TYPE);
    ASSERT_EQ(target->shared.size(), 1u);
    duringShare = Now();
    target->End(false);
    ExpectBusy(*duringShare, "share running");
    ExpectFree("after a failed share");
    EXPECT_TRUE(QFile::exists(shot)) << "a failed share removes nothing";
}

// The share ends once per share, and removes the file it was about even when the editor shows
// another one by then; a share of a file that is gone is refused with an alert.
TEST_F(EditingModule, AShareRemovesOnlyTheSharedFileOnceWhenDeletingAfterConversion)
{
    container->resolve<Rv::ConvertationSettings>()->SetDeleteProjectAfterConversion(true);
    const QString older = Screenshot("older.png");
    const QString shared = Screenshot("shared.png");
    ActivateShowing(shared);
    QStringList asked;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        asked << request.kind;
        return std::optional<Util::ModalAnswer>(Util::ModalAnswer::Button(QMessageBox::Ok));
    });

    auto target = std::make_shared<HeldShare>(HELD_TYPE);
    sharing->RegisterSharingManagerInstance(target);

    // The user opens another file while the share runs.
    emit Window()->ShareRequested(HELD_TYPE);
    ASSERT_EQ(target->shared, std::vector<std::string>{shared.toStdString()});
    Window()->OpenMediaProject(older);
    ASSERT_EQ(Window()->GetCurrentProjectPath(), older);
    target->End(true);
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(shared)) << "the shared file goes";
    EXPECT_TRUE(QFile::exists(older)) << "the file shown at the end stays";
    ExpectFree("after the share");

    // Another end without a share of the editor's removes nothing.
    target->End(true);
    QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(older));

    // The shown file is deleted behind the editor's back: an alert, no share.
    ASSERT_EQ(Window()->GetCurrentProjectPath(), older);
    QFile::remove(older);
    asked.clear();
    emit Window()->ShareRequested(HELD_TYPE);
    EXPECT_EQ(asked, QStringList{"AlertBox"});
    ExpectFree("a refused share");
}

TEST_F(EditingModule, ASuccessfulShareToTheCloudKeepsTheFile)
{
    container->resolve<Rv::ConvertationSettings>()->SetDeleteProjectAfterConversion(true);
    const QString shot = Screenshot("a.png");
    ActivateShowing(shot);
    auto target = std::make_shared<HeldShare>(HELD_TYPE);
    sharing->RegisterSharingManagerInstance(target);
    emit Window()->ShareRequested(HELD_TYPE);
    ASSERT_EQ(target->shared.size(), 1u);
    // The manager tells a share's end with the type of the target that ended it.
    emit sharing->SharingFinished(true, Type::KorvelCloud);
    QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(shot));
}

TEST_F(EditingModule, DeleteAsksFirstAndRemembersAlwaysDelete)
{
    const QString kept = Screenshot("kept.png");
    const QString gone = Screenshot("gone.png");
    ActivateShowing(gone);
    QList<Util::ModalRequest> asked;
    int answer = QMessageBox::Cancel;
    bool tick = false;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        asked << request;
        Util::ModalAnswer reply = Util::ModalAnswer::Button(answer);
        reply.checkBoxChecked = tick;
        return std::optional<Util::ModalAnswer>(reply);
    });

    emit Window()->RemoveProjectRequested(gone);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, "ConfirmationAlertBox");
    EXPECT_EQ(asked[0].text, "The recording will be permanently deleted.");
    EXPECT_EQ(asked[0].checkBoxText, "Always delete");
    EXPECT_TRUE(asked[0].buttonTexts.contains("Delete"));
    EXPECT_TRUE(QFile::exists(gone)) << "cancelled";

    answer = QMessageBox::Ok;
    tick = true;
    emit Window()->RemoveProjectRequested(gone);
    EXPECT_FALSE(QFile::exists(gone));
    const auto store = container->resolve<App::ISettingsManager>();
    EXPECT_TRUE(store->Contains(App::ConfirmationAlertBox::KeyOf("remove_current_project")));

    asked.clear();
    emit Window()->RemoveProjectRequested(kept);
    EXPECT_TRUE(asked.isEmpty()) << "not asked again";
    EXPECT_FALSE(QFile::exists(kept));
}

// Each of the editor's boxes while the record hotkey is pressed, or the tray's record entry is
// chosen, inside its loop. The hotkey is locked while a box waits; the tray entry does leave the
// editor, and the runner lets the module and its window go inside the box's loop: the box goes
// with its window and its caller touches nothing of either after.
TEST_F(EditingModule, AnEditorBoxOutlivesWhatRunsInsideItsLoop)
{
    using namespace Lumetra::Testing;
    // Asked every time, whatever an earlier test remembered.
    container->resolve<App::ISettingsManager>()->Remove(App::ConfirmationAlertBox::KeyOf("remove_current_project"));
    const QString broken = folder.filePath("broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // A folder no frame can be written to, whoever runs the test.
    const QString unwritable = geteuid() == 0 ? QStringLiteral("/sys/frames/") : QStringLiteral("/proc/frames/");
    const QString shots = folder.filePath("shots") + "/";
    struct Box
    {
        const char* name;
        // The editor shows a recording when the box opens, else a screenshot.
        bool overRecording;
        std::function<void()> open;
        ModalMatch match;
        QMessageBox::StandardButton answer;
    };
    const std::vector<Box> boxes = {
        {"delete question", false,
         [this] { EditorAction(Rv::Module::Editing::UI::Action::ACTION_DELETE_PROJECT)->trigger(); },
         BoxWithText("The recording will be permanently deleted."), QMessageBox::Cancel},
        {"share of a file that is gone", false,
         [this] {
             QFile::remove(Window()->GetCurrentProjectPath());
             emit Window()->ShareRequested(HELD_TYPE);
         },
         BoxWithText("The file no longer exists. It may have been moved or deleted."), QMessageBox::Ok},
        {"file that cannot be opened", false, [this, broken] { Window()->OpenMediaProject(broken); },
         BoxNamed("openProjectErrorDialog"), QMessageBox::Ok},
        // The frame is written on a worker: the box comes later, from the event loop.
        {"frame that cannot be saved", true,
         [this, unwritable] {
             paths->SetScreenshotsFolderPath(unwritable);
             EditorAction(Rv::Module::Editing::UI::Action::ACTION_SAVE_CURRENT_FRAME)->trigger();
         },
         BoxNamed("SaveCurrentFrameErrorAlertBox"), QMessageBox::Ok},
        {"screenshot export that cannot be written", false,
         [this] {
             // A format the picture writer cannot write.
             const QString target = folder.filePath("exports/picture.gif");
             Util::ScopedModalResponder saveAs(
                 [target](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
                     if (request.kind == "FileDialog")
                         return Util::ModalAnswer::Text(target);
                     return std::nullopt;
                 });
             EditorAction(Rv::Module::Editing::UI::Action::ACTION_SAVE_PROJECT_AS)->trigger();
         },
         BoxNamed("screenshotExportErrorDialog"), QMessageBox::Ok},
    };
    LeaveLikeTheRunner();
    int opened = 0;
    for (const Box& box : boxes)
    {
        for (const bool byHotkey : {true, false})
        {
            SCOPED_TRACE(std::string(box.name) + (byHotkey ? ", record hotkey" : ", tray's record entry"));
            handler.requests.clear();
            paths->SetScreenshotsFolderPath(shots);
            if (!module)
                TakeModule();
            ActivateShowing(box.overRecording ? Recording(QString("clip%1.mp4").arg(opened++))
                                              : Screenshot(QString("shot%1.png").arg(opened++)));
            const QPointer<QAction> record = EditorAction(Rv::Module::Editing::UI::Action::ACTION_START_RECORD);
            ASSERT_TRUE(record);
            QPointer<QWidget> shown;
            QStringList requestsWhileShown;
            bool lockedWhileShown = false;
            const auto step = WhenModal(box.match, [&](QWidget* widget) {
                shown = widget;
                lockedWhileShown = hotkeys->IsSuspended();
                if (byHotkey)
                    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
                else
                    record->trigger();
                // Long enough for the runner's queued release and the window's deferred deletion.
                QTest::qWait(100);
                requestsWhileShown = handler.requests;
                if (shown)
                    Click(shown, box.answer);
            });
            box.open();
            ASSERT_TRUE(QTest::qWaitFor([&] { return step->Ran(); }, 15000));
            QTest::qWait(50);
            EXPECT_TRUE(lockedWhileShown) << "the box left the global hotkeys linked";
            if (byHotkey)
            {
                EXPECT_TRUE(requestsWhileShown.isEmpty()) << requestsWhileShown.join(", ").toStdString();
                ASSERT_TRUE(module) << "the module went while its box was open";
                EXPECT_FALSE(hotkeys->IsSuspended()) << "the hotkeys are back after the box";
                EXPECT_TRUE(Window()->isVisible());
                // The runner leaves the editor on the request the hotkey makes now.
                EXPECT_TRUE(HotkeyReachesTheEditor()) << "the hotkey works again after the box";
                QTest::qWait(50);
                if (module && module->IsActivated())
                    module->Deactivate();
            }
            else
            {
                EXPECT_EQ(requestsWhileShown, QStringList{"CaptureRequest"});
                EXPECT_FALSE(module) << "the runner let the module go";
                EXPECT_FALSE(shown) << "the box went with its window";
                EXPECT_FALSE(hotkeys->IsSuspended());
            }
        }
    }
}

// The Korvel Cloud target tells a failed share after its end, from the event loop, in an alert over
// the editor: the share no longer holds the hotkeys by then, yet a press while the alert waits
// starts nothing and takes nothing away under it; after the alert the hotkeys work again.
TEST_F(EditingModule, AHotkeyWhileTheCloudTellsOfAFailedShareStartsNothing)
{
    using namespace Lumetra::Testing;
    const QString shot = Screenshot("a.png");
    ActivateShowing(shot);
    LeaveLikeTheRunner();
    auto result = std::make_shared<Rv::Service::Sharing::KorvelCloudResultBehaviour>(
        container->resolve<Rv::IUiSettings>(), container->resolve<Rv::UI::ParentProvider>(),
        container->resolve<Rv::ISimpleAudioPlayer>(), container->resolve<Rv::IFileManager>(),
        container->resolve<App::ILinksOpener>(), container->resolve<App::ICustomizationManager>());
    auto cloud = std::make_shared<UnreachableCloud>(HELD_TYPE, result);
    sharing->RegisterSharingManagerInstance(cloud);
    emit Window()->ShareRequested(HELD_TYPE);
    ASSERT_EQ(cloud->shared.size(), 1u);

    QPointer<QWidget> shown;
    QStringList requestsWhileShown;
    const auto step = WhenModal(BoxWithText(NO_CONNECTION), [&](QWidget* widget) {
        shown = widget;
        hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
        hotkeys->TriggerForTests(Rv::Hotkey::TAKE_SCREENSHOT);
        // Long enough for the runner's queued release and the window's deferred deletion.
        QTest::qWait(100);
        requestsWhileShown = handler.requests;
        if (shown)
            Click(shown, QMessageBox::Ok);
    });
    cloud->FailWithoutConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return step->Ran(); }, 10000));
    QTest::qWait(50);
    EXPECT_TRUE(requestsWhileShown.isEmpty()) << requestsWhileShown.join(", ").toStdString();
    ASSERT_TRUE(module) << "the module went while the alert was open";
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(module->CanBeDeactivated()) << "the share is over";
    EXPECT_TRUE(HotkeyReachesTheEditor()) << "the hotkey works again after the alert";
    // The runner's queued release of the module, before the fixture goes.
    QTest::qWait(50);
}

TEST_F(EditingModule, QuitFromTheEditorsMenuClosesTheEditorOnly)
{
    const QString shot = Screenshot("a.png");
    ActivateShowing(shot);
    QAction* quit = nullptr;
    for (QMenu* menu : Window()->GetEditorWindowMenuBar()->GetMenuData())
        for (QAction* action : menu->actions())
            if (action->objectName() == "ActionQuit")
                quit = action;
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(Window()->actions().contains(quit)) << "the window carries it for its shortcut";
    quit->trigger();
    EXPECT_EQ(handler.requests, QStringList{"CloseRequest"}) << "back to the launcher, the program goes on";
    module->Deactivate();
    EXPECT_FALSE(Window()->actions().contains(quit));
}

// The editor opens on the screen, big enough for the player, its control bar and the history column.
TEST_F(EditingModule, OpensWhollyOnTheScreenAtAUsableSize)
{
    const QString clip = Recording("clip.mp4");
    ActivateShowing(clip);
    EditorWindow* window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
    QTest::qWait(300);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << "frame outside the screen";
    EXPECT_GE(window->width(), window->minimumWidth());
    EXPECT_GE(window->height(), window->minimumHeight());
    EXPECT_GE(window->minimumWidth(), 900) << "room for the player and the history column";
    EXPECT_GE(window->minimumHeight(), 460) << "room for the player and its control bar";
    const QString pictures = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!pictures.isEmpty())
        window->grab().save(pictures + "/EditorWindowFirstSize.png");
}

// Share of the pixels of `shown` within 8 of those of `drawn` in each colour (same size).
double ShareOfSamePixels(const QImage& shown, const QImage& drawn)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += Lumetra::Testing::NearColour(a.pixel(x, y), b.pixel(x, y), 8) ? 1 : 0;
    return double(same) / (a.width() * a.height());
}

// The editor window under a window manager as the user meets it: no frame of the window manager's
// but the application's own bar on top, naming the open file; dragging the bar moves the window
// and its buttons maximise, restore, minimise and close it.
TEST_F(EditingModule, TheEditorWindowWearsTheApplicationsTitleBarUnderAWindowManager)
{
    Native::Testing::XServerFixture desktop;
    ASSERT_TRUE(desktop.StartWindowManager());
    Lumetra::Testing::UserInput user;
    ASSERT_TRUE(user.Available());
    const QString clip = Recording("clip.mp4");
    ActivateShowing(clip);
    EditorWindow* window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
    auto* bar = Rv::UI::CustomTitleBar::Of(window);
    ASSERT_NE(bar, nullptr);
    const auto barButton = [bar](const char* name) { return bar->findChild<QToolButton*>(name); };
    const auto click = [&user](QWidget* widget) {
        user.Click(widget->mapToGlobal(widget->rect().center()));
        QTest::qWait(50);
    };

    // Frameless: the window manager's frame would stand around the window and raise its frame.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << std::hex << int(window->windowFlags());
    QTest::qWait(300);
    EXPECT_EQ(window->frameGeometry(), window->geometry()) << "a frame of the window manager's";
    EXPECT_LE(bar->geometry().bottom(), window->menuWidget()->geometry().top()) << "the bar covers the menus";
    auto* title = bar->findChild<QLabel*>("customTitleBarTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), window->windowTitle());
    EXPECT_TRUE(title->text().endsWith("clip.mp4")) << title->text().toStdString();
    for (const char* name : {"customTitleBarMinimizeButton", "customTitleBarMaximizeButton", "customTitleBarCloseButton"})
    {
        ASSERT_NE(barButton(name), nullptr) << name;
        EXPECT_TRUE(barButton(name)->isVisible()) << name;
    }
    // What the screen shows at the top of the window is the bar.
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_GE(ShareOfSamePixels(Lumetra::Testing::ShownOnScreen(barOnScreen), bar->grab().toImage()), 0.95);
    const QString pictures = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!pictures.isEmpty())
        Lumetra::Testing::RootShot().save(pictures + "/EditorWindowTitleBar.png");

    // A drag on the bar (clear of its buttons) moves the window by as much, through the window manager.
    const QPoint before = window->pos();
    const QPoint grip = bar->mapToGlobal(QPoint(bar->width() / 3, bar->height() / 2));
    Native::Testing::XTestInjector hand;
    hand.MoveTo(grip.x(), grip.y());
    hand.ButtonDown(1);
    hand.Sync();
    QTest::qWait(200);
    for (int step = 1; step <= 10; ++step)
    {
        const QPoint at = grip + QPoint(80, 50) * step / 10;
        hand.MoveTo(at.x(), at.y());
        hand.Sync();
        QTest::qWait(30);
    }
    hand.ButtonUp(1);
    hand.Sync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == before + QPoint(80, 50); }, 5000))
        << "from " << before.x() << "," << before.y() << " to " << window->pos().x() << "," << window->pos().y();

    const QRect normal = window->geometry();
    click(barButton("customTitleBarMaximizeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == window->screen()->availableGeometry(); }, 5000))
        << "maximised over the screen";
    click(barButton("customTitleBarMaximizeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized() && window->geometry() == normal; }, 5000))
        << "the same button restores";

    click(barButton("customTitleBarMinimizeButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 5000));
    const QRect barNow(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ShareOfSamePixels(Lumetra::Testing::ShownOnScreen(barNow), bar->grab().toImage()) < 0.5; }, 5000))
        << "the window left the screen";
    module->ShowActiveWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized() && window->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));

    click(barButton("customTitleBarCloseButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handler.requests.contains("CloseRequest"); }, 5000))
        << "the editor closes as by its menu";
}

// A fast-preset hotkey leaves trimmed work like a new recording does: the question comes first,
// Cancel starts nothing and Discard starts the preset.
TEST_F(EditingModule, AFastPresetHotkeyWithUnsavedTrimsAsksFirst)
{
    const QString clip = Recording("clip.mp4");
    int started = 0;
    Rv::CapturePreset::Storage storage;
    storage.Add(std::make_shared<Rv::CapturePreset::CallbackPreset>("FullscreenCapture", Rv::CapturePreset::PresetTexts{},
                                                                    [&] { ++started; }, "Capture"));
    module->PublishPresetStorage(storage);
    const QString presetId = QString::fromStdString(storage.GetListId().front());
    hotkeys->RegisterHotkey(presetId, QKeySequence("Ctrl+Alt+Shift+F9"));
    ActivateShowing(clip);
    Trim();

    QStringList asked;
    int answer = QMessageBox::Cancel;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        asked << request.objectName;
        return Util::ModalAnswer::Button(answer);
    });
    hotkeys->TriggerForTests(presetId);
    EXPECT_EQ(asked, QStringList{"savingChangesDialog"});
    EXPECT_EQ(started, 0) << "cancelled";

    answer = QMessageBox::Discard;
    hotkeys->TriggerForTests(presetId);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
}

// The in-process media core has no MP4 muxer, so an export from the editor fails as soon as its
// job starts, and its end (alert answered) comes while the export dialog's modal loop may still run.
class EditingModuleExport : public EditingModule
{
protected:
    void SetUp() override
    {
        EditingModule::SetUp();
        clip = Recording("clip.mp4");
        ActivateShowing(clip);
    }

    // Answers the alerts (the question about unsaved trims with `unsaved`), lets the export dialog show.
    Util::ModalResponder::Handler Answering(int unsaved)
    {
        return [this, unsaved](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
            if (request.objectName == "savingChangesDialog")
                return Util::ModalAnswer::Button(unsaved);
            if (!request.kind.contains("AlertBox"))
                return std::nullopt;
            alerts << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Cancel);
        };
    }

    // Saves under `name` from the export dialog, returns after the export ended.
    void ExportAs(const QString& name)
    {
        WhenExportDialogRuns([this, name](QDialog* dialog) { SaveAs(dialog, name); });
        EXPECT_EQ(Window()->ExecSaveAsDialog(), Rv::Module::Editing::UI::SaveAsDialogAccepted);
        EXPECT_TRUE(QTest::qWaitFor([&] { return module->CanBeDeactivated(); }, 60000)) << "the export ends";
    }

    QString clip;
    QStringList alerts;
};

// "Save" before a new recording, and the export started from that question fails while its
// dialog's modal loop still runs: the recording is not asked for; the editor stays on the
// recording with its trims and says why. A later export of its own runs nothing either.
TEST_F(EditingModuleExport, AFailedExportDropsTheWaitingRecordingAndKeepsTheTrims)
{
    Trim();
    Util::ScopedModalResponder responder(Answering(QMessageBox::Save));
    bool endedInside = false;
    WhenExportDialogRuns([&](QDialog* dialog) {
        SaveAs(dialog, "first");
        // This handler runs inside the dialog's loop, which cannot return before it does.
        endedInside = QTest::qWaitFor([&] { return alerts.size() >= 2; }, 60000);
    });
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    EXPECT_TRUE(endedInside) << "the export did not end: " << alerts.join(" | ").toStdString();
    ASSERT_EQ(alerts.size(), 2) << alerts.join(" | ").toStdString();
    EXPECT_EQ(alerts[1], "The export did not finish. Your changes are kept, and the editor stays open.");
    QTest::qWait(200);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
    EXPECT_EQ(Window()->GetCurrentProjectPath(), clip);
    EXPECT_TRUE(Window()->findChild<Rv::Module::Editing::UI::VideoEditorWidget*>()->HasUnsavedChanges());
    EXPECT_TRUE(module->CanBeDeactivated());

    // A later export of its own runs nothing that was waiting, and says nothing more than its failure.
    ExportAs("second");
    EXPECT_EQ(alerts.size(), 3);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
    EXPECT_TRUE(module->CanBeDeactivated());
    EXPECT_EQ(blocker->GetBlockCount(), 0);
}

// A second Save while an export runs is refused: the running export, and the close waiting for
// it, go on; the module stays busy until that export ends, and the close is dropped with it when
// it fails.
TEST_F(EditingModuleExport, ARefusedSecondSaveEndsNeitherTheRunningExportNorItsWaitingClose)
{
    Trim();
    Util::ScopedModalResponder responder(Answering(QMessageBox::Save));
    bool busyAfterRefusal = false;
    QStringList requestsAfterRefusal;
    WhenExportDialogRuns([&](QDialog* dialog) {
        SaveAs(dialog, "first");
        emit Window()->SaveButtonClicked();
        busyAfterRefusal = !module->CanBeDeactivated() && blocker->GetBlockCount() > 0;
        requestsAfterRefusal = handler.requests;
    });
    emit Window()->CloseWithUnsavedChangesRequested();
    EXPECT_TRUE(busyAfterRefusal) << "the refusal ended the running export";
    EXPECT_TRUE(requestsAfterRefusal.isEmpty()) << requestsAfterRefusal.join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return module->CanBeDeactivated(); }, 60000)) << "the export ends";
    QTest::qWait(200);
    EXPECT_TRUE(handler.requests.isEmpty()) << "closed after a failed export";
    EXPECT_EQ(alerts.count("The export did not finish. Your changes are kept, and the editor stays open."), 1)
        << alerts.join(" | ").toStdString();
}

// A failed export leaves a file that stood at its target path before: the converter writes under
// a free name, and the module deletes nothing by path.
TEST_F(EditingModuleExport, AFailedExportLeavesAFileAlreadyAtItsTargetPath)
{
    const QString existing = folder.filePath("exports/kept.mp4");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    Util::ScopedModalResponder responder(Answering(QMessageBox::Cancel));
    ExportAs("kept");
    EXPECT_EQ(alerts.size(), 1) << "the export failed";
    ASSERT_TRUE(QFile::exists(existing));

    // A second Save while the first export runs is refused with the path asked for, the one of the
    // earlier file.
    emit Window()->ConvertDialogOpened();
    emit Window()->SaveButtonClicked();
    emit Window()->SaveButtonClicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.size() >= 2 && module->CanBeDeactivated(); }, 60000));
    QTest::qWait(300);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the earlier file is gone";
    EXPECT_EQ(file.readAll(), "kept");
}

// A second question raised from inside the first one's loop (the record entry of the tray while the
// question about closing waits): each answer runs its own request, never the other's, also when
// the inner one is answered Save and its export fails.
TEST_F(EditingModuleExport, TwoStackedQuestionsEachRunTheirOwnRequest)
{
    using namespace Lumetra::Testing;
    Trim();
    Util::ScopedModalResponder responder([this](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        if (request.objectName == "savingChangesDialog" || !request.kind.contains("AlertBox"))
            return std::nullopt;
        alerts << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Cancel);
    });
    struct Case
    {
        const char* name;
        QMessageBox::StandardButton inner;
        QMessageBox::StandardButton outer;
        QStringList requests;
    };
    const Case cases[] = {
        {"inner Discard, outer Cancel", QMessageBox::Discard, QMessageBox::Cancel, {"CaptureRequest"}},
        {"inner Cancel, outer Discard", QMessageBox::Cancel, QMessageBox::Discard, {"CloseRequest"}},
        {"both Discard", QMessageBox::Discard, QMessageBox::Discard, {"CaptureRequest", "CloseRequest"}},
        {"inner Save with a failing export, outer Discard", QMessageBox::Save, QMessageBox::Discard,
         {"CloseRequest"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler.requests.clear();
        alerts.clear();
        std::unique_ptr<ModalStep> innerStep;
        QStringList requestsAfterInner;
        const auto outerStep = WhenModal(BoxNamed("savingChangesDialog"), [&](QWidget* outer) {
            const QPointer<QWidget> outerBox(outer);
            innerStep = WhenModal(
                [outerBox](QWidget* widget) {
                    return widget != outerBox && BoxNamed("savingChangesDialog")(widget);
                },
                [&](QWidget* inner) {
                    if (c.inner == QMessageBox::Save)
                        WhenExportDialogRuns([this](QDialog* dialog) { SaveAs(dialog, "stacked"); });
                    Click(inner, c.inner);
                });
            QMetaObject::invokeMethod(
                qApp, [this] { EditorAction(Rv::Module::Editing::UI::Action::ACTION_START_RECORD)->trigger(); },
                Qt::QueuedConnection);
            // Until the inner question and whatever its answer started (an export) are over.
            EXPECT_TRUE(QTest::qWaitFor([&] { return innerStep->Ran() && module->CanBeDeactivated(); }, 60000))
                << "the inner question, or the export it started, never ended";
            QTest::qWait(50);
            requestsAfterInner = handler.requests;
            if (outerBox)
                Click(outerBox, c.outer);
        });
        emit Window()->CloseWithUnsavedChangesRequested();
        ASSERT_TRUE(outerStep->Ran());
        ASSERT_TRUE(innerStep && innerStep->Ran());
        QTest::qWait(50);
        EXPECT_EQ(requestsAfterInner, c.requests.mid(0, c.inner == QMessageBox::Discard ? 1 : 0));
        EXPECT_EQ(handler.requests, c.requests);
        EXPECT_EQ(alerts.count("The export did not finish. Your changes are kept, and the editor stays open."),
                  c.inner == QMessageBox::Save ? 1 : 0)
            << alerts.join(" | ").toStdString();
        EXPECT_TRUE(Window()->findChild<Rv::Module::Editing::UI::VideoEditorWidget*>()->HasUnsavedChanges());
        EXPECT_TRUE(module->CanBeDeactivated());
    }
}

// With the media core's muxer the exports end well. Last in this file: the core keeps the muxer for
// the rest of the process, and the suites above count on exports that fail.
class EditingModuleWithMuxer : public EditingModuleExport
{
protected:
    void SetUp() override
    {
        MuxerFactoryTesting::StartMediaCoreWithMuxer();
        EditingModuleExport::SetUp();
    }
};

// "Save" before closing: the close waits for the export and runs once it ended well.
TEST_F(EditingModuleWithMuxer, AWaitingCloseRunsOnceItsExportEndedWell)
{
    Trim();
    Util::ScopedModalResponder responder([this](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        if (request.objectName == "savingChangesDialog")
            return Util::ModalAnswer::Button(QMessageBox::Save);
        if (request.kind == "ConvertationDialog")
            return Util::ModalAnswer::Button(QDialog::Accepted);
        if (request.kind.contains("AlertBox"))
        {
            alerts << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Ok);
        }
        return std::nullopt;
    });
    QStringList requestsAtSave;
    WhenExportDialogRuns([&](QDialog* dialog) {
        SaveAs(dialog, "done");
        requestsAtSave = handler.requests;
    });
    emit Window()->CloseWithUnsavedChangesRequested();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.requests.isEmpty(); }, 60000))
        << alerts.join(" | ").toStdString();
    EXPECT_TRUE(requestsAtSave.isEmpty()) << "closed before the export ended";
    QTest::qWait(200);
    EXPECT_EQ(handler.requests, QStringList{"CloseRequest"});
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("exports/done.mp4")));
    EXPECT_TRUE(module->CanBeDeactivated());
}

// Encodes every export through the held factory: a copied one (Velocopy) reads the whole
// recording before it starts, so that a held copy would never show its progress.
class EncodingConverters : public Rv::IConverterFactory
{
public:
    explicit EncodingConverters(std::shared_ptr<Rv::IConverterFactory> inner) : m_inner(std::move(inner)) {}

    std::unique_ptr<Rv::IConversionJob> CreateVideoConversion(const Rv::ConvertationContext& context) override
    {
        Rv::ConvertationContext encoded = context;
        if (encoded.video)
            encoded.video->velocopyDisabled = true;
        return m_inner->CreateVideoConversion(encoded);
    }

private:
    std::shared_ptr<Rv::IConverterFactory> m_inner;
};

// Exports that wait at their start until released, through the real converter: the user's stop
// meets a running export however fast the machine is.
class EditingModuleHeldExport : public EditingModuleExport
{
protected:
    void SetUp() override
    {
        converters = std::make_shared<EncodingConverters>(slowed);
        EditingModuleExport::SetUp();
    }

    void TearDown() override
    {
        slowed->Release();
        EditingModuleExport::TearDown();
    }

    // The progress dialog of the running export, once it shows.
    static QPushButton* ProgressCancelButton()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                if (auto* cancel = widget->findChild<QPushButton*>("cancelButton"); cancel && cancel->isVisible())
                    return cancel;
        return nullptr;
    }

    std::shared_ptr<ConvertingTesting::SlowedRealFactory> slowed =
        std::make_shared<ConvertingTesting::SlowedRealFactory>();
};

// "Save" before a new recording, and the user stops the export that started: the recording is not
// asked for; the editor stays on the recording with its trims and says why.
TEST_F(EditingModuleHeldExport, AStoppedExportDropsTheWaitingRecordingAndKeepsTheTrims)
{
    Trim();
    QStringList asked;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        if (request.objectName == "savingChangesDialog")
            return Util::ModalAnswer::Button(QMessageBox::Save);
        if (request.text == "Are you sure you want to cancel conversion")
        {
            asked << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Yes);
        }
        if (request.kind.contains("AlertBox"))
        {
            alerts << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Ok);
        }
        return std::nullopt;
    });
    slowed->Hold();
    WhenExportDialogRuns([&](QDialog* dialog) { SaveAs(dialog, "stopped"); });
    hotkeys->TriggerForTests(Rv::Hotkey::CAPTURE_START_STOP);
    ASSERT_FALSE(module->CanBeDeactivated()) << "no export runs";
    ASSERT_TRUE(QTest::qWaitFor([] { return ProgressCancelButton() != nullptr; }, 30000)) << "no progress dialog";
    ProgressCancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return module->CanBeDeactivated(); }, 60000)) << "the export goes on";
    QTest::qWait(200);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(handler.requests.isEmpty()) << handler.requests.join(", ").toStdString();
    EXPECT_EQ(alerts, QStringList{"The export did not finish. Your changes are kept, and the editor stays open."});
    EXPECT_EQ(Window()->GetCurrentProjectPath(), clip);
    EXPECT_TRUE(Window()->findChild<Rv::Module::Editing::UI::VideoEditorWidget*>()->HasUnsavedChanges());
    EXPECT_FALSE(QFile::exists(folder.filePath("exports/stopped.mp4"))) << "a stopped export left its file";
}

// The video stream of an exported file as ffprobe reads it.
struct ExportedVideo
{
    int width = 0;
    int height = 0;
    double bitrate = 0; // bits per second
};

ExportedVideo Probe(const QString& file)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height,bit_rate",
                            "-of", "default=nw=1", file});
    probe.waitForFinished(60000);
    ExportedVideo video;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    {
        const QString key = line.section('=', 0, 0);
        const QString value = line.section('=', 1);
        if (key == "width")
            video.width = value.toInt();
        else if (key == "height")
            video.height = value.toInt();
        else if (key == "bit_rate")
            video.bitrate = value.toDouble();
    }
    return video;
}

// Keeps the copy check of every recording from answering until released. A road that waited for
// the check on the window's thread would stand still here for a minute; the check then answers by
// itself, and is no longer holding.
class HeldCopyCheck
{
public:
    HeldCopyCheck()
    {
        Rv::Converting::SetCopyProbeGateForTesting([state = m_state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (!state->changed.wait_for(lock, std::chrono::minutes(1), [&] { return state->released; }))
                state->gaveUp = true;
        });
    }
    ~HeldCopyCheck()
    {
        Release();
        Rv::Converting::SetCopyProbeGateForTesting(nullptr);
    }
    HeldCopyCheck(const HeldCopyCheck&) = delete;
    HeldCopyCheck& operator=(const HeldCopyCheck&) = delete;

    void Release()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    bool Holding() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return !m_state->released && !m_state->gaveUp;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        bool gaveUp = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Takes the desktop's "open this address" while it lives, so that a share's address opens no
// program.
class OpenedAddresses : public QObject
{
    Q_OBJECT
public:
    OpenedAddresses()
    {
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~OpenedAddresses() override
    {
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    Q_INVOKABLE void Open(const QUrl& address) { opened << address; }

    QList<QUrl> opened;
};

// Every road out of the editor with the export's copy check held back: Save from the export
// dialog, and the share buttons of the cloud, mail, Telegram and WhatsApp (each of which uploads
// the export to the fake cloud), Google Drive and YouTube (signed in to the fake services, their
// dialogs answered as a user does).
class EditingModuleExportRoads : public EditingModuleWithMuxer
{
protected:
    void PrepareTheStores() override
    {
        const auto product = container->resolve<Rv::IProductSettingsManager>();
        for (const auto& [key, value] : ServiceAddresses())
            product->SetString(key, value);
    }

    void TearDown() override
    {
        EditingModuleWithMuxer::TearDown();
        const auto product = container->resolve<Rv::IProductSettingsManager>();
        for (const auto& entry : ServiceAddresses())
            product->Remove(entry.first);
    }

    // The settings that point the program's online services at the fake ones.
    std::map<std::string, std::string> ServiceAddresses() const
    {
        const auto at = [this](const char* path) { return fake.Address(QString::fromLatin1(path)).toStdString(); };
        std::map<std::string, std::string> keys;
        keys["Settings/Social/KorvelCloud/ApiUrl"] = at("/cloud");
        keys["Settings/Social/KorvelCloud/RevokeUrl"] = at("/cloud/auth/logout");
        for (const char* service : {"GoogleDrive", "YouTube"})
        {
            const std::string prefix = std::string("Settings/Social/") + service + "/";
            keys[prefix + "AuthUrl"] = at("/oauth/auth");
            keys[prefix + "TokenUrl"] = at("/oauth/token");
            keys[prefix + "UserInfoUrl"] = at("/oauth/userinfo");
            keys[prefix + "RevokeUrl"] = at("/oauth/revoke");
            keys[prefix + "ClientId"] = Lumetra::Testing::FakeOnlineServices::CLIENT_ID.toStdString();
            keys[prefix + "ClientSecret"] = Lumetra::Testing::FakeOnlineServices::CLIENT_SECRET.toStdString();
            keys[prefix + "PictureHosts"] = "127.0.0.1";
        }
        keys["Settings/Social/GoogleDrive/ApiUrl"] = at("/drive/v3");
        keys["Settings/Social/GoogleDrive/UploadUrl"] = at("/upload/drive/v3/files");
        keys["Settings/Social/GoogleDrive/LinkBaseUrl"] = "https://drive.example";
        keys["Settings/Social/YouTube/ApiUrl"] = at("/youtube/v3");
        keys["Settings/Social/YouTube/UploadUrl"] = at("/upload/youtube/v3/videos");
        keys["Settings/Social/YouTube/LinkBaseUrl"] = "https://www.youtube.example";
        return keys;
    }

    // Signs `protocol` in as the user does in the browser the program opens.
    bool SignIn(Social::OAuthProtocol& protocol)
    {
        std::optional<Social::RequestResult> answer;
        const int opened = addresses.opened.size();
        protocol.SignIn({}, [&](Social::Ability::Auth::RequestId, Social::RequestResult result) { answer = result; });
        if (!QTest::qWaitFor([&] { return addresses.opened.size() > opened; }, 10000))
            return false;
        const QUrl back = fake.Authorize(addresses.opened.last(), {});
        addresses.opened.removeLast();
        QNetworkAccessManager browser;
        QNetworkReply* reply = browser.get(QNetworkRequest(back));
        const bool visited = QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
        delete reply;
        return visited && QTest::qWaitFor([&] { return answer.has_value(); }, 20000)
               && *answer == Social::RequestResult::Done;
    }

    // The editor's share button of `name`.
    QToolButton* ShareButton(const char* name) const
    {
        auto* row = Window()->findChild<QWidget*>("shareVideoButtons");
        return row ? row->findChild<QToolButton*>(name) : nullptr;
    }

    // The share's own dialog once it shows, ready to start.
    static QWidget* ShareDialog()
    {
        QWidget* shown = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::allWidgets())
                {
                    if (!widget->isWindow() || !widget->isVisible()
                        || !QString(widget->metaObject()->className()).endsWith("SharingDialog"))
                        continue;
                    auto* start = widget->findChild<QAbstractButton*>("startButton");
                    if (start && start->isEnabled())
                        shown = widget;
                }
                return shown != nullptr;
            },
            30000);
        return shown;
    }

    Lumetra::Testing::FakeOnlineServices fake;
    OpenedAddresses addresses;
};

// For every road: the road's start comes back and the window's event loop keeps turning while
// the check is held; a quality chosen meanwhile (in the export dialog or the drive's) declines
// Velocopy and is still there after the answer; and the exported file is what the user chose: the
// recording's own pictures copied as they are (a road left as it was; the frame size a share's
// dialog shows), or pictures encoded at the chosen rate.
TEST_F(EditingModuleExportRoads, NoRoadWaitsForTheCopyCheckAndEachExportsWhatTheUserChose)
{
    const auto social = container->resolve<Rv::SocialSettings>();
    ASSERT_TRUE(SignIn(*social->GoogleDriveProtocol())) << "no sign-in to the fake drive";
    ASSERT_TRUE(SignIn(*social->YouTubeProtocol())) << "no sign-in to the fake YouTube";
    enum class Way
    {
        Save,        // Save from the export dialog
        Share,       // a share button that starts the share
        ShareDialog, // a share button whose dialog's Start starts the share
    };
    struct Road
    {
        const char* name;
        Way way;
        // The share button; the upload service ("cloud", "drive" or "youtube").
        const char* button;
        const char* service;
        bool chooseQuality;
        // The share ends by opening an address with the link.
        bool opensAddress;
    };
    const Road roads[] = {
        {"Save", Way::Save, nullptr, nullptr, false, false},
        {"Save, a quality chosen during the check", Way::Save, nullptr, nullptr, true, false},
        {"Korvel Cloud", Way::Share, "KorvelCloud", "cloud", false, false},
        {"mail", Way::Share, "Mailto", "cloud", false, true},
        {"Telegram", Way::Share, "Telegram", "cloud", false, true},
        {"WhatsApp", Way::Share, "WhatsApp", "cloud", false, true},
        {"Google Drive", Way::ShareDialog, "GoogleDrive", "drive", false, false},
        {"Google Drive, a quality chosen during the check", Way::ShareDialog, "GoogleDrive", "drive", true, false},
        {"YouTube", Way::ShareDialog, "YouTube", "youtube", false, false},
    };
    QStringList alerts;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        if (request.kind.contains("AlertBox"))
        {
            alerts << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Ok);
        }
        if (request.kind == "ConvertationDialog" || request.kind == "ResultSharingDialog")
            return Util::ModalAnswer::Button(QDialog::Accepted);
        return std::nullopt;
    });
    const ExportedVideo source = Probe(clip);
    ASSERT_GT(source.bitrate, 0);
    int turns = 0;
    QTimer loop;
    QObject::connect(&loop, &QTimer::timeout, [&] { ++turns; });
    loop.start(5);

    int row = 0;
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.name);
        const QString name = QString("road%1").arg(++row);
        const QString recording = Recording(name + ".mp4");
        auto check = std::make_unique<HeldCopyCheck>();
        // The recording is new to the editor: its check starts now, and is held.
        Window()->OpenMediaProject(recording);
        ASSERT_EQ(Window()->GetCurrentProjectPath(), recording);
        const int uploads = fake.Uploads().Uploads().size();
        const int opened = addresses.opened.size();

        QPointer<QSlider> quality;
        QPointer<QCheckBox> velocopy;
        std::optional<std::uint64_t> chosenBitrate;
        int chosen = -1;
        QString shownFrame;
        // The user's choice in the chooser of formats in `dialog`, when the row makes one.
        const auto choose = [&](QWidget* dialog) {
            quality = dialog->findChild<QSlider*>("qualitySlider");
            velocopy = dialog->findChild<QCheckBox*>("velocopyCheckBox");
            if (!road.chooseQuality || !quality)
                return;
            quality->setFocus();
            QTest::keyClick(quality, Qt::Key_PageUp);
            chosen = quality->value();
            EXPECT_NE(chosen, 4) << "the key moved nothing";
            if (auto* presets = dialog->findChild<Rv::UI::MMPresetsWidget*>())
                if (const auto bitrate = Rv::MultiMedia::PresetAccessor(presets->GetSelectedPreset()).VideoBitrate())
                    chosenBitrate = *bitrate;
        };
        if (road.way == Way::Save)
        {
            WhenExportDialogRuns([&](QDialog* dialog) {
                choose(dialog);
                SaveAs(dialog, name);
            });
            ASSERT_EQ(Window()->ExecSaveAsDialog(), Rv::Module::Editing::UI::SaveAsDialogAccepted);
        }
        else
        {
            QToolButton* share = ShareButton(road.button);
            ASSERT_NE(share, nullptr) << "the editor offers no such share";
            share->click();
        }
        if (road.way == Way::ShareDialog)
        {
            QWidget* dialog = ShareDialog();
            ASSERT_NE(dialog, nullptr) << "the share's dialog never became ready";
            choose(dialog);
            if (auto* frame = dialog->findChild<QLabel*>("resolutionValueLabel"))
                shownFrame = frame->text();
            dialog->findChild<QAbstractButton*>("startButton")->click();
        }
        EXPECT_TRUE(check->Holding()) << "the road waited for the copy check";
        const int turnsAtStart = turns;
        EXPECT_TRUE(QTest::qWaitFor([&] { return turns >= turnsAtStart + 10 || !check->Holding(); }, 30000));
        EXPECT_TRUE(check->Holding()) << "the window stood still while the check ran";
        check->Release();
        // The chooser hears the answer within a few turns of the loop; the export, and the share
        // whose end lets the drive's dialog go, take far longer.
        if (road.chooseQuality)
        {
            ASSERT_TRUE(quality && velocopy) << "the dialog has no quality slider";
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    auto* presets = quality ? quality->window()->findChild<Rv::UI::MMPresetsWidget*>() : nullptr;
                    return !presets || presets->IsCopyCheckFinished();
                },
                30000));
            ASSERT_TRUE(quality && velocopy) << "the dialog went before it heard the answer";
            EXPECT_EQ(quality->value(), chosen) << "the answer moved the slider back";
            EXPECT_FALSE(velocopy->isChecked()) << "the answer ticked Velocopy again";
        }

        ASSERT_TRUE(QTest::qWaitFor([&] { return module->CanBeDeactivated(); }, 120000)) << "the road never ended";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(" | ").toStdString();
        alerts.clear();
        QString exported = folder.filePath("exports/" + name + ".mp4");
        if (road.service)
        {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fake.Uploads().Uploads().size() > uploads; }, 10000))
                << "nothing went up";
            const auto& upload = fake.Uploads().Uploads().back();
            EXPECT_EQ(upload.service, road.service);
            EXPECT_TRUE(upload.complete);
            exported = folder.filePath(name + "-uploaded.mp4");
            QFile file(exported);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(upload.content);
            file.close();
            if (road.opensAddress)
            {
                EXPECT_TRUE(QTest::qWaitFor([&] { return addresses.opened.size() > opened; }, 20000));
            }
            EXPECT_EQ(addresses.opened.size(), opened + (road.opensAddress ? 1 : 0));
        }

        const ExportedVideo video = Probe(exported);
        const QString expectedFrame =
            shownFrame.isEmpty() ? QString("%1x%2").arg(source.width).arg(source.height) : shownFrame;
        EXPECT_EQ(QString("%1x%2").arg(video.width).arg(video.height), expectedFrame) << exported.toStdString();
        if (road.chooseQuality)
        {
            ASSERT_TRUE(chosenBitrate.has_value());
            EXPECT_NEAR(video.bitrate, static_cast<double>(*chosenBitrate), 0.3 * *chosenBitrate)
                << "the export ignored the chosen quality (the recording has " << source.bitrate << ")";
        }
        else
        {
            EXPECT_NEAR(video.bitrate, source.bitrate, 0.02 * source.bitrate) << "the recording was not copied";
        }
    }
}
}

#include "EditingModuleTests.moc"
