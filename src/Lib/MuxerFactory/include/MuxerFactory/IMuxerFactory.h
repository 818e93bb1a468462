#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/IMuxer.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Rv
{
// Makes the muxer of one output file. The capture engine asks it for every file of a recording.
class IMuxerFactory
{
public:
    virtual ~IMuxerFactory() = default;

    // A muxer writing the file at `path` whose container carries `metadata` (the recording's
    // stream description) as the program's own metadata document.
    virtual boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(const ioPath& path, const std::string& metadata) const = 0;
    // A muxer writing the file at `path` with the container description of `preset`.
    virtual boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(const ioPath& path,
                                                          boost::intrusive_ptr<const Conf::IPreset> preset) const = 0;
};
}
