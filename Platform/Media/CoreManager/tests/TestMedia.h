#pragma once

// Writing encoded packets with libavformat and inspecting files with ffprobe / ffmpeg.

#include <Korvel/Proc/IEncoder.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Korvel::Testing
{
// Every packet of an encoder, in order.
std::vector<boost::intrusive_ptr<Proc::IDataPacket>> Drain(const boost::intrusive_ptr<Proc::IEncoder>& encoder);

struct EncodedStream
{
    boost::intrusive_ptr<const Conf::IFormatCodec> codec;
    std::vector<boost::intrusive_ptr<Proc::IDataPacket>> packets;
};

// Writes the streams into `path` with the FFmpeg output format `format` (interleaved by decoding
// time). Fails the current test on any FFmpeg error.
void WriteFile(const std::string& path, const std::string& format, const std::vector<EncodedStream>& streams);

// ffprobe's JSON description of the file's streams ("streams" array).
nlohmann::json Probe(const std::string& path);
// What `ffmpeg -v error -i path -f null -` prints (empty for a clean file).
std::string DecodeErrors(const std::string& path);
}
