/*
 * Opens a local file with libavformat, gives its usable streams a numbering of their own, and
 * delivers packets renumbered and restamped to match. The constructor checks, opens and probes the
 * file in a fixed order and throws at the first failure, so a constructed parser has at least one
 * stream. DescribeStreams builds both the stream list and the map from file index to offered
 * index, which ReadPacket uses to filter and renumber. ReadPacket and Seek move the read position
 * of the same format context, and no lock guards them.
 */
#include "FFParser.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFInputInfo.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/ParserException.h>

#include <boost/throw_exception.hpp>

extern "C" {
#include <libavutil/parseutils.h>
}

#include <glog/logging.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Korvel::Core::Details
{
namespace
{
[[noreturn]] void Fail(const std::string& text, Proc::TranscodingErrors code, const std::string& path)
{
    boost::throw_exception(Korvel::AddStack(Proc::ParserException(text) << Proc::TagTranscodingErrorCode(code)
                                                                        << Korvel::TagFilename(path)),
                           BOOST_CURRENT_LOCATION);
}

// The path as a URL of the file protocol, so that no part of it is read as another protocol
// ("http://host/x" becomes a file name that does not exist).
std::string FileUrl(const ioPath& path)
{
    // With /data as the current folder, "a.mp4" becomes "file:/data/a.mp4". If no absolute path
    // can be formed, the path is used as given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.std_path(), error);
    return "file:" + (error ? path.utf8string() : absolute.string());
}

// The stream's own length in µs: the stream header's (MP4, MOV, AVI), else the "DURATION" tag
// that Matroska writers give each track ("HH:MM:SS.fraction"); 0 when neither is there.
std::int64_t StreamDurationOf(const AVStream& stream)
{
    // A header length of 450000 ticks at 1/90000 s gives 5000000 µs. An unset or zero length falls
    // through to the tag.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return av_rescale_q(stream.duration, stream.time_base, AV_TIME_BASE_Q);
    const AVDictionaryEntry* tag = av_dict_get(stream.metadata, "DURATION", nullptr, 0);
    if (!tag || !tag->value)
        return 0;
    std::int64_t duration = 0;
    // The last argument makes av_parse_time read a length of time instead of a date, in
    // microseconds: "00:01:02.500000000" gives 62500000. Text that does not parse counts as no
    // duration.
    return av_parse_time(&duration, tag->value, 1) == 0 && duration > 0 ? duration : 0;
}

void CheckLocalFile(const ioPath& path)
{
    std::error_code error;
    // status() follows symbolic links, so a link to a regular file passes, while directories,
    // pipes and devices fail the second check.
    const auto status = std::filesystem::status(path.std_path(), error);
    if (path.empty() || error || !std::filesystem::exists(status))
        Fail("Input file not found", Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND, path.utf8string());
    if (!std::filesystem::is_regular_file(status))
        Fail("Input is not a regular file", Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, path.utf8string());
}
}

FFParser::FFParser(const ioPath& path, const std::string& formatName) : m_path(path.utf8string())
{
    // Must come before avformat_open_input, which would report a missing file as a general opening
    // failure with a different error code.
    CheckLocalFile(path);
    const AVInputFormat* format = nullptr;
    if (!formatName.empty())
    {
        format = av_find_input_format(formatName.c_str());
        if (!format)
            Fail("Unknown input format '" + formatName + "'", Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT, m_path);
    }

    Proc::SafeDictionary options;
    // The whitelist also applies to files that a demuxer opens by itself, such as the segments
    // named in a playlist.
    av_dict_set(options.out(), "protocol_whitelist", "file", 0);
    AVDictionary* rawOptions = options.release();
    const int opened = avformat_open_input(m_context.out(), FileUrl(path).c_str(), format, &rawOptions);
    // avformat_open_input frees the dictionary it is given and leaves one with the unused entries
    // in its place. The wrapper has to take that one back before the check below can throw, or it
    // would leak.
    options.reset(rawOptions);
    if (opened < 0)
        Fail("Can not open input (" + Proc::GetErrorDescriptionFFMPEG(opened) + ")",
             Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, m_path);
    const int found = avformat_find_stream_info(m_context.get(), nullptr);
    if (found < 0)
        Fail("Can not read stream information (" + Proc::GetErrorDescriptionFFMPEG(found) + ")",
             Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT, m_path);

    // Has to follow avformat_find_stream_info, because some formats reveal their codec parameters
    // only after packets have been probed.
    DescribeStreams();
    if (m_streams.empty())
        Fail("No audio or video stream", Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT, m_path);
    m_duration = Proc::DurationOf(*m_context.get());
    // An unknown start time leaves the offset at 0, so time stamps are then passed on without a
    // shift.
    if (m_context->start_time != AV_NOPTS_VALUE)
        m_startTime = m_context->start_time;

    auto formatFile = Conf::IFormatFile::Create();
    formatFile->SetContainer(Proc::ContainerName(m_context->iformat));
    formatFile->SetMetadata(Proc::GetMetadata(m_context->metadata));
    m_formatFile = formatFile;
}

void FFParser::DescribeStreams()
{
    // Maps file index to offered index. A file with video, subtitles and audio in this order gives
    // {0, -1, 1}, and m_streams holds two entries.
    m_offeredIndexOfFileStream.assign(m_context->nb_streams, -1);
    for (unsigned i = 0; i < m_context->nb_streams; ++i)
    {
        AVStream* stream = m_context->streams[i];
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        auto codec = Proc::CodecParametersToFormatCodec(*stream->codecpar,
                                                        av_guess_frame_rate(m_context.get(), stream, nullptr));
        if (!codec)
        {
            // Lets the demuxer skip this stream's packets; any that still arrive are dropped in
            // ReadPacket through the -1 entry.
            stream->discard = AVDISCARD_ALL;
            continue;
        }
        m_offeredIndexOfFileStream[i] = static_cast<int>(m_streams.size());
        m_streams.push_back({static_cast<int>(i), codec, StreamDurationOf(*stream)});
    }
}

std::int64_t FFParser::GetStreamDuration(unsigned index) const
{
    if (index >= m_streams.size())
        throw std::out_of_range("No stream " + std::to_string(index) + " in " + m_path);
    // A stream without a length of its own reports the length of the whole file.
    return m_streams[index].duration > 0 ? m_streams[index].duration : m_duration;
}

boost::intrusive_ptr<const Conf::IFormatCodec> FFParser::GetStreamFormat(unsigned index) const
{
    if (index >= m_streams.size())
        throw std::out_of_range("No stream " + std::to_string(index) + " in " + m_path);
    return m_streams[index].format;
}

boost::intrusive_ptr<Proc::IDataPacket> FFParser::ReadPacket()
{
    Proc::SafePacket packet = Proc::AllocatePacket();
    for (;;)
    {
        const int result = av_read_frame(m_context.get(), packet.get());
        // The end of the file is a normal result and returns null, while other read errors throw.
        if (result == AVERROR_EOF)
            return nullptr;
        if (result < 0)
            boost::throw_exception(Korvel::AddStack(Proc::MakeFFmpegException<Proc::ParserException>(
                                       result, "Can not read a packet", Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT,
                                       m_path)),
                                   BOOST_CURRENT_LOCATION);
        const int fileIndex = packet->stream_index;
        // Some demuxers add streams while reading, so an index can lie beyond the map made at
        // opening. Such a stream counts as not offered.
        const int offered = fileIndex >= 0 && fileIndex < static_cast<int>(m_offeredIndexOfFileStream.size())
                                ? m_offeredIndexOfFileStream[fileIndex]
                                : -1;
        if (offered < 0)
        {
            // The same packet is filled again on the next round, so its buffer must be released
            // first.
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational timeBase = m_context->streams[fileIndex]->time_base;
        // A missing time stamp is a marker value and must stay unchanged, since arithmetic would
        // turn it into an ordinary number. Otherwise, a stamp of 180000 at 1/90000 s is 2000000
        // µs, and with a start time of 1400000 µs the packet gets 600000.
        const auto fromStart = [this, timeBase](std::int64_t stamp) {
            return stamp == AV_NOPTS_VALUE ? stamp : Proc::stream_to_global(stamp, timeBase) - m_startTime;
        };
        packet->pts = fromStart(packet->pts);
        packet->dts = fromStart(packet->dts);
        packet->duration = packet->duration > 0 ? Proc::stream_to_global(packet->duration, timeBase) : 0;
        packet->time_base = AV_TIME_BASE_Q;
        packet->stream_index = offered;
        return Proc::DataPacketFF::Adopt(packet.get());
    }
}

bool FFParser::Seek(std::int64_t time)
{
    // Seek on the default stream in its own time base, rounding down: av_seek_frame rounds a time
    // in microseconds to the nearest tick, which can land on a key frame just after the target.
    const int index = av_find_default_stream_index(m_context.get());
    // Index and time base belong together: with index -1 av_seek_frame expects the target in
    // microseconds.
    const AVRational timeBase = index >= 0 ? m_context->streams[index]->time_base : AV_TIME_BASE_Q;
    // In a 1/1000 s time base a target of 1999600 µs becomes tick 1999, where rounding to nearest
    // would give 2000.
    const std::int64_t target = av_rescale_q_rnd(time + m_startTime, AV_TIME_BASE_Q, timeBase, AV_ROUND_DOWN);
    // The backward flag picks a key frame at or before the target, so the packets read next can be
    // earlier than the requested time.
    const int result = av_seek_frame(m_context.get(), index, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "can not seek " << m_path << " to " << time << " us ("
                     << Proc::GetErrorDescriptionFFMPEG(result) << ")";
        return false;
    }
    return true;
}
}
