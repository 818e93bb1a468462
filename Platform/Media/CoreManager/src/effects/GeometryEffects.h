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

// Creator of the quarter-turn effect (SettingsEffectTranspose::CLASS_ID): replaces a frame by a copy
// turned clockwise by the settings' quarter turns, plane by plane; odd turns swap width and height
// and the pixel aspect. Formats whose chroma planes would not fit the turned frame are refused.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateTransposeEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);

// Creator of the free rotation effect (SettingsEffectRotate::CLASS_ID): replaces a single-plane
// frame by a copy turned clockwise by the angle about its centre, onto a frame of the input's size,
// of the bounding size or of the settings' size; uncovered pixels get the settings' colour. A
// whole number of turns onto the input's own or bounding size hands the input back as it is.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateRotateEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);

// Creator of the pad effect (SettingsEffectPad::CLASS_ID): replaces a single-plane frame by a
// larger copy with the frame at (left, top) and the settings' colour around it.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreatePadEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>& factory,
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames);
}
