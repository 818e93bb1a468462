#pragma once

#include <Korvel/Proc/IFilter.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A video filter: an output stream over an input stream, configured by settings.
class IFilterVideo : public virtual IStreamVideo, public virtual IFilter
{
public:
    // The filter's output stream (the object itself).
    virtual boost::intrusive_ptr<IStreamVideo> GetVideoStream() = 0;
};
}
