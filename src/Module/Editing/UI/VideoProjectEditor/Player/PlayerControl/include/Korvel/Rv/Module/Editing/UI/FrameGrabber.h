#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>

namespace Korvel::Rv::Module::Editing::UI
{
// Takes the frame the player shows for each request. While the player has none yet, it asks
// again on a timer (the GUI thread keeps running in between) up to a number of times. Requests
// are answered one by one in the order they came, each with exactly one Grabbed or TimedOut.
class FrameGrabber : public QObject
{
    Q_OBJECT
public:
    using Fetch = std::function<QImage()>;

    static constexpr int DEFAULT_RETRIES = 20;
    static constexpr int DEFAULT_RETRY_INTERVAL_MS = 50;

    explicit FrameGrabber(Fetch fetch, QObject* parent = nullptr, int retries = DEFAULT_RETRIES,
                          int retryIntervalMs = DEFAULT_RETRY_INTERVAL_MS);

    void Request();
    int PendingRequests() const;

signals:
    void Grabbed(const QImage& frame);
    // The player had no frame after the last retry.
    void TimedOut();
    // One more try is scheduled after a null frame.
    void Retrying(int attempt);

private:
    void Serve();

    Fetch m_fetch;
    int m_retries;
    int m_pending = 0;
    int m_attempt = 0;
    QTimer m_retryTimer;
};
}
