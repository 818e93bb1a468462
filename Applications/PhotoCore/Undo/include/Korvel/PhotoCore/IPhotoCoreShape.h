#pragma once

// The store of drawn annotation shapes: every shape ever drawn on the picture, each with its own
// history of states. Removing a shape stores a hidden state; nothing is ever deleted.

#include <Korvel/PhotoCore/DrawableItemHandler.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <Korvel/Index.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::PhotoCore
{
class IPhotoCoreShape : public virtual IDrawableItemHandler, public virtual IPhotoCoreVideoInfoProvider
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    // A shape with a negative index is new; otherwise it is a new state of the item at its index.
    virtual void SetShape(const ShapeInfo& shape, const FramePtr& frame) = 0;
    // All of them as one undo step.
    virtual void SetShapes(const std::vector<ShapeInfo>& shapes) = 0;
    // Replaces the current state of the item at the shape's index, with no undo step.
    virtual void OverwriteShape(const ShapeInfo& shape) = 0;
    // Hides every visible shape of the kinds, as one undo step.
    virtual void RemoveShapeAll(ShapeType mask) = 0;
    virtual Index GetShapeItemCount(ShapeType mask) const = 0;
    virtual Index GetShapeActiveItemCount(ShapeType mask) const = 0;
    // The current shapes, sharing the stored ones, in index order.
    virtual std::vector<ShapeInfo> GetShapeItems(ShapeType mask) const = 0;
    virtual std::vector<ShapeInfo> GetShapeActiveItems(ShapeType mask) const = 0;
    // Item and state indexes must exist (NO_INDEX as state: the current one); others throw
    // std::out_of_range.
    virtual const ShapeInfo& GetShapeItemInfo(Index item, Index state) const = 0;
    virtual FramePtr GetShapeItemVideo(Index item, Index state) const = 0;
    virtual Index GetShapeItemVideoIndex(Index item, Index state) const = 0;
};
}
