#pragma once

#include "SettingsManagers/AbstractSettingsManagerWrapper.h"
#include "SettingsManagers/IMailSettingsManager.h"

namespace Korvel::Rv
{
// The mail store: a new store named "Mail" (ISettingsManager::NAME_EMAIL_SETTINGS) whatever the
// customization.
class MailSettingsManager : public AbstractSettingsManagerWrapper<IMailSettingsManager>
{
public:
    MailSettingsManager();
    ~MailSettingsManager() override;
};
}
