/*
 * Keeps the graphics groups of one tool's shapes in step with the drawer's store and handles their
 * selection. Shape events with this toolId create or update entries in items, and currentItem is
 * the one being edited, or null. Presses choose the current item, arrow keys move it on screen,
 * and the key release writes the move to the store. Tools reach one another through
 * ObjectsConnector signals, so a press on another tool's shape hands the selection over. The
 * active flag and the view's drag mode together decide whether items react.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseShape.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <glog/logging.h>

#include <QContextMenuEvent>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <exception>
#include <string>

namespace Korvel::VovudEro
{
namespace
{
using ConnectorID = VovudEroInt::IObjectsConnectorID;
using ShapesID = PicKitShapes::IObjectsConnectorID;
using Util::ObjectsConnector;

constexpr PhotoCore::ShapeType ALL_SHAPE_KINDS = PhotoCore::SHAPE_TYPE_ALL;
}

DrawingToolBaseShape::DrawingToolBaseShape(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                                           PhotoCore::IToolsId::Value toolId)
    : DrawingToolEmpty(view, std::move(drawer))
    , toolId(toolId)
{
    // The stored shapes come back through the GUI-thread queue, once the concrete tool can build
    // their groups.
    for (const PhotoCore::ShapeInfo& shape : this->drawer->GetShapeActiveItems(ALL_SHAPE_KINDS))
    {
        DrawerEventShapeItem event;
        event.file = "DrawingTools/DrawingToolBaseShape";
        event.line = 28;
        event.shape = shape;
        event.reason = FRAME_REASON_SHAPE_STORED;
        // The loop passes shapes of all kinds; those of other tools are dropped later by the
        // toolId check in HandleChangeShapeItemInternal.
        HandleChangeShapeItem(event);
    }

    connect(&view, SIGNAL(scaleChanged(double)), this, SLOT(OnScaleChanged(double)));

    ObjectsConnector::registerReceiver(ConnectorID::DRAG_MODE_ACTIVATED, this, SLOT(OnDragModeActivated(bool)), false);
    // Rendering shares the drag mode slot: true deactivates the items, and false gives them back
    // if the tool is active.
    ObjectsConnector::registerReceiver(ConnectorID::RENDERING_STARTED, this, SLOT(OnDragModeActivated(bool)), false);
    ObjectsConnector::registerReceiver(ConnectorID::LOCALE_CHANGED, this, SLOT(OnLocaleChanged()), false);
    ObjectsConnector::registerReceiver(ConnectorID::BEFORE_RESET_WORKSPACECONTROLLER, this,
                                       SLOT(OnBeforeResetWorkspaceController()), false);
    ObjectsConnector::registerReceiver(ShapesID::SHAPE_ITEM_STATE_CHANGED, this,
                                       SLOT(OnItemStateChanged(PhotoCore::ShapeInfo)), false);
    ObjectsConnector::registerReceiver(ShapesID::SHAPE_ITEM_STATE_PREVIEW, this,
                                       SLOT(OnItemPreview(PhotoCore::ShapeInfo)), false);
    ObjectsConnector::registerReceiver(ShapesID::SHAPE_ITEM_STATE_PREVIEW_START, this, SLOT(OnItemPreviewStarted()),
                                       false);
    // The tool receives this request and also emits it, below. The tool that was pressed sends the
    // other tool's id, and the receiver with that id answers.
    ObjectsConnector::registerReceiver(ShapesID::SHAPE_CHANGE_CURRENT_ITEM, this, SLOT(OnCurrentItemChanged(int, int)),
                                       false);
    ObjectsConnector::registerEmitter(ConnectorID::EMULATE_USERCLICK_TOOL, this, SIGNAL(emulateUserClick(int)), false);
    ObjectsConnector::registerEmitter(ShapesID::SHAPE_CHANGE_CURRENT_ITEM, this, SIGNAL(changeCurrentItem(int, int)),
                                      false);
    ObjectsConnector::registerEmitter(ShapesID::SHAPE_ITEM_SELECTED, this, SIGNAL(itemSelected(int)), false);
    ObjectsConnector::registerEmitter(ShapesID::SHAPE_ITEM_CHANGE_Z_ORDER, this, SIGNAL(changeZOrder(int)), false);
}

DrawingToolBaseShape::~DrawingToolBaseShape()
{
    for (IShapeGroup* item : items)
    {
        // The tool deletes the groups itself. Leaving the scene first returns ownership from the
        // scene, so the group is not deleted twice.
        QGraphicsItem* graphics = item->GetItemGroup();
        if (graphics->scene())
        {
            graphics->scene()->removeItem(graphics);
        }
        delete graphics;
    }
    items.clear();
}

bool DrawingToolBaseShape::Owns(const IShapeGroup& item) const
{
    return item.GetSettings().GetToolId() == toolId;
}

double DrawingToolBaseShape::ViewScale() const
{
    // The inverse of the zoom: at zoom 2 the items get 0.5. It has to be sent again after each
    // zoom change, which OnScaleChanged does.
    return 1.0 / view.transform().m11();
}

void DrawingToolBaseShape::DisableCurrent()
{
    // No signal is emitted here; callers that leave the tool without a selection emit
    // itemSelected(-1) themselves.
    if (currentItem)
    {
        currentItem->SetEnabled(false);
        currentItem = nullptr;
    }
}

IShapeGroup* DrawingToolBaseShape::GetItem(unsigned index) const
{
    for (IShapeGroup* item : items)
    {
        // Both sides are compared as unsigned, so a negative index matches just an item carrying
        // the same negative index.
        if (static_cast<unsigned>(item->GetSettings().GetIndex()) == index)
        {
            return item;
        }
    }
    return nullptr;
}

IShapeGroup* DrawingToolBaseShape::GetItemAtPos(QPoint viewPos) const
{
    if (!view.scene())
    {
        return nullptr;
    }
    // Descending order puts the topmost item first, so the shape the user sees under the pointer
    // wins. The view's transform is passed because items may ignore it and keep their size on
    // screen.
    const auto found = view.scene()->items(view.mapToScene(viewPos), Qt::IntersectsItemShape, Qt::DescendingOrder,
                                           view.transform());
    for (QGraphicsItem* item : found)
    {
        // A hit may be the group itself or one of its parts, so the item and then its parent group
        // are tried. Scene items belonging to no shape are passed over.
        if (auto* group = dynamic_cast<IShapeGroup*>(item))
        {
            return group;
        }
        if (auto* group = dynamic_cast<IShapeGroup*>(item->group()))
        {
            return group;
        }
    }
    return nullptr;
}

void DrawingToolBaseShape::setActive(bool on)
{
    // Stored before anything else, since EnableCurrentItem does nothing while the flag is false.
    active = on;
    for (IShapeGroup* item : items)
    {
        item->SetActive(on);
    }
    if (!on)
    {
        SetMouseTracking(false);
        return;
    }
    UpdateCursorImpl(Qt::ArrowCursor);
    EnableCurrentItem();
}

void DrawingToolBaseShape::EnableCurrentItem()
{
    if (!active)
    {
        return;
    }
    if (!currentItem)
    {
        // Without a current item, the visible item added last is chosen; hidden ones are skipped.
        // With none visible, nothing is selected or reported.
        const auto last = std::find_if(items.rbegin(), items.rend(),
                                       [](IShapeGroup* item) { return item->GetSettings().IsVisible(); });
        if (last == items.rend())
        {
            return;
        }
        currentItem = *last;
    }
    // In drag mode the item becomes current but stays disabled; OnDragModeActivated(false) calls
    // this again and enables it.
    currentItem->SetEnabled(!DragModeActivated());
    emit itemSelected(currentItem->GetSettings().GetIndex());
}

bool DrawingToolBaseShape::HandleMousePressEvent(QMouseEvent* event)
{
    if (!active)
    {
        return false;
    }
    // Every path below returns false: the press changes the selection here but is not claimed, so
    // it remains available to whoever handles it next.
    IShapeGroup* item = GetItemAtPos(event->pos());
    if (!item)
    {
        if (options & KEEP_SELECTION_ON_EMPTY_PRESS)
        {
            return false;
        }
        DisableCurrent();
        emit itemSelected(-1);
        return false;
    }
    if (Owns(*item))
    {
        // A press on the shape already being edited changes nothing, which avoids an extra Apply
        // and a repeated selection signal.
        if (item == currentItem)
        {
            return false;
        }
        if (currentItem)
        {
            // The shape being left is disabled and applied while currentItem still points to it.
            currentItem->SetEnabled(false);
            currentItem->Apply();
        }
        currentItem = item;
        currentItem->SetEnabled(true);
        emit itemSelected(currentItem->GetSettings().GetIndex());
        return false;
    }
    if (options & IGNORE_OTHER_TOOLS_ITEMS)
    {
        return false;
    }
    // This tool lets go and reports an empty selection first, so the other tool's selection,
    // triggered by the last signal, is the one that remains.
    DisableCurrent();
    emit itemSelected(-1);
    emit changeCurrentItem(item->GetSettings().GetToolId(), item->GetSettings().GetIndex());
    return false;
}

void DrawingToolBaseShape::OnCurrentItemChanged(int requestedTool, int index)
{
    // The request reaches all shape tools that registered for it; those with another id ignore it.
    if (requestedTool != toolId)
    {
        return;
    }
    // A negative index is caught before the cast, which would turn it into a huge number or match
    // an unsaved item.
    IShapeGroup* item = index < 0 ? nullptr : GetItem(static_cast<unsigned>(index));
    if (!item)
    {
        // A request from a Qt signal must not throw: it would cross the event loop.
        LOG(ERROR) << "DrawingTool with toolID (" << requestedTool << ") must contain item with index " << index;
        return;
    }
    // Set before the signal: if the emulated click activates this tool, EnableCurrentItem keeps
    // this item instead of choosing the last visible one.
    currentItem = item;
    emit emulateUserClick(requestedTool);
}

void DrawingToolBaseShape::OnDragModeActivated(bool on)
{
    for (IShapeGroup* item : items)
    {
        // Leaving drag mode does not wake the items of an inactive tool.
        item->SetActive(!on && active);
    }
    if (!on)
    {
        EnableCurrentItem();
    }
}

void DrawingToolBaseShape::OnScaleChanged(double)
{
    for (IShapeGroup* item : items)
    {
        item->SetViewScale(ViewScale());
    }
}

void DrawingToolBaseShape::OnLocaleChanged()
{
    for (IShapeGroup* item : items)
    {
        item->UpdateLocale();
    }
}

void DrawingToolBaseShape::OnItemStateChanged(const PhotoCore::ShapeInfo& settings)
{
    if (active && currentItem)
    {
        // A finished change is set up and applied; OnItemPreview uses the same Setup without
        // Apply.
        currentItem->Setup(settings.GetImpl());
        currentItem->Apply();
    }
}

void DrawingToolBaseShape::OnItemPreview(const PhotoCore::ShapeInfo& settings)
{
    if (active && currentItem)
    {
        currentItem->Setup(settings.GetImpl());
    }
}

void DrawingToolBaseShape::OnItemPreviewStarted()
{
    if (active && currentItem)
    {
        currentItem->Apply();
    }
}

void DrawingToolBaseShape::OnResetSelection()
{
    DisableCurrent();
    emit itemSelected(-1);
}

void DrawingToolBaseShape::OnBeforeResetWorkspaceController()
{
    // The pointers are dropped without touching the groups, so the destructor finds nothing left
    // to delete.
    items.clear();
    currentItem = nullptr;
}

bool DrawingToolBaseShape::HandleKeyPressEvent(QKeyEvent* event)
{
    if (!active || !currentItem || !IsArrowMoveEvent(event))
    {
        return false;
    }
    int dx = 0;
    int dy = 0;
    switch (event->key())
    {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    // The steps are summed while the key is held and the shape moves on screen at once. The store
    // is written on release, so holding Left for 12 steps gives nudgeX = -12 and one SetShape
    // call.
    nudgeX += dx;
    nudgeY += dy;
    currentItem->Move(dx, dy);
    return true;
}

bool DrawingToolBaseShape::HandleKeyReleaseEvent(QKeyEvent* event)
{
    // A held key makes Qt send release events marked as auto-repeat. Accepting them would store
    // every single step. A release with no steps collected is not claimed.
    if (!active || !currentItem || !IsArrowMoveEvent(event) || event->isAutoRepeat() || (nudgeX == 0 && nudgeY == 0))
    {
        return false;
    }
    const int dx = nudgeX;
    const int dy = nudgeY;
    // Reset before the store is called, so a failed move is not added to the next one.
    nudgeX = 0;
    nudgeY = 0;
    IShapeGroup* item = currentItem;
    const int index = item->GetSettings().GetIndex();
    try
    {
        const Conf::FrameInfo picture = drawer->GetVideoInfo(PhotoCore::NO_INDEX);
        // The sizes are divisors below; the exception goes to the handler at the end of this
        // method and not out of it.
        if (picture.width == 0 || picture.height == 0)
        {
            throw std::runtime_error("The picture has no size");
        }
        auto& position = item->GetSettings().GetPosition();
        // Positions are stored as fractions of the picture: 12 pixels in a width of 400 add 0.03.
        // The conversion to double keeps the division from dropping the fraction.
        position.SetX(position.GetX() + double(dx) / picture.width);
        position.SetY(position.GetY() + double(dy) / picture.height);
        position.SetDefault(false);
        drawer->SetShape(PhotoCore::ShapeInfo(item->GetSettings()), nullptr);
    }
    catch (const std::exception& error)
    {
        // Back to the stored state, so the view shows what the store holds.
        LOG(ERROR) << "The moved shape " << index << " was not stored: " << error.what();
        // A shape with a negative index is not in the store yet, so there is no stored state to
        // return to.
        if (index >= 0)
        {
            // Reading the store can fail too, and nothing may escape from the key handler.
            try
            {
                item->Setup(drawer->GetShapeItemInfo(static_cast<Index>(index), PhotoCore::NO_INDEX).GetImpl());
            }
            catch (const std::exception& resetError)
            {
                LOG(ERROR) << "The shape " << index << " cannot be shown as stored: " << resetError.what();
            }
        }
    }
    return true;
}

bool DrawingToolBaseShape::HandleContextMenuEvent(QContextMenuEvent* event)
{
    if (!active)
    {
        return false;
    }
    IShapeGroup* item = GetItemAtPos(event->pos());
    // The menu event is claimed for an enabled shape of this tool; anything else is left to
    // others.
    return item && Owns(*item) && item->IsEnabled();
}

void DrawingToolBaseShape::ShapeItemAdd(const PhotoCore::ShapeInfo& info)
{
    if (currentItem)
    {
        // The former current item gives way before the new one is created, so two shapes are not
        // enabled together.
        if (active)
        {
            currentItem->SetEnabled(false);
        }
        else
        {
            currentItem->SetActive(false);
        }
    }
    IShapeGroup* item = CreateItem(PhotoCore::ShapeInfo(info.GetImpl()));
    view.setFocus(Qt::MouseFocusReason);
    // CreateItem may return a group that is already listed, such as one the user has just drawn.
    // Listing it twice would make the destructor delete it twice.
    if (std::find(items.begin(), items.end(), item) == items.end())
    {
        QGraphicsItem* graphics = item->GetItemGroup();
        if (view.scene() && graphics->scene() != view.scene())
        {
            view.scene()->addItem(graphics);
        }
        items.push_back(item);
    }
    item->SetViewScale(ViewScale());
    // A hidden shape, or one arriving while the tool is inactive, is kept in the list but does not
    // become current and is not reported.
    if (!active || !info->IsVisible())
    {
        item->SetActive(false);
        return;
    }
    currentItem = item;
    if (!DragModeActivated())
    {
        item->SetEnabled(true);
        item->SetActive(true);
    }
    else
    {
        item->SetActive(false);
    }
    if (centerOnAdd)
    {
        QGraphicsItem* group = item->GetItemGroup();
        // boundingRect is in the group's own coordinates, so its position is added to get the
        // point in the scene.
        view.centerOn(group->pos() + group->boundingRect().center());
    }
    emit itemSelected(item->GetSettings().GetIndex());
}

void DrawingToolBaseShape::ShapeItemUpdate(const PhotoCore::ShapeInfo& info, bool keep)
{
    IShapeGroup* item = GetItem(static_cast<unsigned>(info->GetIndex()));
    if (!item)
    {
        return;
    }
    item->Setup(info.GetImpl());
    item->GetSettings().SetChangeType(0);
    if (info->IsVisible())
    {
        // With keep set, the content is refreshed but selection, enabled state and signals are
        // left as they are.
        if (keep)
        {
            return;
        }
        if (!active)
        {
            item->SetActive(false);
            return;
        }
        if (!DragModeActivated())
        {
            if (currentItem && currentItem != item)
            {
                currentItem->SetEnabled(false);
            }
            item->SetEnabled(true);
        }
        // Also set in drag mode, where nothing is enabled yet, so that EnableCurrentItem picks
        // this item when the mode ends.
        currentItem = item;
        emit itemSelected(item->GetSettings().GetIndex());
        return;
    }
    // A shape that became hidden ends the selection, even if another one was current.
    item->SetEnabled(false);
    DisableCurrent();
    emit itemSelected(-1);
}

void DrawingToolBaseShape::HandleChangeShapeItemInternal(const DrawerEventShapeItem& event)
{
    if (!event.shape || event.shape->GetToolId() != toolId)
    {
        return;
    }
    if (!GetItem(static_cast<unsigned>(event.shape->GetIndex())))
    {
        // A shape not listed here gets a group once it is visible; until then its events are
        // ignored.
        if (event.shape->IsVisible())
        {
            ShapeItemAdd(event.shape);
        }
        return;
    }
    // An undo takes the full update path whatever the change type is, so the restored shape
    // becomes the selected one.
    const bool keep = event.reason != FRAME_REASON_UNDO && event.shape->GetChangeType() == 2;
    ShapeItemUpdate(event.shape, keep);
}

void DrawingToolBaseShape::HandleFrameTemporaryInternal(const DrawerEventFrameTemporary& event)
{
    if (items.empty() || !event.frame)
    {
        return;
    }
    const Conf::FrameInfo picture = drawer->GetVideoInfo(PhotoCore::NO_INDEX);
    const Conf::FrameInfo temporary = event.frame->GetFrameInfo();
    // With equal sizes the stored shapes can be used as they are; otherwise they are first
    // converted to the part of the picture that the temporary frame covers.
    const bool same = picture == temporary;
    for (IShapeGroup* item : items)
    {
        const int index = item->GetSettings().GetIndex();
        if (index < 0)
        {
            continue; // still being drawn: not in the store yet
        }
        const PhotoCore::ShapeInfo& stored = drawer->GetShapeItemInfo(static_cast<Index>(index), PhotoCore::NO_INDEX);
        if (same)
        {
            item->Setup(stored.GetImpl());
        }
        else
        {
            PhotoCore::ROI region;
            // The region is centred: a picture 1000 wide and a frame 600 wide give x = 200. The
            // sizes become int before the subtraction, so a larger frame gives a negative offset
            // instead of wrapping around.
            region.x = (static_cast<int>(picture.width) - static_cast<int>(temporary.width)) / 2;
            region.y = (static_cast<int>(picture.height) - static_cast<int>(temporary.height)) / 2;
            region.width = static_cast<int>(temporary.width);
            region.height = static_cast<int>(temporary.height);
            item->Setup(stored.Crop(picture, region).GetImpl());
        }
        item->ResetPosition(temporary);
    }
}
}
