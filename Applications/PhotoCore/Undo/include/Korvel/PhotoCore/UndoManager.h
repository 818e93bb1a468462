#pragma once

// The one undo history of the undo storage. A step is the ordered list of participants that
// changed in one user-visible operation; undo asks them newest first to go back one state of
// their own, redo oldest first to go forward. The manager is also the hub of the drawer events:
// what the participants raise during an operation reaches the registered handlers as one merged
// batch when the operation is complete.
//
// Transactions nest: a start inside an open transaction joins it, and only the outermost commit
// records one step. A rollback at any depth rolls back the whole outermost transaction: what was
// pending is undone at once, what is added after it is undone when the outermost transaction
// ends, and no step is recorded. Undo and Redo hold their events back in a transaction of their
// own, which leaves an open one open.
//
// Used on one thread. Participants and handlers are not owned.

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ToolsId.h>

#include <Korvel/Core/ScopedFunctionCall.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
class DrawerEventBatch;

namespace SerializeNames::UndoManager
{
extern const std::string INDEX;     // "Index"
extern const std::string STORAGE;   // "Storage"
extern const std::string ITEM_LIST; // "ItemList"
extern const std::string ITEM;      // "Item"
}

class UndoManager : public virtual IUndoManager,
                    public virtual IUndoTransactionManager,
                    public virtual DrawerEventHandlerList,
                    public virtual IDrawerEventHandler,
                    public ToolsId
{
public:
    static IUndoManager::Ptr Create(FrameStorage& frameStorage);
    ~UndoManager() override;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Appends the stored steps after the current one (a redo tail goes when a step is stored) and
    // sets the stored index (without one: the last stored step). A participant name that
    // SetAvailableItem did not register, or an index outside the steps, throws PhotoCoreException
    // and changes nothing.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    // False without a step to undo (step 0 is the base and is never undone) / to redo.
    bool IsUndoEnabled() const override;
    bool IsRedoEnabled() const override;
    // Do nothing unless enabled. A participant that throws: the ones already moved are moved
    // back, the index stays, the collected events are delivered and the exception passes on.
    void Undo() override;
    void Redo() override;
    void Reset(const ResetSettings& settings) override;
    IUndoTransactionManager* GetTransactionManager() override;
    std::uint64_t GetCoreSize() const override;
    void SetAvailableItem(IMultiUndoItem* item) override;
    // Forgets the participant's registration (the participant goes away).
    void ForgetAvailableItem(const IMultiUndoItem* item);
    void Add(IMultiUndoItem* item) override;
    void Truncate() override;

    void TransactionStart() override;
    // Outside a transaction these do nothing. Participants that throw while a rollback undoes
    // them are passed over; the first exception passes on once every one was asked.
    void TransactionCommit() override;
    void TransactionRollback() override;
    void RegisterHandler(IDrawerEventHandler* handler) override;
    void UnregisterHandler(IDrawerEventHandler* handler) override;

    void HandleUndo(const DrawerEventUndo& event) override;
    void HandleFrame(const DrawerEventFrame& event) override;
    void HandleChangeToSave(const DrawerEventChangeToSave& event) override;
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override;
    void HandleForeground(const DrawerEventForeground& event) override;
    void HandleToolIdChange(const DrawerEventToolIdChange& event) override;
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override;

private:
    using Step = std::vector<IMultiUndoItem*>;

    explicit UndoManager(FrameStorage& frameStorage);

    // Appends a step and makes it current; the redo tail goes.
    void AppendStep(Step step);
    // Delivers what was collected, outside a transaction. Events that handlers cause meanwhile
    // go out in the next batch, after the current one.
    void Notify();
    void ResetTransactionInfo();
    // Holds the events of Undo and Redo back until the scope ends, and delivers them then, also
    // when a participant throws.
    Core::ScopedFunctionCall ImplicitTransaction();
    void Move(const Step& step, bool undo);
    bool InTransaction() const { return m_transactionDepth > 0 || m_implicitDepth > 0; }
    // Undoes the participants newest first, also past one that throws.
    static void RollBack(const Step& pending);
    // The end of an outermost transaction that was rolled back inside: rolls back what was added
    // since and delivers what was collected.
    void EndRolledBack(const Step& pending);

    mutable RefCountImpl m_refCount;
    FrameStorage& m_frameStorage;
    Index m_currentIndex = NO_INDEX;
    std::vector<Step> m_steps;
    std::map<std::string, IMultiUndoItem*> m_availableItems;
    // Open transactions: the caller's, and those of Undo and Redo.
    unsigned m_transactionDepth = 0;
    unsigned m_implicitDepth = 0;
    // A rollback happened inside the open outermost transaction.
    bool m_rolledBack = false;
    bool m_delivering = false;
    Step m_pending;
    std::unique_ptr<DrawerEventBatch> m_collected;
};
}
