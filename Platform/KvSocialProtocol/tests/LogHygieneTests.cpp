/*
 * Records everything that glog and Qt log during a full run of three protocols, then searches the
 * text for secrets. LogFile hooks into both logging systems while it exists and writes each line
 * to one file. The test drives sign-ins, failed sign-ins, token renewals, uploads and sign-outs,
 * since each of these handles tokens or codes, and reads the file only after the protocols are
 * gone.
 */
#include "SocialProtocolRig.h"

#include <QFile>
#include <QPixmap>

#include <glog/logging.h>
#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;

// Every glog line (verbose ones included) and every Qt message of its lifetime, in a file.
class LogFile : public google::LogSink
{
public:
    // The file is opened and s_current set before the handlers are installed, since a message may
    // arrive right after. Qt takes a plain function pointer, so the lambda can capture nothing and
    // finds the object through s_current; only one LogFile may exist at a time.
    explicit LogFile(const QString& path) : m_file(path), m_verbosity(FLAGS_v)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append);
        s_current = this;
        FLAGS_v = 100;
        google::AddLogSink(this);
        m_previousHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            s_current->Write(text.toUtf8());
        });
    }
    ~LogFile() override
    {
        // Both sources are detached before s_current is cleared; a Qt message arriving in between
        // would otherwise go through a null pointer.
        qInstallMessageHandler(m_previousHandler);
        google::RemoveLogSink(this);
        FLAGS_v = m_verbosity;
        s_current = nullptr;
    }

    void send(google::LogSeverity severity, const char* full, const char* base, int line, const struct ::tm* time,
              const char* message, size_t length) override
    {
        // The length is passed on because glog does not promise that `message` ends with a null
        // character.
        Write(QByteArray(google::GetLogSeverityName(severity)) + " " + base + ":" + QByteArray::number(line) + "] " +
              QByteArray(message, int(length)));
    }

    // Reads through a second handle while the first stays open for writing, which works because
    // Write flushes after each line.
    QByteArray Text() const
    {
        QFile file(m_file.fileName());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    void Write(const QByteArray& line)
    {
        m_file.write(line + "\n");
        m_file.flush();
    }

    static LogFile* s_current;
    QFile m_file;
    int m_verbosity;
    QtMessageHandler m_previousHandler = nullptr;
};
LogFile* LogFile::s_current = nullptr;

TEST(SocialProtocolLog, AVerboseRunLogsNoTokenCodeVerifierSecretOrMachineId)
{
    SocialProtocolRig rig;
    // Declared after the rig and therefore destroyed first, while the folder holding the log file
    // still exists.
    LogFile log(rig.home.path() + "/verbose.log");
    {
        // The inner scope destroys the protocols before the text is read, so whatever they log on
        // destruction is searched too.
        Social::YoutubeProtocol youTube(rig.Setup("YouTube"));
        Social::GoogleDriveProtocol drive(rig.Setup("GoogleDrive"));
        Social::KorvelCloudProtocol cloud(rig.Setup("KorvelCloud"));
        ASSERT_EQ(rig.SignInThroughBrowser(youTube), RequestResult::Done);
        ASSERT_EQ(rig.SignInThroughBrowser(drive), RequestResult::Done);
        // The request with another state is ignored; the sign-in ends at its time limit.
        youTube.SetSignInTimeout(std::chrono::milliseconds(1500));
        ASSERT_EQ(rig.SignInThroughBrowser(youTube, {true, false, false}), RequestResult::Error);
        ASSERT_EQ(rig.SignInThroughBrowser(drive, {false, true, false}), RequestResult::Error);
        AnswerLog<int> cloudSignIn;
        cloudSignIn.Issued(cloud.SignIn({{"HUID", "5f0c2e7d9a41b3c8e6f1a2b4c5d6e7f80912a3b4c5d6e7f8091a2b3c4d5e6f70"}},
                                        cloudSignIn.Callback<>()));
        ASSERT_TRUE(cloudSignIn.WaitFor(1));

        rig.fake.ExpireAccessTokens();
        for (Social::OAuthProtocol* protocol : {static_cast<Social::OAuthProtocol*>(&youTube),
                                                static_cast<Social::OAuthProtocol*>(&drive)})
        {
            AnswerLog<QString> name;
            AnswerLog<QPixmap> picture;
            name.Issued(protocol->RequestUserName(name.Callback<const QString&>()));
            picture.Issued(protocol->RequestUserPicture(picture.Callback<const QPixmap&>()));
            ASSERT_TRUE(name.WaitFor(1) && picture.WaitFor(1));
            EXPECT_EQ(name.answers.first().result, RequestResult::Done);
        }
        // Uploads to each service, the two OAuth ones with a refused access token that each
        // renews in the middle of its upload.
        const QString clip = rig.home.path() + "/clip.mp4";
        {
            QFile file(clip);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(300 * 1000, 'v'));
        }
        const QMap<QString, QString> fields{{Social::GoogleDriveProtocol::FIELD_TITLE, "clip.mp4"},
                                            {Social::GoogleDriveProtocol::FIELD_MIME_TYPE, "video/mp4"},
                                            {Social::YoutubeProtocol::FIELD_TITLE, "clip"}};
        // Taken after the renewals caused by the name and picture requests, so that the difference
        // counts only those of the uploads.
        const int renewalsBefore = rig.fake.Renewals();
        rig.fake.ExpireAccessTokens();
        AnswerLog<Social::Ability::DefaultSharingResult> uploads;
        AnswerLog<Social::KorvelCloudSharingResult> cloudUpload;
        const auto progress = [](RequestId, int) {};
        uploads.Issued(youTube.UploadVideo(clip, fields, uploads.Callback<const Social::Ability::DefaultSharingResult&>(),
                                           progress));
        uploads.Issued(drive.UploadFile(clip, fields, uploads.Callback<const Social::Ability::DefaultSharingResult&>(),
                                        progress));
        cloudUpload.Issued(
            cloud.UploadVideo(clip, fields, cloudUpload.Callback<const Social::KorvelCloudSharingResult&>(), progress));
        ASSERT_TRUE(uploads.WaitFor(2, 30000) && cloudUpload.WaitFor(1, 30000));
        for (const auto& upload : uploads.answers)
            EXPECT_EQ(upload.result, RequestResult::Done);
        EXPECT_EQ(cloudUpload.answers.first().result, RequestResult::Done);
        EXPECT_GE(rig.fake.Renewals(), renewalsBefore + 2) << "each OAuth upload renewed its token";

        youTube.SignOut();
        drive.SignOut();
        cloud.SignOut();
        // One withdrawal for each of the three services; waiting for them puts these exchanges,
        // which carry tokens, into the log as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.fake.RevokedTokens().size() == 3; }, 5000));
    }

    const QByteArray text = log.Text();
    // An empty or quiet log would pass every search below, so this first proves that requests were
    // logged. The minimum number of secrets guards the other side in the same way.
    EXPECT_TRUE(text.contains("answered with HTTP 200")) << "the run was logged verbosely";
    QStringList secrets = rig.fake.Secrets();
    ASSERT_GE(secrets.size(), 12);
    // Header and parameter names are searched for as well, which catches a logged header or
    // request body even if its value is cut short or encoded.
    secrets << "Bearer" << "Authorization" << "code_verifier" << "code_challenge";
    for (const QString& secret : secrets)
        EXPECT_FALSE(text.contains(secret.toUtf8())) << secret.toStdString() << " is in the log:\n"
                                                     << text.toStdString();
}
}
