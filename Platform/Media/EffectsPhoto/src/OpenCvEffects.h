#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc::Photo
{
// SettingsEffectMorphology: in place on a GRAY8 or packed 8-bit frame with an elliptic element of
// (2 size + 1) pixels: 1 erode, 2 dilate, 3 open, 4 close; operation 0 or a size below 1 leaves
// the frame alone. Pixels beyond the frame's edge take no part.
boost::intrusive_ptr<IOneInputEffectVideo> CreateMorphology(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                            boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectBlur: algorithm 1 blurs a GRAY8 or packed 8-bit frame in place with a Gaussian of
// the two standard deviations (across, down; a value of 0 or less takes the other one); other
// algorithms leave it alone.
boost::intrusive_ptr<IOneInputEffectVideo> CreateBlur(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                      boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectMidEqualizer: replaces the first input by a new frame of its format and size whose
// red, green and blue (or grey) values are shifted by the median of that channel in the second
// input minus its median in the first, limited to +-radius levels and to 0 ... 255; alpha and pad
// bytes are kept. GRAY8, RGB24, BGR24 and the packed 32-bit formats; others are refused.
boost::intrusive_ptr<ITwoInputEffectVideo> CreateMidEqualizer(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectGrabCutSegmentation under "OPENCV_IMPL_S": cv::grabCut, one iteration, started from
// the label mask (first = certain foreground, second = certain background, everything else probable
// foreground). The photo (GRAY8, RGB24, BGR24 or packed 32-bit) is replaced by a GRAY8 mask holding
// `first` where the cut found foreground and `second` elsewhere. A label mask of another size is
// refused.
boost::intrusive_ptr<ITwoInputEffectVideo> CreateOpenCvGrabCut(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                               boost::intrusive_ptr<IFactoryDataVideo const> const& frames);

// SettingsEffectFloodFill: the 4- or 8-connected region around the seed whose pixels lie within
// the lower and upper differences of the seed's own value (every colour byte alike; alpha and pad
// bytes take no part). With `flag` false the region is painted in place with the colour (GRAY8
// takes its luminance, formats with alpha its alpha too); with `flag` true the frame is replaced
// by a new GRAY8 mask of its size holding 255 in the region and 0 elsewhere. GRAY8, RGB24, BGR24
// and the packed 32-bit formats; a seed outside the frame or another connectivity is refused.
// DEFAULT finds the region with its own scanline search (RegionFill.h), "OPENCV_IMPL_S" with
// cv::floodFill; the regions are the same.
boost::intrusive_ptr<IOneInputEffectVideo> CreateFloodFill(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                           boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
boost::intrusive_ptr<IOneInputEffectVideo>
CreateOpenCvFloodFill(boost::intrusive_ptr<IEffectFactory const> const& factory,
                      boost::intrusive_ptr<IFactoryDataVideo const> const& frames);
}
