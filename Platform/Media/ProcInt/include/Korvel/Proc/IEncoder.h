#pragma once

#include <Korvel/Proc/IStreamRaw.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// An encoder over an input stream. It is itself the stream of its packets:
// - the codec is opened when the encoder is created (creation fails early with
//   CodecFactoryException, code TRANSCODING_ERROR_CODEC_UNAVAILABLE and TagCodecID);
// - Read() pulls input data, converts it to the encoder's format, returns the next packet;
//   after the input ended it flushes the encoder and finally returns null;
// - packet time stamps and durations are microseconds; video time stamps are strictly increasing;
// - Terminate() is forwarded to the input chain;
// - GetFormatCodecBase()/GetFormatCodec() give the output description (with the global header
//   as private data when TAG_GLOBAL_HEADER was set) for IMuxer::AddStream.
// Encoded packets are never dropped after an encoder: consumers block, with a time limit.
class IEncoder : public virtual IStreamRaw
{
public:
    // The encoder as its packet stream (the object itself).
    virtual boost::intrusive_ptr<IStreamRaw> GetOutputStream() = 0;
};
}
