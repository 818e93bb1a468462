#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace Korvel::Rv::UI::Util
{
// Resizes a frameless window by its border: bands about five pixels wide along each edge show
// resize cursors, and a press there starts a resize that keeps the opposite edges in place
// and respects the minimum size. Fixed-size and maximised windows are left alone.
class WindowMouseResizeHelper : public QObject
{
    Q_OBJECT
public:
    explicit WindowMouseResizeHelper(QWidget* window);
    ~WindowMouseResizeHelper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bands
    {
        bool top = false;
        bool left = false;
        bool right = false;
        bool bottom = false;
    };
    Bands BandsAt(const QPoint& global) const;
    bool Applies(QObject* watched) const;
    void ClearEdges();

    QPointer<QWidget> m_window;
    bool m_pressed = false;
    bool m_top = false;
    bool m_left = false;
    bool m_right = false;
    bool m_bottom = false;
    QRect m_pressGeometry;
};
}
