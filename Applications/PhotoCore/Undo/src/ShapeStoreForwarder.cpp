#include <Korvel/PhotoCore/ShapeStoreForwarder.h>

namespace Korvel::PhotoCore
{
void ShapeStoreForwarder::RemoveShapeAll(ShapeType mask)
{
    ShapeStore().RemoveShapeAll(mask);
}

Index ShapeStoreForwarder::GetShapeItemCount(ShapeType mask) const
{
    return ShapeStore().GetShapeItemCount(mask);
}

Index ShapeStoreForwarder::GetShapeActiveItemCount(ShapeType mask) const
{
    return ShapeStore().GetShapeActiveItemCount(mask);
}

std::vector<ShapeInfo> ShapeStoreForwarder::GetShapeItems(ShapeType mask) const
{
    return ShapeStore().GetShapeItems(mask);
}

std::vector<ShapeInfo> ShapeStoreForwarder::GetShapeActiveItems(ShapeType mask) const
{
    return ShapeStore().GetShapeActiveItems(mask);
}

const ShapeInfo& ShapeStoreForwarder::GetShapeItemInfo(Index item, Index state) const
{
    return ShapeStore().GetShapeItemInfo(item, state);
}

ShapeStoreForwarder::FramePtr ShapeStoreForwarder::GetShapeItemVideo(Index item, Index state) const
{
    return ShapeStore().GetShapeItemVideo(item, state);
}

Index ShapeStoreForwarder::GetShapeItemVideoIndex(Index item, Index state) const
{
    return ShapeStore().GetShapeItemVideoIndex(item, state);
}
}
