/*
 * Sets up a complete YouTube share for one test at a time and records what comes out of it. SetUp
 * writes the fake service's addresses into the product settings and builds the social settings
 * from them; MakeTarget then builds the target on these, so a test that changes a setting replaces
 * the social settings before that call. A share runs through the Qt event loop: the client reaches
 * the fake service over the network, the playing browser completes a sign-in, and helper objects
 * answer modal windows or act on them. Signals of the target and the sharing manager end up in
 * vectors that tests compare after waiting.
 */
#pragma once

// The YouTube target of the program over the fake YouTube: the program's own YouTube client
// pointed at FakeOnlineServices, a browser played by the fake service, the real sharing manager
// with the real converter, the program's customization and links, and a recording made by the
// capture engine. Windows show for real under the program's style sheet.

#include "PageTestSupport.h"

#include <Converting/Testing/ConvertingTesting.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/LinksGenerator.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingDialog.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingManager.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <Korvel/Rv/UserSettings/SocialSettings.h>
#include <Korvel/Rv/UserSettings/UiSettings.h>
#include <Korvel/Social/SocialProtocolFactory.h>
#include <Korvel/Social/YoutubeProtocol.h>
#include <Korvel/Testing/Settings/FakeLookAndFeel.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <Korvel/Util/ModalResponder.h>
#include <Lumetra/Testing/FakeOnlineServices.h>
#include <ParentProvider/ParentProvider.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace YouTubeTesting
{
using namespace Korvel;
using Lumetra::Testing::FakeOnlineServices;
using Rv::Service::Sharing::Type;
using Rv::Service::Sharing::YouTube::YouTubeSharingManager;
using Rv::Service::Sharing::YouTube::UI::YouTubeSharingDialog;

// An upper limit for steps that involve the network or a conversion. The waits return as soon as
// their condition holds, so only a failing test takes the full minute.
constexpr int WAIT_MS = 60000;

// Plays the user's browser: the sign-in page is answered by the fake service, and the browser
// then follows the answer back to the client's loopback listener, after the client's call.
class PlayingBrowser : public Social::IBrowserOpener
{
public:
    // Keeps a reference, so the service must outlive the browser. The rig declares the service
    // first for that reason.
    explicit PlayingBrowser(FakeOnlineServices& services) : m_services(services) {}

    bool Open(const QUrl& address) override
    {
        opened << address;
        // The zero timer lets Open return before the sign-in page is answered. With m_network as
        // context, the call is dropped if the browser is destroyed first, so the captured pointer
        // is not used after that. The address is captured by value because the parameter's
        // reference need not last that long.
        QTimer::singleShot(0, &m_network, [this, address] {
            const QUrl back = m_services.Authorize(address, {});
            // Without a valid address to go back to there is nothing to follow, and the client's
            // listener gets no request.
            if (back.isValid())
            {
                QNetworkReply* reply = m_network.get(QNetworkRequest(back));
                QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            }
        });
        return true;
    }

    QList<QUrl> opened;

private:
    FakeOnlineServices& m_services;
    QNetworkAccessManager m_network;
};

// Lets the windows of the share show for real and notes every modal run; the conversion's own
// success page, alerts and the folder chooser are answered at once.
class Modals
{
public:
    Modals()
        : m_scope([this](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
            // Noted before any answer is chosen, so the lists also hold the windows that are left
            // to run for real. Tests count kinds here to prove that a window did or did not come.
            kinds << request.kind;
            texts << request.text;
            if (request.kind == "ConvertationDialog")
                return Util::ModalAnswer::Button(QDialog::Accepted);
            // The folder is read when the chooser is asked for, not when this object is built. A
            // test can thus change it between two clicks: first a path, then empty for a cancelled
            // choice.
            if (request.kind == "FileDialog")
                return Util::ModalAnswer::Text(chosenFolder);
            if (request.kind == "AlertBox" || request.kind == "ConfirmationAlertBox")
                return Util::ModalAnswer::Button(QMessageBox::Ok);
            // No answer means the window runs its own modal loop. Something else, such as a
            // WhenShown, must then close it, or the call that opened it does not return.
            return std::nullopt;
        })
    {
    }
    QStringList kinds;
    QStringList texts;
    // The folder chooser's answer; empty: cancelled.
    QString chosenFolder;

private:
    // Declared last, so it is built after the lists and the folder its callback uses and is
    // destroyed before them. The callback holds the address of this object, which must therefore
    // not move.
    Util::ScopedModalResponder m_scope;
};

// Runs `act` once on the first visible top-level widget of type W, from whatever loop runs.
template <class W>
class WhenShown
{
public:
    explicit WhenShown(std::function<void(W*)> act) : m_act(std::move(act))
    {
        // Polling by timer also works inside the nested loop of a modal window, where the test's
        // own code is stuck in the click that opened it. The callback captures this object's
        // address, so the object must stay in place and alive until the window has come.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (done)
                return;
            if (W* window = SharingTesting::VisibleTopLevel<W>())
            {
                // Set, and the timer stopped, before the action runs: the action may open a nested
                // loop, for example by a click that raises an alert, and another tick there would
                // run it again. So done tells that the action has begun, not that it has ended.
                done = true;
                m_timer.stop();
                m_act(window);
            }
        });
        m_timer.start(20);
    }
    bool done = false;

private:
    std::function<void(W*)> m_act;
    QTimer m_timer;
};

class YouTubeSharingRig : public testing::Test
{
protected:
    static void SetUpTestSuite() { SharingTesting::ApplyProgramStyle(qEnvironmentVariable("LUMETRA_SOURCE_DIR")); }

    void SetUp() override
    {
        std::string errors;
        recording = PageTesting::CapturedRecording(&errors);
        // A fatal failure in SetUp makes googletest skip the test body, so tests can rely on a
        // recording being there. The text collected in errors tells why it is not.
        ASSERT_FALSE(recording.empty()) << errors;
        ASSERT_TRUE(accounts.isValid() && folder.isValid());
        const std::string prefix = "Settings/Social/YouTube/";
        stores.product->SetString(prefix + "AuthUrl", fake.Address("/oauth/auth").toStdString());
        stores.product->SetString(prefix + "TokenUrl", fake.Address("/oauth/token").toStdString());
        stores.product->SetString(prefix + "UserInfoUrl", fake.Address("/oauth/userinfo").toStdString());
        stores.product->SetString(prefix + "RevokeUrl", fake.Address("/oauth/revoke").toStdString());
        stores.product->SetString(prefix + "ApiUrl", fake.Address("/youtube/v3").toStdString());
        stores.product->SetString(prefix + "UploadUrl", fake.Address("/upload/youtube/v3/videos").toStdString());
        stores.product->SetString(prefix + "LinkBaseUrl", "https://www.youtube.example");
        stores.product->SetString(prefix + "ClientId", FakeOnlineServices::CLIENT_ID.toStdString());
        stores.product->SetString(prefix + "ClientSecret", FakeOnlineServices::CLIENT_SECRET.toStdString());
        stores.product->SetString(prefix + "PictureHosts", "127.0.0.1");
        // The account store lies in a temporary folder of this test, so a sign-in is not carried
        // into the next test. Built only now, since the settings above have to be in the store
        // first.
        social = std::make_shared<Rv::SocialSettings>(
            stores.product, std::make_shared<Social::SocialProtocolFactory>(accounts.path(), browser));
        // Two separate folders show where a converted file went: to results by default, to kept
        // when the dialog's option to save a local file is checked.
        paths->SetResultsFolderPath(folder.path() + "/results");
        paths->SetUserSelectedSavePath(folder.path() + "/kept");
        QDir().mkpath(folder.path() + "/results");
        QDir().mkpath(folder.path() + "/kept");

        mainWindow.resize(900, 600);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        parents->PushParent(&mainWindow);
    }

    void TearDown() override
    {
        // The sharing manager goes first, as it has the target registered. Deferred deletions are
        // then sent explicitly, because processEvents alone does not carry them out here, outside
        // a running event loop. All this happens while the main window and the services are still
        // alive.
        sharing.reset();
        target.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Signs the account in through the client, as an earlier session of the program would have.
    void SignInBeforehand()
    {
        bool answered = false;
        // The callback ignores the result and only notes that an answer came. Whether the sign-in
        // succeeded is checked afterwards on the protocol itself.
        social->YouTubeProtocol()->SignIn({}, [&](Social::Ability::Auth::RequestId, Social::RequestResult) {
            answered = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, WAIT_MS));
        ASSERT_TRUE(social->YouTubeProtocol()->IsAuthenticated());
    }

    // The target, alone or registered with the sharing manager and its real converter.
    void MakeTarget(bool withSharingManager)
    {
        target = std::make_shared<YouTubeSharingManager>(
            social, paths, std::make_shared<Rv::MixedProjectStreamsBuilder>(), files, customization, lookAndFeel,
            links, parents, std::make_shared<Rv::Service::Sharing::SharingProgressBehaviour>(parents),
            std::make_shared<Rv::Service::Sharing::SharingResultBehaviour>(uiSettings, parents, player, files,
                                                                           std::make_shared<SharingTesting::NoLinks>(),
                                                                           customization));
        // The signal has two overloads, which tell the two kinds of share apart: one argument for
        // a conversion that is to be uploaded, two for saving to disk only. Separate lists let a
        // test prove which was asked for and that the other was not.
        QObject::connect(target.get(), qOverload<const Rv::ConvertationContext&>(&YouTubeSharingManager::ConvertingRequested),
                         [this](const Rv::ConvertationContext& context) { requests.push_back(context); });
        QObject::connect(target.get(),
                         qOverload<const Rv::ConvertationContext&, bool>(&YouTubeSharingManager::ConvertingRequested),
                         [this](const Rv::ConvertationContext& context, bool) { saveOnlyRequests.push_back(context); });
        QObject::connect(target.get(), &YouTubeSharingManager::SharingFinished,
                         [this](const ioPath& path, bool success) { targetEnds.emplace_back(path.utf8string(), success); });
        QObject::connect(target.get(), &YouTubeSharingManager::SharingStarted,
                         [this](const QString&, const QMap<QString, QString>& values) { started.push_back(values); });
        // Without the sharing manager a conversion request is only recorded and nothing is
        // converted. Tests use this to look at the request itself or to call Upload with a file of
        // their own.
        if (!withSharingManager)
            return;
        sharing = std::make_unique<Rv::Service::Sharing::SharingManager>(
            uiSettings, parents, player, files, std::make_shared<App::MemorySettingsManager>(),
            std::make_shared<ConvertingTesting::SlowedRealFactory>(),
            std::make_shared<Rv::SimplePhotoConverter>(std::make_shared<Time::SteadyClock>()));
        sharing->RegisterSharingManagerInstance(target);
        QObject::connect(sharing.get(), &Rv::Service::Sharing::SharingManager::SharingFinished,
                         [this](bool success, Type type) { ends.emplace_back(success, type); });
    }

    // The upload dialog, once the target has shown it.
    YouTubeSharingDialog* Dialog()
    {
        YouTubeSharingDialog* dialog = nullptr;
        // The lambda assigns the dialog it finds, so the last poll leaves it in the variable.
        // After five seconds without one, the result is null and the test is marked failed;
        // callers assert on the pointer before using it.
        const bool shown = QTest::qWaitFor(
            [&] { return (dialog = SharingTesting::VisibleTopLevel<YouTubeSharingDialog>()) != nullptr; }, 5000);
        EXPECT_TRUE(shown);
        return dialog;
    }

    // Waits until the dialog knows the account's state: signed in or not.
    bool WaitForAccount(YouTubeSharingDialog* dialog, bool signedIn)
    {
        auto* signOut = dialog->findChild<QPushButton*>("signOutButton");
        // The sign-out button stands for the account's state: enabled means signed in. A timeout
        // gives false, which callers assert on.
        return QTest::qWaitFor([&] { return signOut->isEnabled() == signedIn; }, WAIT_MS);
    }

    template <class W>
    static W* Child(QWidget* parent, const char* name)
    {
        W* found = parent->findChild<W*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, since googletest's fatal checks return without a value and fit
        // only void functions. A missing child is reported by name and returned as null.
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The order of these members matters: initializers below use members above, such as the
    // browser the service and the paths the stores, and destruction runs in reverse.
    FakeOnlineServices fake;
    std::shared_ptr<PlayingBrowser> browser = std::make_shared<PlayingBrowser>(fake);
    QTemporaryDir accounts;
    QTemporaryDir folder;
    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Rv::SocialSettings> social;
    std::shared_ptr<Rv::PathsSettings> paths = std::make_shared<Rv::PathsSettings>(stores.customization, stores.application);
    std::shared_ptr<App::ICustomizationManager> customization =
        std::make_shared<App::CustomizationManager>("VistrelCustom.ini");
    std::shared_ptr<Korvel::Testing::FakeLookAndFeel> lookAndFeel = std::make_shared<Korvel::Testing::FakeLookAndFeel>();
    std::shared_ptr<App::ILinksGenerator> links =
        std::make_shared<App::LinksGenerator>(customization, lookAndFeel, std::make_shared<App::MemorySettingsManager>());
    std::shared_ptr<Rv::IUiSettings> uiSettings = std::make_shared<Rv::UiSettings>(stores.application);
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<SharingTesting::RecordingPlayer> player = std::make_shared<SharingTesting::RecordingPlayer>();
    std::shared_ptr<SharingTesting::RecordingFileManager> files = std::make_shared<SharingTesting::RecordingFileManager>();
    SharingTesting::ScopedNotificationRecorder notifications;
    QWidget mainWindow;
    std::string recording;
    std::shared_ptr<YouTubeSharingManager> target;
    std::unique_ptr<Rv::Service::Sharing::SharingManager> sharing;
    std::vector<Rv::ConvertationContext> requests;
    std::vector<Rv::ConvertationContext> saveOnlyRequests;
    // Ends reported by the target itself, while ends holds those of the sharing manager, with the
    // type of share. With MakeTarget(false) only this list can fill.
    std::vector<std::pair<std::string, bool>> targetEnds;
    std::vector<QMap<QString, QString>> started;
    std::vector<std::pair<bool, Type>> ends;
};
}
