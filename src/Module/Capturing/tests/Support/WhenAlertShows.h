#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace Korvel::Testing
{
// Runs `act` on the message box as soon as it shows for real (no responder answers it), from
// inside the box's own event loop.
inline void WhenAlertShows(const std::function<void(QMessageBox&)>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start(10);
}
}
