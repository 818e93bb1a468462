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
