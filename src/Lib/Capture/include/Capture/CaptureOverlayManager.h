#pragma once

#include "Capture/ICaptureOverlay.h"

#include "Korvel/PropagateConstPtr.h"

namespace Korvel::Rv
{
// Forwards every call to each registered overlay in registration order under one lock (which is
// held while the overlays run). An overlay registered during a capture joins it at once. The
// overlays are not owned. An overlay's exception leaves the call; the state stays as it was.
class CaptureOverlayManager : public ICaptureOverlayManager
{
public:
    CaptureOverlayManager();
    ~CaptureOverlayManager() override;

    void RegisterOverlay(ICaptureOverlay* overlay) override;
    void UnregisterOverlay(ICaptureOverlay* overlay) override;
    void StartCapturing(const QRect& area, double scaleFactor) override;
    void StopCapturing() override;
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override;
    void ClearFrame(QImage& image) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
