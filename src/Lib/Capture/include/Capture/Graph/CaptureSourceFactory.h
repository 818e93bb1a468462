#pragma once

#include "Capture/ICaptureSourceFactory.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/IAudioReaderFactory.h"

#include <QSize>

#include <cstddef>
#include <memory>

namespace Korvel::Rv
{
// Builds the capture-source chain of each input: the device leaf wrapped by its decorators,
// configured once through the outermost link.
class CaptureSourceFactory : public ICaptureSourceFactory
{
public:
    // Key under which the web camera's preview link is kept in the recording's source registry.
    static const char* const WEBCAMERA_PREVIEW_ID; // "WEBCAMERA"

    explicit CaptureSourceFactory(const std::shared_ptr<IAudioReaderFactory>& audioReaderFactory);

    boost::intrusive_ptr<IAudioCaptureSource> CreateAudioCaptureSource(const Provider& provider,
                                                                       const Context& context) override;
    boost::intrusive_ptr<IVideoCaptureSource> CreateVideoCaptureSource(const Provider& provider,
                                                                       const Context& context) override;

    // Grabbed screen frames the chain's queue keeps while the encoder is busy: a second of frames
    // (the frame rate, truncated), but no more than fit in kScreenQueueBytes (4 bytes a pixel) and
    // at least two. Beyond that the queue drops frames rather than memory growing with the screen.
    static constexpr std::size_t kScreenQueueBytes = 128u << 20;
    static int ScreenQueueBound(double frameRate, const QSize& area);

private:
    boost::intrusive_ptr<IVideoCaptureSource> CreateScreenChain(const Context& context, const Provider& provider) const;
    boost::intrusive_ptr<IVideoCaptureSource> CreateWebCameraChain(const Context& context) const;

    Korvel::NotNull<std::shared_ptr<IAudioReaderFactory>> m_audioReaderFactory;
};
}
