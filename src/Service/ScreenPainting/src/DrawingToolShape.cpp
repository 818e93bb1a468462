/*
 * Lets the user draw, pick, nudge and delete lines and boxes on a graphics scene. A press on empty
 * space records a point, a long enough drag clones the preset into a new group, further moves
 * resize it, and the release enables and applies it. The storage's shape events arrive in
 * HandleChangeShapeItem, which adopts the new group or brings a known one up to date. The handlers
 * share the active group, so it has to be set before a group is applied. Drawing needs a scene, a
 * storage, settings and a valid preset.
 */
#include <ScreenPainting/DrawingToolShape.h>

#include <ScreenPainting/ActiveShapeGuard.h>

#include "ToolInput.h"
#include "ToolState.h"

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeGroup.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QLineF>

#include <algorithm>
#include <functional>
#include <map>

namespace Korvel::Rv::Service::ScreenPainting
{
using VovudEro::VovudEroShape::LineGroup;
using VovudEro::VovudEroShape::RectGroup;
using VovudEro::VovudEroShape::ShapeGroup;

namespace
{
using Creator = std::function<ShapeGroup*(QGraphicsScene&, PhotoCore::IPhotoCoreShape&, const PhotoCore::ShapeInfo&)>;

// Shapes on the screen have no close button.
const Creator LINE_CREATOR = [](QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                                const PhotoCore::ShapeInfo& shape) -> ShapeGroup* {
    // The exclusive or flips the lowest option bit, so it takes the button away as long as the
    // defaults carry that bit: 0x7 would become 0x6, but 0x6 would become 0x7.
    return LineGroup::Create(scene, store, shape, VovudEro::ShapeGroupOption(LineGroup::DefaultOptions() ^ 1));
};
const Creator RECT_CREATOR = [](QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                                const PhotoCore::ShapeInfo& shape) -> ShapeGroup* {
    return RectGroup::Create(scene, store, shape, VovudEro::ShapeGroupOption(RectGroup::DefaultOptions() ^ 1));
};

// The map copies the two functions above. Objects at namespace scope are initialised in the order
// they stand in a file, so it has to stay below them. A new kind needs an entry here to be started
// by StartShape, and a place in one of the two masks below to be sized by DrawTo.
const std::map<PhotoCore::ShapeType, Creator> SHAPE_CREATORS = {
    {PhotoCore::SHAPE_TYPE_LINE, LINE_CREATOR},      {PhotoCore::SHAPE_TYPE_ARROW, LINE_CREATOR},
    {PhotoCore::SHAPE_TYPE_RECTANGLE, RECT_CREATOR}, {PhotoCore::SHAPE_TYPE_ELLIPSE, RECT_CREATOR},
    {PhotoCore::SHAPE_TYPE_MARKER, RECT_CREATOR},    {PhotoCore::SHAPE_TYPE_SHAPED_ARROW, LINE_CREATOR},
};

const int LINE_KINDS = PhotoCore::SHAPE_TYPE_LINE | PhotoCore::SHAPE_TYPE_ARROW | PhotoCore::SHAPE_TYPE_SHAPED_ARROW;
const int BOX_KINDS = PhotoCore::SHAPE_TYPE_RECTANGLE | PhotoCore::SHAPE_TYPE_ELLIPSE | PhotoCore::SHAPE_TYPE_MARKER;

// The smallest drag that starts a shape, and the smallest move that changes it.
const double START_DISTANCE = 5.0;
// Measured from the press point, not from the previous move, so it holds back a change only close
// to that point.
const double MOVE_DISTANCE = 1.0;

QString PresetIdOf(const PhotoCore::ShapeInfoBase& shape)
{
    return QString::fromStdString(shape.GetPresetId());
}
}

class DrawingToolShape::Impl : public ToolState<ShapeGroup>
{
public:
    explicit Impl(DrawingToolShape& tool)
        : tool(tool)
    {
    }

    // The mouse handlers use the scene, storage and settings unchecked and count on this being
    // true. An invalid preset, such as the empty handle of a tool without presets, would leave
    // StartShape nothing to clone.
    bool IsReady() const override { return scene && storage && settings && preset.IsValid(); }

    // Returns true only for a press on empty space, which may begin a drawing. A press on a shape
    // selects it and returns false, which leaves the press to the item.
    bool MousePressed(QGraphicsSceneMouseEvent& event) override
    {
        const QList<QGraphicsItem*> hit = ItemsUnderPress(*scene, event.scenePos());
        ShapeGroup* toSelect = nullptr;
        bool makeActive = false;
        if (hit.isEmpty())
        {
            DeactivateAll();
        }
        else
        {
            toSelect = FindGroupUp<ShapeGroup>(hit.first());
            if (!toSelect)
                return false;
            if (!toSelect->IsEnabled())
            {
                DeactivateAll();
                makeActive = true;
            }
        }
        // The group being left is applied before the selection moves off it. A second press on the
        // active group skips this.
        if (active && active.Get() != toSelect)
            active->Apply();
        active.Set(toSelect);
        if (makeActive)
        {
            // The picked group is active by now, so if this change of settings reaches
            // OnToolSettingsChanged, the shape gets its own values back and the group left before
            // keeps its look.
            settings->RestoreFromShapeInfo(PhotoCore::ShapeInfo(toSelect->GetSettings()));
            toSelect->SetEnabled(true);
        }
        if (!hit.isEmpty())
            return false;
        pressPoint = event.scenePos();
        pressed = true;
        return true;
    }

    bool MouseMoved(QGraphicsSceneMouseEvent& event) override
    {
        if (!pressed || event.buttons() != Qt::LeftButton)
            return false;
        // A group that is already in the storage must not be redrawn from the press point.
        if (HasStoredActive())
            return false;
        const QLineF line(pressPoint, event.scenePos());
        // A drag of 5.0 units is taken without effect, one of 5.1 starts the shape. The shape gets
        // its size from the next move, as StartShape does not call DrawTo.
        if (!active)
            return line.length() <= START_DISTANCE || StartShape();
        if (line.length() < MOVE_DISTANCE)
            return true;
        DrawTo(*active.Get(), line);
        return true;
    }

    bool StartShape()
    {
        // The preset shares its shape with the model, so the tool settings go into a clone;
        // without it they would change the preset itself.
        PhotoCore::ShapeInfo shape(preset.GetSettings()->Clone());
        settings->ApplyToShapeInfo(shape);
        shape->GetPosition().SetX(pressPoint.x());
        shape->GetPosition().SetY(pressPoint.y());
        shape->SetZValue(PhotoCore::InfoTypeBase::ZValueMax);
        // Looked up before ResetSelection, so a kind without a creator leaves the selection as it
        // was.
        const auto creator = SHAPE_CREATORS.find(shape->GetShapeType());
        if (creator == SHAPE_CREATORS.end())
            return false;
        tool.ResetSelection();
        ShapeGroup* group = creator->second(*scene, *storage, shape);
        active.Set(group);
        group->Setup(shape.GetImpl());
        scene->addItem(group);
        group->SetEnabled(false);
        return true;
    }

    // Recomputes the whole geometry from the press point to the pointer, so rounding does not add
    // up over a long drag. Positions and sizes are fractions of the frame; a kind in neither mask
    // keeps its geometry.
    void DrawTo(ShapeGroup& group, const QLineF& line)
    {
        PhotoCore::ShapeInfo shape(group.GetSettings().Clone());
        const QSizeF frame = FrameSize(*storage);
        const int kind = shape->GetShapeType();
        PhotoCore::PositionType& position = shape->GetPosition();
        if (kind & LINE_KINDS)
        {
            auto* rendering = VovudEro::VovudEroShape::GetRenderSettings<PhotoCore::LineInfoDetails::RenderingType>(
                shape, false, "A line shape without line settings");
            // The width is the unit for lines of every direction: in a frame of 1000 x 500, a
            // vertical line of 200 has the length 0.2.
            rendering->length = line.length() / frame.width();
            // QLineF counts angles counter-clockwise from 0 to 360; this turns them clockwise into
            // the range above -180 up to 180. A line pointing up has 90 and gives -90, one
            // pointing down has 270 and gives 90.
            position.SetAngle((line.angle() < 180 ? 0 : 360) - line.angle());
            position.SetX(pressPoint.x() / frame.width());
            position.SetY(pressPoint.y() / frame.height());
        }
        else if (kind & BOX_KINDS)
        {
            auto* rendering =
                VovudEro::VovudEroShape::GetRenderSettings<PhotoCore::RectangleInfoDetailsBase::QuarterBox>(
                    shape, false, "A box shape without box settings");
            // Sorting the ends lets the drag go in any direction, and the position is the centre
            // of the box. From (300, 200) to (100, 100) in a frame of 1000 x 500, the size is 0.2
            // x 0.2 and the centre (0.2, 0.3).
            const double left = std::min(line.x1(), line.x2());
            const double right = std::max(line.x1(), line.x2());
            const double top = std::min(line.y1(), line.y2());
            const double bottom = std::max(line.y1(), line.y2());
            rendering->width = (right - left) / frame.width();
            rendering->height = (bottom - top) / frame.height();
            position.SetX((left + (right - left) / 2) / frame.width());
            position.SetY((bottom - (bottom - top) / 2) / frame.height());
        }
        group.Setup(shape.GetImpl());
    }

    bool MouseReleased(QGraphicsSceneMouseEvent&) override
    {
        if (!pressed)
            return false;
        pressed = false;
        // A click without a drag has no active group, and a stored one was not drawn by this
        // press; both leave the release to others.
        if (!active || IsStored(*active.Get()))
            return false;
        ShapeGroup* group = active.Get();
        DeactivateAll();
        group->SetEnabled(true);
        group->Apply();
        return true;
    }

    bool KeyPressed(QKeyEvent& event) override
    {
        if (!HasStoredActive() || KeysTakenByAnotherItem(scene, active.Get()))
            return false;
        if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        {
            active->Close();
            return true;
        }
        QPoint step;
        if (!ArrowStep(event, step))
            return false;
        // The move shows at once, while nudge adds up the steps: three steps of (1, 0) make (3,
        // 0).
        nudge += step;
        active->Move(step.x(), step.y());
        return true;
    }

    void OnToolSettingsChanged() override
    {
        if (!active)
            return;
        // Works on a clone, so the group takes the new look through Setup rather than having its
        // settings changed underneath it.
        PhotoCore::ShapeInfo shape(active->GetSettings().Clone());
        settings->ApplyToShapeInfo(shape);
        active->Setup(shape.GetImpl());
        active->Apply();
    }

    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override
    {
        if (!event.shape)
            return;
        // While the active group is not stored yet, the event is taken as the answer to its first
        // Apply, without comparing indexes.
        if (active && !IsStored(*active.Get()))
        {
            AdoptNewShape(*active.Get(), event.shape);
            return;
        }
        for (ShapeGroup* group : Groups())
        {
            if (group->GetSettings().GetIndex() != event.shape->GetIndex())
                continue;
            const QString presetId = PresetIdOf(event.shape.GetImpl());
            const bool wasVisible = group->isVisible();
            group->Setup(event.shape.GetImpl());
            const bool visible = group->isVisible();
            // A group that the event hides or shows again counts as removed or added for the
            // listeners. One that returns enabled becomes the active group again.
            if (visible && !wasVisible)
            {
                if (group->IsEnabled())
                    active.Set(group);
                emit tool.ItemAdded(presetId);
            }
            else if (!visible && wasVisible)
            {
                if (active.Holds(group))
                    active.Clear();
                emit tool.ItemRemoved(presetId);
            }
            if (active.Holds(group) && group->IsEnabled())
                settings->RestoreFromShapeInfo(PhotoCore::ShapeInfo(group->GetSettings()));
            return;
        }
    }

    void AdoptNewShape(ShapeGroup& group, const PhotoCore::ShapeInfo& stored)
    {
        group.Setup(stored.GetImpl());
        const QString presetId = PresetIdOf(stored.GetImpl());
        QPointer<ShapeGroup> guarded(&group);
        // The preset id is captured by value, so the signal does not depend on what the group
        // holds when it closes. The guarded pointer turns null if the group is deleted.
        QObject::connect(&group, &ShapeGroup::itemClosed, &tool, [this, guarded, presetId] {
            if (guarded && active.Holds(guarded.data()))
                active.Clear();
            emit tool.ItemRemoved(presetId);
        });
        emit tool.ItemAdded(presetId);
    }

    DrawingToolShape& tool;
    ShapePreset preset;
    QPointF pressPoint;
    bool pressed = false;
};

DrawingToolShape::DrawingToolShape(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{
}

DrawingToolShape::~DrawingToolShape() = default;

IToolInput& DrawingToolShape::Input()
{
    return *m_impl;
}

void DrawingToolShape::SetScene(QGraphicsScene* scene)
{
    m_impl->scene = scene;
}

void DrawingToolShape::SetPhotoCoreUndo(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& storage)
{
    // Off the old storage before the selection is dropped, so nothing of it reaches the tool.
    m_impl->UseStorage(storage);
    m_impl->active.Set(nullptr);
    m_impl->pressed = false;
    m_impl->nudge = QPoint();
    m_impl->pressPoint = QPointF();
}

void DrawingToolShape::SetPreset(const ShapePreset& preset)
{
    // Takes effect with the next shape, since StartShape clones the preset when a drag begins.
    m_impl->preset = preset;
}

void DrawingToolShape::SetSettings(const std::shared_ptr<ToolSettings>& settings)
{
    m_impl->UseSettings(settings);
}

void DrawingToolShape::ResetSelection()
{
    m_impl->DeactivateAll();
    m_impl->active.Set(nullptr);
}
}
