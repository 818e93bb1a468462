#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A video stream of one frame: the first Read() returns the frame, later reads return null.
// A seek to a time before the end of the frame (RequestSeek(0) + DoSeek(), the rewind) makes the
// next Read() return the frame again; a seek beyond it leaves the stream at its end. The output
// description gives the frame's size, pixel aspect and pixel format. A null frame throws
// ProcException.
class StreamOneFrameVideo
{
public:
    static boost::intrusive_ptr<IStreamVideo> Create(boost::intrusive_ptr<IDataVideo> frame);

    StreamOneFrameVideo() = delete;
};
}
