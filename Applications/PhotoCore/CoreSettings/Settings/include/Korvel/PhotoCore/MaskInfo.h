#pragma once

#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/CropInfo.h>

namespace Korvel::PhotoCore
{
// The description of a selection mask: the bounds of its selected pixels, the painter settings it
// was drawn with and how the engine shows it.
class MaskInfo : public virtual PhotoUtil::ISerializable
{
public:
    // How the selection was made and is shown.
    class MaskInfoEx : public virtual PhotoUtil::ISerializable
    {
    public:
        explicit MaskInfoEx(const Blender::IBlender::Initializer& initializer);
        MaskInfoEx(ISettingsPainter::ConstPtr painterSettings, const Blender::IBlender::Initializer& initializer);

        // Shared, never cloned; may be null.
        ISettingsPainter::ConstPtr painterSettings;
        Blender::IBlender::Initializer initializer;

        void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
        // "Painter" is recreated through ISettingsPainter::CreatePainterSettings; when absent the
        // painter settings stay.
        void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
    };

    MaskInfo(const Proc::CropInfo& bounds, const MaskInfoEx& extension);

    Proc::CropInfo bounds;
    MaskInfoEx extension;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};
}
