#pragma once

// The shape history: every annotation shape drawn on the picture, each as an item with its own
// history of states. A new shape gets the next index and a z-value above every visible shape;
// every change but an overwrite becomes one undo step of the undo manager. The events of the items
// and of the store go to the handlers of the store's own list.

#include <Korvel/PhotoCore/DrawableItemHandler.h>
#include <Korvel/PhotoCore/DrawerEventForwarder.h>
#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeUndoItem.h>

#include <Korvel/PhotoUtil/ISerializer.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::ShapeUndo
{
extern const std::string SHAPE_ITEMS;     // "Items"
extern const std::string SHAPE_ITEM_NAME; // "Name"
extern const std::string SHAPE_ITEM_DATA; // "Data"
}

class ShapeUndo : public virtual IPhotoCoreShape,
                  public virtual DrawerEventForwarder,
                  public virtual PhotoUtil::ISerializable,
                  public virtual ISavable,
                  private DrawableItemHandler
{
public:
    ShapeUndo(FrameStorage* frameStorage, IUndoManager::Ptr undoManager);
    ~ShapeUndo() override;
    ShapeUndo(const ShapeUndo&) = delete;
    ShapeUndo& operator=(const ShapeUndo&) = delete;

    // The index of an existing shape must name an item, else std::out_of_range and nothing changes.
    void SetShape(const ShapeInfo& shape, const FramePtr& frame) override;
    void SetShapes(const std::vector<ShapeInfo>& shapes) override;
    void OverwriteShape(const ShapeInfo& shape) override;
    void RemoveShapeAll(ShapeType mask) override;
    Index GetShapeItemCount(ShapeType mask) const override;
    Index GetShapeActiveItemCount(ShapeType mask) const override;
    std::vector<ShapeInfo> GetShapeItems(ShapeType mask) const override;
    std::vector<ShapeInfo> GetShapeActiveItems(ShapeType mask) const override;
    const ShapeInfo& GetShapeItemInfo(Index item, Index state) const override;
    Conf::FrameInfo GetVideoInfo(Index item) const override;
    FramePtr GetShapeItemVideo(Index item, Index state) const override;
    Index GetShapeItemVideoIndex(Index item, Index state) const override;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Appends the stored items after the present ones. A stored item without states, with a state
    // without a shape, or with a name that another item has, throws PhotoCoreException and
    // nothing is appended.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // True when every item is saved (also with no item); SetSaved sets every item.
    bool IsSaved() const override;
    void SetSaved(bool saved) override;

    // Removes the items after the first `count` (those of a document that was refused) and
    // returns them, for the undo manager to forget.
    std::vector<std::shared_ptr<ShapeUndoItem>> TakeItemsFrom(Index count);

    double GenerateNewZValue() const;
    // Removes every visible shape of the kinds (Remove with the flag), one undo step each.
    void RemoveShapes(ShapeType mask, bool clearTool);

private:
    ShapeUndoItem& ItemAt(Index item) const;
    static bool IsOfKind(const ShapeInfo& shape, ShapeType mask);
    // Runs the body inside one transaction of the undo manager, committed also when it throws.
    template <class Body>
    void InTransaction(Body body);
    void RaiseStored(const ShapeInfo& shape);

    FrameStorage* m_frameStorage;
    IUndoManager::Ptr m_undoManager;
    std::vector<std::shared_ptr<ShapeUndoItem>> m_items;
};
}
