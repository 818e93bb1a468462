#include "GeometryEffects.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Core::Details
{
namespace
{
[[noreturn]] void RefuseGeometry(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::EffectException(text)), BOOST_CURRENT_LOCATION);
}

// The parts every geometry effect shares: settings of one class, no codec, no statistics.
template <class SettingsClass>
class GeometryEffect : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override { return Core::Property(SettingsClass::CLASS_ID); }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property&) override { RefuseGeometry("Geometry effects take settings objects"); }
    void SetSettings(const Proc::Settings& settings) override
    {
        m_settings = dynamic_cast<const SettingsClass&>(settings);
    }
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void UpdateStatistic(Core::Property&) const override {}

protected:
    SettingsClass m_settings;
};

class CropEffect final : public GeometryEffect<Proc::SettingsEffectCrop>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        const Conf::FrameInfo info = frame->GetFrameInfo();
        const std::uint64_t right = std::uint64_t(m_settings.GetX()) + m_settings.GetWidth();
        const std::uint64_t bottom = std::uint64_t(m_settings.GetY()) + m_settings.GetHeight();
        if (m_settings.GetWidth() == 0 || m_settings.GetHeight() == 0 || right > info.width || bottom > info.height)
            RefuseGeometry("The crop rectangle is empty or leaves the frame");
        auto region = frame->Copy(Proc::IDataVideo::COPY_SHARED);
        region->Crop(m_settings.GetX(), m_settings.GetY(), m_settings.GetWidth(), m_settings.GetHeight());
        frame = region->Copy(Proc::IDataVideo::COPY_DEEP);
    }
};

class FlipEffect final : public GeometryEffect<Proc::SettingsEffectFlip>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame || (!m_settings.GetVerticalFlip() && !m_settings.GetHorizontalFlip()))
            return;
        const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
        auto flipped = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        const unsigned planes = Proc::GetPlanesCount(flipped);
        for (unsigned index = 0; index < planes && int(index) < description.GetPlanesCount(); ++index)
        {
            auto plane = flipped->GetPlane(index);
            const std::uint32_t bytes = std::max<std::uint32_t>(1, description.GetPlanWidthSize(1, int(index)));
            if (m_settings.GetVerticalFlip())
                for (std::uint32_t top = 0, bottom = plane.GetRowCount(); top + 1 < bottom; ++top, --bottom)
                    std::swap_ranges(plane.GetRow(top), plane.GetRow(top) + plane.GetRowWidth(), plane.GetRow(bottom - 1));
            if (m_settings.GetHorizontalFlip())
            {
                const std::uint32_t pixels = plane.GetRowWidth() / bytes;
                for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
                {
                    std::uint8_t* row = plane.GetRow(y);
                    for (std::uint32_t left = 0, right = pixels; left + 1 < right; ++left, --right)
                        std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + (right - 1) * bytes);
                }
            }
        }
        frame = flipped;
    }
};
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateCropEffect(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new CropEffect;
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateFlipEffect(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new FlipEffect;
}
}
