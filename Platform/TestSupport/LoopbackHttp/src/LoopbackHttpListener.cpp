/*
 * Buffers what each connection sends under its socket and passes a request to the handler once it
 * is complete. Everything runs from Qt signals on the listener's thread, so the shared buffers
 * need no lock.
 */
#include "Lumetra/Testing/LoopbackHttpListener.h"

#include <QTcpSocket>

#include <utility>

namespace Lumetra::Testing
{
LoopbackHttpListener::LoopbackHttpListener(Handler handler) : m_handler(std::move(handler))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
        {
            // Pending sockets start as children of the server; Close() looks for them among the
            // listener's own children.
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_received.remove(socket);
                // The socket is still emitting this signal, so it may not be deleted on the spot.
                socket->deleteLater();
            });
        }
    });
    Listen();
}

LoopbackHttpListener::~LoopbackHttpListener() = default;

bool LoopbackHttpListener::Listen()
{
    if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, m_port))
        return false;
    // Port 0 lets the system choose; keeping its choice brings a later Listen() back to the same
    // address.
    m_port = m_server.serverPort();
    return true;
}

void LoopbackHttpListener::Close()
{
    m_server.close();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>())
        socket->abort();
}

quint16 LoopbackHttpListener::Port() const
{
    return m_port;
}

void LoopbackHttpListener::Read(QTcpSocket* socket)
{
    QByteArray& received = m_received[socket];
    received += socket->readAll();
    // `received` is not touched after the handler: closing the connection forgets it.
    if (const std::optional<WireRequest> request = TakeRequest(received))
        m_handler(socket, *request);
}
}
