#pragma once

#include "AreaSelector/ScreenshotTakerBelowCanvas.h"
#include "AreaSelector/SightStyles.h"

#include "DesktopCanvas/IPaintDevice.h"

#include "Korvel/NotNull.h"

#include <QGraphicsObject>
#include <QImage>

#include <array>
#include <memory>

namespace Korvel::Rv::Service::AreaSelector
{
// A line in the guide colour: dashed over grey for guides, solid for aim marks.
class SightLineItem : public QGraphicsItem
{
public:
    SightLineItem(const QColor& colour, int width, bool dashed, QGraphicsItem* parent);
    void SetLine(const QLine& line);
    QLine GetLine() const { return m_line; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor m_colour;
    int m_width;
    bool m_dashed;
    QLine m_line;
};

// The glass with its guides; sits at the scene origin and draws in scene coordinates.
class MagnifierSightItem : public QGraphicsObject
{
public:
    static constexpr int kGrabRadius = 10;   // 21 x 21 points around the cursor
    static constexpr int kZoom = 5;
    static constexpr int kGlassSize = 100;

    MagnifierSightItem(const std::shared_ptr<ScreenshotTakerBelowCanvas>& taker,
                       const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice);

    void SetCursorPosition(const QPoint& point);
    // Where the glass goes for the current cursor position (scene coordinates).
    QRect MagnifierRect() const;
    const QImage& GetMagnifiedPicture() const { return m_picture; }
    // guides up, down, left, right; each has one aim mark as its child.
    const std::array<SightLineItem*, 4>& Guides() const { return m_guides; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Korvel::NotNull<std::shared_ptr<ScreenshotTakerBelowCanvas>> m_taker;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IPaintDevice>> m_paintDevice;
    MagnifierSightStyle m_style;
    std::array<SightLineItem*, 4> m_guides{};
    std::array<SightLineItem*, 4> m_aims{};
    QImage m_picture;
    QPoint m_cursor;
};

// The picker crosshair around its own origin.
class PickerSightItem : public QGraphicsObject
{
public:
    PickerSightItem();
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    PickerSightStyle m_style;
};
}
