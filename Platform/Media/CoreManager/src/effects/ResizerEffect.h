#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Creator of the resizer effect (SettingsResizer::CLASS_ID): frames of exactly the size the
// settings give, in the input's pixel format; frames already of that size pass unchanged. It
// resizes pictures one at a time (ResizedFrames::Pictures): photo editing steps, pictures saved at
// a size, previews.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateResizerEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
