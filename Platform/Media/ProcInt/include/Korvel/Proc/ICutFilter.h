#pragma once

#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Removes spans of time from streams and closes the time line (the editor's cuts).
class ICutFilter : public virtual IRefCountable
{
public:
    ~ICutFilter() override = default;

    virtual boost::intrusive_ptr<IStreamVideo> WrapVideo(boost::intrusive_ptr<IStreamVideo> input) = 0;
    virtual boost::intrusive_ptr<IStreamAudio> WrapAudio(boost::intrusive_ptr<IStreamAudio> input) = 0;
};
}
