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
// "error" and whose "state" is the one this sign-in sent. That request is answered with the page
// the handler gives and the listening stops. A request with another state (or none) may come
// from any local program or web page: it gets 400, the handler never sees it and the waiting
// goes on, as it does after a 404 for any other request. The handler runs once at most.
class LoopbackReceiver : public QObject
{
public:
    // Answers the query with the text of an HTML page. It must not destroy the receiver at once
    // (deleteLater() is fine).
    using Handler = std::function<QString(const QUrlQuery& query)>;

    // An empty `state` matches no request.
    LoopbackReceiver(const QByteArray& state, Handler handler);
    ~LoopbackReceiver() override;

    bool Listen();
    // "http://127.0.0.1:<port>/"
    QString RedirectAddress() const;
    void Stop();

private:
    void Accept();
    void Read(QTcpSocket* socket);

    const QByteArray m_state;
    Handler m_handler;
    QTcpServer m_server;
    bool m_answered = false;
};
}
