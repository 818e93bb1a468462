#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;

namespace Korvel::Social
{
// Waits on 127.0.0.1, at a port the system picks, for the one request the browser makes when a
// service sends it back after signing in: a GET of "/" whose query holds "code", "state" or
// "error". That request is answered with the page the handler gives and the listening stops;
// any other request gets 404 and the waiting goes on. The handler runs once at most.
class LoopbackReceiver : public QObject
{
public:
    // Answers the query with the text of an HTML page. It must not destroy the receiver at once
    // (deleteLater() is fine).
    using Handler = std::function<QString(const QUrlQuery& query)>;

    explicit LoopbackReceiver(Handler handler);
    ~LoopbackReceiver() override;

    bool Listen();
    // "http://127.0.0.1:<port>/"
    QString RedirectAddress() const;
    void Stop();

private:
    void Accept();
    void Read(QTcpSocket* socket);

    Handler m_handler;
    QTcpServer m_server;
    bool m_answered = false;
};
}
