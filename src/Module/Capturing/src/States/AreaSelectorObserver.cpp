/*
 * Passes the selector's area changes on to the video settings, holding both weakly so that it
 * keeps neither alive.
 */
#include "States/AreaSelectorObserver.h"

#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"

namespace Korvel::Rv::Module::Capturing
{
using Service::AreaSelector::ISelectorObserver;

AreaSelectorObserver::AreaSelectorObserver(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                                           const std::shared_ptr<CaptureVideoSettings>& videoSettings)
    : m_selector(selector)
    , m_videoSettings(videoSettings)
{
    if (const auto s = m_selector.lock())
        s->RegisterEventHandler(static_cast<ISelectorObserver*>(this));
}

AreaSelectorObserver::~AreaSelectorObserver()
{
    // The selector was given a plain pointer, which must be taken back before this object is gone.
    if (const auto s = m_selector.lock())
        s->UnregisterEventHandler(static_cast<ISelectorObserver*>(this));
}

void AreaSelectorObserver::OnSelectedAreaChanged(const Service::AreaSelector::Area& area)
{
    // Only the rectangle is stored; a report that comes after the settings have gone is dropped.
    if (const auto settings = m_videoSettings.lock())
        settings->SetUserCaptureSelectedArea(area.rect);
}
}
