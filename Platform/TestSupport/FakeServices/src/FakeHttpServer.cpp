#include "Lumetra/Testing/FakeHttpServer.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace Lumetra::Testing
{
QString HttpRequest::FormField(const QString& name) const
{
    QByteArray text = body;
    text.replace('+', ' ');
    return QUrlQuery(QString::fromLatin1(text)).queryItemValue(name, QUrl::FullyDecoded);
}

QJsonObject HttpRequest::Json() const
{
    return QJsonDocument::fromJson(body).object();
}

HttpResponse HttpResponse::Json(int status, const QJsonObject& body)
{
    return HttpResponse{status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact), {}};
}

HttpResponse HttpResponse::Text(int status, const QByteArray& body)
{
    return HttpResponse{status, "text/plain", body, {}};
}

HttpResponse HttpResponse::Dropped()
{
    HttpResponse response;
    response.drop = true;
    return response;
}

Fault Fault::WithStatus(int status, const QByteArray& body)
{
    Fault fault;
    fault.kind = Kind::Status;
    fault.status = status;
    fault.body = body;
    return fault;
}

Fault Fault::Dropped()
{
    Fault fault;
    fault.kind = Kind::Drop;
    return fault;
}

Fault Fault::Silent()
{
    Fault fault;
    fault.kind = Kind::Silence;
    return fault;
}

Fault Fault::Delayed(int delayMs)
{
    Fault fault;
    fault.kind = Kind::Delay;
    fault.delayMs = delayMs;
    return fault;
}

void WriteResponse(QTcpSocket* socket, const HttpResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nContent-Type: " +
                      response.contentType + "\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + response.body);
    socket->disconnectFromHost();
}

FakeHttpServer::FakeHttpServer()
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
    m_server.listen(QHostAddress::LocalHost, 0);
}

FakeHttpServer::~FakeHttpServer() = default;

void FakeHttpServer::Route(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes[{method, path}] = std::move(handler);
}

void FakeHttpServer::InjectFault(const QByteArray& method, const QString& path, const Fault& fault, int count)
{
    for (int i = 0; i < count; ++i)
        m_faults[{method, path}] << fault;
}

quint16 FakeHttpServer::Port() const
{
    return m_server.serverPort();
}

QString FakeHttpServer::Address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path);
}

const QList<HttpRequest>& FakeHttpServer::Requests() const
{
    return m_requests;
}

int FakeHttpServer::Count(const QByteArray& method, const QString& path) const
{
    int count = 0;
    for (const HttpRequest& request : m_requests)
        count += request.method == method && request.path == path ? 1 : 0;
    return count;
}

void FakeHttpServer::ClearRequests()
{
    m_requests.clear();
}

void FakeHttpServer::Read(QTcpSocket* socket)
{
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    const int headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    HttpRequest request;
    qint64 length = 0;
    const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (const QByteArray& line : lines.mid(1))
    {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.insert(name, value);
        if (name == "content-length")
            length = value.toLongLong();
    }
    if (pending.size() < headerEnd + 4 + length)
        return;
    request.body = pending.mid(headerEnd + 4, int(length));
    pending = pending.mid(headerEnd + 4 + int(length));
    const QUrl url(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(request.target));
    request.path = url.path();
    request.query = QUrlQuery(url);
    m_requests << request;
    Handle(socket, request);
}

void FakeHttpServer::Handle(QTcpSocket* socket, const HttpRequest& request)
{
    const QPair<QByteArray, QString> key{request.method, request.path};
    QList<Fault>& faults = m_faults[key];
    const Fault fault = faults.isEmpty() ? Fault::Delayed(0) : faults.takeFirst();
    switch (fault.kind)
    {
    case Fault::Kind::Status:
        WriteResponse(socket, HttpResponse::Text(fault.status, fault.body));
        return;
    case Fault::Kind::Drop:
        socket->abort();
        return;
    case Fault::Kind::Silence:
        return;
    case Fault::Kind::Delay:
        break;
    }
    auto route = m_routes.find(key);
    for (int slash = request.path.lastIndexOf(QLatin1Char('/')); route == m_routes.end() && slash >= 0;
         slash = request.path.lastIndexOf(QLatin1Char('/'), slash - 1))
    {
        route = m_routes.find({request.method, request.path.left(slash + 1)});
        if (slash == 0)
            break;
    }
    const HttpResponse response =
        route == m_routes.end() ? HttpResponse::Text(404, "no such route") : route->second(request);
    if (response.drop)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"par");
        socket->flush();
        socket->abort();
        return;
    }
    if (fault.delayMs <= 0)
    {
        WriteResponse(socket, response);
        return;
    }
    QTimer::singleShot(fault.delayMs, socket, [socket = QPointer<QTcpSocket>(socket), response] {
        if (socket)
            WriteResponse(socket, response);
    });
}
}
