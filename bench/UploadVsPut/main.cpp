// bench_upload_vs_put [--megabytes N]
//
// Writes an N-megabyte file (200 unless told), then in one run and on one fake server on
// 127.0.0.1: (1) one plain QNetworkAccessManager PUT of the file, (2) the Google Drive client as the
// program builds it (SocialSettings over a product store, SocialProtocolFactory, GUI thread)
// uploading the same file through a resumable session; three rounds in alternating order. Checks
// that each arrived whole and prints the times, the medians and the ratio of the medians, and the
// longest time the GUI thread's event loop stood still during the uploads (the fake server runs
// on a thread of its own, so that only the client's work counts).

#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Social/GoogleDriveProtocol.h"
#include "Korvel/Social/SocialProtocolFactory.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Lumetra/Testing/FakeOnlineServices.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace
{
using Lumetra::Testing::FakeOnlineServices;
using Lumetra::Testing::HttpRequest;
using Lumetra::Testing::HttpResponse;

const double TARGET_RATIO = 1.3;
const qint64 TARGET_STALL_MS = 16;

// Runs work on a thread of its own with an event loop, and waits for it: the fake server lives
// there.
class ServerThread
{
public:
    ServerThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~ServerThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    void Run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
};

// How long the event loop of the thread that made it went without turning, measured by a 1 ms
// timer between Start and Stop: the longest gap on the clock, and the longest stretch of the
// thread's own processor time between two turns (the work that held the loop up, without the
// time the system gave other programs).
class StallMeter
{
public:
    struct Stall
    {
        qint64 wallMs = 0;
        qint64 busyMs = 0;
    };

    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Turn(); });
    }
    void Start()
    {
        m_longestWall = m_longestBusy = 0;
        m_clock.start();
        m_lastWall = 0;
        m_lastBusy = ThreadNs();
        m_timer.start();
    }
    // In milliseconds, rounded up.
    Stall Stop()
    {
        m_timer.stop();
        Turn();
        return {(m_longestWall + 999999) / 1000000, (m_longestBusy + 999999) / 1000000};
    }

private:
    static qint64 ThreadNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    void Turn()
    {
        const qint64 wall = m_clock.nsecsElapsed();
        const qint64 busy = ThreadNs();
        m_longestWall = std::max(m_longestWall, wall - m_lastWall);
        m_longestBusy = std::max(m_longestBusy, busy - m_lastBusy);
        m_lastWall = wall;
        m_lastBusy = busy;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastWall = 0;
    qint64 m_lastBusy = 0;
    qint64 m_longestWall = 0;
    qint64 m_longestBusy = 0;
};

void RunUntil(const std::function<bool()>& done, int timeoutMs = 600000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(2);
    if (!done())
        loop.exec();
}

QByteArray WriteFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QRandomGenerator random{7};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < bytes; written += block.size())
    {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        const qint64 length = std::min<qint64>(block.size(), bytes - written);
        file.write(block.constData(), length);
        hash.addData(block.constData(), int(length));
    }
    return hash.result();
}

// Plays the user's browser: the service's answer goes back to the client's loopback listener.
class FakeBrowser : public Korvel::Social::IBrowserOpener
{
public:
    FakeBrowser(FakeOnlineServices& fake, ServerThread& server) : m_fake(fake), m_server(server) {}
    bool Open(const QUrl& address) override
    {
        QUrl back;
        m_server.Run([&] { back = m_fake.Authorize(address, {}); });
        QTimer::singleShot(0, [this, back] {
            QNetworkReply* reply = m_network.get(QNetworkRequest(back));
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        });
        return back.isValid();
    }

private:
    FakeOnlineServices& m_fake;
    ServerThread& m_server;
    QNetworkAccessManager m_network;
};
}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    QGuiApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = false;
    FLAGS_minloglevel = 1;

    qint64 megabytes = 200;
    const QStringList arguments = application.arguments();
    const int flag = arguments.indexOf(QStringLiteral("--megabytes"));
    if (flag >= 0)
        megabytes = arguments.value(flag + 1).toLongLong();
    if (megabytes <= 0)
    {
        std::fprintf(stderr, "usage: bench_upload_vs_put [--megabytes N]\n");
        return 2;
    }
    const qint64 bytes = megabytes * 1000 * 1000;
    const QString path = home.path() + QStringLiteral("/recording.mp4");
    const QByteArray sha = WriteFile(path, bytes);

    ServerThread server;
    std::unique_ptr<FakeOnlineServices> services;
    QByteArray putBody;
    server.Run([&] {
        services = std::make_unique<FakeOnlineServices>();
        services->Server().Route("PUT", "/plain/put", [&putBody](const HttpRequest& request) {
            putBody = request.body;
            return HttpResponse::Json(200, {});
        });
    });
    FakeOnlineServices& fake = *services;
    // The server goes on its own thread, before the thread itself.
    const auto dropServices = qScopeGuard([&] { server.Run([&] { services.reset(); }); });

    using namespace Korvel;
    const Testing::SettingsStores stores;
    const std::string prefix = "Settings/Social/GoogleDrive/";
    const auto address = [&fake](const char* p) { return fake.Address(QString::fromLatin1(p)).toStdString(); };
    const std::pair<const char*, std::string> keys[] = {
        {"AuthUrl", address("/oauth/auth")},     {"TokenUrl", address("/oauth/token")},
        {"ApiUrl", address("/drive/v3")},        {"UploadUrl", address("/upload/drive/v3/files")},
        {"UserInfoUrl", address("/oauth/userinfo")}, {"RevokeUrl", address("/oauth/revoke")},
        {"ClientId", FakeOnlineServices::CLIENT_ID.toStdString()},
        {"ClientSecret", FakeOnlineServices::CLIENT_SECRET.toStdString()},
        {"LinkBaseUrl", "https://drive.example"}};
    for (const auto& [key, value] : keys)
        stores.product->SetString(prefix + key, value);
    Rv::SocialSettings social(stores.product, std::make_shared<Social::SocialProtocolFactory>(
                                                  Social::SocialProtocolFactory::AccountsFolder(
                                                      QString::fromStdString(stores.productName)),
                                                  std::make_shared<FakeBrowser>(fake, server)));
    const std::shared_ptr<Social::GoogleDriveProtocol> drive = social.GoogleDriveProtocol();
    bool signedIn = false;
    bool answered = false;
    drive->SignIn({}, [&](Social::Ability::Auth::RequestId, Social::RequestResult result) {
        answered = true;
        signedIn = result == Social::RequestResult::Done;
    });
    RunUntil([&] { return answered; }, 30000);
    if (!signedIn)
    {
        std::fprintf(stderr, "sign-in to the fake Drive failed\n");
        return 1;
    }

    // The plain PUT, the file streamed from disk.
    QNetworkAccessManager network;
    StallMeter stalls;
    StallMeter::Stall putStall;
    StallMeter::Stall uploadStall;
    const auto longest = [](StallMeter::Stall& kept, const StallMeter::Stall& seen) {
        kept.wallMs = std::max(kept.wallMs, seen.wallMs);
        kept.busyMs = std::max(kept.busyMs, seen.busyMs);
    };
    const auto put = [&]() -> std::pair<qint64, bool> {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QElapsedTimer clock;
        clock.start();
        stalls.Start();
        QNetworkReply* reply = network.put(QNetworkRequest(QUrl(fake.Address(QStringLiteral("/plain/put")))), &file);
        RunUntil([reply] { return reply->isFinished(); });
        longest(putStall, stalls.Stop());
        const qint64 ms = clock.elapsed();
        bool ok = reply->error() == QNetworkReply::NoError;
        server.Run([&] {
            ok = ok && QCryptographicHash::hash(putBody, QCryptographicHash::Sha256) == sha;
            putBody.clear();
            fake.Server().ClearRequests();
        });
        delete reply;
        return {ms, ok};
    };
    // The program's Drive client.
    int pieces = 0;
    const auto upload = [&]() -> std::pair<qint64, bool> {
        Social::RequestResult result = Social::RequestResult::Error;
        bool finished = false;
        QElapsedTimer clock;
        clock.start();
        stalls.Start();
        drive->UploadFile(path,
                          {{Social::GoogleDriveProtocol::FIELD_TITLE, "recording.mp4"},
                           {Social::GoogleDriveProtocol::FIELD_MIME_TYPE, "video/mp4"}},
                          [&](Social::Ability::Auth::RequestId, Social::RequestResult r,
                              const Social::Ability::DefaultSharingResult&) {
                              finished = true;
                              result = r;
                          },
                          [](Social::Ability::Auth::RequestId, int) {});
        RunUntil([&] { return finished; });
        longest(uploadStall, stalls.Stop());
        const qint64 ms = clock.elapsed();
        bool ok = result == Social::RequestResult::Done;
        server.Run([&] {
            const auto* received = fake.Uploads().LastComplete(QStringLiteral("drive"));
            ok = ok && received && QCryptographicHash::hash(received->content, QCryptographicHash::Sha256) == sha;
            pieces = received ? int(received->pieces.size()) : 0;
            fake.Uploads().Clear();
            fake.Server().ClearRequests();
        });
        return {ms, ok};
    };

    // Rounds in alternating order, so that neither side always meets a warm or a cold machine.
    const int ROUNDS = 3;
    QList<qint64> putTimes;
    QList<qint64> uploadTimes;
    bool putOk = true;
    bool uploadOk = true;
    for (int round = 0; round < ROUNDS; ++round)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool uploadSide = (side == 0) == (round % 2 == 1);
            const auto [ms, ok] = uploadSide ? upload() : put();
            (uploadSide ? uploadTimes : putTimes) << ms;
            (uploadSide ? uploadOk : putOk) = (uploadSide ? uploadOk : putOk) && ok;
            std::printf("round %d %-17s %lld ms%s\n", round + 1, uploadSide ? "resumable upload:" : "plain PUT:",
                        static_cast<long long>(ms), ok ? "" : " (FAILED)");
        }
    }
    std::sort(putTimes.begin(), putTimes.end());
    std::sort(uploadTimes.begin(), uploadTimes.end());
    const qint64 putMs = putTimes[ROUNDS / 2];
    const qint64 uploadMs = uploadTimes[ROUNDS / 2];

    const double ratio = putMs > 0 ? double(uploadMs) / double(putMs) : 0.0;
    std::printf("file: %lld MB\n", static_cast<long long>(megabytes));
    std::printf("plain PUT, median:        %lld ms (%s)\n", static_cast<long long>(putMs),
                putOk ? "arrived whole" : "FAILED");
    std::printf("resumable upload, median: %lld ms (%s, %d pieces)\n", static_cast<long long>(uploadMs),
                uploadOk ? "arrived whole" : "FAILED", pieces);
    std::printf("ratio upload / PUT: %.2f (target <= %.1f): %s\n", ratio, TARGET_RATIO,
                ratio <= TARGET_RATIO ? "met" : "missed");
    std::printf("longest GUI event-loop stall, resumable upload: %lld ms busy, %lld ms on the clock "
                "(target <= %lld busy): %s\n",
                static_cast<long long>(uploadStall.busyMs), static_cast<long long>(uploadStall.wallMs),
                static_cast<long long>(TARGET_STALL_MS), uploadStall.busyMs <= TARGET_STALL_MS ? "met" : "missed");
    std::printf("longest GUI event-loop stall, plain PUT:        %lld ms busy, %lld ms on the clock\n",
                static_cast<long long>(putStall.busyMs), static_cast<long long>(putStall.wallMs));
    return putOk && uploadOk ? 0 : 1;
}
