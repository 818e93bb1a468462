#pragma once

#include "SettingsManagers/AbstractSettingsManagerWrapper.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
// The product store: a new store named by the customization's GetProductSettingsId(); when that
// name is empty, the application store itself (which this wrapper then keeps alive).
class ProductSettingsManager : public AbstractSettingsManagerWrapper<IProductSettingsManager>
{
public:
    ProductSettingsManager(const std::shared_ptr<App::ICustomizationManager>& customization,
                           const std::shared_ptr<IApplicationSettingsManager>& applicationStore);
    ~ProductSettingsManager() override;
};
}
