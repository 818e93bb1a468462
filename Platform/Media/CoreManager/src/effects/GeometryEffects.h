#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Creator of the crop effect (SettingsEffectCrop::CLASS_ID): replaces a frame by an independent
// copy of the settings' rectangle. A rectangle that is empty or leaves the frame is refused with
// EffectException.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateCropEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);

// Creator of the flip effect (SettingsEffectFlip::CLASS_ID): replaces a frame by a copy turned
// upside down (vertical) and/or mirrored left to right (horizontal), plane by plane.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateFlipEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
