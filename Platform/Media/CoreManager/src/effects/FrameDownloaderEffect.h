#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Creator of the frame-downloader effect (SettingsFrameDownloader::CLASS_ID): brings a frame's
// pixels into main memory. The frames of this core are always there, so it leaves them unchanged.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateFrameDownloaderEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
