#include "SmartCutConversion.h"

#include "CopyScan.h"
#include "JobErrors.h"
#include "OutputFile.h"
#include "PacketStreams.h"
#include "ReencodedRun.h"
#include "SpanCopy.h"
#include "StreamWriting.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

#include "MuxerFactory/MuxerFactory.h"

#include <glog/logging.h>

namespace Korvel::Rv::Converting
{
namespace
{
boost::intrusive_ptr<Proc::IParser> OpenParser(const Korvel::ioPath& file)
{
    return Core::CoreManager::Instance().GetParserFactory()->CreateParser(Core::DataInputFF::Create(file),
                                                                          Proc::SettingsParser());
}

bool PresetHasAudio(const Conf::IPreset& preset)
{
    std::vector<std::uint32_t> audioSlots;
    preset.GetStreamIndices(Conf::IPreset::STREAM_TYPE_AUDIO, audioSlots);
    return !audioSlots.empty();
}
}

SmartCutConversion::SmartCutConversion(ConvertationContext context, CopySource source,
                                       std::unique_ptr<IConversionJob> transcode)
    : m_context(std::move(context)), m_source(std::move(source)), m_transcode(std::move(transcode))
{
}

void SmartCutConversion::Pause()
{
    m_gate.Pause();
    m_transcode->Pause();
}

void SmartCutConversion::Resume()
{
    m_gate.Resume();
    m_transcode->Resume();
}

void SmartCutConversion::Stop()
{
    m_gate.Close();
    m_transcode->Stop();
}

std::optional<CopyScan> SmartCutConversion::ScanPackets()
{
    const boost::intrusive_ptr<Proc::IParser> parser = OpenParser(m_source.file);
    CopyScan scan(m_source.videoIndex, m_source.audioIndex);
    while (const boost::intrusive_ptr<Proc::IDataPacket> packet = parser->ReadPacket())
    {
        if (!m_gate.WaitOpen())
            return std::nullopt;
        if (!scan.Add({packet->GetStreamIndex(), packet->GetPts(), packet->GetDts(), packet->IsKeyFrame()}))
            break;
    }
    return scan;
}

IConverterObserver::StopReason SmartCutConversion::Run(IConversionJobEvents& events)
{
    const std::optional<CopyScan> scan = ScanPackets();
    if (!scan)
        return IConverterObserver::StoppedByUser;
    if (!scan->IsCopyable())
    {
        LOG(WARNING) << "The packets of " << m_source.file.utf8string()
                     << " lack key-frame flags or time stamps, or come out of order: the export encodes them";
        m_acceleration = 0;
        return m_transcode->Run(events);
    }

    const std::vector<Span> kept = NormalizeKeptSpans(m_context.video->cuts, m_source.duration);
    if (kept.empty())
        ThrowJobError(Proc::TRANSCODING_ERROR_FILTER_FAILURE, "The cuts keep nothing of the recording");
    const SpanTimeLine timeLine(kept);
    // The spans that begin between key frames have their first pictures encoded again, all at
    // once and while the copy runs.
    std::vector<std::shared_future<EncodedRun>> runs(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (const std::optional<std::int64_t> end = ReencodedRunEnd(scan->Pictures(), kept[i]))
            runs[i] = std::async(std::launch::async, EncodeRun, m_source.file, m_source.videoIndex, *m_source.reencoder,
                                 kept[i].first, *end)
                          .share();

    const auto reader = Proc::StreamReader::Create(Proc::DemuxerQueue::Create(OpenParser(m_source.file)));
    const boost::intrusive_ptr<Proc::IStreamRaw> video = reader->GetStream(m_source.videoIndex);
    auto pictures = std::make_shared<SmartCutVideo>(video, timeLine, runs);
    std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams{
        new PacketSourceStream(video->GetFormatCodec(), [pictures] { return pictures->Next(); })};
    if (m_source.audioIndex && PresetHasAudio(*m_context.video->preset))
    {
        const boost::intrusive_ptr<Proc::IStreamRaw> audio = reader->GetStream(*m_source.audioIndex);
        auto sound = std::make_shared<SpanAudio>(audio, timeLine);
        streams.push_back(new PacketSourceStream(audio->GetFormatCodec(), [sound] { return sound->Next(); }));
    }

    OutputFile output(m_context.target);
    const boost::intrusive_ptr<Proc::IMuxer> muxer = MuxerFactory().CreateMuxer(m_context.target, m_context.video->preset);
    WriteStreams(streams, muxer, m_gate, events, KeptDuration(kept));
    if (m_gate.IsClosed())
        return IConverterObserver::StoppedByUser;
    output.Keep();
    events.OnJobProgress(1.0f);
    return IConverterObserver::Finished;
}
}
