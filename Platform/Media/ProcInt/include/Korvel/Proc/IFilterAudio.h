#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/IFilter.h>
#include <Korvel/Proc/IStreamAudio.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// An audio filter: resampler, format converter or volume.
class IFilterAudio : public virtual IStreamAudio, public virtual IFilter
{
public:
    // Output description of a resampler or converter. Unset fields mean "as the input".
    // Filters that do not convert (volume) ignore it.
    virtual void SetOutputSampleInfo(const Conf::SampleInfo& info) = 0;
    virtual Conf::SampleInfo GetOutputSampleInfo() const = 0;
    // The filter's output stream (the object itself).
    virtual boost::intrusive_ptr<IStreamAudio> GetAudioStream() = 0;
};
}
