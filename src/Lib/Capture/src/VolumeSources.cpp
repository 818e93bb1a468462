/*
 * Picks out the sources whose volume can be changed and remembers one for system sound and one for
 * the microphone. FindIn fills both slots, For reads them and Clear empties them, all under one
 * mutex, so they may be called from different threads.
 */
#include "VolumeSources.h"

namespace Korvel::Rv
{
namespace
{
// Looks inside the first mixer found; without one, or when it is empty, the list itself is used.
std::vector<boost::intrusive_ptr<ICaptureSource>> VolumeCandidates(
    const std::vector<boost::intrusive_ptr<ICaptureSource>>& sources)
{
    for (const auto& source : sources)
    {
        auto* mixer = dynamic_cast<IAudioMultiCaptureSource*>(source.get());
        if (!mixer)
            continue;
        std::vector<boost::intrusive_ptr<ICaptureSource>> mixed;
        for (const auto& inner : mixer->GetSources())
            mixed.emplace_back(inner.get());
        if (!mixed.empty())
            return mixed;
        break;
    }
    return sources;
}
}

void VolumeSources::FindIn(const std::vector<boost::intrusive_ptr<ICaptureSource>>& sources)
{
    boost::intrusive_ptr<IAudioCaptureSource> systemSound;
    boost::intrusive_ptr<IAudioCaptureSource> microphone;
    for (const auto& candidate : VolumeCandidates(sources))
    {
        auto* audio = dynamic_cast<IAudioCaptureSource*>(candidate.get());
        if (!audio || !audio->DoesVolumeControlAvailable())
            continue;
        // Each type other than SystemAudio counts as the microphone, and the last match wins.
        if (audio->GetProvider().type == SystemAudio)
            systemSound = audio;
        else
            microphone = audio;
    }

    // The search is done by now, so readers wait just for the two assignments.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_systemSound = std::move(systemSound);
    m_microphone = std::move(microphone);
}

void VolumeSources::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_systemSound.reset();
    m_microphone.reset();
}

// The returned pointer holds its own reference, so the source survives a Clear in the meantime.
boost::intrusive_ptr<IAudioCaptureSource> VolumeSources::For(DeviceTypeId type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (type == SystemAudio)
        return m_systemSound;
    if (type == InputDevice)
        return m_microphone;
    return nullptr;
}
}
