#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/MediaType.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/IStream.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A stream of encoded packets (encoder output, demuxed input).
class IStreamRaw : public virtual IStream
{
public:
    // The next packet; null at the end of the stream.
    virtual boost::intrusive_ptr<IDataPacket> Read() = 0;
    virtual MediaType GetMediaType() const = 0;
    // The codec description of the packets (for an encoder: its output description, carrying the
    // global header as private data when one was asked for).
    virtual boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const = 0;
};
}
