#pragma once

#include <QObject>

namespace Korvel::Rv
{
// Keeps the active modal dialog in front of the application's other windows: when it loses
// activation to another window of this application, it is activated and raised again at the
// next turn of the event loop. When another application comes to the front nothing happens.
class ModalDialogOrderKeeper : public QObject
{
public:
    explicit ModalDialogOrderKeeper(QObject* parent);
    ~ModalDialogOrderKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
};
}
