#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <memory>

namespace Korvel::App
{
class ILinksManager;
class ISettingsManager;
}

namespace Korvel::Rv
{
class ICaptureSettingsController;
}

namespace Korvel::Rv::Module::Capturing
{
// The desktop-composition step of the checks and preparations. The screen grabber of this
// platform records composited and plain desktops alike, so it always agrees and has nothing to
// prepare; it keeps its collaborators for the day it has.
class DesktopCompositon : public IChecker, public IPreparer
{
public:
    // A null collaborator throws std::logic_error.
    DesktopCompositon(const std::shared_ptr<ICaptureSettingsController>& captureSettings,
                      const std::shared_ptr<App::ILinksManager>& links,
                      const std::shared_ptr<App::ISettingsManager>& settings);
    ~DesktopCompositon() override;

    bool Check() override;
    bool Activate() override;
    bool Deactivate() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
