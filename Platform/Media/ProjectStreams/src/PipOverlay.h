#pragma once

#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Rv::ProjectStreams
{
// The main video with the picture-in-picture video scaled and drawn over it where the recorder
// drew it (see CalculatePipRect). A scale below 0.01 is taken as the recorder's default, 0.2.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> OverlayPip(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& main,
                                                           const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& pip,
                                                           double scale, const std::string& position);
}
