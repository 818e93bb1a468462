#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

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
    QString FormField(const QString& name) const
    {
        QByteArray text = body;
        text.replace('+', ' ');
        return QUrlQuery(QString::fromLatin1(text)).queryItemValue(name, QUrl::FullyDecoded);
    }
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

    FakeHttpEndpoint()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
            {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    m_pending.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, m_port);
        m_port = m_server.serverPort();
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
    void AnswerHeld(int status, const QByteArray& body)
    {
        for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {}))
            if (socket)
                Write(socket, status, body);
    }

    // Stops listening (nobody is at the address) and closes the open connections; Listen() takes
    // up the same port again.
    void Close()
    {
        m_server.close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }
    bool Listen() { return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, m_port); }

    quint16 Port() const { return m_port; }
    QString Address(const QString& path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    const QList<ReceivedRequest>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        const int headerEnd = pending.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        ReceivedRequest request;
        qint64 length = 0;
        const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (const QByteArray& line : lines.mid(1))
        {
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "content-type")
                request.contentType = value;
        }
        if (pending.size() < headerEnd + 4 + length)
            return;
        request.body = pending.mid(headerEnd + 4, int(length));
        pending = pending.mid(headerEnd + 4 + int(length));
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
        Write(socket, m_status, m_body);
    }

    static void Write(QTcpSocket* socket, int status, const QByteArray& body)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status) +
                      " X\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    quint16 m_port = 0;
    Behaviour m_behaviour = Behaviour::Answer;
    int m_status = 200;
    QByteArray m_body = "1";
    QList<ReceivedRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
    std::function<bool(const ReceivedRequest&)> m_hold;
    QList<QPointer<QTcpSocket>> m_held;
};
}
