#pragma once

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Module::Scrolling
{
// A scrolling-capture module; no library provides one yet.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;
};
}
