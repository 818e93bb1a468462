#pragma once

#include "HttpCall.h"
#include "PieceReadAhead.h"
#include "UploadSender.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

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
        Complete, // the service says the file arrived; the answer's body describes the stored file,
                  // `offset` is the size it reports (-1: it reports none)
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
    // The session's address from the answer to OpenSession; empty when none was given or when it
    // lies anywhere but on the service the session was opened at.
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

// Sends one file through a resumable upload session: pieces of a fixed size read from the file off
// the calling thread, the next one while one is on its way, and sent from a thread of their own
// (UploadSender). After a dropped connection or a server error it asks the service how far it got
// and goes on from there, waiting longer after each fault in a row; an expired session is started
// again once. Reports rising percentages and then finishes once, unless stopped first. The upload
// counts as complete only when the service's answer covers the whole file: the size it reports is
// the file's, or, when it reports none, the answer is to the piece that ends the file (or to a
// status question after that piece was sent).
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

    ChunkedUpload(std::unique_ptr<IUploadDialect> dialect, Authorizer authorize, const QString& path,
                  const Options& options, Progress progress, Finished finished, QObject* parent);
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
    void SendPiece(const QByteArray& bytes);
    void AskStatus();
    void Send(UploadCall call, Step step);
    void OnAnswer(Step step, const HttpAnswer& answer, const QByteArray& authorization);
    void OnComplete(Step step, const PieceReply& reply, const HttpAnswer& answer);
    void OnFault(const HttpAnswer& answer);
    void Restart(const HttpAnswer& answer);
    void Report(qint64 bytes);
    void Finish(bool ok, const HttpAnswer& answer);

    const std::unique_ptr<IUploadDialect> m_dialect;
    const Authorizer m_authorize;
    const Options m_options;
    const Progress m_progress;
    const Finished m_finished;
    const QString m_path;
    std::optional<PieceReadAhead> m_file;
    qint64 m_size = 0;
    QUrl m_session;
    qint64 m_offset = 0;
    int m_faults = 0;
    bool m_restarted = false;
    // The piece sent last (the one an answer is about) ends the file.
    bool m_lastPieceSent = false;
    bool m_stopped = false;
    int m_percent = -1;
    // Made as the upload starts.
    std::unique_ptr<UploadSender> m_sender;
};
}
