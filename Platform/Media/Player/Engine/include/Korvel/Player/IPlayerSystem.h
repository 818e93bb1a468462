#pragma once

#include <Korvel/Player/IOutputSetup.h>
#include <Korvel/Player/IPlayerControl.h>
#include <Korvel/Player/IPlayerObserverRegistry.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player
{
// One player: an engine thread that pulls frames and sound from the streams it was given, shows
// frames when the sound output's clock (or, without sound, a steady clock) reaches them and
// reports positions and statuses. Releasing the last reference joins the engine thread; never do
// that from inside a notification.
class IPlayerSystem : public virtual IRefCountable
{
public:
    // Owned by the system.
    virtual IPlayerObserverRegistry* GetObserverRegistry() = 0;
    virtual boost::intrusive_ptr<IOutputSetup> GetOutputSetup() = 0;
    virtual boost::intrusive_ptr<IPlayerControl> GetPlayerControl() = 0;
};

boost::intrusive_ptr<IPlayerSystem> CreatePlayerSystem();
}
