#pragma once

// Cutting a selection out of a picture in one pass over its pixels.

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore::CoreUtil
{
// A new frame of the picture whose pixels under a non-zero byte of the GRAY8 mask are
// transparent: BGRA with alpha 255 elsewhere for RGB24, BGR24 and BGR0, the picture's own alpha
// elsewhere for BGRA. The mask's part beyond the picture is not read; without a mask nothing is
// cut. Null for other pixel formats, which the caller cuts by its general road.
boost::intrusive_ptr<Proc::IDataVideo> CutOut(const Proc::IDataVideo& picture, const Proc::IDataVideo* mask);
}
