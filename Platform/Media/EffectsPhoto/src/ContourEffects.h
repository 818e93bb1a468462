#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc::Photo
{
// SettingsEffectDrawContours: paints the contours on plane 0 of a GRAY8 frame, in place, with the
// colour's luminance (its alpha is ignored), without anti-aliasing. A negative thickness fills
// every contour's area and strokes its edge with an outline as wide as the third parameter
// (reaching (width - 1) / 2 pixels beyond the fill: 3 grows the area by one pixel with rounded
// corners, 1 and the default 2 by none); a thickness of 0 or more strokes the edge only. A contour index of -1
// paints them all, another index that one contour.
// Contours with no point are skipped; frames of other formats are refused with EffectException.
boost::intrusive_ptr<IOneInputEffectVideo> CreateDrawContours(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
boost::intrusive_ptr<IOneInputEffectVideo>
CreateOpenCvDrawContours(boost::intrusive_ptr<IEffectFactory const> const& factory,
                         boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectFindContours: traces the outlines of a GRAY8 frame's regions, leaving the frame
// alone, and writes them into the settings (read back through GetSettingsBase): every outline and
// hole with the full tree of next sibling, previous sibling, first child and parent (-1 for none).
// The region is every non-zero byte, or, when the settings' mask lists byte values, the bytes equal
// to one of them. Approximation 1 keeps every boundary point, 2 keeps the ends of straight runs,
// 3 and 4 the Teh-Chin approximations.
boost::intrusive_ptr<IOneInputEffectVideo> CreateFindContours(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
boost::intrusive_ptr<IOneInputEffectVideo>
CreateOpenCvFindContours(boost::intrusive_ptr<IEffectFactory const> const& factory,
                         boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
}
