// The YouTube upload logic against a scripted client: the field map, one upload at a time,
// progress times, cancelling, and answers that outlive the logic.

#include <Korvel/Rv/Sharing/UploadTracker.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingLogic.h>
#include <Korvel/Testing/LogCapture.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::Rv::Service::Sharing;
using Korvel::Rv::Service::Sharing::YouTube::YouTubeSharingLogic;
using Korvel::Social::YoutubeProtocol;
using Record = Korvel::Social::Ability::DefaultSharingResult;
using Result = Korvel::Social::RequestResult;
using SharingTesting::ScriptedSocialProtocol;
using SharingTesting::ScriptedUploads;

// Wires a YouTubeSharingLogic to a scripted client and records what it emits as strings, so a test
// compares whole lists. Nothing is answered until a test calls protocol->Deliver(), which leaves
// room to look at the state in between.
class YouTubeUploadLogic : public testing::Test
{
protected:
    YouTubeUploadLogic()
    {
        // StartUpload() refuses while this is false, so the tests begin signed in.
        protocol->authenticated = true;
        uploads->record.link = QUrl("https://www.youtube.com/watch?v=abc");
        connect();
    }

    void connect()
    {
        QObject::connect(logic.get(), &YouTubeSharingLogic::UploadFinished, [this](Result result, const QUrl& url) {
            // The result comes first as its enum number, then the link; an empty link leaves the
            // trailing space, as in "2 ".
            finished << QStringLiteral("%1 %2").arg(int(result)).arg(url.toString());
        });
        QObject::connect(logic.get(), &YouTubeSharingLogic::ProgressChanged,
                         [this](int percent, const QTime& elapsed, const QTime& remained) {
                             progress << QStringLiteral("%1 %2 %3").arg(percent).arg(elapsed.toString("hh:mm:ss"),
                                                                                   remained.toString("hh:mm:ss"));
                         });
    }

    // The fields are matched by position: title, description, tags, category and privacy, as the
    // first test's expected map shows.
    YouTubeSharingLogic::YouTubeInfoData Info() const { return {"My title", "About it", "a,b", "22", "unlisted"}; }

    // Members are initialized in the order of declaration: uploads takes *protocol and logic takes
    // both, so this one has to stay first.
    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    std::shared_ptr<ScriptedUploads<Record>> uploads = std::make_shared<ScriptedUploads<Record>>(*protocol);
    // Held by pointer so that a test can destroy the logic in the middle of an upload.
    std::unique_ptr<YouTubeSharingLogic> logic =
        std::make_unique<YouTubeSharingLogic>(YouTubeSharingLogic::Client{protocol, uploads, {}});
    QStringList finished;
    QStringList progress;
    Korvel::Testing::LogCapture log;
};

TEST_F(YouTubeUploadLogic, UploadsWithTheInfoFieldsAndReportsTheLink)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/vidéo.mp4")), Info()));
    ASSERT_EQ(uploads->started.size(), 1u);
    // The accented letter checks that the path keeps its UTF-8 characters on the way from
    // std::string to QString.
    EXPECT_EQ(uploads->started[0].path, QString::fromUtf8("/tmp/vidéo.mp4"));
    const QMap<QString, QString> expected{{YoutubeProtocol::FIELD_TITLE, "My title"},
                                          {YoutubeProtocol::FIELD_DESCRIPTION, "About it"},
                                          {YoutubeProtocol::FIELD_TAGS, "a,b"},
                                          {YoutubeProtocol::FIELD_CATEGORY_ID, "22"},
                                          {YoutubeProtocol::FIELD_PRIVACY, "unlisted"}};
    EXPECT_EQ(uploads->started[0].fields, expected);
    EXPECT_TRUE(logic->UploadInProgress());
    EXPECT_TRUE(log.Count(": Uploading started, uploadingTicket=101") > 0);

    // The scripted answer arrives here, so the upload counts as running before this line and as
    // over after it.
    protocol->Deliver();
    EXPECT_EQ(finished, QStringList{"0 https://www.youtube.com/watch?v=abc"});
    EXPECT_FALSE(logic->UploadInProgress());
    EXPECT_TRUE(log.Count("FinishCallBack: Uploading finished, uploadingTicket=101") > 0);
}

TEST_F(YouTubeUploadLogic, OneUploadAtATimeAndTheSignInComesFirst)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info()));
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), Info()));
    EXPECT_EQ(log.Count("StartUpload(const Korvel::ioPath&, const YouTubeInfoData&): Uploading already in progress"), 1);
    // The first upload is still running, yet the refusal logged below is the missing sign-in, so
    // that check comes before the one for a running upload.
    protocol->authenticated = false;
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), Info()));
    EXPECT_EQ(log.Count(": User is not logged in"), 1);
    // Neither refused call reached the client, and neither ended the upload of a.mp4.
    EXPECT_EQ(uploads->started.size(), 1u);
    EXPECT_TRUE(logic->UploadInProgress());

    // The guard is free before the signal: a slot may start the next upload at once.
    protocol->authenticated = true;
    bool restarted = false;
    // Added beside the fixture's own slot; it starts c.mp4 from inside the signal that ends a.mp4.
    QObject::connect(logic.get(), &YouTubeSharingLogic::UploadFinished,
                     [&] { restarted = logic->StartUpload(Korvel::ioPath(std::string("/tmp/c.mp4")), Info()); });
    protocol->Deliver();
    EXPECT_TRUE(restarted);
    EXPECT_EQ(uploads->started.size(), 2u);
}

TEST_F(YouTubeUploadLogic, FailuresAndCancelsFinishWithTheirResult)
{
    uploads->result = Result::Error;
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info()));
    protocol->Deliver();
    EXPECT_TRUE(log.Count("Uploading failed with result=Social::RequestResult::Error, uploadingTicket=101") > 0);

    // Cancelling while idle names ticket -1 and changes nothing.
    protocol->calls.clear();
    logic->CancelUpload();
    EXPECT_TRUE(log.Count("CancelUpload(): Uploading cancelled, uploadingTicket=-1") > 0);
    // The cancel is passed on to the client even when no upload runs.
    EXPECT_EQ(protocol->calls, QStringList{"CancelRequest"});

    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), Info()));
    logic->CancelUpload();
    EXPECT_TRUE(logic->UploadInProgress()); // until the client reports
    protocol->Deliver();
    // The idle cancel added no entry. The failed upload still carries the link of the scripted
    // record, while the cancelled one reports 2 with an empty link, although the scripted result
    // is still Error.
    EXPECT_EQ(finished, (QStringList{"1 https://www.youtube.com/watch?v=abc", "2 "}));
    EXPECT_FALSE(logic->UploadInProgress());
}

TEST_F(YouTubeUploadLogic, DestroyingCancelsAndLateAnswersTouchNothing)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info()));
    const auto ticket = uploads->started[0].ticket;
    protocol->calls.clear();
    // The destructor sends the cancel. The client stays alive through the fixture's own pointers,
    // so it can still answer afterwards.
    logic.reset();
    EXPECT_EQ(protocol->calls, QStringList{"CancelRequest"});
    uploads->Report(ticket, 50);
    protocol->Deliver();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(YouTubeUploadLogic, ProgressOfAnotherTicketOrAfterTheFinishIsIgnored)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info()));
    const auto ticket = uploads->started[0].ticket;
    uploads->Report(ticket, 0);
    protocol->Deliver();
    // Deliver() has already finished this upload, so the 60 percent comes too late and must add no
    // entry.
    uploads->Report(ticket, 60);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0], "0 00:00:00 00:00:00");
}

// Remaining time for display: never negative, never wrapped past a day; raw values are logged.
TEST(UploadTimes, RemainingTimeStaysInTheDisplayRange)
{
    struct Case
    {
        std::int64_t elapsedMs;
        int percent;
        const char* elapsed;
        const char* remained;
        bool logged;
    };
    // The remaining time is elapsed * (100 - percent) / percent: 10000 ms at 25 percent leaves
    // 10000 * 75 / 25 = 30000 ms. At 0 percent there is nothing to estimate from, so it is zero.
    // One hour at 1 percent would leave 99 hours and is cut to the last millisecond of a day. A
    // percentage outside 0 to 100 or a time that had to be cut is logged; plain 0 and 100 are not.
    const Case cases[] = {
        {10000, 25, "00:00:10.000", "00:00:30.000", false},
        {5000, 0, "00:00:05.000", "00:00:00.000", false},
        {5000, 100, "00:00:05.000", "00:00:00.000", false},
        {10000, 3, "00:00:10.000", "00:05:23.333", false},
        {10000, 150, "00:00:10.000", "00:00:00.000", true},
        {10000, -5, "00:00:10.000", "00:00:00.000", true},
        {3600000, 1, "01:00:00.000", "23:59:59.999", true},
        {25LL * 3600000, 50, "23:59:59.999", "23:59:59.999", true},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so a line logged for an earlier one is not counted here.
        Korvel::Testing::LogCapture log;
        const UploadTimes times = UploadTimesOf(c.elapsedMs, c.percent);
        EXPECT_EQ(times.elapsed.toString("hh:mm:ss.zzz"), c.elapsed) << c.elapsedMs << " " << c.percent;
        EXPECT_EQ(times.remained.toString("hh:mm:ss.zzz"), c.remained) << c.elapsedMs << " " << c.percent;
        EXPECT_EQ(log.Count("percent=" + std::to_string(c.percent)) > 0, c.logged) << c.percent;
    }
}
}
