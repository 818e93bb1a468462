/*
 * Helpers for the painting tools: finding what lies under a press, deciding who owns the keyboard,
 * and turning an arrow key into a stored move. ArrowStep yields the offset that StoreNudged can
 * take.
 */
#include "ToolInput.h"

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Korvel::Rv::Service::ScreenPainting
{
QList<QGraphicsItem*> ItemsUnderPress(QGraphicsScene& scene, const QPointF& point)
{
    QPainterPath area;
    // The rectangle starts 5 units up and left of the point: a press at (100, 100) covers 95 to
    // 105 on both axes.
    area.addEllipse(QRectF(point.x() - 5, point.y() - 5, 10, 10));
    return scene.items(area, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
}

bool KeysTakenByAnotherItem(const QGraphicsScene* scene, const QGraphicsItem* activeGroup)
{
    if (!scene)
        return false;
    QGraphicsItem* focus = scene->focusItem();
    // Focus on the active group itself leaves the keys with the tool.
    if (!focus || focus == activeGroup)
        return false;
    if (dynamic_cast<QGraphicsTextItem*>(focus))
        return true;
    auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(focus);
    if (!proxy || !proxy->widget())
        return false;
    // This may be null when nothing inside has focus; qobject_cast then gives null and the result
    // is false.
    QWidget* widget = proxy->widget()->focusWidget();
    return qobject_cast<QComboBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)
           || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
}

bool ArrowStep(const QKeyEvent& event, QPoint& step)
{
    // Shift+Left, for instance, is refused here, and step keeps its old value.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event.key())
    {
    case Qt::Key_Left: step = QPoint(-1, 0); return true;
    // Scene y grows downwards, so up is negative.
    case Qt::Key_Up: step = QPoint(0, -1); return true;
    case Qt::Key_Right: step = QPoint(1, 0); return true;
    case Qt::Key_Down: step = QPoint(0, 1); return true;
    default: return false;
    }
}

QSizeF FrameSize(const PhotoCore::IPhotoCoreUndo& storage)
{
    const Conf::FrameInfo frame = storage.GetVideoInfo(PhotoCore::NO_INDEX);
    if (frame.width == 0 || frame.height == 0)
        return QSizeF(1, 1);
    return QSizeF(frame.width, frame.height);
}

void StoreNudged(PhotoCore::IPhotoCoreUndo& storage, const PhotoCore::ShapeInfoBase& shape, const QPoint& offset)
{
    // The given shape is const, so a clone is moved and stored: with offset (0, -1), a y of 40
    // becomes 39.
    PhotoCore::ShapeInfo moved(shape.Clone());
    PhotoCore::PositionType& position = moved->GetPosition();
    position.SetX(position.GetX() + offset.x());
    position.SetY(position.GetY() + offset.y());
    position.SetDefault(false);
    static_cast<PhotoCore::IPhotoCoreShape&>(storage).SetShape(moved, nullptr);
}
}
