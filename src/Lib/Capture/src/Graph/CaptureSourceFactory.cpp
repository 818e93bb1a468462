/*
 * Builds the chains of capture sources that deliver screen, web camera and sound input. Each link
 * is constructed around the one before it, so the link created last is the outermost one and the
 * only one handed to the caller. CreateVideoCaptureSource picks a chain by provider type and
 * throws if none was built, while CreateAudioCaptureSource has a single chain with one optional
 * link. In both, the settings are passed to the finished chain just before it is returned, so the
 * links are put together before any settings reach them.
 */
#include "Capture/Graph/CaptureSourceFactory.h"

#include "Capture/Audio/AudioCaptureSource.h"
#include "Capture/Audio/AudioCaptureSourceResampler.h"
#include "Capture/Audio/AudioCaptureSourceVolume.h"
#include "Capture/Audio/AudioCaptureSourceWithEffects.h"
#include "Capture/Camera/VideoCameraCaptureSource.h"
#include "Capture/CaptureSourceCutter.h"
#include "Capture/CaptureSourceDurationCorrector.h"
#include "Capture/CaptureSourcePreview.h"
#include "Capture/CaptureSourceQueue.h"
#include "Capture/Screen/MacVistrelSource.h"
#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"
#include "Capture/Screen/VideoCaptureSourceWithCursor.h"
#include "Capture/Screen/VideoCaptureSourceWithOddCrop.h"
#include "Capture/Screen/VideoCaptureSourceWithOverlayClearer.h"
#include "Capture/Screen/VideoCaptureSourceWithRetinaDownscale.h"
#include "Korvel/Exception.h"

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Korvel::Rv
{
const char* const CaptureSourceFactory::WEBCAMERA_PREVIEW_ID = "WEBCAMERA";

CaptureSourceFactory::CaptureSourceFactory(const std::shared_ptr<IAudioReaderFactory>& audioReaderFactory)
    : m_audioReaderFactory(audioReaderFactory)
{
}

int CaptureSourceFactory::ScreenQueueBound(double frameRate, const QSize& area)
{
    // Counts one second of frames in whole numbers: 29.97 gives 29. Rates below 1.0 and NaN give
    // 0, and the cap keeps the cast to int within range.
    const int second = frameRate >= 1.0 ? static_cast<int>(std::min(frameRate, 1000000.0)) : 0;
    // Four bytes per pixel, so 1920x1080 takes 8294400 bytes. Raising each side to at least 1
    // keeps the divisor below above zero for an empty area, and the leading cast makes the whole
    // product std::size_t.
    const std::size_t frameBytes = static_cast<std::size_t>(std::max(1, area.width())) * std::max(1, area.height()) * 4;
    const auto fitting = static_cast<int>(std::min<std::size_t>(kScreenQueueBytes / frameBytes, INT_MAX));
    // The smaller of the two limits wins, but never below two frames: 30 per second with room for
    // 5 gives 5, and a rate of 0.5 gives 2 even when many would fit.
    return std::max(2, std::min(second, fitting));
}

boost::intrusive_ptr<IVideoCaptureSource> CaptureSourceFactory::CreateScreenChain(const Context& context,
                                                                                  const Provider& provider) const
{
    const VideoSettings& video = context.settings.video;
    boost::intrusive_ptr<IVideoCaptureSource> link = new MacVistrelSource(context.clock);
    link = new VideoCaptureSourceWithOverlayClearer(context.overlayManager, link);
    if (video.downscaleRetina)
        link = new VideoCaptureSourceWithRetinaDownscale(link);
    link = new VideoCaptureSourceWithCursor(link, context.clock);
    link = new VideoCaptureSourceWithOddCrop(link);
    link = new VideoCaptureSourceFPSLimiter(link, context.clock);
    // Paced frames: the first one leaves each corrector at once with the frame interval.
    const std::int64_t interval = VideoCaptureSourceFPSLimiter::FrameInterval(video.frameRate);
    link = new CaptureSourceDurationCorrector(link, interval);
    link = new CaptureSourceCutter<IVideoCaptureSource>(link, context.clock);
    link = new CaptureSourceQueue<IVideoCaptureSource>(
        link, ScreenQueueBound(video.frameRate, provider.captureArea.size()));
    link = new CaptureSourceDurationCorrector(link, interval);
    return link;
}

boost::intrusive_ptr<IVideoCaptureSource> CaptureSourceFactory::CreateWebCameraChain(const Context& context) const
{
    boost::intrusive_ptr<IVideoCaptureSource> link = new VideoCameraCaptureSource(context.clock);
    boost::intrusive_ptr<CaptureSourcePreview> preview = new CaptureSourcePreview(link, WEBCAMERA_PREVIEW_ID);
    // The chain continues from this same preview object, so whoever looks it up in the registry
    // shares it with the recording. A second web camera built with the same context takes over the
    // entry.
    context.sourceRegistry[WEBCAMERA_PREVIEW_ID] = preview;
    link = new CaptureSourceCutter<IVideoCaptureSource>(preview, context.clock);
    link = new CaptureSourceDurationCorrector(link);
    return link;
}

boost::intrusive_ptr<IVideoCaptureSource> CaptureSourceFactory::CreateVideoCaptureSource(const Provider& provider,
                                                                                         const Context& context)
{
    boost::intrusive_ptr<IVideoCaptureSource> source;
    switch (provider.type)
    {
    case Screen:
        // With gameCaptureMode at 0 no screen chain is built, source stays null and the throw
        // after the switch is reached. Window providers don't depend on this setting.
        if (context.settings.video.gameCaptureMode != 0)
            source = CreateScreenChain(context, provider);
        break;
    case Window: source = CreateScreenChain(context, provider); break;
    case WebCamera: source = CreateWebCameraChain(context); break;
    default: break;
    }
    if (!source)
        boost::throw_exception(Korvel::AddStack(std::logic_error("CreateVideoCaptureSource failed, source == nullptr")),
                               BOOST_CURRENT_LOCATION);
    source->SetSettings(context.settings, provider);
    return source;
}

boost::intrusive_ptr<IAudioCaptureSource> CaptureSourceFactory::CreateAudioCaptureSource(const Provider& provider,
                                                                                         const Context& context)
{
    boost::intrusive_ptr<IAudioCaptureSource> link = new AudioCaptureSource(context.clock, m_audioReaderFactory);
    link = new AudioCaptureSourceResampler(link);
    // Placed inside the volume link, so the provider's volume is applied to the output of the
    // effects link as well.
    if (context.settings.effects.useClickSounds)
        link = new AudioCaptureSourceWithEffects(link, context.clock);
    link = new AudioCaptureSourceVolume(link, provider.audioVolume);
    link = new CaptureSourceCutter<IAudioCaptureSource>(link, context.clock);
    // The queue gets the largest possible bound, unlike the screen chain, whose queue is limited
    // by the memory its frames need.
    link = new CaptureSourceQueue<IAudioCaptureSource>(link, INT_MAX);
    link->SetSettings(context.settings, provider);
    return link;
}
}
