#include <Korvel/PhotoCore/HelperSettings.h>

namespace Korvel::PhotoCore
{
namespace
{
const std::string KEY_UNDO_SET = "keyEffectSettingsHelperUndoSet";
const std::string KEY_FRAME_INDEX = "tagEffectSettingsHelperFrameIndex";
const std::string KEY_APPLY_MODE = "tagEffectSettingsHelperApplyMode";
const std::string KEY_MAX_WIDTH = "tagEffectSettingsHelperMaxWidth";
const std::string KEY_MAX_HEIGHT = "tagEffectSettingsHelperMaxHeight";
}

HelperSettings::HelperSettings()
    : maskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                     Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))))
{
}

void HelperSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_UNDO_SET, undoSet);
    serializer->Set(KEY_FRAME_INDEX, frameIndex);
    serializer->Set(KEY_APPLY_MODE, applyMode);
    serializer->Set(KEY_MAX_WIDTH, maxWidth);
    serializer->Set(KEY_MAX_HEIGHT, maxHeight);
}

void HelperSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    undoSet = serializer->Get(KEY_UNDO_SET, undoSet);
    frameIndex = static_cast<std::uint32_t>(serializer->Get(KEY_FRAME_INDEX, static_cast<long long>(frameIndex)));
    applyMode = static_cast<std::int32_t>(serializer->Get(KEY_APPLY_MODE, static_cast<long long>(applyMode)));
    maxWidth = static_cast<std::uint32_t>(serializer->Get(KEY_MAX_WIDTH, static_cast<long long>(maxWidth)));
    maxHeight = static_cast<std::uint32_t>(serializer->Get(KEY_MAX_HEIGHT, static_cast<long long>(maxHeight)));
}
}
