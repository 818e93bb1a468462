#pragma once

#include "Capture/ICaptureClock.h"
#include "Capture/ICaptureOverlay.h"
#include "Capture/ICaptureSource.h"

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv
{
// Named sources of one recording (the web camera's preview, for example).
using CaptureSourceRegistry = std::map<std::string, boost::intrusive_ptr<ICaptureSource>>;

// Builds the complete, configured chain of one input.
class ICaptureSourceFactory
{
public:
    // What a chain needs of its recording; the factory owns none of it.
    struct Context
    {
        const CaptureSettings& settings;
        const std::shared_ptr<ICaptureClock>& clock;
        CaptureSourceRegistry& sourceRegistry;
        const std::shared_ptr<ICaptureOverlayManager>& overlayManager;
    };

    virtual ~ICaptureSourceFactory() = default;
    virtual boost::intrusive_ptr<IAudioCaptureSource> CreateAudioCaptureSource(const Provider& provider,
                                                                               const Context& context) = 0;
    virtual boost::intrusive_ptr<IVideoCaptureSource> CreateVideoCaptureSource(const Provider& provider,
                                                                               const Context& context) = 0;
};
}
