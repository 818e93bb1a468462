// The Korvel Cloud target as the program runs it: a screenshot shared from the editor's screenshot
// page and a recording shared through the sharing manager, with the real conversion, the
// program's own cloud client against the fake cloud, the progress dialog, the X11 clipboard and
// the notification sink; the alerts of a refused sign-in, a full cloud and a link that is no web
// address; a cancelled sign-in; a second share during an upload; the files a share must never
// remove; and the conversion it asks for.

#include "CloudSharingRig.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Rv/GlobalHotkeyGuard.h>
#include <Korvel/Rv/GlobalHotkeyManager.h>
#include <Korvel/Rv/Module/Editing/UI/QtImageEditor.h>
#include <Korvel/Rv/Sharing/KorvelCloudResultBehaviour.h>
#include <Korvel/Rv/Sharing/SharingButtons.h>
#include <Lumetra/Testing/ModalLoop.h>
#include <MultiMedia/PresetAccessor.h>

#include <boost/optional/optional_io.hpp>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace
{
using namespace CloudSharingTesting;
using Lumetra::Testing::Fault;
using Lumetra::Testing::HttpResponse;
using Rv::Service::Sharing::KorvelCloudResultBehaviour;
using Rv::Service::Sharing::KorvelCloud::KorvelCloudSharingManager;

const QString AUTHORIZING = QStringLiteral("Authorization in progress, please wait...");
const QString UPLOADING = QStringLiteral("Uploading to Korvel Cloud");

class KorvelCloudSharing : public CloudSharingRig
{
protected:
    std::shared_ptr<KorvelCloudSharingManager> AddCloud()
    {
        return AddTarget<KorvelCloudSharingManager, KorvelCloudResultBehaviour>();
    }

    QString Clipboard() const { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

    // The alerts shown so far, by text.
    QStringList Alerts() const
    {
        QStringList texts;
        for (const auto& request : modals.requests)
            if (request.kind == "AlertBox")
                texts << request.text;
        return texts;
    }

    const Lumetra::Testing::ReceivedUpload* CloudUpload() { return fake.Uploads().LastComplete("cloud"); }
};

TEST_F(KorvelCloudSharing, GetLinkOnTheScreenshotPageSignsInUploadsAndCopiesTheLink)
{
    AddCloud();
    const std::string shot = Still();
    auto hotkeys = std::make_shared<Rv::GlobalHotkeyGuard>(std::make_shared<Rv::GlobalHotkeyManager>(), bundle.hotkeys);
    Rv::Module::Editing::UI::QtImageEditor page(bundle.paths, hotkeys, nullptr, &mainWindow);
    page.resize(700, 450);
    page.show();
    ASSERT_TRUE(page.LoadProject(QString::fromStdString(shot)));
    // The editing module's wiring of the page's share row, done here by hand.
    QObject::connect(&page, &Rv::Module::Editing::UI::AbstractImageEditor::ShareRequested,
                     [&](Type type) { manager->ShareFile(ioPath(shot), type); });
    // The sign-in takes a moment, as over a network.
    fake.Server().InjectFault("POST", "/cloud/auth", Fault::Delayed(300));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);

    Rv::UI::SharingButton* getLink = page.findChild<Rv::UI::SharingButton*>("KorvelCloud");
    ASSERT_TRUE(getLink);
    getLink->click();
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitForResult(0, 1));

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::KorvelCloud}}));
    EXPECT_EQ(progress->captions, (QStringList{AUTHORIZING, UPLOADING}));
    EXPECT_EQ(fake.CloudSignIns().size(), 1);
    const auto* upload = CloudUpload();
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->content.startsWith("\xFF\xD8")) << "the screenshot goes up as a JPEG";
    const QString link = "https://cloud.example/f/" + upload->fileId;
    EXPECT_EQ(Clipboard(), link);
    ASSERT_EQ(notifications.recorder->shown.size(), 1u);
    EXPECT_EQ(notifications.recorder->shown[0].summary, "Korvel Lumetra");
    EXPECT_TRUE(notifications.recorder->shown[0].body.contains("Screenshot link saved to Clipboard."));
    EXPECT_TRUE(notifications.recorder->shown[0].body.contains("Ctrl+V"));
    EXPECT_TRUE(modals.requests.empty()) << "no dialog for a screenshot's link";
    EXPECT_TRUE(fs::exists(shot)) << "the user's screenshot stays";
    EXPECT_TRUE(FilesIn(folder + "/screenshots").empty()) << "the converted copy is removed";
    EXPECT_TRUE(addresses.opened.isEmpty());
}

TEST_F(KorvelCloudSharing, ARecordingIsConvertedUploadedAndShownInTheResultDialog)
{
    AddCloud();
    const std::string clip = ShortClip();
    ASSERT_FALSE(clip.empty());
    manager->ShareFile(ioPath(clip), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1, 120000));
    ASSERT_TRUE(WaitForResult(1));

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::KorvelCloud}}));
    EXPECT_EQ(progress->captions.mid(progress->captions.size() - 1), QStringList{UPLOADING});
    ASSERT_EQ(modals.Count("ResultSharingDialog"), 1);
    const auto* upload = CloudUpload();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->metadata.value("kind").toString(), "video");
    EXPECT_EQ(Clipboard(), "https://cloud.example/f/" + upload->fileId) << "the dialog copies the link at once";
    EXPECT_TRUE(notifications.recorder->shown.size() <= 1u);
    EXPECT_TRUE(FilesIn(folder + "/results").empty()) << "the converted copy is removed";
    EXPECT_TRUE(fs::exists(clip));
}

// A refused sign-in ends the wait at its answer, after one attempt; a full cloud and a "success"
// without a web link are errors with their own text. The cases run in order on one account: the
// first is signed out, the second signs in, the third is signed in already.
TEST_F(KorvelCloudSharing, FailedSharesShowTheirAlert)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        QString alert;
        int signIns;
    };
    const Case cases[] = {
        {"refused sign-in", [&] { fake.Server().InjectFault("POST", "/cloud/auth", Fault::WithStatus(403)); },
         "No connection with Korvel Cloud server. Please try again.", 1},
        {"no space left",
         [&] { fake.Uploads().SetCloudOpenReply(HttpResponse::Json(413, {{"error", "No space left"}})); },
         "Not enough space on Korvel Cloud to share your file.", 1},
        {"a link that is no web address",
         [&] {
             fake.Uploads().SetCloudOpenReply(std::nullopt);
             fake.Uploads().SetCloudLink("javascript:alert(1)");
         },
         "Your file cannot be uploaded because there is some error", 0},
    };
    AddCloud();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        modals.requests.clear();
        ends.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
        const int signInsBefore = fake.Server().Count("POST", "/cloud/auth");

        QElapsedTimer timer;
        timer.start();
        manager->ShareFile(ioPath(Still()), Type::KorvelCloud);
        ASSERT_TRUE(WaitForEnds(1));
        ASSERT_TRUE(WaitForResult(1));
        EXPECT_LT(timer.elapsed(), 5000) << "the alert comes with the answer, not after a time limit";
        EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::KorvelCloud}}));
        EXPECT_EQ(Alerts(), QStringList{c.alert});
        EXPECT_EQ(fake.Server().Count("POST", "/cloud/auth") - signInsBefore, c.signIns);
        EXPECT_EQ(Clipboard(), "before");
        EXPECT_TRUE(notifications.recorder->shown.empty());
        EXPECT_TRUE(fs::exists(captures + "/shot.png"));
    }
}

// Without a usable address of the service, "Get link" tells the user that the cloud is not set up and
// where that is set, not that the connection failed; nothing is sent.
TEST_F(KorvelCloudSharing, WithoutAUsableAddressOfTheServiceGetLinkTellsTheCause)
{
    // A plain address of a remote host is no address the program may send a sign-in to.
    stores.product->SetString("Settings/Social/KorvelCloud/ApiUrl", "http://cloud.example/cloud");
    social = std::make_shared<Rv::SocialSettings>(stores.product,
                                                  std::make_shared<Social::SocialProtocolFactory>(accounts.path()));
    AddCloud();
    modals.runForReal = [](const Util::ModalRequest& request) { return request.kind == "AlertBox"; };
    QString told;
    const auto step = Lumetra::Testing::WhenModal(
        [](QWidget* box) { return qobject_cast<QMessageBox*>(box) != nullptr; },
        [&](QWidget* box) {
            told = static_cast<QMessageBox*>(box)->text();
            Lumetra::Testing::Click(box, QMessageBox::Ok);
        });
    manager->ShareFile(ioPath(Still()), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_TRUE(step->Ran());

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::KorvelCloud}}));
    EXPECT_TRUE(told.contains("not set up")) << told.toStdString();
    EXPECT_TRUE(told.contains("README")) << told.toStdString();
    EXPECT_FALSE(told.contains("connection")) << told.toStdString();
    EXPECT_EQ(fake.Server().Count("POST", "/cloud/auth"), 0);
    EXPECT_FALSE(CloudUpload());
}

// While a share uploads, another share of the target is refused at once and changes nothing: the
// first one uploads its own file, removes only its own copy and reports its own end.
TEST_F(KorvelCloudSharing, ASecondShareDuringAnUploadIsRefusedAndTheFirstCompletes)
{
    AddCloud();
    const std::string first = Still("first.png");
    const std::string second = Still("second.png");
    fake.Server().InjectFault("POST", "/cloud/uploads", Fault::Delayed(1500));
    manager->ShareFile(ioPath(first), Type::KorvelCloud);
    ASSERT_TRUE(SpinUntil([&] { return progress->captions.contains(UPLOADING); }, 30000));

    manager->ShareFile(ioPath(second), Type::KorvelCloud);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::KorvelCloud}})) << "refused at once";
    ASSERT_TRUE(WaitForEnds(2));
    ASSERT_TRUE(WaitForResult(0, 1));
    SpinFor(300);

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::KorvelCloud}, {true, Type::KorvelCloud}}));
    ASSERT_EQ(fake.Uploads().Uploads().size(), 1);
    EXPECT_EQ(fake.Uploads().Uploads()[0].metadata.value("name").toString(), "first.jpg");
    EXPECT_EQ(Clipboard(), "https://cloud.example/f/" + fake.Uploads().Uploads()[0].fileId);
    EXPECT_TRUE(FilesIn(folder + "/screenshots").empty());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_TRUE(modals.requests.empty());
}

// The target removes the converted copy it uploaded, never the user's own file: not the source
// when the conversion wrote to it in place, and not a file that had the requested name before.
TEST_F(KorvelCloudSharing, TheUsersFilesAreNeverRemoved)
{
    struct Case
    {
        const char* name;
        // The screenshot format and folder, and where the conversion wrote.
        QString format;
        bool intoCaptures;
        bool convertedIsSource;
    };
    const Case cases[] = {
        {"converted in place", "png", true, true},
        {"a file of the requested name was there", "jpg", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ends.clear();
        const std::string shot = Still(std::string("own-") + (c.convertedIsSource ? "a" : "b") + ".png");
        const std::string shots = c.intoCaptures ? captures : folder + "/screenshots";
        bundle.paths->SetScreenshotsFolderPath(QString::fromStdString(shots + "/"));
        bundle.paths->SetScreenshotsFileExt(c.format);
        const std::string earlier = shots + "/" + fs::path(shot).stem().string() + "." + c.format.toStdString();
        if (!c.convertedIsSource)
            Touch(earlier, "the user's earlier file");

        // The target alone, driven as the sharing manager drives it, with a conversion that
        // writes to the requested name.
        auto target = AddCloud();
        std::optional<Rv::ConvertationContext> requested;
        QObject::connect(target.get(), qOverload<const Rv::ConvertationContext&>(&AbstractSharingManager::ConvertingRequested),
                         [&](const Rv::ConvertationContext& context) { requested = context; });
        bool finished = false;
        QObject::connect(target.get(), &AbstractSharingManager::SharingFinished,
                         [&](const ioPath&, bool ok) { finished = ok; });
        target->ShareFile(ioPath(shot), {});
        ASSERT_TRUE(requested);
        EXPECT_EQ(requested->target.utf8string(), c.convertedIsSource ? shot : earlier);
        target->Upload(*requested);
        ASSERT_TRUE(SpinUntil([&] { return finished; }, 30000));

        EXPECT_TRUE(fs::exists(shot));
        EXPECT_TRUE(fs::exists(earlier));
    }
}

// A screenshot's "success" without a web link puts nothing on the clipboard and claims nothing:
// it is shown as an error.
TEST_F(KorvelCloudSharing, AScreenshotResultWithoutAWebLinkIsAnError)
{
    KorvelCloudResultBehaviour behaviour(bundle.ui, parents, player, files, links, customization);
    for (const QString& link : {QString(), QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd")})
    {
        SCOPED_TRACE(link.toStdString());
        modals.requests.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
        Rv::Service::Sharing::SharingResultContext result;
        result.context.photo.emplace();
        result.link = QUrl(link);
        behaviour.Process(result, Social::RequestResult::Done);
        EXPECT_EQ(Clipboard(), "before");
        EXPECT_TRUE(notifications.recorder->shown.empty());
        EXPECT_EQ(Alerts().size(), 1);
    }
}

// The progress dialog's cancel ends the sign-in wait at once with the no-connection alert; the
// target is then ready for the next share, which signs in and uploads.
TEST_F(KorvelCloudSharing, CancellingTheSignInEndsTheWaitAndTheNextShareWorks)
{
    AddCloud();
    fake.Server().InjectFault("POST", "/cloud/auth", Fault::Silent());
    // The wait runs its own event loop: the user is played from a timer, which runs inside it,
    // once the cloud holds the sign-in (so that the silence is spent on it, not on the next one).
    QElapsedTimer timer;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "cancelButton" && widget->isVisible()
                && progress->captions == QStringList{AUTHORIZING} && fake.Server().Count("POST", "/cloud/auth") == 1)
            {
                user.stop();
                SaveScreenshot(widget->window(), QStringLiteral("KorvelCloudSigningIn"));
                timer.start();
                qobject_cast<QPushButton*>(widget)->click();
                return;
            }
    });
    user.start();
    manager->ShareFile(ioPath(Still()), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitForResult(1));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{false, Type::KorvelCloud}}));
    EXPECT_EQ(Alerts(), QStringList{"No connection with Korvel Cloud server. Please try again."});
    EXPECT_TRUE(fake.Uploads().Uploads().isEmpty());

    ends.clear();
    modals.requests.clear();
    manager->ShareFile(ioPath(Still("again.png")), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitForResult(0, 1));
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::KorvelCloud}}));
    EXPECT_EQ(fake.Uploads().Uploads().size(), 1);
    EXPECT_TRUE(modals.requests.empty());
}

// What the target asks to convert: a screenshot into the screenshot format and folder (JPEG at
// the screenshot quality, other formats at their default), a recording into MP4 in the results
// folder at the recording's own frame size and rate, with the kept spans.
TEST_F(KorvelCloudSharing, TheConversionRequestFollowsTheSettingsAndTheRecording)
{
    auto target = AddCloud();
    std::vector<Rv::ConvertationContext> requests;
    QObject::connect(target.get(), qOverload<const Rv::ConvertationContext&>(&AbstractSharingManager::ConvertingRequested),
                     [&](const Rv::ConvertationContext& context) { requests.push_back(context); });
    bundle.convertation->SetScreenshotQuality(61);
    const std::string shot = Still();

    bundle.paths->SetScreenshotsFileExt("jpg");
    target->ShareFile(ioPath(shot), {});
    target->Reset();
    bundle.paths->SetScreenshotsFileExt("bmp");
    target->ShareFile(ioPath(shot), {});
    target->Reset();
    const AbstractSharingManager::CutIntervals cuts{{0, 2000000}, {5000000, 2592000000000}};
    target->ShareFile(ioPath(ShortClip()), cuts);
    target->Reset();

    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target.utf8string(), folder + "/screenshots/shot.jpg");
    ASSERT_TRUE(requests[0].photo && !requests[0].video);
    EXPECT_EQ(requests[0].photo->format, "jpg");
    EXPECT_EQ(requests[0].photo->quality, 61);
    EXPECT_EQ(requests[1].target.utf8string(), folder + "/screenshots/shot.bmp");
    EXPECT_EQ(requests[1].photo->quality, -1);

    const Rv::ConvertationContext& video = requests[2];
    EXPECT_EQ(video.target.utf8string(), folder + "/results/short_clip.mp4");
    ASSERT_TRUE(video.video && !video.photo);
    EXPECT_EQ(video.video->cuts, cuts);
    EXPECT_FALSE(video.video->velocopyDisabled);
    ASSERT_TRUE(video.video->project && video.video->preset);
    const Rv::MultiMedia::PresetAccessor preset(video.video->preset);
    ASSERT_TRUE(preset.Resolution());
    EXPECT_EQ(preset.Resolution()->width, 480u);
    EXPECT_EQ(preset.Resolution()->height, 270u);
    EXPECT_EQ(preset.FrameSizeMode(), boost::optional<std::string>(Proc::IResize::FRAME_SIZE_ORIGINAL));
    EXPECT_EQ(preset.FPS(), boost::optional<boost::rational<long long>>(boost::rational<long long>(0, 1)));
    EXPECT_EQ(preset.AudioLayout(), boost::optional<std::string>(Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN));
    EXPECT_TRUE(ends.empty());
}

// The cloud refuses the stored session at the upload (it expired there): the session is dropped,
// the share signs in afresh and sends the file again, and ends with the link; the next share
// needs no sign-in.
TEST_F(KorvelCloudSharing, ARefusedSessionIsDroppedAndTheShareSignsInAgain)
{
    AddCloud();
    manager->ShareFile(ioPath(Still("first.png")), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(1));
    ASSERT_TRUE(WaitForResult(0, 1));
    ASSERT_EQ(fake.CloudSignIns().size(), 1);

    fake.Server().InjectFault("POST", "/cloud/uploads", Fault::WithStatus(401, R"({"error":"Session expired"})"));
    manager->ShareFile(ioPath(Still("second.png")), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(2));
    ASSERT_TRUE(WaitForResult(0, 2));
    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, Type::KorvelCloud}, {true, Type::KorvelCloud}}));
    EXPECT_EQ(fake.CloudSignIns().size(), 2);
    const auto* upload = CloudUpload();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->metadata.value("name").toString(), "second.jpg");
    EXPECT_EQ(Clipboard(), "https://cloud.example/f/" + upload->fileId);
    EXPECT_TRUE(Alerts().isEmpty());

    manager->ShareFile(ioPath(Still("third.png")), Type::KorvelCloud);
    ASSERT_TRUE(WaitForEnds(3));
    EXPECT_EQ(ends.back(), (std::pair<bool, Type>(true, Type::KorvelCloud)));
    EXPECT_EQ(fake.CloudSignIns().size(), 2);
}
}
