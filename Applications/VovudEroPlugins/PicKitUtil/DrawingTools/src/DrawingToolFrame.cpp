/*
 * Lets the user draw, move and resize a rectangular frame over the picture, and paints it with
 * shading around it. The exact corners live in firstPoint and secondPoint in scene coordinates;
 * RecomputeArea rounds them into area and reports the change, so it has to follow a change of the
 * points. A press chooses the state (drawing, moving or resizing), moves act on it, and the
 * release returns to idle. Mouse resizing and typed sizes meet in DoResize, mouse moves and
 * rotation in CorrectMove, and these two fit the frame to the picture.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolFrame.h>

#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <Korvel/PhotoCore/IUndoManager.h>

#include <glog/logging.h>

#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Korvel::VovudEro
{
namespace
{
// Handles within this Manhattan distance (view pixels) of the pointer are grabbed by a corner.
constexpr int CORNER_REACH = 7;
// Edges within this distance (view pixels) of the pointer are grabbed.
constexpr int EDGE_REACH = 4;
const QColor MARK_LIGHT(210, 210, 210);

bool IsOneOf(AreaPlace place, std::initializer_list<int> places)
{
    return std::find(places.begin(), places.end(), static_cast<int>(place)) != places.end();
}

// The edge that already moves takes the first value, else the other edge moves by the second.
void KeepRatioOn(double& moving, double& other, double ifMoving, double otherwise)
{
    // A zero counts as an edge that stands still. While the left edge is dragged with the ratio
    // kept, dT carries the height change, so dT is corrected and dB stays 0.
    if (moving != 0)
        moving = ifMoving;
    else
        other = otherwise;
}

QPen BorderPen(const QColor& colour, qreal width, qreal dash)
{
    QPen pen(QBrush(colour, Qt::SolidPattern), width, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    // Qt measures dashes in pen widths. Width 4 with 2.5 and width 2 with 5 both give 10 pixels,
    // so the light dashes land on the black ones.
    pen.setDashPattern({dash, dash});
    return pen;
}
}

DrawingToolFrame::DrawingToolFrame(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingTool(view, std::move(drawer))
{
    // The cursor must change over the handles before a button is pressed, which needs moves
    // without a button.
    SetMouseTracking(true);
}

DrawingToolFrame::~DrawingToolFrame()
{
    // Repaints the viewport so that the frame of the departing tool does not stay on screen.
    view.viewport()->update();
}

void DrawingToolFrame::SetVisible(bool on)
{
    visible = on;
    view.viewport()->update();
}

void DrawingToolFrame::SetFrameCursor(const QCursor& cursor)
{
    frameCursor = cursor;
}

void DrawingToolFrame::SetState(State next)
{
    state = next;
    view.viewport()->update();
    // Comes after the assignment, because the cursor is chosen from the state.
    updateCursor();
}

void DrawingToolFrame::UpdateKeepRatio(bool on)
{
    keepRatio = on;
    if (on)
    {
        const QRectF frame = GetFrameAreaF();
        // A frame of 400 by 200 gives 2. A frame without width or height gives 1, as the ratio is
        // used as a divisor later. The ratio is captured when the option is switched on, not at
        // each resize.
        ratio = frame.width() == 0 || frame.height() == 0 ? 1.0f : static_cast<float>(frame.width() / frame.height());
    }
}

void DrawingToolFrame::SetFrameArea(const QRectF& frame)
{
    firstPoint = frame.topLeft();
    secondPoint = frame.bottomRight();
    RecomputeArea();
    view.viewport()->update();
}

void DrawingToolFrame::SetSecondPoint(const QPointF& point)
{
    // Unlike SetFrameArea, this does not ask for a repaint.
    secondPoint = point;
    RecomputeArea();
}

void DrawingToolFrame::SetPoints(const QRectF& frame)
{
    // Sets the corners alone; a caller that changes the frame's extent must call RecomputeArea
    // next.
    firstPoint = frame.topLeft();
    secondPoint = frame.bottomRight();
}

void DrawingToolFrame::RecomputeArea()
{
    const int x1 = static_cast<int>(std::lround(firstPoint.x()));
    const int y1 = static_cast<int>(std::lround(firstPoint.y()));
    const int x2 = static_cast<int>(std::lround(secondPoint.x()));
    const int y2 = static_cast<int>(std::lround(secondPoint.y()));
    // The corners are sorted, so the points may come in any order. Right and bottom lie one past
    // the last pixel: points at 10.4 and 50.6 give left 10 and right 51, and GetFrameArea then
    // returns 10 to 50, 41 pixels wide.
    area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    OnAreaChangedInternal(GetFrameArea());
}

QRect DrawingToolFrame::GetFrameArea() const
{
    return QRect(area.topLeft(), area.bottomRight() - QPoint(1, 1));
}

QRectF DrawingToolFrame::GetFrameAreaF() const
{
    // Normalised because secondPoint can lie left of or above firstPoint while the user is
    // drawing.
    return QRectF(firstPoint, secondPoint).normalized();
}

QRectF DrawingToolFrame::GetImageRect() const
{
    // Read from mouse handling: a store without a picture is an empty picture, not an exception
    // through Qt's event loop.
    try
    {
        const Conf::FrameInfo picture = drawer->GetVideoInfo(PhotoCore::NO_INDEX);
        return QRectF(0, 0, picture.width, picture.height);
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The picture's size cannot be read: " << error.what();
        return QRectF();
    }
}

bool DrawingToolFrame::PictureIsEmpty() const
{
    return GetImageRect().isEmpty();
}

bool DrawingToolFrame::CoversPicture() const
{
    const QRectF image = GetImageRect();
    // QRect::width() counts both end pixels and would be one too large here. For a picture 100
    // wide, area runs from 0 to 100 and the difference is 100.
    return area.right() - area.left() == image.width() && area.bottom() - area.top() == image.height();
}

AreaPlace DrawingToolFrame::AreaForMousePosition(const QPoint& pos) const
{
    if (!visible)
    {
        // A hidden frame has no handles, so a press on the picture starts a new one.
        return AREA_OUTSIDE;
    }
    const QRect bounds = view.mapFromScene(GetFrameAreaF()).boundingRect();
    const bool inside = bounds.contains(pos);

    // The order is clockwise from the top left. The cast below relies on it: the corners take the
    // even places 0, 2, 4 and 6, with the edges between them.
    const QPoint corners[] = {view.mapFromScene(QPointF(area.left(), area.top())),
                              view.mapFromScene(QPointF(area.right(), area.top())),
                              view.mapFromScene(QPointF(area.right(), area.bottom())),
                              view.mapFromScene(QPointF(area.left(), area.bottom()))};
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners come before edges, because close to a corner the edge tests would match as well.
        // An offset of 3 and 3 sums to 6 and hits; 4 and 3 sum to 7 and miss.
        if ((corners[corner] - pos).manhattanLength() < CORNER_REACH)
        {
            return static_cast<AreaPlace>(2 * corner);
        }
    }

    const bool acrossX = pos.x() >= bounds.left() && pos.x() <= bounds.right();
    const bool acrossY = pos.y() >= bounds.top() && pos.y() <= bounds.bottom();
    // Edges can also be grabbed from just outside the frame, so the inside flag is not asked here.
    // On a frame thinner than the reach, top wins over bottom and right over left.
    if (std::abs(bounds.top() - pos.y()) <= EDGE_REACH && acrossX)
    {
        return AREA_TOP;
    }
    if (std::abs(bounds.right() - pos.x()) <= EDGE_REACH && acrossY)
    {
        return AREA_RIGHT;
    }
    if (std::abs(bounds.bottom() - pos.y()) <= EDGE_REACH && acrossX)
    {
        return AREA_BOTTOM;
    }
    if (std::abs(bounds.left() - pos.x()) <= EDGE_REACH && acrossY)
    {
        return AREA_LEFT;
    }
    return inside ? AREA_INSIDE : AREA_OUTSIDE;
}

QPoint DrawingToolFrame::CornerPointForPlace(AreaPlace place) const
{
    // An edge is answered with the corner that DoResize moves along with it when the ratio is
    // kept: top gives top right, right gives bottom right, and so on clockwise. Places without a
    // handle give (-1, -1).
    switch (place)
    {
    case AREA_TOP_LEFT:
    case AREA_LEFT: return view.mapFromScene(QPointF(area.left(), area.top()));
    case AREA_TOP:
    case AREA_TOP_RIGHT: return view.mapFromScene(QPointF(area.right(), area.top()));
    case AREA_RIGHT:
    case AREA_BOTTOM_RIGHT: return view.mapFromScene(QPointF(area.right(), area.bottom()));
    case AREA_BOTTOM:
    case AREA_BOTTOM_LEFT: return view.mapFromScene(QPointF(area.left(), area.bottom()));
    default: return QPoint(-1, -1);
    }
}

void DrawingToolFrame::SetCursorForMousePosition(const QPoint& pos)
{
    const QCursor move(QPixmap(QStringLiteral(":/PicKitUtil/Cursors/move.png")), 16, 16);
    QWidget& viewport = *view.viewport();
    if (state == STATE_DRAWING)
    {
        viewport.setCursor(frameCursor);
        return;
    }
    if (state == STATE_MOVING)
    {
        viewport.setCursor(move);
        return;
    }
    // During a resize the grabbed handle decides, so the cursor does not flicker when the pointer
    // runs ahead of the edge.
    const AreaPlace place = state == STATE_RESIZING ? grabbedPlace : AreaForMousePosition(pos);
    switch (place)
    {
    case AREA_TOP:
    case AREA_BOTTOM: viewport.setCursor(Qt::SizeVerCursor); break;
    case AREA_TOP_RIGHT:
    case AREA_BOTTOM_LEFT: viewport.setCursor(Qt::SizeBDiagCursor); break;
    case AREA_RIGHT:
    case AREA_LEFT: viewport.setCursor(Qt::SizeHorCursor); break;
    case AREA_TOP_LEFT:
    case AREA_BOTTOM_RIGHT: viewport.setCursor(Qt::SizeFDiagCursor); break;
    case AREA_OUTSIDE:
        // Inside the picture a press would start a new frame, so the drawing cursor is shown;
        // beyond it a press does nothing.
        viewport.setCursor(GetImageRect().contains(view.mapToScene(pos)) ? frameCursor : QCursor(Qt::ArrowCursor));
        break;
    // A frame covering the whole picture has nowhere to move. A press inside it draws a new frame,
    // and the cursor says so.
    case AREA_INSIDE: viewport.setCursor(CoversPicture() ? frameCursor : move); break;
    default: viewport.setCursor(QCursor()); break;
    }
}

void DrawingToolFrame::updateCursor()
{
    if (DragModeActivated())
    {
        return;
    }
    SetCursorForMousePosition(view.viewport()->mapFromGlobal(QCursor::pos()));
}

bool DrawingToolFrame::HandleMousePressEvent(QMouseEvent* event)
{
    // A press during a running action, or without a picture, is swallowed and changes nothing.
    if (event->button() != Qt::LeftButton || state != STATE_IDLE || PictureIsEmpty())
    {
        return true;
    }
    const QPointF scenePoint = view.mapToScene(event->pos());
    const AreaPlace place = AreaForMousePosition(event->pos());
    if (place == AREA_INSIDE && !CoversPicture())
    {
        pressPosition = scenePoint;
        state = STATE_MOVING;
    }
    else if (place >= AREA_TOP_LEFT && place <= AREA_LEFT)
    {
        // Remembered as the starting point for the first step; the move handler advances it after
        // each event.
        pressPosition = scenePoint;
        grabbedPlace = place;
        state = STATE_RESIZING;
    }
    else
    {
        // A press inside a frame that covers the picture also comes here and passes this check, as
        // its place is not AREA_OUTSIDE.
        if (place == AREA_OUTSIDE && !GetImageRect().contains(scenePoint))
        {
            return true;
        }
        // Called while the points still hold the previous frame, before they collapse onto the
        // pressed position.
        OnFramePaintStartedInternal();
        firstPoint = scenePoint;
        secondPoint = scenePoint;
        RecomputeArea();
        state = STATE_DRAWING;
    }
    view.viewport()->update();
    updateCursor();
    return true;
}

bool DrawingToolFrame::HandleMouseMoveEvent(QMouseEvent* event)
{
    const QPointF scenePoint = view.mapToScene(event->pos());
    switch (state)
    {
    case STATE_DRAWING:
    {
        const QRectF image = GetImageRect();
        // The pointer may leave the picture during drawing, but the moving corner stops at the
        // border.
        secondPoint = QPointF(std::clamp(scenePoint.x(), 0.0, image.width()),
                              std::clamp(scenePoint.y(), 0.0, image.height()));
        RecomputeArea();
        view.viewport()->update();
        break;
    }
    case STATE_MOVING:
        // The step is measured from the previous event, since the frame already contains the
        // earlier steps; pressPosition must therefore advance afterwards.
        CorrectMove(GetFrameAreaF().translated(scenePoint - pressPosition));
        pressPosition = scenePoint;
        break;
    case STATE_RESIZING:
        // True marks a handle dragged by hand: its edge stops at the picture's border instead of
        // pushing the whole frame back.
        DoResize(scenePoint - pressPosition, true);
        pressPosition = scenePoint;
        break;
    default: break;
    }
    updateCursor();
    return true;
}

bool DrawingToolFrame::HandleMouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Set before updateCursor, which would otherwise still choose the cursor of the finished
        // action.
        state = STATE_IDLE;
        view.viewport()->update();
        updateCursor();
    }
    // A frame drawn upwards or to the left gets its corners in order here. The area needs no new
    // calculation, because RecomputeArea sorts them itself.
    SetPoints(GetFrameAreaF());
    return true;
}

bool DrawingToolFrame::HandleKeyPressEvent(QKeyEvent* event)
{
    if (!IsArrowMoveEvent(event) || PictureIsEmpty())
    {
        return false;
    }
    const QRectF image = GetImageRect();
    QPointF step;
    switch (event->key())
    {
    case Qt::Key_Left:
        // At the border the key is not claimed. Left and top must leave room for a whole step.
        if (area.left() < 1)
            return false;
        step = QPointF(-1, 0);
        break;
    case Qt::Key_Up:
        if (area.top() < 1)
            return false;
        step = QPointF(0, -1);
        break;
    case Qt::Key_Right:
        // Right is one past the last pixel, so it may reach the width itself: with width 100, a
        // right side of 99 can still move to 100.
        if (area.right() >= image.width())
            return false;
        step = QPointF(1, 0);
        break;
    case Qt::Key_Down:
        if (area.bottom() >= image.height())
            return false;
        step = QPointF(0, 1);
        break;
    default: return false;
    }
    // Both corners take the same step, so the size stays the same.
    firstPoint += step;
    secondPoint += step;
    RecomputeArea();
    view.viewport()->update();
    return true;
}

void DrawingToolFrame::CorrectMove(const QRectF& rect)
{
    const QRectF image = GetImageRect();
    const QRectF both = rect.united(image);
    // Uniting with the picture shows how far the frame sticks out. For a width of 100, a frame
    // from 90 to 110 gives -10, and one from -5 to 15 gives 5. The frame should be no larger than
    // the picture, or the terms for two opposite sides would mix.
    const double dx = -std::min(0.0, both.left()) - std::max(0.0, both.right() - image.right());
    const double dy = -std::min(0.0, both.top()) - std::max(0.0, both.bottom() - image.bottom());
    SetPoints(rect.translated(dx, dy));
    RecomputeArea();
    view.viewport()->update();
}

// Works in steps: the ratio is applied to the movement, edge shifts are derived, crossing is
// prevented, the picture's limits are applied and the result is stored. With constrain, delta is
// the movement of a dragged handle; without it, the caller has already matched both values to the
// ratio.
void DrawingToolFrame::DoResize(QPointF delta, bool constrain)
{
    const QRectF image = GetImageRect();
    const double W = image.width();
    const double H = image.height();
    const AreaPlace place = grabbedPlace;
    const double k = ratio;
    double dx = delta.x();
    double dy = delta.y();

    // The handle's movement keeps the ratio.
    if (keepRatio && constrain)
    {
        // For a side handle the width leads: with ratio 2, 20 to the right adds 10 in height. For
        // the other handles the height leads.
        if (place == AREA_RIGHT || place == AREA_LEFT)
        {
            dy = dx / k;
        }
        else
        {
            // The sign makes both sides grow together. Pulling the top right corner up by 10 with
            // ratio 2 means dy = -10, so dx has to be +20.
            const double sign = IsOneOf(place, {AREA_TOP, AREA_TOP_RIGHT, AREA_BOTTOM, AREA_BOTTOM_LEFT}) ? -1 : 1;
            dx = sign * k * dy;
        }
    }

    // How far each edge moves.
    double dL = 0;
    double dT = 0;
    double dR = 0;
    double dB = 0;
    // Positive values move an edge right or down, so a positive dL or dT shrinks the frame. With
    // the ratio kept, an edge handle also moves one neighbouring edge to take up the other
    // dimension.
    switch (place)
    {
    case AREA_TOP_LEFT: dL = dx; dT = dy; break;
    case AREA_TOP: dT = dy; dR = keepRatio ? dx : 0; break;
    case AREA_TOP_RIGHT: dT = dy; dR = dx; break;
    case AREA_RIGHT: dR = dx; dB = keepRatio ? dy : 0; break;
    case AREA_BOTTOM_RIGHT: dR = dx; dB = dy; break;
    case AREA_BOTTOM: dB = dy; dL = keepRatio ? dx : 0; break;
    case AREA_BOTTOM_LEFT: dL = dx; dB = dy; break;
    case AREA_LEFT: dL = dx; dT = keepRatio ? dy : 0; break;
    default: dL = dR = dx; dT = dB = dy; break;
    }

    const QRectF frame = GetFrameAreaF();
    const double x = frame.x();
    const double y = frame.y();
    const double w = frame.width();
    const double h = frame.height();

    // Edges never cross.
    if (w - dL + dR < 0)
    {
        if (dL != 0)
        {
            // The left edge stops on the right one, leaving no width. With the ratio kept the
            // height goes as well: a 100 by 50 frame has k = 2, so the height changes by 100 / 2 =
            // 50.
            dL = w;
            if (keepRatio)
                KeepRatioOn(dT, dB, w / k, -w / k);
        }
        else
        {
            // The same limit from the other side: the right edge stops on the left one.
            dR = -w;
            if (keepRatio)
                KeepRatioOn(dB, dT, -w / k, w / k);
        }
    }
    if (h - dT + dB < 0)
    {
        if (dT != 0)
        {
            // Here the height runs out first, and the width follows it as k * h.
            dT = h;
            if (keepRatio)
                KeepRatioOn(dL, dR, k * h, -k * h);
        }
        else
        {
            dB = -h;
            if (keepRatio)
                KeepRatioOn(dR, dL, -k * h, k * h);
        }
    }

    // Inside the picture: a dragged handle stops at the border, a frame grown beyond the opposite
    // border is pushed back when it fits and cut otherwise.
    const auto left = [&] { return x + dL; };
    // These helpers read the shifts by reference, so each border check sees the corrections made
    // by the earlier ones.
    const auto top = [&] { return y + dT; };
    const auto right = [&] { return x + w + dR; };
    const auto bottom = [&] { return y + h + dB; };
    // Decided once, from the size before any border correction. With the ratio kept, both
    // dimensions must fit, because cutting one also changes the other.
    const bool fitsW = W >= w + dR - dL && (!keepRatio || H >= h + dB - dT);
    const bool fitsH = H >= h + dB - dT && (!keepRatio || W >= w + dR - dL);
    double sx = 0;
    double sy = 0;
    bool shifted = false;
    if (left() < 0)
    {
        if ((constrain && IsOneOf(place, {AREA_TOP_LEFT, AREA_BOTTOM_LEFT, AREA_LEFT})) || !fitsW)
        {
            // Puts the left edge exactly at 0. With x = 10 and k = 2 the width grows by 10, so the
            // height may grow by just 5, taken at whichever horizontal edge moves.
            dL = -x;
            if (keepRatio)
                KeepRatioOn(dT, dB, -x / k, x / k);
        }
        else
        {
            // The frame keeps its size here; the shift is noted and applied after all sides have
            // been checked.
            sx = -left();
            shifted = true;
        }
    }
    if (right() > W)
    {
        if ((constrain && IsOneOf(place, {AREA_TOP_RIGHT, AREA_RIGHT, AREA_BOTTOM_RIGHT})) || !fitsW)
        {
            // What remains up to the border: x = 60 and w = 30 in a picture 100 wide leave 10, or
            // 5 in height for a ratio of 2.
            dR = W - (x + w);
            if (keepRatio)
                KeepRatioOn(dB, dT, dR / k, -dR / k);
        }
        else
        {
            sx = W - right();
            shifted = true;
        }
    }
    if (top() < 0)
    {
        if ((constrain && IsOneOf(place, {AREA_TOP_LEFT, AREA_TOP, AREA_TOP_RIGHT})) || !fitsH)
        {
            // The height is now the limit, so the width follows: y = 10 and k = 2 allow 10 more in
            // height and 20 in width.
            dT = -y;
            if (keepRatio)
                KeepRatioOn(dL, dR, k * -y, k * y);
        }
        else
        {
            sy = -top();
            shifted = true;
        }
    }
    if (bottom() > H)
    {
        if ((constrain && IsOneOf(place, {AREA_BOTTOM_RIGHT, AREA_BOTTOM, AREA_BOTTOM_LEFT})) || !fitsH)
        {
            // The rest of the height down to the picture's lower border; the width change is this
            // value times k.
            dB = H - (y + h);
            if (keepRatio)
                KeepRatioOn(dR, dL, k * dB, -k * dB);
        }
        else
        {
            sy = H - bottom();
            shifted = true;
        }
    }

    QRectF result(left(), top(), right() - left(), bottom() - top());
    // A correction made for another side can already have brought the frame inside, so the noted
    // shift is applied just when it still sticks out.
    if (shifted && !image.contains(result))
    {
        result.translate(sx, sy);
    }
    SetPoints(result);
    RecomputeArea();
    view.viewport()->update();
}

void DrawingToolFrame::ChangeAreaInternal(const QRect& typed)
{
    if (PictureIsEmpty())
    {
        return; // no frame fits a picture without pixels
    }
    const QRectF image = GetImageRect();
    // With the bottom right corner grabbed, DoResize changes the size while the top left corner
    // stays, as far as the picture allows.
    grabbedPlace = AREA_BOTTOM_RIGHT;
    int w = typed.width();
    int h = typed.height();
    // A zero side means that no value was given for it. The typed position is adopted when both
    // sides are present. QRect's bottom right is one pixel short: a width of 100 first gives 99,
    // and the difference passed to DoResize adds the missing 1.
    if (w != 0 && h != 0)
    {
        firstPoint = typed.topLeft();
        secondPoint = typed.bottomRight();
    }
    if (keepRatio)
    {
        if (h != 0)
        {
            // A given height leads. With ratio 2, a height of 100 asks for a width of 200; in a
            // picture 150 wide this becomes 150 by 75.
            w = static_cast<int>(static_cast<float>(h) * ratio);
            if (image.width() < w)
            {
                w = static_cast<int>(image.width());
                h = static_cast<int>(image.width() / ratio);
            }
        }
        else
        {
            // With the width alone given, the height is derived from it and limited by the picture
            // in the same way.
            h = static_cast<int>(w / ratio);
            if (image.height() < h)
            {
                h = static_cast<int>(image.height());
                w = static_cast<int>(image.height() * ratio);
            }
        }
    }
    const QRectF frame = GetFrameAreaF();
    // A zero side leaves that dimension unchanged. False keeps DoResize from deriving the movement
    // again and lets a frame that fits be pushed back inside.
    DoResize(QPointF(w != 0 ? w - frame.width() : 0, h != 0 ? h - frame.height() : 0), false);
}

void DrawingToolFrame::RotateFrameInternal()
{
    if (PictureIsEmpty())
    {
        return; // no frame fits a picture without pixels
    }
    if (ratio != 0)
    {
        // Turned before the sizes below are limited, since they use the new ratio: 2 becomes 0.5.
        ratio = 1 / ratio;
    }
    const QRectF image = GetImageRect();
    const QRectF frame = GetFrameAreaF();
    // Width and height change places around the same centre, so 200 by 100 becomes 100 by 200.
    QRectF turned(0, 0, frame.height(), frame.width());
    turned.moveCenter(frame.center());
    if (turned.width() > image.width())
    {
        if (keepRatio)
        {
            // With the ratio kept, the frame takes the full width and the height follows. If that
            // height is too large, the next check shrinks both again, and the width can then only
            // get smaller.
            turned = QRectF(0, turned.top(), image.width(), image.width() / ratio);
        }
        else
        {
            turned.setLeft(std::max(0.0, turned.left()));
            turned.setRight(std::min(image.width(), turned.right()));
        }
    }
    if (turned.height() > image.height())
    {
        if (keepRatio)
        {
            turned = QRectF(turned.left(), 0, image.height() * ratio, image.height());
        }
        else
        {
            turned.setTop(std::max(0.0, turned.top()));
            turned.setBottom(std::min(image.height(), turned.bottom()));
        }
    }
    // Both sides now fit the picture, as CorrectMove expects; it just has to shift the frame
    // inside.
    CorrectMove(turned);
}

void DrawingToolFrame::HandlePaintEvent(QPaintEvent*, QPaintDevice* device)
{
    if (!visible)
    {
        return;
    }
    const QPoint topLeft = view.mapFromScene(QPointF(area.topLeft()));
    // Area's right and bottom lie one past the frame, so one view pixel is taken off after
    // mapping.
    const QPoint bottomRight = view.mapFromScene(QPointF(area.bottomRight())) - QPoint(1, 1);
    const QRect frame(topLeft, bottomRight);
    const QRect whole = view.viewport()->rect();

    QPainter painter(device);
    // While a frame is being drawn the shade is left out, and just the border and corner marks
    // appear.
    if (state == STATE_IDLE || state == STATE_RESIZING || state == STATE_MOVING)
    {
        // Clipping to everything except the frame keeps the picture inside it unshaded. It is
        // switched off again so that the border is not cut.
        painter.setClipRegion(QRegion(whole).subtracted(QRegion(frame)));
        painter.fillRect(whole, QBrush(shadeColor, Qt::SolidPattern));
        painter.setClipping(false);
    }
    else if (state != STATE_DRAWING)
    {
        return;
    }

    // Two-tone dashes.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(BorderPen(Qt::black, 4.0, 2.5));
    painter.drawRect(frame);
    painter.setPen(BorderPen(MARK_LIGHT, 2, 5));
    painter.drawRect(frame);

    // Corner marks, one pixel inside, shorter on a small frame.
    const int a = frame.right() - 1 - frame.left() < 11 ? frame.right() - 1 - frame.left() : 10;
    // For a frame from 0 to 8 the mark is 7 long; from 0 to 40 it is held at 10.
    const int b = frame.bottom() - 1 - frame.top() < 11 ? frame.bottom() - 1 - frame.top() : 10;
    const int l = frame.left() + 1;
    const int t = frame.top() + 1;
    const int r = frame.right();
    const int bt = frame.bottom();
    const QLine marks[] = {QLine(l, t, l + a, t), QLine(l, t, l, t + b),     QLine(r, t, r - a, t),
                           QLine(r, t, r, t + b), QLine(r, bt, r - a, bt),   QLine(r, bt, r, bt - b),
                           QLine(l, bt, l + a, bt), QLine(l, bt, l, bt - b)};
    // The wide black lines go first and the narrower light ones on top, leaving a dark rim of one
    // pixel on each side, visible on any picture.
    for (const auto& [colour, width] : {std::pair<QColor, qreal>{Qt::black, 6.0}, {MARK_LIGHT, 4.0}})
    {
        painter.setPen(QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The count must match the number of entries in marks.
        painter.drawLines(marks, 8);
    }
}
}
