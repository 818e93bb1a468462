#include "ModalDialogOrderKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace Korvel::Rv
{
ModalDialogOrderKeeper::ModalDialogOrderKeeper(QObject* parent)
    : QObject(parent)
{
}

ModalDialogOrderKeeper::~ModalDialogOrderKeeper() = default;

bool ModalDialogOrderKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched && event->type() == QEvent::WindowDeactivate)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget == QApplication::activeModalWidget())
            startTimer(0, Qt::CoarseTimer);
    }
    return QObject::eventFilter(watched, event);
}

void ModalDialogOrderKeeper::timerEvent(QTimerEvent* event)
{
    killTimer(event->timerId());
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && QGuiApplication::applicationState() == Qt::ApplicationActive)
    {
        modal->activateWindow();
        modal->raise();
    }
}
}
