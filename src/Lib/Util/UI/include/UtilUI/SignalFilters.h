#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QMouseEvent;

namespace Korvel::Rv::UI
{
// Event filters that turn events of the watched widget into signals. Each is created with the
// widget as its parent and installs itself on it; every event passes on.
class FocusSignalsFilter : public QObject
{
    Q_OBJECT
public:
    explicit FocusSignalsFilter(QObject* watched);
    ~FocusSignalsFilter() override;

signals:
    void Focussed(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class GeometryChangeSignalsFilter : public QObject
{
    Q_OBJECT
public:
    explicit GeometryChangeSignalsFilter(QObject* watched);
    ~GeometryChangeSignalsFilter() override;

signals:
    void Moved(const QPoint& pos, const QPoint& oldPos);
    void Resized(const QSize& size, const QSize& oldSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class MouseButtonSignalsFilter : public QObject
{
    Q_OBJECT
public:
    explicit MouseButtonSignalsFilter(QObject* watched);
    ~MouseButtonSignalsFilter() override;

signals:
    void MouseButtonPressed(const QMouseEvent* event);
    void MouseButtonReleased(const QMouseEvent* event);
    void MouseButtonDblClicked(const QMouseEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
}
