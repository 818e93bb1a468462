/*
 * Shows the selected area on the scene as a frame with eight resize markers and a move handle in
 * the middle, and tells which side a point belongs to. SetRect() is the centre of it: it stores
 * the rectangle in scene coordinates, moves the item to its top-left corner, lays out the children
 * and passes the rectangle to the area effect. Painting and shape() work in local coordinates
 * starting at (0, 0), while GetSideForPoint() takes scene points. Freezing hides the handles, and
 * blinking swaps the frame's colour on a timer.
 */
#include "AreaSelector/AreaGraphicsItem.h"

#include "AreaSelector/AreaGraphicsEffects.h"
#include "AreaSelector/DesktopAreaSelectorStyle.h"
#include "AreaSelector/RectAndPositioningTools.h"

#include "DesktopCanvas/IPaintDevice.h"

#include "Korvel/NotNull.h"

#include <QBitmap>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

#include <map>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// The centre is missing here because the move handle, not a marker, stands for it.
const RectSide sidesWithMarker[] = {RectSide::Left,    RectSide::Right,    RectSide::Top,        RectSide::Bottom,
                                    RectSide::TopLeft, RectSide::TopRight, RectSide::BottomLeft, RectSide::BottomRight};

QCursor GetCursorForSide(RectSide side)
{
    switch (side)
    {
    case RectSide::Center:
        return Qt::OpenHandCursor;
    case RectSide::Left:
    case RectSide::Right:
        return Qt::SizeHorCursor;
    case RectSide::Top:
    case RectSide::Bottom:
        return Qt::SizeVerCursor;
    case RectSide::TopLeft:
    case RectSide::BottomRight:
        return Qt::SizeFDiagCursor;
    case RectSide::TopRight:
    case RectSide::BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Centring on the origin lets setPos() place the middle of an item and setScale() shrink it around
// that middle. A 7 x 7 size gives (-3.5, -3.5, 7, 7); dividing by 2.0 keeps the half.
QRectF CenteredRect(const QSize& size)
{
    return QRectF(-size.width() / 2.0, -size.height() / 2.0, size.width(), size.height());
}

// The move handle: the style's picture (a light grey square without one), shrinking to fit
// small areas. Its hit shape is the picture's non-transparent pixels.
class DragAreaGraphicsItem : public QGraphicsItem
{
public:
    DragAreaGraphicsItem(const DesktopAreaSelectorStyle& style, QGraphicsItem* parent)
        : QGraphicsItem(parent)
        , m_size(style.centerDragImageSize)
        , m_rect(CenteredRect(m_size))
        , m_image(style.centerDragImage)
    {
        const QRect aligned = m_rect.toAlignedRect();
        QRegion region;
        if (!m_image.isNull())
        {
            // MaskInColor makes the pixels of the given colour transparent in the mask, so the
            // region built from it holds the others. The region starts at (0, 0) and has to be
            // moved to the centred rectangle.
            const QBitmap mask = QPixmap::fromImage(m_image)
                                     .scaled(aligned.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .createMaskFromColor(QColor(Qt::transparent), Qt::MaskInColor);
            region = QRegion(mask).translated(aligned.topLeft());
        }
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        // Without a picture, or with a fully transparent one, the whole rectangle becomes the
        // shape, so the handle can still be grabbed.
        if (region.isEmpty())
            path.addRect(aligned);
        else
            path.addRegion(region);
        // Merges the many small rectangles of the region into plain outlines.
        m_shape = path.simplified();
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::AllButtons);
        // The base press handler ignores a left press on an item that is neither selectable nor
        // movable, and the item would then not receive the release. Clipping to the shape also
        // limits painting to it.
        setFlags(ItemIsSelectable | ItemClipsToShape);
        setCursor(Qt::OpenHandCursor);
    }

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override { return m_shape; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (m_image.isNull())
        {
            painter->fillRect(boundingRect(), QColor(Qt::lightGray));
            return;
        }
        // The size of a mapped unit square is the number of device pixels per local unit, with the
        // screen's scale and the handle's own scale both included. On a screen of scale 2 with the
        // handle at 0.5 it is 1.
        const QRectF unit = painter->deviceTransform().mapRect(QRectF(0, 0, 1, 1));
        const qreal dpr = std::max(unit.width(), unit.height());
        const QRect a = boundingRect().toAlignedRect();
        // Scales to the exact pixel count and lets the pixel ratio below bring the picture back to
        // local size: 24 units at ratio 2 become 48 pixels that still cover 24 units. This avoids
        // a second resampling while drawing.
        QPixmap pixmap = QPixmap::fromImage(m_image.scaled(qRound(a.width() * dpr), qRound(a.height() * dpr),
                                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
        painter->drawPixmap(a.topLeft(), pixmap);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        setCursor(Qt::ClosedHandCursor);
        QGraphicsItem::mousePressEvent(event);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        setCursor(Qt::OpenHandCursor);
        QGraphicsItem::mouseReleaseEvent(event);
    }

private:
    QSize m_size;
    QRectF m_rect;
    QImage m_image;
    QPainterPath m_shape;
};

// A square resize marker centred on its origin.
class MarkerGraphicsItem : public QGraphicsObject
{
public:
    MarkerGraphicsItem(const DesktopAreaSelectorStyle& style, QGraphicsItem* parent)
        : QGraphicsObject(parent)
        , m_size(style.markerSize)
        , m_rect(CenteredRect(m_size))
        , m_borderWidth(style.markerBorderWidth)
        , m_borderColor(style.markerBorderColor)
        , m_brushColor(style.markerBrushColor)
    {
    }

    QRectF boundingRect() const override { return m_rect; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QBrush(m_borderColor, Qt::SolidPattern), m_borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(QBrush(m_brushColor, Qt::SolidPattern));
        // The pen straddles the outline, so the square is smaller by one border width. For size 10
        // and border 2 it runs from -4 to 4, and the stroke ends at -5 and 5, exactly on the
        // bounding rectangle.
        const qreal w = m_size.width() - m_borderWidth;
        const qreal h = m_size.height() - m_borderWidth;
        const QRectF square(-w / 2, -h / 2, w, h);
        painter->drawRects(&square, 1);
        painter->restore();
    }

private:
    QSize m_size;
    QRectF m_rect;
    int m_borderWidth;
    QColor m_borderColor;
    QColor m_brushColor;
};
}

// State of the item. The handle and markers are plain pointers because they are child items, which
// the parent item deletes.
struct AreaGraphicsItem::Impl
{
    Impl(AreaGraphicsItem* owner, const std::shared_ptr<DesktopAreaSelectorStyle>& style,
         const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice)
        : owner(owner)
        , style(style)
        , paintDevice(paintDevice)
        , colour(style->firstBlinkingColor)
    {
    }

    // How far the item reaches beyond the area on each side. Markers are centred half a border
    // outside the edge, so with border 2 and marker 10 they reach 1 + 5 = 6 units; the margin is 2
    // + 4 + 2 = 8, leaving 2 to spare. Only the marker's width is read.
    int Margin() const
    {
        return style->defaultBorderWidth + (style->markerSize.width() - style->defaultBorderWidth) / 2 + 2;
    }

    QRectF GetSceneBoundingRect() const
    {
        const int m = Margin();
        return rect.adjusted(-m, -m, m, m);
    }

    void DrawFrame(QPainter* painter, const QRect& a, int width, const QColor& frameColour) const
    {
        // An even width centred on whole coordinates has whole units on either side, so smoothing
        // does not blur it. Other widths keep the painter's current hint.
        if (width > 1 && width % 2 == 0)
            painter->setRenderHint(QPainter::Antialiasing, true);
        QRect outer = GetOuterRect(a, width);
        // GetSideForPoint() widens its band by the same unit under the same condition; change both
        // together.
        if (paintDevice->GetMaxScaleFactor() > 1.0)
            outer.adjust(0, 0, 1, 1);
        painter->setPen(QPen(QBrush(frameColour, Qt::SolidPattern), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRects(&outer, 1);
    }

    void UpdateCursor(const QPointF& scenePos)
    {
        owner->setCursor(frozen ? QCursor(Qt::ArrowCursor) : GetCursorForSide(owner->GetSideForPoint(scenePos)));
    }

    AreaGraphicsItem* owner;
    Korvel::NotNull<std::shared_ptr<DesktopAreaSelectorStyle>> style;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IPaintDevice>> paintDevice;
    // In scene coordinates and normalized by SetRect(), so width and height are not negative.
    QRectF rect{0, 0, 0, 0};
    bool frozen = false;
    bool blinking = false;
    QColor colour;
    // Zero until the first timer is started.
    int blinkTimer = 0;
    std::map<RectSide, MarkerGraphicsItem*> markers;
    QGraphicsItem* handle = nullptr;
    // The graphics item owns its effect and deletes it when another is set; QPointer turns null
    // when that happens.
    QPointer<AbstractAreaGraphicsEffect> effect;
};

AreaGraphicsItem::AreaGraphicsItem(const std::shared_ptr<DesktopAreaSelectorStyle>& style,
                                   const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_impl(new Impl(this, style, paintDevice))
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // Clipping to shape(), which has a hole, keeps this item from painting inside the area.
    setFlags(ItemIsSelectable | ItemClipsToShape);
    m_impl->handle = new DragAreaGraphicsItem(*style, this);
    for (RectSide side : sidesWithMarker)
    {
        auto* marker = new MarkerGraphicsItem(*style, this);
        marker->setAcceptHoverEvents(true);
        marker->setAcceptedMouseButtons(Qt::AllButtons);
        marker->setFlag(ItemIsSelectable);
        marker->setCursor(GetCursorForSide(side));
        // Event filters need a QObject, which is why the markers are QGraphicsObjects while the
        // move handle can be a plain item.
        marker->installEventFilter(this);
        m_impl->markers[side] = marker;
    }
}

AreaGraphicsItem::~AreaGraphicsItem() = default;

AbstractAreaGraphicsEffect* AreaGraphicsItem::GetAreaEffect() const
{
    return m_impl->effect.data();
}

// Takes ownership of the effect, as setGraphicsEffect() does, and deletes the previous one. Null
// removes the effect.
void AreaGraphicsItem::SetAreaEffect(AbstractAreaGraphicsEffect* effect)
{
    m_impl->effect = effect;
    setGraphicsEffect(effect);
    // The item's effect already renders the children with it, so they carry none of their own.
    for (QGraphicsItem* child : childItems())
        child->setGraphicsEffect(nullptr);
    // Without this a new effect would work with an empty rectangle until the next SetRect().
    if (m_impl->effect)
        m_impl->effect->SetRect(m_impl->rect);
}

QRectF AreaGraphicsItem::GetRect() const
{
    return m_impl->rect;
}

void AreaGraphicsItem::SetRect(const QRectF& newRect)
{
    const QRectF r = newRect.normalized();
    const bool sizeChanged =
        !qFuzzyCompare(r.width(), m_impl->rect.width()) || !qFuzzyCompare(r.height(), m_impl->rect.height());
    // Has to come before the new rectangle is stored: boundingRect() is computed from it, and the
    // scene needs the old bounds. A mere move is covered by setPos().
    if (sizeChanged)
        prepareGeometryChange();
    m_impl->rect = r;
    setPos(r.topLeft());
    if (m_impl->effect)
        m_impl->effect->SetRect(r);
    // After a mere move the children are already right, since their positions are relative to this
    // item.
    if (!sizeChanged)
        return;
    const qreal w = r.width();
    const qreal h = r.height();
    const QRectF b = m_impl->handle->boundingRect();
    // Shrinks the handle to fit and never enlarges it. A 40 x 40 handle in a 20 x 60 area gets
    // min(0.5, 1.5) = 0.5. A handle of zero size takes the 1.0 branch, so there is no division by
    // zero.
    m_impl->handle->setScale(w < b.width() || h < b.height() ? std::min(w / b.width(), h / b.height()) : 1.0);
    m_impl->handle->setPos(w / 2, h / 2);
    // Half a border outside the edge is the middle of the frame line. With border 2 and a 100 x 50
    // area the right marker sits at (101, 25) and the bottom-right one at (101, 51).
    const qreal d = m_impl->style->defaultBorderWidth * 0.5;
    const std::map<RectSide, QPointF> places = {
        {RectSide::Left, {-d, h / 2}},       {RectSide::Right, {w + d, h / 2}},    {RectSide::Top, {w / 2, -d}},
        {RectSide::Bottom, {w / 2, h + d}},  {RectSide::TopLeft, {-d, -d}},        {RectSide::TopRight, {w + d, -d}},
        {RectSide::BottomLeft, {-d, h + d}}, {RectSide::BottomRight, {w + d, h + d}}};
    for (const auto& [side, marker] : m_impl->markers)
        marker->setPos(places.at(side));
}

// Hiding the handles also takes them out of GetSideForPoint(), which tests their visibility. The
// frame itself still answers there, so a caller that must not resize a frozen area has to ask
// IsFrozen().
void AreaGraphicsItem::Freeze(bool frozen)
{
    m_impl->frozen = frozen;
    m_impl->handle->setVisible(!frozen);
    for (const auto& entry : m_impl->markers)
        entry.second->setVisible(!frozen);
    update();
}

bool AreaGraphicsItem::IsFrozen() const
{
    return m_impl->frozen;
}

void AreaGraphicsItem::EnableBlinking(bool enabled)
{
    if (enabled)
    {
        m_impl->blinking = true;
        // Enabling again restarts the period; without the kill two timers would run.
        if (m_impl->blinkTimer)
            killTimer(m_impl->blinkTimer);
        m_impl->blinkTimer = startTimer(m_impl->style->blinkingTimeout, Qt::CoarseTimer);
        m_impl->colour = m_impl->style->firstBlinkingColor;
        update();
        return;
    }
    m_impl->blinking = false;
    if (m_impl->colour != m_impl->style->firstBlinkingColor)
    {
        m_impl->colour = m_impl->style->firstBlinkingColor;
        update();
    }
}

bool AreaGraphicsItem::IsBlinking() const
{
    return m_impl->blinking;
}

QColor AreaGraphicsItem::GetBlinkingColor() const
{
    return m_impl->colour;
}

// Takes a scene point and tests from the most specific target to the least: the move handle, the
// markers, then the frame line. On a small area, where these overlap, the handle therefore wins
// over a marker.
RectSide AreaGraphicsItem::GetSideForPoint(const QPointF& p) const
{
    if (!m_impl->GetSceneBoundingRect().contains(p))
        return RectSide::None;
    if (m_impl->handle->isVisible() && m_impl->handle->mapRectToScene(m_impl->handle->boundingRect()).contains(p))
        return RectSide::Center;
    // The map is ordered by RectSide, so of two overlapping markers the one with the smaller enum
    // value is returned.
    for (const auto& [side, marker] : m_impl->markers)
        if (marker->isVisible() && marker->mapRectToScene(marker->boundingRect()).contains(p))
            return side;

    const int bw = m_impl->blinking ? m_impl->style->blinkingBorderWidth : m_impl->style->defaultBorderWidth;
    const QRect a = m_impl->rect.toAlignedRect();
    const qreal e = m_impl->paintDevice->GetMaxScaleFactor() > 1.0 ? 1.0 : 0.0;
    // QRect's right() and bottom() are inclusive, one less than left plus width. For an area of
    // (100, 100, 50, 40), a border of 2 and scale 1, the band starts at (98, 98) and ends at x =
    // 98 + 53 = 151.
    const QRectF band(a.left() - bw, a.top() - bw, (a.right() + bw) - (a.left() - bw) + e,
                      (a.bottom() + bw) - (a.top() - bw) + e);
    if (!band.contains(p))
        return RectSide::None;
    const qreal x = m_impl->rect.x();
    const qreal y = m_impl->rect.y();
    const qreal w = m_impl->rect.width();
    const qreal h = m_impl->rect.height();
    const bool top = band.top() - 1 <= p.y() && p.y() <= y + 1;
    const bool bottom = y + h + 1 + e <= p.y() && p.y() <= band.top() + band.height() - 1;
    // Reaches one unit into the area, which makes a thin frame easier to hit. In the example above
    // x from 98 to 101 counts as left, so (99, 110) gives Left if no marker covers it.
    const bool left = band.left() - 1 <= p.x() && p.x() <= x + 1;
    const bool right = x + w - 1 + e <= p.x() && p.x() <= band.left() + band.width() + 1;
    // The horizontal sides come first because they also decide the corners. On an area so narrow
    // that both match, left wins.
    if (left)
        return top ? RectSide::TopLeft : bottom ? RectSide::BottomLeft : RectSide::Left;
    if (right)
        return top ? RectSide::TopRight : bottom ? RectSide::BottomRight : RectSide::Right;
    if (top)
        return RectSide::Top;
    if (bottom)
        return RectSide::Bottom;
    // The band includes the interior of the area, and a point well inside it belongs to no side.
    return RectSide::None;
}

// Turns a double click on one of the four edge markers into a request to expand that way. Corner
// markers have no direction in the map and emit nothing.
bool AreaGraphicsItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick)
    {
        static const std::map<RectSide, ExpandDirection> directions = {
            {RectSide::Left, Left}, {RectSide::Right, Right}, {RectSide::Top, Top}, {RectSide::Bottom, Bottom}};
        for (const auto& [side, marker] : m_impl->markers)
            if (marker == watched && directions.count(side))
                emit ExpandRequested(directions.at(side));
    }
    // The event is not consumed, so the marker still gets it.
    return QObject::eventFilter(watched, event);
}

void AreaGraphicsItem::timerEvent(QTimerEvent* event)
{
    // The timer keeps ticking after EnableBlinking(false), so the flag decides whether a tick
    // changes the colour.
    if (event->timerId() != m_impl->blinkTimer || !m_impl->blinking)
        return;
    const DesktopAreaSelectorStyle& style = *m_impl->style;
    m_impl->colour = m_impl->colour == style.firstBlinkingColor ? style.secondBlinkingColor : style.firstBlinkingColor;
    update();
}

QRectF AreaGraphicsItem::boundingRect() const
{
    // The same margin as in GetSceneBoundingRect(), in local coordinates: a 50 x 40 area with
    // margin 8 gives (-8, -8, 66, 56).
    const int m = m_impl->Margin();
    return QRectF(-m, -m, m_impl->rect.width() + 2 * m, m_impl->rect.height() + 2 * m);
}

// A ring around the area. The hole lets clicks inside the area reach the items below, except where
// the move handle lies.
QPainterPath AreaGraphicsItem::shape() const
{
    return HoledRectPainterPath(boundingRect(), QRectF(0, 0, m_impl->rect.width(), m_impl->rect.height()));
}

void AreaGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    // Local coordinates, since the item's position is already the area's top-left corner.
    // Fractional sizes grow to whole units.
    const QRect a = QRectF(0, 0, m_impl->rect.width(), m_impl->rect.height()).toAlignedRect();
    if (!m_impl->blinking)
        m_impl->DrawFrame(painter, a, m_impl->style->defaultBorderWidth, m_impl->style->defaultBorderColor);
    else
        m_impl->DrawFrame(painter, a, m_impl->style->blinkingBorderWidth, m_impl->colour);
    painter->restore();
}

void AreaGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The scene position is needed, as the side test compares with the rectangle in scene
    // coordinates.
    m_impl->UpdateCursor(event->scenePos());
    QGraphicsObject::mousePressEvent(event);
}

void AreaGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    m_impl->UpdateCursor(event->scenePos());
    QGraphicsObject::mouseMoveEvent(event);
}

void AreaGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_impl->UpdateCursor(event->scenePos());
    QGraphicsObject::mouseReleaseEvent(event);
}

// Keeps the cursor right while no button is pressed; it arrives only because the constructor
// accepts hover events.
void AreaGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    m_impl->UpdateCursor(event->scenePos());
    QGraphicsObject::hoverMoveEvent(event);
}
}
