// The Korvel Cloud upload logic against a scripted client: video or image, one upload at a time,
// the error kinds of failed uploads, and answers that outlive the logic.

#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudSharingLogic.h>
#include <Korvel/Testing/LogCapture.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::Rv::Service::Sharing::KorvelCloud;
using Korvel::Rv::SharingFileType;
using Record = Korvel::Social::KorvelCloudSharingResult;
using Result = Korvel::Social::RequestResult;
using SharingTesting::ScriptedSocialProtocol;
using SharingTesting::ScriptedUploads;

// Runs the upload logic against scripted collaborators and turns its two signals into plain lists
// a test can compare. A test starts an upload, sets what the script will answer, and then calls
// protocol->Deliver(), which is when the outcome reaches the logic and the lists. Nothing finishes
// before that call, so a test can look at the state in between.
class KorvelCloudUploadLogic : public testing::Test
{
protected:
    KorvelCloudUploadLogic()
    {
        // StartUpload refuses without a signed-in user, so the tests begin signed in.
        protocol->authenticated = true;
        uploads->record.link = QUrl("https://cloud.example/f/1");
        QObject::connect(logic.get(), &KorvelCloudSharingLogic::UploadFinished,
                         [this](Result result, const QUrl& url, ErrorType error) {
                             finished << QStringLiteral("%1 %2 %3").arg(int(result)).arg(url.toString()).arg(int(error));
                         });
        QObject::connect(logic.get(), &KorvelCloudSharingLogic::ProgressChanged,
                         [this](int percent, const QTime&, const QTime&) { progress << percent; });
    }

    // Runs while logic is being initialised, so it may use only the members declared before logic.
    KorvelCloudSharingLogic::Client Client()
    {
        // The callback gets its own shared pointer rather than this, so the script stays alive for
        // as long as a copy of the callback does.
        auto scripted = uploads;
        return {protocol, uploads,
                [scripted](const QString& path, const QMap<QString, QString>& fields,
                           ScriptedUploads<Record>::Base::UploadFinishCallback finished,
                           ScriptedUploads<Record>::Base::UploadProgressCallback report) {
                    // Images go through this separate callback and are recorded as "UploadImage";
                    // videos go through the uploads object itself.
                    return scripted->Upload("UploadImage", path, fields, std::move(finished), std::move(report));
                }};
    }

    // The order of these three matters: uploads is built from *protocol, and logic from Client(),
    // which reads both. Moving logic up would hand it null pointers.
    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    std::shared_ptr<ScriptedUploads<Record>> uploads = std::make_shared<ScriptedUploads<Record>>(*protocol);
    std::unique_ptr<KorvelCloudSharingLogic> logic = std::make_unique<KorvelCloudSharingLogic>(Client());
    QStringList finished;
    QList<int> progress;
    Korvel::Testing::LogCapture log;
};

TEST_F(KorvelCloudUploadLogic, VideosAndImagesGoToTheirUploadWithoutFields)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), SharingFileType::Video));
    // Completes the first upload; without it the second StartUpload would be refused as a parallel
    // one.
    protocol->Deliver();
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.jpg")), SharingFileType::Image));
    protocol->Deliver();
    ASSERT_EQ(uploads->started.size(), 2u);
    EXPECT_EQ(uploads->started[0].kind, "UploadVideo");
    EXPECT_EQ(uploads->started[1].kind, "UploadImage");
    EXPECT_EQ(uploads->started[1].path, "/tmp/b.jpg");
    EXPECT_TRUE(uploads->started[0].fields.isEmpty());
    EXPECT_TRUE(uploads->started[1].fields.isEmpty());
    EXPECT_EQ(finished, (QStringList{"0 https://cloud.example/f/1 0", "0 https://cloud.example/f/1 0"}));
    // Two uploads finished but only one line carries this ticket, so each upload is logged under
    // its own.
    EXPECT_EQ(log.Count("UploadFinishCallback: Uploading finished, uploadingTicket=101"), 1);
}

TEST_F(KorvelCloudUploadLogic, OneUploadAtATimeAndTheSignInComesFirst)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), SharingFileType::Video));
    EXPECT_TRUE(logic->IsUploadInProgress());
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), SharingFileType::Video));
    EXPECT_EQ(log.Count("StartUpload: Another upload active. Aborting."), 1);
    // The first upload is still running here, so the next call breaks both conditions. The log
    // must name the invalid user, which fixes the order of the checks: sign-in before the running
    // upload.
    protocol->authenticated = false;
    EXPECT_FALSE(logic->IsLoggedIn());
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), SharingFileType::Video));
    EXPECT_EQ(log.Count("StartUpload: Invalid user to upload file."), 1);
    // Neither refused call may reach the client.
    EXPECT_EQ(uploads->started.size(), 1u);

    uploads->Report(uploads->started[0].ticket, 40);
    logic->CancelUpload();
    // CancelUpload only asks for the cancel. The logic stays busy until the answer is delivered,
    // and only then reports the end.
    EXPECT_TRUE(logic->IsUploadInProgress());
    protocol->Deliver();
    EXPECT_FALSE(logic->IsUploadInProgress());
    EXPECT_EQ(progress, QList<int>{40});
    EXPECT_EQ(finished, QStringList{"2  3"});
}

TEST_F(KorvelCloudUploadLogic, DestroyingCancelsAndLateAnswersTouchNothing)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), SharingFileType::Video));
    const auto ticket = uploads->started[0].ticket;
    // Drops the calls made by starting, so that what remains comes from the destruction alone.
    protocol->calls.clear();
    logic.reset();
    EXPECT_EQ(protocol->calls, QStringList{"CancelRequest"});
    // The fixture still holds the script, so progress and completion can arrive after the logic is
    // gone. Both must end without a signal.
    uploads->Report(ticket, 50);
    protocol->Deliver();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(progress.isEmpty());
}

// A failed upload is never NoError, whatever its error reply says.
TEST_F(KorvelCloudUploadLogic, FailedUploadsMapTheirErrorReply)
{
    // A null logged means that the case makes no demand on the log beyond the general failure
    // line.
    struct Case
    {
        const char* reply;
        ErrorType expected;
        const char* logged;
    };
    // Only a string member "error" with this exact text counts as missing space: another case of
    // letters, another text or a number gives UploadError. An array is valid JSON but has no
    // members, so it is logged like an object without "error", not as a parse failure.
    const Case cases[] = {
        {R"({"error":"No space left"})", NotEnoughSpace, nullptr},
        {R"({"error":"no space left"})", UploadError, nullptr},
        {R"({"error":"Quota"})", UploadError, nullptr},
        {R"({"error":507})", UploadError, nullptr},
        {R"({"message":"No space left"})", UploadError, "Error reply without an error member: "},
        {R"(["error"])", UploadError, "Error reply without an error member: "},
        {"<html>Bad gateway</html>", UploadError, "Can not parse as JSON: <html>Bad gateway</html>"},
        {"", UploadError, "Can not parse as JSON: "},
    };
    uploads->result = Result::Error;
    for (const Case& c : cases)
    {
        // A capture per case keeps the counts at one; the fixture's own log would add up over the
        // loop.
        Korvel::Testing::LogCapture caseLog;
        uploads->record.error = c.reply;
        finished.clear();
        ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), SharingFileType::Video));
        protocol->Deliver();
        // A failed upload still passes on the record's link, unlike a cancel, so receivers must
        // judge by the result and not by the presence of an address.
        EXPECT_EQ(finished, QStringList{QStringLiteral("1 https://cloud.example/f/1 %1").arg(int(c.expected))})
            << c.reply;
        EXPECT_EQ(caseLog.Count("UploadFinishCallback: Uploading failed with result=Social::RequestResult::Error"), 1);
        if (c.logged)
        {
            EXPECT_EQ(caseLog.Count(c.logged), 1) << c.reply;
        }
    }
}
}
