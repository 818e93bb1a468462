#pragma once

#include "Korvel/Rv/Module/IHandler.h"
#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Module
{
// Narrows the handlers the runner passes to the one of the module's own kind H: a null
// handler is passed on as null, a handler of kind H is passed on, any other is ignored.
template <class H>
class SpecificHandler : public virtual IModule
{
public:
    void SetHandler(IHandler* handler) override
    {
        if (!handler)
        {
            SetSpecificHandler(nullptr);
            return;
        }
        if (H* specific = dynamic_cast<H*>(handler))
            SetSpecificHandler(specific);
    }

    virtual void SetSpecificHandler(H* handler) = 0;
};
}
