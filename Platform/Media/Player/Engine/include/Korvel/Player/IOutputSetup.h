#pragma once

#include <Korvel/Player/IAudioRenderer.h>
#include <Korvel/Player/IVideoRenderer.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player
{
// What the engine plays and where. Setting a stream stops using the previous one at once: the
// engine keeps no reference to a stream that was replaced.
class IOutputSetup : public virtual IRefCountable
{
public:
    virtual void SetAudioRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) = 0;
    virtual void SetVideoRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) = 0;
    // Audio must be 16-bit interleaved stereo.
    virtual void SetAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) = 0;
    virtual void SetVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) = 0;
    virtual void SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                            boost::intrusive_ptr<Proc::IStreamAudio> audio) = 0;
    // A picture shown over the video; kept but not drawn yet.
    virtual void SetOverlayStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) = 0;
};
}
