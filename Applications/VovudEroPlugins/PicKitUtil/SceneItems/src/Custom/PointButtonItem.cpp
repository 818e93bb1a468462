/*
 * Puts a tool button into a graphics scene as a small handle and reports what the user does with
 * it to a callback object. The handle does not move itself: press, move, release and context menu
 * go to the callback, which decides what follows. Its input is switched off while the view is in a
 * drag mode, learned from a notification or on entering a scene. The pressed flag pairs each
 * reported release with one reported press, and a null callback mutes the reports.
 */
#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>

#include <Korvel/VovudEro/PicKitUtil/Custom/ICallBackHelper.h>
#include <Korvel/VovudEro/PicKitUtil/ZValue.h>

#include <Korvel/Exception.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <boost/throw_exception.hpp>

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainterPathStroker>
#include <QToolButton>

#include <map>
#include <stdexcept>
#include <string>

namespace Korvel::VovudEro
{
namespace
{
const std::map<int, QString>& StyleNames()
{
    static const std::map<int, QString> names{{PointButtonItem::NORMAL, QStringLiteral("NORMAL")},
                                              {PointButtonItem::CUSTOM, QStringLiteral("CUSTOM")},
                                              {PointButtonItem::SELECTED, QStringLiteral("SELECTED")}};
    return names;
}

// Further views of the same scene are ignored: the first one alone decides the drag mode.
QGraphicsView* FirstView(const QGraphicsScene* scene)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsView*> views = scene->views();
    return views.isEmpty() ? nullptr : views.first();
}
}

// The callback is kept as a plain pointer and may be null, so a given one has to outlive the item.
PointButtonItem::PointButtonItem(ICallBackHelper* callback)
    : QGraphicsProxyWidget(nullptr, Qt::WindowFlags()), Unrenderable(this), callback(callback)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, false);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    auto* button = new QToolButton();
    button->setObjectName(QStringLiteral("PointButtonItem"));
    setWidget(button);
    button->setCursor(Qt::PointingHandCursor);
    setZValue(UIDefaultValue::ZValue::PointButtonItem);
    // The slot is named by string, with the leading 1 that Qt's SLOT macro would add, so renaming
    // the method still compiles but breaks the connection unless this text changes too.
    Util::ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::DRAG_MODE_ACTIVATED, this,
                                             "1OnDragModeActivated(bool)", false);
}

PointButtonItem::~PointButtonItem() = default;

// A state that has no entry in StyleNames throws std::logic_error, so a new state needs a name
// there first.
void PointButtonItem::SetStyleState(StyleState state)
{
    const auto& names = StyleNames();
    const auto found = names.find(state);
    if (found == names.end())
        boost::throw_exception(AddStack(std::logic_error("Invalid StyleState" + std::to_string(int(state)))),
                               BOOST_CURRENT_LOCATION);
    Util::ApplyWidgetStyle(widget(), found->second, "SubStyle");
}

bool PointButtonItem::IsUnderMouse() const
{
    return underMouse;
}

// Cuts half a unit off the inside of each edge, as the stroke of width 1 lies half on either side
// of the outline: a 16 x 16 shape reacts on 15 x 15.
QPainterPath PointButtonItem::shape() const
{
    const QPainterPath own = QGraphicsWidget::shape();
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    return own.subtracted(stroker.createStroke(own));
}

void PointButtonItem::OnDragModeActivated(bool value)
{
    if (value)
    {
        setAcceptHoverEvents(false);
        // With no accepted buttons a press passes through to what lies beneath, so a drag can
        // start on top of a handle.
        setAcceptedMouseButtons(Qt::NoButton);
        setCursor(Qt::OpenHandCursor);
    }
    else
    {
        setAcceptHoverEvents(true);
        setAcceptedMouseButtons(Qt::LeftButton);
        setCursor(Qt::ArrowCursor);
    }
    if (QGraphicsView* view = FirstView(scene()))
        view->update();
}

QVariant PointButtonItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && scene())
    {
        // A scene without a view has no drag mode: the handle takes input as usual.
        const QGraphicsView* view = FirstView(scene());
        OnDragModeActivated(view && view->dragMode() != QGraphicsView::NoDrag);
    }
    // The proxy keeps its embedded button where the item is; without that, a style that resizes
    // the button would move the handle to the button's stale position.
    return QGraphicsProxyWidget::itemChange(change, value);
}

void PointButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    underMouse = false;
}

void PointButtonItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (callback)
        callback->handleContextMenu(QPointF(event->screenPos()), this);
}

void PointButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsProxyWidget::hoverEnterEvent(event);
    underMouse = true;
}

// The base class hands the event to the embedded button; the callback gets the distance since the
// last move event, not since the press.
void PointButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseMoveEvent(event);
    if (pressed && callback)
        callback->mouseMoveEvent(event->scenePos() - event->lastScenePos(), this);
}

void PointButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    if (pressed)
        return;
    pressed = true;
    if (callback)
        callback->mousePressEvent(this);
}

void PointButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    if (!pressed)
        return;
    // Cleared first, as the callback is the last statement and no member is read after it.
    pressed = false;
    if (callback)
        callback->mouseReleaseEvent(this);
}
}
