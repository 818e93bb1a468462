#pragma once

#include "Lumetra/Testing/HttpWire.h"
#include "Lumetra/Testing/LoopbackHttpListener.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>
#include <functional>
#include <utility>

namespace Lumetra::Testing
{
// One HTTP request as the endpoint received it.
struct ReceivedRequest
{
    QByteArray method;
    // Path and query as sent, percent-encoding untouched.
    QByteArray target;
    QByteArray contentType;
    QByteArray body;

    // The fields of an application/x-www-form-urlencoded body ("+" read as a space).
    QString FormField(const QString& name) const { return Testing::FormField(body, name); }
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) that reads each whole request (headers and a
// body of Content-Length bytes) and then, as told: answers with a status and a body, closes the
// connection without an answer, or keeps it open without answering. Lives on the thread that
// made it; its answers need that thread's event loop.
class FakeHttpEndpoint : public QObject
{
public:
    enum class Behaviour
    {
        Answer,
        Drop,
        Silence,
    };

    FakeHttpEndpoint() : m_listener([this](QTcpSocket* socket, const WireRequest& request) { Take(socket, request); })
    {
    }

    void Respond(int status, const QByteArray& body)
    {
        m_behaviour = Behaviour::Answer;
        m_status = status;
        m_body = body;
    }
    void DropConnections() { m_behaviour = Behaviour::Drop; }
    void KeepSilent() { m_behaviour = Behaviour::Silence; }
    // Requests for which `hold` is true wait unanswered until AnswerHeld(); the others are
    // handled as told above.
    void HoldWhen(std::function<bool(const ReceivedRequest&)> hold) { m_hold = std::move(hold); }
    int HeldCount() const { return m_held.size(); }
    // Whether every held request's client has closed its connection (given up on the answer).
    bool HeldClientsGone() const
    {
        return std::all_of(m_held.begin(), m_held.end(), [](const QPointer<QTcpSocket>& socket) {
            return !socket || socket->state() != QAbstractSocket::ConnectedState;
        });
    }
    void AnswerHeld(int status, const QByteArray& body)
    {
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {}))
            if (socket)
                WriteAnswer(socket, status, "text/plain", body);
    }

    // Stops listening (nobody is at the address) and closes the open connections; Listen() takes
    // up the same port again.
    void Close() { m_listener.Close(); }
    bool Listen() { return m_listener.Listen(); }

    quint16 Port() const { return m_listener.Port(); }
    QString Address(const QString& path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path);
    }
    const QList<ReceivedRequest>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

private:
    void Take(QTcpSocket* socket, const WireRequest& wire)
    {
        ReceivedRequest request;
        request.method = wire.method;
        request.target = wire.target;
        request.contentType = wire.headers.value("content-type");
        request.body = wire.body;
        m_requests << request;

        if (m_hold && m_hold(request))
        {
            m_held << socket;
            return;
        }
        if (m_behaviour == Behaviour::Drop)
        {
            socket->abort();
            return;
        }
        if (m_behaviour == Behaviour::Silence)
            return;
        WriteAnswer(socket, m_status, "text/plain", m_body);
    }

    Behaviour m_behaviour = Behaviour::Answer;
    int m_status = 200;
    QByteArray m_body = "1";
    QList<ReceivedRequest> m_requests;
    std::function<bool(const ReceivedRequest&)> m_hold;
    QList<QPointer<QTcpSocket>> m_held;
    // Last: made after and gone before everything its handler uses.
    LoopbackHttpListener m_listener;
};
}
