/*
 * Shows one text box on the photo canvas as a group made of the text item and its handles, with
 * the text's centre held on a stored point of the frame. The group's settings are the shared
 * state: a gesture changes them, the text item refits its font, the box takes the fitted size and
 * SetPosition places everything again. New settings come in through Setup, which updates the text
 * item before positioning, because the position is computed from the text's bounds. A stored shape
 * that arrives without a size is written back to the shape store.
 */
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>

#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
// Handle places against the text box: top-left corner at the box's bottom-right corner; centred
// above the box; bottom-right corner at the box's top-left corner.
constexpr Positionable::Initializer AT_BOTTOM_RIGHT{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Positionable::Initializer ABOVE_TOP_CENTRE{0.5, 0, 0, 0, -0.5, 0, 0, -1, 0.5, 1, 0, 0};
constexpr Positionable::Initializer BEFORE_TOP_LEFT{0, 0, 0, 0, -1, 0, 0, -1, 1, 1, 0, 0};

// One missing dimension is enough: 200 by 0 has no size.
bool HasNoSize(const PhotoCore::TextInfo& shape)
{
    return std::abs(shape.Settings().width) <= 0.00001 || std::abs(shape.Settings().height) <= 0.00001;
}

double Sign(double value)
{
    return (value > 0) - (value < 0);
}

// Of the two candidate edges, the one nearer to the handle; the second on a tie.
double Nearer(double first, double second, double handle)
{
    return std::abs(first - handle) < std::abs(second - handle) ? first : second;
}

// Item positions are mapped because each item measures from its own origin; scene and screen
// positions are the same for both and are copied. Button-down positions are carried only for the
// button that caused the event.
void CopyMouseEvent(const QGraphicsSceneMouseEvent& from, QGraphicsSceneMouseEvent& to, const QGraphicsItem& target,
                    const QGraphicsItem& source)
{
    to.setPos(target.mapFromItem(&source, from.pos()));
    to.setLastPos(target.mapFromItem(&source, from.lastPos()));
    to.setScenePos(from.scenePos());
    to.setScreenPos(from.screenPos());
    to.setLastScenePos(from.lastScenePos());
    to.setLastScreenPos(from.lastScreenPos());
    to.setButtonDownPos(from.button(), target.mapFromItem(&source, from.buttonDownPos(from.button())));
    to.setButtonDownScenePos(from.button(), from.buttonDownScenePos(from.button()));
    to.setButtonDownScreenPos(from.button(), from.buttonDownScreenPos(from.button()));
    to.setButtons(from.buttons());
    to.setButton(from.button());
    to.setModifiers(from.modifiers());
}
}

ShapeGroupOption TextGroupItem::DefaultOptions()
{
    return static_cast<ShapeGroupOption>(HasClose | HasResizeRotate);
}

IShapeGroup* TextGroupItem::Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore,
                                   const PhotoCore::ShapeInfo& info, ShapeGroupOption options)
{
    // Throws std::bad_cast when the info holds another kind of shape.
    const auto& text = dynamic_cast<const Settings&>(info.GetImpl());
    return new TextGroupItem(scene, shapeStore, text, options, nullptr);
}

TextGroupItem::TextGroupItem(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore, const Settings& shape,
                             ShapeGroupOption options, QGraphicsItem* parent)
    : ShapeGroupBase(scene, shapeStore, parent), settings(shape)
{
    clingToEdge = false;
    // Taken before the text item exists and tested after it, so a size filled in meanwhile still
    // reaches the store.
    const bool noSize = HasNoSize(settings);

    textItem = new TextEditItem(settings, this, shapeStore, parent);
    AddItem(SceneItemType::Main, textItem);

    if (options & HasResizeRotate)
        AddItem(SceneItemType::ResizeRotateHandle,
                new ResizeRotate(this, ResizerRotaterType::ResizerRotater, AT_BOTTOM_RIGHT, QString()));
    if (options & HasRotate)
        AddItem(SceneItemType::RotateHandle, new ResizeRotate(this, ResizerRotaterType::Rotater, ABOVE_TOP_CENTRE,
                                                              QStringLiteral("rotateItem")));
    if (options & HasCornerResizers)
        BorderResizer::AddCornerResizers(this);
    if (options & HasClose)
    {
        auto* close = new CloseItem(this, BEFORE_TOP_LEFT, QStringLiteral("CloseItemButton"));
        AddItem(SceneItemType::CloseHandle, close);
        AddNonRotatible(close);
    }
    // Child items get their own mouse events; otherwise the group would take the presses meant for
    // the handles and the text.
    setHandlesChildEvents(false);

    // The leading 2 is what Qt's SIGNAL macro puts before a signature; the rest must match the
    // signal's name and argument type.
    Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::TEXT_ITEM_ROTATION_PREVIEW_TO_TAB, this,
                                            "2rotationPreview(double)", false);
    if (noSize)
        CompleteStoredSize();
    Setup(settings);
}

TextGroupItem::~TextGroupItem()
{
    // Editing ends while the box is whole (the text item reads the group's settings) and is
    // announced, so that the tool gives the keys back to the selection.
    textItem->SetEditable(false);
}

TextEditItem& TextGroupItem::TextItem() const
{
    return *textItem;
}

bool TextGroupItem::CompleteStoredSize()
{
    // A negative index leaves the store untouched, and the false result also keeps Setup from
    // running again.
    if (settings.GetIndex() < 0)
        return false;
    shapeStore.OverwriteShape(PhotoCore::ShapeInfo(settings));
    return true;
}

void TextGroupItem::Setup(const PhotoCore::ShapeInfoBase& shape)
{
    const auto& text = dynamic_cast<const Settings&>(shape);
    // Compared before the assignment below, which would make both sides equal. An empty text item
    // forces the full refresh, which covers the constructor passing the group's own settings.
    const bool refresh = !(text.Settings() == settings.Settings()) || textItem->toPlainText().isEmpty();
    if (&text != &settings)
        settings = text;
    const bool noSize = HasNoSize(settings);

    setVisible(settings.IsVisible());
    // For a hidden group the views repaint and the rest is skipped, so text, stacking order and
    // position wait for a later call.
    if (!settings.IsVisible())
    {
        for (QGraphicsView* view : scene.views())
            view->viewport()->update();
        return;
    }
    if (refresh)
        textItem->Setup(settings);
    else
        textItem->SetSelection();
    SetStackOrder(settings.GetZValue());
    SetPosition();
    // The nested call tests the size anew, so it goes no deeper once both dimensions are set.
    if (noSize && CompleteStoredSize())
        Setup(settings);
}

const PhotoCore::ShapeInfoBase& TextGroupItem::GetSettings() const
{
    return settings;
}

PhotoCore::ShapeInfoBase& TextGroupItem::GetSettings()
{
    return settings;
}

// The stored position is a fraction of the frame: 0.5 and 0.25 in a 1920 by 1080 frame give the
// anchor (960, 270). With the text's centre at (100, 20) in the group, the group goes to (860,
// 250). That centre is also the transform origin, which a rotation leaves in place.
void TextGroupItem::SetPosition(const Conf::FrameInfo& frame)
{
    shapeStore.SetDrawableFrameInfo(frame);
    const QPointF origin = mapFromItem(textItem, textItem->boundingRect().center());
    setTransformOriginPoint(origin);
    const QPointF anchor(frame.width * settings.GetPosition().GetX(), frame.height * settings.GetPosition().GetY());
    rotationPoint = anchor;
    setPos(anchor - origin);
    for (const auto& [type, item] : items)
        if (type != SceneItemType::Main)
            if (auto* handle = dynamic_cast<Positionable*>(item))
                handle->SetPosition();
    RotateGroup(settings.GetPosition().GetAngle());
}

// Unlike Rotate, this stores the angle as given, without bringing it into range, and emits no
// rotationPreview.
void TextGroupItem::SetRotation(int degrees)
{
    settings.GetPosition().SetAngle(degrees);
    SetPosition();
}

void TextGroupItem::UpdateLocale()
{
    ShapeGroupBase::UpdateLocale();
    textItem->UpdateLocale();
    SetPosition();
}

void TextGroupItem::SetOpacity(int opacity)
{
    textItem->SetOpacity(opacity);
}

IMetrics& TextGroupItem::GetMetrics()
{
    return const_cast<IMetrics&>(textItem->GetMetrics());
}

// Angles outside -180 to 180 are wrapped: 190 becomes -170, and -200 becomes 160. The loop lifts
// low angles first because fmod keeps the sign of its argument and would return -200 unchanged.
// The small tolerance lets exactly 180 stay 180.
void TextGroupItem::Rotate(double delta)
{
    double angle = settings.GetPosition().GetAngle() + delta;
    if (!(angle > -180.00001 && angle < 180.00001))
    {
        while (angle < -180)
            angle += 360;
        angle = std::fmod(angle + 180, 360) - 180;
    }
    settings.GetPosition().SetAngle(angle);
    RotateGroup(angle);
    UpdateCursor();
    emit rotationPreview(angle);
}

// The diagonal grows by twice the delta, so each corner moves out by delta while the centre stays.
// For 400 by 300 and a delta of 25, the width gains 50 / 1.25 = 40, giving 440 by 330 and a
// diagonal of 550 instead of 500. The width must not be zero, since the aspect divides by it.
void TextGroupItem::Resize(double delta, QPointF)
{
    auto& box = settings.Settings();
    prepareGeometryChange();
    const double aspect = box.height / box.width;
    box.width += 2 * delta / std::sqrt(aspect * aspect + 1);
    box.height = aspect * box.width;
    const double requestedAngle = std::atan2(box.height, box.width);

    textItem->UpdateFontSize();
    const QSizeF fitted = textItem->TextSize();
    box.width = fitted.width();
    box.height = fitted.height();
    const double fittedAngle = std::atan2(box.height, box.width);

    // The fitted box seldom has the requested aspect, which would swing its corner off the dragged
    // direction. Turning by the difference makes up for it: 440 by 330 requested and 440 by 320
    // fitted adds about 0.84 degrees.
    Rotate((requestedAngle - fittedAngle) * 180 / 3.141592653589793);
    SetPosition();
}

void TextGroupItem::Resize(QSizeF delta, QPointF handle)
{
    // Deltas of opposite sign are ignored; zero counts as positive, so (5, 0) passes and (0, -5)
    // does not.
    if ((delta.width() >= 0) != (delta.height() >= 0))
        return;
    auto& box = settings.Settings();
    const QRectF before(0, 0, box.width, box.height);
    prepareGeometryChange();

    const double ratio = box.height / box.width;
    // The longer side follows the drag and the other keeps the ratio: 400 by 200 with a delta of
    // (40, 10) asks for 440 by 220.
    if (ratio < 1)
    {
        box.width += delta.width();
        box.height = box.width * ratio;
    }
    else
    {
        box.height += delta.height();
        box.width = box.height / ratio;
    }
    textItem->UpdateFontSize();
    const QSizeF after = textItem->TextSize();
    box.width = after.width();
    box.height = after.height();

    // The box grows away from the dragged corner's opposite: its centre moves towards the handle.
    const double x = Nearer((before.width() - delta.width()) / 2, (before.width() + delta.width()) / 2, handle.x());
    const double y =
        Nearer((before.height() - delta.height()) / 2, (before.height() + delta.height()) / 2, handle.y());
    const QPointF centre = before.center();
    const QPointF change(after.width() - before.width(), after.height() - before.height());
    // For a box growing from 400 by 200 to 440 by 220 with the handle at its bottom-right corner,
    // the centre moves by (20, 10). The shift is measured along the box's own sides, so it is
    // turned by the box's angle before it is added to a position in frame axes.
    const QPointF shift = RotatePoint(QPointF(Sign(x - centre.x()) * std::abs(change.x()),
                                              Sign(y - centre.y()) * std::abs(change.y())),
                                      settings.GetPosition().GetAngle(), QPointF(0, 0))
                          / 2;
    const Conf::FrameInfo frame = shapeStore.GetVideoInfo(PhotoCore::NO_INDEX);
    if (frame.width != 0 && frame.height != 0)
    {
        settings.GetPosition().SetX(settings.GetPosition().GetX() + shift.x() / frame.width);
        settings.GetPosition().SetY(settings.GetPosition().GetY() + shift.y() / frame.height);
    }
    SetPosition();
}

void TextGroupItem::SetEnabled(bool on)
{
    ShapeGroupBase::SetEnabled(on);
    textItem->SetEnabled(on);
    // Asks the group for its state after the base class has handled the call, instead of relying
    // on the argument.
    if (IsEnabled())
    {
        setCursor(Qt::SizeAllCursor);
    }
    else
    {
        textItem->SetEditable(false);
        unsetCursor();
    }
    UpdateCursor();
}

void TextGroupItem::UpdateCursor()
{
    const double angle = settings.GetPosition().GetAngle();
    for (const auto& [type, item] : items)
        if (auto* resizer = dynamic_cast<BorderResizer*>(item))
            resizer->updateCursor(angle);
}

// The box is hidden, not deleted. The visible flag is cleared before Apply, and itemClosed goes
// out last, when the item is already hidden.
void TextGroupItem::Close()
{
    settings.SetVisible(false);
    hide();
    Apply();
    emit itemClosed();
}

void TextGroupItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (IsActive() && event->button() == Qt::LeftButton)
    {
        textItem->SetEditable(true);
        if (!settings.Settings().text.empty())
        {
            // A click at the same point places the text cursor there.
            QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
            CopyMouseEvent(*event, press, *textItem, *this);
            textItem->mousePressEvent(&press);
            QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
            CopyMouseEvent(*event, release, *textItem, *this);
            textItem->mouseReleaseEvent(&release);
        }
    }
    // Runs for inactive groups and other buttons too; Qt's default handler passes the event on to
    // mousePressEvent.
    QGraphicsItem::mouseDoubleClickEvent(event);
}
}
