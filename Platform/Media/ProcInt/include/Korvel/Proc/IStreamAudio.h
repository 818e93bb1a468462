#pragma once

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Proc/IDataAudio.h>
#include <Korvel/Proc/IStream.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A stream of audio packets.
class IStreamAudio : public virtual IStream
{
public:
    // The next packet; null at the end of the stream.
    virtual boost::intrusive_ptr<IDataAudio> Read() = 0;
    virtual boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const = 0;
};
}
