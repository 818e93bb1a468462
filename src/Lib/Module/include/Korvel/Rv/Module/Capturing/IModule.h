/*
 * Adds a stop request to the common module contract, inherited virtually.
 */
#pragma once

#include "Korvel/Rv/Module/IModule.h"

namespace Korvel::Rv::Module::Capturing
{
// The recording module.
class IModule : public virtual Module::IModule
{
public:
    ~IModule() override;

    virtual void StopCapture() = 0;
};
}
