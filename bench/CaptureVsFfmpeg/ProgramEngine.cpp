/*
 * Builds a capture controller by nesting its collaborators: the muxer factory, audio controller
 * and watermark go into a media creator, which goes with the general settings into the graph
 * builder factory that the controller receives.
 */
#include "ProgramEngine.h"

#include "Capture/CaptureOverlayManager.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/MediaCreator.h"
#include "Korvel/Time/Chronometer.h"

namespace Bench
{
// Every call makes a new clock, creator and overlay manager, so controllers made here have just
// the four arguments in common. A null `watermark`, the default, is passed on as it is.
std::unique_ptr<Korvel::Rv::CaptureController> MakeCaptureControllerLikeTheProgram(
    const std::shared_ptr<Korvel::Rv::IMuxerFactory>& muxers,
    const std::shared_ptr<Korvel::Rv::CaptureGeneralSettings>& general,
    const std::shared_ptr<Korvel::Rv::AudioController>& audio,
    const std::shared_ptr<Korvel::Rv::WatermarkSettings>& watermark)
{
    auto creator = std::make_shared<Korvel::Rv::MediaCreator>(muxers, std::make_shared<Korvel::Rv::EncoderFactory>(),
                                                              std::make_shared<Korvel::Rv::CaptureSourceFactory>(audio),
                                                              nullptr, watermark);
    return std::make_unique<Korvel::Rv::CaptureController>(
        std::make_shared<Korvel::Time::Chronometer>(),
        std::make_shared<Korvel::Rv::CaptureGraphBuilderFactory>(general, creator),
        std::make_shared<Korvel::Rv::CaptureOverlayManager>());
}
}
