/*
 * Exports a recording by encoding its streams anew for the preset. Run builds a chain: the source
 * streams are opened, reduced to what the preset takes, cut, filtered and given encoders, and
 * WriteStreams then moves the result into the muxer. The cuts come before the preset's filters,
 * and the output file is made only once the whole chain stands. A stop is no error: it shows in
 * m_gate after the writing, whereas problems found on the way are thrown as job errors.
 */
#include "VideoConversion.h"

#include "CutStep.h"
#include "JobErrors.h"
#include "KeptSpans.h"
#include "OutputFile.h"
#include "PresetFilters.h"
#include "StreamWriting.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/FileMuxer.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Rv/Project/Project.h>

#include <boost/filesystem.hpp>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Rv::Converting
{
namespace
{
using Conf::IPreset;

// Either pointer may be null, for a stream the recording lacks or the preset has no slot for;
// users test each one. After MatchPreset at least one is set.
struct SourceStreams
{
    boost::intrusive_ptr<Proc::IStreamVideo> video;
    boost::intrusive_ptr<Proc::IStreamAudio> audio;
};

SourceStreams OpenSource(const ConvertationContext& context, IProjectStreamsBuilder& builder, std::mutex& mutex)
{
    // A project given with the request wins; otherwise one is made from the source path.
    std::shared_ptr<const IProject> project = context.video->project;
    if (!project)
        project = std::make_shared<Project>(context.source);
    const ioPath file = project->GetFilePath();
    // With an error code the check answers false instead of throwing, so a path that cannot be
    // examined ends in the same job error as a missing file.
    boost::system::error_code error;
    if (!boost::filesystem::is_regular_file(file.native(), error))
        ThrowJobError(Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND, "No recording at " + file.utf8string());
    // Held from SetProject to Reset: another job setting its project in between would make the
    // builder hand out streams of the wrong recording.
    std::lock_guard<std::mutex> lock(mutex);
    builder.SetProject(project);
    SourceStreams streams{builder.GetVideoStream(), builder.GetAudioStream()};
    builder.Reset();
    if (!streams.video && !streams.audio)
        ThrowJobError(Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED, "Can't read the recording " + file.utf8string());
    return streams;
}

// Leaves out the source streams the preset has no place for; fails when the preset's kind of
// stream is missing altogether.
void MatchPreset(const IPreset& preset, SourceStreams& streams)
{
    std::vector<std::uint32_t> videoSlots;
    std::vector<std::uint32_t> audioSlots;
    preset.GetStreamIndices(IPreset::STREAM_TYPE_VIDEO, videoSlots);
    preset.GetStreamIndices(IPreset::STREAM_TYPE_AUDIO, audioSlots);
    if (videoSlots.empty())
        streams.video.reset();
    if (audioSlots.empty())
        streams.audio.reset();
    // Must come before the general check: for a sound-only preset and a silent recording both
    // streams are null by now, and the error below would complain about missing video instead.
    if (videoSlots.empty() && !audioSlots.empty() && !streams.audio)
        ThrowJobError(Proc::TRANSCODING_ERROR_NO_AUDIO_FOR_AUDIO_EXPORT, "The recording has no sound to export");
    if (!streams.video && !streams.audio)
        ThrowJobError(Proc::TRANSCODING_ERROR_NO_VIDEO_STREAM, "The recording has no stream the preset can take");
}

std::int64_t DurationOf(const SourceStreams& streams)
{
    // The longer stream counts: pictures of 10 s with sound of 10.2 s give 10.2 s. A missing
    // stream adds nothing.
    std::int64_t duration = 0;
    if (streams.video)
        duration = std::max(duration, streams.video->GetDuration());
    if (streams.audio)
        duration = std::max(duration, streams.audio->GetDuration());
    return duration;
}

const Core::Property& CodecNode(const IPreset& preset, const std::string& type, const std::string& key)
{
    std::vector<std::uint32_t> indices;
    preset.GetStreamIndices(type, indices);
    // Needs at least one slot of this type, which MatchPreset ensures by dropping the streams
    // without one. Further slots of the type are not looked at.
    const Core::Property& settings = preset.GetStreamSettings(indices.front());
    if (!settings.ChildExists(key))
        ThrowJobError(Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE, "The preset names no codec for its " + type + " stream");
    return settings[key];
}

std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> CreateEncoders(const IPreset& preset, const SourceStreams& streams)
{
    const auto codecs = Core::CoreManager::Instance().GetCodecFactory();
    std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> encoded;
    if (streams.video)
    {
        // A copy of the preset's node, so the flag set next does not change the preset. Global
        // headers keep the codec's parameters out of the packets and in the stream description,
        // where containers such as MP4 and Matroska expect them.
        Core::Property description = CodecNode(preset, IPreset::STREAM_TYPE_VIDEO, IPreset::KEY_FILTER_VIDEO_CODEC);
        description.SetChildT(Conf::IFormatCodec::TAG_GLOBAL_HEADER, true);
        // Pictures are added before sound, so they come first in the list given to WriteStreams
        // whenever there are any.
        encoded.push_back(codecs->CreateVideoEncoder(streams.video, description)->GetOutputStream());
    }
    if (streams.audio)
    {
        Core::Property node = CodecNode(preset, IPreset::STREAM_TYPE_AUDIO, IPreset::KEY_FILTER_AUDIO_CODEC);
        node.SetChildT(Conf::IFormatCodec::TAG_GLOBAL_HEADER, true);
        // Unlike the video encoder, the audio encoder is given a description object, filled from
        // the node.
        const boost::intrusive_ptr<Conf::IFormatCodecAudio> description = Conf::IFormatCodecAudio::Create();
        description->SetProperty(node);
        encoded.push_back(codecs->CreateAudioEncoder(streams.audio, description)->GetOutputStream());
    }
    return encoded;
}
}

VideoConversion::VideoConversion(ConvertationContext context, std::shared_ptr<IProjectStreamsBuilder> streamsBuilder,
                                 std::shared_ptr<std::mutex> builderMutex)
    : m_context(std::move(context)), m_streamsBuilder(std::move(streamsBuilder)), m_builderMutex(std::move(builderMutex))
{
}

IConverterObserver::StopReason VideoConversion::Run(IConversionJobEvents& events)
{
    // Checked first, since everything after this reads the preset or the cuts through these
    // pointers.
    if (!m_context.video || !m_context.video->preset)
        ThrowJobError(Proc::TRANSCODING_ERROR_UNKNOWN, "The request has no output preset");
    const IPreset& preset = *m_context.video->preset;

    SourceStreams streams = OpenSource(m_context, *m_streamsBuilder, *m_builderMutex);
    MatchPreset(preset, streams);
    const std::int64_t sourceDuration = DurationOf(streams);
    const std::vector<Span> kept = NormalizeKeptSpans(m_context.video->cuts, sourceDuration);
    if (kept.empty())
        ThrowJobError(Proc::TRANSCODING_ERROR_FILTER_FAILURE, "The cuts keep nothing of the recording");
    // Spans that cover the whole recording need no cut step, so the streams pass on as they are.
    if (!KeepsEverything(kept, sourceDuration))
        ApplyCuts(kept, streams.video, streams.audio);
    // Progress is measured on the output's length: a recording of 10 s with 4 s cut out counts up
    // to 6 s.
    const std::int64_t keptDuration = KeptDuration(kept);
    ApplyPresetFilters(preset, streams.video, streams.audio);

    const std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> encoded = CreateEncoders(preset, streams);
    // Made after the encoders, so a missing codec or a failing filter throws before any output
    // exists.
    OutputFile output(m_context.target);
    const boost::intrusive_ptr<Proc::IMuxer> muxer = Core::CreatePresetMuxer(m_context.target, m_context.video->preset);

    WriteStreams(encoded, muxer, m_gate, events, keptDuration);
    // WriteStreams also returns normally when stopped, so only the gate tells a full file from a
    // broken-off one; the latter is left without Keep.
    if (m_gate.IsClosed())
        return IConverterObserver::StoppedByUser;
    output.Keep();
    // WriteStreams reports at most 0.99, so 1 is announced here, once the file is kept.
    events.OnJobProgress(1.0f);
    return IConverterObserver::Finished;
}
}
