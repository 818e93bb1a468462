#pragma once

#include <Korvel/VovudEro/IDrawingTool.h>

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <boost/intrusive_ptr.hpp>

#include <QCursor>
#include <QPixmap>

class QGraphicsView;

namespace Korvel::VovudEro
{
// The base of the kit's drawing tools: the view and drawer a tool works on, mouse tracking on the
// view, and the tool cursor, including the round brush cursor drawn from the drawer's brush.
class DrawingTool : public IDrawingTool
{
    Q_OBJECT

public:
    // The mark in the middle of the brush cursor.
    enum CursorType : int
    {
        CURSOR_ADD = 0,
        CURSOR_SUBTRACT = 1,
        CURSOR_PLAIN = 2,
    };

    ~DrawingTool() override;

    void setActive(bool active) override;
    bool HandleLeaveEvent(QEvent* event) override;
    bool HandleKeyReleaseEvent(QKeyEvent* event) override;
    bool HandleContextMenuEvent(QContextMenuEvent* event) override;
    // The brush cursor: an outline of the brush at the view's scale, its hard core when the brush
    // is soft, and the mark of the cursor type. Throws std::logic_error without a brush.
    QPixmap GetCursorImage() const override;

    // Sets a cursor on the viewport unless the view is in a drag mode (the hand tool keeps its
    // cursor).
    void UpdateCursorImpl(const QCursor& cursor);
    void setTypedCursor(CursorType type);

protected:
    DrawingTool(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);

    void SetMouseTracking(bool on);
    // The drawer's brush; throws std::logic_error when none is set.
    boost::intrusive_ptr<const PhotoCore::SettingsBrush> GetSettings() const;
    // View pixels per picture pixel.
    double GetScaleFactor() const;
    bool DragModeActivated() const;

    QGraphicsView& view;
    boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer;

private:
    bool mouseTracking = false;
    CursorType cursorType = CURSOR_PLAIN;
};

// A tool that does nothing but show the arrow: it swallows the mouse and lets keys pass.
class DrawingToolEmpty : public DrawingTool
{
    Q_OBJECT

public:
    DrawingToolEmpty(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);

    void cancelDrawing() override {}
    bool HandleKeyPressEvent(QKeyEvent*) override { return false; }
    bool HandleMousePressEvent(QMouseEvent*) override { return true; }
    bool HandleMouseMoveEvent(QMouseEvent*) override { return true; }
    bool HandleMouseReleaseEvent(QMouseEvent*) override { return true; }
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return false; }
    void HandlePaintEvent(QPaintEvent*, QPaintDevice*) override {}
    void updateCursor() override;
};
}
