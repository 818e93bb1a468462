/*
 * Spreads each byte of a grey mask over all the bytes of one packed pixel, so a later reader finds
 * the mask value in whichever byte it takes as alpha. SetSettings with a settings object stores
 * the target format, the only state kept between frames. Process reads that format, builds a new
 * frame and puts it into the caller's pointer; when it passes or refuses a frame, that pointer
 * stays as it was.
 */
#include "ExtraAlphaExtractorEffect.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>

#include <boost/throw_exception.hpp>

#include <cstring>

namespace Korvel::Core::Details
{
namespace
{
class ExtraAlphaExtractorEffect final : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        // Checked before the target format is looked at, so a frame of another format is refused
        // even when the settings would let a mask pass.
        if (frame->GetPixelFormat() != PIX_FMT_GRAY8)
            boost::throw_exception(Korvel::AddStack(Proc::EffectException("The extra-alpha extractor takes GRAY8 masks")),
                                   BOOST_CURRENT_LOCATION);
        const PixFmtDescription* layout = PixFmtDescription::FindOrNull(m_settings.GetPixelFormat());
        if (!layout || layout->GetPlanesCount() != 1 || (layout->GetFlags() & PixFmtDescription::FLAG_PLANAR))
            return;
        // Serves both as the step between target pixels and as the memset length: with 4 bytes, a
        // mask value of 200 becomes 200, 200, 200, 200.
        const std::uint32_t bytes = layout->GetPlanWidthSize(1, 0);
        const Conf::FrameInfo info = frame->GetFrameInfo();
        boost::intrusive_ptr<Proc::IDataVideo> spread = Proc::DataVideoFF::Create(m_settings.GetPixelFormat(), info);
        const auto mask = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
        auto target = spread->GetPlane(0);
        for (std::uint32_t y = 0; y < info.height; ++y)
        {
            const std::uint8_t* in = mask.GetRow(y);
            std::uint8_t* out = target.GetRow(y);
            for (std::uint32_t x = 0; x < info.width; ++x, out += bytes)
                std::memset(out, in[x], bytes);
        }
        // Create got only the format and the frame info, so the times are carried over here,
        // before the assignment below lets go of the mask.
        spread->SetTimeStamp(frame->GetTimeStamp());
        spread->SetDuration(frame->GetDuration());
        frame = spread;
    }
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override
    {
        return Core::Property(Proc::SettingsEffectExtraAlphaExtractor::CLASS_ID);
    }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property&) override
    {
        boost::throw_exception(Korvel::AddStack(Proc::EffectException("The extra-alpha extractor takes settings objects")),
                               BOOST_CURRENT_LOCATION);
    }
    void SetSettings(const Proc::Settings& settings) override
    {
        // The reference cast throws std::bad_cast for a settings object of another class, before
        // the assignment, so the earlier settings survive.
        m_settings = dynamic_cast<const Proc::SettingsEffectExtraAlphaExtractor&>(settings);
    }
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void UpdateStatistic(Core::Property&) const override {}

private:
    Proc::SettingsEffectExtraAlphaExtractor m_settings;
};
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateExtraAlphaExtractorEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new ExtraAlphaExtractorEffect;
}
}
