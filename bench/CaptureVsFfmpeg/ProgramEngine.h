#pragma once

#include "Capture/CaptureController.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "MuxerFactory/IMuxerFactory.h"

#include <memory>

namespace Korvel::Rv
{
class WatermarkSettings;
}

namespace Bench
{
// The capture controller with the collaborators the program's composition root gives it (the
// graph-builder, media-creator, encoder, capture-source and overlay-manager of the program),
// writing through `muxers`; benchmarks pass the program's Matroska muxer factory or one that
// watches it.
std::unique_ptr<Korvel::Rv::CaptureController> MakeCaptureControllerLikeTheProgram(
    const std::shared_ptr<Korvel::Rv::IMuxerFactory>& muxers,
    const std::shared_ptr<Korvel::Rv::CaptureGeneralSettings>& general,
    const std::shared_ptr<Korvel::Rv::AudioController>& audio,
    const std::shared_ptr<Korvel::Rv::WatermarkSettings>& watermark = nullptr);
}
