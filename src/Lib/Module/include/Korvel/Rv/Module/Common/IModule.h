#pragma once

#include "Korvel/Rv/Module/IModule.h"
#include "Korvel/Rv/UI/SettingDialogPage.h"

#include <string>

namespace Korvel::Rv::Module::Common
{
// The common module: application actions and the settings dialog. It has no handler and is
// never activated.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;

    virtual void ShowSettingsDialog(Korvel::Rv::UI::SettingDialogPage page) = 0;
    virtual void ShowAboutDialog() = 0;
    virtual void ShowUpdatesDialog() = 0;
    virtual void HideAllActiveWindows() = 0;
    virtual bool ProcessAction(const std::string& actionId) = 0;
};
}
