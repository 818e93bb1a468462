#include "HttpCall.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace Korvel::Social
{
namespace
{
const int TRANSFER_TIMEOUT_MS = 30000;
}

QNetworkRequest MakeRequest(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(TRANSFER_TIMEOUT_MS);
    return request;
}

HttpAnswer AnswerOf(QNetworkReply& reply)
{
    HttpAnswer answer;
    answer.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply.readAll();
    answer.headers = reply.rawHeaderPairs();
    return answer;
}

std::function<void()> SendRequest(QNetworkAccessManager& network, const QObject& context, const QNetworkRequest& request,
                                  const QByteArray& verb, const QByteArray& body,
                                  std::function<void(const HttpAnswer&)> done)
{
    QNetworkReply* reply = verb == "GET" ? network.get(request) : network.sendCustomRequest(request, verb, body);
    QObject::connect(reply, &QNetworkReply::finished, &context, [reply, done = std::move(done)] {
        const HttpAnswer answer = AnswerOf(*reply);
        reply->deleteLater();
        done(answer);
    });
    return [guard = QPointer<QNetworkReply>(reply)] {
        if (!guard)
            return;
        QObject::disconnect(guard, nullptr, nullptr, nullptr);
        guard->abort();
        guard->deleteLater();
    };
}

QByteArray FormBody(const std::initializer_list<std::pair<const char*, QByteArray>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields)
    {
        if (value.isEmpty())
            continue;
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        body += QUrl::toPercentEncoding(QString::fromUtf8(value));
    }
    return body;
}
}
