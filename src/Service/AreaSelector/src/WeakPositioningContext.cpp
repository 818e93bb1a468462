/*
 * Keeps a positioning context's area with a weak pointer to its paint device, so that holding on
 * to it does not keep the device alive.
 */
#include "AreaSelector/WeakPositioningContext.h"

namespace Korvel::Rv::Service::AreaSelector
{
WeakPositioningContext::WeakPositioningContext(const IPositioningStrategy::Context& context)
    : m_rect(context.area.rect)
    , m_title(context.area.title)
    , m_payload(context.area.payload)
    , m_paintDevice(context.paintDevice)
{
}

bool WeakPositioningContext::IsExpired() const
{
    return m_paintDevice.expired();
}

IPositioningStrategy::Context WeakPositioningContext::Lock() const
{
    // The device is null here if it has expired.
    return {Area(m_rect, m_title, m_payload), m_paintDevice.lock()};
}
}
