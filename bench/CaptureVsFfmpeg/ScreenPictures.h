#pragma once

#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/DataVideoFF.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Bench
{
// `count` pictures of the top-left `width` x `height` of the screen on DISPLAY, grabbed on the
// frame grid of `fps` (shared-memory grab, as the engine grabs) and converted to YUV 4:2:0 with the
// engine's own conversion, all held in memory. Empty when the display cannot be grabbed.
std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> GrabScreenPictures(int width, int height, int fps,
                                                                               long count);

// The format an encoder is told for such pictures: their size, square pixels, YUV 4:2:0 at `fps`.
boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> PicturesFormat(const Korvel::Proc::DataVideoFF& picture,
                                                                           int fps);
}
