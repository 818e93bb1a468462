#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Creator of the colour-space converter effect (SettingsColorspaceConverter::CLASS_ID): frames in
// a listed format pass unchanged, others are converted with swscale to the format the settings
// choose; alpha that the target cannot hold is composited over the pad colour.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateColorspaceConverterEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
