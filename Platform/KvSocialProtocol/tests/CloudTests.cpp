/*
 * Checks the cloud protocol's sign-in, which sends a derived machine id instead of going through a
 * browser. The first test follows one session from sign-in to sign-out and inspects the single
 * request sent, the permissions of the stored session and its withdrawal. The second covers
 * sign-ins that must fail, some before any request is made and some through the server.
 */
#include "SocialProtocolRig.h"

#include "Korvel/App/HardwareIdSource.h"
#include "Korvel/App/MemorySettingsManager.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;

// Recognisable in a request body, so that the test can tell the raw id from the one derived from
// it.
const char RAW_MACHINE_ID[] = "4c1a5e0f9b2d4e7a8c3f6b1d0e9a7c52";

// The machine id of this program, as the login logic takes it from the hardware-id source.
QString DerivedMachineId(const QString& folder)
{
    const QString path = folder + "/machine-id";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(RAW_MACHINE_ID) + "\n");
    // Closed before the source reads the path, so that the buffered bytes are in the file by then.
    file.close();
    App::HardwareIdSource source(std::make_shared<App::MemorySettingsManager>(), {path});
    return QString::fromStdString(source.GetHardwareID());
}

TEST(SocialProtocolCloud, SignInSendsExactlyOneHuidTheDerivedIdAndKeepsTheSessionPrivately)
{
    SocialProtocolRig rig;
    const QString huid = DerivedMachineId(rig.home.path());
    Social::KorvelCloudProtocol protocol(rig.Setup("KorvelCloud"));
    EXPECT_FALSE(protocol.IsAuthenticated());

    AnswerLog<int> log;
    log.Issued(protocol.SignIn({{"HUID", huid}}, log.Callback<>()));
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.answers.first().result, RequestResult::Done);
    EXPECT_TRUE(log.wellTimed);
    EXPECT_TRUE(protocol.IsAuthenticated());

    ASSERT_EQ(rig.fake.Server().Requests().size(), 1);
    const Lumetra::Testing::HttpRequest& sent = rig.fake.Server().Requests().first();
    EXPECT_EQ(sent.path, "/cloud/auth");
    EXPECT_EQ(sent.Json().keys(), QStringList{"HUID"});
    EXPECT_EQ(sent.Json().value("HUID").toString(), huid);
    // Counted in the raw body because parsing would hide a repetition: an object with the key
    // twice still yields one key.
    EXPECT_EQ(sent.body.count("HUID"), 1);
    EXPECT_FALSE(sent.body.contains(RAW_MACHINE_ID)) << "the machine id itself never leaves the machine";
    // Readable and writable by the owner only; the folder additionally needs the owner's execute
    // bit to be entered.
    EXPECT_EQ(SocialProtocolRig::Mode(rig.TokenFile("KorvelCloud")), 0600);
    EXPECT_EQ(SocialProtocolRig::Mode(rig.AccountsFolder()), 0700);

    protocol.SignOut();
    EXPECT_FALSE(protocol.IsAuthenticated());
    EXPECT_FALSE(QFile::exists(rig.TokenFile("KorvelCloud")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.fake.RevokedTokens().size() == 1; }, 5000));
    EXPECT_TRUE(rig.fake.RevokedTokens().first().startsWith("cloud-"));
}

TEST(SocialProtocolCloud, SignInFailures)
{
    SocialProtocolRig rig;
    Social::KorvelCloudProtocol protocol(rig.Setup("KorvelCloud"));
    rig.fake.Server().InjectFault("POST", "/cloud/auth", Lumetra::Testing::Fault::WithStatus(503));
    rig.fake.Server().InjectFault("POST", "/cloud/auth", Lumetra::Testing::Fault::Dropped(), 5);
    // The first two attempts have no usable id and must fail without a request. The two with "x"
    // reach the server and meet the faults set above, an error status and dropped connections.
    const QList<QMap<QString, QString>> attempts = {{}, {{"HUID", ""}}, {{"HUID", "x"}}, {{"HUID", "x"}}};
    AnswerLog<int> log;
    for (const auto& parameters : attempts)
        log.Issued(protocol.SignIn(parameters, log.Callback<>()));
    ASSERT_TRUE(log.WaitFor(attempts.size()));
    for (const auto& answer : log.answers)
        EXPECT_EQ(answer.result, RequestResult::Error);
    // A lower bound, so that a dropped request which is sent again does not fail the test. It also
    // keeps the loop below from passing on an empty list.
    ASSERT_GE(rig.fake.Server().Requests().size(), 2);
    for (const auto& sent : rig.fake.Server().Requests())
        EXPECT_EQ(sent.Json().value("HUID").toString(), "x") << "no request without a machine id";
    EXPECT_FALSE(protocol.IsAuthenticated());

    AnswerLog<QString> name;
    name.Issued(protocol.RequestUserName(name.Callback<const QString&>()));
    ASSERT_TRUE(name.WaitFor(1));
    EXPECT_EQ(name.answers.first().result, RequestResult::Error) << "the cloud account has no name";
}
}
