#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/PatchList.h>

#include <Korvel/Util/ImageUtils.h>

#include <QPoint>
#include <QPointer>

#include <optional>

class QGraphicsScene;

namespace Korvel::VovudEro
{
// The base of the brush tools: a left drag is one stroke painted by the photo core's painter,
// and the patches the painter answers with are shown over the picture until the core delivers
// the next whole picture. The concrete tool sets its cursor.
//
// The owner registers the tool for the drawer's events, so that a new picture clears the patches.
class DrawingToolBaseBrush : public DrawingTool, public virtual DrawerEventHandlerUI
{
    Q_OBJECT

public:
    // The view must have a scene.
    DrawingToolBaseBrush(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);
    ~DrawingToolBaseBrush() override;

    void setActive(bool) override {}
    void cancelDrawing() override {}
    bool HandleLeaveEvent(QEvent*) override { return false; }
    bool HandleKeyPressEvent(QKeyEvent*) override { return false; }
    bool HandleKeyReleaseEvent(QKeyEvent*) override { return false; }
    bool HandleContextMenuEvent(QContextMenuEvent*) override { return false; }
    // A left press on the picture starts a stroke; a press beside the picture starts nothing.
    bool HandleMousePressEvent(QMouseEvent* event) override;
    // Points of a stroke beyond the picture are taken at its border.
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseReleaseEvent(QMouseEvent* event) override;
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return false; }
    void HandlePaintEvent(QPaintEvent*, QPaintDevice*) override {}

    // Shows a patch obtained some other way.
    void ApplyPatch(const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch);

signals:
    // The shown picture must be reset: the patches were dropped.
    void resetFrame();

protected:
    void HandleFrameInternal(const DrawerEventFrame& event) override;

    QPointer<QGraphicsScene> scene;
    Util::ImageUtils imageUtils;
    PatchList patches;
    bool pressed = false;

private:
    // The picture pixel under a view point, or none beside the picture.
    std::optional<QPoint> PixelAt(const QPoint& viewPos) const;
    // The picture pixel under a view point, taken at the picture's border when beside it.
    QPoint PixelNearest(const QPoint& viewPos) const;
    // Ends a stroke whose painting failed, without keeping it.
    void AbandonStroke(const char* call, const char* reason);
};
}
