/*
 * Exports a recording by copying its packets, and hands the whole job to the encoding job it holds
 * when the packets do not allow that. Run opens the file twice: the first pass judges every packet
 * and starts the encoding of the pictures at the cuts, the second feeds the writing. Pause, Resume
 * and Stop go to both m_gate and the held job, since either may be the one at work. The output
 * file is made only after the scan and the runs are done.
 */
#include "SmartCutConversion.h"

#include "CopyScan.h"
#include "JobErrors.h"
#include "OutputFile.h"
#include "PacketStreams.h"
#include "SpanCopy.h"
#include "StreamWriting.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Core/FileMuxer.h>
#include <Korvel/Proc/DemuxerQueue.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/StreamReader.h>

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
    // Run asks the gate in the scan, in the wait for the runs and after the writing, so a stop in
    // any of these ends in StoppedByUser.
    m_gate.Close();
    m_transcode->Stop();
}

std::optional<CopyScan> SmartCutConversion::ScanPackets(const std::vector<Span>& kept, EncodingRuns& runs)
{
    const boost::intrusive_ptr<Proc::IParser> parser = OpenParser(m_source.file);
    CopyScan scan(m_source.videoIndex, m_source.audioIndex);
    RunGatherer gatherer(kept, [&](std::size_t span, PacketList packets, std::int64_t end) {
        runs.Start(span, std::move(packets), kept[span].first, end);
    });
    while (const boost::intrusive_ptr<Proc::IDataPacket> packet = parser->ReadPacket())
    {
        if (!m_gate.WaitOpen())
            return std::nullopt;
        // A refused packet ends the reading early; Run then learns from IsCopyable what to do and
        // cancels the runs started so far.
        if (!scan.Add({packet->GetStreamIndex(), packet->GetPts(), packet->GetDts(), packet->IsKeyFrame()}))
            return scan;
        if (packet->GetStreamIndex() == static_cast<int>(m_source.videoIndex))
            gatherer.AddPicture(packet);
    }
    // The end of the file is no packet, so the gatherer has to be told of it, or a run still being
    // gathered would go unnoticed.
    gatherer.Finish();
    return scan;
}

IConverterObserver::StopReason SmartCutConversion::Transcode(IConversionJobEvents& events, const char* why)
{
    LOG(WARNING) << "The recording " << m_source.file.utf8string() << " " << why << ": the export encodes it";
    // Set before the encoding begins, so that whoever asks for the acceleration during the long
    // Run below already gets 0.
    m_acceleration = 0;
    return m_transcode->Run(events);
}

// Expects m_context.video, its preset and m_source.reencoder to be set.
IConverterObserver::StopReason SmartCutConversion::Run(IConversionJobEvents& events)
{
    // Without a known length the cuts cannot be placed on the recording; the encoding export
    // decides on them (and tells when they keep nothing).
    const std::vector<Span> kept = NormalizeKeptSpans(m_context.video->cuts, m_source.duration);
    if (kept.empty())
        return Transcode(events, "has no known length, or the cuts keep nothing of it");
    EncodingRuns runs(kept.size(), m_source.video, *m_source.reencoder);
    const std::optional<CopyScan> scan = ScanPackets(kept, runs);
    // No scan at all means stopped; a scan that is not copyable means the encoding job takes over.
    if (!scan)
        return IConverterObserver::StoppedByUser;
    if (!scan->IsCopyable())
    {
        runs.Cancel();
        return Transcode(events, "lacks key-frame flags or time stamps, or its pictures come out of order");
    }

    // A second parser, as the one of the scan has been read to its end.
    const auto reader = Proc::StreamReader::Create(Proc::DemuxerQueue::Create(OpenParser(m_source.file)));
    // The wait is given a way to ask for a stop, since the encoders may need long after the last
    // packet was read.
    if (!runs.WaitAll([this] { return m_gate.IsClosed(); }))
        return IConverterObserver::StoppedByUser;
    const SpanTimeLine timeLine(kept);
    const boost::intrusive_ptr<Proc::IStreamRaw> video = reader->GetStream(m_source.videoIndex);
    // Shared with the lambda below, so the reader of the pictures lives as long as the stream that
    // calls it.
    auto pictures = std::make_shared<SmartCutVideo>(video, timeLine, runs.Results());
    std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams{
        new PacketSourceStream(video->GetFormatCodec(), [pictures] { return pictures->Next(); })};
    // Sound is copied only when the recording has it and the preset has a slot for it.
    if (m_source.audioIndex && PresetHasAudio(*m_context.video->preset))
    {
        const boost::intrusive_ptr<Proc::IStreamRaw> audio = reader->GetStream(*m_source.audioIndex);
        auto sound = std::make_shared<SpanAudio>(audio, timeLine);
        streams.push_back(new PacketSourceStream(audio->GetFormatCodec(), [sound] { return sound->Next(); }));
    }

    OutputFile output(m_context.target);
    const boost::intrusive_ptr<Proc::IMuxer> muxer = Core::CreatePresetMuxer(m_context.target, m_context.video->preset);
    WriteStreams(streams, muxer, m_gate, events, KeptDuration(kept));
    if (m_gate.IsClosed())
        return IConverterObserver::StoppedByUser;
    // Reached only after complete writing: a stop returns above and a failure leaves by exception,
    // both without Keep.
    output.Keep();
    events.OnJobProgress(1.0f);
    return IConverterObserver::Finished;
}
}
