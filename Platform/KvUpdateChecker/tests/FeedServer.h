/*
 * Gives the update tests a real HTTP peer on the loopback interface. Respond sets what later
 * requests receive, Address names the feed, and RequestLines shows what was asked. It works
 * through Qt signals, so the test's event loop must run for a request to be answered.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

// A one-route HTTP server on 127.0.0.1 that answers every request with the status and body it
// is given and remembers the request lines.
class FeedServer : public QObject
{
public:
    FeedServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
            {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            }
        });
        // Port 0 lets the system choose a free port, which Address reads back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    void Respond(int status, const QByteArray& body)
    {
        m_status = status;
        m_body = body;
    }

    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/feed").arg(m_server.serverPort()); }
    const QList<QByteArray>& RequestLines() const { return m_requestLines; }
    // Stops listening: later checks find nobody at the address.
    void Close() { m_server.close(); }

private:
    void Answer(QTcpSocket* socket)
    {
        // A request can arrive in pieces, so they are gathered per socket until the blank line
        // that ends the headers.
        m_pending[socket] += socket->readAll();
        const QByteArray request = m_pending[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        m_requestLines << request.left(request.indexOf("\r\n"));
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: application/json\r\n"
                           "Connection: close\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n";
        socket->write(reply + m_body);
        // Closes after the pending reply bytes are written.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QList<QByteArray> m_requestLines;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
