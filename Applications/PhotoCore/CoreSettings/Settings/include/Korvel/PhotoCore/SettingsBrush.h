/*
 * Pairs the byte values a brush can leave in a mask with a reference-counted brush object, whose
 * three public numbers are set directly or go through a serializer.
 */
#pragma once

#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/RefCount.h>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
// The mask byte values that the engine's brushes paint.
struct BrushIndex
{
    static constexpr std::int32_t INDEX_SELECT_FOUND = 89;
    static constexpr std::int32_t INDEX_SELECT_FOREGROUND = 90;
    static constexpr std::int32_t INDEX_SELECT_BACKGROUND = 91;
    static constexpr std::int32_t INDEX_SELECT_REFINE_EDGE = 92;
    static constexpr std::int32_t INDEX_TRANSPARENT = 88;
    static constexpr std::int32_t INDEX_TEST = 255;
    // An alias, not a further mask value: a new brush starts at 90, and changing this changes that
    // start.
    static constexpr std::int32_t INDEX_DEFAULT = INDEX_SELECT_FOREGROUND;
};

// The parameters of the engine's painting brush.
class SettingsBrush : public RefCounted<IRefCountable>, public virtual PhotoUtil::ISerializable
{
public:
    // Defined out of class, so static initialisers in other source files must not rely on it being
    // constructed yet.
    static const std::string CLASS_ID; // "typeBrush"

    std::uint32_t smooth = 0;
    std::int32_t index = BrushIndex::INDEX_DEFAULT;
    // Stays zero until a caller or Deserialize sets it.
    std::uint32_t size = 0;

    const std::string& GetClassId() const override { return CLASS_ID; }
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};
}
