#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IStream.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A stream of video frames.
class IStreamVideo : public virtual IStream
{
public:
    // The next frame; null at the end of the stream.
    virtual boost::intrusive_ptr<IDataVideo> Read() = 0;
    // Description of the output (size, frame rate, pixel format hint).
    virtual boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const = 0;
};
}
