#pragma once

#include "HttpCall.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QThread>

#include <functional>

class QNetworkAccessManager;

namespace Korvel::Social
{
// Sends the requests of one upload, one at a time, through a network manager on a thread of its
// own. Qt hands a request body to the connection in small blocks, each through the event loop of
// the thread that made the request; on a thread of its own that loop does nothing else, so the
// pieces go out as fast as the connection takes them and the calling thread's loop stays free.
// Progress and answers come back on the calling thread; a newer Send or an Abort drops what an
// older request would still report.
class UploadSender : public QObject
{
public:
    using Progress = std::function<void(qint64 sent)>;
    // The answer; status 0 when none came (the connection broke or timed out, also midway).
    using Finished = std::function<void(const HttpAnswer& answer)>;

    UploadSender();
    ~UploadSender() override;

    void Send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body, Progress progress,
              Finished finished);
    // Aborts the request on its way, if any; nothing of it is reported.
    void Abort();

private:
    // Runs `work` on the sending thread.
    void OnSendingThread(std::function<void()> work);

    QThread m_thread;
    // On m_thread, with the network manager and the reply under it.
    QObject* m_worker = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    // Of the request on its way (on m_thread only).
    QNetworkReply* m_reply = nullptr;
    // The number of the newest request (on the calling thread only).
    quint64 m_current = 0;
};
}
