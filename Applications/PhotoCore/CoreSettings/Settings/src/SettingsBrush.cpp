/*
 * Stores the three brush values under fixed keys and reads them back, keeping the held value as
 * the fallback for an absent key.
 */
#include <Korvel/PhotoCore/SettingsBrush.h>

namespace Korvel::PhotoCore
{
namespace
{
const std::string KEY_SMOOTH = "brushSmooth";
const std::string KEY_INDEX = "brushIndex";
const std::string KEY_SIZE = "brushSize";
}

void SettingsBrush::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_SMOOTH, smooth);
    serializer->Set(KEY_INDEX, index);
    serializer->Set(KEY_SIZE, size);
}

void SettingsBrush::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    // Integers are read as long long and narrowed to the field's own 32-bit type.
    smooth = static_cast<std::uint32_t>(serializer->Get(KEY_SMOOTH, static_cast<long long>(smooth)));
    index = static_cast<std::int32_t>(serializer->Get(KEY_INDEX, static_cast<long long>(index)));
    size = static_cast<std::uint32_t>(serializer->Get(KEY_SIZE, static_cast<long long>(size)));
}
}
