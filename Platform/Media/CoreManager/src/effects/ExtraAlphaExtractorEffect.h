#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core::Details
{
// Creator of the extra-alpha extractor (SettingsEffectExtraAlphaExtractor::CLASS_ID): replaces a
// one-byte mask by a frame of the settings' packed pixel format and the mask's size whose every
// byte of a pixel is that pixel's mask value. Without a format, or for a planar one, the mask
// passes unchanged; a first input that is not GRAY8 is refused with EffectException.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateExtraAlphaExtractorEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
