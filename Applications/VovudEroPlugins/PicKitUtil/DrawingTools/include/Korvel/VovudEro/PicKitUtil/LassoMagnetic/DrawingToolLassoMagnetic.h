/*
 * Brings three sources of input together in one object: view events through the Handle...Event
 * overrides, anchor handles through the ICallBackHelper overrides, and photo core events handed
 * over by the forwarder to the thread that created the tool. They share one set of state, above
 * all the mode, the outlines and the two frames, so a change made for one source has to hold for
 * the others.
 */
#pragma once

// The magnetic lasso: outlines that follow the picture's edges while they are drawn, closed on the
// pulsing start circle, by Return or from the menu; several outlines, added or cut out, make one
// selection, stored in the photo core's shape store as one lasso shape and rebuilt from it on
// undo and redo. Finished outlines are edited through their anchor handles, keys and menu.

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/Custom/ICallBackHelper.h>
#include <Korvel/VovudEro/Position.h>

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace Korvel::VovudEro
{
class GreyRegionItem;
class LassoInfoToolTipWidget;
class LassoPolygon;
class LassoPolygonsHelper;
class PointButtonItem;

// DrawerEventHandlerUI is a virtual base, so a class reaching it by a second path still has a
// single forwarder; the most derived class constructs it.
class DrawingToolLassoMagnetic : public DrawingToolEmpty, public ICallBackHelper, public virtual DrawerEventHandlerUI
{
    Q_OBJECT
public:
    enum ContextAction : int
    {
        DeletePoint = 0,
        DeletePolygon = 1,
        CloseOutline = 2,
    };
    enum Mode : int
    {
        MODE_IDLE = 0,
        MODE_PAINTING = 1,
        MODE_DRAGGING = 2,
    };

    static std::shared_ptr<IDrawingTool> Create(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);
    DrawingToolLassoMagnetic(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);
    // Must be defined where LassoPolygonsHelper and Impl are complete types, because the
    // unique_ptr members delete them; a default in this header would not compile for its users.
    ~DrawingToolLassoMagnetic() override;

    bool HandleKeyPressEvent(QKeyEvent* event) override;
    bool HandleContextMenuEvent(QContextMenuEvent* event) override;
    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent* event) override;
    bool HandleMouseReleaseEvent(QMouseEvent*) override { return false; }
    // Qt delivers the second press of a quick pair as a double click instead of a press, so this
    // empty handler keeps that press from acting on the outline.
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return true; }
    void HandlePaintEvent(QPaintEvent* event, QPaintDevice* device) override;
    void updateCursor() override;

    void mouseMoveEvent(const QPointF& delta, PointButtonItem* button) override;
    void mousePressEvent(PointButtonItem* button) override;
    void mouseReleaseEvent(PointButtonItem* button) override;
    void handleContextMenu(const QPointF& screenPos, PointButtonItem* button) override;

    const std::vector<QSharedPointer<LassoPolygon>>& Polygons() const;
    bool ButtonUnderMouse() const;
    void HandleAction(ContextAction action);
    QAction* FindAction(ContextAction action) const;
    int GetMode() const { return mode; }
    // Can be null, and turns null by itself when the polygon is destroyed, so test it at each use.
    QPointer<LassoPolygon> CurrentPolygon() const;
    int CurrentPointIndex() const;
    bool HasWorkFrame() const { return static_cast<bool>(workFrame); }
    bool HasAlphaMask() const { return static_cast<bool>(alphaMask); }

public slots:
    void OnSetLassoMinus(bool on);
    void OnResetWorkspaceController();
    void OnCloseInfoTip();
    void OnUpdateButtonsPosition();
    void OnResetSelection();
    void OnApply();
    void OnDeleteCurrentPoint();
    void OnDeleteCurrentPolygon();
    void OnFinishPaint();
    void OnLocaleChanged();

private slots:
    void OnScroll();
    void OnPulse();

protected:
    void HandleFrameInternal(const DrawerEventFrame& event) override;
    void HandleChangeShapeItemInternal(const DrawerEventShapeItem& event) override;

private:
    class Impl;
    class NotificationLock;
    class NotificationsOff;

    bool CheckForCorrect(bool insert);
    bool ActivatePoint(PointButtonItem* button);
    bool NeedScroll(Position& position) const;
    bool ProcessPaintMode();
    void UpdateFakePoint(bool show);
    void UpdateGreyRegion();
    void HideInfoTip();
    void Reset(bool removeCurrent);
    void InitFrames();
    // LassoMagnet::Magnetize defines the step: with step 20, last point (100,100) and cursor
    // (130,100), the distance 30 suffices, and the edge is sought on the vertical line through the
    // midpoint (115,100).
    void Magnetize();
    bool MagnetizeToCorner(const QPoint& point);
    void CheckIntersection();
    bool CheckSelfIntersection();
    void RebuildFromStore();
    int IndexOf(const LassoPolygon* polygon) const;
    double Step() const;
    QRect SceneBounds() const;
    QPoint CursorInScene() const;

    // Null is a valid state for both frames: without a work frame LassoMagnet follows the cursor,
    // and without an alpha mask LassoMerge skips its visibility test.
    boost::intrusive_ptr<Proc::IDataVideo> workFrame;
    boost::intrusive_ptr<Proc::IDataVideo> alphaMask;
    std::unique_ptr<LassoPolygonsHelper> polygons;
    std::unique_ptr<Impl> impl;
    QPoint lastPoint;
    QPoint mousePosition;
    int mode = MODE_IDLE;
    bool closeFlag = false;
    bool minusForNew = false;
    bool notificationsLocked = false;
    bool notificationsEnabled = true;
    bool framesErrorLogged = false;
    QPointer<QTimer> scrollTimer;
    // Unlike the QPointer members, these raw pointers do not become null when their object is
    // deleted; whatever deletes it must also reset them.
    PointButtonItem* fakePoint = nullptr;
    GreyRegionItem* greyRegion = nullptr;
    QMenu* menu = nullptr;
    int closeCircleAlpha = 38;
    QPointer<QTimer> pulseTimer;
    QPointer<LassoInfoToolTipWidget> infoTip;
    QRect pulseRect;
};
}
