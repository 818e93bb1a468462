/*
 * Builds a fresh environment for each test, in which a share runs from the request to its visible
 * result and leaves a trace that can be checked. A test adds a target, writes a picture with
 * Still, asks the manager to share it, then waits first for the reported end and then for the
 * dialog or notification that follows. The manager, the targets and their result behaviours share
 * one set of parents, files and settings, so a setting changed in the test reaches them all.
 * Outcomes collect in plain lists that keep growing until the test clears them.
 */
#pragma once

// A share through Korvel Cloud as the program runs it, on a private X server: the real sharing
// manager with its real converters, a target with the real progress dialog and result behaviour,
// the program's own cloud client pointed at the fake cloud through the product store, the real
// file manager, clipboard, links opener (the desktop's handlers of "mailto" and "https" taken by
// a recorder) and notification sink (a recorder).

#include <gtest/gtest.h>

#include <Converting/Testing/ConvertingTesting.h>
#include <FS/FileManager.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/HardwareIdSource.h>
#include <Korvel/App/SimpleLinksOpener.h>
#include <Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingManager.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudWiring.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Social/SocialProtocolFactory.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <Lumetra/Testing/FakeOnlineServices.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CloudSharingTesting
{
using namespace Korvel;
using namespace ConvertingTesting;
using namespace SharingTesting;
using Lumetra::Testing::FakeOnlineServices;
using Rv::Service::Sharing::AbstractSharingManager;
using Rv::Service::Sharing::SharingManager;
using Rv::Service::Sharing::Type;
namespace fs = std::filesystem;

// Takes the desktop's "open this address" for "mailto" and "https" while it lives.
class AddressRecorder : public QObject
{
    Q_OBJECT
public:
    // Handlers are registered per scheme for the whole process, so two recorders alive at once
    // would take the addresses from each other.
    AddressRecorder()
    {
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Qt keeps a plain pointer to the handler object, so each scheme must be released before this
    // object goes; otherwise a later openUrl would call into freed memory.
    ~AddressRecorder() override
    {
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Qt finds this method by the name given as a string to setUrlHandler, so it must stay
    // invokable, keep that name and take one QUrl.
    Q_INVOKABLE void Open(const QUrl& address) { opened << address; }

    QList<QUrl> opened;
};

// The real progress dialog, noting the caption it was started with each time.
class CaptionedProgress : public Rv::IProgressStrategy
{
public:
    // The dialog is wrapped, not derived from: each call is passed on to it, and only the caption
    // and the starts and stops are noted on the way.
    explicit CaptionedProgress(const std::shared_ptr<Rv::UI::ParentProvider>& parents)
        : m_real(std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents))
    {
        // Cancel travels the other way: the user presses it in the inner dialog, while the sharing
        // code only knows this wrapper. Without the relay a cancelled sign-in would go unheard.
        connect(m_real.get(), &Rv::IProgressStrategy::CancelRequested, this, &Rv::IProgressStrategy::CancelRequested);
    }

    QStringList captions;
    int stops = 0;

    void SetProgressText(const std::function<QString()>& getter) override { m_real->SetProgressText(getter); }
    void SetAccelerationInfo(const std::function<QString()>& getter) override { m_real->SetAccelerationInfo(getter); }
    void SetSaveFormatTextGetter(const std::function<QString()>& getter) override
    {
        // A copy of the getter is kept because the text is only asked for at the start, when it
        // may differ from what it was here.
        m_caption = getter;
        m_real->SetSaveFormatTextGetter(getter);
    }
    void Process(float value, const QTime& elapsed, const QTime& remained) override
    {
        m_real->Process(value, elapsed, remained);
    }
    void OnPause() override { m_real->OnPause(); }
    void OnResume() override { m_real->OnResume(); }
    void OnStart(const Rv::ConvertationContext& context) override
    {
        // Read before the dialog starts, one entry for each start. A share that signs in first
        // gives two entries, the authorization text and then the upload text; a start with no
        // getter set adds an empty string.
        captions << (m_caption ? m_caption() : QString());
        m_real->OnStart(context);
    }
    void OnStop() override
    {
        ++stops;
        m_real->OnStop();
    }

private:
    std::shared_ptr<Rv::IProgressStrategy> m_real;
    std::function<QString()> m_caption;
};

class CloudSharingRig : public testing::Test
{
protected:
    static void SetUpTestSuite() { ApplyProgramStyle(QStringLiteral(LUMETRA_SOURCE_DIR)); }

    // A failed assertion here skips the test body but TearDown still runs, so it has to cope with
    // a manager that was never made.
    void SetUp() override
    {
        mainWindow.resize(800, 500);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        // Pushed before the manager and targets are made, so that dialogs have an exposed window
        // as their parent.
        parents->PushParent(&mainWindow);
        ASSERT_TRUE(accounts.isValid());
        folder = TestFolder();
        captures = folder + "/captures";
        fs::create_directories(captures);
        bundle.paths->SetResultsFolderPath(QString::fromStdString(folder + "/results/"));
        bundle.paths->SetScreenshotsFolderPath(QString::fromStdString(folder + "/screenshots/"));
        // Still writes PNG by default, so with JPEG as the screenshot format a share has to
        // convert: captures/shot.png becomes screenshots/shot.jpg, and source and copy never share
        // a name.
        bundle.paths->SetScreenshotsFileExt(QStringLiteral("jpg"));
        fs::create_directories(folder + "/results");
        fs::create_directories(folder + "/screenshots");
        const std::string prefix = "Settings/Social/KorvelCloud/";
        // The addresses go into the store before the social settings are built from it. A test
        // that wants another address sets it and then builds social again, before adding its
        // target.
        stores.product->SetString(prefix + "ApiUrl", fake.Address("/cloud").toStdString());
        stores.product->SetString(prefix + "RevokeUrl", fake.Address("/cloud/auth/logout").toStdString());
        controller->SetPathToResources(ioPath(folder + "/no-catalogues"));
        social = std::make_shared<Rv::SocialSettings>(
            stores.product, std::make_shared<Social::SocialProtocolFactory>(accounts.path()));
        manager = std::make_unique<SharingManager>(bundle.ui, parents, player, files,
                                                   stores.application,
                                                   std::make_shared<SlowedRealFactory>(),
                                                   std::make_shared<Rv::SimplePhotoConverter>(
                                                       std::make_shared<Time::SteadyClock>()));
        // The lambda holds a bare pointer to the fixture and has no context object to end the
        // connection, so the manager must go before the list it writes to.
        QObject::connect(manager.get(), &SharingManager::SharingFinished,
                         [this](bool success, Type type) { ends.emplace_back(success, type); });
    }

    void TearDown() override
    {
        // The manager goes first because the members would otherwise be destroyed in reverse
        // order, with ends gone before it. Deferred deletions are then sent explicitly, since
        // processEvents alone does not carry them out when no event loop is running.
        manager.reset();
        targets.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A target of the class with the result behaviour of the class, registered with the manager.
    template <class Target, class ResultBehaviour>
    std::shared_ptr<Target> AddTarget()
    {
        // The social settings are read at this moment, so replacing social later does not alter a
        // target that already exists.
        auto target = std::make_shared<Target>(
            social, hardwareId, customization, files, progress, bundle.convertation, bundle.paths, controller,
            std::make_shared<Rv::MixedProjectStreamsBuilder>(), parents,
            std::make_shared<ResultBehaviour>(bundle.ui, parents, player, files, links, customization));
        manager->RegisterSharingManagerInstance(target);
        // Kept here as well, so the target lives until TearDown even when the test drops the
        // returned pointer.
        targets.push_back(target);
        return target;
    }

    // Returns the full path of a 160 by 90 picture. The format follows the extension of the name,
    // and a repeated name overwrites the earlier picture, so tests that compare two shares use two
    // names.
    std::string Still(const std::string& name = "shot.png")
    {
        const std::string path = captures + "/" + name;
        QImage image(160, 90, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString(path));
        return path;
    }

    // The count is a total since ends was last cleared, not the number of new ends: a second share
    // without a clear waits for 2.
    bool WaitForEnds(std::size_t count, int milliseconds = 60000)
    {
        return SpinUntil([&] { return ends.size() >= count; }, milliseconds);
    }

    // Waits until the posted result has run (a modal run or a notification).
    bool WaitForResult(std::size_t modalCount, std::size_t notificationCount = 0, int milliseconds = 20000)
    {
        // Both conditions must hold, and a count of zero holds at once. WaitForResult(0, 1)
        // therefore waits for one notification and does not prove that no dialog came; tests check
        // that separately.
        return SpinUntil([&] {
            return modals.requests.size() >= modalCount && notifications.recorder->shown.size() >= notificationCount;
        }, milliseconds);
    }

    // A folder that does not exist gives the same empty list as an empty one. Names are sorted
    // because directory iteration has no fixed order.
    std::vector<std::string> FilesIn(const std::string& path) const
    {
        std::vector<std::string> names;
        if (fs::exists(path))
            for (const auto& entry : fs::directory_iterator(path))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    QWidget mainWindow;
    // A new directory for each test, so no account data carries over from one test to the next.
    QTemporaryDir accounts;
    FakeOnlineServices fake;
    // Declaration order matters from here on: bundle, hardwareId and controller are initialized
    // from stores, and progress from parents, so each must stay below what it uses.
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<Rv::IFileManager> files = std::make_shared<Rv::FileManager>();
    std::shared_ptr<App::ICustomizationManager> customization =
        std::make_shared<App::CustomizationManager>("VistrelCustom.ini");
    std::shared_ptr<App::IHardwareIdSource> hardwareId = std::make_shared<App::HardwareIdSource>(stores.product);
    std::shared_ptr<Rv::ConvertationSettingsController> controller =
        std::make_shared<Rv::ConvertationSettingsController>(stores.application);
    std::shared_ptr<App::ILinksOpener> links = std::make_shared<App::SimpleLinksOpener>(nullptr);
    std::shared_ptr<CaptionedProgress> progress = std::make_shared<CaptionedProgress>(parents);
    std::shared_ptr<Rv::SocialSettings> social;
    std::unique_ptr<SharingManager> manager;
    std::vector<std::shared_ptr<AbstractSharingManager>> targets;
    // One pair for each finished share, in the order they ended. A refused second share can thus
    // stand before the first one, as false and then true.
    std::vector<std::pair<bool, Type>> ends;
    std::string folder;
    std::string captures;
    ModalLog modals;
    ScopedNotificationRecorder notifications;
    AddressRecorder addresses;
};
}
