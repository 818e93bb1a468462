#include "ReencodedRun.h"

#include "H264Headers.h"
#include "JobErrors.h"
#include "PacketStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
namespace
{
// The decoded pictures whose time lies in [begin, end); remembers their times in `times`.
class TimeWindowVideo final : public PlainStream<Proc::IStreamVideo, Conf::IFormatCodecVideo>
{
public:
    TimeWindowVideo(boost::intrusive_ptr<Proc::IStreamVideo> decoded, std::int64_t begin, std::int64_t end,
                    std::vector<std::int64_t>& times)
        : PlainStream(decoded->GetFormatCodec()), m_decoded(std::move(decoded)), m_begin(begin), m_end(end), m_times(times)
    {
    }

    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        while (!IsTerminated())
        {
            boost::intrusive_ptr<Proc::IDataVideo> frame = m_decoded->Read();
            if (!frame || frame->GetTimeStamp() >= m_end)
                return nullptr;
            if (frame->GetTimeStamp() >= m_begin)
            {
                m_times.push_back(frame->GetTimeStamp());
                return frame;
            }
        }
        return nullptr;
    }
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_decoded;
    std::int64_t m_begin;
    std::int64_t m_end;
    std::vector<std::int64_t>& m_times;
};

// The source's packets from the key frame at or before `begin` to `end`.
boost::intrusive_ptr<Proc::IStreamRaw> PacketsAround(const Korvel::ioPath& file, unsigned videoIndex, std::int64_t begin,
                                                     std::int64_t end)
{
    const auto parser = Core::CoreManager::Instance().GetParserFactory()->CreateParser(Core::DataInputFF::Create(file),
                                                                                       Proc::SettingsParser());
    const auto demuxer = Proc::DemuxerQueue::Create(parser);
    const boost::intrusive_ptr<Proc::IStreamRaw> video = Proc::StreamReader::Create(demuxer)->GetStream(videoIndex);
    if (!demuxer->Seek(begin))
        ThrowJobError(Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, "Can't seek in the recording " + file.utf8string());
    bool keyFrameSeen = false;
    return new PacketSourceStream(video->GetFormatCodec(), [video, end, keyFrameSeen]() mutable
                                  -> boost::intrusive_ptr<Proc::IDataPacket> {
        while (boost::intrusive_ptr<Proc::IDataPacket> packet = video->Read())
        {
            if (packet->GetPts() >= end)
                return nullptr;
            keyFrameSeen = keyFrameSeen || packet->IsKeyFrame();
            if (keyFrameSeen)
                return packet;
        }
        return nullptr;
    });
}
}

std::optional<std::int64_t> ReencodedRunEnd(const std::vector<std::pair<std::int64_t, bool>>& pictures, const Span& span)
{
    const auto first = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const std::pair<std::int64_t, bool>& picture) { return picture.first >= span.first; });
    if (first == pictures.end() || first->second || first->first >= span.second)
        return std::nullopt;
    const auto nextKey = std::find_if(first, pictures.end(),
                                      [](const std::pair<std::int64_t, bool>& picture) { return picture.second; });
    return nextKey == pictures.end() ? span.second : std::min(span.second, nextKey->first);
}

EncodedRun EncodeRun(const Korvel::ioPath& file, unsigned videoIndex, const Core::Property& reencoder, std::int64_t begin,
                     std::int64_t end)
{
    const boost::intrusive_ptr<Proc::IStreamRaw> packets = PacketsAround(file, videoIndex, begin, end);
    const int lengthSize = UnitLengthSize(packets->GetFormatCodec()->GetPrivateData());
    const auto codecs = Core::CoreManager::Instance().GetCodecFactory();
    std::vector<std::int64_t> times;
    const boost::intrusive_ptr<Proc::IStreamVideo> pictures(
        new TimeWindowVideo(codecs->CreateVideoDecoder(packets), begin, end, times));
    const boost::intrusive_ptr<Proc::IStreamRaw> encoded = codecs->CreateVideoEncoder(pictures, reencoder)->GetOutputStream();
    EncodedRun run;
    while (const boost::intrusive_ptr<Proc::IDataPacket> packet = encoded->Read())
    {
        if (lengthSize == 0)
        {
            run.push_back(packet);
            continue;
        }
        const Bytes bytes = StartCodesToLengthPrefixed(packet->GetData(), packet->GetSize(), lengthSize);
        const boost::intrusive_ptr<Proc::DataPacketFF> converted = Proc::DataPacketFF::Create(bytes.data(), bytes.size());
        converted->GetAVPacket()->flags = packet->GetAVPacket()->flags;
        converted->SetPts(packet->GetPts());
        converted->SetDts(packet->GetDts());
        converted->SetDuration(packet->GetDuration());
        run.push_back(converted);
    }
    encoded->Terminate();
    // The encoder puts its pictures on the grid of the frame rate; one packet for each picture in
    // order (no B-frames) takes the source picture's own time back, so that the run meets the
    // copied pictures where they are.
    if (run.size() == times.size())
        for (std::size_t i = 0; i < run.size(); ++i)
        {
            run[i]->SetPts(times[i]);
            run[i]->SetDts(times[i]);
        }
    return run;
}
}
