#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Korvel::Rv
{
// Hides a shown popup as soon as a mouse button is pressed while the pointer is outside it:
// from 200 ms after each show it polls every 40 ms until the popup is hidden. The caller owns
// the hider and keeps it as long as the popup lives.
class PopupHider : public QObject
{
    Q_OBJECT
public:
    explicit PopupHider(QWidget* popup);
    ~PopupHider() override;

    static constexpr int kShowDelayMs = 200;
    static constexpr int kPollIntervalMs = 40;

public slots:
    void UpdateState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_popup;
    bool m_inside = false;
};
}
