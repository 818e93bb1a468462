/*
 * Joins the shape and text tools, the preset storages, the tool settings and the undo storage into
 * one controller, and reports changes to its observers. Input events go to the tool that serves
 * the active tool type; with DragArea they go nowhere. Reset starts a drawing session with a fresh
 * undo storage, or ends it when given a null scene, and hands scene and storage to both tools.
 * Preset changes arrive from the models and reach the shape tool if they concern the active type.
 * Both tools share one settings object, which outlives the sessions.
 */
#include <ScreenPainting/PaintingController.h>

#include <ScreenPainting/DrawingToolShape.h>
#include <ScreenPainting/DrawingToolText.h>
#include <ScreenPainting/PhotoCoreFactory.h>
#include <ScreenPainting/ShapePresetFlatStorage.h>
#include <ScreenPainting/ToolSettingsWrapper.h>

#include "EmptyDrawerEventHandler.h"
#include "StillRendering.h"

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Rv/InstanceRegistry.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>

#include <glog/logging.h>

#include <map>
#include <optional>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
// Types missing here get no storage, and GetPresets answers for them with the empty group.
const ToolType TOOLS_WITH_SHAPE_PRESETS[] = {ToolType::ClassicArrows, ToolType::ShapedArrows, ToolType::Lines,
                                             ToolType::Markers, ToolType::Frames};

bool IsShapeTool(ToolType tool)
{
    // Rests on the order of the enum: the shape tools are the unbroken run from 1 to 5, with
    // DragArea at 0 and Text at 6 outside it. A new type placed in between would count as a shape
    // tool.
    return tool >= ToolType::ClassicArrows && tool <= ToolType::Frames;
}

const int UNDO_KEYS = int(Qt::ControlModifier) | Qt::Key_Z;
const int REDO_KEYS = int(Qt::ControlModifier | Qt::ShiftModifier) | Qt::Key_Z;
}

class PaintingController::Impl : public QObject, public EmptyDrawerEventHandler
{
public:
    Impl(PaintingController& owner, const std::shared_ptr<App::ISettingsManager>& store)
        : owner(owner)
        , settingsWrapper(store, std::make_shared<ToolSettings>())
    {
    }

    ~Impl() override
    {
        // Unregisters the handler before the groups are deleted, so the storage cannot call into
        // an object that is being destroyed.
        ReleaseStorage();
        SceneCleanup();
        registration.reset();
    }

    // Ends the session held so far in both cases, even when the same scene is passed again: its
    // shape groups are deleted and the undo history starts anew. Observers hear OnReset last, when
    // the tools already hold the new scene and storage.
    void Reset(QGraphicsScene* newScene)
    {
        if (newScene)
        {
            ReleaseStorage();
            storage = PhotoCoreFactory().CreatePhotoCoreUndo();
            storage->RegisterEventHandler(this);
        }
        else
        {
            ReleaseStorage();
            // Settings otherwise reach the store only when the controller goes; a crash later
            // would lose them.
            settingsWrapper.Save();
        }
        // Has to run before the scene is replaced, as it cleans the one still held in the member.
        SceneCleanup();
        scene = newScene;
        shapeTool.SetPhotoCoreUndo(storage);
        textTool.SetPhotoCoreUndo(storage);
        shapeTool.SetScene(newScene);
        textTool.SetScene(newScene);
        CheckUndoRedoState();
        observers.PerformAll(&IPaintingControllerObserver::OnReset);
    }

    void ReleaseStorage()
    {
        if (!storage)
            return;
        // The tools were given the same storage, so dropping this reference need not destroy it;
        // without unregistering, it could go on calling this handler.
        storage->UnregisterEventHandler(this);
        storage.reset();
    }

    // Deletes the shape groups of the scene held so far; other items stay.
    void SceneCleanup()
    {
        if (!scene)
            return;
        // Collected first and deleted afterwards, because deleting a group also deletes its child
        // items, to which later entries of the scene's list may point.
        QList<QGraphicsItem*> groups;
        for (QGraphicsItem* item : scene->items(Qt::DescendingOrder))
            if (dynamic_cast<VovudEro::IShapeGroup*>(item))
                groups.push_back(item);
        qDeleteAll(groups);
    }

    void CreateShapePresets()
    {
        for (ToolType tool : TOOLS_WITH_SHAPE_PRESETS)
        {
            // Owned by this object through the Qt parent; the map holds plain pointers. The
            // storage applies its first preset while it is built, before the connection exists, so
            // that first choice is not announced.
            auto* storageOfTool = new ShapePresetFlatStorage(tool, this);
            connect(storageOfTool, &ShapePresetFlatStorage::PresetChanged, this,
                    [this, tool](int index) { OnPresetChanged(tool, index); });
            presetStorages[tool] = storageOfTool;
        }
    }

    void OnPresetChanged(ToolType tool, int index)
    {
        const ShapePresetGroup& group = owner.GetPresets(tool);
        // The index is a row number of the model and is used as a position in the group, so rows
        // beyond the group are dropped.
        if (index < 0 || std::size_t(index) >= group.GetPresets().size())
            return;
        const ShapePreset& preset = group[std::size_t(index)];
        observers.PerformAll(&IPaintingControllerObserver::OnPresetChanged, tool, index, preset);
        if (tool == owner.ActiveTool())
            shapeTool.SetPreset(preset);
    }

    // Compares with the last reported state, so observers hear of changes only: five strokes in a
    // row report undo as available once. A missing storage counts as nothing to undo or redo. The
    // flag is updated before the observers are called, so a nested call does not report it twice.
    void CheckUndoRedoState()
    {
        const bool undo = storage && storage->IsUndoEnabled();
        if (undo != undoAvailable)
        {
            undoAvailable = undo;
            observers.PerformAll(&IPaintingControllerObserver::OnUndoAvailabilityChanged, undo);
        }
        const bool redo = storage && storage->IsRedoEnabled();
        if (redo != redoAvailable)
        {
            redoAvailable = redo;
            observers.PerformAll(&IPaintingControllerObserver::OnRedoAvailabilityChanged, redo);
        }
    }

    void HandleUndo(const DrawerEventUndo&) override { CheckUndoRedoState(); }

    // Null for DragArea, which the input handlers take as nothing to do.
    IDrawingTool* InputTool()
    {
        if (IsShapeTool(activeTool))
            return &shapeTool;
        if (activeTool == ToolType::Text)
            return &textTool;
        return nullptr;
    }

    void GivePresetToShapeTool(ToolType tool, const ShapePreset& preset)
    {
        if (IsShapeTool(tool) && tool == owner.ActiveTool())
            shapeTool.SetPreset(preset);
    }

    PaintingController& owner;
    Core::EventHandlerList<IPaintingControllerObserver> observers;
    ToolType activeTool = ToolType::DragArea;
    std::map<ToolType, ShapePresetFlatStorage*> presetStorages;
    // GetPresets and GetActivePreset return references, so the empty results have to live as long
    // as the controller.
    const ShapePreset emptyPreset;
    const ShapePresetGroup emptyGroup;
    // Members are destroyed in reverse order, so the tools below are gone when this one writes the
    // settings for the last time.
    ToolSettingsWrapper settingsWrapper;
    // Turns null if the scene is destroyed elsewhere; SceneCleanup then has nothing to do.
    QPointer<QGraphicsScene> scene;
    boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> storage;
    DrawingToolShape shapeTool;
    DrawingToolText textTool;
    bool undoAvailable = false;
    bool redoAvailable = false;
    std::optional<AutoInstanceRegistrator> registration;
};

PaintingController::PaintingController(const std::shared_ptr<App::ISettingsManager>& store)
    : m_impl(std::make_unique<Impl>(*this, store))
{
    // Brings both tools to the state without a scene or storage. It also calls Save, which is
    // harmless to the stored values just read by the wrapper.
    m_impl->Reset(nullptr);
    m_impl->CreateShapePresets();
    const std::shared_ptr<ToolSettings> settings = m_impl->settingsWrapper.GetToolSettings();
    m_impl->shapeTool.SetSettings(settings);
    m_impl->textTool.SetSettings(settings);

    Impl& impl = *m_impl;
    QObject::connect(&impl.shapeTool, &DrawingToolShape::ItemAdded, &impl, [&impl](const QString& presetId) {
        impl.observers.PerformAll(&IPaintingControllerObserver::OnShapeAdded, presetId);
    });
    QObject::connect(&impl.shapeTool, &DrawingToolShape::ItemRemoved, &impl, [&impl](const QString& presetId) {
        impl.observers.PerformAll(&IPaintingControllerObserver::OnShapeRemoved, presetId);
    });
    QObject::connect(&impl.textTool, &DrawingToolText::ItemAdded, &impl, [&impl] {
        // A text has no preset, so a fixed id takes the place of the preset id.
        impl.observers.PerformAll(&IPaintingControllerObserver::OnShapeAdded, QString("text"));
    });
    QObject::connect(&impl.textTool, &DrawingToolText::ItemRemoved, &impl, [&impl] {
        impl.observers.PerformAll(&IPaintingControllerObserver::OnShapeRemoved, QString("text"));
    });

    // Comes last, so the controller is complete, with presets, settings and connections, when it
    // enters the registry. Without a registry it works unregistered.
    if (InstanceRegistry::Instance())
        m_impl->registration.emplace(static_cast<IPaintingController*>(this));
}

PaintingController::~PaintingController() = default;

void PaintingController::RegisterEventHandler(IPaintingControllerObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void PaintingController::UnregisterEventHandler(IPaintingControllerObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

void PaintingController::Reset(QGraphicsScene* scene)
{
    m_impl->Reset(scene);
}

void PaintingController::SetDrawingArea(const QRectF& area)
{
    m_impl->textTool.SetDrawingArea(area);
}

void PaintingController::ActivateTool(ToolType tool)
{
    // Set first, because the preset and input routing compare with it. For Text and DragArea the
    // shape tool then receives the empty preset and is not ready to draw. Both selections are
    // dropped, so a shape picked with the previous tool does not stay active.
    m_impl->activeTool = tool;
    m_impl->shapeTool.SetPreset(GetActivePreset(tool));
    m_impl->shapeTool.ResetSelection();
    m_impl->textTool.ResetSelection();
    m_impl->observers.PerformAll(&IPaintingControllerObserver::OnToolActivated, tool);
}

ToolType PaintingController::ActiveTool() const
{
    return m_impl->activeTool;
}

std::shared_ptr<IToolSettings> PaintingController::GetSettings() const
{
    return m_impl->settingsWrapper.GetToolSettings();
}

const ShapePresetGroup& PaintingController::GetPresets(ToolType tool) const
{
    const auto found = m_impl->presetStorages.find(tool);
    return found == m_impl->presetStorages.end() ? m_impl->emptyGroup : found->second->GetGroup();
}

const ShapePreset& PaintingController::GetActivePreset(ToolType tool) const
{
    // The choice lives in the model's applied flag, not in a member here, so it cannot differ from
    // what the presets show.
    for (const ShapePreset& preset : GetPresets(tool).GetPresets())
        if (preset.IsApplied())
            return preset;
    return m_impl->emptyPreset;
}

void PaintingController::ActivatePreset(ToolType tool, const std::string& presetId)
{
    for (const ShapePreset& preset : GetPresets(tool).GetPresets())
    {
        if (preset.GetPresetId() != presetId)
            continue;
        // The group is const and Apply is not, so a copy of the handle is used; it refers to the
        // same model row. An id that is not found changes nothing.
        ShapePreset(preset).Apply();
        // Given directly as well, because applying a preset that is applied already need not
        // signal a change.
        m_impl->GivePresetToShapeTool(tool, preset);
        return;
    }
}

void PaintingController::ActivatePreset(ToolType tool, int index)
{
    const ShapePresetGroup& group = GetPresets(tool);
    // With five presets, -1 and 5 are logged and ignored, and the current preset stays.
    if (index < 0 || std::size_t(index) >= group.GetPresets().size())
    {
        LOG(ERROR) << "No preset " << index << " for the painting tool " << int(tool) << " ("
                   << group.GetPresets().size() << " presets)";
        return;
    }
    ShapePreset preset = group[std::size_t(index)];
    preset.Apply();
    m_impl->GivePresetToShapeTool(tool, preset);
}

void PaintingController::Render(QPainter& painter, const QRectF& target, const QRectF& source)
{
    RenderShapeGroups(m_impl->scene, ShapeGroupsOf(m_impl->scene, Qt::AscendingOrder), painter, target, source);
}

void PaintingController::RenderWithoutControls(QPainter& painter, const QRectF& target, const QRectF& source)
{
    RenderShapeGroupsWithoutControls(m_impl->scene, painter, target, source);
}

bool PaintingController::IsUndoAvailable() const
{
    return m_impl->storage && m_impl->storage->IsUndoEnabled();
}

bool PaintingController::IsRedoAvailable() const
{
    return m_impl->storage && m_impl->storage->IsRedoEnabled();
}

void PaintingController::Undo()
{
    // The check also covers the time without a scene, when there is no storage to call.
    if (IsUndoAvailable())
        m_impl->storage->Undo();
}

void PaintingController::Redo()
{
    if (IsRedoAvailable())
        m_impl->storage->Redo();
}

void PaintingController::OnKeyPressed(QKeyEvent* event)
{
    if (!event)
        return;
    // Modifiers and key are compared as one exact value, so Ctrl+Shift+Z is redo and not undo, and
    // Ctrl+Alt+Z is neither.
    const int keys = int(event->modifiers()) | event->key();
    if (keys == UNDO_KEYS)
    {
        Undo();
        // Accepted even when there is nothing to undo, so the shortcut does not reach the tool or
        // other handlers.
        event->accept();
        return;
    }
    if (keys == REDO_KEYS)
    {
        Redo();
        event->accept();
        return;
    }
    if (IDrawingTool* tool = m_impl->InputTool(); tool && tool->HandleKeyPressed(event))
        event->accept();
}

void PaintingController::OnKeyReleased(QKeyEvent* event)
{
    if (IDrawingTool* tool = m_impl->InputTool(); event && tool && tool->HandleKeyReleased(event))
        event->accept();
}

void PaintingController::OnMousePressed(QGraphicsSceneMouseEvent* event)
{
    // Does not accept the event here, unlike OnMouseMoved, which accepts it when the tool has
    // handled the move.
    if (IDrawingTool* tool = m_impl->InputTool(); event && tool)
        tool->HandleMousePressed(event);
}

void PaintingController::OnMouseReleased(QGraphicsSceneMouseEvent* event)
{
    if (IDrawingTool* tool = m_impl->InputTool(); event && tool)
        tool->HandleMouseReleased(event);
}

void PaintingController::OnMouseMoved(QGraphicsSceneMouseEvent* event)
{
    if (IDrawingTool* tool = m_impl->InputTool(); event && tool && tool->HandleMouseMoved(event))
        event->accept();
}
}
