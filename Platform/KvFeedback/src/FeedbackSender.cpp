#include "Korvel/App/Feedback/FeedbackSender.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ServiceAddress.h"
#include "Korvel/URLKeys.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <glog/logging.h>

#include <utility>

namespace Korvel::App::Feedback
{
namespace
{
// Form encoding of the fields; every byte outside the unreserved set is percent-encoded, so
// "+" and "&" in a message arrive as they were written.
QByteArray EncodeFields(const FeedbackPacket& packet)
{
    const std::pair<const char*, QString> fields[] = {
        {"email", packet.email},
        {"tag", packet.tag},
        {"message", packet.message},
        {"hardware_id", packet.hardwareIdDigest},
        {"recipients", packet.recipients},
        {"attachment", packet.attachment},
        {"type", QString::number(packet.type)},
    };
    QByteArray encoded;
    for (const auto& field : fields)
    {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += field.first;
        encoded += '=';
        encoded += QUrl::toPercentEncoding(field.second);
    }
    return encoded;
}

std::shared_ptr<ILinksGenerator> ApplicationLinks()
{
    Application* application = Application::Instance();
    return application ? std::shared_ptr<ILinksGenerator>(application->GetLinksManager()) : nullptr;
}

QUrl ServiceAddress(const ILinksGenerator* links, HttpMethod method)
{
    if (!links)
        return QUrl();
    const QUrl url(links->GetLink(method == HttpMethod::Post ? URLKeys::FEEDBACK_URL_POST : URLKeys::FEEDBACK_URL_GET),
                   QUrl::StrictMode);
    return IsSecureServiceAddress(url) ? url : QUrl();
}
}

struct FeedbackSender::Impl
{
    std::shared_ptr<ILinksGenerator> links;
    QNetworkAccessManager network;
    long long lastId = 0;
    int timeoutMs = DEFAULT_TIMEOUT_MS;
};

FeedbackSender::FeedbackSender(QObject* parent)
    : FeedbackSender(ApplicationLinks(), parent)
{
}

FeedbackSender::FeedbackSender(std::shared_ptr<ILinksGenerator> links, QObject* parent)
    : QObject(parent)
    , m_impl(new Impl)
{
    m_impl->links = std::move(links);
}

FeedbackSender::~FeedbackSender() = default;

void FeedbackSender::SetTimeout(int milliseconds)
{
    m_impl->timeoutMs = milliseconds;
}

long long FeedbackSender::SendFeedback(const FeedbackPacket& packet, HttpMethod method)
{
    return SendFeedback(packet, method, m_impl->timeoutMs);
}

long long FeedbackSender::SendFeedback(const FeedbackPacket& packet, HttpMethod method, int timeoutMs)
{
    const long long id = ++m_impl->lastId;
    const std::string tag = packet.tag.toStdString();
    QUrl address = ServiceAddress(m_impl->links.get(), method);
    if (address.isEmpty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": feedback " << id << " (" << tag
                   << ") not sent: no https address of the feedback service is configured";
        QTimer::singleShot(0, this, [this, id] { emit Finished(id, false); });
        return id;
    }

    QNetworkReply* reply = nullptr;
    const QByteArray fields = EncodeFields(packet);
    if (method == HttpMethod::Post)
    {
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_impl->network.post(request, fields);
    }
    else
    {
        address.setQuery(QString::fromLatin1(fields), QUrl::StrictMode);
        reply = m_impl->network.get(QNetworkRequest(address));
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": feedback " << id << " (" << tag << ") sending";

    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply, id] {
        LOG(WARNING) << "Feedback " << id << ": no answer in time";
        reply->abort();
    });
    limit->start(timeoutMs);

    connect(reply, &QNetworkReply::finished, this, [this, reply, id, tag] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool success = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        LOG(INFO) << "Feedback " << id << " (" << tag << ") " << (success ? "delivered" : "not delivered")
                  << ", HTTP status " << status << ", network error " << int(reply->error());
        emit Finished(id, success);
    });
    return id;
}
}
