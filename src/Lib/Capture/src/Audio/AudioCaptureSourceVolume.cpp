/*
 * Puts a volume filter behind an audio source and lets the volume change while another thread
 * reads. SetVolume applies a value at once when the source is not capturing; otherwise it parks it
 * in the pending field, and the next Read applies it before taking a packet from the filter.
 * Without a filter, Read returns the inner source's packets and volume changes have no effect.
 */
#include "Capture/Audio/AudioCaptureSourceVolume.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>

#include <glog/logging.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace Korvel::Rv
{
namespace
{
// Cannot collide with a real volume, since negative values are refused. GetVolume returns it until
// a first volume has been applied.
constexpr double NONE = -1.0;
}

struct AudioCaptureSourceVolume::Impl
{
    boost::intrusive_ptr<Proc::IFilterFactory> filterFactory = Core::CoreManager::Instance().GetFilterFactory();
    boost::intrusive_ptr<Proc::IFilterAudio> filter;
    std::atomic<double> current{NONE};
    std::atomic<double> pending{NONE};
    std::mutex mutex; // guards the pending volume

    // The filter is touched by the reading thread, or by the caller while not capturing.
    void Apply(double volume)
    {
        if (!filter)
            return;
        LOG(INFO) << __PRETTY_FUNCTION__ << ": "
                  << " Changing audio volume from: " << current.load() << " to: " << volume;
        filter->SetSettings(Proc::SettingsFilterAudioVolume(volume));
        current = volume;
    }
};

AudioCaptureSourceVolume::AudioCaptureSourceVolume(boost::intrusive_ptr<IAudioCaptureSource> inner, double initialVolume)
    : CaptureSourceProxy<IAudioCaptureSource>(std::move(inner))
    , m_impl(new Impl)
{
    try
    {
        m_impl->filter = m_impl->filterFactory->CreateAudioVolume(m_inner, Proc::SettingsFilterAudioVolume(),
                                                                  Proc::ImplNames::DEFAULT);
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << e.what();
    }
    if (!m_impl->filter)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Volume controller did not created.";
    if (std::isfinite(initialVolume) && initialVolume >= 0.0)
        m_impl->Apply(initialVolume);
    else
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Invalid volume " << initialVolume << " ignored";
}

AudioCaptureSourceVolume::~AudioCaptureSourceVolume() = default;

void AudioCaptureSourceVolume::SetVolume(double volume)
{
    if (!m_impl->filter)
        return;
    if (!std::isfinite(volume) || volume < 0.0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Invalid volume " << volume << " ignored";
        return;
    }
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (volume == m_impl->pending)
        return;
    // Equality with the current volume counts only when nothing is parked. With current 1.0 and
    // pending 0.5, a call with 1.0 goes on and replaces the 0.5.
    if (m_impl->pending == NONE && volume == m_impl->current)
        return;
    if (IsCapturing())
    {
        m_impl->pending = volume;
        return;
    }
    // Drops a value parked earlier, which the next Read would otherwise apply over this newer one.
    m_impl->pending = NONE;
    m_impl->Apply(volume);
}

double AudioCaptureSourceVolume::GetVolume() const
{
    return m_impl->current;
}

bool AudioCaptureSourceVolume::DoesVolumeControlAvailable() const
{
    return true;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioCaptureSourceVolume::Read()
{
    if (!m_impl->filter)
        return m_inner->Read();
    // The first test spares ordinary reads the mutex; the second, under the lock, is needed
    // because SetVolume may have cleared or replaced the value in between.
    if (m_impl->pending != NONE)
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (m_impl->pending != NONE)
        {
            m_impl->Apply(m_impl->pending);
            m_impl->pending = NONE;
        }
    }
    return m_impl->filter->Read();
}
} // namespace Korvel::Rv
