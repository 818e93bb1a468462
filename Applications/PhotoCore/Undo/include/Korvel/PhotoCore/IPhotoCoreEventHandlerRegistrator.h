#pragma once

// Adding and removing observers of the photo core's drawer events.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

namespace Korvel::PhotoCore
{
class IPhotoCoreEventHandlerRegistrator
{
public:
    virtual void RegisterDrawerEventHandler(IDrawerEventHandler* handler) = 0;
    virtual void UnregisterDrawerEventHandler(IDrawerEventHandler* handler) = 0;

protected:
    ~IPhotoCoreEventHandlerRegistrator() = default;
};
}
