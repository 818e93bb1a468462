/*
 * Opens a local media file through libavformat and offers its streams as independent pull readers.
 * One demuxer owns the input context, and each raw stream holds a reference to it and asks it for
 * the next packet of its own index. Packets met on the way for other subscribed streams wait in
 * per-stream queues, so streams can be read in any interleaving. A stream subscribes when it is
 * created, so obtain the needed streams before the first read: packets passed over earlier are not
 * kept.
 */
#include "LocalStreamReader.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/ParserException.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/throw_exception.hpp>

#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace Korvel::Rv::Details
{
namespace
{
// Owns the input; hands out the packets of each stream in file order.
class SharedDemuxer final : public RefCounted<IRefCountable>
{
public:
    explicit SharedDemuxer(const boost::intrusive_ptr<Core::IDataInput>& input) : m_input(input)
    {
        const ioPath path = input->GetPath();
        // With an error_code, absolute() reports failure without throwing, so a bad path ends in
        // the ParserException below.
        std::error_code error;
        const std::string absolute = std::filesystem::absolute(path.std_path(), error).string();
        Proc::SafeDictionary options;
        // Limits libavformat to the file protocol, also for resources that the opened file refers
        // to, such as the entries of a playlist.
        av_dict_set(options.out(), "protocol_whitelist", "file", 0);
        // avformat_open_input replaces the dictionary with one holding the options it did not use.
        // Ownership is therefore released for the call and taken back straight after it, before
        // anything can throw.
        AVDictionary* rawOptions = options.release();
        const int opened = avformat_open_input(m_context.out(), ("file:" + absolute).c_str(), nullptr, &rawOptions);
        options.reset(rawOptions);
        // The short circuit matters: a failed open leaves no context to probe.
        if (opened < 0 || avformat_find_stream_info(m_context.get(), nullptr) < 0)
            boost::throw_exception(Korvel::AddStack(Proc::ParserException("Can not open the media file")
                                                    << Proc::TagTranscodingErrorCode(
                                                           Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED)
                                                    << Korvel::TagFilename(path.utf8string())),
                                   BOOST_CURRENT_LOCATION);
        // One queue per stream known at this point. Next() discards packets of streams that turn
        // up later, because their index lies past the end.
        m_queues.resize(m_context->nb_streams);
    }

    AVFormatContext& Context() { return *m_context.get(); }

    // Packets of streams nobody asked for are not kept.
    void Subscribe(unsigned index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_subscribed.insert(index);
    }

    // Forgets only what is queued now. The subscription stays, so later reads by other streams
    // fill the queue again.
    void Drop(unsigned index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queues[index].clear();
    }

    // Serves the queue first, then reads the file until a packet of this index appears. If stream
    // 1 asks and the file continues 0, 0, 1, both packets of stream 0 are parked and the third is
    // returned. The lock is held throughout, so a concurrent caller waits for the whole search.
    // Null means the end of the stream.
    boost::intrusive_ptr<Proc::IDataPacket> Next(unsigned index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto& queue = m_queues[index];
        if (!queue.empty())
        {
            auto packet = queue.front();
            queue.pop_front();
            return packet;
        }
        Proc::SafePacket raw = Proc::AllocatePacket();
        while (!m_ended)
        {
            const int read = av_read_frame(m_context.get(), raw.get());
            if (read == AVERROR_EOF)
            {
                // Shared by all streams: once set, the others still drain their queues, as those
                // are checked before the file.
                m_ended = true;
                break;
            }
            if (read < 0)
                boost::throw_exception(Korvel::AddStack(Proc::MakeFFmpegException<Proc::ParserException>(
                                           read, "Can not read a packet", Proc::TRANSCODING_ERROR_DECODER_FAILURE,
                                           m_input->GetPath().utf8string())),
                                       BOOST_CURRENT_LOCATION);
            // A negative index turns into a huge unsigned value and fails the range check below.
            const unsigned stream = static_cast<unsigned>(raw->stream_index);
            if (stream >= m_queues.size() || !m_subscribed.count(stream))
            {
                // The packet object is reused for the next read, so its data reference must be
                // released first.
                av_packet_unref(raw.get());
                continue;
            }
            // Brings all streams to microseconds: with a time base of 1/1000, a stamp of 900
            // becomes 900000.
            av_packet_rescale_ts(raw.get(), m_context->streams[stream]->time_base, AV_TIME_BASE_Q);
            auto packet = Proc::DataPacketFF::Adopt(raw.get());
            if (stream == index)
                return packet;
            m_queues[stream].push_back(packet);
        }
        return nullptr;
    }

private:
    // Kept for the file name in read errors.
    boost::intrusive_ptr<Core::IDataInput> m_input;
    Proc::SafeFormatContextInput m_context;
    std::mutex m_mutex;
    std::vector<std::deque<boost::intrusive_ptr<Proc::IDataPacket>>> m_queues;
    std::set<unsigned> m_subscribed;
    bool m_ended = false;
};

class RawStream final : public RefCounted<Proc::IStreamRaw>
{
public:
    RawStream(boost::intrusive_ptr<SharedDemuxer> demuxer, unsigned index,
              boost::intrusive_ptr<const Conf::IFormatCodec> format, std::int64_t duration)
        : m_demuxer(std::move(demuxer)), m_index(index), m_format(std::move(format)), m_duration(duration)
    {
        m_demuxer->Subscribe(index);
    }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return Core::Property(); }
    std::int64_t GetDuration() const override { return m_duration; }
    std::int64_t GetPosition() override { return m_position; }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    // Seeking is refused here, and GetSeekResult() agrees by returning false.
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Core::Property GetStatistic() const override { return Core::Property(); }
    void Terminate() override { m_terminated = true; }
    bool IsTerminated() const override { return m_terminated; }
    void ReleaseInternalData() override { m_demuxer->Drop(m_index); }

    boost::intrusive_ptr<Proc::IDataPacket> Read() override
    {
        // Checked only on entry: a read already inside the demuxer still completes.
        if (m_terminated)
            return nullptr;
        auto packet = m_demuxer->Next(m_index);
        // At the end of the stream the position stays at the last packet.
        if (packet)
            m_position = packet->GetTimeStamp();
        return packet;
    }

    MediaType GetMediaType() const override { return m_format ? m_format->GetMediaType() : MEDIA_TYPE_UNKNOWN; }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodec() const override { return m_format; }

private:
    boost::intrusive_ptr<SharedDemuxer> m_demuxer;
    unsigned m_index;
    boost::intrusive_ptr<const Conf::IFormatCodec> m_format;
    std::int64_t m_duration;
    std::int64_t m_position = 0;
    // Atomic because it is read and written without the demuxer's lock.
    std::atomic<bool> m_terminated{false};
};

class LocalStreamReader final : public RefCounted<Proc::IStreamReader>
{
public:
    explicit LocalStreamReader(const boost::intrusive_ptr<Core::IDataInput>& input)
        : m_demuxer(new SharedDemuxer(input))
    {
        AVFormatContext& context = m_demuxer->Context();
        m_format = Conf::IFormatFile::Create();
        // libavformat may list several names for one demuxer: "matroska,webm" gives "matroska".
        // Without a comma, find() returns npos and the whole name is kept.
        const std::string names = context.iformat && context.iformat->name ? context.iformat->name : "";
        m_format->SetContainer(names.substr(0, names.find(',')));
        m_format->SetMetadata(Proc::GetMetadata(context.metadata));
        // Already in microseconds, like the packet stamps. An unknown duration is reported as 0.
        const std::int64_t duration = context.duration != AV_NOPTS_VALUE ? context.duration : 0;
        for (unsigned i = 0; i < context.nb_streams; ++i)
        {
            AVStream* stream = context.streams[i];
            m_formats.push_back(
                Proc::CodecParametersToFormatCodec(*stream->codecpar, av_guess_frame_rate(&context, stream, nullptr)));
            m_durations.push_back(duration);
        }
    }

    unsigned GetStreamCount() const override { return static_cast<unsigned>(m_formats.size()); }

    boost::intrusive_ptr<Proc::IStreamRaw> GetStream(unsigned index) override
    {
        // Also guards the demuxer's queues, which are indexed unchecked and have one entry per
        // stream, like m_formats.
        if (index >= m_formats.size())
            throw std::out_of_range("No stream " + std::to_string(index));
        return new RawStream(m_demuxer, index, m_formats[index], m_durations[index]);
    }

    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const override { return m_format; }

private:
    boost::intrusive_ptr<SharedDemuxer> m_demuxer;
    boost::intrusive_ptr<Conf::IFormatFile> m_format;
    std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>> m_formats;
    std::vector<std::int64_t> m_durations;
};
}

boost::intrusive_ptr<Proc::IStreamReader> CreateLocalStreamReader(const boost::intrusive_ptr<Core::IDataInput>& input)
{
    return new LocalStreamReader(input);
}
}
