/*
 * Checks that a stored grant outlives the process that obtained it. The test writes the fake
 * service's addresses into a product store, signs in through that store in this process, then runs
 * the probe program twice on the same two store names and reads what it prints. The first run has
 * to be signed in without a browser; the second, after SignOut here, has to be signed out. The
 * error output of both runs is gathered in one log, which is searched for secrets at the end.
 */
#include "../SocialProtocolRig.h"

#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Social/SocialProtocolFactory.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;

const char APPLICATION_STORE[] = "RestartApplication";
const char PRODUCT_STORE[] = "RestartProduct";

// Runs the probe on this process's home while this process keeps serving the fake.
QByteArray RunProbe(QByteArray* log)
{
    QProcess probe;
    probe.start(QStringLiteral(SOCIAL_PROTOCOL_PROBE), {APPLICATION_STORE, PRODUCT_STORE});
    // The text returned on failure holds none of the expected answers, so the caller's checks fail
    // and print it as the reason.
    if (!probe.waitForStarted(10000))
        return "not started";
    (void)QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 60000);
    *log += probe.readAllStandardError();
    // When the 60 s are over this is whatever was printed so far, and the QProcess destructor
    // kills a probe that still runs.
    return probe.readAllStandardOutput();
}

TEST(SocialProtocolRestart, ASecondProcessIsSignedInFromTheStoredGrantUntilTheFirstSignsOut)
{
    SocialProtocolRig rig;
    {
        // The product store points the service at the fake, as a test profile would.
        const Korvel::Testing::SettingsStores stores(APPLICATION_STORE, PRODUCT_STORE);
        const Rv::SocialServiceConfig config = rig.Config("YouTube");
        // The upload address is not among the keys, as neither process uploads here.
        const std::pair<const char*, std::string> keys[] = {
            {"AuthUrl", config.authUrl},         {"TokenUrl", config.tokenUrl},       {"ApiUrl", config.apiUrl},
            {"UserInfoUrl", config.userInfoUrl}, {"RevokeUrl", config.revokeUrl},     {"ClientId", config.clientId},
            {"ClientSecret", config.clientSecret}, {"LinkBaseUrl", config.linkBaseUrl}, {"PictureHosts", config.pictureHosts}};
        for (const auto& [key, value] : keys)
            stores.product->SetString(std::string("Settings/Social/YouTube/") + key, value);
    }
    // The first pair of stores ended with the block above, so the service settings are read
    // through a newly opened pair.
    const Korvel::Testing::SettingsStores stores(APPLICATION_STORE, PRODUCT_STORE);
    const QString accounts = Social::SocialProtocolFactory::AccountsFolder(PRODUCT_STORE);
    Rv::SocialSettings social(stores.product, std::make_shared<Social::SocialProtocolFactory>(accounts, rig.browser));
    const std::shared_ptr<Social::YoutubeProtocol> first = social.YouTubeProtocol();
    ASSERT_EQ(rig.SignInThroughBrowser(*first), RequestResult::Done);
    const QString tokenFile = accounts + "/YouTube.json";
    ASSERT_TRUE(QFile::exists(tokenFile));
    ASSERT_TRUE(tokenFile.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/Korvel/RestartProduct/"));

    QByteArray probeLog;
    const QByteArray signedIn = RunProbe(&probeLog);
    EXPECT_TRUE(signedIn.contains("authenticated=1")) << signedIn.toStdString() << probeLog.toStdString();
    // The line break ties the name to a result of 0 directly before it, in the order the probe
    // prints them.
    EXPECT_TRUE(signedIn.contains("name-result=0\nname=Ada's Channel")) << signedIn.toStdString();
    EXPECT_TRUE(signedIn.contains("browser-opened=0")) << signedIn.toStdString();
    EXPECT_EQ(rig.fake.Exchanges(), 1) << "no second sign-in";
    EXPECT_EQ(rig.fake.Renewals(), 1) << "the second process renewed its access token from the stored grant";

    first->SignOut();
    // Nothing is waited for here: the file has to be gone by the time SignOut returns.
    EXPECT_FALSE(QFile::exists(tokenFile));
    const QByteArray signedOut = RunProbe(&probeLog);
    EXPECT_TRUE(signedOut.contains("authenticated=0")) << signedOut.toStdString() << probeLog.toStdString();
    EXPECT_TRUE(signedOut.contains("browser-opened=0")) << signedOut.toStdString();

    // An empty log would pass the search for secrets below without proving anything, so it first
    // has to show a logged HTTP answer.
    EXPECT_TRUE(probeLog.contains("answered with HTTP 200")) << "the probe logged verbosely";
    for (const QString& secret : rig.fake.Secrets() + QStringList{"Bearer", "Authorization"})
        EXPECT_FALSE(probeLog.contains(secret.toUtf8())) << secret.toStdString() << " is in the probe's log";
}
}
