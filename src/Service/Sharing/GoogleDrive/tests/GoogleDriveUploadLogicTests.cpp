// The Google Drive upload logic against a scripted client: the field map and the choice of
// upload, one upload at a time, the link step, and answers that outlive the logic.

#include <Korvel/Rv/Sharing/GoogleDrive/GoogleDriveSharingLogic.h>
#include <Korvel/Social/GoogleDriveProtocol.h>
#include <Korvel/Testing/LogCapture.h>
#include <Sharing/Testing/ScriptedSocialProtocol.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Korvel::Rv::Service::Sharing::GoogleDrive::GoogleDriveSharingLogic;
using Korvel::Social::GoogleDriveProtocol;
using Info = GoogleDriveSharingLogic::GoogleDriveInfoData;
using Record = Korvel::Social::Ability::DefaultSharingResult;
using Result = Korvel::Social::RequestResult;
using SharingTesting::ScriptedSocialProtocol;
using SharingTesting::ScriptedUploads;

class GoogleDriveUploadLogic : public testing::Test
{
protected:
    GoogleDriveUploadLogic()
    {
        protocol->authenticated = true;
        uploads->record.link = QUrl("https://drive.example/open?id=F1");
        QObject::connect(logic.get(), &GoogleDriveSharingLogic::UploadFinished, [this](Result result, const QUrl& url) {
            heard << QStringLiteral("upload %1 %2").arg(int(result)).arg(url.toString());
        });
        QObject::connect(logic.get(), &GoogleDriveSharingLogic::SharingFinished,
                         [this](Result result) { heard << QStringLiteral("share %1").arg(int(result)); });
        QObject::connect(logic.get(), &GoogleDriveSharingLogic::ProgressChanged,
                         [this](int percent, const QTime&, const QTime&) { heard << QStringLiteral("progress %1").arg(percent); });
    }

    GoogleDriveSharingLogic::Client Client()
    {
        auto scripted = uploads;
        auto scriptedProtocol = protocol;
        return {protocol, uploads,
                [scripted](const QString& path, const QMap<QString, QString>& fields,
                           ScriptedUploads<Record>::Base::UploadFinishCallback finished,
                           ScriptedUploads<Record>::Base::UploadProgressCallback report) {
                    return scripted->Upload("UploadFile", path, fields, std::move(finished), std::move(report));
                },
                [this, scriptedProtocol](const QString& fileId, GoogleDriveSharingLogic::ShareCallback callback) {
                    sharedIds << fileId;
                    return scriptedProtocol->Ask("shareFile", [callback](auto id, bool cancelled) {
                        callback(id, cancelled ? Result::Cancelled : Result::Done, QStringLiteral("ignored"));
                    });
                }};
    }

    std::shared_ptr<ScriptedSocialProtocol> protocol = std::make_shared<ScriptedSocialProtocol>();
    std::shared_ptr<ScriptedUploads<Record>> uploads = std::make_shared<ScriptedUploads<Record>>(*protocol);
    QStringList sharedIds;
    std::unique_ptr<GoogleDriveSharingLogic> logic = std::make_unique<GoogleDriveSharingLogic>(Client());
    QStringList heard;
    Korvel::Testing::LogCapture log;
};

TEST_F(GoogleDriveUploadLogic, TheTypeChoosesTheUploadAndAnEmptyParentIsTheRoot)
{
    struct Case
    {
        Info info;
        const char* upload;
        const char* parent;
    };
    const Case cases[] = {
        {Info("clip.mp4", "video/mp4", false), "UploadVideo", "root"},
        {Info("shot.png", "image/png", "F0", true), "UploadFile", "F0"},
        {Info("clip.mp4", "VIDEO/mp4", false), "UploadFile", "root"},
    };
    for (const Case& c : cases)
    {
        uploads->started.clear();
        ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/x")), c.info));
        ASSERT_EQ(uploads->started.size(), 1u);
        EXPECT_EQ(uploads->started[0].kind, c.upload) << c.info.mimeType.toStdString();
        const QMap<QString, QString> expected{{GoogleDriveProtocol::FIELD_TITLE, c.info.title},
                                              {GoogleDriveProtocol::FIELD_MIME_TYPE, c.info.mimeType},
                                              {GoogleDriveProtocol::FIELD_PARENT, c.parent}};
        EXPECT_EQ(uploads->started[0].fields, expected);
        protocol->Deliver();
    }
    EXPECT_EQ(heard.size(), 3);
    EXPECT_EQ(heard[0], "upload 0 https://drive.example/open?id=F1");
}

TEST_F(GoogleDriveUploadLogic, OneUploadAtATimeWhileLinkRequestsRunBeside)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info("a.mp4", "video/mp4", true)));
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), Info("b.mp4", "video/mp4", true)));
    EXPECT_EQ(log.Count("StartUpload: Another upload active. Aborting."), 1);
    EXPECT_TRUE(logic->IsUploadInProgres());

    EXPECT_TRUE(logic->ShareFile("F0"));
    EXPECT_EQ(sharedIds, QStringList{"F0"});
    EXPECT_TRUE(protocol->DeliverOne("shareFile"));
    EXPECT_EQ(heard, QStringList{"share 0"});
    EXPECT_TRUE(logic->IsUploadInProgres());

    protocol->authenticated = false;
    EXPECT_FALSE(logic->ShareFile("F1"));
    EXPECT_EQ(log.Count("ShareFile: Invalid user to upload file."), 1);
    EXPECT_FALSE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/b.mp4")), Info("b.mp4", "video/mp4", true)));
    EXPECT_EQ(log.Count("StartUpload: Invalid user to upload file."), 1);

    uploads->Report(uploads->started[0].ticket, 30);
    logic->CancelUpload();
    protocol->Deliver();
    EXPECT_EQ(heard, (QStringList{"share 0", "progress 30", "upload 2 "}));
    EXPECT_FALSE(logic->IsUploadInProgres());
    EXPECT_EQ(log.Count("UploadFinishCallback: Uploading failed with result=Social::RequestResult::Cancelled, "
                        "uploadingTicket=101"),
              1);
}

TEST_F(GoogleDriveUploadLogic, DestroyingCancelsUploadsAndLinksAndLateAnswersTouchNothing)
{
    ASSERT_TRUE(logic->StartUpload(Korvel::ioPath(std::string("/tmp/a.mp4")), Info("a.mp4", "video/mp4", true)));
    ASSERT_TRUE(logic->ShareFile("F0"));
    const auto ticket = uploads->started[0].ticket;
    protocol->calls.clear();
    logic.reset();
    EXPECT_EQ(protocol->calls, (QStringList{"CancelRequest", "CancelRequest"}));
    uploads->Report(ticket, 50);
    protocol->Deliver();
    EXPECT_TRUE(heard.isEmpty());
}
}
