#pragma once

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>

#include <memory>

class QGraphicsScene;

namespace Korvel::Rv::Service::AreaSelector
{
class DesktopAreaSelectorStyle;

// A decoration of the area frame; knows the area in scene coordinates.
class AbstractAreaGraphicsEffect : public QGraphicsEffect
{
public:
    explicit AbstractAreaGraphicsEffect(QObject* parent);
    virtual QRectF GetRect() const;
    virtual void SetRect(const QRectF& rect);

protected:
    // The offset that brings the area into the coordinates of a source rectangle.
    QPointF OffsetInto(const QRectF& source) const;

private:
    QRectF m_rect{0, 0, 0, 0};
};

// A soft shadow ring around the outside of the area.
class GraphicsEffectShadowAroundArea : public AbstractAreaGraphicsEffect
{
public:
    GraphicsEffectShadowAroundArea(const std::shared_ptr<DesktopAreaSelectorStyle>& style, QObject* parent = nullptr);
    QRectF boundingRectFor(const QRectF& source) const override;
    void SetRect(const QRectF& rect) override;

protected:
    void draw(QPainter* painter) override;

private:
    std::shared_ptr<DesktopAreaSelectorStyle> m_style;
    QPixmap m_tile;
};

// Dims the whole scene outside the area.
class GraphicsEffectFillWholeScreen : public AbstractAreaGraphicsEffect
{
public:
    GraphicsEffectFillWholeScreen(const std::shared_ptr<DesktopAreaSelectorStyle>& style, QGraphicsScene* scene,
                                  QObject* parent = nullptr);
    QRectF boundingRectFor(const QRectF& source) const override;

protected:
    void draw(QPainter* painter) override;

private:
    std::shared_ptr<DesktopAreaSelectorStyle> m_style;
    QPointer<QGraphicsScene> m_scene;
};
}
