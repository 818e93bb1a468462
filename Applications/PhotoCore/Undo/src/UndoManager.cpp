/*
 * Keeps a linear history of steps, where a step is a list of participants that changed together,
 * and moves a current index through it by calling MultiUndo or MultiRedo on them. Changes added
 * inside a transaction gather in m_pending and become one step at the outermost commit, or are
 * undone on rollback. Drawer events arrive through the Handle methods; apart from temporary frames
 * and the foreground they are collected in a batch, which Notify sends out once no transaction is
 * open. A stored history holds participant names, so participants have to be registered through
 * SetAvailableItem before Deserialize can find them.
 */
#include <Korvel/PhotoCore/UndoManager.h>

#include "DrawerEventBatch.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <Korvel/Core/ScopedFunctionCall.h>

#include <glog/logging.h>

#include <exception>
#include <utility>

namespace Korvel::PhotoCore
{
namespace SerializeNames::UndoManager
{
// Serialize writes these keys and Deserialize looks them up; a changed text no longer matches
// histories stored earlier.
const std::string INDEX = "Index";
const std::string STORAGE = "Storage";
const std::string ITEM_LIST = "ItemList";
const std::string ITEM = "Item";
}

namespace
{
namespace Keys = SerializeNames::UndoManager;

[[noreturn]] void ThrowBadHistory(const std::string& description)
{
    boost::throw_exception(AddStack(PhotoCoreException(description)), BOOST_CURRENT_LOCATION);
}
}

UndoManager::UndoManager(FrameStorage& frameStorage)
    : ToolsId(IToolsId::NONE), m_frameStorage(frameStorage), m_collected(std::make_unique<DrawerEventBatch>())
{
}

// Defined here because deleting m_collected needs the complete DrawerEventBatch type.
UndoManager::~UndoManager() = default;

IUndoManager::Ptr UndoManager::Create(FrameStorage& frameStorage)
{
    return IUndoManager::Ptr(new UndoManager(frameStorage));
}

long UndoManager::AddRef() const
{
    return m_refCount.AddRef();
}

long UndoManager::GetRefCount() const
{
    return m_refCount.GetRefCount();
}

long UndoManager::Release() const
{
    // The count is copied to a local first, because m_refCount is gone once the object has deleted
    // itself.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

bool UndoManager::IsUndoEnabled() const
{
    // The step at index 0 is the floor of the history: with three steps at index 2, two undos lead
    // to index 0 and a third does nothing.
    return m_currentIndex != NO_INDEX && m_currentIndex != 0 && m_currentIndex < m_steps.size();
}

bool UndoManager::IsRedoEnabled() const
{
    // NO_INDEX with steps present means that none is applied, so the first can be redone. It is
    // tested before the addition, which would not give a usable position for it.
    return !m_steps.empty() && (m_currentIndex == NO_INDEX || m_currentIndex + 1 < m_steps.size());
}

void UndoManager::Move(const Step& step, bool undo)
{
    // Undo goes newest first, redo oldest first; a failure moves the others back the other way.
    const std::size_t count = step.size();
    // Counts the participants that moved without throwing, so the one that failed is not moved
    // back. Undoing {A, B, C} with A failing leaves moved at 2, and the handler redoes B, then C.
    std::size_t moved = 0;
    try
    {
        for (; moved < count; ++moved)
        {
            if (undo)
                step[count - 1 - moved]->MultiUndo();
            else
                step[moved]->MultiRedo();
        }
    }
    catch (...)
    {
        while (moved-- > 0)
        {
            // A failure while moving back is logged and swallowed, so the remaining participants
            // still get their turn and the caller receives the original exception.
            try
            {
                if (undo)
                    step[count - 1 - moved]->MultiRedo();
                else
                    step[moved]->MultiUndo();
            }
            catch (...)
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": a participant cannot be moved back: "
                           << boost::current_exception_diagnostic_information();
            }
        }
        throw;
    }
}

// Brackets an undo or redo so that events and added changes wait until it has finished. The
// closing part runs on an exception as well, so the depth is restored and the handlers hear what
// was collected.
Core::ScopedFunctionCall UndoManager::ImplicitTransaction()
{
    return Core::ScopedFunctionCall([this] { ++m_implicitDepth; },
                                    [this] {
                                        // A change added meanwhile, outside any transaction, is
                                        // a step of its own after the undo or redo.
                                        if (--m_implicitDepth == 0 && m_transactionDepth == 0 && !m_pending.empty())
                                        {
                                            // m_pending is emptied before the step is recorded. By
                                            // now the index has moved: an undo from index 2 leaves
                                            // 1, and the added change then cuts the redo tail and
                                            // becomes step 2.
                                            Step added;
                                            added.swap(m_pending);
                                            AppendStep(std::move(added));
                                        }
                                        Notify();
                                    });
}

void UndoManager::Undo()
{
    if (!IsUndoEnabled())
        return;
    const Core::ScopedFunctionCall transaction = ImplicitTransaction();
    // Works on a copy, so the list being walked stays intact even if a participant's call leads
    // back here and changes m_steps.
    const Step step = m_steps[m_currentIndex];
    Move(step, true);
    // The index moves after the participants have; if Move throws, it still names the step that is
    // applied.
    --m_currentIndex;
    // Collected here and sent when the transaction object goes out of scope, so handlers see the
    // new index.
    HandleUndo(DrawerEventUndo{KORVEL_DRAWER_EVENT_ORIGIN});
}

void UndoManager::Redo()
{
    if (!IsRedoEnabled())
        return;
    const Core::ScopedFunctionCall transaction = ImplicitTransaction();
    // From NO_INDEX this has to come out as 0, the first step, so NO_INDEX must be the value just
    // before 0 in Index arithmetic.
    const Index next = m_currentIndex + 1;
    const Step step = m_steps[next];
    Move(step, false);
    m_currentIndex = next;
    HandleUndo(DrawerEventUndo{KORVEL_DRAWER_EVENT_ORIGIN});
}

void UndoManager::Reset(const ResetSettings&)
{
}

IUndoTransactionManager* UndoManager::GetTransactionManager()
{
    return this;
}

std::uint64_t UndoManager::GetCoreSize() const
{
    return 0;
}

void UndoManager::SetAvailableItem(IMultiUndoItem* item)
{
    // The first item registered under a name keeps it; a later one with the same name is ignored.
    // The map holds a plain pointer and does not extend the item's life.
    if (item)
        m_availableItems.emplace(item->GetMultiName(), item);
}

void UndoManager::AppendStep(Step step)
{
    // Cuts the redo tail before storing. With five steps and index 2, steps 3 and 4 go, the new
    // step lands at 3 and becomes current. At NO_INDEX the whole list is dropped.
    m_steps.resize(m_currentIndex == NO_INDEX ? 0 : m_currentIndex + 1);
    m_steps.push_back(std::move(step));
    m_currentIndex = static_cast<Index>(m_steps.size() - 1);
}

// Searches by pointer rather than name, so an item that was refused because its name was taken
// does not remove the entry of the other one. Steps already recorded keep their pointers.
void UndoManager::ForgetAvailableItem(const IMultiUndoItem* item)
{
    for (auto entry = m_availableItems.begin(); entry != m_availableItems.end(); ++entry)
        if (entry->second == item)
        {
            m_availableItems.erase(entry);
            return;
        }
}

void UndoManager::Add(IMultiUndoItem* item)
{
    // Inside a transaction the item joins the future step and m_steps stays as it is; outside, it
    // becomes a step of its own.
    if (InTransaction())
    {
        m_pending.push_back(item);
        HandleUndo(DrawerEventUndo{KORVEL_DRAWER_EVENT_ORIGIN});
        return;
    }
    AppendStep({item});
    HandleUndo(DrawerEventUndo{KORVEL_DRAWER_EVENT_ORIGIN});
}

// Discards the redo tail together with the frames that only it could need. Participants are
// truncated first and asked for their last frame afterwards, so the answer reflects what they
// still hold.
void UndoManager::Truncate()
{
    if (m_steps.empty())
        return;
    // Keyed by name, so a participant found in several steps is handled once. Pending items count
    // as active because their step is not recorded yet.
    std::map<std::string, IMultiUndoItem*> active;
    std::map<std::string, IMultiUndoItem*> all;
    for (IMultiUndoItem* item : m_pending)
        active.emplace(item->GetMultiName(), item);
    for (std::size_t index = 0; index < m_steps.size(); ++index)
        for (IMultiUndoItem* item : m_steps[index])
        {
            all.emplace(item->GetMultiName(), item);
            if (m_currentIndex != NO_INDEX && index <= m_currentIndex)
                active.emplace(item->GetMultiName(), item);
        }
    for (const auto& [name, item] : all)
        item->Truncate();
    Index lastFrame = NO_INDEX;
    for (const auto& [name, item] : active)
        lastFrame = MaxIndex(lastFrame, item->GetLastActiveFrameIndex());
    // Frames up to and including lastFrame stay: answers of 4 and 7 give Truncate(8). If no active
    // participant uses a frame, the storage is left untouched.
    if (lastFrame != NO_INDEX)
        m_frameStorage.Truncate(lastFrame + 1);
    m_steps.resize(m_currentIndex == NO_INDEX ? 0 : m_currentIndex + 1);
}

void UndoManager::TransactionStart()
{
    // Nested starts just raise the depth; the outermost one resets the state.
    if (m_transactionDepth++ > 0)
        return;
    m_pending.clear();
    m_rolledBack = false;
    // Inside Undo or Redo the events collected so far are theirs and stay.
    if (m_implicitDepth == 0)
        ResetTransactionInfo();
}

void UndoManager::TransactionCommit()
{
    // An inner commit records nothing. Its changes stay in m_pending for the outermost commit,
    // which turns them into a single step.
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    Step step;
    step.swap(m_pending);
    if (std::exchange(m_rolledBack, false))
    {
        // What was added after the rollback goes too, and nothing is recorded.
        EndRolledBack(step);
        return;
    }
    // What happened inside goes out now, whether or not the transaction stored a step.
    if (!step.empty())
        AppendStep(std::move(step));
    // Comes after AppendStep, so handlers that ask whether undo is possible see the new step.
    Notify();
}

void UndoManager::TransactionRollback()
{
    if (m_transactionDepth == 0)
        return;
    Step pending;
    // The list is taken out before participants run, so whatever they add while being undone does
    // not alter the list being walked.
    pending.swap(m_pending);
    if (--m_transactionDepth > 0)
    {
        // Nested transactions share m_pending, so an inner rollback also undoes what the outer
        // ones added so far. The flag then keeps the outermost commit from recording a partial
        // step.
        m_rolledBack = true;
        RollBack(pending);
    }
    else if (std::exchange(m_rolledBack, false))
    {
        EndRolledBack(pending);
    }
    else
    {
        RollBack(pending);
    }
}

void UndoManager::EndRolledBack(const Step& pending)
{
    // The handlers hear now of the changes an inner rollback made.
    try
    {
        RollBack(pending);
    }
    catch (...)
    {
        Notify();
        throw;
    }
    Notify();
}

// Unlike Move, it carries on past a failure: if C of {A, B, C} throws, B and A are still undone,
// and C's exception is rethrown at the end. Later exceptions are just logged.
void UndoManager::RollBack(const Step& pending)
{
    std::exception_ptr first;
    for (auto item = pending.rbegin(); item != pending.rend(); ++item)
    {
        try
        {
            (*item)->MultiUndo();
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": a participant cannot be rolled back: "
                       << boost::current_exception_diagnostic_information();
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void UndoManager::RegisterHandler(IDrawerEventHandler* handler)
{
    RegisterEventHandler(handler);
}

void UndoManager::UnregisterHandler(IDrawerEventHandler* handler)
{
    UnregisterEventHandler(handler);
}

void UndoManager::HandleUndo(const DrawerEventUndo& event)
{
    m_collected->Collect(event);
    Notify();
}

void UndoManager::HandleFrame(const DrawerEventFrame& event)
{
    m_collected->Collect(event);
    Notify();
}

void UndoManager::HandleChangeToSave(const DrawerEventChangeToSave& event)
{
    m_collected->Collect(event);
    Notify();
}

void UndoManager::HandleFrameTemporary(const DrawerEventFrameTemporary& event)
{
    // Bypasses the batch, so it goes out even inside a transaction and ahead of events still
    // collected.
    PerformAll(&IDrawerEventHandler::HandleFrameTemporary, event);
}

void UndoManager::HandleForeground(const DrawerEventForeground& event)
{
    PerformAll(&IDrawerEventHandler::HandleForeground, event);
}

void UndoManager::HandleToolIdChange(const DrawerEventToolIdChange& event)
{
    // Collect tells whether the change is worth sending; the other collected events ignore its
    // answer.
    if (m_collected->Collect(event))
        Notify();
}

void UndoManager::HandleChangeShapeItem(const DrawerEventShapeItem& event)
{
    m_collected->Collect(event);
    Notify();
}

void UndoManager::Notify()
{
    // A handler that causes new events comes back here during delivery and returns at once; the
    // loop below picks those events up afterwards, without recursion.
    if (InTransaction() || m_delivering)
        return;
    m_delivering = true;
    const Core::ScopedFunctionCall done([this] { m_delivering = false; });
    // The transaction test is repeated for every batch because a handler may have opened one. The
    // rest then waits for its end.
    while (!InTransaction() && !m_collected->IsEmpty())
    {
        auto batch = std::make_unique<DrawerEventBatch>();
        // The swap gives new events a fresh batch while this one is delivered. If delivery throws,
        // the taken batch is dropped and m_delivering is cleared.
        batch.swap(m_collected);
        batch->DeliverTo(*this);
    }
}

void UndoManager::ResetTransactionInfo()
{
    m_collected = std::make_unique<DrawerEventBatch>();
}

void UndoManager::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    ToolsId::Serialize(serializer);
    serializer->Set(Keys::INDEX, static_cast<long long>(m_currentIndex));
    auto storage = serializer->SetCollection(Keys::STORAGE);
    for (const Step& step : m_steps)
    {
        auto list = storage->AddItem()->SetCollection(Keys::ITEM_LIST);
        // The step keeps just the names of its participants; their own content is not written
        // here.
        for (const IMultiUndoItem* item : step)
            list->Set(Keys::ITEM, item->GetMultiName());
    }
}

void UndoManager::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    if (!serializer)
        return;
    // Everything is read and checked before anything changes.
    ToolsId tool(IToolsId::NONE);
    // A local copy starts from the current tool and takes the stored one, so a failure further
    // down leaves this object's tool alone.
    tool.SetCurrentTool(static_cast<const IToolsId&>(*this));
    tool.Deserialize(serializer);

    std::vector<Step> stored;
    if (const auto storage = serializer->GetCollection(Keys::STORAGE))
    {
        for (std::uint64_t index = 0; index < storage->Count(); ++index)
        {
            Step step;
            if (const auto list = (*storage)[index]->GetCollection(Keys::ITEM_LIST))
            {
                for (std::uint64_t position = 0; position < list->Count(); ++position)
                {
                    const std::string name = (*list)[position]->Get(Keys::ITEM, std::string());
                    const auto found = m_availableItems.find(name);
                    if (found == m_availableItems.end())
                        ThrowBadHistory("Stored undo step names the unknown participant \"" + name + "\"");
                    step.push_back(found->second);
                }
            }
            stored.push_back(std::move(step));
        }
    }
    // Storing a step cuts the redo tail first, as a new step does.
    std::size_t appended = 0;
    // Empty steps are not counted, matching the loop below that skips them. With five steps at
    // index 2 and two stored ones, kept is 3, count is 5 and the default index 4. With nothing to
    // append, the redo tail survives.
    for (const Step& step : stored)
        appended += step.empty() ? 0 : 1;
    const std::size_t kept = m_currentIndex == NO_INDEX ? 0 : m_currentIndex + 1;
    const std::size_t count = appended == 0 ? m_steps.size() : kept + appended;
    Index index = appended == 0 ? m_currentIndex : static_cast<Index>(count - 1);
    if (serializer->Exists(Keys::INDEX))
    {
        index = static_cast<Index>(serializer->Get(Keys::INDEX, static_cast<long long>(NO_INDEX)));
        // The stored index is a position in the resulting list, so a count of 5 admits 0 to 4. An
        // empty history admits just NO_INDEX.
        if (count == 0 ? index != NO_INDEX : index >= count)
            ThrowBadHistory("Stored undo index " + std::to_string(index) + " lies outside the "
                            + std::to_string(count) + " steps");
    }

    ToolsId::SetCurrentTool(static_cast<const IToolsId&>(tool));
    for (Step& step : stored)
    {
        if (step.empty())
            continue;
        AppendStep(std::move(step));
        HandleUndo(DrawerEventUndo{KORVEL_DRAWER_EVENT_ORIGIN});
    }
    // Set last, because AppendStep moves the index to the newest step every time.
    m_currentIndex = index;
}
}
