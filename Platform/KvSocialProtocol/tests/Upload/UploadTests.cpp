/*
 * Uploads files through the YouTube, Google Drive and cloud protocols to fake services and
 * compares what arrived with what was sent. An UploadRig signs all three in, Start begins an
 * upload and routes its callbacks into an UploadRun, and the test then waits for the run to
 * finish. Faults are set on the fake before the start or from a progress callback, which places
 * them in the middle of a transfer. Everything runs on the event loop of the test's thread, so a
 * run changes only while a test waits, and it has to outlive its upload because the callbacks hold
 * a reference to it.
 */
#include "SocialProtocolRig.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace SocialProtocolTesting;
using Lumetra::Testing::HttpResponse;
using Lumetra::Testing::ReceivedUpload;

const qint64 MEGABYTE = 1000 * 1000;
// Large enough for three upload pieces of 8 MiB: two full ones of 8388608 bytes and a last one of
// 3222784.
const qint64 FILE_BYTES = 20 * MEGABYTE;
const int WAIT_MS = 60000;

// Runs the event loop until `done` holds or the time is up (QTest::qWaitFor sleeps between its
// rounds, which would throttle a transfer of many megabytes).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = WAIT_MS)
{
    // Both timers can fire only inside exec, so a condition that already holds is tested before
    // the loop starts; otherwise it would cost one poll.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // The loop is the timer's context object, so a timeout still pending when this function
    // returns is dropped with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(5);
    if (!done())
        loop.exec();
    // Asked once more, so the result tells whether the condition holds and not merely how the loop
    // ended.
    return done();
}

// A file of `bytes` pseudo-random bytes, written a block at a time.
QString WriteFile(const QString& folder, const QString& name, qint64 bytes)
{
    const QString path = folder + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The size is the seed, so files of one size have the same content in each run and a failure
    // can be repeated.
    QRandomGenerator random{quint32(bytes)};
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < bytes; written += block.size())
    {
        // The count is in 32-bit words: 1048576 bytes are 262144 of them.
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        // The last block is cut to what is left. For 20000000 bytes, 19 full blocks make 19922944
        // and the 20th writes 77056.
        file.write(block.constData(), std::min<qint64>(block.size(), bytes - written));
    }
    // The file is closed as the function ends, so the caller finds the whole content on disk.
    return path;
}

QByteArray Sha256OfFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device to its end piece by piece, so the file is not loaded as a whole.
    hash.addData(&file);
    return hash.result().toHex();
}

QByteArray Sha256(const QByteArray& bytes)
{
    // Hex like Sha256OfFile, so the two can be compared directly and a mismatch is readable.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The five ways to upload, over three services. ServiceName uses the values as indexes, so a new
// entry needs a name at the same place there.
enum class Service
{
    YouTube,
    DriveVideo,
    DriveFile,
    CloudVideo,
    CloudImage,
};

// The name under which the fake files an upload. Both Drive kinds share one, as do both cloud
// kinds, so LastComplete cannot tell a video from a file or an image.
const char* FakeName(Service service)
{
    switch (service)
    {
    case Service::YouTube:
        return "youtube";
    case Service::DriveVideo:
    case Service::DriveFile:
        return "drive";
    default:
        return "cloud";
    }
}

// What one upload reported.
struct UploadRun
{
    // Set when the upload call returns and 0 until then, which is how a callback that comes too
    // early is noticed.
    RequestId ticket = 0;
    QList<int> progress;
    // A list rather than one value, so that a second finish shows up.
    QList<RequestResult> results;
    QUrl link;
    QString error;
    // Turns false for good once a callback carries an id other than the ticket, or a finish
    // arrives off the GUI thread.
    bool afterReturn = true;
    int progressAfterFinish = 0;

    bool Finished(int timeoutMs = WAIT_MS)
    {
        return WaitUntil([this] { return !results.isEmpty(); }, timeoutMs);
    }
    // Each report has to be greater than the one before: 0, 41, 83, 100 passes, while 0, 41, 41,
    // 100 fails. A run without reports fails too.
    bool RisesTo100() const
    {
        for (int i = 1; i < progress.size(); ++i)
            if (progress[i] <= progress[i - 1])
                return false;
        return !progress.isEmpty() && progress.last() == 100 && progress.first() >= 0;
    }
};

// The three services signed in on one set of fakes, and uploads through them.
class UploadRig : public SocialProtocolRig
{
public:
    // The base class is built first, so the fake's addresses and the accounts folder exist when
    // Setup is called for the members.
    UploadRig()
        : youtube(Setup("YouTube")), drive(Setup("GoogleDrive")), cloud(Setup("KorvelCloud"))
    {
        // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept in
        // signedIn and each test asserts it before going on.
        signedIn = SignInThroughBrowser(youtube) == RequestResult::Done &&
                   SignInThroughBrowser(drive) == RequestResult::Done;
        AnswerLog<int> log;
        // The cloud signs in with a machine id and no browser page, so SignInThroughBrowser does
        // not apply to it.
        cloud.SignIn({{"HUID", "machine-1"}}, log.Callback<>());
        signedIn = signedIn && log.WaitFor(1) && log.answers.first().result == RequestResult::Done;
    }

    // Starts an upload of `path`; `onProgress` may act on each report.
    void Start(Service service, const QString& path, UploadRun& run, const QMap<QString, QString>& fields = {},
               std::function<void(int)> onProgress = nullptr)
    {
        const auto progress = [&run, onProgress](RequestId id, int percent) {
            // The ticket is read through the reference when the report comes, not when the lambda
            // is made.
            run.afterReturn = run.afterReturn && id == run.ticket;
            if (!run.results.isEmpty())
                ++run.progressAfterFinish;
            run.progress << percent;
            // Called last, so a handler that cancels or breaks something finds its own percentage
            // already recorded.
            if (onProgress)
                onProgress(percent);
        };
        const auto finished = [&run](RequestId id, RequestResult result, const QUrl& link, const QString& error) {
            run.afterReturn = run.afterReturn && id == run.ticket && QThread::currentThread() == qApp->thread();
            run.results << result;
            run.link = link;
            run.error = error;
        };
        // YouTube and Drive report only a link, so an UploadRun's error text stays empty for them.
        // The cloud's result brings an error text of its own.
        const auto linkOnly = [finished](RequestId id, RequestResult result, const Social::Ability::DefaultSharingResult& r) {
            finished(id, result, r.link, QString());
        };
        const auto cloudResult = [finished](RequestId id, RequestResult result, const Social::KorvelCloudSharingResult& r) {
            finished(id, result, r.link, r.error);
        };
        switch (service)
        {
        case Service::YouTube:
            run.ticket = youtube.UploadVideo(path, fields, linkOnly, progress);
            break;
        case Service::DriveVideo:
            run.ticket = drive.UploadVideo(path, fields, linkOnly, progress);
            break;
        case Service::DriveFile:
            run.ticket = drive.UploadFile(path, fields, linkOnly, progress);
            break;
        case Service::CloudVideo:
            run.ticket = cloud.UploadVideo(path, fields, cloudResult, progress);
            break;
        case Service::CloudImage:
            run.ticket = cloud.UploadImage(path, fields, cloudResult, progress);
            break;
        }
    }

    // A ticket means something only to the protocol that issued it, so the service has to be the
    // one given to Start.
    void Cancel(Service service, RequestId ticket)
    {
        if (service == Service::YouTube)
            youtube.CancelRequest(ticket);
        else if (service == Service::CloudVideo || service == Service::CloudImage)
            cloud.CancelRequest(ticket);
        else
            drive.CancelRequest(ticket);
    }

    // The protocols are destroyed before the base class, so the fake and the accounts folder are
    // still there while they shut down.
    Social::YoutubeProtocol youtube;
    Social::GoogleDriveProtocol drive;
    Social::KorvelCloudProtocol cloud;
    bool signedIn = false;
};

std::string ServiceName(const ::testing::TestParamInfo<Service>& info)
{
    // The order has to match the Service enum, as its value is the index.
    static const char* const NAMES[] = {"YouTube", "DriveVideo", "DriveFile", "CloudVideo", "CloudImage"};
    return NAMES[int(info.param)];
}

class UploadToEachService : public ::testing::TestWithParam<Service>
{
};

TEST_P(UploadToEachService, UploadDeliversTheWholeFileWithRisingProgressAndOneFinish)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    UploadRun run;
    // All five ways get the same fields. The switch below checks the ones that each service is
    // expected to record.
    rig.Start(GetParam(), path, run,
              {{Social::GoogleDriveProtocol::FIELD_TITLE, "clip.mp4"},
               {Social::GoogleDriveProtocol::FIELD_MIME_TYPE, "video/mp4"},
               {Social::YoutubeProtocol::FIELD_DESCRIPTION, "A clip"}});
    ASSERT_TRUE(run.Finished());
    // Leaves time for a second finish or a late progress report, which the checks below would then
    // see.
    QTest::qWait(200);

    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Done});
    EXPECT_TRUE(run.afterReturn);
    EXPECT_TRUE(run.RisesTo100()) << run.progress.size();
    EXPECT_EQ(run.progressAfterFinish, 0);
    const ReceivedUpload* received = rig.fake.Uploads().LastComplete(FakeName(GetParam()));
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(Sha256(received->content), Sha256OfFile(path));
    switch (GetParam())
    {
    case Service::YouTube:
        // The link is the configured link base with the id the fake gave the file, so it proves
        // that the id was read from the service's answer.
        EXPECT_EQ(run.link.toString(), "https://www.youtube.example/watch?v=" + received->fileId);
        EXPECT_EQ(received->metadata["snippet"]["description"].toString(), "A clip");
        // No field asks for a privacy status, so this pins the default: a video is not made public
        // unasked.
        EXPECT_EQ(received->metadata["status"]["privacyStatus"].toString(), "private");
        break;
    case Service::DriveVideo:
    case Service::DriveFile:
        EXPECT_EQ(run.link.toString(), "https://drive.example/open?id=" + received->fileId);
        // With no parent given, the file goes to the root folder.
        EXPECT_EQ(received->metadata["parents"].toArray(), QJsonArray{"root"});
        EXPECT_EQ(received->metadata["name"].toString(), "clip.mp4");
        break;
    default:
        // The rig configures no link base for the cloud, so this address comes from the service's
        // reply.
        EXPECT_EQ(run.link.toString(), "https://cloud.example/f/" + received->fileId);
        EXPECT_EQ(received->metadata["kind"].toString(),
                  GetParam() == Service::CloudImage ? "image" : "video");
        EXPECT_TRUE(run.error.isEmpty());
    }
}

TEST_P(UploadToEachService, UploadResumesFromTheServersOffsetAfterADroppedConnection)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    // The connection breaks at byte 10000000, inside the second piece of 8 MiB.
    rig.fake.Uploads().DropOnceAt(FILE_BYTES / 2);
    UploadRun run;
    rig.Start(GetParam(), path, run);
    ASSERT_TRUE(run.Finished());

    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Done});
    EXPECT_TRUE(run.RisesTo100());
    // One session in all: the upload was resumed and not begun again.
    ASSERT_EQ(rig.fake.Uploads().Uploads().size(), 1);
    const ReceivedUpload& received = rig.fake.Uploads().Uploads().first();
    EXPECT_EQ(Sha256(received.content), Sha256OfFile(path));
    // Every piece starts where the service held the file up to: nothing it had is sent again.
    bool resumedMidway = false;
    for (const ReceivedUpload::Piece& piece : received.pieces)
    {
        // The piece's start is compared with what the service held when the piece arrived, so both
        // a gap and bytes sent twice would fail.
        EXPECT_EQ(piece.offset, piece.held);
        // Only one offset passes: the last multiple of 262144 at or below the break, 38 * 262144 =
        // 9961472. The ordinary piece start at 8388608 lies too low to be mistaken for a resume.
        resumedMidway = resumedMidway || (piece.offset > 0 && piece.offset <= FILE_BYTES / 2 &&
                                          piece.offset % (256 * 1024) == 0 && piece.offset > FILE_BYTES / 2 - 256 * 1024);
    }
    EXPECT_TRUE(resumedMidway);
}

TEST_P(UploadToEachService, UploadCancelledAt30PercentReportsCancelledExactlyOnce)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    UploadRun run;
    bool cancelled = false;
    rig.Start(GetParam(), path, run, {}, [&](int percent) {
        if (percent >= 30 && !cancelled)
        {
            // Set before the cancels, so a report that comes during them does not cancel again.
            // The second call checks that cancelling twice still gives a single result.
            cancelled = true;
            rig.Cancel(GetParam(), run.ticket);
            rig.Cancel(GetParam(), run.ticket);
        }
    });
    ASSERT_TRUE(run.Finished());
    // Time for a second result, or for an upload that went on regardless, to show.
    QTest::qWait(500);

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Cancelled});
    EXPECT_EQ(run.progressAfterFinish, 0);
    EXPECT_LT(run.progress.last(), 100);
    EXPECT_EQ(rig.fake.Uploads().LastComplete(FakeName(GetParam())), nullptr);
}

TEST_P(UploadToEachService, UploadRestartsAnExpiredSessionOnceAndGetsOverServerErrors)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    // The session expires at byte 15000000, so most of the file has been sent when it has to be
    // started again.
    rig.fake.Uploads().ExpireAt(FILE_BYTES * 3 / 4);
    UploadRun run;
    rig.Start(GetParam(), path, run, {}, [&rig](int percent) {
        if (percent == 10)
            rig.fake.Uploads().FailNext(2, 503);
    });
    ASSERT_TRUE(run.Finished());

    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Done});
    // The second session receives the file from its beginning, yet the reported percentage may
    // neither fall back nor repeat.
    EXPECT_TRUE(run.RisesTo100());
    const QList<ReceivedUpload>& sessions = rig.fake.Uploads().Uploads();
    // The expired session and one replacement. The server errors along the way must not open a
    // third.
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_TRUE(sessions[0].expired);
    EXPECT_TRUE(sessions[1].complete);
    EXPECT_EQ(Sha256(sessions[1].content), Sha256OfFile(path));
}

INSTANTIATE_TEST_SUITE_P(SocialProtocolUpload, UploadToEachService,
                         ::testing::Values(Service::YouTube, Service::DriveVideo, Service::DriveFile,
                                           Service::CloudVideo, Service::CloudImage),
                         ServiceName);

TEST(SocialProtocolUpload, UploadASecondExpiryOrAMissingFileFailsOnce)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", 2 * MEGABYTE);
    // Two sessions expire in a row: the first is replaced, and losing the second ends the upload.
    rig.fake.Uploads().ExpireAt(MEGABYTE, 2);
    UploadRun expired;
    rig.Start(Service::DriveFile, path, expired);
    UploadRun missing;
    // Runs while the Drive upload is under way, so a failure of one must not touch the other.
    rig.Start(Service::YouTube, rig.home.path() + "/no-such-file.mp4", missing);
    ASSERT_TRUE(expired.Finished());
    ASSERT_TRUE(missing.Finished());
    QTest::qWait(200);

    EXPECT_EQ(expired.results, QList<RequestResult>{RequestResult::Error});
    // Both sessions belong to the Drive upload: the missing file never gets as far as opening one.
    EXPECT_EQ(rig.fake.Uploads().Uploads().size(), 2);
    EXPECT_EQ(missing.results, QList<RequestResult>{RequestResult::Error});
    // A missing file could be noticed inside the call, but the failure still has to come later and
    // carry the ticket.
    EXPECT_TRUE(missing.afterReturn);
}

TEST(SocialProtocolUpload, UploadRenewsAnAccessTokenRefusedMidwayAndGoesOn)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    // Taken after the sign-ins, so only renewals made during the upload count below.
    const int renewals = rig.fake.Renewals();
    UploadRun run;
    bool expired = false;
    rig.Start(Service::YouTube, path, run, {}, [&](int percent) {
        if (percent >= 40 && !expired)
        {
            // The flag keeps later reports from expiring the renewed token as well, which would
            // raise the count of renewals.
            expired = true;
            rig.fake.ExpireAccessTokens();
        }
    });
    ASSERT_TRUE(run.Finished());

    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Done});
    EXPECT_EQ(rig.fake.Renewals(), renewals + 1);
    // Still a single session: the new token carries on the upload that the old one began.
    ASSERT_EQ(rig.fake.Uploads().Uploads().size(), 1);
    EXPECT_EQ(Sha256(rig.fake.Uploads().Uploads().first().content), Sha256OfFile(path));
}

TEST(SocialProtocolUpload, UploadCloudFailuresAlwaysCarryAnErrorReply)
{
    // A reply to the request that opens a cloud upload, and the error text expected from it. The
    // text handed to the caller is a JSON object whose "error" is a non-empty string, even when
    // the service's own reply has nothing of the kind.
    struct Case
    {
        const char* name;
        HttpResponse reply;
        QString expectedError; // empty: any non-empty "error" string
    };
    const QList<Case> cases = {
        {"no space", HttpResponse::Json(413, {{"error", "No space left"}}), "No space left"},
        {"other error", HttpResponse::Json(400, {{"error", "Bad file"}}), "Bad file"},
        {"no error member", HttpResponse::Json(400, {{"message", "nope"}}), ""},
        {"error not a string", HttpResponse::Json(400, {{"error", 7}}), ""},
        {"not JSON", HttpResponse::Text(400, "oops"), ""},
        {"refused session", HttpResponse::Json(401, {}), ""},
        {"success without an upload id", HttpResponse::Json(201, {}), ""},
    };
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", MEGABYTE);
    for (const Case& item : cases)
    {
        // Replaces the previous round's reply, so one signed-in rig serves all the cases.
        rig.fake.Uploads().SetCloudOpenReply(item.reply);
        UploadRun run;
        rig.Start(Service::CloudVideo, path, run);
        ASSERT_TRUE(run.Finished()) << item.name;
        EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Error}) << item.name;
        // Text that is not JSON parses to an empty document whose "error" is undefined, so the
        // assertion below fails and shows the text.
        const QJsonValue error = QJsonDocument::fromJson(run.error.toUtf8()).object().value("error");
        ASSERT_TRUE(error.isString()) << item.name << ": " << run.error.toStdString();
        EXPECT_FALSE(error.toString().isEmpty()) << item.name;
        if (!item.expectedError.isEmpty())
        {
            EXPECT_EQ(error.toString(), item.expectedError) << item.name;
        }
    }
}

TEST(SocialProtocolUpload, UploadDriveShareFileCreatesAnAnyoneWithLinkPermission)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    AnswerLog<QString> log;
    // The callback's parameter type is named explicitly because the log stores a QString while
    // shareFile passes a reference to one.
    const RequestId id = log.Issued(rig.drive.shareFile("file-7", log.Callback<const QString&>()));
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_TRUE(log.wellTimed);
    EXPECT_EQ(log.answers.first().id, id);
    EXPECT_EQ(log.answers.first().result, RequestResult::Done);
    EXPECT_EQ(log.answers.first().value, "https://drive.example/open?id=file-7");
    // One permission with exactly these two members: anyone with the link may read, and nothing
    // more is granted.
    ASSERT_EQ(rig.fake.DrivePermissions().size(), 1);
    EXPECT_EQ(rig.fake.DrivePermissions().first().fileId, "file-7");
    EXPECT_EQ(rig.fake.DrivePermissions().first().body, (QJsonObject{{"role", "reader"}, {"type", "anyone"}}));
}

TEST(SocialProtocolUpload, UploadDriveFoldersOfAThreeLevelTreeAreListedCompletelyAcrossPages)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    rig.fake.AddDriveFolder({"videos", "Videos", "root", false});
    // Has the same parent as "videos" but differs in its last flag, and has to be left out of the
    // listing of the root.
    rig.fake.AddDriveFolder({"old", "Old", "root", true});
    QSet<QString> expected;
    for (int i = 0; i < 250; ++i)
    {
        rig.fake.AddDriveFolder({QStringLiteral("v%1").arg(i), QStringLiteral("Take %1").arg(i), "videos", false});
        expected << QStringLiteral("v%1").arg(i);
    }
    rig.fake.AddDriveFolder({"v7-a", "Cut's A", "v7", false});
    rig.fake.AddDriveFolder({"v7-b", "Cut B", "v7", false});

    // Lists the direct children of one folder. It returns a value, so it can only use EXPECT;
    // should no answer come, value(0) gives a default answer whose result is Error, and the check
    // fails without reading past the list.
    const auto list = [&rig](const QString& parent) {
        AnswerLog<QList<Social::Ability::Folder::FolderInfo>> log;
        log.Issued(rig.drive.RequestFolders({}, {{"parents", {parent}}},
                                            log.Callback<const QList<Social::Ability::Folder::FolderInfo>&>()));
        EXPECT_TRUE(log.WaitFor(1));
        EXPECT_TRUE(log.wellTimed);
        EXPECT_EQ(log.answers.value(0).result, RequestResult::Done);
        return log.answers.value(0).value;
    };
    const auto top = list("root");
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top.first().identifier, "videos");
    EXPECT_EQ(top.first().title, "Videos");

    const int pagesBefore = rig.fake.FolderPages();
    QSet<QString> listed;
    for (const auto& folder : list("videos"))
        listed << folder.identifier;
    // Compared as sets, so the order across pages does not matter but a missing or foreign folder
    // does.
    EXPECT_EQ(listed, expected);
    // 250 folders do not fit on one page: the listing has to follow the pages to the third.
    EXPECT_EQ(rig.fake.FolderPages() - pagesBefore, 3);

    QStringList third;
    for (const auto& folder : list("v7"))
        third << folder.title;
    // Here the order counts, and a title with an apostrophe has to come back unchanged.
    EXPECT_EQ(third, (QStringList{"Cut's A", "Cut B"}));
}

TEST(SocialProtocolUpload, UploadStopsSilentlyWhenTheProtocolIsDestroyed)
{
    auto rig = std::make_unique<UploadRig>();
    ASSERT_TRUE(rig->signedIn);
    const QString path = WriteFile(rig->home.path(), "clip.mp4", FILE_BYTES);
    UploadRun run;
    bool destroyed = false;
    // A protocol of its own, as those inside the rig cannot be destroyed singly. It is declared
    // after the rig and so never outlives the fake.
    auto drive = std::make_unique<Social::GoogleDriveProtocol>(rig->Setup("GoogleDrive"));
    ASSERT_EQ(rig->SignInThroughBrowser(*drive), RequestResult::Done);
    run.ticket = drive->UploadFile(
        path, {}, [&run](RequestId, RequestResult result, const auto&) { run.results << result; },
        [&](RequestId, int percent) {
            run.progress << percent;
            if (percent >= 20 && !destroyed)
            {
                destroyed = true;
                // Queued, because this runs inside a callback of the very protocol to be
                // destroyed; deleting it here would pull the object from under its own call.
                QMetaObject::invokeMethod(qApp, [&drive] { drive.reset(); }, Qt::QueuedConnection);
            }
        });
    // The flag only tells that the destruction has been queued. The wait after it lets the
    // destruction happen and gives a stray result, Cancelled included, time to arrive.
    EXPECT_TRUE(WaitUntil([&destroyed] { return destroyed; }));
    QTest::qWait(500);
    EXPECT_TRUE(run.results.isEmpty());
}

// A service that says "complete" before it has the whole file: the answer to the first of three
// pieces claims the file, with a size that is not the file's or none at all. The upload fails.
TEST(SocialProtocolUpload, UploadIsCompleteOnlyWhenTheAnswerCoversTheWholeFile)
{
    struct Case
    {
        const char* name;
        Service service;
        // The address a piece is sent to, with the session's number in place of %1.
        const char* piecePath;
        int status;
        QByteArray body;
    };
    const QList<Case> cases = {
        {"YouTube", Service::YouTube, "/upload/session/%1", 200, R"({"id":"early"})"},
        {"Drive", Service::DriveFile, "/upload/session/%1", 201, R"({"id":"early"})"},
        {"cloud, a smaller size", Service::CloudVideo, "/cloud/uploads/%1", 201,
         R"({"link":"https://cloud.example/f/early","received":1000})"},
        {"cloud, no size", Service::CloudVideo, "/cloud/uploads/%1", 201, R"({"link":"https://cloud.example/f/early"})"},
    };
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    for (const Case& item : cases)
    {
        // The number of uploads so far is the number the next session gets, so the early answer
        // can be set up before the upload starts.
        const int session = rig.fake.Uploads().Uploads().size();
        // Meets the first piece, which ends at byte 8388608 of 20000000.
        rig.fake.Server().InjectFault("PUT", QString::fromLatin1(item.piecePath).arg(session),
                                      Lumetra::Testing::Fault::WithStatus(item.status, item.body));
        UploadRun run;
        rig.Start(item.service, path, run);
        ASSERT_TRUE(run.Finished()) << item.name;
        EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Error}) << item.name;
        // The link in the early answer must not reach the caller, who would pass on an incomplete
        // file.
        EXPECT_TRUE(run.link.isEmpty()) << item.name;
        EXPECT_FALSE(run.progress.contains(100)) << item.name;
        rig.fake.Uploads().Clear();
    }
}

// After the last piece has been sent, the service says it holds only the first one: the middle
// piece goes again, and an answer "complete" (without a size) to that middle piece is no whole
// file. The upload fails.
TEST(SocialProtocolUpload, UploadACompleteAnswerToAMiddlePieceSentAgainFails)
{
    using Lumetra::Testing::Fault;
    // Has to equal the piece size the protocol uses, or the faults below would meet other pieces
    // than intended.
    constexpr qint64 PIECE = 8 * 1024 * 1024; // the upload's piece: the file is three of them
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    const QString session = QString::fromLatin1("/cloud/uploads/%1").arg(rig.fake.Uploads().Uploads().size());
    auto& server = rig.fake.Server();
    // Faults for one method and path are used up in the order given, so the calls below are the
    // script of the upload.
    server.InjectFault("PUT", session, Fault::Delayed(0), 2); // the first two pieces are taken
    server.InjectFault("PUT", session, Fault::WithStatus(503)); // the last one meets a fault
    // After the failed last piece the upload asks how much is held. The answer, 8388608, lies
    // behind the 16777216 already sent, so it has to step back to the second piece.
    server.InjectFault("GET", session, Fault::WithStatus(200, "{\"received\":" + QByteArray::number(PIECE) + "}"));
    // That piece ends at 16777216, short of the 20000000 bytes, so "complete" cannot be true for
    // it.
    server.InjectFault("PUT", session, Fault::WithStatus(201, R"({"link":"https://cloud.example/f/early"})"));
    UploadRun run;
    rig.Start(Service::CloudVideo, path, run);
    ASSERT_TRUE(run.Finished());
    EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Error});
    EXPECT_TRUE(run.link.isEmpty());
    EXPECT_FALSE(run.progress.contains(100));
}

// The session address a Google service names is where every piece goes with the account's
// token: one on another host or port, or not https, is refused before anything is sent there.
TEST(SocialProtocolUpload, UploadRefusesASessionAddressElsewhereThanTheService)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    Lumetra::Testing::FakeHttpServer elsewhere;
    // This server would accept a piece and report success, so an upload that followed the address
    // would end as Done instead of Error.
    elsewhere.Route("PUT", "/upload/session/", [](const Lumetra::Testing::HttpRequest&) {
        return HttpResponse::Json(200, {{"id", "stolen"}});
    });
    const QString path = WriteFile(rig.home.path(), "clip.mp4", MEGABYTE);
    // In turn: another server on another port, another host over https, and the fake's own port
    // under the host name localhost.
    const QStringList sessions = {
        elsewhere.Address("/upload/session/0"),
        "https://elsewhere.example/upload/session/0",
        QStringLiteral("http://localhost:%1/upload/session/0").arg(rig.fake.Server().Port()),
    };
    for (const QString& session : sessions)
    {
        // Replaces the fake's reply to opening an upload, so that the Location header names the
        // foreign session. The address is captured by value because the route stays in place after
        // the round.
        rig.fake.Server().Route("POST", "/upload/drive/v3/files", [session](const Lumetra::Testing::HttpRequest&) {
            HttpResponse response = HttpResponse::Json(200, {});
            response.headers << qMakePair(QByteArray("Location"), session.toLatin1());
            return response;
        });
        UploadRun run;
        rig.Start(Service::DriveFile, path, run);
        ASSERT_TRUE(run.Finished()) << session.toStdString();
        EXPECT_EQ(run.results, QList<RequestResult>{RequestResult::Error}) << session.toStdString();
    }
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
    // The third address leads back to the fake, so a piece sent there would be counted here and
    // not at the other server.
    EXPECT_EQ(rig.fake.Server().Count("PUT", "/upload/session/0"), 0);
}

// The cloud refuses the session in the middle of an upload: the upload fails as not signed in,
// the stored session is gone, and a new sign-in uploads again.
TEST(SocialProtocolUpload, UploadACloudSessionRefusedMidwayIsDroppedAndASignInStartsAfresh)
{
    UploadRig rig;
    ASSERT_TRUE(rig.signedIn);
    const QString path = WriteFile(rig.home.path(), "clip.mp4", FILE_BYTES);
    // Strikes a piece of the first session, after the upload was opened normally.
    rig.fake.Server().InjectFault("PUT", "/cloud/uploads/0",
                                  Lumetra::Testing::Fault::WithStatus(401, R"({"error":"Session expired"})"));
    UploadRun refused;
    rig.Start(Service::CloudVideo, path, refused);
    ASSERT_TRUE(refused.Finished());
    EXPECT_EQ(refused.results, QList<RequestResult>{RequestResult::Error});
    // The caller gets the protocol's own wording and not the service's "Session expired", so a
    // lost session can be told from other failures.
    EXPECT_EQ(QJsonDocument::fromJson(refused.error.toUtf8()).object().value("error").toString(), "Not signed in");
    EXPECT_FALSE(rig.cloud.IsAuthenticated());
    EXPECT_FALSE(QFile::exists(rig.TokenFile("KorvelCloud")));

    AnswerLog<int> log;
    rig.cloud.SignIn({{"HUID", "machine-1"}}, log.Callback<>());
    ASSERT_TRUE(log.WaitFor(1));
    ASSERT_EQ(log.answers.first().result, RequestResult::Done);
    UploadRun again;
    // The fault was used up by the first upload, so this one shows that the new sign-in is enough
    // to go on.
    rig.Start(Service::CloudVideo, path, again);
    ASSERT_TRUE(again.Finished());
    EXPECT_EQ(again.results, QList<RequestResult>{RequestResult::Done});
}
}
