#pragma once

#include "SettingsManagers/AbstractSettingsManagerWrapper.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
// The application store: a new store named by the customization's GetApplicationSettingsId(),
// organisation "Korvel". The customization is read once, here.
class ApplicationSettingsManager : public AbstractSettingsManagerWrapper<IApplicationSettingsManager>
{
public:
    explicit ApplicationSettingsManager(const std::shared_ptr<App::ICustomizationManager>& customization);
    ~ApplicationSettingsManager() override;
};
}
