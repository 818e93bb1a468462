#pragma once

#include "Korvel/Proc/IDataVideo.h"

#include <QImage>
#include <QRect>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// An on-screen item of the application that takes part in recordings: it learns what is
// captured and erases itself from captured frames and stills. Its owner unregisters it from the
// overlay manager before destroying it.
class ICaptureOverlay
{
public:
    virtual ~ICaptureOverlay() = default;
    // Capturing of this area (global display points) at this scale factor has begun.
    virtual void StartCapturing(const QRect& area, double scaleFactor) = 0;
    virtual void StopCapturing() = 0;
    virtual bool IsCapturing() const = 0;
    // Erase the overlay from a captured frame (may be null; called on a capture thread).
    virtual void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) = 0;
    virtual void ClearFrame(QImage& image) = 0;
};

// The process's registry of capture overlays; forwards each call to every registered overlay.
// Overlays are called with the manager's lock held and must not call back into the manager.
class ICaptureOverlayManager
{
public:
    virtual ~ICaptureOverlayManager() = default;
    virtual void RegisterOverlay(ICaptureOverlay* overlay) = 0;
    virtual void UnregisterOverlay(ICaptureOverlay* overlay) = 0;
    virtual void StartCapturing(const QRect& area, double scaleFactor) = 0;
    virtual void StopCapturing() = 0;
    virtual void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) = 0;
    virtual void ClearFrame(QImage& image) = 0;
};
}
