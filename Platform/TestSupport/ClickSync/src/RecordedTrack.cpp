/*
 * Decodes a recorded media file into a list of picture times with the bar-code number read from
 * each, and a list of the times at which clicks begin in the sound. ReadRecordedTrack opens the
 * file, sets up one Decoder for video and one for audio, and feeds packets to whichever decoder
 * owns them. Each decoded frame goes to a TrackReader, which appends to the RecordedTrack being
 * returned. Both lists are in seconds from their stream's timestamps, so they can be compared
 * directly. Failures return early with the track's error text set.
 */
#include "Lumetra/Testing/ClickSync.h"

#include <Lumetra/Testing/BarCode.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>
#include <vector>

namespace Lumetra::Testing
{
namespace
{
// A sample at least this loud (of full scale) after this much quiet starts a click.
constexpr double ONSET_LEVEL = 0.25;
constexpr double QUIET_BEFORE = 0.3;

struct Decoder
{
    AVCodecContext* context = nullptr;
    AVRational timeBase{1, 1};
    ~Decoder() { avcodec_free_context(&context); }

    bool Open(const AVStream* stream)
    {
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        context = codec ? avcodec_alloc_context3(codec) : nullptr;
        timeBase = stream->time_base;
        // The stream's parameters must be in the context before it is opened, since the codec sets
        // itself up from them.
        return context && avcodec_parameters_to_context(context, stream->codecpar) >= 0
               && avcodec_open2(context, codec, nullptr) >= 0;
    }

    double Seconds(const AVFrame* frame) const
    {
        // Timestamps count in units of the stream's time base: 45000 at 1/90000 is 0.5 s.
        const std::int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        return static_cast<double>(pts) * av_q2d(timeBase);
    }
};

// One sample of an audio frame as a fraction of full scale (channel 0).
double Sample(const AVFrame* frame, int index)
{
    switch (frame->format)
    {
    case AV_SAMPLE_FMT_FLTP: return reinterpret_cast<const float*>(frame->data[0])[index];
    // Interleaved samples alternate by channel, so index 3 of a stereo frame is element 6; the
    // planar formats give channel 0 a plane of its own.
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(frame->data[0])[index * frame->ch_layout.nb_channels];
    case AV_SAMPLE_FMT_S16P: return reinterpret_cast<const std::int16_t*>(frame->data[0])[index] / 32768.0;
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const std::int16_t*>(frame->data[0])[index * frame->ch_layout.nb_channels] / 32768.0;
    // Any other sample format reads as silence and so yields no onsets.
    default: return 0.0;
    }
}

class TrackReader
{
public:
    TrackReader(RecordedTrack& track, const BarCodeContent& content) : m_track(track), m_content(content) {}
    ~TrackReader() { sws_freeContext(m_scaler); }

    void Video(const Decoder& decoder, const AVFrame* frame)
    {
        const int width = m_content.width;
        const int height = m_content.height;
        if (m_content.x + width > frame->width || m_content.y + height > frame->height)
        {
            // A frame too small to hold the code area still gets an entry, with -1 for "no number
            // read", so its time is not lost.
            m_track.frames.push_back({decoder.Seconds(frame), -1});
            return;
        }
        // Source and target sizes are equal, so this only converts to 8-bit grey. The context is
        // reused until a frame's size or format changes.
        m_scaler = sws_getCachedContext(m_scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                        frame->width, frame->height, AV_PIX_FMT_GRAY8, SWS_POINT, nullptr, nullptr,
                                        nullptr);
        m_luma.resize(static_cast<std::size_t>(frame->width) * frame->height);
        std::uint8_t* planes[4] = {m_luma.data(), nullptr, nullptr, nullptr};
        int strides[4] = {frame->width, 0, 0, 0};
        sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        // Rows are packed without padding, so the code's top left pixel is at y * frame width + x:
        // for x 16, y 8 in a 640 wide frame, 5136.
        const auto shown =
            BarCode::Read(m_luma.data() + static_cast<std::size_t>(m_content.y) * frame->width + m_content.x, width,
                          height, frame->width);
        m_track.frames.push_back({decoder.Seconds(frame), shown ? *shown : -1});
    }

    void Audio(const Decoder& decoder, const AVFrame* frame)
    {
        const double start = decoder.Seconds(frame);
        if (m_track.audioStart < 0)
            m_track.audioStart = start;
        // Overwritten by each frame, so it ends up as the end of the last one decoded.
        m_track.audioEnd = start + static_cast<double>(frame->nb_samples) / frame->sample_rate;
        for (int i = 0; i < frame->nb_samples; ++i)
        {
            const double at = start + static_cast<double>(i) / frame->sample_rate;
            if (std::abs(Sample(frame, i)) < ONSET_LEVEL)
                continue;
            if (at - m_lastLoud >= QUIET_BEFORE)
                m_track.onsets.push_back(at);
            // Every loud sample moves this on, not just onsets. A click loud from 1.00 to 1.05 s
            // gives one onset at 1.00; a loud sample at 1.30 is only 0.25 s later and gives none.
            m_lastLoud = at;
        }
    }

private:
    RecordedTrack& m_track;
    const BarCodeContent& m_content;
    SwsContext* m_scaler = nullptr;
    std::vector<std::uint8_t> m_luma;
    // Far enough in the past that the first loud sample counts as an onset.
    double m_lastLoud = -1e9;
};
}

RecordedTrack ReadRecordedTrack(const std::string& file, const BarCodeContent& content)
{
    RecordedTrack track;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
    {
        track.error = "cannot open " + file;
        return track;
    }
    // Declared before the decoders, so they are freed first and the file is closed last, on every
    // return from here on.
    const std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0)
    {
        track.error = "no stream information in " + file;
        return track;
    }
    track.duration = format->duration != AV_NOPTS_VALUE ? static_cast<double>(format->duration) / AV_TIME_BASE : 0.0;
    const int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    Decoder video;
    Decoder audio;
    if (videoIndex < 0 || audioIndex < 0 || !video.Open(format->streams[videoIndex])
        || !audio.Open(format->streams[audioIndex]))
    {
        track.error = "no decodable video and audio in " + file;
        return track;
    }

    TrackReader reader(track, content);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto drain = [&](Decoder& decoder, bool isVideo) {
        // One packet may give no frame or several; a negative result means the decoder wants more
        // input or has ended.
        while (avcodec_receive_frame(decoder.context, frame) >= 0)
        {
            if (isVideo)
                reader.Video(decoder, frame);
            else
                reader.Audio(decoder, frame);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0)
    {
        Decoder* decoder = packet->stream_index == videoIndex ? &video : packet->stream_index == audioIndex ? &audio : nullptr;
        if (decoder && avcodec_send_packet(decoder->context, packet) >= 0)
            drain(*decoder, decoder == &video);
        av_packet_unref(packet);
    }
    for (Decoder* decoder : {&video, &audio})
    {
        // A null packet puts the decoder into draining, which releases the frames it still holds
        // back; without it the end of the recording could be missing.
        avcodec_send_packet(decoder->context, nullptr);
        drain(*decoder, decoder == &video);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return track;
}
}
