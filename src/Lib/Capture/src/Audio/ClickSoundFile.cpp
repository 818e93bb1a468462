/*
 * Decodes the first audio stream of a local file with FFmpeg into mono 16-bit samples at a
 * requested rate. LoadWaveFile opens the file and the decoder and sets up a resampler when the
 * decoded format differs from the wanted one. Each packet then goes through Decode and
 * ReceiveFrames into a SampleSink, which appends the samples to the caller's vector. At the end
 * the decoder is drained before the resampler, because its last frames still have to pass through
 * it.
 */
#include "ClickSoundFile.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ParserException.h>

#include <QFile>

#include <glog/logging.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <memory>
#include <string>

namespace Korvel::Rv::Details
{
namespace
{
// FFmpeg's closing and freeing functions take the address of a pointer and set it to null. This
// deleter and those below pass the address of their own parameter, so unique_ptr can free the
// objects on an early return or a throw.
struct FormatContextCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextFreer
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer
{
    void operator()(SwrContext* context) const { swr_free(&context); }
};

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// Converts decoded frames to mono signed 16-bit at the target rate and appends them.
class SampleSink
{
public:
    // A null resampler means the frames already have the target format. The resampler and the
    // vector are borrowed and must outlive the sink.
    SampleSink(SwrContext* resampler, int inputRate, int outputRate, std::vector<std::int16_t>& samples)
        : m_resampler(resampler)
        , m_inputRate(inputRate)
        , m_outputRate(outputRate)
        , m_samples(samples)
    {
    }

    void Append(const AVFrame& frame)
    {
        if (!m_resampler)
        {
            // Without a resampler the frame is mono 16-bit, so its first plane holds exactly
            // nb_samples values.
            const auto* data = reinterpret_cast<const std::int16_t*>(frame.data[0]);
            m_samples.insert(m_samples.end(), data, data + frame.nb_samples);
            return;
        }
        // For planar audio with more channels than the data array has entries, extended_data still
        // reaches every plane.
        Convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    }

    // What the resampler still holds.
    void Flush()
    {
        if (m_resampler)
            Convert(nullptr, 0);
    }

private:
    void Convert(const std::uint8_t** input, int count)
    {
        // Room for what the resampler holds plus the new input, rounded up so that no sample lacks
        // space. With no delay, 1024 samples from 44100 to 48000 Hz make 1114.6, so the room is
        // 1115.
        const std::int64_t room = av_rescale_rnd(swr_get_delay(m_resampler, m_inputRate) + count, m_outputRate,
                                                 m_inputRate, AV_ROUND_UP);
        if (room <= 0)
            return;
        std::uint8_t* buffer = nullptr;
        if (av_samples_alloc(&buffer, nullptr, 1, static_cast<int>(room), AV_SAMPLE_FMT_S16, 1) < 0)
            return;
        // Returns the samples per channel, for mono the number of values, which can be less than
        // the room. A null input makes the resampler hand out what it holds.
        const int converted = swr_convert(m_resampler, &buffer, static_cast<int>(room), input, count);
        if (converted > 0)
        {
            const auto* data = reinterpret_cast<const std::int16_t*>(buffer);
            m_samples.insert(m_samples.end(), data, data + converted);
        }
        av_freep(&buffer);
    }

    SwrContext* m_resampler;
    int m_inputRate;
    int m_outputRate;
    std::vector<std::int16_t>& m_samples;
};

void ReceiveFrames(AVCodecContext& codec, AVFrame& frame, SampleSink& sink)
{
    // Ends when the decoder wants more input, has reached its end or reports an error.
    while (avcodec_receive_frame(&codec, &frame) == 0)
    {
        sink.Append(frame);
        av_frame_unref(&frame);
    }
}

// Sends a packet (null: the end) and takes every frame that comes out.
void Decode(AVCodecContext& codec, const AVPacket* packet, AVFrame& frame, SampleSink& sink)
{
    int sent = avcodec_send_packet(&codec, packet);
    // The decoder takes no input until its waiting frames are fetched. The packet was not
    // consumed, so the same one is sent again; after any other error the loop is left and decoding
    // goes on with the next packet.
    while (sent == AVERROR(EAGAIN))
    {
        ReceiveFrames(codec, frame, sink);
        sent = avcodec_send_packet(&codec, packet);
    }
    ReceiveFrames(codec, frame, sink);
}
} // namespace

bool LoadWaveFile(const QString& path, int sampleRate, std::vector<std::int16_t>& samples)
{
    samples.clear();
    const std::string localPath = QFile::encodeName(path).toStdString();

    AVFormatContext* rawFormat = avformat_alloc_context();
    AVDictionary* options = nullptr;
    // Only local files: a chosen sound is never fetched through another protocol.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avformat_open_input(&rawFormat, localPath.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't read sound file " << Quoted(localPath) << " (AVERROR: " << result << ")";
        return false;
    }
    // Ownership begins after the check, because avformat_open_input frees the context itself when
    // it fails.
    std::unique_ptr<AVFormatContext, FormatContextCloser> format(rawFormat);

    result = avformat_find_stream_info(format.get(), nullptr);
    if (result < 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't get stream info from " << Quoted(localPath) << " (AVERROR: " << result
                   << ")";
        return false;
    }
    av_dump_format(format.get(), 0, localPath.c_str(), 0);

    // Takes the first audio stream and skips others, such as an embedded picture. The pointer
    // belongs to the format context.
    const AVStream* stream = nullptr;
    for (unsigned i = 0; i < format->nb_streams && !stream; ++i)
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            stream = format->streams[i];
    if (!stream)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No audio stream in " << Quoted(localPath);
        return false;
    }

    // Made without a decoder, since the codec id needed to find one arrives with the stream's
    // parameters.
    std::unique_ptr<AVCodecContext, CodecContextFreer> codec(avcodec_alloc_context3(nullptr));
    if (!codec)
        BOOST_THROW_EXCEPTION(AddStack(Proc::ParserException("Can't create empty context")));
    if (avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        BOOST_THROW_EXCEPTION(AddStack(Proc::ParserException("Can't fill codec context params")));

    const AVCodec* decoder = avcodec_find_decoder(codec->codec_id);
    if (!decoder)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't find decoder for " << Quoted(localPath);
        return false;
    }
    result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't open decoder for " << Quoted(localPath) << " (AVERROR: " << result
                   << ")";
        return false;
    }

    AVChannelLayout inputLayout{};
    // Some files give a channel count but no layout, which the resampler needs. The default for
    // the count is used then, so 2 channels become stereo, and no count at all is taken as mono.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels == 0)
        av_channel_layout_default(&inputLayout, codec->ch_layout.nb_channels > 0 ? codec->ch_layout.nb_channels : 1);
    else
        av_channel_layout_copy(&inputLayout, &codec->ch_layout);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // One difference is enough: a mono 16-bit file at 44100 Hz is still converted when 48000 is
    // asked for.
    const bool convert = codec->sample_fmt != AV_SAMPLE_FMT_S16 || av_channel_layout_compare(&inputLayout, &mono) != 0
                         || codec->sample_rate != sampleRate;

    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    if (convert)
    {
        SwrContext* raw = nullptr;
        const bool made = sampleRate > 0
                          && swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_S16, sampleRate, &inputLayout,
                                                 codec->sample_fmt, codec->sample_rate, 0, nullptr) >= 0;
        // Handed over before the checks, so the context is freed when swr_init fails. With a rate
        // of 0 nothing was allocated and the pointer is null.
        resampler.reset(raw);
        if (!made || !resampler || swr_init(resampler.get()) < 0)
        {
            char layoutName[64] = {};
            av_channel_layout_describe(&inputLayout, layoutName, sizeof(layoutName));
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't create SwrContext for " << Quoted(localPath)
                       << " (CHANNEL LAYOUT: " << layoutName << "; SAMPLE FORMAT: " << codec->sample_fmt
                       << "; SAMPLE RATE: " << codec->sample_rate << ")";
            av_channel_layout_uninit(&inputLayout);
            return false;
        }
    }
    // The layout may own memory and has no unique_ptr, so it is released by hand here and on the
    // failure path above, there after its name has been logged.
    av_channel_layout_uninit(&inputLayout);

    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    SampleSink sink(resampler.get(), codec->sample_rate, sampleRate, samples);
    // A read error ends the loop just as the end of the file does, and the samples decoded so far
    // are kept.
    while (av_read_frame(format.get(), packet.get()) >= 0)
    {
        if (packet->stream_index == stream->index)
            Decode(*codec, packet.get(), *frame, sink);
        // Done for packets of other streams too, since each successful read fills the packet with
        // a new reference.
        av_packet_unref(packet.get());
    }
    Decode(*codec, nullptr, *frame, sink);
    sink.Flush();
    return true;
}
} // namespace Korvel::Rv::Details
