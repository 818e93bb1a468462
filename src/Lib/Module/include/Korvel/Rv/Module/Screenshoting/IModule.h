/*
 * Gives the screenshot module its own type, which ModuleKey turns into a key.
 */
#pragma once

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Module::Screenshoting
{
// The screenshot module.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;
};
}
