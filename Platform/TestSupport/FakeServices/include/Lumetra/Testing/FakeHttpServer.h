#pragma once

#include "Lumetra/Testing/LoopbackHttpListener.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrlQuery>

#include <functional>
#include <map>

class QTcpSocket;

namespace Lumetra::Testing
{
// One request as the server read it.
struct HttpRequest
{
    QByteArray method;
    // Path and query as sent.
    QByteArray target;
    QString path;
    QUrlQuery query;
    // Header names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray Header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // A field of an application/x-www-form-urlencoded body.
    QString FormField(const QString& name) const;
    QJsonObject Json() const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // Breaks the connection in the middle of the answer's head (a route's way to play a dropped
    // connection; a client that got no byte at all might send the request again by itself).
    bool drop = false;

    static HttpResponse Json(int status, const QJsonObject& body);
    static HttpResponse Text(int status, const QByteArray& body);
    static HttpResponse Dropped();
};

// What happens to a request instead of its route's plain answer.
struct Fault
{
    enum class Kind
    {
        Status,  // answers with `status` and `body` without asking the route
        Drop,    // closes the connection without an answer
        Silence, // keeps the connection open without an answer
        Delay,   // answers as the route does, `delayMs` later
    };
    Kind kind = Kind::Status;
    int status = 500;
    QByteArray body;
    int delayMs = 0;

    static Fault WithStatus(int status, const QByteArray& body = QByteArray());
    static Fault Dropped();
    static Fault Silent();
    static Fault Delayed(int delayMs);
};

// A scripted HTTP/1.1 server on 127.0.0.1 at a port the system picks. Requests (headers and a
// body of Content-Length bytes) are routed by method and path to handlers; injected faults meet
// the next matching requests first. Every request is recorded. Each answer closes its
// connection. Lives on the thread that made it and needs that thread's event loop.
class FakeHttpServer : public QObject
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    FakeHttpServer();
    ~FakeHttpServer() override;

    // Exact path; a later route for the same method and path replaces the earlier one. A path
    // ending in "/" also takes every path below it that has no route of its own.
    void Route(const QByteArray& method, const QString& path, Handler handler);
    // The next `count` requests of `method` to `path` meet `fault`.
    void InjectFault(const QByteArray& method, const QString& path, const Fault& fault, int count = 1);

    quint16 Port() const;
    // "http://127.0.0.1:<port><path>"
    QString Address(const QString& path = QString()) const;
    const QList<HttpRequest>& Requests() const;
    int Count(const QByteArray& method, const QString& path) const;
    void ClearRequests();

private:
    void Take(QTcpSocket* socket, const WireRequest& wire);
    void Handle(QTcpSocket* socket, const HttpRequest& request);

    std::map<QPair<QByteArray, QString>, Handler> m_routes;
    std::map<QPair<QByteArray, QString>, QList<Fault>> m_faults;
    QList<HttpRequest> m_requests;
    // Last: made after and gone before everything its handler uses.
    LoopbackHttpListener m_listener;
};

void WriteResponse(QTcpSocket* socket, const HttpResponse& response);
}
