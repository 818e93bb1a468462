#pragma once

#include "Capture/ICaptureOverlay.h"
#include "Capture/Screen/VideoSourceDecorator.h"

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv
{
// Lets the application's registered overlays erase themselves from every frame, and tells
// them when capturing of this source's area starts and stops.
class VideoCaptureSourceWithOverlayClearer : public VideoSourceDecorator
{
public:
    // A null manager throws std::logic_error "NotNull can not initialized by null".
    VideoCaptureSourceWithOverlayClearer(const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                                         const boost::intrusive_ptr<IVideoCaptureSource>& inner);

    void StartCapture() override;
    void StopCapture() override;
    // Every frame, null (the end of the stream) included, goes through the manager.
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;

private:
    Korvel::NotNull<std::shared_ptr<ICaptureOverlayManager>> m_overlayManager;
};
}
