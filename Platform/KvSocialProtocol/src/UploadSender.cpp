/*
 * Runs the network traffic of uploads on a thread of its own and reports back on the thread of
 * this object. m_worker lives on the sending thread and is the context for all work there;
 * m_network and m_reply are used on that thread alone. m_current numbers the requests, and a
 * report counts only while its number is still the newest.
 */
#include "UploadSender.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace Korvel::Social
{
UploadSender::UploadSender() : m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("UploadSender"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // Created over there because a network manager must be used on the thread it lives on;
    // blocking ensures that m_network is set before the first Send.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_network = new QNetworkAccessManager(m_worker); }, Qt::BlockingQueuedConnection);
}

UploadSender::~UploadSender()
{
    Abort();
    // Deleted on its own thread as the thread ends, with the network manager under it.
    m_worker->deleteLater();
    m_thread.quit();
    // The work over there uses members of this object, so they must outlive the thread.
    m_thread.wait();
}

void UploadSender::Send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                        Progress progress, Finished finished)
{
    const quint64 number = ++m_current;
    // Runs on this object's thread, only for the newest request.
    const auto back = [this, number](std::function<void()> report) {
        QMetaObject::invokeMethod(
            this,
            [this, number, report = std::move(report)] {
                // Compared on delivery, not on posting: a report of request 1 already queued when
                // Abort raises m_current to 2 is still dropped.
                if (number == m_current)
                    report();
            },
            Qt::QueuedConnection);
    };
    OnSendingThread([this, request, verb, body, back, progress = std::move(progress), finished = std::move(finished)] {
        QNetworkReply* reply = m_network->sendCustomRequest(request, verb, body);
        m_reply = reply;
        QObject::connect(reply, &QNetworkReply::uploadProgress, m_worker,
                         [back, progress](qint64 sent, qint64) { back([progress, sent] { progress(sent); }); });
        QObject::connect(reply, &QNetworkReply::finished, m_worker, [this, reply, back, finished] {
            HttpAnswer answer = AnswerOf(*reply);
            // Errors below ContentAccessDenied come from the network or a proxy, not from the
            // service's answer. A connection cut after the headers may still show status 200; 0
            // makes FaultKind say Retry.
            if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
                answer.status = 0;
            // A later Send may have put its own reply here by now, which must stay.
            if (m_reply == reply)
                m_reply = nullptr;
            reply->deleteLater();
            back([finished, answer] { finished(answer); });
        });
    });
}

void UploadSender::Abort()
{
    ++m_current;
    OnSendingThread([this] {
        QNetworkReply* reply = std::exchange(m_reply, nullptr);
        if (!reply)
            return;
        // abort() emits finished, so the handlers are disconnected first.
        QObject::disconnect(reply, nullptr, m_worker, nullptr);
        reply->abort();
        reply->deleteLater();
    });
}

void UploadSender::OnSendingThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
}
}
