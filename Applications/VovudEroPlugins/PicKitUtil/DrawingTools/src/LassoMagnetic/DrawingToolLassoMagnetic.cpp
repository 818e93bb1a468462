/*
 * Drives a mouse tool that draws polygon outlines over a graphics view and snaps them as the
 * cursor moves. Left presses add points and mouse moves or scroll ticks go through
 * ProcessPaintMode, while OnFinishPaint closes the outline and Reset keeps or discards it. The
 * shared mode decides which handlers act, and impl tracks the current polygon and point index.
 * Painting also feeds input: HandlePaintEvent works out closeFlag, and the next ProcessPaintMode
 * acts on it. The helper items and timers live until OnResetWorkspaceController, after which their
 * pointers are tested for null before use.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/DrawingToolLassoMagnetic.h>

#include "DrawingToolLassoMagneticParts.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/GreyRegionItem.h>
#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoInfoToolTipWidget.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMagnet.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoScroll.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoSectioning.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoStore.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygonsHelper.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <Korvel/Exception.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WindowUtils.h>

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVector2D>

#include <cfloat>
#include <map>
#include <stdexcept>

namespace Korvel::VovudEro
{
using namespace MagneticLasso;

namespace
{
using ConnectorID = VovudEroInt::IObjectsConnectorID;
using LassoID = VovudEroLasso::IObjectsConnectorID;
using Util::ObjectsConnector;

QString GetActionText(int action)
{
    // The table holds untranslated keys that QT_TRANSLATE_NOOP merely marks for extraction.
    // Translation happens in tr() on each call, so OnLocaleChanged gets text in the new language
    // although the map is built once.
    static const std::map<int, const char*> s_names{
        {DrawingToolLassoMagnetic::DeletePoint, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "DeletePoint")},
        {DrawingToolLassoMagnetic::DeletePolygon, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "DeletePolygon")},
        {DrawingToolLassoMagnetic::CloseOutline, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "CloseOutline")},
    };
    const auto found = s_names.find(action);
    // An action id that is not in the table yields an empty QString, not an exception, unlike
    // FindAction.
    return found == s_names.end() ? QString() : DrawingToolLassoMagnetic::tr(found->second);
}
}

std::shared_ptr<IDrawingTool> DrawingToolLassoMagnetic::Create(QGraphicsView& view,
                                                              boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
{
    return std::make_shared<DrawingToolLassoMagnetic>(view, std::move(drawer));
}

// Impl is built from *polygons and mode, so polygons has to be constructed before impl. C++
// initialises members in the order of their declaration, not in the order of this list, so
// reordering the declarations matters.
DrawingToolLassoMagnetic::DrawingToolLassoMagnetic(QGraphicsView& view,
                                                   boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingToolEmpty(view, std::move(drawer))
    , polygons(std::make_unique<LassoPolygonsHelper>())
    , impl(std::make_unique<Impl>(*polygons, mode))
    , scrollTimer(new QTimer(this))
    , fakePoint(new PointButtonItem(nullptr))
    , greyRegion(new GreyRegionItem(nullptr))
    , menu(new QMenu(&view))
    , pulseTimer(new QTimer(this))
    , infoTip(new LassoInfoToolTipWidget(&view))
{
    InitFrames();
    SetMouseTracking(true);
    // addItem hands ownership of an item to the scene. Without a scene the two items stay with the
    // tool, and OnResetWorkspaceController handles both situations.
    if (view.scene())
    {
        view.scene()->addItem(fakePoint);
        view.scene()->addItem(greyRegion);
    }
    fakePoint->hide();
    greyRegion->hide();

    // The explicit this-> is needed: the constructor parameter has the same name and was moved
    // from in the initialiser list. Shapes that the drawer already holds are fed through
    // HandleChangeShapeItem, so they take the same route as a change event.
    for (const PhotoCore::ShapeInfo& shape : this->drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO))
    {
        DrawerEventShapeItem event;
        event.file = "DrawingTools/LassoMagnetic/DrawingToolLassoMagnetic";
        event.line = 668;
        event.shape = shape;
        event.reason = FRAME_REASON_SHAPE_STORED;
        HandleChangeShapeItem(event);
    }

    ObjectsConnector::registerReceiver(LassoID::MAGNETIC_LASSO_RESET_ALL, this, SLOT(OnResetSelection()), false);
    ObjectsConnector::registerReceiver(LassoID::MAGNETIC_LASSO_MINUS_ACTIVATED, this, SLOT(OnSetLassoMinus(bool)), false);
    ObjectsConnector::registerReceiver(ConnectorID::BEFORE_RESET_WORKSPACECONTROLLER, this,
                                       SLOT(OnResetWorkspaceController()), false);
    ObjectsConnector::registerReceiver(ConnectorID::SCALE_CANCHED, this, SLOT(OnUpdateButtonsPosition()), true);
    ObjectsConnector::registerReceiver(ConnectorID::SCALE_CANCHED, this, SLOT(OnCloseInfoTip()), true);
    ObjectsConnector::registerReceiver(ConnectorID::LOCALE_CHANGED, this, SLOT(OnLocaleChanged()), false);
    connect(polygons.get(), &LassoPolygonsHelper::applyChanges, this, &DrawingToolLassoMagnetic::OnApply);
    scrollTimer->setInterval(TIMER_INTERVAL_MS);
    connect(scrollTimer, &QTimer::timeout, this, &DrawingToolLassoMagnetic::OnScroll);
    updateCursor();

    const std::pair<ContextAction, void (DrawingToolLassoMagnetic::*)()> actions[] = {
        {DeletePoint, &DrawingToolLassoMagnetic::OnDeleteCurrentPoint},
        {DeletePolygon, &DrawingToolLassoMagnetic::OnDeleteCurrentPolygon},
        {CloseOutline, &DrawingToolLassoMagnetic::OnFinishPaint},
    };
    for (const auto& [action, slot] : actions)
    {
        auto* item = new QAction(GetActionText(action), this);
        // The enum value stored as item data is the key by which FindAction locates an entry and
        // OnLocaleChanged picks its text. An entry without it would read as 0.
        item->setData(static_cast<int>(action));
        menu->addAction(item);
        connect(item, &QAction::triggered, this, slot);
    }
    pulseTimer->setInterval(TIMER_INTERVAL_MS);
    connect(pulseTimer, &QTimer::timeout, this, &DrawingToolLassoMagnetic::OnPulse);
}

DrawingToolLassoMagnetic::~DrawingToolLassoMagnetic()
{
    // May run a second time if the workspace reset message came earlier. That is harmless, because
    // the item pointers are null by then and deleting null does nothing.
    OnResetWorkspaceController();
    // The menu's parent is the view, not this tool, so it would otherwise outlive the tool. Its
    // actions are children of the tool and are destroyed with it.
    delete menu;
}

const std::vector<QSharedPointer<LassoPolygon>>& DrawingToolLassoMagnetic::Polygons() const
{
    return polygons->Polygons();
}

QPointer<LassoPolygon> DrawingToolLassoMagnetic::CurrentPolygon() const
{
    return impl->current;
}

int DrawingToolLassoMagnetic::CurrentPointIndex() const
{
    return impl->index;
}

bool DrawingToolLassoMagnetic::ButtonUnderMouse() const
{
    // GetUnderMouse gives a negative value when no button of the polygon is hit, so index 0 counts
    // as a hit.
    for (const auto& polygon : Polygons())
        if (polygon->GetUnderMouse() >= 0)
            return true;
    return false;
}

QAction* DrawingToolLassoMagnetic::FindAction(ContextAction action) const
{
    for (QAction* item : menu->actions())
        if (item->data().toInt() == action)
            return item;
    // Reached if no menu entry carries the id. Callers dereference the result without a check, so
    // this must not become a null return.
    boost::throw_exception(AddStack(std::logic_error("Invalid action type")), BOOST_CURRENT_LOCATION);
}

void DrawingToolLassoMagnetic::HandleAction(ContextAction action)
{
    // Keyboard commands go through the menu entry, so a key press and a menu click end in the same
    // connected slot.
    FindAction(action)->activate(QAction::Trigger);
}

int DrawingToolLassoMagnetic::IndexOf(const LassoPolygon* polygon) const
{
    const auto& list = Polygons();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].data() == polygon)
            return static_cast<int>(i);
    // -1 also covers a null pointer or a polygon already taken off the list; Reset then falls back
    // to the last polygon.
    return -1;
}

double DrawingToolLassoMagnetic::Step() const
{
    // Turns a length in view pixels into scene units using the horizontal scale. At m11 = 2 the
    // result is half of STEP_VIEW_PIXELS, so the step looks equally long on screen at any zoom.
    return STEP_VIEW_PIXELS / view.transform().m11();
}

QRect DrawingToolLassoMagnetic::SceneBounds() const
{
    return view.sceneRect().toRect();
}

QPoint DrawingToolLassoMagnetic::CursorInScene() const
{
    const QPointF scene = view.mapToScene(view.mapFromGlobal(QCursor::pos()));
    // qRound picks the nearest integer, so 10.6 becomes 11 where a cast would give 10. The point
    // is not limited to the scene here; UpdateFakePoint and OnFinishPaint apply CheckBounds
    // themselves.
    return QPoint(qRound(scene.x()), qRound(scene.y()));
}

// Drawing.

bool DrawingToolLassoMagnetic::HandleMousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return true;
    if (mode != MODE_PAINTING)
    {
        // Outside painting, a press on an existing button or on a spot that CheckForCorrect
        // accepts must not start a new outline or add a point.
        if (ButtonUnderMouse() || CheckForCorrect(true))
            return false;
        if (mode == MODE_IDLE)
        {
            NotificationsOff off(*this);
            mode = MODE_PAINTING;
            // The new polygon starts with no points and is expected at the end of the list, which
            // is why the next line takes back() as the current one. The first point is added
            // further down, in common with later presses.
            polygons->Add(view, *this, minusForNew, QPolygon(), QPolygon());
            impl->Set(QPointer<LassoPolygon>(Polygons().back().data()));
        }
    }
    // current is a QPointer and becomes null once its polygon is destroyed, so it is tested before
    // each use.
    if (!impl->current)
        return true;
    const QPointF scene = view.mapToScene(event->localPos().toPoint());
    mousePosition = lastPoint = QPoint(qRound(scene.x()), qRound(scene.y()));
    // Only lastPoint, which is stored in the polygon, is checked against the scene bounds.
    // mousePosition keeps the raw cursor position.
    Helper::CheckBounds(lastPoint, SceneBounds());
    impl->current->AddPoint(lastPoint, true);
    impl->index = impl->current->GetCount() - 1;
    updateCursor();
    return true;
}

bool DrawingToolLassoMagnetic::HandleMouseMoveEvent(QMouseEvent* event)
{
    const QPointF scene = view.mapToScene(event->localPos().toPoint());
    mousePosition = QPoint(qRound(scene.x()), qRound(scene.y()));
    // In idle or dragging mode ProcessPaintMode returns false, so the scroll timer is not started
    // from here.
    if (!ProcessPaintMode())
        return false;
    Position edge = Position::None;
    // There is no matching stop here: OnScroll stops the timer itself once the cursor has left the
    // edge or the mode is idle.
    if (NeedScroll(edge) && scrollTimer)
        scrollTimer->start();
    return true;
}

bool DrawingToolLassoMagnetic::ProcessPaintMode()
{
    // Hidden first on every pass and shown again only in the painting branch, so the marker cannot
    // linger after painting ends.
    if (fakePoint)
        fakePoint->hide();
    if (mode == MODE_IDLE || mode == MODE_DRAGGING)
    {
        updateCursor();
        return false;
    }
    if (mode == MODE_PAINTING)
    {
        if (infoTip)
            infoTip->show();
        UpdateGreyRegion();
        Magnetize();
        UpdateFakePoint(true);
        updateCursor();
        // The flag comes from the latest paint, which measured the distance to the first point.
        // Finishing here lets the user close an outline by moving back to its start, without a
        // click.
        if (closeFlag)
            OnFinishPaint();
    }
    view.viewport()->update();
    // update() only schedules a paint, so this reset comes before HandlePaintEvent sets the flag
    // again. Each closing decision therefore needs a fresh paint.
    closeFlag = false;
    return true;
}

void DrawingToolLassoMagnetic::UpdateFakePoint(bool show)
{
    if (!fakePoint)
        return;
    fakePoint->setVisible(show);
    if (!show)
        return;
    QPoint p = CursorInScene();
    Helper::CheckBounds(p, SceneBounds());
    Helper::FixPositionBtn(p, fakePoint);
}

void DrawingToolLassoMagnetic::HandlePaintEvent(QPaintEvent*, QPaintDevice* device)
{
    if (Polygons().empty() || mode != MODE_PAINTING || !impl->current)
    {
        // Painting is also where the pulse ends: once no outline is in progress, the next paint
        // stops the timer.
        if (pulseTimer)
            pulseTimer->stop();
        return;
    }
    // An outline needs at least six points before it can close by proximity. With five or fewer, a
    // cursor that is still near the start would end it at once.
    if (impl->current->GetCount() <= 5)
    {
        closeFlag = false;
        return;
    }
    const QPoint start = impl->current->front().position;
    const QPoint c = view.mapFromScene(start);
    // Both points are in view coordinates, so the closing radius is the same number of screen
    // pixels at any zoom. The comparison is strict: a distance of exactly CLOSE_DISTANCE does not
    // close.
    closeFlag = QVector2D(view.mapFromScene(mousePosition) - c).length() < CLOSE_DISTANCE;
    if (pulseTimer && !pulseTimer->isActive())
        pulseTimer->start();
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QBrush(QColor(255, 255, 255, 179)), 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(48, 160, 155, closeCircleAlpha));
    // QRect built from two corners includes both, so c.x() = 100 gives columns 80 to 119, a width
    // of 40 pixels.
    painter.drawEllipse(QRect(QPoint(c.x() - 20, c.y() - 20), QPoint(c.x() + 19, c.y() + 19)));
    // Remembered so that OnPulse can repaint just the area around the circle.
    pulseRect = QRect(QPoint(c.x() - 22, c.y() - 22), QPoint(c.x() + 19, c.y() + 19));
}

void DrawingToolLassoMagnetic::OnPulse()
{
    // Being static, the direction is shared by all instances of the tool and survives from one
    // outline to the next.
    static bool directionIncreaseOpacity = true;
    const int old = closeCircleAlpha;
    closeCircleAlpha = directionIncreaseOpacity ? old + PULSE_STEP : old - PULSE_STEP;
    // The test uses the value before the step, so the alpha passes the limit by up to one step.
    // Rising from 96 continues upwards; rising from 97 still adds PULSE_STEP, then turns. Falling
    // turns once the old value is below 43.
    directionIncreaseOpacity = directionIncreaseOpacity ? old < 97 : old < 43;
    view.repaint(pulseRect);
}

void DrawingToolLassoMagnetic::OnFinishPaint()
{
    if (mode != MODE_PAINTING || !impl->current)
        return;
    if (pulseTimer)
        pulseTimer->stop();
    // mousePosition may lie outside the scene, since the move and scroll handlers store it
    // unchecked. It has to be checked before it becomes the last point.
    Helper::CheckBounds(mousePosition, SceneBounds());
    impl->current->AddPoint(mousePosition, false);
    NotificationLock lock(*this);
    impl->Close();
    HideInfoTip();
    // Read after Close, so it reflects the finished outline, and before Reset, which may remove
    // the polygon and change current.
    const int count = impl->current->GetCount();
    NotificationsOff off(*this, count <= 3);
    if (fakePoint)
        fakePoint->hide();
    // Three points or fewer discard the outline, four or more keep it; the NotificationsOff
    // condition above is the same test and must change with it. mode must still be MODE_PAINTING
    // here, because Reset uses it to recognise an interrupted outline.
    Reset(count < 4);
    impl->UpdateSelectedButton();
    closeFlag = false;
}

void DrawingToolLassoMagnetic::Reset(bool removeCurrent)
{
    // Must be evaluated before mode is set to idle below, or an outline in progress would no
    // longer be recognised.
    const bool interrupt = removeCurrent && !Polygons().empty() && mode == MODE_PAINTING;
    // The guards are held by pointers declared at function level, so whichever one is chosen lasts
    // until Reset returns, including the removal and the intersection check.
    std::unique_ptr<NotificationsOff> off;
    std::unique_ptr<NotificationLock> lock;
    bool checkNeeded = false;
    if (interrupt)
        off = std::make_unique<NotificationsOff>(*this);
    else
        lock = std::make_unique<NotificationLock>(*this);
    mode = MODE_IDLE;
    if (!interrupt && (!removeCurrent || Polygons().empty()))
        CheckIntersection();
    else
    {
        // The list cannot be empty in this branch, so last is at least 0 and a valid fallback when
        // current is null or not found.
        const int last = static_cast<int>(Polygons().size()) - 1;
        int t = impl->current ? IndexOf(impl->current.data()) : last;
        if (t < 0)
            t = last;
        // Removing a polygon that encloses a later one can change how the rest relate, so this is
        // worked out while its outline still exists. With four polygons and t = 1, numbers 2 and 3
        // are tested and 0 is not; for the last polygon there is nothing to test.
        if (t != last)
        {
            const LassoPolygon& outer = *Polygons()[static_cast<std::size_t>(t)];
            const QPolygon outline = outer.ToPolygon(false);
            const QRect box = outline.boundingRect();
            for (int i = t + 1; i <= last && !checkNeeded; ++i)
            {
                const QPolygon inner = Polygons()[static_cast<std::size_t>(i)]->ToPolygon(false);
                // Cheap tests come first: the bounding box, where touching edges are allowed, then
                // only the first vertex of the inner polygon. The isEmpty test keeps first() from
                // being called on an empty polygon.
                checkNeeded = !inner.isEmpty() && box.contains(inner.boundingRect(), false)
                              && outline.containsPoint(inner.first(), Qt::OddEvenFill);
            }
        }
        polygons->Remove(t, true);
        // The removed polygon may have been the current one, so selection moves to the last one
        // left, or to null if none remain.
        impl->Set(Polygons().empty() ? QPointer<LassoPolygon>() : QPointer<LassoPolygon>(Polygons().back().data()));
        if (interrupt)
        {
            if (fakePoint)
                fakePoint->hide();
            HideInfoTip();
        }
        if (checkNeeded)
            CheckIntersection();
    }
    UpdateGreyRegion();
    view.viewport()->update();
}

bool DrawingToolLassoMagnetic::HandleKeyPressEvent(QKeyEvent* event)
{
    if (!impl->current)
        return false;
    switch (event->key())
    {
    case Qt::Key_Escape:
        HandleAction(DeletePolygon);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        HandleAction(DeletePoint);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HandleAction(CloseOutline);
        return true;
    default:
        return false;
    }
}

bool DrawingToolLassoMagnetic::HandleContextMenuEvent(QContextMenuEvent* event)
{
    const bool underMouse = ButtonUnderMouse();
    // While painting the menu opens anywhere; otherwise only in idle mode away from buttons. A
    // button under the mouse returns true without a menu here, as handleContextMenu opens one for
    // buttons.
    if (mode != MODE_PAINTING && (underMouse || mode != MODE_IDLE))
        return underMouse;
    FindAction(CloseOutline)->setVisible(mode == MODE_PAINTING);
    FindAction(DeletePoint)->setEnabled(false);
    FindAction(DeletePolygon)->setEnabled(!Polygons().empty());
    // exec runs its own event loop, in which the tool may be destroyed. After it returns, the
    // guard is checked and no member is touched.
    const QPointer<DrawingToolLassoMagnetic> alive(this);
    menu->exec(QCursor::pos());
    if (alive)
        event->setAccepted(false);
    return true;
}

void DrawingToolLassoMagnetic::handleContextMenu(const QPointF& screenPos, PointButtonItem* button)
{
    if (!ActivatePoint(button))
        return;
    // Both menus share the same actions, so each sets visibility and enabled state before exec;
    // otherwise the state left by the other would show.
    FindAction(CloseOutline)->setVisible(false);
    FindAction(DeletePoint)->setEnabled(true);
    FindAction(DeletePolygon)->setEnabled(true);
    menu->exec(screenPos.toPoint());
}

void DrawingToolLassoMagnetic::OnLocaleChanged()
{
    for (QAction* item : menu->actions())
        item->setText(GetActionText(item->data().toInt()));
}

// Scrolling.

bool DrawingToolLassoMagnetic::NeedScroll(Position& position) const
{
    position = LassoScroll::EdgesToScroll(view, view.viewport()->mapFromGlobal(QCursor::pos()), SCROLL_EDGE);
    return position != Position::None;
}

void DrawingToolLassoMagnetic::OnScroll()
{
    Position position = Position::None;
    if (mode == MODE_IDLE || !NeedScroll(position))
    {
        if (scrollTimer)
            scrollTimer->stop();
        return;
    }
    LassoScroll::ScrollTowards(view, position, SCROLL_STEP);
    // Scrolling moves the scene under a cursor that may be standing still, with no mouse move
    // event to report it. The position is therefore read again after the scroll and before the
    // outline is updated.
    mousePosition = CursorInScene();
    ProcessPaintMode();
}

void DrawingToolLassoMagnetic::updateCursor()
{
    if (DragModeActivated())
        return;
    QPixmap image(QStringLiteral(":/PicKitUtil/Cursors/lassoMagnetic.png"));
    if (image.isNull())
        image = QPixmap(QStringLiteral(":/PicKitUtil/Cursors/lasso.png"));
    switch (mode)
    {
    case MODE_IDLE:
        // Passes false where the mouse press passes true; here the answer only selects the cursor
        // shape.
        if (CheckForCorrect(false))
            view.viewport()->setCursor(Qt::PointingHandCursor);
        else
            view.viewport()->setCursor(QCursor(image, 1, 1));
        break;
    case MODE_PAINTING:
        view.viewport()->setCursor(QCursor(image, 1, 1));
        break;
    case MODE_DRAGGING:
        view.viewport()->setCursor(Qt::SizeAllCursor);
        break;
    default:
        view.viewport()->unsetCursor();
        break;
    }
}

// The grey region.

void DrawingToolLassoMagnetic::UpdateGreyRegion()
{
    if (!greyRegion)
        return;
    if (mode == MODE_PAINTING || Polygons().empty())
    {
        greyRegion->hide();
        return;
    }
    std::vector<std::pair<QPolygon, bool>> shaded;
    for (const auto& polygon : Polygons())
    {
        QPolygon outline = polygon->ToPolygon(false);
        const bool orientation = polygon->GetOrientation();
        // The flag compares the winding of each loop with that of its polygon. For a normal
        // polygon a loop with equal winding gives false and an opposite one true; for a minus
        // polygon both results are swapped.
        for (const auto& [loop, winding] : LassoSectioning::PolygonSection(outline, orientation).second)
            shaded.emplace_back(loop, (winding == orientation) == polygon->isMinus());
    }
    greyRegion->Update(std::move(shaded));
    greyRegion->show();
}

// The event bus.

void DrawingToolLassoMagnetic::OnSetLassoMinus(bool on)
{
    // Affects polygons started from now on; finished ones keep their own setting. An outline in
    // progress was created with the old value, so it is dropped.
    minusForNew = on;
    if (mode == MODE_PAINTING)
        Reset(true);
}

void DrawingToolLassoMagnetic::OnResetSelection()
{
    if (Polygons().empty())
        return;
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
    view.repaint();
    UpdateGreyRegion();
    HideInfoTip();
}

void DrawingToolLassoMagnetic::OnUpdateButtonsPosition()
{
    // Passing the present visibility moves a visible marker to its new place after a zoom and
    // leaves a hidden one hidden.
    if (fakePoint)
        UpdateFakePoint(fakePoint->isVisible());
    polygons->ForEach([](LassoPolygon& polygon) { polygon.UpdateButtonsPosition(); });
}

void DrawingToolLassoMagnetic::OnCloseInfoTip()
{
    HideInfoTip();
}

void DrawingToolLassoMagnetic::HideInfoTip()
{
    if (infoTip)
        infoTip->hide();
}

void DrawingToolLassoMagnetic::OnResetWorkspaceController()
{
    // Timers, queued events and zoom messages may still arrive: they find no items and do nothing.
    if (scrollTimer)
        scrollTimer->stop();
    if (pulseTimer)
        pulseTimer->stop();
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(fakePoint), static_cast<QGraphicsItem*>(greyRegion)})
    {
        // removeItem gives ownership back to the caller, which makes the deletes below this tool's
        // job.
        if (item && item->scene())
            item->scene()->removeItem(item);
    }
    delete fakePoint;
    fakePoint = nullptr;
    delete greyRegion;
    greyRegion = nullptr;
    HideInfoTip();
    mode = MODE_IDLE;
    NotificationsOff off(*this);
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
}
}
