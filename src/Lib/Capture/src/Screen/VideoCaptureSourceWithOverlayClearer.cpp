/*
 * Ties an overlay manager to the life of a capture: it is started and stopped with the inner
 * source and gets each frame for clearing before the caller sees it.
 */
#include "Capture/Screen/VideoCaptureSourceWithOverlayClearer.h"

namespace Korvel::Rv
{
VideoCaptureSourceWithOverlayClearer::VideoCaptureSourceWithOverlayClearer(
    const std::shared_ptr<ICaptureOverlayManager>& overlayManager, const boost::intrusive_ptr<IVideoCaptureSource>& inner)
    : VideoSourceDecorator(inner), m_overlayManager(overlayManager)
{
}

void VideoCaptureSourceWithOverlayClearer::StartCapture()
{
    // The inner source goes first, so the manager is not started if this throws.
    Inner()->StartCapture();
    m_overlayManager->StartCapturing(GetCapturingRect(), GetScaleFactor());
}

void VideoCaptureSourceWithOverlayClearer::StopCapture()
{
    Inner()->StopCapture();
    m_overlayManager->StopCapturing();
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCaptureSourceWithOverlayClearer::Read()
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Inner()->Read();
    m_overlayManager->ClearFrame(frame);
    return frame;
}
}
