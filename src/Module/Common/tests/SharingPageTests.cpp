// The Sharing page of the settings dialog: the account rows and the YouTube disclaimer, signing
// in and out from a row, and a dialog that opens and closes without touching the settings.

#include "PagesTestSupport.h"
#include "SharingRowSupport.h"

#include "SettingsDialog/Widgets/Social/SocialTabWidget.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Sharing/AuthWidget.h"
#include "Korvel/Rv/Sharing/ServiceProtocol.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "Sharing/Testing/ScriptedSocialProtocol.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <map>

namespace
{
using namespace CommonModuleTesting;
using Korvel::Rv::Service::Sharing::ServiceProtocol;
using Korvel::Rv::UI::AuthWidget;
using Korvel::Rv::UI::SocialTabWidget;
using SharingTesting::ScriptedSocialProtocol;

// One scripted object fills both parts of the ServiceProtocol, so what the page does through
// either part shows up in the same object.
ServiceProtocol Faces(const std::shared_ptr<ScriptedSocialProtocol>& protocol)
{
    return {protocol, protocol};
}

// Keeps the scripted protocols as members, so a test can hand them to the page and afterwards read
// what the page did with them.
class SharingPage : public SettingsPageRun
{
protected:
    std::shared_ptr<ScriptedSocialProtocol> youTube = std::make_shared<ScriptedSocialProtocol>();
    std::shared_ptr<ScriptedSocialProtocol> googleDrive = std::make_shared<ScriptedSocialProtocol>();

    void SetUp() override
    {
        SettingsPageRun::SetUp();
        youTube->autoAnswer = true;
        googleDrive->autoAnswer = true;
        // Differs from the "Ann Example" expected in the YouTube row, so a page that mixed up the
        // two protocols would show the wrong name.
        googleDrive->userName = "Bob Drive";
    }

    // Gives the page the scripted protocol objects, as the settings would with clients.
    void BindScriptedProtocols(SocialTabWidget* page)
    {
        page->SetProtocols(Faces(youTube), Faces(googleDrive), container->resolve<App::ICustomizationManager>(),
                           container->resolve<App::ILookAndFeelManager>());
    }
};

// Without protocol clients (as this build's settings are) the rows hide and the dialog still
// opens; with clients both rows and the disclaimer show, YouTube first, and a row signs in and
// out at once. Neither OK nor Cancel writes anything.
TEST_F(SharingPage, RowsSignInAndOutAndTheDialogLeavesTheSettingsAsTheyWere)
{
    // Taken once before the loop, so the Cancel round and the OK round are both held against the
    // same bytes.
    const QByteArray before = ApplicationStoreFileBytes();
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    // Both rounds share the fixture's protocol objects, so each has to sign out again before it
    // ends; the next round starts from a signed-out row.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok})
    {
        // A failed ASSERT leaves only the callback, not the test; the flag is set near the
        // callback's end, so the check after the run notices a round that stopped early.
        bool shown = false;
        OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog* dialog, QWidget* widget) {
            auto* page = qobject_cast<SocialTabWidget*>(widget);
            ASSERT_TRUE(page);
            auto* youTubeRow = page->findChild<AuthWidget*>("youTubeAuth");
            auto* driveRow = page->findChild<AuthWidget*>("googleDriveAuth");
            auto* disclaimer = page->findChild<QLabel*>("youtubeDisclaimer");
            // The settings' own clients decide first.
            auto social = container->resolve<Rv::SocialSettings>();
            // The expected visibility is taken from the settings themselves, so these checks hold
            // with or without a client.
            const bool youTubeClient = Rv::Service::Sharing::YouTubeProtocolOf(*social).IsAvailable();
            EXPECT_EQ(youTubeRow->isVisible(), youTubeClient);
            EXPECT_EQ(disclaimer->isVisible(), youTubeClient);
            EXPECT_EQ(driveRow->isVisible(), Rv::Service::Sharing::GoogleDriveProtocolOf(*social).IsAvailable());

            BindScriptedProtocols(page);
            // Showing rows only marks the layout as outdated; activating it places them now, so
            // the y() comparisons below don't read old positions.
            page->layout()->activate();
            EXPECT_TRUE(youTubeRow->isVisible());
            EXPECT_TRUE(driveRow->isVisible());
            EXPECT_TRUE(disclaimer->isVisible());
            EXPECT_LT(youTubeRow->y(), driveRow->y());
            EXPECT_LT(driveRow->y(), disclaimer->y());
            const auto [disclaimerText, links] = Shown(disclaimer->text());
            const QString product = QString::fromStdString(
                container->resolve<App::ICustomizationManager>()->GetProductNameWithOrganization());
            EXPECT_TRUE(disclaimerText.startsWith("Exporting to YouTube via " + product + " signifies your agreement"))
                << disclaimerText.toStdString();
            for (const QString& link : links)
                EXPECT_TRUE(link.startsWith("https://") || link.startsWith("http://")) << link.toStdString();
            // value(0) gives an empty string for an empty list instead of asserting. The list
            // isn't cleared between rounds, so the second round reads the first round's entry
            // again.
            EXPECT_EQ(youTube->productNames.value(0), product);

            youTubeRow->findChild<QToolButton*>("loginButton")->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !StatusOf(youTubeRow).isEmpty(); }, WAIT_MS));
            EXPECT_EQ(PageOf(youTubeRow), "logoutPage");
            EXPECT_EQ(youTubeRow->findChild<QToolButton*>("logoutButton")->text(), "Sign Out...");
            EXPECT_EQ(StatusOf(youTubeRow), "You are signed in as Ann Example");
            EXPECT_EQ(PageOf(driveRow), "loginPage");
            if (!folder.isEmpty())
                dialog->grab().save(QDir(folder).filePath(QStringLiteral("settings-page-sharing.png")));

            QStringList asked;
            {
                // The responder has to exist before the click, because the question is answered
                // while click() is still running. The block ends its life before the dialog's own
                // button is clicked.
                Util::ScopedModalResponder responder(
                    [&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
                        asked << request.objectName;
                        return Util::ModalAnswer::ByButtonText("Sign Out");
                    });
                youTubeRow->findChild<QToolButton*>("logoutButton")->click();
            }
            EXPECT_EQ(asked, QStringList{"logoutConfirmDialog"});
            EXPECT_FALSE(youTube->authenticated);
            EXPECT_EQ(PageOf(youTubeRow), "loginPage");
            shown = true;
            ClickDialogButton(dialog, button);
        });
        EXPECT_TRUE(shown);
        // Lets the event loop run, so a delayed write to the store would reach the file before the
        // comparison.
        QTest::qWait(200);
        EXPECT_EQ(ApplicationStoreFileBytes(), before);
    }
}

// Supplies a product name full of characters that rich text or placeholder replacement would
// alter.
class NamedCustomization : public App::CustomizationManager
{
public:
    NamedCustomization() : App::CustomizationManager("NoCustomizationInTests.ini") {}
    // Unescaped, the tags would vanish from the shown text; with chained QString::arg calls, the
    // "%2" could be replaced by a later argument.
    std::string GetProductNameWithOrganization() const override { return "<i>Korvel</i> & %2 \"Lumetra\""; }
};

// Answers from a map the test fills; an id that isn't in it gives an empty address.
class FixedLinks : public App::ILinksGenerator
{
public:
    QString GetLink(Korvel::URLKeys id) const override { return links.value(int(id)); }
    QMap<int, QString> links;
};

// The product name and the three addresses come from outside the translation: each shows as it
// is, a "%2" in the name stays, and only web addresses become links.
TEST(SharingPageDisclaimer, ShowsTheProductNameAsTypedAndLinksOnlyToWebAddresses)
{
    SocialTabWidget page(nullptr);
    auto* disclaimer = page.findChild<QLabel*>("youtubeDisclaimer");
    auto links = std::make_shared<FixedLinks>();
    // The first address carries quotes that could end an href attribute early, the second has a
    // scheme that must not become a link, and the third is ordinary.
    links->links = {{70, "https://policies.google.com/privacy?hl=en&x=\"y\""},
                    {71, "javascript:alert(1)"},
                    {72, "https://myaccount.google.com/permissions"}};
    auto youTube = std::make_shared<ScriptedSocialProtocol>();
    // Without both collaborators the disclaimer stays empty.
    page.Retranslate();
    EXPECT_TRUE(disclaimer->text().isEmpty());
    page.SetLinksGenerator(links);
    page.SetProtocols(Faces(youTube), Faces(std::make_shared<ScriptedSocialProtocol>()),
                      std::make_shared<NamedCustomization>(), std::make_shared<Korvel::Testing::FakeLookAndFeel>());
    page.Retranslate();
    const auto [text, hrefs] = Shown(disclaimer->text());
    EXPECT_TRUE(text.startsWith("Exporting to YouTube via <i>Korvel</i> & %2 \"Lumetra\" signifies your agreement to "
                                "Google Privacy Policy"))
        << text.toStdString();
    // Three addresses go in and two links come out, in order: the quotes return as %22 and the
    // script address is dropped.
    EXPECT_EQ(hrefs, (QStringList{"https://policies.google.com/privacy?hl=en&x=%22y%22",
                                  "https://myaccount.google.com/permissions"}));
    // Looks at the raw rich text, so the refused address may not remain there even outside a link.
    EXPECT_FALSE(disclaimer->text().contains("javascript"));
    // The protocol gets the name unescaped, and exactly once although Retranslate ran twice.
    EXPECT_EQ(youTube->productNames, QStringList{"<i>Korvel</i> & %2 \"Lumetra\""});
    EXPECT_TRUE(page.ValidateSettings());
}

// A service without a protocol client has no row; the other keeps its own.
TEST(SharingPageRows, AServiceWithoutClientHidesItsRowOnly)
{
    SocialTabWidget page(nullptr);
    page.resize(600, 400);
    // A child of a hidden window reports isVisible() as false, so the page has to be shown for the
    // checks below to tell a hidden row from a visible one.
    page.show();
    auto customization = std::make_shared<NamedCustomization>();
    auto lookAndFeel = std::make_shared<Korvel::Testing::FakeLookAndFeel>();
    // A default-constructed ServiceProtocol stands for a service without a client.
    page.SetProtocols(ServiceProtocol(), Faces(std::make_shared<ScriptedSocialProtocol>()), customization, lookAndFeel);
    EXPECT_FALSE(page.findChild<AuthWidget*>("youTubeAuth")->isVisible());
    // The disclaimer belongs to YouTube and hides together with its row.
    EXPECT_FALSE(page.findChild<QLabel*>("youtubeDisclaimer")->isVisible());
    EXPECT_TRUE(page.findChild<AuthWidget*>("googleDriveAuth")->isVisible());
    // A null customization manager is refused with an exception; EXPECT_THROW also accepts types
    // derived from std::logic_error.
    EXPECT_THROW(page.SetProtocols(ServiceProtocol(), ServiceProtocol(), nullptr, lookAndFeel), std::logic_error);
}
}
