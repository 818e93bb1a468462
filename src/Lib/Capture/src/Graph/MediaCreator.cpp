/*
 * Turns the providers of a group into encoded streams and collects them in Media records, one per
 * output path. CreateMedia chooses a method by the number of inputs; each one wraps its inputs in
 * delivery watches, mixes them if there are several, encodes the result and stores it behind a
 * cache, with video also passing the resize and watermark steps. During that call m_context points
 * to the caller's context, and the helpers read their settings through it. CreateMuxers comes
 * last, when the records are complete, because the metadata is generated from the stream
 * descriptions gathered so far.
 */
#include "Capture/Graph/MediaCreator.h"

#include "FrameSize.h"

#include "Capture/Audio/AudioCaptureSourceMixer.h"
#include "Capture/CachingRawStream.h"
#include "Capture/CaptureSourceDeliveryWatch.h"
#include "Capture/Graph/PipHelper.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Proc/IFilterVideoMixer.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Proc/SettingsFilterVideoMixer.h"
#include "Korvel/Proc/SettingsResizer.h"
#include "Korvel/Rv/ErrDescription.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "Korvel/Util/ImageUtils.h"
#include "UtilImage/Watermark.h"

#include <QImageReader>

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Korvel::Rv
{
namespace
{
using GraphDetail::FrameSizeOf;

constexpr int OPAQUE = 255;
constexpr int MINIMAL_RESIZED_SIDE = 16;

// Clears the lowest bit, so 853 becomes 852, and turns negative values into 0.
std::uint32_t EvenDown(int value)
{
    return static_cast<std::uint32_t>(std::max(0, value) & ~1);
}

// The names are written into the stream description of the file. Value 1 has no case of its own
// and becomes BottomRight, as does any value outside 0 to 3.
std::string PipPositionName(PIPPosition position)
{
    switch (static_cast<int>(position))
    {
    case 0: return "TopRight";
    case 3: return "TopLeft";
    case 2: return "BottomLeft";
    default: return "BottomRight";
    }
}

// A stream without a format gives an empty id, which simply doesn't match in the MJPEG test of
// CreateMuxers.
std::string CodecIdOf(const boost::intrusive_ptr<Korvel::Proc::IStream>& stream)
{
    const auto format = stream->GetFormatCodecBase();
    return format ? format->GetCodecId() : std::string();
}
}

MediaCreator::UnsupportedCodecForContainerException::UnsupportedCodecForContainerException()
{
    *this << ErrDescription("MJPEG format must be in mkv container");
}

MediaCreator::MediaCreator(const std::shared_ptr<IMuxerFactory>& muxerFactory,
                           const std::shared_ptr<IEncoderFactory>& encoderFactory,
                           const std::shared_ptr<ICaptureSourceFactory>& captureSourceFactory,
                           const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                           const std::shared_ptr<WatermarkSettings>& watermarkSettings)
    : m_muxerFactory(muxerFactory),
      m_encoderFactory(encoderFactory),
      m_captureSourceFactory(captureSourceFactory),
      m_lookAndFeel(lookAndFeel),
      m_watermarkSettings(watermarkSettings)
{
}

// Usable only while CreateMedia is running, since m_context is set for that time alone.
// CreateMuxers therefore has to manage without it.
const CaptureSettings& MediaCreator::Settings() const
{
    return m_context->settings;
}

void MediaCreator::CreateMedia(MediaList& media, IProject& project, const std::string& group,
                               const std::vector<Provider>& video, const std::vector<Provider>& audio,
                               const ICaptureSourceFactory::Context& context)
{
    // Only the address is kept, so the caller's context has to live until CreateMedia returns.
    // Putting back the previous pointer, rather than null, keeps an outer call intact if calls are
    // nested.
    const ICaptureSourceFactory::Context* previous = m_context;
    m_context = &context;
    Korvel::Core::ScopedFunctionCall restore([this, previous] { m_context = previous; });

    // Shared by video and audio: the three member pointers handle one, two, and three or more
    // inputs. Each run adds one stream description and, if it succeeds, one encoded stream, which
    // keeps both lists of a record in the same order.
    const auto groupStep = [&](Korvel::MediaType type, const std::vector<Provider>& inputs, auto single, auto pair,
                               auto many) {
        const Korvel::ioPath path = project.GetOutputFile(type, group).path;
        // Records are matched by path, so the video and audio of a group share a record when the
        // project gives them the same file, and get separate ones otherwise.
        auto found = std::find_if(media.begin(), media.end(), [&](const Media& record) { return record.path == path; });
        if (found == media.end())
        {
            media.push_back(Media{path, {}, {}, {}, {}});
            // Looked up again because push_back may reallocate and invalidate the old iterator.
            // The reference taken next stays valid, as nothing is added to media while the step
            // runs.
            found = std::prev(media.end());
        }
        Media& record = *found;
        AddStreamInfo(group, inputs, record);
        if (inputs.size() == 1)
            (this->*single)(inputs[0], record);
        else if (inputs.size() == 2)
            (this->*pair)(inputs[0], inputs[1], record);
        else
            (this->*many)(inputs, record);
    };

    // An empty list is skipped here, so the branch for many inputs never sees one. Video goes
    // before audio, which also fixes their order in a shared record.
    if (!video.empty())
        groupStep(Korvel::MEDIA_TYPE_VIDEO, video, &MediaCreator::CreateSingleVideoStream,
                  &MediaCreator::CreateDoubleVideoStream, &MediaCreator::CreateMultiVideoStream);
    if (!audio.empty())
        groupStep(Korvel::MEDIA_TYPE_AUDIO, audio, &MediaCreator::CreateSingleAudioStream,
                  &MediaCreator::CreateDoubleAudioStream, &MediaCreator::CreateMultiAudioStream);
}

void MediaCreator::AddStreamInfo(const std::string& group, const std::vector<Provider>& providers, Media& record) const
{
    std::uint32_t kind = 0;
    for (const Provider& provider : providers)
    {
        // The first provider with a device bit decides for the whole list, so the providers of one
        // list are expected to be of one kind.
        kind = provider.type & (kVideoDeviceTypeBit | kAudioDeviceTypeBit);
        if (kind != 0)
            break;
    }
    Korvel::Vistrel::FormatFile::StreamInfo info;
    // Only a pure audio kind gives 2. Video, and a list in which no provider has either bit, give
    // 1.
    info.type = kind == kAudioDeviceTypeBit ? 2 : 1;
    info.index = -1;
    info.group = group;
    // Joins the names with a plus sign: providers named A and B are described as A+B.
    for (std::size_t i = 0; i < providers.size(); ++i)
        info.name += (i == 0 ? "" : "+") + providers[i].name;
    info.scale_factor = 1.0;
    info.pip_position.clear();
    info.pip_scale = 0.2;
    // Only video of the group "pip" takes the web camera's size and corner, for example 25 becomes
    // 0.25. Everything else keeps the empty position and the scale set above.
    if (kind == kVideoDeviceTypeBit && group == "pip")
    {
        info.pip_scale = Settings().web.size / 100.0;
        info.pip_position = PipPositionName(Settings().web.pos);
    }
    record.streamInfos.push_back(info);
}

void MediaCreator::CreateSingleVideoStream(const Provider& provider, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": provider=" << provider;
    boost::intrusive_ptr<IVideoCaptureSource> source = CreateWatchedVideoSource(provider);
    StreamVideo stream = ApplyResizeFilter(source, Settings().video.frameSizeId, Settings().video.resizeMethod);
    // Runs after the resize, so the watermark is measured against the final frame and isn't scaled
    // along with the picture.
    stream = ApplyWatermarkFilter(stream);
    EncodedStream encoded = CreateVideoEncoder(stream);
    // The record is touched only after the encoder has been created. If an earlier step throws,
    // neither a source nor a stream is left behind, though the description from AddStreamInfo is.
    record.sources.push_back(source);
    record.streams.push_back(encoded);
}

void MediaCreator::CreateDoubleVideoStream(const Provider& main, const Provider& pip, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": mainProvider" << main << "; pipProvider" << pip;
    boost::intrusive_ptr<IVideoCaptureSource> mainSource = CreateWatchedVideoSource(main);
    boost::intrusive_ptr<IVideoCaptureSource> pipSource = CreateWatchedVideoSource(pip);
    const StreamVideo mainStream = PrepareMainStream(mainSource);
    StreamVideo mixed =
        PipHelper::CreateMixedStream(mainStream, pipSource, Settings().web.size / 100.0, Settings().web.pos);
    mixed = ApplyResizeFilter(mixed, Settings().video.frameSizeId, Settings().video.resizeMethod);
    mixed = ApplyWatermarkFilter(mixed);
    EncodedStream encoded = CreateVideoEncoder(mixed);
    // Both inputs are stored one by one, because the mixed picture is a filter stream and not a
    // capture source.
    record.sources.push_back(mainSource);
    record.sources.push_back(pipSource);
    record.streams.push_back(encoded);
}

void MediaCreator::CreateSingleAudioStream(const Provider& provider, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": provider=" << provider;
    boost::intrusive_ptr<IAudioCaptureSource> source = CreateWatchedAudioSource(provider);
    EncodedStream encoded = CreateAudioEncoder(source);
    record.sources.push_back(source);
    record.streams.push_back(encoded);
}

void MediaCreator::CreateDoubleAudioStream(const Provider& first, const Provider& second, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": firstProvider" << first << "; secondProvider" << second;
    boost::intrusive_ptr<IAudioCaptureSource> firstSource = CreateWatchedAudioSource(first);
    boost::intrusive_ptr<IAudioCaptureSource> secondSource =
        CreateWatchedAudioSource(second);
    boost::intrusive_ptr<IAudioCaptureSource> mixed = AudioHelper::CreateMixedStream(firstSource, secondSource);
    EncodedStream encoded = CreateAudioEncoder(mixed);
    // The mix is a capture source itself and is stored in place of its two inputs, unlike in the
    // video case.
    record.sources.push_back(mixed);
    record.streams.push_back(encoded);
}

// More than two pictures: every further input is laid over the main picture like the web camera,
// each in the next corner, so that none is described in the file without being recorded.
void MediaCreator::CreateMultiVideoStream(const std::vector<Provider>& providers, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << providers.size() << " pictures, mainProvider" << providers.front();
    std::vector<boost::intrusive_ptr<IVideoCaptureSource>> sources;
    for (const Provider& provider : providers)
        sources.push_back(CreateWatchedVideoSource(provider));
    StreamVideo mixed = PrepareMainStream(sources.front());
    for (std::size_t i = 1; i < sources.size(); ++i)
    {
        // Counts on from the configured corner and wraps after four: starting at 3, the overlays
        // get 3, 0, 1 and 2, and a fifth returns to 3.
        const auto position = static_cast<PIPPosition>((static_cast<int>(Settings().web.pos) + i - 1) % 4);
        // Each result is the main picture of the next round, so a later overlay is laid over all
        // earlier ones.
        mixed = PipHelper::CreateMixedStream(mixed, sources[i], Settings().web.size / 100.0, position);
    }
    mixed = ApplyResizeFilter(mixed, Settings().video.frameSizeId, Settings().video.resizeMethod);
    mixed = ApplyWatermarkFilter(mixed);
    EncodedStream encoded = CreateVideoEncoder(mixed);
    record.sources.insert(record.sources.end(), sources.begin(), sources.end());
    record.streams.push_back(encoded);
}

// More than two sound inputs: one mixer holds all of them at equal level.
void MediaCreator::CreateMultiAudioStream(const std::vector<Provider>& providers, Media& record)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << providers.size() << " sound inputs";
    boost::intrusive_ptr<AudioCaptureSourceMixer> mixer(
        new AudioCaptureSourceMixer(Korvel::Core::CoreManager::Instance().GetFilterFactory()));
    // The mixer receives the watched sources, so each input is still counted on its own although
    // the record holds only the mixer.
    for (const Provider& provider : providers)
        mixer->AddSource(CreateWatchedAudioSource(provider), 100);
    EncodedStream encoded = CreateAudioEncoder(mixer);
    record.sources.push_back(mixer);
    record.streams.push_back(encoded);
}

// Every input's chain ends in a link that counts what it delivers, so that the controller can
// report an input that delivers nothing.
boost::intrusive_ptr<IVideoCaptureSource> MediaCreator::CreateWatchedVideoSource(const Provider& provider)
{
    // Dereferences m_context, so it may only be called from within CreateMedia. The provider is
    // passed along so that the watch can tell which input it belongs to.
    return new CaptureSourceDeliveryWatch<IVideoCaptureSource>(
        m_captureSourceFactory->CreateVideoCaptureSource(provider, *m_context), provider);
}

boost::intrusive_ptr<IAudioCaptureSource> MediaCreator::CreateWatchedAudioSource(const Provider& provider)
{
    return new CaptureSourceDeliveryWatch<IAudioCaptureSource>(
        m_captureSourceFactory->CreateAudioCaptureSource(provider, *m_context), provider);
}

MediaCreator::StreamVideo MediaCreator::PrepareMainStream(const StreamVideo& stream) const
{
    if (!Settings().video.ensureSourceSize)
        return stream;
    return ApplyResizeFilter(stream, Settings().video.frameSizeId, Settings().video.resizeMethod);
}

MediaCreator::StreamVideo MediaCreator::ApplyResizeFilter(const StreamVideo& stream, FrameSizeId frameSizeId,
                                                          ResizeMethod resizeMethod) const
{
    const QSize size = FrameSizeOf(stream);
    int divisor = 1;
    // Ids 0, 1 and 2 keep, halve and quarter the frame. Any other id sets the divisor to 0, which
    // stands for the size exactly as it is, without rounding to even sides.
    switch (static_cast<int>(frameSizeId))
    {
    case 0: divisor = 1; break;
    case 1: divisor = 2; break;
    case 2: divisor = 4; break;
    default: divisor = 0; break;
    }
    // The divisor is tested before it is used, so 0 never divides. With id 1, 1366x768 becomes
    // 683x384 and then 682x384; with id 0 an odd side still loses one pixel.
    const std::uint32_t width = divisor ? EvenDown(size.width() / divisor) : static_cast<std::uint32_t>(size.width());
    const std::uint32_t height = divisor ? EvenDown(size.height() / divisor) : static_cast<std::uint32_t>(size.height());
    // Frames that would get too small stay unscaled: 60x60 at a quarter is 15, rounded down to 14,
    // so the stream is returned as it came.
    if (width < MINIMAL_RESIZED_SIDE || height < MINIMAL_RESIZED_SIDE)
        return stream;

    const int method = static_cast<int>(resizeMethod);
    // Methods outside 0 to 5 are replaced by 0.
    const Korvel::Proc::SettingsResizer resize(Korvel::Proc::SettingsResizer::FRAME_SIZE_CUSTOM,
                                               method >= 0 && method <= 5 ? method : 0, width, height, 1, 1);
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateVideoFilter(stream, resize,
                                                                                       Korvel::Proc::ImplNames::DEFAULT);
}

MediaCreator::StreamVideo MediaCreator::ApplyWatermarkFilter(const StreamVideo& stream) const
{
    if (!m_watermarkSettings || !m_watermarkSettings->IsWatermarkVisible())
        return stream;
    const QSize frame = FrameSizeOf(stream);

    Korvel::Proc::SettingsFilterVideoMixer mixerSettings;
    mixerSettings.SetImplName(Korvel::Proc::ImplNames::DEFAULT);
    auto filters = Korvel::Core::CoreManager::Instance().GetFilterFactory();
    auto mixerFilter = filters->CreateVideoFilter(stream, mixerSettings, Korvel::Proc::ImplNames::DEFAULT);
    auto* mixer = dynamic_cast<Korvel::Proc::IFilterVideoMixer*>(mixerFilter.get());
    mixer->SetBackgroundMode(0);

    QImageReader reader(m_watermarkSettings->GetWatermarkPath());
    // Has to be set before read, which then applies the orientation stored in the image file.
    reader.setAutoTransform(true);
    const QImage image = reader.read();

    // The fraction of the size setting is dropped first: 25.7 counts as 25 percent of the frame.
    const double share = std::trunc(m_watermarkSettings->GetWatermarkSize()) / 100.0;
    const double a = frame.width() * share;
    const double b = frame.height() * share;
    double scale = 1.0;
    // The smaller ratio fits the image into the box without distorting it: 25 percent of 1920x1080
    // is 480x270, so a 960x270 image gets min(1.0, 0.5) = 0.5. An image that couldn't be read is
    // null and keeps 1.0, which avoids dividing by its zero sides.
    if (!image.isNull() && !(a == image.width() && b == image.height()))
        scale = std::min(b / image.height(), a / image.width());

    const auto [placed, position] = Watermark::PrepareCustomPlacedWatermark(
        frame, image, m_watermarkSettings->GetWatermarkPosition(), scale);
    // With nothing to place, the original stream goes on and the mixer filter is dropped.
    if (placed.isNull())
        return stream;

    auto overlay =
        Korvel::Util::ImageUtils::ImageToFrame(placed, Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory());
    // The offsets are rounded down to even values, 101 to 100, and the callback gives full opacity
    // whatever it is called with.
    mixer->AddOverlayFrame(overlay, position.x() & ~1, position.y() & ~1, [](std::int64_t, int) { return OPAQUE; });
    // This pointer owns the filter; mixer is only another view of the same object and must not be
    // used after it is released.
    return mixerFilter;
}

MediaCreator::EncodedStream MediaCreator::CreateVideoEncoder(const StreamVideo& stream)
{
    auto encoder = m_encoderFactory->CreateVideoEncoder(stream, *Settings().video.codec);
    // Room for two seconds of frames, with the fraction cut off: 30 gives 60 and 29.97 gives 59.
    const int bound = static_cast<int>(2 * Settings().video.frameRate);
    return new CachingRawStream(encoder ? encoder->GetOutputStream() : nullptr, bound);
}

MediaCreator::EncodedStream MediaCreator::CreateAudioEncoder(const StreamAudio& stream)
{
    auto encoder = m_encoderFactory->CreateAudioEncoder(stream);
    // A null encoder becomes a cache around a null stream instead of failing here. The sound cache
    // gets the largest possible bound, where the video cache is limited by frame rate.
    return new CachingRawStream(encoder ? encoder->GetOutputStream() : nullptr, INT_MAX);
}

void MediaCreator::CreateMuxers(MediaList& media) const
{
    for (Media& record : media)
    {
        for (const EncodedStream& stream : record.streams)
        {
            // Looks for the first MJPEG stream of the record. One is enough to require the mkv
            // extension, so the loop ends after a passed test.
            if (CodecIdOf(stream) != Korvel::Conf::IFormatCodecVideo::CODEC_ID_MJPEG)
                continue;
            // Thrown before this record gets its muxer, but records earlier in the list already
            // have theirs.
            if (record.path.extension() != Korvel::ioPath(".mkv"))
                boost::throw_exception(Korvel::AddStack(UnsupportedCodecForContainerException()), BOOST_CURRENT_LOCATION);
            break;
        }
        LOG(INFO) << __PRETTY_FUNCTION__ << ": media.path=" << record.path.utf8string();
        // Takes the descriptions as they are now, so every CreateMedia call that adds to this file
        // has to come before.
        const std::string metadata = Korvel::Vistrel::FormatFile::GenerateMetadata(record.streamInfos);
        record.muxer = m_muxerFactory->CreateMuxer(record.path, metadata);
    }
}
}
