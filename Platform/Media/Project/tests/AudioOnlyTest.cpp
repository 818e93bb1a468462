/*
 * Checks IsAudioOnly against real media files that the tests write with libavformat.
 * WriteMediaFile builds a file with a chosen mix of streams, ProjectAt wraps its path in a
 * Project, and the answer is compared with the expected one. A second test covers inputs that tell
 * nothing about streams: no project, no file, and a file of one repeated byte.
 */
#include "ProjectTestFiles.h"

#include "Korvel/Rv/Project/AudioOnly.h"
#include "Korvel/Rv/Project/Project.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Korvel::Rv::IsAudioOnly;
using Korvel::Rv::Project;
using Korvel::Rv::Testing::ScratchFolder;

struct Streams
{
    bool video = false;
    bool audio = false;
};

// Writes a short NUT file with raw streams (no encoder needed): a 4x2 GRAY8 video and
// mono 16-bit PCM, as asked.
void WriteMediaFile(const Korvel::ioPath& path, Streams streams)
{
    AVFormatContext* output = nullptr;
    // The format is named outright, so the file's extension does not decide it.
    ASSERT_GE(avformat_alloc_output_context2(&output, nullptr, "nut", path.native().c_str()), 0);
    // Closes the file and frees the context on the early returns of the ASSERT macros too;
    // avio_closep accepts a pb that is still null.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(output, [](AVFormatContext* c) {
        avio_closep(&c->pb);
        avformat_free_context(c);
    });
    if (streams.video)
    {
        AVStream* video = avformat_new_stream(output, nullptr);
        video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        video->codecpar->codec_id = AV_CODEC_ID_RAWVIDEO;
        video->codecpar->format = AV_PIX_FMT_GRAY8;
        video->codecpar->width = 4;
        video->codecpar->height = 2;
        video->time_base = AVRational{1, 25};
    }
    if (streams.audio)
    {
        AVStream* audio = avformat_new_stream(output, nullptr);
        audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
        audio->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
        audio->codecpar->format = AV_SAMPLE_FMT_S16;
        audio->codecpar->sample_rate = 8000;
        av_channel_layout_default(&audio->codecpar->ch_layout, 1);
        audio->time_base = AVRational{1, 8000};
    }
    // The muxer writes through pb, so it must be open before the header is written.
    ASSERT_GE(avio_open(&output->pb, path.native().c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(output, nullptr), 0);
    for (int i = 0; i < 5; ++i)
    {
        for (unsigned s = 0; s < output->nb_streams; ++s)
        {
            const bool isVideo = output->streams[s]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
            // One GRAY8 picture is 4 x 2 x 1 = 8 bytes; 40 ms of audio is 8000 x 0.04 = 320
            // samples of 2 bytes, 640 bytes.
            std::vector<std::uint8_t> payload(isVideo ? 8 : 640, static_cast<std::uint8_t>(i));
            AVPacket* packet = av_packet_alloc();
            ASSERT_GE(av_new_packet(packet, static_cast<int>(payload.size())), 0);
            std::copy(payload.begin(), payload.end(), packet->data);
            packet->stream_index = static_cast<int>(s);
            // avformat_write_header may replace a stream's time base, so times are converted from
            // milliseconds with the one now in force: i = 2 is 80 ms, which is 2 in units of 1/25
            // or 640 in units of 1/8000.
            packet->pts = packet->dts = av_rescale_q(i * 40, AVRational{1, 1000}, output->streams[s]->time_base);
            packet->duration = av_rescale_q(40, AVRational{1, 1000}, output->streams[s]->time_base);
            packet->flags |= AV_PKT_FLAG_KEY;
            ASSERT_GE(av_interleaved_write_frame(output, packet), 0);
            av_packet_free(&packet);
        }
    }
    // Flushes packets still held back for interleaving and completes the file.
    ASSERT_GE(av_write_trailer(output), 0);
}

std::shared_ptr<const Korvel::Rv::IProject> ProjectAt(const Korvel::ioPath& path)
{
    return std::make_shared<Project>(path);
}

TEST(AudioOnlyTest, TrueOnlyForAFileWithAudioAndNoVideo)
{
    ScratchFolder scratch;
    struct Case
    {
        const char* name;
        Streams streams;
        bool audioOnly;
    };
    for (const Case& c : {Case{"audio.nut", {false, true}, true}, Case{"both.nut", {true, true}, false},
                          Case{"video.nut", {true, false}, false}})
    {
        SCOPED_TRACE(c.name);
        WriteMediaFile(scratch / c.name, c.streams);
        EXPECT_EQ(IsAudioOnly(ProjectAt(scratch / c.name)), c.audioOnly);
    }
}

TEST(AudioOnlyTest, FalseWhenNothingIsKnown)
{
    ScratchFolder scratch;
    Korvel::Rv::Testing::WriteFile(scratch / "garbage.mkv", std::string(4096, '\x5a'));

    EXPECT_FALSE(IsAudioOnly(nullptr));
    EXPECT_FALSE(IsAudioOnly(ProjectAt(scratch / "missing.mkv")));
    EXPECT_FALSE(IsAudioOnly(ProjectAt(scratch / "garbage.mkv")));
}
}
