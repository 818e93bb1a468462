#include "SettingsManagers/ApplicationSettingsManager.h"
#include "SettingsManagers/MailSettingsManager.h"
#include "SettingsManagers/ProductSettingsManager.h"
#include "SettingsManagers/StoreOrganisation.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/SettingsManager.h"
#include "Korvel/NotNull.h"

#include <QString>

namespace Korvel::Rv
{
namespace
{
std::shared_ptr<App::ISettingsManager> CreateStore(const std::string& name)
{
    return std::make_shared<App::SettingsManager>(QString::fromStdString(name), QString(STORE_ORGANISATION));
}

std::shared_ptr<App::ISettingsManager>
CreateProductStore(const std::shared_ptr<App::ICustomizationManager>& customization,
                   const std::shared_ptr<IApplicationSettingsManager>& applicationStore)
{
    const NotNull<std::shared_ptr<App::ICustomizationManager>> checkedCustomization(customization);
    const std::string name = checkedCustomization->GetProductSettingsId();
    if (name.empty())
        return NotNull<std::shared_ptr<IApplicationSettingsManager>>(applicationStore).get();
    return CreateStore(name);
}
}

ApplicationSettingsManager::ApplicationSettingsManager(const std::shared_ptr<App::ICustomizationManager>& customization)
    : AbstractSettingsManagerWrapper(
          CreateStore(NotNull<std::shared_ptr<App::ICustomizationManager>>(customization)->GetApplicationSettingsId()))
{
}

ApplicationSettingsManager::~ApplicationSettingsManager() = default;

ProductSettingsManager::ProductSettingsManager(const std::shared_ptr<App::ICustomizationManager>& customization,
                                               const std::shared_ptr<IApplicationSettingsManager>& applicationStore)
    : AbstractSettingsManagerWrapper(CreateProductStore(customization, applicationStore))
{
}

ProductSettingsManager::~ProductSettingsManager() = default;

MailSettingsManager::MailSettingsManager()
    : AbstractSettingsManagerWrapper(CreateStore(App::ISettingsManager::NAME_EMAIL_SETTINGS))
{
}

MailSettingsManager::~MailSettingsManager() = default;
}
