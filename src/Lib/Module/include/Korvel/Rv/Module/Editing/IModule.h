#pragma once

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel
{
class ioPath;
}

namespace Korvel::Rv::Module::Editing
{
// The editing module, the one module that is released after it has been left.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;

    virtual void ActivateAndOpenProject(const Korvel::ioPath& path) = 0;
    // True when the module may be destroyed once the user has left it.
    virtual bool CanBeReleased() const = 0;
};
}
