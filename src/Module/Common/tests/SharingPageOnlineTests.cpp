// The Sharing page with the program's own clients of the online services, pointed at the fake
// services through the product store: signing in through the browser and the loopback listener,
// signing out, and a refused sign-in.

#include "PagesTestSupport.h"
#include "SharingRowSupport.h"

#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/Rv/Sharing/AuthWidget.h"
#include "Korvel/Rv/Sharing/KorvelCloud/KorvelCloudAuthLogic.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Lumetra/Testing/FakeOnlineServices.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace
{
using namespace CommonModuleTesting;
using Korvel::Rv::UI::AuthWidget;
using Lumetra::Testing::FakeOnlineServices;

// Plays the user's browser: the sign-in page is answered by the fake service as `how` says, and
// the browser then follows the service's answer back to the client's loopback listener.
class SignInBrowser : public QObject
{
    Q_OBJECT
public:
    explicit SignInBrowser(FakeOnlineServices& services) : m_services(services) {}

    FakeOnlineServices::Authorization how;
    QList<QUrl> opened;

public slots:
    void open(const QUrl& address)
    {
        opened << address;
        // The client waits for the browser outside of its own call, as with a real browser.
        QTimer::singleShot(0, this, [this, address] {
            const QUrl back = m_services.Authorize(address, how);
            if (!back.isValid())
                return;
            QNetworkReply* reply = m_network.get(QNetworkRequest(back));
            connect(reply, &QNetworkReply::finished, this, [this, reply] {
                ++visitsBack;
                reply->deleteLater();
            });
        });
    }

public:
    int visitsBack = 0;

private:
    FakeOnlineServices& m_services;
    QNetworkAccessManager m_network;
};

// The settings dialog of the program's own container, whose clients reach the fake services and
// keep their sign-ins in a data folder of this test only.
class SharingPageOnline : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        productStoreBefore = FileBytes(ProductStoreFile());
        {
            QSettings store(ProductStoreFile(), QSettings::IniFormat);
            for (const QString service : {"YouTube", "GoogleDrive", "KorvelCloud"})
            {
                const QString prefix = "Settings/Social/" + service + "/";
                const bool cloud = service == "KorvelCloud";
                store.setValue(prefix + "AuthUrl", fake.Address("/oauth/auth"));
                store.setValue(prefix + "TokenUrl", fake.Address("/oauth/token"));
                store.setValue(prefix + "UserInfoUrl", fake.Address("/oauth/userinfo"));
                store.setValue(prefix + "RevokeUrl", fake.Address(cloud ? "/cloud/auth/logout" : "/oauth/revoke"));
                store.setValue(prefix + "ClientId", FakeOnlineServices::CLIENT_ID);
                store.setValue(prefix + "ClientSecret", FakeOnlineServices::CLIENT_SECRET);
                store.setValue(prefix + "PictureHosts", "127.0.0.1");
                store.setValue(prefix + "ApiUrl", fake.Address(service == "YouTube"       ? "/youtube/v3"
                                                               : service == "GoogleDrive" ? "/drive/v3"
                                                                                          : "/cloud"));
            }
        }
        SettingsPageRun::SetUp();
        QDesktopServices::setUrlHandler("http", &browser, "open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("http");
        SettingsPageRun::TearDown();
        QFile store(ProductStoreFile());
        if (productStoreBefore.isEmpty())
            store.remove();
        else if (store.open(QIODevice::WriteOnly | QIODevice::Truncate))
            store.write(productStoreBefore);
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // The sign-in files the clients keep, by file name.
    QStringList TokenFiles() const
    {
        QStringList files;
        QDirIterator it(dataHome.path(), {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QFileInfo(it.next()).fileName();
        return files;
    }

    // Clicks the row's sign-in and waits until the browser came back to the program and, when
    // the user agreed, the row names the account.
    void SignIn(AuthWidget* row)
    {
        const int visits = browser.visitsBack;
        row->findChild<QToolButton*>("loginButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.visitsBack > visits; }, WAIT_MS));
        if (!browser.how.denied)
        {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !StatusOf(row).isEmpty(); }, WAIT_MS));
        }
        QTest::qWait(50);
    }

    // Clicks the row's sign-out and agrees to the question; gives the names of the questions asked.
    static QStringList SignOut(AuthWidget* row)
    {
        QStringList asked;
        Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
            asked << request.objectName;
            return Util::ModalAnswer::ByButtonText("Sign Out");
        });
        row->findChild<QToolButton*>("logoutButton")->click();
        return asked;
    }

    QTemporaryDir dataHome;
    QByteArray savedDataHome;
    QByteArray productStoreBefore;
    FakeOnlineServices fake;
    SignInBrowser browser{fake};
};

// YouTube through the browser and back to the program: the row names the channel; signing out
// after the question removes the sign-in file; OK leaves the application store as it was.
TEST_F(SharingPageOnline, YouTubeSignsInThroughTheBrowserAndOutAgain)
{
    const QByteArray before = ApplicationStoreFileBytes();
    bool shown = false;
    OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* row = page->findChild<AuthWidget*>("youTubeAuth");
        ASSERT_TRUE(row && row->isVisible());
        EXPECT_EQ(PageOf(row), "loginPage");
        // The disclaimer links to the three addresses of the program's customization.
        auto* disclaimer = page->findChild<QLabel*>("youtubeDisclaimer");
        ASSERT_TRUE(disclaimer && disclaimer->isVisible());
        EXPECT_EQ(Shown(disclaimer->text()).second,
                  (QStringList{"https://policies.google.com/privacy", "https://www.youtube.com/t/terms",
                               "https://myaccount.google.com/permissions"}));
        SignIn(row);
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_TRUE(browser.opened.first().toString().startsWith(fake.Address("/oauth/auth")));
        EXPECT_EQ(PageOf(row), "logoutPage");
        EXPECT_EQ(row->findChild<QToolButton*>("logoutButton")->text(), "Sign Out...");
        EXPECT_EQ(StatusOf(row), "You are signed in as " + fake.CurrentAccount().channelTitle);
        EXPECT_EQ(TokenFiles(), QStringList{"YouTube.json"});
        const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog->grab().save(QDir(folder).filePath(QStringLiteral("settings-page-sharing-online.png")));

        EXPECT_EQ(SignOut(row), QStringList{"logoutConfirmDialog"});
        EXPECT_EQ(PageOf(row), "loginPage");
        EXPECT_EQ(TokenFiles(), QStringList());
        EXPECT_TRUE(QTest::qWaitFor([&] { return fake.RevokedTokens().size() == 1; }, WAIT_MS));
        shown = true;
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(shown);
    QTest::qWait(200);
    EXPECT_EQ(ApplicationStoreFileBytes(), before);
}

// Each Google row signs in through its own client, and a sign-in the user refuses in the
// browser leaves the row signed out.
TEST_F(SharingPageOnline, EachGoogleRowSignsInAndARefusedSignInLeavesItSignedOut)
{
    struct Case
    {
        const char* row;
        const char* file;
        bool denied;
    };
    for (const Case& c : {Case{"googleDriveAuth", "GoogleDrive.json", true}, Case{"googleDriveAuth", "GoogleDrive.json", false},
                          Case{"youTubeAuth", "YouTube.json", true}})
    {
        SCOPED_TRACE(std::string(c.row) + (c.denied ? " refused" : " granted"));
        browser.how.denied = c.denied;
        OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            auto* row = page->findChild<AuthWidget*>(c.row);
            ASSERT_TRUE(row && row->isVisible());
            SignIn(row);
            EXPECT_EQ(PageOf(row), c.denied ? "loginPage" : "logoutPage");
            EXPECT_EQ(TokenFiles().contains(c.file), !c.denied);
            if (!c.denied)
            {
                EXPECT_EQ(row->findChild<QToolButton*>("logoutButton")->text(), "Sign Out...");
                EXPECT_EQ(StatusOf(row), "You are signed in as " + fake.CurrentAccount().name);
            }
            ClickDialogButton(dialog, QDialogButtonBox::Cancel);
        });
    }
}

// The Korvel Cloud login logic, over the program's client, signs in with the machine's identifier
// and out again; a refused sign-in leaves it signed out.
TEST_F(SharingPageOnline, KorvelCloudSignsInThroughTheProgramsClientAndARefusalLeavesItSignedOut)
{
    using Rv::Service::Sharing::AbstractAuthLogic;
    using Rv::Service::Sharing::KorvelCloud::KorvelCloudAuthLogic;
    KorvelCloudAuthLogic logic(container->resolve<Rv::SocialSettings>(), container->resolve<App::IHardwareIdSource>());
    QList<AbstractAuthLogic::UserState> states;
    QObject::connect(&logic, &AbstractAuthLogic::UserStateUpdated,
                     [&](AbstractAuthLogic::UserState state) { states << state; });

    // A refusal changes no state, so nothing is announced.
    fake.Server().InjectFault("POST", "/cloud/auth", Lumetra::Testing::Fault::WithStatus(403));
    logic.LogIn();
    const auto cloudSignInsSent = [&] {
        return std::count_if(fake.Server().Requests().begin(), fake.Server().Requests().end(),
                             [](const Lumetra::Testing::HttpRequest& request) { return request.path == "/cloud/auth"; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudSignInsSent() == 1; }, WAIT_MS));
    QTest::qWait(200);
    EXPECT_FALSE(logic.IsLoggedIn());
    EXPECT_EQ(states, QList<AbstractAuthLogic::UserState>());
    EXPECT_EQ(TokenFiles(), QStringList());

    logic.LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !states.isEmpty(); }, WAIT_MS));
    EXPECT_EQ(states, QList<AbstractAuthLogic::UserState>{AbstractAuthLogic::LoggedIn});
    EXPECT_TRUE(logic.IsLoggedIn());
    ASSERT_EQ(fake.CloudSignIns().size(), 1);
    EXPECT_FALSE(fake.CloudSignIns().first().value("HUID").toString().isEmpty());
    EXPECT_EQ(TokenFiles(), QStringList{"KorvelCloud.json"});

    logic.LogOut();
    EXPECT_FALSE(logic.IsLoggedIn());
    EXPECT_EQ(TokenFiles(), QStringList());
}

// The Korvel Cloud account signs in by itself at its first share: its row shows only while it is
// signed in, and signs it out after the question.
TEST_F(SharingPageOnline, KorvelCloudRowShowsWhileSignedInAndSignsOut)
{
    bool shown = false;
    OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* row = page->findChild<AuthWidget*>("korvelCloudAuth");
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->isVisible()) << "signed out: nothing to offer";
        shown = true;
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    ASSERT_TRUE(shown);

    Rv::Service::Sharing::KorvelCloud::KorvelCloudAuthLogic logic(container->resolve<Rv::SocialSettings>(),
                                                                   container->resolve<App::IHardwareIdSource>());
    logic.LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic.IsLoggedIn(); }, WAIT_MS));
    shown = false;
    OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* row = page->findChild<AuthWidget*>("korvelCloudAuth");
        ASSERT_TRUE(row && row->isVisible());
        EXPECT_EQ(PageOf(row), "logoutPage");
        EXPECT_EQ(SignOut(row), QStringList{"logoutConfirmDialog"});
        EXPECT_FALSE(logic.IsLoggedIn());
        EXPECT_EQ(TokenFiles(), QStringList());
        EXPECT_FALSE(row->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return fake.RevokedTokens().size() == 1; }, WAIT_MS));
        shown = true;
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(shown);
}

// Both account rows show their service's logo: its coloured pixels, where a missing logo leaves
// a grey box.
TEST_F(SharingPageOnline, AccountRowsShowTheirLogos)
{
    OnPage(Rv::UI::Sharing, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        for (const char* name : {"youTubeAuth", "googleDriveAuth"})
        {
            auto* logo = page->findChild<AuthWidget*>(name)->findChild<QToolButton*>("networkLogoButton");
            ASSERT_TRUE(logo);
            const QImage picture = logo->grab().toImage();
            int coloured = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    coloured += QColor(picture.pixel(x, y)).hsvSaturation() > 100
                                && QColor(picture.pixel(x, y)).value() > 100;
            EXPECT_GE(coloured, 40) << name << " " << picture.width() << "x" << picture.height();
        }
    });
}
}

#include "SharingPageOnlineTests.moc"
