#pragma once

#include "HttpCall.h"

#include <QFile>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace Korvel::Social
{
// One HTTP request of an upload; the engine adds the Authorization header and, for a piece,
// the piece's bytes as the body.
struct UploadCall
{
    QNetworkRequest request;
    QByteArray verb;
    QByteArray body;
};

// What a service's answer to a piece or to a status question means.
struct PieceReply
{
    enum class Kind
    {
        Accepted, // the service holds the bytes before `offset`
        Complete, // the whole file arrived; the answer's body describes the stored file
        Expired,  // the session is gone; only a new session can take the file
        Retry,    // a passing fault (no answer, a server error): ask where the session stands
        Refused,  // the authorization was refused (401): renew it and ask where the session stands
        Failed,   // refused for good
    };
    Kind kind = Kind::Failed;
    qint64 offset = 0;
};

// How one service speaks a resumable upload: how a session is opened, how a piece is sent, how
// the session's state is asked for and how the answers read.
class IUploadDialect
{
public:
    virtual ~IUploadDialect() = default;
    virtual UploadCall OpenSession(qint64 size) const = 0;
    // The session's address from the answer to OpenSession; empty when none was given.
    virtual QUrl SessionAddress(const HttpAnswer& answer) const = 0;
    virtual UploadCall Piece(const QUrl& session, qint64 offset, qint64 length, qint64 size) const = 0;
    virtual UploadCall Status(const QUrl& session, qint64 size) const = 0;
    virtual PieceReply Read(const HttpAnswer& answer) const = 0;
};

// Gives the value of the Authorization header (empty when the account gives none) and hears
// which value the service refused, so that the next one is a fresh one.
struct Authorizer
{
    std::function<void(std::function<void(const QByteArray&)>)> get;
    std::function<void(const QByteArray&)> refused;
};

// Sends one file through a resumable upload session: pieces of a fixed size read from the file
// one at a time; after a dropped connection or a server error it asks the service how far it got
// and goes on from there, waiting longer after each fault in a row; an expired session is
// started again once. Reports rising percentages and then finishes once, unless stopped first.
class ChunkedUpload : public QObject
{
public:
    struct Options
    {
        // A multiple of 256 KiB.
        qint64 pieceBytes = 8 * 1024 * 1024;
        int maxFaultsInARow = 6;
        int firstBackoffMs = 200;
    };
    using Progress = std::function<void(int percent)>;
    using Finished = std::function<void(bool ok, const HttpAnswer& last)>;

    ChunkedUpload(QNetworkAccessManager& network, std::unique_ptr<IUploadDialect> dialect, Authorizer authorize,
                  const QString& path, const Options& options, Progress progress, Finished finished,
                  QObject* parent);
    ~ChunkedUpload() override;

    void Start();
    // Aborts the running request; nothing is reported after it.
    void Stop();

private:
    enum class Step
    {
        Open,
        Piece,
        Status,
    };

    void OpenSession();
    void SendPiece();
    void AskStatus();
    void Send(UploadCall call, Step step);
    void OnAnswer(Step step, const HttpAnswer& answer, const QByteArray& authorization);
    void OnFault(const HttpAnswer& answer);
    void Restart(const HttpAnswer& answer);
    void Report(qint64 bytes);
    void Finish(bool ok, const HttpAnswer& answer);

    QNetworkAccessManager& m_network;
    const std::unique_ptr<IUploadDialect> m_dialect;
    const Authorizer m_authorize;
    const Options m_options;
    const Progress m_progress;
    const Finished m_finished;
    QFile m_file;
    qint64 m_size = 0;
    QUrl m_session;
    qint64 m_offset = 0;
    int m_faults = 0;
    bool m_restarted = false;
    bool m_stopped = false;
    int m_percent = -1;
    QPointer<QNetworkReply> m_reply;
};
}
