/*
 * Describes a recording to the tests without a media file: formats and durations are answered,
 * while reads give no data. FakeStream holds the answers common to both kinds of stream, and the
 * video and audio fakes add a format filled in by their constructors. FakeStreamsBuilder hands out
 * the streams and FakeProject the file path; neither knows the other, so a test has to keep the
 * two consistent.
 */
#pragma once

// Streams and a streams builder with the sizes, rates, bitrates and durations a test names.

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/RefCount.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <cstdint>
#include <memory>
#include <string>

namespace MMWidgetsTesting
{
// The interface is a parameter so that picture and sound share one set of answers. Tests create
// the derived streams with new and pass them to an intrusive_ptr, which then owns them.
template <class Interface>
class FakeStream : public Korvel::RefCounted<Interface>
{
public:
    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return duration; }
    std::int64_t GetPosition() override { return 0; }
    // Null from the first call, as from a stream with nothing to read; this suits code that looks
    // at descriptions, not code that decodes.
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return nullptr; }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}

    // Microseconds. The derived constructors fill it from whole seconds: 10 becomes 10000000.
    std::int64_t duration = 0;
};

class FakeVideoStream : public FakeStream<Korvel::Proc::IStreamVideo>
{
public:
    // `bitrate` 0 leaves TAG_BITRATE out.
    FakeVideoStream(std::uint32_t width, std::uint32_t height, long long fps, std::int64_t seconds,
                    std::int64_t bitrate = 0)
        : format(Korvel::Conf::IFormatCodecVideo::Create())
    {
        format->SetCodecId(Korvel::Conf::IFormatCodecVideo::CODEC_ID_H264);
        // The 1:1 pixel aspect makes the shown shape follow directly from width and height.
        format->InitByPixelAspect(width, height, 1, 1);
        format->SetFrameRate(fps, 1);
        // Without the tag, a reader gets its own default, such as the 0 that BitrateOf asks for.
        if (bitrate > 0)
            (*format)[Korvel::Conf::IFormatCodec::TAG_BITRATE] = bitrate;
        duration = seconds * 1000000;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override { return nullptr; }
    // Both getters return the same object, so a change made through `format` shows in either.
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return format; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return format; }

    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> format;
};

class FakeAudioStream : public FakeStream<Korvel::Proc::IStreamAudio>
{
public:
    FakeAudioStream(std::int64_t seconds, std::int64_t bitrate = 0) : format(Korvel::Conf::IFormatCodecAudio::Create())
    {
        format->SetCodecId("aac");
        // As for video, 0 leaves the bitrate out of the description.
        if (bitrate > 0)
            (*format)[Korvel::Conf::IFormatCodec::TAG_BITRATE] = bitrate;
        duration = seconds * 1000000;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override { return nullptr; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override { return format; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return format; }

    boost::intrusive_ptr<Korvel::Conf::IFormatCodecAudio> format;
};

class FakeProject : public Korvel::Rv::IProject
{
public:
    explicit FakeProject(std::string file = "/nonexistent/recording.mp4") : file(std::move(file)) {}
    Korvel::ioPath GetFilePath() const override { return Korvel::ioPath(file); }
    Korvel::Rv::ProjectOutputFile GetOutputFile(Korvel::MediaType type, const std::string&) const override
    {
        // The recording itself is named for every media type, and the string argument is ignored.
        return {GetFilePath(), type, std::string()};
    }

    std::string file;
};

class FakeStreamsBuilder : public Korvel::Rv::IProjectStreamsBuilder
{
public:
    // A null stream describes a recording that lacks the picture or the sound.
    FakeStreamsBuilder(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video,
                       boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio)
        : video(std::move(video)), audio(std::move(audio))
    {
    }
    // Ignored, as is Reset: the streams remain those given to the constructor.
    void SetProject(std::shared_ptr<const Korvel::Rv::IProject>) override {}
    void Reset() override {}
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> GetVideoStream() const override { return video; }
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> GetAudioStream() const override { return audio; }

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio;
};
}
