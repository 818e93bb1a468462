/*
 * Stands in for everything the media creator asks for: sources, encoders and muxers that do no
 * work and touch no device or file. The factories write down each request in public fields, which
 * the tests read after building a graph. Sources get their frame size from SourceFactory, and that
 * size travels through the creator's real filters until EncoderFactory reads it off the arriving
 * stream. MuxerFactory then keeps the path and metadata of each file. The records grow over all
 * builds until a test clears them.
 */
#pragma once

// Collaborators of the media creator that record what they are asked for: capture sources of a
// given frame size, encoders that only remember their input, muxers that only remember their file.

#include "../Fakes.h"

#include "Capture/Graph/IEncoderFactory.h"
#include "Capture/ICaptureSourceFactory.h"
#include "Korvel/Conf/IFormatCodecAudio.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/Property.h"
#include "Korvel/PixFmt.h"
#include "Korvel/Proc/IFilterVideoMixer.h"
#include "Korvel/Proc/IMuxer.h"
#include "MuxerFactory/IMuxerFactory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GraphFakes
{
// Square pixels, BGRA and 30 frames per second are fixed, so the frame size is the only thing that
// differs between fake pictures.
inline boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> VideoFormat(std::uint32_t width, std::uint32_t height)
{
    auto format = Korvel::Conf::IFormatCodecVideo::Create();
    format->InitByPixelAspect(width, height, 1, 1);
    format->SetPixelFormat(Korvel::PIX_FMT_BGRA);
    format->SetFrameRate(30, 1);
    return format;
}

// A picture of a fixed size.
class SizedVideoSource : public Fakes::VideoSource
{
public:
    // The format is made once and both getters hand out the same object, so the two views of it
    // cannot disagree.
    SizedVideoSource(std::uint32_t width, std::uint32_t height) : m_format(VideoFormat(width, height)) {}
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return m_format; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }

private:
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> m_format;
};

// Hands out fake sources and remembers which inputs it was asked for.
class SourceFactory : public Korvel::Rv::ICaptureSourceFactory
{
public:
    // Looked up when a source is created, so a test has to set a size before it builds the graph.
    std::map<std::string, QSize> sizes; // by uid; 1920 x 1080 otherwise
    std::vector<std::string> created;   // uids in creation order

    boost::intrusive_ptr<Korvel::Rv::IAudioCaptureSource> CreateAudioCaptureSource(const Korvel::Rv::Provider& provider,
                                                                                   const Context& context) override
    {
        created.push_back(provider.uid);
        boost::intrusive_ptr<Fakes::AudioSource> source(new Fakes::AudioSource(provider.type));
        // Hands the provider to the source, whose GetProvider() the builder tests use to tell
        // which inputs were chosen.
        source->SetSettings(context.settings, provider);
        return source;
    }
    boost::intrusive_ptr<Korvel::Rv::IVideoCaptureSource> CreateVideoCaptureSource(const Korvel::Rv::Provider& provider,
                                                                                   const Context& context) override
    {
        created.push_back(provider.uid);
        // count() and at() leave the map unchanged, where operator[] would insert an invalid size
        // for an unknown uid. "cam" gets 1280 x 720 from the fixture, while "screen:0" falls back
        // to 1920 x 1080 unless a test sets it.
        const QSize size = sizes.count(provider.uid) ? sizes.at(provider.uid) : QSize(1920, 1080);
        boost::intrusive_ptr<SizedVideoSource> source(
            new SizedVideoSource(static_cast<std::uint32_t>(size.width()), static_cast<std::uint32_t>(size.height())));
        source->SetSettings(context.settings, provider);
        return source;
    }
};

// An "encoder" that is its own output stream; it only tells its codec.
class Encoder : public Korvel::RefCounted<Korvel::Proc::IEncoder>
{
public:
    // Media types other than video get an audio format. The codec id is the one thing filled in.
    Encoder(const std::string& codecId, Korvel::MediaType type) : m_type(type)
    {
        if (type == Korvel::MEDIA_TYPE_VIDEO)
            m_format = Korvel::Conf::IFormatCodecVideo::Create();
        else
            m_format = Korvel::Conf::IFormatCodecAudio::Create();
        m_format->SetCodecId(codecId);
    }
    // The reference count sits in the object itself, so a pointer made from this shares ownership
    // and keeps the encoder alive for as long as the stream is held.
    boost::intrusive_ptr<Korvel::Proc::IStreamRaw> GetOutputStream() override { return this; }
    // No packet ever comes out, and IsTerminated below stays false even after Terminate. The class
    // suits graphs that are built but not run.
    boost::intrusive_ptr<Korvel::Proc::IDataPacket> Read() override { return nullptr; }
    Korvel::MediaType GetMediaType() const override { return m_type; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodec() const override { return m_format; }
    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return nullptr; }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return m_format; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}

private:
    Korvel::MediaType m_type;
    boost::intrusive_ptr<Korvel::Conf::IFormatCodec> m_format;
};

// Remembers the frame size of every video stream it is asked to encode.
class EncoderFactory : public Korvel::Rv::IEncoderFactory
{
public:
    // Gets one entry per CreateVideoEncoder call, at the same index as in throughMixer.
    std::vector<QSize> videoSizes;
    // Whether each video stream reached the encoder through a video mixer (picture-in-picture or
    // watermark).
    std::vector<bool> throughMixer;
    int audioCount = 0;

    boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateAudioEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>&) override
    {
        // Counts encoders, not inputs: three sound inputs joined in one mixer add 1.
        ++audioCount;
        return new Encoder("aac", Korvel::MEDIA_TYPE_AUDIO);
    }
    boost::intrusive_ptr<Korvel::Proc::IEncoder> CreateVideoEncoder(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
        const Korvel::Rv::VideoCodecSettings& settings) override
    {
        // The size is read from the stream that arrives, after any resizing. A 1920 x 1080 screen
        // at half size is noted as 960 x 540.
        const auto info = stream->GetFormatCodec()->GetFrameInfo();
        videoSizes.emplace_back(static_cast<int>(info.width), static_cast<int>(info.height));
        // The cast looks at the very stream handed in, so a mixer is noticed when it is the last
        // filter before the encoder.
        throughMixer.push_back(dynamic_cast<Korvel::Proc::IFilterVideoMixer*>(stream.get()) != nullptr);
        // Every codec setting other than MJPEG is reported as "h264".
        return new Encoder(settings.GetCodecId() == Korvel::Rv::VideoCodecMJpeg ? "mjpeg" : "h264",
                           Korvel::MEDIA_TYPE_VIDEO);
    }
};

// Accepts streams and data and drops them, so nothing is written to disk. Each stream gets index
// 0, and the format name is "matroska" whatever the file's extension.
class Muxer : public Korvel::RefCounted<Korvel::Proc::IMuxer>
{
public:
    Korvel::Index AddStream(boost::intrusive_ptr<const Korvel::Conf::IFormatCodec>) override { return 0; }
    void WriteHeader(int) override {}
    void Write(Korvel::Index, boost::intrusive_ptr<Korvel::Proc::IData>) override {}
    void Close() override {}
    boost::intrusive_ptr<Korvel::Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return "matroska"; }
};

// Remembers each file's path and stream description.
class MuxerFactory : public Korvel::Rv::IMuxerFactory
{
public:
    // Mutable because CreateMuxer is const in the interface yet has to note its call. Entries stay
    // in creation order and repeated paths are kept.
    mutable std::vector<std::pair<std::string, std::string>> created; // path, metadata

    boost::intrusive_ptr<Korvel::Proc::IMuxer> CreateMuxer(const Korvel::ioPath& path,
                                                           const std::string& metadata) const override
    {
        created.emplace_back(path.utf8string(), metadata);
        return new Muxer;
    }
    boost::intrusive_ptr<Korvel::Proc::IMuxer> CreateMuxer(const Korvel::ioPath& path,
                                                           boost::intrusive_ptr<const Korvel::Conf::IPreset>) const override
    {
        // The preset is ignored. The std::string argument selects the overload above, so these
        // files are recorded too, with empty metadata.
        return CreateMuxer(path, std::string());
    }
};
}
