#include "LoopbackReceiver.h"

#include <QTcpSocket>
#include <QUrl>
#include <QVariant>

#include <glog/logging.h>

namespace Korvel::Social
{
namespace
{
const int MAX_REQUEST_HEAD = 16 * 1024;
const char PENDING[] = "lumetraPendingHead";

void Reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& page)
{
    socket->write("HTTP/1.1 " + status +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                  "Connection: close\r\nContent-Length: " +
                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
    socket->disconnectFromHost();
}

bool IsRedirect(const QUrl& target)
{
    const QUrlQuery query(target);
    return target.path() == QLatin1String("/") &&
           (query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("state")) ||
            query.hasQueryItem(QStringLiteral("error")));
}
}

LoopbackReceiver::LoopbackReceiver(const QByteArray& state, Handler handler)
    : m_state(state)
    , m_handler(std::move(handler))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { Accept(); });
}

LoopbackReceiver::~LoopbackReceiver() = default;

bool LoopbackReceiver::Listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackReceiver::RedirectAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void LoopbackReceiver::Stop()
{
    m_server.close();
}

void LoopbackReceiver::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
    {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackReceiver::Read(QTcpSocket* socket)
{
    QByteArray head = socket->property(PENDING).toByteArray() + socket->readAll();
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0)
    {
        if (head.size() > MAX_REQUEST_HEAD)
            socket->abort();
        else
            socket->setProperty(PENDING, head);
        return;
    }
    socket->setProperty(PENDING, QVariant());
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QUrl target(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(requestLine.value(1)));
    if (requestLine.value(0) != "GET" || m_answered || !target.isValid() || !IsRedirect(target))
    {
        Reply(socket, "404 Not Found", QByteArray());
        return;
    }
    const QUrlQuery query(target);
    const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toLatin1();
    if (m_state.isEmpty() || state != m_state)
    {
        LOG(WARNING) << "Sign-in listener: a request with another state was ignored; still waiting";
        Reply(socket, "400 Bad Request", QByteArray());
        return;
    }
    m_answered = true;
    Stop();
    const Handler handler = std::exchange(m_handler, nullptr);
    Reply(socket, "200 OK", handler(query).toUtf8());
}
}
