#pragma once

// The shape operations that an owner of a shape store passes on unchanged: removing shapes and
// every query. The undo storage (over its shape history) and the engine (over its undo storage)
// both offer the shape store's interface; each names its store and writes the three operations
// that store shapes itself, since each adds its own step around them (the memory check, the
// engine's current tool id).

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

namespace Korvel::PhotoCore
{
class ShapeStoreForwarder : public virtual IPhotoCoreShape
{
public:
    void RemoveShapeAll(ShapeType mask) override;
    Index GetShapeItemCount(ShapeType mask) const override;
    Index GetShapeActiveItemCount(ShapeType mask) const override;
    std::vector<ShapeInfo> GetShapeItems(ShapeType mask) const override;
    std::vector<ShapeInfo> GetShapeActiveItems(ShapeType mask) const override;
    const ShapeInfo& GetShapeItemInfo(Index item, Index state) const override;
    FramePtr GetShapeItemVideo(Index item, Index state) const override;
    Index GetShapeItemVideoIndex(Index item, Index state) const override;

protected:
    // The store the operations go to; it lives as long as its owner.
    virtual IPhotoCoreShape& ShapeStore() = 0;
    virtual const IPhotoCoreShape& ShapeStore() const = 0;
};
}
