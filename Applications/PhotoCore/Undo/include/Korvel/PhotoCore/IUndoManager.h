#pragma once

// The undo side of the photo core: participants with histories of their own, and the manager
// that groups their changes into user-visible steps.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>
#include <Korvel/PhotoCore/IToolsId.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
// What Reset goes back to; its content belongs to the undo storage.
struct ResetSettings;

// No index: no step, state or frame; as an index argument, the current one.
constexpr Index NO_INDEX = 0xFFFFFFFFu;

// Gathers the changes of several operations into one step and holds their events back until the
// step is complete.
class IUndoTransactionManager
{
public:
    virtual void TransactionStart() = 0;
    virtual void TransactionCommit() = 0;
    virtual void TransactionRollback() = 0;
    virtual void RegisterHandler(IDrawerEventHandler* handler) = 0;
    virtual void UnregisterHandler(IDrawerEventHandler* handler) = 0;
    virtual ~IUndoTransactionManager() = default;
};

// A participant of the undo manager: an object with a history of its own. The participants of
// one manager have distinct names.
class IMultiUndoItem
{
public:
    // One state back / forward in the participant's own history, where it can.
    virtual void MultiUndo() = 0;
    virtual void MultiRedo() = 0;
    virtual const std::string& GetMultiName() const = 0;
    // Drops the participant's own redo tail.
    virtual void Truncate() = 0;
    // The highest frame-store index its states up to the current one refer to, or NO_INDEX.
    virtual Index GetLastActiveFrameIndex() const = 0;
    virtual ~IMultiUndoItem() = default;
};

class ISavable
{
public:
    virtual bool IsSaved() const = 0;
    virtual void SetSaved(bool saved) = 0;
    virtual ~ISavable() = default;
};

class IPhotoCoreUndoBase : public virtual IRefCountable
{
public:
    virtual bool IsUndoEnabled() const = 0;
    virtual bool IsRedoEnabled() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Reset(const ResetSettings& settings) = 0;
    virtual IUndoTransactionManager* GetTransactionManager() = 0;
    virtual std::uint64_t GetCoreSize() const = 0;
};

class IUndoManager : public virtual IRefCountable,
                     public virtual IPhotoCoreUndoBase,
                     public virtual IToolsId,
                     public virtual PhotoUtil::ISerializable
{
public:
    using Ptr = boost::intrusive_ptr<IUndoManager>;

    // Makes the participant known by name, for reading a stored history; the first
    // registration of a name stays.
    virtual void SetAvailableItem(IMultiUndoItem* item) = 0;
    // Records that the participant has changed: a new step, or a part of the open transaction.
    virtual void Add(IMultiUndoItem* item) = 0;
    // Drops every redo tail: the manager's, the participants' and the frame store's.
    virtual void Truncate() = 0;
};
}
