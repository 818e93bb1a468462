#include <Korvel/PhotoCore/MaskInfo.h>

namespace Korvel::PhotoCore
{
namespace
{
const std::string KEY_LEFT = "Left";
const std::string KEY_RIGHT = "Right";
const std::string KEY_TOP = "Top";
const std::string KEY_BOTTOM = "Bottom";
const std::string KEY_INFO_EX = "InfoEx";
const std::string KEY_PAINTER = "Painter";
const std::string KEY_BLENDER = "Blender";

std::uint32_t GetBound(const PhotoUtil::ISerializer& serializer, const std::string& key, std::uint32_t current)
{
    return static_cast<std::uint32_t>(serializer.Get(key, static_cast<long long>(current)));
}
}

MaskInfo::MaskInfoEx::MaskInfoEx(const Blender::IBlender::Initializer& initializer) : initializer(initializer) {}

MaskInfo::MaskInfoEx::MaskInfoEx(ISettingsPainter::ConstPtr painterSettings,
                                 const Blender::IBlender::Initializer& initializer)
    : painterSettings(std::move(painterSettings)), initializer(initializer)
{
}

void MaskInfo::MaskInfoEx::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    if (painterSettings)
        serializer->Set(KEY_PAINTER, *painterSettings);
    serializer->Set(KEY_BLENDER, initializer);
}

void MaskInfo::MaskInfoEx::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    if (const auto painter = serializer->GetItem(KEY_PAINTER))
    {
        ISettingsPainter::Ptr created = ISettingsPainter::CreatePainterSettings(painter->GetClassId());
        created->Deserialize(painter);
        painterSettings = created;
    }
    serializer->Get(KEY_BLENDER, initializer);
}

MaskInfo::MaskInfo(const Proc::CropInfo& bounds, const MaskInfoEx& extension) : bounds(bounds), extension(extension) {}

void MaskInfo::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_LEFT, bounds.left);
    serializer->Set(KEY_RIGHT, bounds.right);
    serializer->Set(KEY_TOP, bounds.top);
    serializer->Set(KEY_BOTTOM, bounds.bottom);
    serializer->Set(KEY_INFO_EX, extension);
}

void MaskInfo::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    bounds.left = GetBound(*serializer, KEY_LEFT, bounds.left);
    bounds.right = GetBound(*serializer, KEY_RIGHT, bounds.right);
    bounds.top = GetBound(*serializer, KEY_TOP, bounds.top);
    bounds.bottom = GetBound(*serializer, KEY_BOTTOM, bounds.bottom);
    serializer->Get(KEY_INFO_EX, extension);
}
}
