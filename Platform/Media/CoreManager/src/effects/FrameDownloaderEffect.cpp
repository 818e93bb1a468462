/*
 * Hands each frame back untouched, because Process is empty and the caller's pointer keeps its
 * frame. The settings object exists only to name the effect's class and to answer GetSettingsBase;
 * no call changes it.
 */
#include "FrameDownloaderEffect.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Core::Details
{
namespace
{
class FrameDownloaderEffect final : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>&) override {}
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override { return Core::Property(Proc::SettingsFrameDownloader::CLASS_ID); }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property&) override
    {
        boost::throw_exception(Korvel::AddStack(Proc::EffectException("The frame downloader has no settings")),
                               BOOST_CURRENT_LOCATION);
    }
    // The cast is made for its check alone: an object of another class throws std::bad_cast, while
    // one of the right class is accepted and nothing is taken from it.
    void SetSettings(const Proc::Settings& settings) override
    {
        (void)dynamic_cast<const Proc::SettingsFrameDownloader&>(settings);
    }
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void UpdateStatistic(Core::Property&) const override {}

private:
    Proc::SettingsFrameDownloader m_settings;
};
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateFrameDownloaderEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    // The raw pointer turns into an intrusive_ptr on return, which takes the first reference and
    // so owns the effect.
    return new FrameDownloaderEffect;
}
}
