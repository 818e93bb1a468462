/*
 * Takes part in the start of a recording both as a check and as a preparation step. Its three
 * operations succeed unconditionally, so it neither stops a chain nor causes a rollback.
 */
#include "Korvel/Rv/Module/Capturing/DesktopCompositon.h"

#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"

namespace Korvel::Rv::Module::Capturing
{
struct DesktopCompositon::Impl
{
    // The constructor fills these by position, so their order must match the initialiser list
    // there.
    Korvel::NotNull<std::shared_ptr<ICaptureSettingsController>> captureSettings;
    Korvel::NotNull<std::shared_ptr<App::ILinksManager>> links;
    Korvel::NotNull<std::shared_ptr<App::ISettingsManager>> settings;
};

DesktopCompositon::DesktopCompositon(const std::shared_ptr<ICaptureSettingsController>& captureSettings,
                                     const std::shared_ptr<App::ILinksManager>& links,
                                     const std::shared_ptr<App::ISettingsManager>& settings)
    : m_impl(new Impl{captureSettings, links, settings})
{
}

// Defaulted here, where Impl is a complete type.
DesktopCompositon::~DesktopCompositon() = default;

bool DesktopCompositon::Check()
{
    return true;
}

bool DesktopCompositon::Activate()
{
    return true;
}

bool DesktopCompositon::Deactivate()
{
    return true;
}
}
