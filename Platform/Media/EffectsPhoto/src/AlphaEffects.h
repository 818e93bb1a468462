#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc::Photo
{
// SettingsEffectAlphaExtractor: replaces a frame with an alpha channel (ARGB, RGBA, ABGR, BGRA)
// by a GRAY8 frame of its alpha values, and any other frame by a null frame.
boost::intrusive_ptr<IOneInputEffectVideo> CreateAlphaExtractor(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                                 boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
// The same extractor, registered under "OPENCV_IMPL_S".
boost::intrusive_ptr<IOneInputEffectVideo>
CreateOpenCvAlphaExtractor(boost::intrusive_ptr<IEffectFactory const> const& factory,
                           boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectAlphaInserter: writes the second input's bytes (plane 0, one per pixel) into the
// alpha channel of the first, over the rows and columns both have. A first input without an
// alpha channel is refused with EffectException.
boost::intrusive_ptr<ITwoInputEffectVideo> CreateAlphaInserter(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                               boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectImageBlender: lays the second input over the first at (x, y) with the settings'
// alpha. Mode 0 blends the colours with that alpha alone and keeps the first input's alpha; mode 1
// on frames with an alpha channel is the straight-alpha "over" with the second input's alpha
// times the settings' alpha. Both inputs have one pixel format: GRAY8, RGB24, BGR24 or a packed
// 32-bit format; others are refused with EffectException.
boost::intrusive_ptr<ITwoInputEffectVideo> CreateImageBlender(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
}
