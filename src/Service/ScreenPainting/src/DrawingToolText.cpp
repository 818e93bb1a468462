/*
 * Places text boxes on a graphics scene and keeps them inside a drawing area. A press on empty
 * space first ends the current text; with none active it creates a box, which is applied at once.
 * The storage's shape event then leads to AdoptNewBox, which connects the box's signals and opens
 * it for typing. Later changes of text, settings or place go through KeepInside, so that a
 * position stored afterwards lies within the area. The active group must therefore be set before
 * it is applied, and moved inside before it is applied again.
 */
#include <ScreenPainting/DrawingToolText.h>

#include <ScreenPainting/ActiveShapeGuard.h>

#include "ToolInput.h"
#include "ToolState.h"

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>

#include <cmath>
#include <functional>

namespace Korvel::Rv::Service::ScreenPainting
{
using VovudEro::VovudEroText::TextEditItem;
using VovudEro::VovudEroText::TextGroupItem;

namespace
{
// Rotate handle, resize-rotate handle and corner resizers; no close button.
const std::function<TextGroupItem*(QGraphicsScene&, PhotoCore::IPhotoCoreShape&, const PhotoCore::ShapeInfo&)>
    TEXT_CREATOR = [](QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& shape) {
        // Sets two option bits and clears the lowest, whatever the defaults are: 0x3 becomes 0x17
        // and then 0x16. The cast gives null when the created group is of another type, which
        // CreateBox checks.
        const auto options = VovudEro::ShapeGroupOption((TextGroupItem::DefaultOptions() | 0x14) & ~0x1);
        return dynamic_cast<TextGroupItem*>(TextGroupItem::Create(scene, store, shape, options));
    };

// The whole-unit shift that brings `box` inside `area`; where the box is larger than the area,
// its top-left corner goes to the area's.
QPoint ShiftInside(const QRectF& box, const QRectF& area)
{
    // Rounding the distance up brings a box in fully instead of leaving a fraction outside. With
    // an area from 0 to 100, a box from 90 to 120.5 shifts by -21 to 69..99.5, and one from 10 to
    // 150 is too large and shifts by -10. That one then starts at 0 and gets no further shift, so
    // repeated calls do not move it.
    const auto axis = [](double low, double high, double areaLow, double areaHigh) {
        if (low < areaLow || high - low > areaHigh - areaLow)
            return int(std::ceil(areaLow - low));
        if (high > areaHigh)
            return -int(std::ceil(high - areaHigh));
        return 0;
    };
    return QPoint(axis(box.left(), box.right(), area.left(), area.right()),
                  axis(box.top(), box.bottom(), area.top(), area.bottom()));
}
}

class DrawingToolText::Impl : public ToolState<TextGroupItem>
{
public:
    explicit Impl(DrawingToolText& tool)
        : tool(tool)
    {
    }

    // Unlike the shape tool this one waits for no preset, as CreateBox builds its shape from
    // scratch. The press handler and CreateBox use these three unchecked.
    bool IsReady() const override { return scene && storage && settings; }

    // Where the group's text shows on the scene (its handles left out).
    static QRectF TextRect(TextGroupItem& group)
    {
        QGraphicsItem* text = group.GetItemGroupLeader();
        return text ? text->sceneBoundingRect() : group.sceneBoundingRect();
    }

    // Moves the group, and the position its next store writes, inside the drawing area.
    void KeepInside(TextGroupItem& group)
    {
        if (area.isEmpty())
            return;
        const QPoint shift = ShiftInside(TextRect(group), area);
        if (shift.isNull())
            return;
        // Move shifts the item on the scene, while the stored position is a fraction of the frame
        // and has to follow separately. A shift of -21 in a frame 1000 wide changes it by -0.021.
        // Without this the next store would write the old place.
        group.Move(shift.x(), shift.y());
        PhotoCore::PositionType& position = group.GetSettings().GetPosition();
        const QSizeF frame = FrameSize(*storage);
        position.SetX(position.GetX() + shift.x() / frame.width());
        position.SetY(position.GetY() + shift.y() / frame.height());
        position.SetDefault(false);
    }

    // Whether an arrow key's step keeps the active text inside the drawing area.
    bool StepStaysInside(const QPoint& step)
    {
        // A text that is already outside may take any step, or the arrow keys could not bring it
        // back. One inside is held at the edge, and one larger than the area stays at its top-left
        // corner, since a step of 1 away from there would need a shift of -1 back.
        return area.isEmpty() || ShiftInside(TextRect(*active.Get()).translated(step), area).isNull()
               || !ShiftInside(TextRect(*active.Get()), area).isNull();
    }

    bool MousePressed(QGraphicsSceneMouseEvent& event) override
    {
        const QPointF point = event.scenePos();
        const QList<QGraphicsItem*> hit = ItemsUnderPress(*scene, point);
        TextGroupItem* toSelect = nullptr;
        bool makeActive = false;
        if (!hit.isEmpty())
        {
            toSelect = FindGroupUp<TextGroupItem>(hit.first());
            // The press hit an item outside the text groups, so the selection stays untouched.
            if (!toSelect)
                return false;
            if (!toSelect->IsEnabled())
            {
                DeactivateAll();
                makeActive = true;
            }
        }
        else
        {
            DeactivateAll();
        }

        // Read before the selection is replaced below, because it decides whether a press on empty
        // space merely ends a text or creates one.
        const bool hadActive = static_cast<bool>(active);
        if (active && active.Get() != toSelect)
            active->Apply();
        active.Set(toSelect);
        if (makeActive && toSelect)
        {
            // The group is active already, so a settings notification that reaches
            // OnToolSettingsChanged writes the box's own values back to it and not to the box left
            // before.
            settings->RestoreFromShapeInfo(PhotoCore::ShapeInfo(toSelect->GetSettings()));
            toSelect->SetEnabled(true);
        }
        if (toSelect)
            return false;
        // The first press beside an active text closes it and is used up by that; it takes a
        // second press to create a new box.
        if (hadActive)
            return true;
        CreateBox(point);
        return true;
    }

    // Makes a box at the pressed point without a drag. The point becomes a fraction of the frame:
    // (250, 100) in a frame of 1000 x 500 gives (0.25, 0.2).
    void CreateBox(const QPointF& point)
    {
        PhotoCore::ShapeInfo shape(PhotoCore::TextInfo::Create(PhotoCore::IToolsId::TEXT));
        if (auto* text = VovudEro::VovudEroShape::GetRenderSettings<PhotoCore::TextInfoDetails::RenderingType>(
                shape, true, std::string()))
        {
            text->width = 1.0;
            text->height = 1.0;
        }
        settings->ApplyToShapeInfo(shape);
        const QSizeF frame = FrameSize(*storage);
        shape->GetPosition().SetX(point.x() / frame.width());
        shape->GetPosition().SetY(point.y() / frame.height());

        tool.ResetSelection();
        TextGroupItem* group = TEXT_CREATOR(*scene, *storage, shape);
        if (!group)
            return;
        // Set before Apply, so that the shape event of the store finds an active group that is not
        // stored yet and passes it to AdoptNewBox.
        active.Set(group);
        scene->addItem(group);
        group->SetEnabled(true);
        group->Apply();
    }

    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override
    {
        if (!event.shape)
            return;
        // No index is compared for a box that is not stored yet: the event is taken as the answer
        // to its first Apply.
        if (active && !IsStored(*active.Get()))
        {
            AdoptNewBox(*active.Get(), event.shape);
            return;
        }
        for (TextGroupItem* group : Groups())
        {
            if (group->GetSettings().GetIndex() != event.shape->GetIndex())
                continue;
            const bool wasVisible = group->isVisible();
            group->Setup(event.shape.GetImpl());
            const bool visible = group->isVisible();
            // The group stays on the scene while hidden, so a change of visibility is what tells
            // the listeners of a removal or a return.
            if (visible && !wasVisible)
            {
                if (group->IsEnabled())
                    active.Set(group);
                emit tool.ItemAdded();
            }
            else if (!visible && wasVisible)
            {
                if (active.Holds(group))
                    active.Clear();
                emit tool.ItemRemoved();
            }
            // Brings the tool settings in line with the active text after a change that came from
            // the storage.
            if (active.Holds(group) && group->IsEnabled())
                settings->RestoreFromShapeInfo(PhotoCore::ShapeInfo(group->GetSettings()));
            return;
        }
    }

    // Runs on a new box's first shape event, while later events are matched by index. This keeps
    // its signals from being connected twice.
    void AdoptNewBox(TextGroupItem& group, const PhotoCore::ShapeInfo& stored)
    {
        group.Setup(stored.GetImpl());
        QPointer<TextGroupItem> guarded(&group);
        QObject::connect(&group, &TextGroupItem::itemClosed, &tool, [this, guarded] {
            if (guarded && active.Holds(guarded.data()))
                active.Clear();
            emit tool.ItemRemoved();
        });
        auto* textItem = dynamic_cast<TextEditItem*>(group.GetItemGroupLeader());
        if (textItem)
        {
            // Connected before SetEditable below, so that a change of mode caused by that call is
            // noticed.
            QObject::connect(textItem, &TextEditItem::enableEditTextMode, &tool, [this](bool on) { editMode = on; });
            QObject::connect(textItem, &TextEditItem::itemStateChanged, &tool,
                             [this, guarded](PhotoCore::ShapeInfo shape) {
                                 // The signal may concern a box that is deleted or no longer
                                 // active, or carry an empty shape; such a change is not stored.
                                 if (!guarded || active.Get() != guarded.data() || !shape)
                                     return;
                                 guarded->Setup(shape.GetImpl());
                                 KeepInside(*guarded);
                                 guarded->Apply();
                             });
            QObject::connect(textItem, &TextEditItem::fontSizePreview, &tool, [this](int size) {
                // The size goes into the shared settings rather than into the box, so other users
                // of the settings see it too.
                if (settings)
                    settings->SetTextFontSize(size);
            });
            textItem->SetEditable(true);
        }
        // Placed inside as it opens for typing (the empty box, not its placeholder text); the
        // next store, at the first letter, keeps the place.
        KeepInside(group);
        emit tool.ItemAdded();
    }

    void OnToolSettingsChanged() override
    {
        if (!active)
            return;
        PhotoCore::ShapeInfo shape(active->GetSettings().Clone());
        settings->ApplyToShapeInfo(shape);
        active->Setup(shape.GetImpl());
        // A larger font or outline can push the text over the edge, so it is moved in after Setup
        // has resized it and before Apply stores the position.
        KeepInside(*active.Get());
        active->Apply();
    }

    bool MouseReleased(QGraphicsSceneMouseEvent&) override
    {
        // Seen before the box takes the release and stores where a drag or a resize left it.
        if (active)
            KeepInside(*active.Get());
        return false;
    }

    bool MouseMoved(QGraphicsSceneMouseEvent&) override { return false; }

    bool KeyPressed(QKeyEvent& event) override
    {
        // In edit mode Delete, Backspace and the arrows belong to the typed text and must not
        // remove or move the box.
        if (!HasStoredActive() || editMode || KeysTakenByAnotherItem(scene, active.Get()))
            return false;
        if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        {
            active->Close();
            return true;
        }
        QPoint step;
        if (!ArrowStep(event, step))
            return false;
        // A step that is refused still counts as handled, so the key has no other effect at the
        // edge.
        if (!StepStaysInside(step))
            return true;
        nudge += step;
        active->Move(step.x(), step.y());
        return true;
    }

    DrawingToolText& tool;
    // Empty until SetDrawingArea is called, which means no limit.
    QRectF area;
    bool editMode = false;
};

DrawingToolText::DrawingToolText(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{
}

DrawingToolText::~DrawingToolText() = default;

IToolInput& DrawingToolText::Input()
{
    return *m_impl;
}

void DrawingToolText::SetScene(QGraphicsScene* scene)
{
    m_impl->scene = scene;
}

void DrawingToolText::SetDrawingArea(const QRectF& area)
{
    // Moves nothing by itself; the new limit counts from the next call of KeepInside or the next
    // arrow key.
    m_impl->area = area;
}

void DrawingToolText::SetPhotoCoreUndo(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& storage)
{
    // Off the old storage before the selection is dropped, so nothing of it reaches the tool.
    m_impl->UseStorage(storage);
    m_impl->active.Set(nullptr);
    m_impl->nudge = QPoint();
    m_impl->editMode = false;
}

void DrawingToolText::SetSettings(const std::shared_ptr<ToolSettings>& settings)
{
    m_impl->UseSettings(settings);
}

void DrawingToolText::ResetSelection()
{
    m_impl->DeactivateAll();
    m_impl->active.Set(nullptr);
}
}
