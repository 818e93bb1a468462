#pragma once

#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
// The apply parameters that every effect's settings carry. Copies share the mask frame and the
// mask info's painter settings.
class HelperSettings : public virtual PhotoUtil::ISerializable
{
public:
    // Bits of the apply mode: how the engine runs the effect of a step.
    enum ApplySettings : std::int32_t
    {
        // The result becomes a new selection mask instead of a new frame.
        APPLY_TO_MASK = 0x01,
        // The effect runs a second time on a copy of the current selection mask.
        APPLY_WITH_MASK = 0x02,
        // The run's mask is replaced by the current selection mask, without running the effect on it.
        APPLY_CURRENT_MASK = 0x04,
        // The effect is not run at all.
        APPLY_SKIP = 0x08,
        // The alpha plane is not kept aside and restored.
        APPLY_ALPHA_STOP = 0x10,
    };

    HelperSettings();

    bool undoSet = false;
    std::uint32_t frameIndex = 0xFFFFFFFFu;
    std::int32_t applyMode = 0;
    // The selection the effect is restricted to; not serialised.
    boost::intrusive_ptr<Proc::IDataVideo> maskFrame;
    // Not serialised.
    MaskInfo maskInfo;
    std::uint32_t maxWidth = 0xFFFFFFFFu;
    std::uint32_t maxHeight = 0xFFFFFFFFu;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};
}
