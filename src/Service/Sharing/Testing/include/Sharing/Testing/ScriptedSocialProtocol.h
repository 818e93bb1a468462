#pragma once

// An in-memory protocol object of an online service, and a recorder of a login logic's signals.

#include <Korvel/Rv/Sharing/AbstractAuthLogic.h>
#include <Korvel/Social/Ability/Auth.h>
#include <Korvel/Social/Ability/VideoSharing.h>
#include <Korvel/Social/BaseProtocol.h>

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>
#include <vector>

namespace SharingTesting
{
// Every request waits until the test delivers its answer (or, with `autoAnswer`, until the event
// loop next runs), so answers always come after the call that asked returned. Answers carry the
// scripted values of the moment of delivery; a cancelled request answers Cancelled. A completed
// sign-in signs the account in.
class ScriptedSocialProtocol : public Korvel::Social::Ability::Auth, public Korvel::Social::BaseProtocol
{
public:
    using Result = Korvel::Social::RequestResult;

    ScriptedSocialProtocol()
    {
        picture = QPixmap(4, 3);
        picture.fill(Qt::red);
    }

    // The account and the answers to come.
    bool authenticated = false;
    Result signInResult = Result::Done;
    Result nameResult = Result::Done;
    Result profileResult = Result::Done;
    Result pictureResult = Result::Done;
    QString userName = QStringLiteral("Ann Example");
    QUrl profile = QUrl(QStringLiteral("https://www.youtube.com/channel/UCann"));
    QPixmap picture;
    bool autoAnswer = false;
    // False plays a program without a client id for the service.
    bool signInConfigured = true;

    // What was asked, in order: "SignIn", "SignOut", "RequestUserName", "RequestUserProfile",
    // "RequestUserPicture", "CancelRequest".
    QStringList calls;
    std::vector<QMap<QString, QString>> signInParameters;
    QStringList productNames;

    bool IsAuthenticated() const override { return authenticated; }
    bool IsSignInConfigured() const override { return signInConfigured; }

    RequestId SignIn(const QMap<QString, QString>& parameters, FinishCallback callback) override
    {
        signInParameters.push_back(parameters);
        return Issue("SignIn", [this, callback](RequestId id, bool cancelled) {
            const Result result = cancelled ? Result::Cancelled : signInResult;
            if (result == Result::Done)
                authenticated = true;
            callback(id, result);
        });
    }

    void SignOut() override
    {
        calls << QStringLiteral("SignOut");
        authenticated = false;
        for (Request& request : m_waiting)
            request.cancelled = true;
    }

    RequestId RequestUserName(UserNameCallback callback) override
    {
        return Issue("RequestUserName", [this, callback](RequestId id, bool cancelled) {
            const Result result = cancelled ? Result::Cancelled : nameResult;
            callback(id, result, result == Result::Done ? userName : QString());
        });
    }

    RequestId RequestUserProfile(UserProfileCallback callback) override
    {
        return Issue("RequestUserProfile", [this, callback](RequestId id, bool cancelled) {
            const Result result = cancelled ? Result::Cancelled : profileResult;
            callback(id, result, result == Result::Done ? profile : QUrl());
        });
    }

    RequestId RequestUserPicture(UserPictureCallback callback) override
    {
        return Issue("RequestUserPicture", [this, callback](RequestId id, bool cancelled) {
            const Result result = cancelled ? Result::Cancelled : pictureResult;
            callback(id, result, result == Result::Done ? picture : QPixmap());
        });
    }

    void CancelRequest(RequestId id) override
    {
        calls << QStringLiteral("CancelRequest");
        for (Request& request : m_waiting)
            if (request.id == id)
                request.cancelled = true;
    }

    void SetProductName(const QString& name) override { productNames << name; }

    // The kinds of the requests not answered yet, in the order they were asked.
    QStringList Waiting() const
    {
        QStringList kinds;
        for (const Request& request : m_waiting)
            kinds << request.kind;
        return kinds;
    }

    // Asks a request of the kind that `answer` will answer (with whether it was cancelled).
    RequestId Ask(const char* kind, std::function<void(RequestId, bool)> answer) { return Issue(kind, std::move(answer)); }

    // Answers the waiting requests in the order they were asked; requests asked meanwhile wait
    // for the next delivery.
    void Deliver()
    {
        std::vector<Request> now;
        now.swap(m_waiting);
        for (const Request& request : now)
            request.answer(request.id, request.cancelled);
    }

    // Answers the first waiting request of the kind; false when there is none.
    bool DeliverOne(const QString& kind)
    {
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it)
            if (it->kind == kind)
            {
                const Request request = *it;
                m_waiting.erase(it);
                request.answer(request.id, request.cancelled);
                return true;
            }
        return false;
    }

private:
    struct Request
    {
        RequestId id;
        QString kind;
        bool cancelled;
        std::function<void(RequestId, bool)> answer;
    };

    RequestId Issue(const char* kind, std::function<void(RequestId, bool)> answer)
    {
        calls << QString::fromLatin1(kind);
        const RequestId id = ++m_lastId;
        m_waiting.push_back({id, QString::fromLatin1(kind), false, std::move(answer)});
        if (autoAnswer)
            QTimer::singleShot(0, &m_context, [this] { Deliver(); });
        return id;
    }

    RequestId m_lastId = 100;
    std::vector<Request> m_waiting;
    QObject m_context;
};

// The uploads of a service, through the request queue of `protocol` (so that its CancelRequest,
// Deliver and DeliverOne work on them): each upload waits as a request of its kind
// ("UploadVideo", or what the test passes to Upload) and answers `result` with `record`, or
// Cancelled with an empty record once cancelled. Report() sends a progress report.
template <class Record>
class ScriptedUploads : public Korvel::Social::Ability::VideoSharing<Record>
{
public:
    using Base = Korvel::Social::Ability::VideoSharing<Record>;
    using RequestId = typename Base::RequestId;
    using Result = Korvel::Social::RequestResult;

    explicit ScriptedUploads(ScriptedSocialProtocol& protocol)
        : m_protocol(protocol)
    {
    }

    struct Call
    {
        QString kind;
        QString path;
        QMap<QString, QString> fields;
        RequestId ticket;
    };
    std::vector<Call> started;
    Result result = Result::Done;
    Record record;

    RequestId UploadVideo(const QString& path, const QMap<QString, QString>& fields,
                          typename Base::UploadFinishCallback finished,
                          typename Base::UploadProgressCallback progress) override
    {
        return Upload("UploadVideo", path, fields, std::move(finished), std::move(progress));
    }

    RequestId Upload(const char* kind, const QString& path, const QMap<QString, QString>& fields,
                     typename Base::UploadFinishCallback finished, typename Base::UploadProgressCallback progress)
    {
        const RequestId ticket = m_protocol.Ask(kind, [this, finished](RequestId id, bool cancelled) {
            finished(id, cancelled ? Result::Cancelled : result, cancelled ? Record() : record);
        });
        started.push_back({QString::fromLatin1(kind), path, fields, ticket});
        m_progress[ticket] = std::move(progress);
        return ticket;
    }

    void Report(RequestId ticket, int percent) { m_progress.at(ticket)(ticket, percent); }

private:
    ScriptedSocialProtocol& m_protocol;
    std::map<RequestId, typename Base::UploadProgressCallback> m_progress;
};

// The signals of a login logic as texts, in the order they came: "state 2", "name Ann",
// "profile https://...", "picture 4x3" ("picture null" for a null picture).
class AuthSignalLog : public QObject
{
public:
    explicit AuthSignalLog(Korvel::Rv::Service::Sharing::AbstractAuthLogic& logic)
    {
        using Logic = Korvel::Rv::Service::Sharing::AbstractAuthLogic;
        connect(&logic, &Logic::UserNameUpdated, this, [this](const QString& name) { lines << "name " + name; });
        connect(&logic, &Logic::UserProfileUpdated, this,
                [this](const QUrl& link) { lines << "profile " + link.toString(); });
        connect(&logic, &Logic::UserPictureUpdated, this, [this](const QPixmap& picture) {
            lines << (picture.isNull() ? QStringLiteral("picture null")
                                       : QStringLiteral("picture %1x%2").arg(picture.width()).arg(picture.height()));
        });
        connect(&logic, &Logic::UserStateUpdated, this,
                [this](Logic::UserState state) { lines << QStringLiteral("state %1").arg(int(state)); });
    }

    // The lines so far, and forgets them.
    QStringList Take()
    {
        QStringList taken;
        taken.swap(lines);
        return taken;
    }

    QStringList lines;
};
}
