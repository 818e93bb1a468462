/*
 * Runs encoders to their end, muxes the packets with libavformat and has ffprobe and ffmpeg
 * examine the resulting file. Tests usually go through it in that order: Drain fills the packets
 * of an EncodedStream, WriteFile puts the streams into one file, and Probe or DecodeErrors then
 * reads it from disk. Failures are reported to the running test through gtest.
 */
#include "TestMedia.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/FFCodecParameters.h>
#include <Korvel/Proc/FFTime.h>
#include <Korvel/Proc/FFmpeg.h>

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace Korvel::Testing
{
namespace
{
// Returns what the program printed. A program that can't be started or takes over 60 s fails the
// test and gives an empty string; a nonzero exit code also fails it, but the output is still
// returned.
std::string Run(const QString& program, const QStringList& arguments, bool withErrors)
{
    QProcess process;
    // Errors are kept apart where the output is parsed, since a stray message would break the
    // JSON.
    process.setProcessChannelMode(withErrors ? QProcess::MergedChannels : QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
    {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " failed";
    return process.readAllStandardOutput().toStdString();
}
}

std::vector<boost::intrusive_ptr<Proc::IDataPacket>> Drain(const boost::intrusive_ptr<Proc::IEncoder>& encoder)
{
    std::vector<boost::intrusive_ptr<Proc::IDataPacket>> packets;
    while (auto packet = encoder->Read())
        packets.push_back(packet);
    return packets;
}

void WriteFile(const std::string& path, const std::string& format, const std::vector<EncodedStream>& streams)
{
    AVFormatContext* context = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&context, nullptr, format.c_str(), path.c_str()), 0);
    std::vector<AVStream*> outputs;
    for (const EncodedStream& stream : streams)
    {
        AVStream* output = avformat_new_stream(context, nullptr);
        ASSERT_NE(output, nullptr);
        Proc::FormatCodecToCodecParameters(*stream.codec, output->codecpar);
        if (stream.codec->GetMediaType() == MEDIA_TYPE_VIDEO)
        {
            const auto& video = dynamic_cast<const Conf::IFormatCodecVideo&>(*stream.codec);
            // One tick per frame, so 25/1 gives 1/25. This is a wish: the muxer may choose another
            // time base while writing the header.
            output->time_base = av_inv_q(Proc::ToAVRational(video.GetFrameRate()));
            output->avg_frame_rate = Proc::ToAVRational(video.GetFrameRate());
        }
        else
        {
            const auto& audio = dynamic_cast<const Conf::IFormatCodecAudio&>(*stream.codec);
            output->time_base = AVRational{1, audio.GetSampleRate()};
        }
        outputs.push_back(output);
    }
    ASSERT_GE(avio_open(&context->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(context, nullptr), 0);

    std::vector<std::size_t> next(streams.size(), 0);
    for (;;)
    {
        // Picks the stream whose next packet has the lowest decoding time. On a tie the earlier
        // stream wins, and -1 means that all are used up.
        int best = -1;
        for (std::size_t i = 0; i < streams.size(); ++i)
            if (next[i] < streams[i].packets.size()
                && (best < 0 || streams[i].packets[next[i]]->GetDts() < streams[best].packets[next[best]]->GetDts()))
                best = static_cast<int>(i);
        if (best < 0)
            break;
        const auto& packet = streams[best].packets[next[best]++];
        // A clone, so that new times and a new stream index leave the caller's packet as it was.
        AVPacket* copy = av_packet_clone(packet->GetAVPacket());
        // Reads the time base from the stream, as the header may have changed it. At 1/25, 40000
        // microseconds become 1.
        av_packet_rescale_ts(copy, AV_TIME_BASE_Q, outputs[best]->time_base);
        copy->stream_index = best;
        // Takes over the data reference of the clone even on failure, so just the empty packet is
        // left to free.
        const int written = av_interleaved_write_frame(context, copy);
        av_packet_free(&copy);
        ASSERT_GE(written, 0);
    }
    // Writes out what is still buffered, so it has to come before the file is closed.
    ASSERT_GE(av_write_trailer(context), 0);
    avio_closep(&context->pb);
    avformat_free_context(context);
}

nlohmann::json Probe(const std::string& path)
{
    const std::string text = Run("ffprobe", {"-v", "error", "-show_streams", "-of", "json", QString::fromStdString(path)},
                                 false);
    // With exceptions off, text that is no JSON gives a discarded value instead of throwing.
    return nlohmann::json::parse(text, nullptr, false);
}

std::string DecodeErrors(const std::string& path)
{
    // ffmpeg prints its messages to the error channel, so the channels are merged. The null output
    // decodes everything without writing a file.
    return Run("ffmpeg", {"-nostdin", "-v", "error", "-i", QString::fromStdString(path), "-f", "null", "-"}, true);
}
}
