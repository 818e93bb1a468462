/*
 * Assembles a line, an arrow or a shaped arrow with its close button and end handles, and keeps it
 * anchored to the picture. The position is stored as fractions of the frame, and SetPosition turns
 * it into scene coordinates. Which end it describes depends on currentResizer: the start point
 * normally, the end point while the start handle is held. OnCurrentResizerChanged converts the
 * stored position between the two, so the flag and the position must change together.
 */
#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>

#include <Korvel/VovudEro/VovudEroShape/ArrowItem.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>
#include <Korvel/VovudEro/VovudEroShape/LineItemBase.h>
#include <Korvel/VovudEro/VovudEroShape/ShapedArrowItem.h>

#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>

#include <Korvel/Exception.h>

#include <QtMath>

#include <boost/throw_exception.hpp>

#include <cmath>
#include <stdexcept>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
LineItemBase* CreateLineItem(PhotoCore::ShapeType type, IShapeGroup* group, PhotoCore::IPhotoCoreShape& store)
{
    switch (type)
    {
    case PhotoCore::SHAPE_TYPE_LINE:
        return new LineItem(group, store);
    case PhotoCore::SHAPE_TYPE_ARROW:
        return new ArrowItem(group, store);
    case PhotoCore::SHAPE_TYPE_SHAPED_ARROW:
        return new ShapedArrowItem(group, store);
    default:
        boost::throw_exception(AddStack(std::logic_error("Unhandled ShapeType")),
                               boost::source_location("Applications/VovudEroPlugins/VovudEroShape/SceneItems/Line/LineGroup",
                                                      39, "CreateLineItem"));
    }
}

// Only the fourth value depends on the line: 0.3 for a pointed end, otherwise 0.
Positionable::Initializer LineCloseButtonPlace(bool pointedHead)
{
    return {1, 0, 0, pointedHead ? 0.3 : 0.0, -0.5, 0, 0, -1, 0.5, 1, 0, 0};
}

constexpr Positionable::Initializer EndHandlePlace{1, 0, 0, 0.5, -0.5, 0, 0, -0.5, 0.5, 0.5, 0, 0};
constexpr Positionable::Initializer StartHandlePlace{0, 0, 0, 0.5, -0.5, 0, 0, -0.5, 0.5, 0.5, 0, 0};
}

ShapeGroupOption LineGroup::DefaultOptions()
{
    return static_cast<ShapeGroupOption>(HasClose | HasResizeRotate);
}

LineGroup* LineGroup::Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings)
{
    return Create(scene, store, settings, DefaultOptions());
}

LineGroup* LineGroup::Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                             const PhotoCore::ShapeInfo& settings, ShapeGroupOption options)
{
    return new LineGroup(scene, store, settings, options, nullptr);
}

LineGroup::LineGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& settings,
                     ShapeGroupOption options, QGraphicsItem* parent)
    : ShapeGroup(scene, store, settings, parent), metrics(this, store)
{
    // The main item reads the group's settings while it is being built, which works because the
    // ShapeGroup base is already constructed. It comes first, since the close button's place
    // depends on it.
    LineItemBase* main = CreateLineItem(settings->GetShapeType(), this, store);
    AddItem(SceneItemType::Main, main);

    if (options & HasClose)
    {
        auto* close = new CloseItem(this, LineCloseButtonPlace(main->HasPointedHead()), QStringLiteral("CloseItemButton"));
        AddItem(SceneItemType::CloseHandle, close);
        AddNonRotatible(close);
    }
    if (options & HasResizeRotate)
    {
        const std::pair<ResizerType, const char*> ends[] = {{EndHandle, "rightResizeRotateItem"},
                                                             {StartHandle, "leftResizeRotateItem"}};
        for (const auto& [end, name] : ends)
        {
            auto* handle = new ResizeRotate(this, ResizerRotaterType::ResizerRotater,
                                            end == EndHandle ? EndHandlePlace : StartHandlePlace,
                                            QString::fromLatin1(name));
            handle->SetSubstyle(QStringLiteral("ResizeArrow"));
            AddItem(SceneItemType::ResizeRotateHandle, handle);
            // The copy "end = end" is needed because a structured binding can't be captured by
            // name in C++17. With this as context, the connection ends with the group.
            connect(handle, &ResizeRotate::stateChanged, this,
                    [this, end = end](bool active) { OnCurrentResizerChanged(active, end); });
        }
    }

    // The children get their own mouse events, so pressing a handle reaches the handle and not the
    // group.
    setHandlesChildEvents(false);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    // Comes last, when the items and handles it may touch exist.
    Setup(settings.GetImpl());
}

IMetrics& LineGroup::GetMetrics()
{
    return metrics;
}

void LineGroup::UpdateMetrics()
{
    metrics.init();
}

void LineGroup::SetPosition(const Conf::FrameInfo& frame)
{
    // Without a usable frame nothing changes, not even the frame kept in the store.
    if (!IsDrawableFrame(QSizeF(frame.width, frame.height)))
        return;
    prepareGeometryChange();
    shapeStore.SetDrawableFrameInfo(frame);
    const PhotoCore::PositionType& position = GetSettings().GetPosition();
    // A position of (0.25, 0.5) in a frame of 800 by 600 gives the anchor (200, 300).
    const QPointF anchor(frame.width * position.GetX(), frame.height * position.GetY());
    rotationPoint = anchor;
    if (currentResizer == EndHandle)
    {
        // The item's origin is the line's start, so it lies on the anchor and the line turns about
        // it.
        setTransformOriginPoint(0, 0);
        setPos(anchor);
    }
    else
    {
        // Here the anchor is the end point. With a width of 100 and an anchor of (200, 300) the
        // group goes to (100, 300) and turns about its local point (100, 0), so the end stays put
        // at any angle.
        const double w = MainRect().width();
        setTransformOriginPoint(w, 0);
        setPos(anchor - QPointF(w, 0));
    }
    PlaceHandles();
    RotateGroup(Angle());
    UpdateMetrics();
}

void LineGroup::OnCurrentResizerChanged(bool active, ResizerType type)
{
    // A release always returns to EndHandle, the resting state. Pressing or releasing the end
    // handle therefore changes nothing and leaves at the next check.
    const ResizerType now = active ? type : EndHandle;
    if (now == currentResizer)
        return;
    const QSizeF frame = CurrentFrameSize(shapeStore);
    // Leaves before currentResizer is changed, so it still matches the stored position; it also
    // keeps the divisions below away from an unusable frame.
    if (!IsDrawableFrame(frame))
        return;
    currentResizer = now;
    const double a = qDegreesToRadians(Angle());
    const double w = MainRect().width();
    // Pressing the start handle moves the position forward to the end point, and releasing it
    // moves the position back.
    const double g = now == EndHandle ? -1 : 1;
    PhotoCore::PositionType& position = GetSettings().GetPosition();
    // At angle 0 in a frame 800 wide, a press with a width of 200 takes x from 0.25 to 0.5. If the
    // line is 250 wide on release, x becomes 0.5 - 0.3125 = 0.1875, the new start point.
    position.SetX(position.GetX() + std::cos(a) * (w / frame.width()) * g);
    position.SetY(position.GetY() + std::sin(a) * (w / frame.height()) * g);
    // Places the group again; currentResizer is already set, so the matching anchor is used.
    SetPosition();
}
}
