#pragma once

// Plumbing the platform's photo effects share: settings kept as given, statistics named after the
// DEFAULT implementation, and bad input refused with EffectException.

#include <Korvel/Core/Property.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Exception.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/throw_exception.hpp>

#include <cstdint>
#include <string>

namespace Korvel::Proc::Photo
{
[[noreturn]] inline void RefuseInput(char const* text)
{
    boost::throw_exception(Korvel::AddStack(EffectException(text)), BOOST_CURRENT_LOCATION);
}

// The settings an effect starts from and returns to on Reset; specialise it for settings without
// a default constructor.
template <class S>
S DefaultSettings()
{
    return S();
}

template <class Interface, class S>
class SimpleEffect : public RefCounted<Interface>
{
public:
    explicit SimpleEffect(boost::intrusive_ptr<IFactoryDataVideo const> frames, std::string implName = ImplNames::DEFAULT)
        : m_frames(std::move(frames)), m_implName(std::move(implName))
    {
    }

    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override { m_settings = DefaultSettings<S>(); }
    Core::Property GetSettings() const override { return Core::Property(std::string()); }
    Settings const& GetSettingsBase() const override { return m_settings; }
    void SetSettings(Core::Property const&) override {}
    void SetSettings(Settings const& settings) override { m_settings = dynamic_cast<S const&>(settings); }
    Core::Property GetStatistic() const override
    {
        Core::Property statistic = Core::MakeStatistics("GetStatistic", 0, m_processed);
        statistic.SetChildT(Core::PerformanceTimer::IMPL_NAME, S::CLASS_ID + "_" + m_implName);
        return statistic;
    }
    void UpdateStatistic(Core::Property&) const override {}

protected:
    boost::intrusive_ptr<IFactoryDataVideo const> m_frames;
    S m_settings = DefaultSettings<S>();
    std::uint64_t m_processed = 0;
    std::string m_implName;
};
}
