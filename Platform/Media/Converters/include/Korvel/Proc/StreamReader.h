#pragma once

#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/IStreamReader.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// The streams of a demuxed input as raw streams. GetStream(i) returns the same stream object for
// the same index and activates that stream in the demuxer queue (streams never asked for are not
// queued). Each raw stream gives the packets of its stream in file order with time stamps in µs,
// the parser's stream description (with the codec's extradata as private data) and the stream's
// own duration (the input's when the stream's is unknown); it seeks through the demuxer queue to the key frame at or before the target.
class StreamReader
{
public:
    static boost::intrusive_ptr<IStreamReader> Create(boost::intrusive_ptr<DemuxerQueue> demuxer);

    StreamReader() = delete;
};
}
