#include "ResizerEffect.h"

#include "video/FrameResizer.h"

#include <Korvel/Proc/IFilterResize.h>

#include <cstdint>

namespace Korvel::Core::Details
{
namespace
{
class ResizerEffect final : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    explicit ResizerEffect(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames)
        : m_resizer(std::move(frames), ResizedFrames::Pictures)
    {
    }

    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        frame = m_resizer.Resize(frame);
        ++m_frames;
    }

    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) override
    {
        if (!codec)
            return;
        const Conf::FrameInfo output = m_resizer.GetSettings().GetOutputFrameSize(codec->GetFrameInfo());
        codec->InitByPixelAspect(output.width, output.height, output.aspectX, output.aspectY);
    }

    void Reset() override { m_resizer.SetSettings(Proc::SettingsResizer()); }

    Core::Property GetSettings() const override
    {
        return Proc::IFilterResize::Settings2Property(m_resizer.GetSettings());
    }
    const Proc::Settings& GetSettingsBase() const override { return m_resizer.GetSettings(); }
    void SetSettings(const Core::Property& settings) override
    {
        m_resizer.SetSettings(Proc::IFilterResize::Property2Settings(settings));
    }
    void SetSettings(const Proc::Settings& settings) override
    {
        m_resizer.SetSettings(dynamic_cast<const Proc::SettingsResizer&>(settings));
    }

    Core::Property GetStatistic() const override
    {
        Core::Property statistic("statistics");
        UpdateStatistic(statistic);
        return statistic;
    }
    void UpdateStatistic(Core::Property& statistic) const override
    {
        statistic.SetChild("resizer").SetChildT("frames", m_frames);
    }

private:
    FrameResizer m_resizer;
    std::int64_t m_frames = 0;
};
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateResizerEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames)
{
    return new ResizerEffect(frames);
}
}
