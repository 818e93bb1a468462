#include "FeedServer.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/UpdateManager.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Util/ModalResponder.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QApplication>
#include <QTcpServer>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace
{
using namespace Korvel;
using App::UpdateManager;

class RecordingLinks : public App::ILinksManager
{
public:
    // A link that was not set comes back empty, which the manager treats as no address.
    QString GetLink(URLKeys id) const override
    {
        const auto found = links.find(id);
        return found == links.end() ? QString() : found->second;
    }
    bool OpenLink(URLKeys id) override
    {
        opened.push_back(id);
        return true;
    }
    bool OpenUrl(const QString&) override { return true; }

    std::map<URLKeys, QString> links;
    std::vector<URLKeys> opened;
};

// Writes the callbacks into one list, so a test compares their order as well as their presence.
class RecordingObserver : public App::IUpdateManagerObserver
{
public:
    void OnCheckStarted() override { events << "started"; }
    void OnUpdateFound(const QString& version) override { events << "found " + version; }
    void OnNoUpdate() override { events << "latest"; }
    void BeforeShowEvent() override { events << "before"; }
    void AfterShowEvent() override { events << "after"; }
    void OnCheckFinished(bool ok) override { events << (ok ? "finished ok" : "finished failed"); }

    QStringList events;
};

// Records the web addresses that would open in the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // Has to be a slot: QDesktopServices finds the handler by the name "open" through the
    // meta-object, which is also why the moc output is included at the end.
    void open(const QUrl& url) { opened << url.toString(); }

public:
    QStringList opened;
};

// Builds a real customization from an ini file in the temporary home. `extra` lands in the
// [Customization] section, as that is the last one written.
std::shared_ptr<App::ICustomizationManager> Customization(const QString& extra = QString())
{
    const QString folder = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/update-resources";
    QDir().mkpath(folder);
    QFile file(folder + "/UpdateTest.ini");
    // Truncation matters when a test calls this again: the settings from SetUp must not remain
    // behind the new ones.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(("[Customization]\nGetProductId=lumetra\nGetProductVersion=2.0.0.0\n" + extra).toUtf8());
    file.close();
    // The variable is set just while the manager is constructed, so it does not leak into later
    // code.
    setenv("KORVEL_RESOURCES_DIR", folder.toUtf8().constData(), 1);
    auto customization = std::make_shared<App::CustomizationManager>("UpdateTest.ini");
    unsetenv("KORVEL_RESOURCES_DIR");
    return customization;
}

class UpdateCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        links->links[URLKeys::CHECK_FOR_UPDATES_URL] = server.Address();
        UpdateManager::SetServicesForTests({Customization(), links});
        // Both schemes go to the recorder, so a test never starts a real browser.
        QDesktopServices::setUrlHandler("https", &urls, "open");
        QDesktopServices::setUrlHandler("http", &urls, "open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        // Empty services remove the override; otherwise later tests would inherit this one's.
        UpdateManager::SetServicesForTests({});
    }

    // Runs one check to its end; the responder answers every window with `button`.
    void Check(bool automatic, int button = QDialog::Rejected)
    {
        Util::ScopedModalResponder responder([this, button](const Util::ModalRequest& request) {
            // Alert boxes have an Ok button, while `button` is a dialog result meant for the
            // update dialog. Alerts are recorded by text and dialogs by object name.
            const bool alert = request.kind == "AlertBox";
            shown << request.kind + ": " + (alert ? request.text : request.objectName);
            return Util::ModalAnswer::Button(alert ? int(QMessageBox::Ok) : button);
        });
        // Without a gateway the window runs directly inside the manager's handling of the reply.
        UpdateManager::CheckForUpdates(nullptr, &context, automatic, [] { return nullptr; }, {&observer});
        // The current manager becomes null in End, after OnCheckFinished, so the recorded events
        // are complete once the wait succeeds.
        ASSERT_TRUE(QTest::qWaitFor([] { return !UpdateManager::GetCurrentUpdateManager(); }, 10000));
    }

    FeedServer server;
    std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
    RecordingObserver observer;
    UrlRecorder urls;
    // Parent of the checks. Declared after the observer, it is destroyed before it, so a check
    // left over goes while its observer still exists.
    QObject context;
    QStringList shown;
};

TEST_F(UpdateCheck, ANewerVersionShowsTheDialogAndDownloadOpensTheFeedsAddress)
{
    server.Respond(200, R"({"version":"2.1","url":"https://lumetra.example/download","notes":"New"})");
    // Accepted stands for the download button; the default, Rejected, stands for "later".
    Check(false, QDialog::Accepted);
    EXPECT_EQ(shown, QStringList{"UpdateDialog: UpdateDialog"});
    EXPECT_EQ(observer.events, (QStringList{"started", "found 2.1", "before", "after", "finished ok"}));
    EXPECT_EQ(urls.opened, QStringList{"https://lumetra.example/download"});
    ASSERT_EQ(server.RequestLines().size(), 1);
    // Proves that the product and installed version were added to the feed link, and the count
    // above it that one check makes one request.
    EXPECT_EQ(server.RequestLines().front(), "GET /feed?product=lumetra&version=2.0.0.0 HTTP/1.1");
}

TEST_F(UpdateCheck, AFeedAddressThatIsNotAWebPageOpensTheDownloadPageInstead)
{
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", ""})
    {
        SCOPED_TRACE(url);
        // The recorder adds up over the rounds, so it is emptied to see one entry per round. The
        // browser list is left alone because it must stay empty throughout.
        links->opened.clear();
        server.Respond(200, QStringLiteral(R"({"version":"3.0","url":"%1"})").arg(url).toUtf8());
        Check(false, QDialog::Accepted);
        EXPECT_TRUE(urls.opened.isEmpty());
        EXPECT_EQ(links->opened, std::vector<URLKeys>{URLKeys::DOWNLOAD_URL_checkupdatest});
    }
}

TEST_F(UpdateCheck, LaterOpensNothing)
{
    server.Respond(200, R"({"version":"9.0","url":"https://lumetra.example/download"})");
    // A scheduled check is silent about the latest version and about failures, but still shows the
    // dialog when a newer version is found.
    Check(true, QDialog::Rejected);
    EXPECT_EQ(shown, QStringList{"UpdateDialog: UpdateDialog"});
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(UpdateCheck, TheLatestVersionIsToldOnlyWhenTheUserAsked)
{
    server.Respond(200, R"({"version":"2.0"})");
    Check(false);
    EXPECT_EQ(shown, QStringList{"AlertBox: You have the latest version"});
    EXPECT_EQ(observer.events, (QStringList{"started", "latest", "before", "after", "finished ok"}));

    shown.clear();
    observer.events.clear();
    Check(true);
    EXPECT_TRUE(shown.isEmpty());
    // With no window there is no "before" and "after" pair.
    EXPECT_EQ(observer.events, (QStringList{"started", "latest", "finished ok"}));
}

TEST_F(UpdateCheck, FailuresGiveAnAlertWhenTheUserAskedAndALogLineOtherwise)
{
    // The oversized body would offer version 9.0 if it were read. Its notes alone fill the limit,
    // so the JSON around them pushes it over, and the test can tell a refusal from a parsed feed.
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        bool dead;
    } cases[] = {
        {"404", 404, "{}", false},
        {"garbage", 200, "<html>not a feed</html>", false},
        {"oversized", 200, "{\"version\":\"9.0\",\"notes\":\"" + QByteArray(UpdateManager::FEED_SIZE_LIMIT, 'x') + "\"}", false},
        {"dead server", 200, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.Respond(c.status, c.body);
        // This case has to stay last: the server listens from its constructor and is not reopened.
        // The feed link keeps the old port, so the connection itself fails.
        if (c.dead)
            server.Close();
        for (const bool automatic : {false, true})
        {
            shown.clear();
            observer.events.clear();
            Testing::LogCapture log;
            Check(automatic);
            // The log line is expected in both modes; the alert below appears just for the user's
            // check.
            EXPECT_TRUE(log.Count("Update check failed") > 0);
            EXPECT_EQ(observer.events.last(), "finished failed");
            EXPECT_FALSE(observer.events.contains("found 9.0"));
            if (automatic)
                EXPECT_TRUE(shown.isEmpty());
            else
            {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_TRUE(shown.front().startsWith("AlertBox: Could not check for updates")) << shown.front().toStdString();
            }
        }
    }
}

TEST_F(UpdateCheck, HideWindowsClosesTheDialogAsLater)
{
    server.Respond(200, R"({"version":"5.0","url":"https://lumetra.example/download","notes":"Faster start.\nA new look for the settings."})");
    QWidget* seen = nullptr;
    // No responder: the dialog really shows; hiding it ends its run.
    QTimer poll;
    // The timer fires inside the dialog's own event loop, the one place where the test can act
    // while the check is blocked in it. `seen` makes it act once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !seen)
        {
            seen = modal;
            // For looking at it: its picture into $LUMETRA_SCREENSHOT_DIR when that is set.
            if (const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR"); !folder.isEmpty())
                modal->grab().save(QString::fromLocal8Bit(folder) + "/update-dialog.png");
            UpdateManager::GetCurrentUpdateManager()->HideWindows();
        }
    });
    poll.start(20);
    UpdateManager::CheckForUpdates(nullptr, &context, true, [] { return nullptr; }, {&observer});
    ASSERT_TRUE(QTest::qWaitFor([] { return !UpdateManager::GetCurrentUpdateManager(); }, 10000));
    ASSERT_NE(seen, nullptr);
    // Closing the dialog this way is not a failure: the check still finishes ok.
    EXPECT_EQ(observer.events, (QStringList{"started", "found 5.0", "before", "after", "finished ok"}));
    EXPECT_TRUE(urls.opened.isEmpty());
}

TEST_F(UpdateCheck, OneCheckAtATimeAndNoneWhenUpdatesAreSwitchedOff)
{
    server.Respond(200, R"({"version":"2.0"})");
    UpdateManager::CheckForUpdates(nullptr, &context, true, [] { return nullptr; }, {&observer});
    // Dropped because the first check is registered as soon as its constructor runs; its observer
    // gets no second "started".
    UpdateManager::CheckForUpdates(nullptr, &context, true, [] { return nullptr; }, {&observer});
    ASSERT_TRUE(QTest::qWaitFor([] { return !UpdateManager::GetCurrentUpdateManager(); }, 10000));
    EXPECT_EQ(observer.events.count("started"), 1);
    EXPECT_EQ(server.RequestLines().size(), 1);

    UpdateManager::SetServicesForTests({Customization("IsUpdatesDisabled=true\n"), links});
    UpdateManager::CheckForUpdates(nullptr, &context, false, [] { return nullptr; }, {&observer});
    // Needs no wait: with updates switched off CheckForUpdates returns before a manager is
    // created. The unchanged count below shows that the observer was not told either.
    EXPECT_EQ(UpdateManager::GetCurrentUpdateManager(), nullptr);
    EXPECT_EQ(observer.events.count("started"), 1);
}

// The user's request while a scheduled check waits for the feed is answered by that check: the
// latest version is said, with one request to the feed.
TEST_F(UpdateCheck, TheUsersRequestDuringAScheduledCheckIsAnswered)
{
    server.Respond(200, R"({"version":"2.0"})");
    Util::ScopedModalResponder responder([this](const Util::ModalRequest& request) {
        shown << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    UpdateManager::CheckForUpdates(nullptr, &context, true, [] { return nullptr; }, {&observer});
    // No event loop runs between the two calls, so the reply cannot have been handled yet. The
    // first check turns from scheduled to user-requested and therefore shows the alert.
    UpdateManager::CheckForUpdates(nullptr, &context, false, [] { return nullptr; }, {&observer});
    ASSERT_TRUE(QTest::qWaitFor([] { return !UpdateManager::GetCurrentUpdateManager(); }, 10000));
    EXPECT_EQ(shown, QStringList{"You have the latest version"});
    EXPECT_EQ(observer.events, (QStringList{"started", "latest", "before", "after", "finished ok"}));
    EXPECT_EQ(server.RequestLines().size(), 1);
}

// The program ends while the feed is awaited: the context's owner has already destroyed the
// observers, so the check that goes with the context tells them nothing and shows nothing.
TEST_F(UpdateCheck, ACheckThatDiesWithItsContextWhileWaitingTellsNobody)
{
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    links->links[URLKeys::CHECK_FOR_UPDATES_URL] = QStringLiteral("http://127.0.0.1:%1/feed").arg(silent.serverPort());
    Util::ScopedModalResponder responder([this](const Util::ModalRequest& request) {
        shown << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    for (const bool automatic : {true, false})
    {
        SCOPED_TRACE(automatic);
        observer.events.clear();
        // Hides the fixture's context, so that the test can destroy this one in the middle of the
        // check.
        auto context = std::make_unique<QObject>();
        UpdateManager::CheckForUpdates(nullptr, context.get(), automatic, [] { return nullptr; }, {&observer});
        // Waits until the connection has reached the server, so the check is destroyed with a
        // request truly under way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 10000));
        context.reset();
        // Gives queued events time to run, so a late callback or window would show up in the
        // checks below.
        QTest::qWait(50);
        EXPECT_EQ(observer.events, QStringList{"started"});
        EXPECT_TRUE(shown.isEmpty());
        // Takes the old connection out of the queue; otherwise the next round's wait would succeed
        // at once on it.
        delete silent.nextPendingConnection();
    }
}

TEST_F(UpdateCheck, TheCheckGoesWithItsContext)
{
    server.Respond(200, R"({"version":"2.0"})");
    auto context = std::make_unique<QObject>();
    UpdateManager::CheckForUpdates(nullptr, context.get(), true, [] { return nullptr; }, {&observer});
    ASSERT_NE(UpdateManager::GetCurrentUpdateManager(), nullptr);
    context.reset();
    // Holds without running the event loop, because deleting the context deletes its child manager
    // at once and the destructor clears the pointer.
    EXPECT_EQ(UpdateManager::GetCurrentUpdateManager(), nullptr);
}
}

#include "UpdateManagerTests.moc"
