#include "ColorspaceConverterEffect.h"

#include "FastColourConversion.h"
#include "video/ImageScaler.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <boost/throw_exception.hpp>

#include <cstdint>

namespace Korvel::Core::Details
{
namespace
{
bool HasAlpha(PixFmt format)
{
    return PixFmtDescription::Find(format).HasAlpha();
}

// Straight-alpha BGRA pixels blended over an opaque colour, in place; alpha becomes 255.
void CompositeOver(Proc::IDataVideo& bgra, const Proc::Color& pad)
{
    const auto plane = bgra.GetPlane(0);
    const std::uint32_t width = plane.GetRowWidth() / 4;
    const int background[3] = {pad.blue(), pad.green(), pad.red()};
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        std::uint8_t* pixel = plane.GetRow(y);
        for (std::uint32_t x = 0; x < width; ++x, pixel += 4)
        {
            const int alpha = pixel[3];
            if (alpha == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((pixel[c] * alpha + background[c] * (255 - alpha) + 127) / 255);
            pixel[3] = 255;
        }
    }
}

class ColorspaceConverterEffect final : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    explicit ColorspaceConverterEffect(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames)
        : m_frames(std::move(frames))
    {
    }

    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        const PixFmt source = frame->GetPixelFormat();
        const PixFmt target = m_settings.ChooseTargetFormat(source);
        if (target == PIX_FMT_NONE || target == source)
            return;
        boost::intrusive_ptr<Proc::IDataVideo> converted;
        if (HasAlpha(source) && !HasAlpha(target))
        {
            boost::intrusive_ptr<Proc::IDataVideo> flat =
                source == PIX_FMT_BGRA ? frame->Copy(Proc::IDataVideo::COPY_DEEP) : Convert(*frame, PIX_FMT_BGRA);
            CompositeOver(*flat, m_settings.GetPadColor());
            converted = Convert(*flat, target);
        }
        else
        {
            converted = Convert(*frame, target);
        }
        converted->SetTimeStamp(frame->GetTimeStamp());
        converted->SetDuration(frame->GetDuration());
        frame = converted;
        ++m_converted;
    }

    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) override
    {
        if (!codec)
            return;
        const PixFmt target = m_settings.ChooseTargetFormat(codec->GetPixelFormat());
        if (target != PIX_FMT_NONE)
            codec->SetPixelFormat(target);
    }

    void Reset() override { m_settings = Proc::SettingsColorspaceConverter(); }

    Core::Property GetSettings() const override
    {
        Core::Property settings(Proc::SettingsColorspaceConverter::CLASS_ID);
        auto& formats = settings.SetChild("targetFormats");
        for (const PixFmt format : m_settings.GetTargetFormats())
            formats.CreateChildT("format", static_cast<std::int64_t>(format));
        settings.SetChildT("keepAlpha", m_settings.GetKeepAlpha());
        settings.SetChildT("padColor", static_cast<std::int64_t>(m_settings.GetPadColor().rgba()));
        return settings;
    }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property&) override
    {
        boost::throw_exception(Korvel::AddStack(Proc::EffectException(
                                   "The colour-space converter takes its settings as a value only")),
                               BOOST_CURRENT_LOCATION);
    }
    void SetSettings(const Proc::Settings& settings) override
    {
        m_settings = dynamic_cast<const Proc::SettingsColorspaceConverter&>(settings);
    }

    Core::Property GetStatistic() const override
    {
        Core::Property statistic("statistics");
        UpdateStatistic(statistic);
        return statistic;
    }
    void UpdateStatistic(Core::Property& statistic) const override
    {
        statistic.SetChild("colorspaceConverter").SetChildT("converted", m_converted);
    }

private:
    boost::intrusive_ptr<Proc::IDataVideo> Convert(const Proc::IDataVideo& frame, PixFmt format)
    {
        auto result = m_frames->CreateDataVideo(format, frame.GetFrameInfo());
        if (!TryFastColourConversion(frame, *result))
            m_scaler.Scale(ImageOf(frame), ImageOf(*result));
        return result;
    }

    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_frames;
    Proc::SettingsColorspaceConverter m_settings;
    ImageScaler m_scaler{SWS_POINT};
    std::int64_t m_converted = 0;
};
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateColorspaceConverterEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames)
{
    return new ColorspaceConverterEffect(frames);
}
}
