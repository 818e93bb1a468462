#pragma once

// One stored shape with its history of states. State 0 is the hidden, saved shape from before it
// was drawn; undoing the creation goes back to it. Undo and redo raise the shape, save-state and
// tool events on the item's own list.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/TUndoImpl.h>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
class ShapeUndoItem : public TUndoImplTop<ShapeInfo, void*>,
                      public virtual DrawerEventHandlerList,
                      public virtual IMultiUndoItem,
                      public virtual ISavable
{
public:
    // Named after the shape's index, with the two states of a new shape.
    ShapeUndoItem(FrameStorage* frameStorage, const ShapeInfo& shape);
    // No states: for reading a stored history.
    ShapeUndoItem(FrameStorage* frameStorage, const std::string& name);

    // "Item_00000007" for index 7.
    static std::string MakeName(std::int32_t index);

    // Adds the shape (shared) after the current state. A hidden, unsaved shape that was never
    // saved since it was last shown leaves no unsaved change behind.
    bool Push(const ShapeInfo& shape) override;
    void UndoImpl() override;
    void RedoImpl() override;

    bool IsVisible() const;
    const ShapeInfo& GetCurrentShape() const;

    void MultiUndo() override;
    void MultiRedo() override;
    const std::string& GetMultiName() const override { return m_name; }
    void Truncate() override;
    Index GetLastActiveFrameIndex() const override;

    bool IsSaved() const override;
    // Puts a copy with the flag in place of the current shape: holders of the old one see no change.
    void SetSaved(bool saved) override;

private:
    bool WasSaved() const;
    void RaiseMoved(IDrawerEventHandler::EventFrameReason reason, IToolsId::Value tool);

    std::string m_name;
};
}
