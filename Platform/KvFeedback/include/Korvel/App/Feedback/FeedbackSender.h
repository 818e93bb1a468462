#pragma once

#include "Korvel/App/Feedback/FeedbackPacket.h"
#include "Korvel/PropagateConstPtr.h"

#include <QObject>

#include <memory>

namespace Korvel::App
{
class ILinksGenerator;
}

namespace Korvel::App::Feedback
{
// Sends feedback packets over HTTPS (plain HTTP only to a service on 127.0.0.1, such as a test
// server). Each SendFeedback returns an id at once and later, from the event loop of the sender's
// thread (never inside the call), emits Finished with that id: success is an HTTP 2xx answer
// within the time limit; no address or one that is not https, a refused or dropped connection,
// any other status and the time limit are failures. The log names the packet by id,
// tag and outcome only: the message, the e-mail and the identifier digest never reach it.
class FeedbackSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 30000;

    // The addresses come from the links of the program's application object.
    explicit FeedbackSender(QObject* parent = nullptr);
    explicit FeedbackSender(std::shared_ptr<ILinksGenerator> links, QObject* parent = nullptr);
    ~FeedbackSender() override;

    long long SendFeedback(const FeedbackPacket& packet, HttpMethod method);
    // With a time limit of its own for this packet (a form that waits for the answer gives up
    // when the packet does, so that a packet reported as not sent cannot arrive later).
    long long SendFeedback(const FeedbackPacket& packet, HttpMethod method, int timeoutMs);

    // The longest a packet may take from the start of sending to the last byte of the answer.
    void SetTimeout(int milliseconds);

signals:
    void Finished(long long id, bool success);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
