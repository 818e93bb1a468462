#pragma once

#include "Korvel/Social/GoogleDriveProtocol.h"
#include "Korvel/Social/KorvelCloudProtocol.h"
#include "Korvel/Social/YoutubeProtocol.h"
#include "Lumetra/Testing/FakeOnlineServices.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <tuple>

namespace SocialProtocolTesting
{
using namespace Korvel;
using Korvel::Social::RequestResult;
using Lumetra::Testing::FakeOnlineServices;
using RequestId = Social::Ability::Auth::RequestId;

// Remembers the addresses a protocol asked to show in the browser.
class RecordingBrowser : public Social::IBrowserOpener
{
public:
    bool Open(const QUrl& address) override
    {
        opened << address;
        return true;
    }
    QList<QUrl> opened;
};

// One answer of a protocol request, checked for the rules every answer follows.
template <class Value>
struct Answer
{
    RequestId id = 0;
    RequestResult result = RequestResult::Error;
    Value value{};
};

// Collects the answers of requests and whether each came after the issuing call returned and
// on the GUI thread.
template <class Value>
class AnswerLog
{
public:
    template <class... Rest>
    auto Callback()
    {
        return [this](RequestId id, RequestResult result, Rest... value) {
            wellTimed = wellTimed && issued.contains(id) && QThread::currentThread() == qApp->thread();
            answers << Answer<Value>{id, result, Value(value...)};
        };
    }
    RequestId Issued(RequestId id)
    {
        issued << id;
        return id;
    }
    bool WaitFor(int count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return answers.size() >= count; }, timeoutMs);
    }
    int CountOf(RequestId id) const
    {
        int count = 0;
        for (const Answer<Value>& answer : answers)
            count += answer.id == id ? 1 : 0;
        return count;
    }

    QList<RequestId> issued;
    QList<Answer<Value>> answers;
    bool wellTimed = true;
};

// The fake services, a private accounts folder and a recording browser, with the addresses of
// each service pointed at the fake.
class SocialProtocolRig
{
public:
    QString AccountsFolder() const { return home.path() + QStringLiteral("/Korvel/TestProduct/accounts"); }
    QString TokenFile(const QString& service) const { return AccountsFolder() + "/" + service + ".json"; }

    Rv::SocialServiceConfig Config(const std::string& service) const
    {
        Rv::SocialServiceConfig config;
        config.service = service;
        config.authUrl = Address("/oauth/auth");
        config.tokenUrl = Address("/oauth/token");
        config.userInfoUrl = Address("/oauth/userinfo");
        config.revokeUrl = Address("/oauth/revoke");
        config.clientId = FakeOnlineServices::CLIENT_ID.toStdString();
        config.clientSecret = FakeOnlineServices::CLIENT_SECRET.toStdString();
        config.pictureHosts = "127.0.0.1";
        if (service == "YouTube")
        {
            config.apiUrl = Address("/youtube/v3");
            config.uploadUrl = Address("/upload/youtube/v3/videos");
            config.linkBaseUrl = "https://www.youtube.example";
        }
        else if (service == "GoogleDrive")
        {
            config.apiUrl = Address("/drive/v3");
            config.uploadUrl = Address("/upload/drive/v3/files");
            config.linkBaseUrl = "https://drive.example";
        }
        else
        {
            config.apiUrl = Address("/cloud");
            config.revokeUrl = Address("/cloud/auth/logout");
        }
        return config;
    }

    Social::ProtocolSetup Setup(const std::string& service) const
    {
        return Social::ProtocolSetup{Config(service), AccountsFolder(), browser};
    }

    std::string Address(const char* path) const { return fake.Address(QString::fromLatin1(path)).toStdString(); }

    // Plays the browser after `protocol` opened the sign-in page: the service's answer is sent
    // to the protocol's loopback listener. Gives the sign-in's result.
    RequestResult SignInThroughBrowser(Social::OAuthProtocol& protocol,
                                       const FakeOnlineServices::Authorization& how = {})
    {
        AnswerLog<int> log;
        const int opened = browser->opened.size();
        const RequestId id = log.Issued(protocol.SignIn({}, [&log](RequestId i, RequestResult result) {
            log.answers << Answer<int>{i, result, 0};
        }));
        if (browser->opened.size() != opened + 1)
            return RequestResult::Cancelled;
        const QUrl back = fake.Authorize(browser->opened.last(), how);
        Visit(back);
        if (!log.WaitFor(1) || log.answers.first().id != id)
            return RequestResult::Cancelled;
        return log.answers.first().result;
    }

    // A GET of `address` as a browser would make it: the HTTP status (0: no answer) and the page.
    static std::pair<int, QByteArray> Visit(const QUrl& address)
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(address));
        (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray page = reply->readAll();
        delete reply;
        return {status, page};
    }

    static int Mode(const QString& path)
    {
        struct stat info;
        return stat(path.toLocal8Bit().constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }

    FakeOnlineServices fake;
    QTemporaryDir home;
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
};
}
