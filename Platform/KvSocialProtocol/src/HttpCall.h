#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QNetworkRequest>

#include <functional>
#include <initializer_list>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace Korvel::Social
{
// What came back for one request: the HTTP status (0 when no answer came) and the body.
struct HttpAnswer
{
    int status = 0;
    QByteArray body;
    // Header names as sent; compared without case by Header().
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray Header(const QByteArray& name) const
    {
        for (const auto& header : headers)
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        return QByteArray();
    }

    bool IsSuccess() const { return status >= 200 && status < 300; }
};

// A request that follows no redirect and gives up after 30 s without progress.
QNetworkRequest MakeRequest(const QUrl& address);

// The answer that a finished reply carries.
HttpAnswer AnswerOf(QNetworkReply& reply);

// Sends one request (verb "GET" or "POST"); `done` gets its answer unless the returned stop
// function is called first, which aborts it without an answer, or `context` is destroyed first.
// The stop function may be called at any time, also after the answer.
std::function<void()> SendRequest(QNetworkAccessManager& network, const QObject& context, const QNetworkRequest& request,
                                  const QByteArray& verb, const QByteArray& body,
                                  std::function<void(const HttpAnswer&)> done);

// The body of a form POST: every value percent-encoded; fields with an empty value are left out.
QByteArray FormBody(const std::initializer_list<std::pair<const char*, QByteArray>>& fields);
}
