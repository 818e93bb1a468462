/*
 * Writes encoded packets into a container through FFmpeg, either to a file by path or through the
 * output object's callbacks when it has no path. The calls must come in order: AddStream for each
 * stream, WriteHeader with pass 1, Write, then Close. Write converts a packet's times and passes
 * it through its stream's queue to FFmpeg, which interleaves the streams. A failing output ends
 * the recording with an exception, while a packet the container refuses is dropped. Close drains
 * the queues, writes the trailer and releases everything before it reports the first failure.
 */
#include <Korvel/Proc/MuxerFF.h>
#include <Korvel/Proc/MuxerFFStreamPacketQueue.h>

#include "ContainerMetadata.h"
#include "ContainerSetup.h"
#include "HeldTailFile.h"
#include "MuxerErrors.h"
#include "StreamSetup.h"
#include "WholeClusterEnd.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/FFError.h>
#include <Korvel/Proc/FFIOCallbacks.h>
#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/IDataPacket.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

#include <chrono>
#include <glog/logging.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Korvel::Proc
{
using namespace MuxerDetails;

// Shortest time between two flushes; WriteHeader also sets the clock back by this much to make the
// first flush due at once.
constexpr std::chrono::milliseconds FLUSH_INTERVAL{500};

// All state of one muxer. A non-null context means open: Release empties it, after which
// RequireOpen throws and Close returns at once.
struct MuxerFF::Impl
{
    SafeFormatContextOutput context;
    boost::intrusive_ptr<const Conf::IFormatFile> formatFile;
    boost::intrusive_ptr<Core::IDataOutput> output;
    // Codec descriptions by stream index.
    std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>> codecs;
    // Options for the header; FFmpeg removes those it used.
    AVDictionary* options = nullptr;
    // Packets for which both the write and any flush due with it succeeded; refused packets are
    // not counted. Release leaves it alone, so the statistics still work after Close.
    std::uint64_t packetsWritten = 0;
    // Empty when the output has no path, which selects the callback route in Open. Kept after
    // Release for the statistics.
    std::string outputPath;
    std::chrono::steady_clock::time_point lastFlush;
    // One queue per stream, created by WriteHeader. Until then the list is empty and Drain has
    // nothing to do.
    std::vector<StreamPacketQueue> queues;
    // Set as the last step of WriteHeader, so a header that failed leaves it false and Finish
    // writes no trailer.
    bool headerWritten = false;
    // Only for outputs without a path: FFmpeg writes through the output's Write and Seek.
    std::optional<SafeIOContext> io;
    // The file opened by WriteHeader and closed by Close.
    std::unique_ptr<HeldTailFile> file;

    ~Impl()
    {
        // HeldTailFile frees the I/O context that pb points to, and the format context is
        // destroyed after this body. Clearing pb first keeps it from dangling in between.
        if (file && context)
            context->pb = nullptr;
        file.reset();
        av_dict_free(&options);
    }

    void RequireOpen() const
    {
        if (!context)
            ThrowMuxerError("Muxer is not opened");
    }

    // False for formats that open their own files (AVFMT_NOFILE) and for outputs written through
    // callbacks, where pb is set already.
    bool NeedsFile() const { return !(context->oformat->flags & AVFMT_NOFILE) && !io; }

    // Creates the format context and gathers the header options and container metadata. It reads
    // output, outputPath and formatFile, so the constructor must fill these first.
    void Open(const ContainerSetup& setup)
    {
        std::string formatName = setup.formatName;
        if (outputPath.empty())
        {
            // image2 writes separate files named after a path. Without a path the images have to
            // go one after another into a single stream, which is what the pipe variant does.
            if (formatName == Conf::IFormatFile::FORMAT_IMAGE2)
                formatName = Conf::IFormatFile::FORMAT_IMAGE2PIPE;
            io.emplace(output.get(), nullptr, FFWriteCallback, FFSeekWCallback);
            context = SafeFormatContextOutput(formatName, io->get());
        }
        else
        {
            int error = 0;
            context = SafeFormatContextOutput::TryCreate(formatName, outputPath, nullptr, error);
            // The first attempt's error is dropped: the second one passes the path without the
            // resolved format name.
            if (!context)
                context = SafeFormatContextOutput(std::string(), outputPath);
        }
        // Muxer options and metadata are both AVDictionary entries, so the same helper fills
        // either. These wait in options until avformat_write_header takes them.
        for (const auto& [key, value] : setup.options)
            PutMetadata(&options, key, value);
        PutContainerMetadata(*formatFile, &context->metadata);
    }

    // Hands one packet to FFmpeg, with its times already in the stream's time base. Returning does
    // not prove that the packet was written: a refusal by the container is only logged, and an
    // exception means that the output itself failed.
    void WriteInternal(Index index, const boost::intrusive_ptr<IDataPacket>& packet)
    {
        AVStream* stream = context->streams[index];
        const Conf::IFormatCodec* codec = index < codecs.size() ? codecs[index].get() : nullptr;
        // Fills in a missing audio frame size from the codec description. A size FFmpeg already
        // knows is left as it is, and once set here the first test skips the lookup for later
        // packets.
        if (stream->codecpar->frame_size == 0 && codec && codec->GetMediaType() == MEDIA_TYPE_AUDIO
            && codec->FindParameter(Conf::IFormatCodecAudio::TAG_FRAME_SIZE))
            stream->codecpar->frame_size =
                static_cast<int>(codec->GetParameter<std::int64_t>(Conf::IFormatCodecAudio::TAG_FRAME_SIZE, 0));

        AVPacket* raw = packet->GetAVPacket();
        // -1 is FFmpeg's mark for an unknown byte position; a position from wherever the packet
        // was read means nothing in this output.
        raw->pos = -1;
        raw->stream_index = static_cast<int>(index);
        VLOG(4001) << "Stream " << index << " pts " << raw->pts << ", " << raw->dts << " [" << raw->duration << "]\n";

        // FFmpeg takes over the packet's reference, so its data must not be used after this call.
        // It may also hold the packet back until other streams catch up, so an error reported here
        // can belong to an earlier packet.
        int result = av_interleaved_write_frame(context.get(), raw);
        if (result >= 0)
            result = FlushWhenDue();
        if (result >= 0)
        {
            ++packetsWritten;
            return;
        }
        if (result == AVERROR(ENOSPC))
        {
            LOG(ERROR) << "Muxer error: No space left on device";
            ThrowMuxerError(MakeNoSpaceError(outputPath));
        }
        // The I/O context keeps its first failure while the call may return something less
        // telling. If result is EINVAL but pb holds ENOSPC, the reason becomes ENOSPC and
        // MakeWriteError reports a full device.
        const int outputError = context->pb ? context->pb->error : 0;
        if (outputError < 0 || IsOutputFailure(result))
        {
            // The file itself can take nothing more: the recording ends with the system's reason.
            const int reason = outputError < 0 ? outputError : result;
            LOG(ERROR) << "Muxer error (" << reason << "): " << GetErrorDescriptionFFMPEG(reason);
            ThrowMuxerError(MakeWriteError("Muxer error", reason, outputPath));
        }
        // The container refused this one packet (a decoding time going back, for example): it is
        // left out and the file goes on.
        VLOG(11) << "FIXME: Muxer error (" << result << ")\n";
    }

    // Hands what the muxer holds back (an unfinished Matroska cluster, the I/O buffer) to the
    // file twice a second, so that a process that dies without closing the file leaves all
    // but the last half second playable; the cluster is closed first, so the file ends on a
    // whole one.
    int FlushWhenDue()
    {
        // A steady clock, so that a change of the system time neither delays nor hurries a flush.
        // There is no timer: the check runs after a successful packet write. With the last flush
        // at 1000 ms, a packet at 1499 ms returns 0 here and one at 1500 ms flushes.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastFlush < FLUSH_INTERVAL || !context->pb)
            return 0;
        // Set before the attempt, so a failed flush also waits a full interval before the next
        // one.
        lastFlush = now;
        int result = 0;
        // A null packet makes the muxer give up what it buffers itself, but leaves the I/O buffer
        // alone; that is why a commit or avio_flush has to follow. Formats without the flag are
        // not asked.
        if (context->oformat->flags & AVFMT_ALLOW_FLUSH)
            result = av_write_frame(context.get(), nullptr);
        if (result >= 0)
        {
            if (file)
                file->Commit();
            else
                avio_flush(context->pb);
            // avio_flush returns nothing, and Commit copies its error into this same context, so
            // this one test covers both branches.
            if (context->pb->error < 0)
                result = context->pb->error;
        }
        return result;
    }

    // Writes every packet still queued, stream by stream; the first failure ends the drain.
    std::exception_ptr Drain()
    {
        // The exception is returned rather than passed on, so that Close can still write the
        // trailer and close the file. Packets left in the queues after a failure are discarded by
        // Release.
        try
        {
            // Draining whole streams in turn is acceptable because av_interleaved_write_frame
            // orders packets across streams by time.
            for (Index index = 0; index < queues.size(); ++index)
            {
                StreamPacketQueue& queue = queues[index];
                queue.Flush();
                while (const auto packet = queue.Pop())
                    WriteInternal(index, packet);
            }
        }
        catch (...)
        {
            VLOG(10) << "Exception occurred: " << boost::current_exception_diagnostic_information();
            return std::current_exception();
        }
        return nullptr;
    }

    // FFmpeg counts a frame when the muxer takes it, not when it is queued for interleaving. Ask
    // after the trailer, which empties that queue, and before Release destroys the streams.
    bool AnyPacketReachedFile() const
    {
        for (unsigned int i = 0; i < context->nb_streams; ++i)
            if (context->streams[i]->nb_frames > 0)
                return true;
        return false;
    }

    // The trailer and the file; a failure is kept unless an earlier one is.
    void Finish(std::exception_ptr& failure)
    {
        // FFmpeg allows a trailer only after a successful header. This call also writes the
        // packets still waiting to be interleaved, so it matters for formats with no trailer of
        // their own too.
        if (headerWritten)
        {
            const int result = av_write_trailer(context.get());
            if (result < 0)
            {
                LOG(ERROR) << "Failed to write file trailer";
                if (!failure)
                    failure = std::make_exception_ptr(
                        Korvel::AddStack(MakeWriteError("Failed to write file trailer", result, outputPath)));
            }
        }
        if (file)
        {
            // Read before Close, which frees the context that pb points to; pb is then cleared for
            // the same reason. An error already pending wins over the one from closing, as it came
            // first.
            const int pending = context->pb ? context->pb->error : 0;
            const int result = file->Close();
            context->pb = nullptr;
            file.reset();
            const int error = pending < 0 ? pending : result;
            // Trimming works on the path, so it waits until the descriptor is closed and all held
            // bytes are out. Other errors leave the file as it is.
            if (IsOutOfRoom(error))
                EndOnLastWholeCluster();
            // Without a header nothing was recorded; WriteHeader has reported its failure.
            if (error < 0 && !failure && headerWritten)
                failure = std::make_exception_ptr(
                    Korvel::AddStack(MakeWriteError("Can't close output file", error, outputPath)));
        }
    }

    // The output filled up: FFmpeg dropped every write from then on, trailer included, so the file
    // ends part-way through a cluster. Cut back to the last whole one, the file plays to its end.
    void EndOnLastWholeCluster() const
    {
        const std::int64_t cut = CutBackToLastWholeElement(outputPath);
        if (cut > 0)
            LOG(WARNING) << "Cut the unfinished end (" << cut << " bytes) of " << outputPath;
    }

    // Takes things down from user to used: the format context writes through io, and io's
    // callbacks hold a raw pointer to output. Reversing the order would leave one of them pointing
    // at freed memory.
    void Release()
    {
        queues.clear();
        context.reset();
        av_dict_free(&options);
        io.reset();
        output.reset();
        formatFile.reset();
        codecs.clear();
    }
};

// Rejects null arguments, then prepares the format context. For an output with a path, the
// HeldTailFile is not opened until WriteHeader.
MuxerFF::MuxerFF(boost::intrusive_ptr<const Conf::IFormatFile> formatFile, boost::intrusive_ptr<Core::IDataOutput> output)
    : m_impl(new Impl)
{
    if (!formatFile)
        ThrowMuxerError("pFormatFile is NULL.");
    if (!output)
        ThrowMuxerError("pOutput is NULL.");
    Impl& impl = *m_impl;
    impl.formatFile = std::move(formatFile);
    impl.output = std::move(output);
    impl.outputPath = impl.output->GetPath().utf8string();
    impl.Open(ResolveContainer(*impl.formatFile));
}

MuxerFF::~MuxerFF()
{
    // A destructor must not throw, so a failure is only logged here. Callers that need to know
    // whether the file was completed must call Close themselves; the call here then does nothing.
    try
    {
        Close();
    }
    catch (...)
    {
        LOG(ERROR) << "Muxer closed with an error: " << boost::current_exception_diagnostic_information();
    }
}

boost::intrusive_ptr<IMuxer> MuxerFF::Create(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                            boost::intrusive_ptr<Core::IDataOutput> output)
{
    return boost::intrusive_ptr<IMuxer>(new MuxerFF(std::move(formatFile), std::move(output)));
}

// Returns FFmpeg's stream index, which is the index Write expects. The codec is moved from only
// after AddOutputStream has read it.
Index MuxerFF::AddStream(boost::intrusive_ptr<const Conf::IFormatCodec> codec)
{
    Impl& impl = *m_impl;
    impl.RequireOpen();
    if (!codec)
        ThrowMuxerError("Codec description is NULL.");
    if (impl.headerWritten)
        ThrowMuxerError("Can't add a stream after the header is written");
    const AVStream* stream = AddOutputStream(impl.context.get(), impl.formatFile->GetContainer(), *codec);
    // Keeps codecs[i] describing stream i even when an earlier stream has no entry. With one entry
    // and a new index of 2, the list grows to two, with a null at 1, and the push lands at 2.
    impl.codecs.resize(static_cast<std::size_t>(stream->index));
    impl.codecs.push_back(std::move(codec));
    return static_cast<Index>(stream->index);
}

void MuxerFF::WriteHeader(int pass)
{
    // Comes before the checks, so any other pass returns quietly even on a closed muxer or after
    // the header is written.
    if (pass != 1)
        return;
    Impl& impl = *m_impl;
    impl.RequireOpen();
    if (impl.headerWritten)
        ThrowMuxerError("The header is written already");
    if (impl.NeedsFile() && !impl.context->pb)
    {
        impl.file = std::make_unique<HeldTailFile>(impl.outputPath);
        impl.context->pb = impl.file->Context();
    }
    // May change the streams' time bases to suit the container, and takes the options it knows out
    // of the dictionary.
    int result = avformat_write_header(impl.context.get(), &impl.options);
    // A header that did not reach the output counts as failed even when FFmpeg says nothing.
    if (result >= 0 && impl.context->pb && impl.context->pb->error < 0)
        result = impl.context->pb->error;
    if (result == AVERROR(ENOSPC))
        ThrowMuxerError(MakeNoSpaceError(impl.outputPath));
    if (result < 0)
    {
        // Put together by hand because this error carries the FFmpeg code and the path but no
        // transcoding code.
        MuxerException error("Can't write header (" + GetErrorDescriptionFFMPEG(result) + ")");
        error << TagFFmpegError(result);
        if (!impl.outputPath.empty())
            error << TagFilename(impl.outputPath);
        ThrowMuxerError(error);
    }
    if (impl.context->pb)
    {
        // The header reaches the file at once: a recording cut short still starts with it.
        if (impl.file)
            impl.file->Commit();
        else
            avio_flush(impl.context->pb);
        if (impl.context->pb->error == AVERROR(ENOSPC))
            ThrowMuxerError(MakeNoSpaceError(impl.outputPath));
    }
    // The first packet reaches the file at once: a recording cut short just after its start
    // still plays.
    impl.lastFlush = std::chrono::steady_clock::now() - FLUSH_INTERVAL;
    impl.queues.assign(impl.context->nb_streams, StreamPacketQueue());
    impl.headerWritten = true;
}

// Takes a packet in global time units and changes it in place, so the caller's object holds stream
// units afterwards. Passing the same packet again would convert its times twice.
void MuxerFF::Write(Index index, boost::intrusive_ptr<IData> data)
{
    Impl& impl = *m_impl;
    impl.RequireOpen();
    if (index >= impl.context->nb_streams)
        ThrowMuxerError("Invalid stream index");
    const auto packet = boost::dynamic_pointer_cast<IDataPacket>(data);
    if (!packet)
        ThrowMuxerError("Input data is not instance of IDataPacket.");
    if (!impl.headerWritten)
        ThrowMuxerError("Can't write a packet before the header is written");

    // Read now and not when the stream was added, since writing the header may have changed it.
    const AVRational timeBase = impl.context->streams[index]->time_base;
    packet->SetStreamIndex(static_cast<int>(index));
    packet->SetPts(global_to_stream(packet->GetPts(), timeBase));
    packet->SetDts(global_to_stream(packet->GetDts(), timeBase));
    packet->SetDuration(global_to_stream(packet->GetDuration(), timeBase));

    StreamPacketQueue& queue = impl.queues[index];
    queue.Push(packet);
    // At most one packet leaves per call, and none if the queue still reports empty after the
    // push. What stays behind is written by later calls or by Drain.
    if (!queue.IsEmpty())
        impl.WriteInternal(index, queue.Pop());
}

// Finishes the file and frees everything even when draining failed. A second call finds no context
// and returns, so a failure is thrown once.
void MuxerFF::Close()
{
    Impl& impl = *m_impl;
    if (!impl.context)
        return;
    std::exception_ptr failure = impl.Drain();
    impl.Finish(failure);
    // These three are taken before Release, which destroys the context they are read from; the
    // message about an empty container can then follow the cleanup.
    const bool hadStreams = impl.context->nb_streams > 0;
    const bool headerWritten = impl.headerWritten;
    const bool reached = impl.AnyPacketReachedFile();
    impl.Release();
    if (hadStreams && headerWritten && !reached)
        LOG(ERROR) << "There are no packets have been written into output container";
    if (failure)
        std::rethrow_exception(failure);
}

// Null after Close, as Release drops the reference; GetFormatFile behaves the same way.
boost::intrusive_ptr<Core::IDataOutput> MuxerFF::GetDataOutput()
{
    return m_impl->output;
}

Core::Property MuxerFF::GetStatistic() const
{
    Core::Property statistic = Core::MakeStatistics(
        "virtual Core::Property Korvel::Proc::MuxerFF::GetStatistic() const", 0, m_impl->packetsWritten);
    statistic.SetChildT("Destination", m_impl->outputPath);
    Core::Property root = Core::GetRootItem();
    root.Add(std::move(statistic));
    return root;
}

boost::intrusive_ptr<const Conf::IFormatFile> MuxerFF::GetFormatFile()
{
    return m_impl->formatFile;
}

// The name of the format FFmpeg really uses, which can differ from the one resolved: image2
// without a path gives the pipe variant. A closed muxer raises std::logic_error here, not
// MuxerException.
std::string MuxerFF::GetOutputFormatName() const
{
    if (!m_impl->context)
        boost::throw_exception(Korvel::AddStack(std::logic_error("Muxer is not opened")), BOOST_CURRENT_LOCATION);
    return m_impl->context->oformat->name;
}

// The context stays owned by the muxer, and Close destroys it, so the pointer must not be kept
// beyond that.
const AVFormatContext* MuxerFF::GetFormatContext() const
{
    return m_impl->context.get();
}
}
