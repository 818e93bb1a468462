/*
 * Draws two sights: a magnifying glass with guide lines, and a crosshair. SetCursorPosition moves
 * the guides and stores the cursor; the place of the glass follows from that point through
 * MagnifierRect, which shape, boundingRect and paint all rely on. Each paint of the glass grabs
 * the screen around the cursor afresh, zooms it and fills an ellipse with it. The crosshair has no
 * state but its style and draws around its own origin.
 */
#include "SightItems.h"

#include <glog/logging.h>

#include <QPainter>
#include <QRegion>

#include <atomic>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
constexpr int kGuideGap = 11;
constexpr int kAimFrom = 50;
constexpr int kAimTo = 156;
constexpr int kGlassDistance = 30;
constexpr int kMaxWarnings = 10;

enum Position
{
    // The values index the centres array in MagnifierRect, so both must keep the same order.
    AboveLeft = 0,
    AboveRight = 1,
    BelowLeft = 2,
    BelowRight = 3
};

// Order of preference: the first position that fits wins.
const Position availablePositions[] = {BelowLeft, BelowRight, AboveLeft, AboveRight};

std::atomic<int> positionWarnings{0};
}

SightLineItem::SightLineItem(const QColor& colour, int width, bool dashed, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_colour(colour)
    , m_width(width)
    , m_dashed(dashed)
{
}

void SightLineItem::SetLine(const QLine& line)
{
    // Must come before m_line changes, because boundingRect reads it and the scene has to see the
    // old bounds first.
    prepareGeometryChange();
    m_line = line;
}

QRectF SightLineItem::boundingRect() const
{
    // Half the pen width covers both the thickness and the square caps. The rectangle is
    // normalized because lines may run upwards or leftwards, as two of the aim marks do.
    const qreal half = m_width / 2.0;
    return QRectF(QPointF(m_line.p1()), QPointF(m_line.p2())).normalized().adjusted(-half, -half, half, half);
}

void SightLineItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (m_dashed)
    {
        // A solid grey line goes underneath, so the gaps between the dashes show grey. Dash
        // lengths count in pen widths: 5 at width 1 is 5 units.
        painter->setPen(QPen(QBrush(Qt::gray, Qt::SolidPattern), m_width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(m_line);
        QPen dashes(QBrush(m_colour, Qt::SolidPattern), m_width, Qt::CustomDashLine);
        dashes.setDashPattern({5, 5});
        painter->setPen(dashes);
    }
    else
    {
        painter->setPen(QPen(QBrush(m_colour, Qt::SolidPattern), m_width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    painter->drawLine(m_line);
    painter->restore();
}

MagnifierSightItem::MagnifierSightItem(const std::shared_ptr<ScreenshotTakerBelowCanvas>& taker,
                                       const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice)
    : m_taker(taker)
    , m_paintDevice(paintDevice)
{
    // Clips the item's own painting only; the guides are children and may reach far beyond the
    // glass.
    setFlag(ItemClipsToShape);
    for (std::size_t i = 0; i < m_guides.size(); ++i)
    {
        // Parent items delete their children, so the bare pointers need no delete; hiding a guide
        // also hides its aim mark.
        m_guides[i] = new SightLineItem(m_style.guidesBorderColor, 1, true, this);
        m_aims[i] = new SightLineItem(m_style.guidesBorderColor, 3, false, m_guides[i]);
    }
}

void MagnifierSightItem::SetCursorPosition(const QPoint& point)
{
    prepareGeometryChange();
    m_cursor = point;
    const QRect bounds = m_paintDevice->GetSceneBoundingRect();
    const int x = point.x();
    const int y = point.y();
    // Both arrays go up, down, left, right, as one index updates a guide and its child. With the
    // cursor at y = 500, the upper guide ends at 489 and its aim mark runs from 450 to 344.
    const QLine guides[] = {QLine(x, bounds.top(), x, y - kGuideGap), QLine(x, y + kGuideGap, x, bounds.bottom()),
                            QLine(bounds.left(), y, x - kGuideGap, y), QLine(x + kGuideGap, y, bounds.right(), y)};
    const QLine aims[] = {QLine(x, y - kAimFrom, x, y - kAimTo), QLine(x, y + kAimFrom, x, y + kAimTo),
                          QLine(x - kAimFrom, y, x - kAimTo, y), QLine(x + kAimFrom, y, x + kAimTo, y)};
    for (std::size_t i = 0; i < m_guides.size(); ++i)
    {
        m_guides[i]->SetLine(guides[i]);
        m_aims[i]->SetLine(aims[i]);
    }
    update();
}

QRect MagnifierSightItem::MagnifierRect() const
{
    // Before the first paint the glass takes the size it will have.
    const QSize size = m_picture.isNull() ? QSize(kGlassSize, kGlassSize) : m_picture.size();
    const int w = size.width();
    const int h = size.height();
    const int x = m_cursor.x();
    const int y = m_cursor.y();
    // For a glass of 100 and the cursor at (500, 500), below left is centred on (420, 580): the
    // distance of 30 plus half the glass each way.
    const QPoint centres[] = {{x - kGlassDistance - w / 2, y - kGlassDistance - h / 2},
                              {x + kGlassDistance + w / 2, y - kGlassDistance - h / 2},
                              {x - kGlassDistance - w / 2, y + kGlassDistance + h / 2},
                              {x + kGlassDistance + w / 2, y + kGlassDistance + h / 2}};
    const QRegion screens = m_paintDevice->GetSceneBoundingRegion();
    for (Position position : availablePositions)
    {
        QRect candidate(QPoint(0, 0), size);
        candidate.moveCenter(centres[position]);
        // The candidate must lie wholly within the region; it may span two adjoining screens, but
        // not a gap between them.
        if ((screens & candidate) == QRegion(candidate))
            return candidate;
    }
    // The old count is returned, so the first ten failures are logged, over all magnifiers
    // together.
    if (positionWarnings.fetch_add(1) < kMaxWarnings)
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Unable to determine best position for magnifier";
    QRect fallback(QPoint(0, 0), size);
    fallback.moveCenter(centres[BelowLeft]);
    return fallback;
}

QPainterPath MagnifierSightItem::shape() const
{
    const QRect m = MagnifierRect();
    const int a = m_style.magnifierBorderWidth;
    QPainterPath path;
    // The margin on each side is the border width plus 2, as part of the pen falls outside the
    // ellipse.
    path.addEllipse(QRectF(m.left() - a - 2, m.top() - a - 2, m.width() + 2 * a + 4, m.height() + 2 * a + 4));
    return path;
}

QRectF MagnifierSightItem::boundingRect() const
{
    return shape().boundingRect();
}

void MagnifierSightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const int x = m_cursor.x();
    const int y = m_cursor.y();
    const QImage grab = m_taker->TakeScreenshot(
        QRect(QPoint(x - kGrabRadius, y - kGrabRadius), QPoint(x + kGrabRadius, y + kGrabRadius)));
    const int zoomed = (2 * kGrabRadius + 1) * kZoom;
    QImage scaled;
    if (!grab.isNull())
    {
        scaled = grab.scaled(zoomed, zoomed, Qt::KeepAspectRatio, Qt::FastTransformation);
        // A pixel ratio carried over from the grab would scale the grid drawn below.
        scaled.setDevicePixelRatio(1);
        QPainter grid(&scaled);
        grid.setPen(QPen(m_style.magnifierColor, 1));
        for (int i = 0; i < scaled.width(); i += kZoom)
            grid.drawLine(i, 0, i, scaled.height() - 1);
        for (int i = 0; i < scaled.height(); i += kZoom)
            grid.drawLine(0, i, scaled.width() - 1, i);
    }
    // Either null or 100 by 100, the size MagnifierRect assumes for null, so painting never
    // changes the item's geometry.
    m_picture = scaled.isNull() ? QImage() : QImage(kGlassSize, kGlassSize, scaled.format());
    if (m_picture.isNull())
    {
        painter->restore();
        return;
    }
    m_picture.setDevicePixelRatio(1);
    {
        QPainter picture(&m_picture);
        // Cuts 100 out of the 105 (21 points at zoom 5) from offset 3. The cursor's cell, 50 to 54
        // in the zoomed image, lands on 47 to 51, around the middle of the glass.
        picture.drawImage(QRectF(0, 0, kGlassSize, kGlassSize), scaled, QRectF(3, 3, kGlassSize, kGlassSize));
    }
    const QRect m = MagnifierRect();
    const int half = m_picture.width() / 2;
    const int cx = (m.left() + m.right()) / 2;
    const int cy = (m.top() + m.bottom()) / 2;
    // For m from 200 to 299, cx is 249 and the glass starts at 199, so the cross runs at column 50
    // of the picture, inside the cursor's cell.
    const QRect glass(cx - half, cy - half, 2 * half, 2 * half);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(m_style.magnifierBorderColor, Qt::SolidPattern), m_style.magnifierBorderWidth,
                         Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QBrush brush(m_picture);
    // A texture brush starts tiling at the item's origin, so it is shifted to the corner of the
    // glass.
    brush.setTransform(QTransform::fromTranslate(glass.left(), glass.top()));
    painter->setBrush(brush);
    painter->drawEllipse(glass);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(m_style.guidesBorderColor);
    painter->drawLine(glass.left() + 1, cy, glass.right(), cy);
    painter->drawLine(cx, glass.top() + 1, cx, glass.bottom());
    painter->restore();
}

PickerSightItem::PickerSightItem()
{
    setFlag(ItemClipsToShape);
}

QRectF PickerSightItem::boundingRect() const
{
    const qreal a = m_style.guidesMainLength + m_style.guidesTailLength;
    return QRectF(-a, -a, 2 * a, 2 * a);
}

QPainterPath PickerSightItem::shape() const
{
    const QRect b = boundingRect().toAlignedRect();
    const int u = std::max(m_style.guidesThickness, m_style.guidesTailThickness);
    const int w = m_style.secondCirclePenWidth + m_style.secondCircleRadius;
    // Two bars for the arms and a square for the circles. Corner points are inclusive, hence + 1
    // against - 2: u = 3 gives -5 to 4, ten units evenly about the origin.
    QRegion region(QRect(QPoint(b.left(), -u - 2), QPoint(b.right(), u + 1)));
    region += QRect(QPoint(-u - 2, b.top()), QPoint(u + 1, b.bottom()));
    region += QRect(QPoint(-w - 2, -w - 2), QPoint(w + 1, w + 1));
    QPainterPath path;
    path.addRegion(region);
    return path;
}

void PickerSightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int m = m_style.guidesMainLength;
    const int t = m_style.guidesTailLength;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QLine cross[] = {QLine(0, -m, 0, m), QLine(-m, 0, m, 0)};
    painter->setPen(QPen(QBrush(m_style.guidesSecondColor, Qt::SolidPattern), m_style.guidesThickness, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    // The solid cross goes first, so that its colour shows between the dashes laid over it; their
    // lengths count in pen widths.
    painter->drawLines(cross, 2);
    QPen dashes(QBrush(m_style.guidesFirstColor, Qt::SolidPattern), m_style.guidesThickness, Qt::CustomDashLine);
    dashes.setDashPattern({m_style.guidesFirstLength, m_style.guidesSecondLength});
    painter->setPen(dashes);
    painter->drawLines(cross, 2);
    // The tails carry on where the arms end, from m to m + t, which is the reach boundingRect
    // allows for.
    const QLine tails[] = {QLine(0, m, 0, m + t), QLine(0, -m, 0, -m - t), QLine(-m, 0, -m - t, 0), QLine(m, 0, m + t, 0)};
    painter->setPen(QPen(QBrush(m_style.guidesFirstColor, Qt::SolidPattern), m_style.guidesTailThickness, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    painter->drawLines(tails, 4);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const auto circle = [&](const QColor& brush, const QColor& pen, int penWidth, int r) {
        painter->setBrush(brush);
        painter->setPen(QPen(QBrush(pen, Qt::SolidPattern), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    };
    // In this order the second circle lies on top where the two overlap.
    circle(m_style.firstCircleBrushColor, m_style.firstCirclePenColor, m_style.firstCirclePenWidth,
           m_style.firstCircleRadius);
    circle(m_style.secondCircleBrushColor, m_style.secondCirclePenColor, m_style.secondCirclePenWidth,
           m_style.secondCircleRadius);
    painter->restore();
}
}
