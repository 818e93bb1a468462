#pragma once

#include "Lumetra/Testing/HttpWire.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace Lumetra::Testing
{
// Accepts connections on 127.0.0.1 and hands each whole request, with the connection it came
// on, to the handler, which answers on it, drops it or leaves it open. Connections are deleted
// once closed. Lives on the thread that made it and needs that thread's event loop.
class LoopbackHttpListener : public QObject
{
public:
    using Handler = std::function<void(QTcpSocket* socket, const WireRequest& request)>;

    explicit LoopbackHttpListener(Handler handler);
    ~LoopbackHttpListener() override;

    // Listens at the port of the last Listen() or, the first time, at a free one.
    bool Listen();
    // Stops listening (nobody is at the address) and breaks the open connections.
    void Close();
    quint16 Port() const;

private:
    void Read(QTcpSocket* socket);

    Handler m_handler;
    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QTcpSocket*, QByteArray> m_received;
};
}
