#pragma once

#include "AreaSelector/Area.h"

#include "Korvel/PropagateConstPtr.h"

#include <QGraphicsObject>

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IPaintDevice;
}

namespace Korvel::Rv::Service::AreaSelector
{
class AbstractAreaGraphicsEffect;
class DesktopAreaSelectorStyle;

// The frame around the outside of the area with eight resize markers, the move handle in the
// middle, cursor shapes for its parts and blinking. It never changes the area itself: the
// engine reads the hit test and sets the new rectangle.
class AreaGraphicsItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum ExpandDirection
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3
    };
    Q_ENUM(ExpandDirection)

    // Throws std::logic_error for a null style or paint device.
    AreaGraphicsItem(const std::shared_ptr<DesktopAreaSelectorStyle>& style,
                     const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice, QGraphicsItem* parent = nullptr);
    ~AreaGraphicsItem() override;

    AbstractAreaGraphicsEffect* GetAreaEffect() const;
    // The item owns the effect; the previous one is deleted, null removes the decoration.
    void SetAreaEffect(AbstractAreaGraphicsEffect* effect);
    QRectF GetRect() const;
    void SetRect(const QRectF& rect);
    void Freeze(bool frozen);
    bool IsFrozen() const;
    void EnableBlinking(bool enabled);
    bool IsBlinking() const;
    // Which part of the frame a scene point is on.
    RectSide GetSideForPoint(const QPointF& point) const;

    // For tests: the colour the blinking frame shows now.
    QColor GetBlinkingColor() const;

signals:
    // A double click on a side marker: push that side to the edge of the screens.
    void ExpandRequested(ExpandDirection direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

public:
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
