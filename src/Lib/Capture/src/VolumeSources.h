#pragma once

#include "Capture/ICaptureSource.h"

#include <boost/intrusive_ptr.hpp>

#include <mutex>
#include <vector>

namespace Korvel::Rv
{
// The system-sound and microphone sources of a recording whose volume can be changed. Read from
// any thread while the controller replaces them, so both sit behind a lock of their own; callers
// get a counted reference and call the source outside the lock.
class VolumeSources
{
public:
    // Looks in the sources of the first audio mixer, or in the whole list when there is no mixer
    // or it mixes nothing: an audio source with volume control is the system-sound source when
    // its input is system sound, otherwise the microphone source (a later one wins).
    void FindIn(const std::vector<boost::intrusive_ptr<ICaptureSource>>& sources);
    void Clear();
    // The source for an input of that type: system sound, an input device, or none.
    boost::intrusive_ptr<IAudioCaptureSource> For(DeviceTypeId type) const;

private:
    mutable std::mutex m_mutex;
    boost::intrusive_ptr<IAudioCaptureSource> m_systemSound;
    boost::intrusive_ptr<IAudioCaptureSource> m_microphone;
};
}
