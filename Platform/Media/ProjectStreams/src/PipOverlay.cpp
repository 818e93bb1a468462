/*
 * Builds a filter chain that draws one video over another: the inset passes through a resizer and
 * is then added as an overlay to a mixer fed with the main video. The rectangle is worked out once
 * from the two frame sizes, so it stays the same for the whole stream. If a size is unknown or the
 * inset would be smaller than a pixel, the main video is returned as it came in. A mixer that
 * cannot take overlays ends in an exception.
 */
#include "PipOverlay.h"

#include "PipRect.h"

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IFilterVideoMixer.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <glog/logging.h>

namespace Korvel::Rv::ProjectStreams
{
namespace
{
constexpr double MINIMAL_SCALE = 0.01;
constexpr double FALLBACK_SCALE = 0.2;
// The opacity callback returns this for each frame, so the inset hides what lies under it.
constexpr int OPAQUE = 255;
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> OverlayPip(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& main,
                                                           const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& pip,
                                                           double scale, const std::string& position)
{
    // Written as a negation so that NaN, for which every comparison is false, takes the fallback
    // as well; "scale < MINIMAL_SCALE" would let it pass.
    if (!(scale >= MINIMAL_SCALE))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": invalid picture-in-picture scale " << scale << ", using "
                     << FALLBACK_SCALE;
        scale = FALLBACK_SCALE;
    }
    const Korvel::Conf::FrameInfo mainSize = main->GetFormatCodec()->GetFrameInfo();
    const Korvel::Conf::FrameInfo pipSize = pip->GetFormatCodec()->GetFrameInfo();
    if (mainSize.width == 0 || mainSize.height == 0 || pipSize.width == 0 || pipSize.height == 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": a frame size is unknown; the picture-in-picture is left out";
        return main;
    }
    // For a 320x240 main frame, a 160x120 inset, scale 0.25 and the bottom right corner, the
    // smaller side becomes 240 * 0.25 = 60, so the inset is 80x60 at (240, 180).
    const PipRect rect = CalculatePipRect(static_cast<int>(mainSize.width), static_cast<int>(mainSize.height),
                                          static_cast<int>(pipSize.width), static_cast<int>(pipSize.height), scale,
                                          PipPositionOf(position));
    // Must come before the casts to unsigned below, which would turn a negative size into a huge
    // one.
    if (rect.width < 1 || rect.height < 1)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the picture-in-picture is too small to draw";
        return main;
    }
    VLOG(1) << __PRETTY_FUNCTION__ << ": picture-in-picture at " << rect.x << "," << rect.y << " size " << rect.width
            << "x" << rect.height;

    auto filters = Korvel::Core::CoreManager::Instance().GetFilterFactory();
    const Korvel::Proc::SettingsResizer resize(Korvel::Proc::SettingsResizer::FRAME_SIZE_CUSTOM, 0,
                                               static_cast<std::uint32_t>(rect.width),
                                               static_cast<std::uint32_t>(rect.height), 1, 1);
    // Resized ahead of the mixer, because AddOverlayStream is given a position but no size.
    auto resized = filters->CreateVideoFilter(pip, resize, Korvel::Proc::ImplNames::DEFAULT);

    Korvel::Proc::SettingsFilterVideoMixer mixerSettings;
    // Both streams come from files and are read as fast as the reader takes them: every main frame
    // carries the camera's own frame of its time.
    mixerSettings.SetOverlaysInStep(true);
    auto mixed = filters->CreateVideoFilter(main, mixerSettings, Korvel::Proc::ImplNames::DEFAULT);
    // The factory returns a general video stream, and the overlay calls need the mixer interface.
    // The raw pointer only borrows: mixed owns the filter and is what the caller gets.
    auto* mixer = dynamic_cast<Korvel::Proc::IFilterVideoMixer*>(mixed.get());
    if (!mixer)
        boost::throw_exception(Korvel::AddStack(Korvel::Proc::ProcException("The video mixer filter cannot take overlays")),
                               BOOST_CURRENT_LOCATION);
    mixer->SetBackgroundMode(0);
    mixer->AddOverlayStream(resized, rect.x, rect.y, [](std::int64_t, int, int) { return OPAQUE; });
    return mixed;
}
}
