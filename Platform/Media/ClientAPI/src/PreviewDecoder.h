#pragma once

#include "PreviewPicture.h"

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/FFmpeg.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::ClientAPI::Details
{
// Decodes the frame of the best video stream shown at the request's position (the last frame
// before the end when the position lies beyond it) and returns it scaled to the request as RGBA.
// Null when the input has no video stream (attached pictures do not count). A video stream
// without any decodable frame throws ProcException (code 5).
boost::intrusive_ptr<Proc::DataVideoFF> DecodePreview(AVFormatContext& context, const PreviewRequest& request,
                                                      std::int64_t duration);
}
