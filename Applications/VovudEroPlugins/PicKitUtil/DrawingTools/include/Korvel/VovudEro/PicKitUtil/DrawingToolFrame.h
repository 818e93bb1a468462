#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>

#include <QColor>
#include <QCursor>
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace Korvel::VovudEro
{
// The part of a frame under a point.
enum AreaPlace : int
{
    AREA_OUTSIDE = -2, // or the frame is hidden
    AREA_INSIDE = -1,
    AREA_TOP_LEFT = 0,
    AREA_TOP = 1,
    AREA_TOP_RIGHT = 2,
    AREA_RIGHT = 3,
    AREA_BOTTOM_RIGHT = 4,
    AREA_BOTTOM = 5,
    AREA_BOTTOM_LEFT = 6,
    AREA_LEFT = 7,
};

// The base of the frame tools (cropping, framing a region): a rectangle dragged over the picture,
// then moved, resized by its corners and edges or with the arrow keys, optionally at a fixed
// ratio, and turned between portrait and landscape; it always stays inside the picture. Outside
// it the picture is shaded; a dashed border with corner marks shows it.
class DrawingToolFrame : public DrawingTool
{
    Q_OBJECT

public:
    enum State : int
    {
        STATE_IDLE = 0,
        STATE_DRAWING = 1,
        STATE_RESIZING = 2,
        STATE_MOVING = 3,
    };

    DrawingToolFrame(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);
    ~DrawingToolFrame() override;

    void SetVisible(bool visible);
    void SetFrameCursor(const QCursor& cursor);
    void SetState(State state);
    // With the ratio on, the frame keeps the width-to-height ratio it has now.
    void UpdateKeepRatio(bool on);
    void SetFrameArea(const QRectF& area);
    void SetSecondPoint(const QPointF& point);
    // The frame in picture pixels, corners included.
    QRect GetFrameArea() const;
    QRectF GetFrameAreaF() const;
    QRectF GetImageRect() const;
    AreaPlace AreaForMousePosition(const QPoint& viewPos) const;
    // The view point of the corner that a handle moves with.
    QPoint CornerPointForPlace(AreaPlace place) const;
    void SetCursorForMousePosition(const QPoint& viewPos);

    // Keeps a moved frame inside the picture without changing its size.
    void CorrectMove(const QRectF& rect);
    // Moves the grabbed handle by delta (scene pixels); constrain: a mouse drag.
    void DoResize(QPointF delta, bool constrain);
    // Sets the frame's size from values typed elsewhere (corners included).
    void ChangeAreaInternal(const QRect& area);
    // Portrait to landscape and back, about the frame's centre.
    void RotateFrameInternal();

    void setActive(bool) override {}
    void cancelDrawing() override {}
    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseReleaseEvent(QMouseEvent* event) override;
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return false; }
    bool HandleLeaveEvent(QEvent*) override { return false; }
    bool HandleKeyPressEvent(QKeyEvent* event) override;
    bool HandleKeyReleaseEvent(QKeyEvent*) override { return false; }
    bool HandleContextMenuEvent(QContextMenuEvent*) override { return false; }
    void HandlePaintEvent(QPaintEvent* event, QPaintDevice* device) override;
    void updateCursor() override;

protected:
    virtual void OnFramePaintStartedInternal() {}
    // The new frame, corners included.
    virtual void OnAreaChangedInternal(const QRect&) {}

    float ratio = 1.0f;
    bool keepRatio = false;
    QColor shadeColor = Qt::transparent;
    QCursor frameCursor;
    State state = STATE_IDLE;
    QPointF firstPoint;
    QPointF secondPoint;
    // Right and bottom exclusive.
    QRect area;
    QPointF pressPosition;
    AreaPlace grabbedPlace = AREA_OUTSIDE;
    bool visible = true;

private:
    // The area from the two points, then the hook.
    void RecomputeArea();
    void SetPoints(const QRectF& frame);
    bool CoversPicture() const;
    bool PictureIsEmpty() const;
};
}
