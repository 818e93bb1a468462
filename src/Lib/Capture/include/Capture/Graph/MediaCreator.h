/*
 * Takes a recording's inputs, already split into video and audio providers, and fills a list of
 * per-file records. CreateMedia receives that list first; CreateMuxers is then given the same list
 * and needs no context of its own. The private stream builders are split by input count (one, two,
 * many) and each writes into the record passed to it. They take no context parameter, so what they
 * need of the recording has to come through m_context.
 */
#pragma once

#include "Capture/Graph/IEncoderFactory.h"
#include "Capture/ICaptureSourceFactory.h"
#include "Capture/Provider.h"
#include "Integration/FormatFile.h"
#include "Korvel/Exception.h"
#include "Korvel/NotNull.h"
#include "Korvel/Proc/IMuxer.h"
#include "Korvel/Proc/IStream.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/ioPath.h"
#include "MuxerFactory/IMuxerFactory.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class WatermarkSettings;

// Turns one group of capture inputs into output files: capture sources, resize,
// picture-in-picture and watermark filters, encoders with read-ahead, and per file the stream
// descriptions and finally the muxer. Calls must not overlap (the running call's context is kept
// in a member); everything runs on the thread of the controller's Initialize.
class MediaCreator
{
public:
    // One output file.
    struct Media
    {
        Korvel::ioPath path;
        // Counted references: copying a Media shares the same sources, streams and muxer instead
        // of duplicating them.
        std::vector<boost::intrusive_ptr<ICaptureSource>> sources;
        // Encoded streams (read-ahead streams over the encoders), in creation order.
        std::vector<boost::intrusive_ptr<Korvel::Proc::IStream>> streams;
        // Null in a new record, so test it before use until the muxers have been created.
        boost::intrusive_ptr<Korvel::Proc::IMuxer> muxer;
        std::vector<Korvel::Vistrel::FormatFile::StreamInfo> streamInfos;
    };
    using MediaList = std::vector<Media>;

    class UnsupportedCodecForContainerException : public virtual Korvel::Exception
    {
    public:
        UnsupportedCodecForContainerException();
    };

    MediaCreator(const std::shared_ptr<IMuxerFactory>& muxerFactory,
                 const std::shared_ptr<IEncoderFactory>& encoderFactory,
                 const std::shared_ptr<ICaptureSourceFactory>& captureSourceFactory,
                 const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                 const std::shared_ptr<WatermarkSettings>& watermarkSettings);

    // The two provider lists have the same type, so swapping them compiles silently: video comes
    // first. The context itself holds only references, so the objects behind it must outlive the
    // call too.
    void CreateMedia(MediaList& media, IProject& project, const std::string& group,
                     const std::vector<Provider>& video, const std::vector<Provider>& audio,
                     const ICaptureSourceFactory::Context& context);
    void CreateMuxers(MediaList& media) const;

private:
    using StreamVideo = boost::intrusive_ptr<Korvel::Proc::IStreamVideo>;
    using StreamAudio = boost::intrusive_ptr<Korvel::Proc::IStreamAudio>;
    using EncodedStream = boost::intrusive_ptr<Korvel::Proc::IStream>;

    void CreateSingleVideoStream(const Provider& provider, Media& record);
    // Both arguments are of one type, so order alone decides which picture is the inset.
    void CreateDoubleVideoStream(const Provider& main, const Provider& pip, Media& record);
    void CreateSingleAudioStream(const Provider& provider, Media& record);
    void CreateDoubleAudioStream(const Provider& first, const Provider& second, Media& record);
    void CreateMultiVideoStream(const std::vector<Provider>& providers, Media& record);
    void CreateMultiAudioStream(const std::vector<Provider>& providers, Media& record);

    boost::intrusive_ptr<IVideoCaptureSource> CreateWatchedVideoSource(const Provider& provider);
    boost::intrusive_ptr<IAudioCaptureSource> CreateWatchedAudioSource(const Provider& provider);
    void AddStreamInfo(const std::string& group, const std::vector<Provider>& providers, Media& record) const;
    // The stream passed in is a const reference and is not replaced; the caller must carry on with
    // the returned one.
    StreamVideo ApplyResizeFilter(const StreamVideo& stream, FrameSizeId frameSizeId, ResizeMethod resizeMethod) const;
    StreamVideo ApplyWatermarkFilter(const StreamVideo& stream) const;
    StreamVideo PrepareMainStream(const StreamVideo& stream) const;
    // Returns the general stream type, as the audio counterpart does, so both results fit in
    // Media::streams.
    EncodedStream CreateVideoEncoder(const StreamVideo& stream);
    EncodedStream CreateAudioEncoder(const StreamAudio& stream);

    const CaptureSettings& Settings() const;

    Korvel::NotNull<std::shared_ptr<IMuxerFactory>> m_muxerFactory;
    Korvel::NotNull<std::shared_ptr<IEncoderFactory>> m_encoderFactory;
    Korvel::NotNull<std::shared_ptr<ICaptureSourceFactory>> m_captureSourceFactory;
    // Unlike the three factories above, this and the watermark settings are not wrapped in
    // NotNull, so their types admit null.
    std::shared_ptr<Korvel::App::ILookAndFeelManager> m_lookAndFeel;
    std::shared_ptr<WatermarkSettings> m_watermarkSettings;
    // Not owned. A pointer can be set anew for each call, whereas a stored Context could not be
    // reassigned because its members are references.
    const ICaptureSourceFactory::Context* m_context = nullptr;
};
}
