#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore::Blender
{
// The blender that shows a selection mask over the picture.
// Shows a selection mask over the image as one overlay description (its initializer) says.
class IBlender : public virtual IRefCountable
{
public:
    // How the engine's blender factory shows the mask.
    class Initializer : public virtual PhotoUtil::ISerializable
    {
    public:
        enum MaskType : std::int32_t
        {
            MASK_TYPE_PALETTE = 0, // mask values looked up in the brush palette
            MASK_TYPE_FRAME = 1,   // the mask as a coverage of one colour
        };

        static const std::string KEY_MASK_TYPE;      // "keyBlenderSettingsMaskType"
        static const std::string KEY_MASK_COLOR;     // "keyBlenderSettingsMaskColor"
        static const std::string KEY_MASK_OPACITY;   // "keyBlenderSettingsMaskOpacity"
        static const std::string KEY_MASK_RANGE_MIN; // "keyBlenderSettingsMaskRangeMin"
        static const std::string KEY_MASK_RANGE_MAX; // "keyBlenderSettingsMaskRangeMax"

        Initializer(MaskType maskType, Proc::Color color);

        Initializer& SetOpacity(std::uint8_t value);
        Initializer& SetRangeMin(std::uint8_t value);
        Initializer& SetRangeMax(std::uint8_t value);

        MaskType GetMaskType() const { return m_maskType; }
        Proc::Color GetColor() const { return m_color; }
        std::uint8_t GetOpacity() const { return m_opacity; }
        std::uint8_t GetRangeMin() const { return m_rangeMin; }
        std::uint8_t GetRangeMax() const { return m_rangeMax; }

        bool operator==(const Initializer& other) const;
        bool operator!=(const Initializer& other) const { return !(*this == other); }

        void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
        // A stored mask type other than the two above throws PhotoCoreException before anything
        // changes: the engine indexes its table of blenders with it.
        void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    private:
        MaskType m_maskType;
        Proc::Color m_color;
        std::uint8_t m_opacity = 255;
        std::uint8_t m_rangeMin = 0;
        std::uint8_t m_rangeMax = 255;
    };

    ~IBlender() override = default;

    // A new frame: the image with the mask part inside `rect` (mask pixels; right and bottom
    // exclusive) laid over it. `source`, when given, supplies the overlay's pixels, its pixel
    // (0, 0) lying under mask pixel (offsetX, offsetY). The image and the source stay unchanged.
    virtual boost::intrusive_ptr<Proc::IDataVideo> Process(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                           const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                                           const Proc::CropInfo& rect,
                                                           const boost::intrusive_ptr<const Proc::IDataVideo>& source,
                                                           int offsetX, int offsetY) = 0;
    virtual Core::Property GetStatistic() const = 0;
};
}
