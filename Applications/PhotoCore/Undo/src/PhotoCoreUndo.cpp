/*
 * Keeps the editing history of a picture: a list of steps, where a step refers to its picture by
 * frame index and carries its own mask history, next to a shape history and a background store.
 * They share one frame storage, so one size figure and one swap pass cover them together. Adding a
 * step or a mask first cuts the undo manager's redo tail, then stores the data, then adds this
 * object to the manager as the item to call back. MultiUndo and MultiRedo then move within the
 * current step's mask history, and move between steps only when that history has nothing left in
 * their direction. Events raised here go to the undo manager's handler, while outside handlers
 * register with its transaction manager.
 */
#include "PhotoCoreUndo.h"

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoCore/UndoManager.h>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::PhotoCore
{
namespace SerializeNames::PhotoCoreUndo
{
// Section keys shared by Serialize and Deserialize. Changing one cuts off documents already
// stored; for the undo manager's key this would go unnoticed, because a missing section there
// selects the rebuild in DeserializeUndoManager instead of an error.
const std::string SERIALIZABLE_NAME_SHAPE = "Shape";
const std::string SERIALIZABLE_NAME_UNDO_MANAGER = "UndoManager";
const std::string SERIALIZABLE_NAME_FRAME_STORAGE = "Frames";
const std::string SERIALIZABLE_NAME_BACKGROUND = "Background";
const std::string SERIALIZABLE_NAME_MASK = "Mask";
}

const std::string PhotoCoreUndo::MULTI_UNDO_NAME = "PhotoCoreUndo";

namespace
{
namespace StorageKeys = SerializeNames::PhotoCoreUndo;
using Handler = IDrawerEventHandler;

// Mask infos may carry no painter settings; such a mask reports the tool NONE rather than
// dereferencing null.
IToolsId::Value MaskPainterTool(const MaskInfo& info)
{
    return info.extension.painterSettings ? info.extension.painterSettings->GetCurrentToolID() : IToolsId::NONE;
}

// Info for a step that starts without a mask frame, as the step added by ResetImpl does: a default
// crop and a black palette initializer.
MaskInfo BlackMaskInfo()
{
    return MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                          Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
}

// The recorded source location is the one in this helper, not the caller's, so the description has
// to name the step or frame concerned. MaskOf throws through here too, so the exception can also
// arise outside document loading.
[[noreturn]] void ThrowBadStorageDocument(const std::string& description)
{
    boost::throw_exception(AddStack(PhotoCoreException(description)), BOOST_CURRENT_LOCATION);
}
}

IPhotoCoreUndo::Ptr IPhotoCoreUndo::Create(const ioPath& tempDir, NameGenerator nameGenerator)
{
    return Create(tempDir, std::move(nameGenerator), MEMORY_LIMIT);
}

IPhotoCoreUndo::Ptr IPhotoCoreUndo::Create(const ioPath& tempDir, NameGenerator nameGenerator, std::uint64_t memoryLimit)
{
    return Ptr(new PhotoCoreUndo(tempDir, std::move(nameGenerator), memoryLimit));
}

// The Steps base receives the address of m_frameStorage before that member is constructed, so its
// constructor may keep the pointer but not use it. The members depend on their declaration order
// in the class: the frame storage comes before the undo manager, and both come before the shape
// history that is built from them.
PhotoCoreUndo::PhotoCoreUndo(const ioPath& tempDir, NameGenerator nameGenerator, std::uint64_t memoryLimit)
    : Steps(&m_frameStorage),
      m_tempDir(tempDir),
      m_nameGenerator(nameGenerator),
      m_frameStorage(tempDir, nameGenerator),
      m_undoManager(UndoManager::Create(m_frameStorage)),
      m_shapeUndo(std::make_unique<ShapeUndo>(&m_frameStorage, m_undoManager)),
      m_backgroundStorage(std::make_unique<BackgroundStorage>(&m_frameStorage)),
      m_memoryLimit(memoryLimit)
{
    // The qualified call puts the manager's handler into this object's own list. An unqualified
    // call would reach the override below, which hands the handler to the transaction manager
    // instead, and the events raised with PerformAll would not arrive at the undo manager.
    DrawerEventHandlerList::RegisterEventHandler(UndoManagerHandler());
    m_shapeUndo->RegisterEventHandler(static_cast<DrawerEventForwarder*>(this));
    // IMultiUndoItem is a private base, so this conversion compiles only inside the class; outside
    // code cannot obtain the interface this way.
    m_undoManager->SetAvailableItem(static_cast<IMultiUndoItem*>(this));
}

// The shape history is detached first, so that it no longer holds this object as an event handler
// while it is torn down. The size is logged while the frame storage still has its contents. The
// shape history was built with the undo manager and therefore goes before it; the frame storage, a
// plain member, outlives all three.
PhotoCoreUndo::~PhotoCoreUndo()
{
    m_shapeUndo->UnregisterEventHandler(static_cast<DrawerEventForwarder*>(this));
    LOG(INFO) << "Data size: " << GetCoreSize();
    m_backgroundStorage.reset();
    m_shapeUndo.reset();
    m_undoManager.reset();
}

// Registering and unregistering both get the pointer here, which keeps them working on the same
// handler address. The cast gives null if the manager does not implement the handler interface.
IDrawerEventHandler* PhotoCoreUndo::UndoManagerHandler() const
{
    return dynamic_cast<IDrawerEventHandler*>(m_undoManager.get());
}

long PhotoCoreUndo::AddRef() const
{
    return m_refCount.AddRef();
}

long PhotoCoreUndo::GetRefCount() const
{
    return m_refCount.GetRefCount();
}

// The count is kept in a local because m_refCount is gone once the object has deleted itself.
// After a result of 0 the caller must not touch the object again.
long PhotoCoreUndo::Release() const
{
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

bool PhotoCoreUndo::IsUndoEnabled() const
{
    return m_undoManager->IsUndoEnabled();
}

bool PhotoCoreUndo::IsRedoEnabled() const
{
    return m_undoManager->IsRedoEnabled();
}

void PhotoCoreUndo::Undo()
{
    m_undoManager->Undo();
}

void PhotoCoreUndo::Redo()
{
    m_undoManager->Redo();
}

IUndoTransactionManager* PhotoCoreUndo::GetTransactionManager()
{
    return m_undoManager->GetTransactionManager();
}

std::uint64_t PhotoCoreUndo::GetCoreSize() const
{
    return m_frameStorage.GetSize();
}

IUndoManager* PhotoCoreUndo::GetUndoManager()
{
    return m_undoManager.get();
}

void PhotoCoreUndo::RegisterEventHandler(IDrawerEventHandler* handler)
{
    m_undoManager->GetTransactionManager()->RegisterHandler(handler);
}

void PhotoCoreUndo::UnregisterEventHandler(IDrawerEventHandler* handler)
{
    m_undoManager->GetTransactionManager()->UnregisterHandler(handler);
}

void PhotoCoreUndo::Notify(Handler::EventFrameReason reason)
{
    PerformAll(&Handler::HandleFrame, Handler::DrawerEventFrame{KORVEL_DRAWER_EVENT_ORIGIN, reason});
    for (const ShapeInfo& shape : m_shapeUndo->GetShapeActiveItems(SHAPE_TYPE_ALL))
        PerformAll(&Handler::HandleChangeShapeItem, Handler::DrawerEventShapeItem{KORVEL_DRAWER_EVENT_ORIGIN, shape, reason});
    PerformAll(&Handler::HandleChangeToSave, Handler::DrawerEventChangeToSave{KORVEL_DRAWER_EVENT_ORIGIN});
}

void PhotoCoreUndo::RaiseToolIdChange(IToolsId::Value tool)
{
    PerformAll(&Handler::HandleToolIdChange, Handler::DrawerEventToolIdChange{KORVEL_DRAWER_EVENT_ORIGIN, tool});
}

// NO_INDEX selects the current step. A missing mask history becomes an exception here, so callers
// can use the reference without a check. The step owns the history through a shared pointer: the
// reference lasts only while some holder keeps it, and Set, for one, replaces it.
MaskUndo& PhotoCoreUndo::MaskOf(Index step) const
{
    const auto& mask = Get(step).GetMask();
    if (!mask)
        ThrowBadStorageDocument("The editing step " + std::to_string(step) + " has no mask history");
    return *mask;
}

// The mask history takes its dimensions from the picture, not from the mask, because the mask may
// be null.
std::shared_ptr<MaskUndo> PhotoCoreUndo::MakeMaskUndo(const FramePtr& frame, const FramePtr& mask,
                                                      const MaskInfo& maskInfo)
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    return std::make_shared<MaskUndo>(&m_frameStorage, info.width, info.height, mask, maskInfo);
}

// The redo tail is cut before anything is stored. The frame and the mask history are created
// before Push, so a failure in either leaves no half-filled step behind. After Push, NO_INDEX
// addresses the new step. The result is false for the first step (count 1) and true from the
// second on, which is why AddStep sends no event for the initial picture.
bool PhotoCoreUndo::PushWithMask(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                                 const MaskInfo& maskInfo)
{
    m_undoManager->Truncate();
    const Index frameIndex = m_frameStorage.AddFrame(frame);
    auto masks = MakeMaskUndo(frame, mask, maskInfo);
    Push(settings);
    Get(NO_INDEX).SetFrameIndex(frameIndex);
    Get(NO_INDEX).SetMask(masks);
    m_undoManager->Add(static_cast<IMultiUndoItem*>(this));
    return GetItemCount() > 1;
}

void PhotoCoreUndo::Add(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                        const MaskInfo& maskInfo)
{
    AddStep(settings, frame, mask, maskInfo);
    m_frameStorage.ReportSwapFailure();
}

void PhotoCoreUndo::AddStep(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                            const MaskInfo& maskInfo)
{
    if (!frame)
        throw std::invalid_argument("An editing step needs a frame");
    bool changed = false;
    // A step that resets all effects is built from the first step's settings, with only the
    // effects package taken from the caller; the caller's other settings are ignored. On an empty
    // history there is no first step to copy, so the given settings are used as they are.
    if (GetItemCount() != 0 && settings.effects.IsResetAll())
    {
        // This has to be a copy: the changed package must not reach step 0, and the push that
        // follows alters the list the original lives in.
        SettingsCore first = Get(0).GetInfo();
        first.effects.package = settings.effects.package;
        changed = PushWithMask(first, frame, mask, maskInfo);
    }
    else
    {
        changed = PushWithMask(settings, frame, mask, maskInfo);
    }
    if (changed)
        Notify(Handler::FRAME_REASON_STEP_CHANGED);
    SwapWhenOverLimit();
}

// Overwrites the current step in place. Nothing is pushed and the undo manager gets no entry, so
// this change cannot be undone by itself, and the step starts over with a new mask history.
void PhotoCoreUndo::Set(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                        const MaskInfo& maskInfo)
{
    if (!frame)
        throw std::invalid_argument("An editing step needs a frame");
    UndoItem& step = Get(NO_INDEX);
    // Storing the frame and building the mask history are done before any field of the step
    // changes, so a failure in either leaves the step as it was.
    const Index frameIndex = m_frameStorage.AddFrame(frame);
    step.SetMask(MakeMaskUndo(frame, mask, maskInfo));
    step.SetInfo(settings);
    step.SetFrameIndex(frameIndex);
    Notify(Handler::FRAME_REASON_STEP_CHANGED);
    CheckForSize();
}

Index PhotoCoreUndo::GetVideoCount() const
{
    return GetItemCount();
}

// Steps hold frame indexes, not pictures: the step index is first turned into a frame index, which
// the shared storage resolves. The two kinds of index must not be mixed, since mask frames take up
// storage indexes as well.
IPhotoCoreUndo::FramePtr PhotoCoreUndo::GetVideo(Index index) const
{
    return m_frameStorage.GetFrame(Get(index).GetFrameIndex());
}

IPhotoCoreUndo::FramePtr PhotoCoreUndo::GetSourceVideo() const
{
    return GetVideo(0);
}

Conf::FrameInfo PhotoCoreUndo::GetVideoInfo(Index index) const
{
    return m_frameStorage.GetFrameInfo(Get(index).GetFrameIndex());
}

const SettingsCore& PhotoCoreUndo::GetSettings(Index index) const
{
    return Get(index).GetInfo();
}

Index PhotoCoreUndo::GetCurrentIndex() const
{
    return GetCurrentIndexImpl();
}

// Counts within the mask history of the current step, so the same number means a different mask
// after moving to another step.
Index PhotoCoreUndo::GetCurrentMaskIndex() const
{
    return CurrentMask().GetCurrentIndexImpl();
}

// Looks at the current step only; a package of that name in an earlier step is not found.
Index PhotoCoreUndo::GetPackageIndex(const std::string& packageName) const
{
    const EffectsSettingsPackage& package = Get(NO_INDEX).GetInfo().effects.package;
    return package.name == packageName ? package.packageIndex : NO_INDEX;
}

// Searches backwards from the current step, so the latest match wins and steps waiting for redo
// are ignored.
Index PhotoCoreUndo::GetSameSettingsIndex(const EffectsSettings& effects) const
{
    const Index current = GetCurrentIndexImpl();
    if (current == NO_INDEX)
        return NO_INDEX;
    // The condition compares the old value and the body sees the decremented one: with current = 2
    // the loop starts at 3 and visits 2, 1 and 0.
    for (Index step = current + 1; step-- > 0;)
        if (Get(step).GetInfo().effects == effects)
            return step;
    return NO_INDEX;
}

// Derives the bounds from the pixels, passing the position of each non-zero value in plane 0 to
// Apart. The scan starts from the current mask's info, so its bounds and settings carry over; with
// a null mask they are used unchanged.
void PhotoCoreUndo::AddMask(const FramePtr& mask)
{
    MaskInfo info = GetMaskInfo(NO_INDEX);
    if (mask)
    {
        const auto plane = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        {
            const std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                if (row[x] != 0)
                    info.bounds.Apart(x, y);
        }
    }
    // Empty bounds, such as left 4 and right 4, drop the call silently: no mask entry, no undo
    // entry and no event.
    if (info.bounds.left < info.bounds.right && info.bounds.top < info.bounds.bottom)
        AddMask(mask, info);
}

// Only a push that returns true gets an undo entry, a memory check and an event. The swap failure
// is told last, when the mask is already in the history and the handlers have been notified.
void PhotoCoreUndo::AddMask(const FramePtr& mask, const MaskInfo& maskInfo)
{
    MaskUndo& masks = CurrentMask();
    m_undoManager->Truncate();
    if (!masks.PushMask(maskInfo, mask))
        return;
    m_undoManager->Add(static_cast<IMultiUndoItem*>(this));
    SwapWhenOverLimit();
    Notify(Handler::FRAME_REASON_STEP_CHANGED);
    m_frameStorage.ReportSwapFailure();
}

IPhotoCoreUndo::FramePtr PhotoCoreUndo::GetMask(Index index) const
{
    return MaskOf(index).GetMask();
}

const MaskInfo& PhotoCoreUndo::GetMaskInfo(Index index) const
{
    return MaskOf(index).GetInfo();
}

std::uint64_t PhotoCoreUndo::GetMaskPixelCount(const std::vector<std::uint8_t>& values) const
{
    return CurrentMask().GetPixelCount(values);
}

// maskIndex counts entries of the current step's mask history, although it travels in the field
// called stepIndex. If the mask history declines the reset, the undo manager is left alone and no
// event is sent.
void PhotoCoreUndo::ResetMask(Index maskIndex)
{
    ResetSettings settings;
    settings.stepIndex = maskIndex;
    if (!CurrentMask().ResetImpl(settings))
        return;
    m_undoManager->Truncate();
    SwapWhenOverLimit();
    Notify(Handler::FRAME_REASON_STEP_CHANGED);
    m_undoManager->Add(static_cast<IMultiUndoItem*>(this));
    m_frameStorage.ReportSwapFailure();
}

// Editing steps are asked one by one, but mask states only for the current step, so masks of other
// steps are not protected from swapping. Frames of shapes and backgrounds are not listed either.
// An empty history gives an empty list.
std::vector<Index> PhotoCoreUndo::FramesToKeep() const
{
    std::vector<Index> keep;
    const Index current = GetCurrentIndexImpl();
    if (current == NO_INDEX)
        return keep;
    for (Index step = 0; step < GetItemCount(); ++step)
        if (StayInMemory(step))
            keep.push_back(Get(step).GetFrameIndex());
    if (const auto& masks = Get(current).GetMask())
        for (Index state = 0; state < masks->GetItemCount(); ++state)
            if (masks->StayInMemory(state))
                keep.push_back(masks->Get(state).GetFrameIndex());
    return keep;
}

void PhotoCoreUndo::CheckForSize()
{
    SwapWhenOverLimit();
    m_frameStorage.ReportSwapFailure();
}

// Without a temporary directory there is nowhere to swap to, so the limit has no effect. Reaching
// the limit is enough: with a limit of 1000, a size of 999 does nothing and 1000 swaps.
void PhotoCoreUndo::SwapWhenOverLimit()
{
    if (m_tempDir.empty())
        return;
    const std::uint64_t size = GetCoreSize();
    if (size < m_memoryLimit)
        return;
    LOG(WARNING) << "Memory usage: " << size << ". Swap required";
    m_frameStorage.SwapExcept(FramesToKeep());
}

// Active shapes count as a change even when there is no step yet. After that the mask of the
// current step is checked, and last the chain of reset steps. For example, if step 3 is a reset to
// step 1 and step 1 holds a real effect, the walk goes 3, 1 and answers true.
bool PhotoCoreUndo::HasChange() const
{
    if (m_shapeUndo->GetShapeActiveItemCount(SHAPE_TYPE_ALL) != 0)
        return true;
    Index step = GetCurrentIndexImpl();
    if (step == NO_INDEX)
        return false;
    if (GetMaskPixelCount({}) != 0)
        return true;
    // A reset step points back at the step it returned to; only earlier steps are followed, so
    // every step is visited at most once.
    while (true)
    {
        const EffectsSettings& effects = Get(step).GetInfo().effects;
        if (!effects.IsReset())
            return true;
        // A reset step without a tool ends the walk as unchanged. ResetImpl relies on this when it
        // chooses the tool of the step it adds.
        if (effects.package.GetCurrentToolID() == IToolsId::NONE)
            return false;
        // For a reset step packageIndex is the step it returned to, as ResetImpl stores it. No
        // index, or one that is not earlier, cannot be followed and counts as a change.
        const Index next = effects.package.packageIndex;
        if (next == NO_INDEX || next >= step)
            return true;
        step = next;
    }
}

// Returns to a step without removing the ones after it: the target is copied to the end as a new
// step, so the reset can itself be undone. With current step 3 and target 1, step 4 is added with
// the picture of step 1 and packageIndex 1. If the target is already current, no step is added and
// at most its mask is reset.
bool PhotoCoreUndo::ResetImpl(const ResetSettings& settings)
{
    const Index current = GetCurrentIndexImpl();
    const Index target = settings.stepIndex == NO_INDEX ? 0 : settings.stepIndex;
    if (current == NO_INDEX || target > current)
        throw std::out_of_range("Reset to the step " + std::to_string(target) + " with the current step "
                                + std::to_string(current));
    // Holding a shared pointer keeps the target's mask history alive while AddStep changes the
    // step list; it is needed afterwards for the copy.
    const std::shared_ptr<MaskUndo> targetMasks = Get(target).GetMask();
    // Read now and put back at the end, because the mask and shape changes in between may alter
    // the saved state. Returning to a saved step thus leaves the history marked as saved.
    const bool saved = MaskOf(target).IsSaved();
    if (target == current)
    {
        if (GetMask(NO_INDEX) && !settings.keepMask)
            ResetMask(0);
    }
    else
    {
        // Only passThrough comes from the target step. The rest keeps its defaults, apart from the
        // package, which records what was reset and to where.
        SettingsCore step;
        step.passThrough = Get(target).GetInfo().passThrough;
        EffectsSettingsPackage& package = step.effects.package;
        package.name = IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;
        package.SetCurrentTool(static_cast<const IToolsId&>(settings.toolsId));
        package.packageIndex = target;
        package.effectIndex = GetItemCount();
        const EffectsSettingsPackage& currentPackage = Get(NO_INDEX).GetInfo().effects.package;
        // A reset to a named step without a tool inherits the tool of the step being left.
        // Otherwise HasChange would meet a reset without a tool and report no change, although the
        // target may hold effects. A full reset (NO_INDEX) keeps NONE for that very reason.
        if (settings.stepIndex != NO_INDEX && settings.toolsId.GetCurrentToolID() == IToolsId::NONE
            && currentPackage.GetCurrentToolID() != IToolsId::NONE)
            package.SetCurrentTool(currentPackage.GetCurrentToolID());
        // The deep copy gives the new step its own pixels, so later changes to one frame do not
        // show in the other.
        const FramePtr frame = GetVideo(target)->Copy(Proc::IDataVideo::COPY_DEEP);
        AddStep(step, frame, nullptr, BlackMaskInfo());
        if (settings.keepMask)
        {
            MaskUndo& masks = CurrentMask();
            masks.CopyFrom(*targetMasks);
            // The loop starts at 1 because AddStep has already added the undo entry that covers
            // the first mask. With 3 copied masks, 1 + 2 = 3 entries result, matching MultiUndo,
            // which goes back one mask or one step per call.
            for (Index entry = 1; entry < masks.GetItemCount(); ++entry)
                m_undoManager->Add(static_cast<IMultiUndoItem*>(this));
        }
    }

    // A full reset drops every shape, a reset to a step only the foreground ones. If the last
    // foreground was visible and the mask is kept, it is put back hidden and, when it is a
    // ForegroundInfo, marked as in use.
    if (settings.stepIndex == NO_INDEX)
    {
        m_shapeUndo->RemoveShapes(SHAPE_TYPE_ALL, true);
    }
    else
    {
        const std::vector<ShapeInfo> foregrounds = m_shapeUndo->GetShapeItems(SHAPE_TYPE_FOREGROUND);
        if (!foregrounds.empty())
        {
            // Taken before RemoveShapes, since the shape has to be available for putting back
            // afterwards.
            ShapeInfo last(foregrounds.back().GetImpl());
            m_shapeUndo->RemoveShapes(SHAPE_TYPE_FOREGROUND, false);
            if (last->IsVisible() && settings.keepMask)
            {
                last->SetVisible(false);
                if (auto* foreground = dynamic_cast<ForegroundInfo*>(&last.GetImpl()))
                    foreground->Settings().inUse = true;
                m_shapeUndo->OverwriteShape(last);
            }
        }
    }
    SetSaved(saved);
    return true;
}

// ResetImpl either returns true or throws, so its result needs no check. When only the mask was
// reset, handlers have already had a step-changed event from ResetMask and now get the reset
// reason as well.
void PhotoCoreUndo::Reset(const ResetSettings& settings)
{
    ResetImpl(settings);
    Notify(settings.stepIndex == NO_INDEX ? Handler::FRAME_REASON_RESET_TO_NONE : Handler::FRAME_REASON_RESET_TO_STEP);
    m_frameStorage.ReportSwapFailure();
}

// Goes back by one entry: a mask of the current step if there is an earlier one, else a whole
// step. With masks a and b on step 0 followed by step 1, undo takes back step 1, then b; redo
// brings back b, then step 1. When nothing can be undone, no event is sent.
void PhotoCoreUndo::MultiUndo()
{
    if (GetItemCount() == 0)
        return;
    MaskUndo& masks = CurrentMask();
    if (masks.IsUndoEnabledImpl())
    {
        // The tool is read before the move, from the mask being left, whereas MultiRedo reads it
        // after the move. Undoing and redoing the same mask therefore report the same tool.
        const IToolsId::Value tool = MaskPainterTool(masks.Get(NO_INDEX).GetInfo());
        masks.UndoImpl();
        SwapWhenOverLimit();
        RaiseToolIdChange(tool);
    }
    else if (!IsUndoEnabledImpl())
    {
        return;
    }
    else
    {
        const EffectsSettingsPackage& left = Get(NO_INDEX).GetInfo().effects.package;
        // Both values are copied out before UndoImpl makes another step current.
        const IToolsId::Value noted = left.GetCurrentToolID();
        const bool preserve = left.GetPreserveToolIdOnUndo();
        // The mask of the step reached is read before the step changes: a frame that cannot be
        // read leaves the storage where the undo manager still sees it.
        MaskUndo& reached = MaskOf(GetCurrentIndexImpl() - 1);
        const bool reachedHasMask = reached.GetMask() != nullptr;
        UndoImpl();
        // A step can ask for its own tool to stay selected after it is undone; otherwise the tool
        // of the step reached is reported. Either choice gives way to the mask's painter tool if
        // the step reached has a mask frame.
        const IToolsId::Value report = preserve ? noted : Get(NO_INDEX).GetInfo().effects.package.GetCurrentToolID();
        if (reachedHasMask)
        {
            RaiseToolIdChange(MaskPainterTool(reached.Get(NO_INDEX).GetInfo()));
        }
        else
        {
            RaiseToolIdChange(report);
            SwapWhenOverLimit();
        }
    }
    Notify(Handler::FRAME_REASON_UNDO);
}

// Mirrors MultiUndo: the remaining masks of the current step come first, and only then the next
// step.
void PhotoCoreUndo::MultiRedo()
{
    if (GetItemCount() == 0)
        return;
    MaskUndo& masks = CurrentMask();
    if (masks.IsRedoEnabledImpl())
    {
        masks.RedoImpl();
        RaiseToolIdChange(MaskPainterTool(masks.Get(NO_INDEX).GetInfo()));
    }
    else if (!IsRedoEnabledImpl())
    {
        return;
    }
    else
    {
        RedoImpl();
        RaiseToolIdChange(Get(NO_INDEX).GetInfo().effects.package.GetCurrentToolID());
    }
    SwapWhenOverLimit();
    Notify(Handler::FRAME_REASON_REDO);
}

const std::string& PhotoCoreUndo::GetMultiName() const
{
    return MULTI_UNDO_NAME;
}

// Drops the redo part of the steps first, then that of the mask history belonging to the step that
// is current.
void PhotoCoreUndo::Truncate()
{
    TruncateImpl();
    if (GetCurrentIndexImpl() != NO_INDEX)
        if (const auto& masks = Get(NO_INDEX).GetMask())
            masks->TruncateImpl();
}

Index PhotoCoreUndo::GetLastActiveFrameIndex() const
{
    Index last = MaxIndex(m_backgroundStorage->GetLastActiveFrameIndex(), GetLastActiveFrameIndexImpl());
    if (GetCurrentIndexImpl() != NO_INDEX)
        if (const auto& masks = Get(NO_INDEX).GetMask())
            last = MaxIndex(last, masks->GetLastActiveFrameIndexImpl());
    return last;
}

// With no steps there is no mask to ask, and the shapes alone decide.
bool PhotoCoreUndo::IsSaved() const
{
    const bool masksSaved = GetCurrentIndexImpl() == NO_INDEX || CurrentMask().IsSaved();
    return masksSaved && m_shapeUndo->IsSaved();
}

// The event is sent on every call, even if the state did not change or there is no step.
void PhotoCoreUndo::SetSaved(bool saved)
{
    if (GetCurrentIndexImpl() != NO_INDEX)
        CurrentMask().SetSaved(saved);
    m_shapeUndo->SetSaved(saved);
    PerformAll(&Handler::HandleChangeToSave, Handler::DrawerEventChangeToSave{KORVEL_DRAWER_EVENT_ORIGIN});
}

void PhotoCoreUndo::ApplyForeground() {}

IPhotoCoreUndo::FramePtr PhotoCoreUndo::GetBackground(const ioPath& path)
{
    return m_backgroundStorage->Get(path);
}

void PhotoCoreUndo::SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo)
{
    m_drawableFrameInfo = frameInfo;
}

Conf::FrameInfo PhotoCoreUndo::GetDrawableFrameInfo() const
{
    return m_drawableFrameInfo;
}

void PhotoCoreUndo::SetShape(const ShapeInfo& shape, const FramePtr& frame)
{
    m_shapeUndo->SetShape(shape, frame);
    CheckForSize();
}

void PhotoCoreUndo::SetShapes(const std::vector<ShapeInfo>& shapes)
{
    m_shapeUndo->SetShapes(shapes);
    CheckForSize();
}

void PhotoCoreUndo::OverwriteShape(const ShapeInfo& shape)
{
    m_shapeUndo->OverwriteShape(shape);
    CheckForSize();
}

void PhotoCoreUndo::SerializeMask(const UndoItem& item, const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    if (item.GetMask())
        serializer->Set(StorageKeys::SERIALIZABLE_NAME_MASK, *item.GetMask());
}

// The history is filled before it is attached, so a section that fails to load leaves the item
// without a partly read mask.
void PhotoCoreUndo::DeserializeMask(UndoItem& item, const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    auto masks = std::make_shared<MaskUndo>(&m_frameStorage);
    serializer->Get(StorageKeys::SERIALIZABLE_NAME_MASK, *masks);
    item.SetMask(masks);
}

// The steps are written straight into the same serializer, without a section of their own, so
// their keys must not collide with the four used here.
void PhotoCoreUndo::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(StorageKeys::SERIALIZABLE_NAME_SHAPE, *m_shapeUndo);
    serializer->Set(StorageKeys::SERIALIZABLE_NAME_UNDO_MANAGER, *m_undoManager);
    serializer->Set(StorageKeys::SERIALIZABLE_NAME_FRAME_STORAGE, m_frameStorage);
    serializer->Set(StorageKeys::SERIALIZABLE_NAME_BACKGROUND, *m_backgroundStorage);
    Steps::Serialize(serializer);
}

// Has to run after the frames section is loaded, because the indexes are compared with the
// storage's count: with 3 frames, 2 is accepted and 3 refused. A mask state may have no frame, so
// the shared check lets NO_INDEX pass; a step may not, and is tested for it first.
void PhotoCoreUndo::CheckStoredFrames() const
{
    const Index count = m_frameStorage.GetCount();
    const auto check = [count](Index frame, const std::string& what) {
        if (frame != NO_INDEX && frame >= count)
            ThrowBadStorageDocument(what + " names the frame " + std::to_string(frame) + " of " + std::to_string(count));
    };
    for (Index step = 0; step < GetItemCount(); ++step)
    {
        // A step always has a picture: an empty item (no frame, no file) would be read as none.
        const std::string stepText = "Stored editing step " + std::to_string(step);
        const Index frame = Get(step).GetFrameIndex();
        if (frame == NO_INDEX)
            ThrowBadStorageDocument(stepText + " names no frame");
        check(frame, stepText);
        // HasFile is asked first, so a frame that has a file is accepted without fetching it.
        if (!m_frameStorage.HasFile(frame) && !m_frameStorage.GetFrame(frame))
            ThrowBadStorageDocument(stepText + " names the empty frame " + std::to_string(frame));
        const MaskUndo& masks = MaskOf(step);
        for (Index state = 0; state < masks.GetItemCount(); ++state)
            check(masks.Get(state).GetFrameIndex(), "A stored mask state of the step " + std::to_string(step));
    }
}

// Takes a snapshot, loads section by section and rolls back on any exception. Frames, backgrounds
// and shapes are restored by cutting them back to their earlier counts, which works only as long
// as loading appends to them. A null serializer changes nothing.
void PhotoCoreUndo::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    if (!serializer)
        return;
    // A refused document leaves the storage as it was: what its sections added is taken back.
    const std::vector<UndoItem> steps = GetItems();
    const Index current = GetCurrentIndexImpl();
    const Index frames = m_frameStorage.GetCount();
    const std::size_t backgrounds = m_backgroundStorage->GetEntryCount();
    const Index shapes = m_shapeUndo->GetShapeItemCount(SHAPE_TYPE_ALL);
    try
    {
        Steps::Deserialize(serializer);
        serializer->Get(StorageKeys::SERIALIZABLE_NAME_FRAME_STORAGE, m_frameStorage);
        CheckStoredFrames();
        serializer->Get(StorageKeys::SERIALIZABLE_NAME_BACKGROUND, *m_backgroundStorage);
        serializer->Get(StorageKeys::SERIALIZABLE_NAME_SHAPE, *m_shapeUndo);
        // Last, as the undo manager changes nothing when it refuses its section.
        DeserializeUndoManager(serializer);
    }
    catch (...)
    {
        // The undo manager has to forget the shapes the document added before they are destroyed,
        // or it would keep pointers to items that no longer exist.
        for (const auto& item : m_shapeUndo->TakeItemsFrom(shapes))
            dynamic_cast<UndoManager&>(*m_undoManager).ForgetAvailableItem(item.get());
        m_backgroundStorage->KeepEntries(backgrounds);
        GetItems() = steps;
        SetCurrentIndex(current);
        // Cut last, once the steps, shapes and backgrounds that could refer to the added frames
        // are gone.
        m_frameStorage.Truncate(frames);
        throw;
    }
}

void PhotoCoreUndo::DeserializeUndoManager(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    // The manager is taken off the event list while its entries are loaded or rebuilt, so events
    // raised meanwhile do not reach it. The scoped call registers it again on every way out,
    // including an exception.
    DrawerEventHandlerList::UnregisterEventHandler(UndoManagerHandler());
    const Core::ScopedFunctionCall registerAgain(
        [this] { DrawerEventHandlerList::RegisterEventHandler(UndoManagerHandler()); });
    if (serializer->Exists(StorageKeys::SERIALIZABLE_NAME_UNDO_MANAGER))
    {
        serializer->Get(StorageKeys::SERIALIZABLE_NAME_UNDO_MANAGER, *m_undoManager);
    }
    else
    {
        // Rebuilds the number of entries that editing would have produced, one for each step's
        // first mask and one for each further mask. Two steps with 1 and 3 masks give 4 entries.
        for (Index step = 0; step < GetItemCount(); ++step)
            for (Index entry = 0; entry < MaskOf(step).GetItemCount(); ++entry)
                m_undoManager->Add(static_cast<IMultiUndoItem*>(this));
    }
}
}
