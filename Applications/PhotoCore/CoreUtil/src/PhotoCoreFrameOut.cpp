/*
 * Converts frames to ARGB through one converter effect that is created and set up in the
 * constructor. Conversions, settings changes and statistic reads share that converter, so they
 * take turns on one mutex.
 */
#include <Korvel/PhotoCore/PhotoCoreFrameOut.h>

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

namespace Korvel::PhotoCore::CoreUtil
{
PhotoCoreFrameOut::PhotoCoreFrameOut(const boost::intrusive_ptr<const Proc::IEffectFactory>& factory)
    : m_converter(factory->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID,
                                                     Proc::ImplNames::DEFAULT, nullptr))
{
    Proc::SettingsColorspaceConverter settings({PIX_FMT_ARGB}, true);
    settings.SetPadColor(0, 0, 0);
    m_converter->SetSettings(settings);
}

void PhotoCoreFrameOut::SetSettings(const Proc::Settings& settings)
{
    // The converter must not change its settings in the middle of a conversion on another thread.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_converter->SetSettings(settings);
}

Core::Property PhotoCoreFrameOut::GetStatistic() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_converter->GetStatistic();
}

boost::intrusive_ptr<Proc::IDataVideo> PhotoCoreFrameOut::Process(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    // A null frame gives null back without waiting for the lock.
    if (!frame)
        return nullptr;
    // The converter is handed this local pointer, so whatever it puts there, the caller's pointer
    // stays on the source frame.
    boost::intrusive_ptr<Proc::IDataVideo> result = frame;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_converter->Process(result);
    return result;
}
}
