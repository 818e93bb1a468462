#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QGraphicsView>

#include <memory>

class QScreen;

namespace Korvel::Rv::Service::DesktopCanvas
{
class IUser;

// The canvas's window on one screen: frameless, translucent, stay-on-top and as large as the
// screen, showing the part of the user's scene under the screen. Ten times a second it decides
// whether clicks go to it or through it to the windows beneath. Without a compositing manager
// its shape follows what it paints, and while it must take every click it holds the pointer
// instead (the desktop beneath stays live). Only DesktopView creates these.
class ScreenView : public QGraphicsView
{
    Q_OBJECT
public:
    ScreenView(const QScreen* screen, QWidget* parent);
    ~ScreenView() override;

    QPoint MapGlobalToScene(const QPoint& point) const;
    QRect MapGlobalToScene(const QRect& rect) const;
    QPoint MapGlobalFromScene(const QPoint& point) const;
    QRect MapGlobalFromScene(const QRect& rect) const;
    void SetGlobalDesktopRegion(const QRegion& region);
    void SetUser(const std::shared_ptr<IUser>& user);
    void SetTransparentForMouseEvents(bool transparent);
    double GetScaleFactor() const;

    // The colour of the view's own rendered pixel at a global point; invalid when it cannot be read.
    QColor GetPixelColor(const QPoint& global) const;

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
