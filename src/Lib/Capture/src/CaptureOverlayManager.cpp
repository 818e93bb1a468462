#include "Capture/CaptureOverlayManager.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace Korvel::Rv
{
struct CaptureOverlayManager::Impl
{
    std::list<ICaptureOverlay*> overlays;
    std::mutex mutex;
    bool capturing = false;
    QRect area;
    double scaleFactor = 1.0;
};

CaptureOverlayManager::CaptureOverlayManager()
    : m_impl(new Impl)
{
}

CaptureOverlayManager::~CaptureOverlayManager() = default;

void CaptureOverlayManager::RegisterOverlay(ICaptureOverlay* overlay)
{
    if (!overlay)
        return;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->capturing && !overlay->IsCapturing())
        overlay->StartCapturing(m_impl->area, m_impl->scaleFactor);
    if (std::find(m_impl->overlays.begin(), m_impl->overlays.end(), overlay) != m_impl->overlays.end())
        return;
    m_impl->overlays.push_back(overlay);
}

void CaptureOverlayManager::UnregisterOverlay(ICaptureOverlay* overlay)
{
    if (!overlay)
        return;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->overlays.remove(overlay);
}

void CaptureOverlayManager::StartCapturing(const QRect& area, double scaleFactor)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (ICaptureOverlay* overlay : m_impl->overlays)
        overlay->StartCapturing(area, scaleFactor);
    m_impl->capturing = true;
    m_impl->area = area;
    m_impl->scaleFactor = scaleFactor;
}

void CaptureOverlayManager::StopCapturing()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (ICaptureOverlay* overlay : m_impl->overlays)
        overlay->StopCapturing();
    m_impl->capturing = false;
    m_impl->area = QRect();
    m_impl->scaleFactor = 1.0;
}

void CaptureOverlayManager::ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (ICaptureOverlay* overlay : m_impl->overlays)
        overlay->ClearFrame(frame);
}

void CaptureOverlayManager::ClearFrame(QImage& image)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (ICaptureOverlay* overlay : m_impl->overlays)
        overlay->ClearFrame(image);
}
}
