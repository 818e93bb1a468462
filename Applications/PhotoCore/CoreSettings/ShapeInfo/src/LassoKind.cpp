/*
 * Compares, stores, reads and resets a selection made of lassos, which in turn hold points.
 * Writing and reading walk the same two nested collections, so a change to one loop needs its twin
 * in the other. Reading adds to the lassos already held, and Reset is what empties them.
 */
#include <Korvel/PhotoCore/ShapeKinds.h>

#include "ShapeSerializeHelpers.h"

namespace Korvel::PhotoCore::LassoInfoDetails
{
using namespace ShapeSerialize;
namespace Keys = SerializeNames::RenderingTypeLassoInfo;

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && activeLasso == other.activeLasso
           && activePoint == other.activePoint && lassos == other.lassos;
}

void RenderingType::Serialize(const SerializerPtr& serializer) const
{
    RenderingTypeBase::Serialize(serializer);
    WriteInt(serializer, Keys::ACTIVE_LASSO, activeLasso);
    WriteInt(serializer, Keys::ACTIVE_POINT, activePoint);
    const auto items = serializer->SetCollection(Keys::LASSO_ITEMS);
    for (const Lasso& lasso : lassos)
    {
        // An element is added even for a lasso without points, so the lassos keep their places in
        // the list and activeLasso stays right.
        const auto element = items->AddItem();
        element->Set(Keys::LASSO_IS_MINUS, lasso.isMinus);
        const auto points = element->SetCollection(Keys::POINTS);
        for (const Point& point : lasso.points)
        {
            const auto stored = points->AddItem();
            WriteInt(stored, SerializeNames::PositionType::POSITION_X, point.x);
            WriteInt(stored, SerializeNames::PositionType::POSITION_Y, point.y);
            stored->Set(Keys::IS_BUTTON, point.isButton);
        }
    }
}

void RenderingType::Deserialize(const ConstSerializerPtr& serializer)
{
    RenderingTypeBase::Deserialize(serializer);
    ReadInt(serializer, Keys::ACTIVE_LASSO, activeLasso);
    ReadInt(serializer, Keys::ACTIVE_POINT, activePoint);
    const auto items = serializer->GetCollection(Keys::LASSO_ITEMS);
    // Without a collection the lassos held so far stay, though the active indexes have been read
    // by then.
    if (!items)
        return;
    for (std::uint64_t i = 0; i < items->Count(); ++i)
    {
        const ConstSerializerPtr element = (*items)[i];
        Lasso lasso;
        lasso.isMinus = element->Get(Keys::LASSO_IS_MINUS, false);
        // A missing point list gives a lasso with no points, which is still appended so that later
        // ones keep their indexes.
        if (const auto points = element->GetCollection(Keys::POINTS))
        {
            for (std::uint64_t j = 0; j < points->Count(); ++j)
            {
                const ConstSerializerPtr stored = (*points)[j];
                Point point;
                ReadInt(stored, SerializeNames::PositionType::POSITION_X, point.x);
                ReadInt(stored, SerializeNames::PositionType::POSITION_Y, point.y);
                Read(stored, Keys::IS_BUTTON, point.isButton);
                lasso.points.push_back(point);
            }
        }
        lassos.push_back(std::move(lasso));
    }
}

void RenderingType::Reset()
{
    // Cleared together with the list, or the indexes would refer to lassos that are gone.
    activeLasso = -1;
    activePoint = -1;
    lassos.clear();
    RenderingTypeBase::Reset();
}
}
