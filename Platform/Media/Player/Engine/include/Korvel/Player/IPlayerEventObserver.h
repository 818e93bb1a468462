#pragma once

#include <Korvel/Player/IPlayerControl.h>
#include <Korvel/Time/IClock.h>

namespace Korvel::Player
{
// Receives the engine's notifications, on the engine's own thread.
class IPlayerEventObserver
{
public:
    virtual ~IPlayerEventObserver() = default;
    virtual void HandlePosChange(Korvel::avTime position) = 0;
    virtual void HandleStatusChange(IPlayerControl::Statuses status) = 0;
};
}
