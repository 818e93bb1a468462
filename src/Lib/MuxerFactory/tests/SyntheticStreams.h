#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/DataPacketFF.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace MuxerFactoryTesting
{
// Packets an encoder produced, with time stamps in microseconds, and the stream's description
// (with the encoder's global header as private data).
struct EncodedStream
{
    boost::intrusive_ptr<Korvel::Conf::IFormatCodec> codec;
    std::vector<boost::intrusive_ptr<Korvel::Proc::DataPacketFF>> packets;
};

// `frames` frames of a moving gradient, 64 x 48 at 30 fps, encoded with libx264.
EncodedStream EncodeH264(int frames);
// `frames` AAC frames (1024 samples each) of a 440 Hz tone, 48 kHz stereo.
EncodedStream EncodeAac(int frames);
}
