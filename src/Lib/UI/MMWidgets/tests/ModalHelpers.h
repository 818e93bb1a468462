#pragma once

// Acting inside a dialog that runs its own modal loop.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace MMWidgetsTesting
{
// With LUMETRA_SCREENSHOT_DIR set, keeps a picture of the widget under `name`.png there.
inline void KeepScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(folder + "/" + name + ".png");
}

// Once a modal dialog of type Dialog is up (within five seconds), runs `act` on it from inside
// its loop. `act` must end the dialog.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> act)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (dialog)
            act(dialog);
    });
    timer->start(20);
}
}
