/*
 * Answers HTTP requests for tests from a table of handlers, with faults that can be queued ahead
 * of them. The listener passes a parsed request to Take, which records it and calls Handle. Handle
 * takes the next fault queued for that method and path, then looks up the handler and writes its
 * answer. A status, drop or silence fault ends the request before the handler runs, but the
 * request is recorded all the same.
 */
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
    // The qualifier picks the namespace's free function; without it the name would find this
    // member.
    return Testing::FormField(body, name);
}

QJsonObject HttpRequest::Json() const
{
    // A body that is not a JSON object gives an empty object, so handlers see missing fields and
    // no error.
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
    WriteAnswer(socket, response.status, response.contentType, response.body, response.headers);
}

FakeHttpServer::FakeHttpServer()
    : m_listener([this](QTcpSocket* socket, const WireRequest& request) { Take(socket, request); })
{
}

FakeHttpServer::~FakeHttpServer() = default;

void FakeHttpServer::Route(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes[{method, path}] = std::move(handler);
}

// Faults are used up in the order they were added, one per request. The path must match exactly;
// the prefix search for routes does not apply here.
void FakeHttpServer::InjectFault(const QByteArray& method, const QString& path, const Fault& fault, int count)
{
    for (int i = 0; i < count; ++i)
        m_faults[{method, path}] << fault;
}

quint16 FakeHttpServer::Port() const
{
    return m_listener.Port();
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

void FakeHttpServer::Take(QTcpSocket* socket, const WireRequest& wire)
{
    HttpRequest request;
    request.method = wire.method;
    request.target = wire.target;
    request.headers = wire.headers;
    request.body = wire.body;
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
    // With no fault queued, a delay of 0 leads on to the handler and an immediate answer.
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
        // The socket stays open without an answer, which leaves the client to its own timeout.
        return;
    case Fault::Kind::Delay:
        break;
    }
    auto route = m_routes.find(key);
    // Falls back to the longest route ending in a slash: "/cloud/uploads/3" tries
    // "/cloud/uploads/", then "/cloud/", then "/".
    for (int slash = request.path.lastIndexOf(QLatin1Char('/')); route == m_routes.end() && slash >= 0;
         slash = request.path.lastIndexOf(QLatin1Char('/'), slash - 1))
    {
        route = m_routes.find({request.method, request.path.left(slash + 1)});
        // lastIndexOf reads a start of -1 as the last character, so going on from 0 would search
        // the path again without end.
        if (slash == 0)
            break;
    }
    const HttpResponse response =
        route == m_routes.end() ? HttpResponse::Text(404, "no such route") : route->second(request);
    if (response.drop)
    {
        // Announces 1000 bytes but sends only a few, so the client sees an answer break off. The
        // flush comes first because abort discards what is still buffered.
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
    // The handler has already run, so only its answer is late, not its effects. The socket may be
    // deleted during the wait; then nothing is written.
    QTimer::singleShot(fault.delayMs, socket, [socket = QPointer<QTcpSocket>(socket), response] {
        if (socket)
            WriteResponse(socket, response);
    });
}
}
