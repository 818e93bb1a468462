/*
 * Runs the module's update check against a local feed server and watches the window that results.
 * The fixture swaps the update manager's services for ones whose feed link points at that server.
 * A test sets the server's response, starts the check through the module, and waits until no
 * current update manager is left before judging the outcome.
 */
#include "CommonModuleFixture.h"
#include "FeedServer.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/UpdateManager.h"
#include "Korvel/Util/ModalResponder.h"

namespace
{
using namespace CommonModuleTesting;
using App::UpdateManager;

// The program's links, with the update feed at the test's server.
class FeedLinks : public App::ILinksManager
{
public:
    FeedLinks(std::shared_ptr<App::ILinksManager> links, QString feed)
        : m_links(std::move(links))
        , m_feed(std::move(feed))
    {
    }
    QString GetLink(URLKeys id) const override
    {
        // Only the feed address is replaced; other links still come from the wrapped manager.
        return id == URLKeys::CHECK_FOR_UPDATES_URL ? m_feed : m_links->GetLink(id);
    }
    bool OpenLink(URLKeys id) override { return m_links->OpenLink(id); }
    bool OpenUrl(const QString& url) override { return m_links->OpenUrl(url); }

private:
    std::shared_ptr<App::ILinksManager> m_links;
    QString m_feed;
};

class ModuleUpdateCheck : public CommonModuleFixture
{
protected:
    void SetUp() override
    {
        CommonModuleFixture::SetUp();
        // Set through a static call, so the replacement would outlast the fixture if TearDown did
        // not clear it.
        UpdateManager::SetServicesForTests(
            {container->resolve<App::ICustomizationManager>(),
             std::make_shared<FeedLinks>(container->resolve<App::ILinksManager>(), server.Address())});
    }

    void TearDown() override
    {
        // Cleared before the base tears down, because these services hold objects resolved from
        // its container.
        UpdateManager::SetServicesForTests({});
        CommonModuleFixture::TearDown();
    }

    // Used as the wait condition: a check counts as ended once there is no current update manager.
    static bool CheckEnded() { return !UpdateManager::GetCurrentUpdateManager(); }

    FeedServer server;
};

TEST_F(ModuleUpdateCheck, ANewerVersionShowsWithTheTrayBlockedAndHotkeysLockedThenReleasesBoth)
{
    server.Respond(200, R"({"version":"99.0","url":"https://lumetra.korvel.example/download"})");
    QStringList seen;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        // The counters are read while the window is up, giving "UpdateDialog trayBlocks=1
        // locked=1". After the check both must be back to zero.
        seen << QStringLiteral("%1 trayBlocks=%2 locked=%3")
                    .arg(request.objectName)
                    .arg(trayBlocker->GetBlockCount())
                    .arg(hotkeyGuard->IsLocked());
        // Accepting the window is what opens the url sent in the feed.
        return Util::ModalAnswer::Button(QDialog::Accepted);
    });
    EXPECT_TRUE(module->ProcessAction("ActionCheckForUpdates"));
    ASSERT_TRUE(QTest::qWaitFor(CheckEnded, WAIT_MS));
    EXPECT_EQ(seen, QStringList{"UpdateDialog trayBlocks=1 locked=1"});
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    EXPECT_EQ(urls.opened, QStringList{"https://lumetra.korvel.example/download"});
}

TEST_F(ModuleUpdateCheck, TheLatestVersionIsSaidWhenTheUserAsks)
{
    server.Respond(200, R"({"version":"1.0.0.0"})");
    QStringList texts;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        texts << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    module->ShowUpdatesDialog();
    ASSERT_TRUE(QTest::qWaitFor(CheckEnded, WAIT_MS));
    EXPECT_EQ(texts, QStringList{"You have the latest version"});
}

TEST_F(ModuleUpdateCheck, HideAllActiveWindowsHidesTheUpdateDialog)
{
    module->HideAllActiveWindows(); // no check: nothing happens
    server.Respond(200, R"({"version":"99.0"})");
    QString shown;
    QTimer poll;
    // A timer still fires while the window blocks in its own modal loop, so it can act from
    // within. The test on the empty string lets the body run just once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (shown.isEmpty() && modal && modal->isVisible())
        {
            shown = modal->objectName();
            EXPECT_EQ(trayBlocker->GetBlockCount(), 1);
            module->HideAllActiveWindows();
        }
    });
    poll.start(20);
    module->ShowUpdatesDialog();
    // Hiding the window must also end the check; otherwise this wait runs out and the tray stays
    // blocked.
    ASSERT_TRUE(QTest::qWaitFor(CheckEnded, WAIT_MS));
    EXPECT_EQ(shown, "UpdateDialog");
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    EXPECT_TRUE(urls.opened.isEmpty());
}

// The check's window waits while the settings dialog holds outside requests back, and shows
// after it closed.
TEST_F(ModuleUpdateCheck, TheResultWaitsForTheSettingsDialog)
{
    server.Respond(200, R"({"version":"99.0"})");
    QStringList order;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        order << request.objectName;
        return Util::ModalAnswer::Button(QDialog::Rejected);
    });
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           module->ShowUpdatesDialog();
                           // Leaves the feed's answer time to arrive while the settings dialog is
                           // open. A window shown too early would put "UpdateDialog" ahead of
                           // "settings closed" in the list.
                           QTest::qWait(500);
                           order << "settings closed";
                           dialog->reject();
                       });
    ASSERT_TRUE(QTest::qWaitFor(CheckEnded, WAIT_MS));
    EXPECT_EQ(order, (QStringList{"settings closed", "UpdateDialog"}));
}
}
