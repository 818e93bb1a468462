/*
 * Passes still requests and observer registrations straight on to the wrapped grabber and the
 * observer list, and ties the wrapper's registry entry to its lifetime.
 */
#include "ScreenshotTaker/AbstractScreenshotTakerWrapper.h"

namespace Korvel::Rv
{
AbstractScreenshotTakerWrapper::AbstractScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber)
    : m_grabber(grabber)
{
    // Without a registry the wrapper works unregistered and m_registration stays null.
    if (InstanceRegistry::Instance())
        m_registration = std::make_unique<AutoInstanceRegistrator>(this);
}

// m_registration is declared last, so it is destroyed first, while the grabber member still
// exists.
AbstractScreenshotTakerWrapper::~AbstractScreenshotTakerWrapper() = default;

void AbstractScreenshotTakerWrapper::RegisterEventHandler(IScreenshotTakerObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void AbstractScreenshotTakerWrapper::UnregisterEventHandler(IScreenshotTakerObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

QImage AbstractScreenshotTakerWrapper::TakeScreenshot(const QRect& rect) const
{
    return m_grabber->TakeScreenshot(rect);
}

bool AbstractScreenshotTakerWrapper::CanTakeScreenshotWithoutAppWindows() const
{
    return m_grabber->CanTakeScreenshotWithoutAppWindows();
}
}
