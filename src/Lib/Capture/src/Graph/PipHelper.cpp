/*
 * Combines two streams into one: a small picture laid over a main video, or two audio inputs mixed
 * together. For video, both frame sizes are read first, because the overlay rectangle depends on
 * them. That rectangle then drives the rest: its size sets up a resizer on the small stream, its
 * corner places the result on a mixer built over the main stream. The mixer is a stream itself, so
 * the caller reads the combined output from the returned object.
 */
#include "Capture/Graph/PipHelper.h"

#include "FrameSize.h"

#include "Capture/Audio/AudioCaptureSourceMixer.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/IFilterVideoMixer.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Proc/SettingsFilterVideoMixer.h"
#include "Korvel/Proc/SettingsResizer.h"
#include "UtilImage/PipPlacement.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
using GraphDetail::FrameSizeOf;

constexpr double MINIMAL_SCALE = 0.01;
constexpr double FALLBACK_SCALE = 0.2;
constexpr int OPAQUE = 255;
}

QRect PipHelper::CalculatePipRect(const QSize& frame, const QSize& pip, double scale, PIPPosition position)
{
    return CalculatePipPlacement(frame, pip, scale, position);
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> PipHelper::CreateMixedStream(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& main,
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& pip, double scale, PIPPosition position)
{
    // Zero, negative and very small scales would leave no usable overlay, so they are replaced:
    // 0.005 becomes 0.2, while 0.01 is kept as it is.
    if (scale < MINIMAL_SCALE)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": Invalid scale factor for pip stream:" << scale << ". Using 0.2";
        scale = FALLBACK_SCALE;
    }
    const QSize mainSize = FrameSizeOf(main);
    const QSize pipSize = FrameSizeOf(pip);
    const QRect rect = CalculatePipRect(mainSize, pipSize, scale, position);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": pipScale=" << scale << ", pipPos=" << static_cast<int>(position)
              << "; mainFrameSize=" << mainSize.width() << "x" << mainSize.height() << "; sourcePipSize="
              << pipSize.width() << "x" << pipSize.height() << "; pipRect=" << rect.x() << "," << rect.y() << ":"
              << rect.width() << "x" << rect.height();

    auto filters = Korvel::Core::CoreManager::Instance().GetFilterFactory();
    const Korvel::Proc::SettingsResizer resize(Korvel::Proc::SettingsResizer::FRAME_SIZE_CUSTOM, 0,
                                               static_cast<std::uint32_t>(rect.width()),
                                               static_cast<std::uint32_t>(rect.height()), 1, 1);
    auto resizer = filters->CreateVideoFilter(pip, resize, Korvel::Proc::ImplNames::DEFAULT);

    Korvel::Proc::SettingsFilterVideoMixer mixerSettings;
    mixerSettings.SetImplName(Korvel::Proc::ImplNames::DEFAULT);
    auto mixerFilter = filters->CreateVideoFilter(main, mixerSettings, Korvel::Proc::ImplNames::DEFAULT);
    // A borrowed pointer for the overlay calls; mixerFilter holds the reference that keeps the
    // object alive and is what the caller receives.
    auto* mixer = dynamic_cast<Korvel::Proc::IFilterVideoMixer*>(mixerFilter.get());
    mixer->SetBackgroundMode(0);
    // The callback ignores its three arguments and answers 255 each time, so the overlay's opacity
    // does not change while the stream runs.
    mixer->AddOverlayStream(resizer, rect.x(), rect.y(), [](std::int64_t, int, int) { return OPAQUE; });
    return mixerFilter;
}

boost::intrusive_ptr<IAudioCaptureSource> AudioHelper::CreateMixedStream(
    const boost::intrusive_ptr<IAudioCaptureSource>& first, const boost::intrusive_ptr<IAudioCaptureSource>& second)
{
    // Held by a counted pointer from the start, so the mixer is released if adding a source
    // throws.
    boost::intrusive_ptr<AudioCaptureSourceMixer> mixer(
        new AudioCaptureSourceMixer(Korvel::Core::CoreManager::Instance().GetFilterFactory()));
    mixer->AddSource(first, 100);
    mixer->AddSource(second, 100);
    return mixer;
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> AudioHelper::CreateMixedStream(
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& first,
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& second)
{
    auto mixer = Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(Korvel::Proc::ImplNames::DEFAULT);
    // Both inputs get the same value, so neither is favoured over the other.
    mixer->AddInput(first, 100);
    mixer->AddInput(second, 100);
    return mixer;
}
}
