#pragma once

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Module::Launcher
{
// The launcher: the module the program starts with and returns to.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;
};
}
