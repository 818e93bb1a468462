#pragma once

#include <Korvel/IBlob.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc::Photo
{
// The writing side of SettingsEffectVideoIO (operation 2): encodes the frame into the bytes of an
// image file, JPEG with libjpeg (JpegWriter.h), the other formats with OpenCV. The format comes from the settings' codec id (`format`: "mjpeg", "png",
// "bmp", "tiff", "pgm" ...), else from "extension=EXT" in `options`, else from the extension of
// `path`; JPEG is written at the quality in `value` (1 to 100) and, when `options` holds "dpi=N",
// with that density in its JFIF header. `options` holds such "key=value" items separated by ';'.
// Frames of the formats GRAY8, RGB24, BGR24, RGBA, BGRA, ARGB, ABGR and the 0-padded ones are
// taken. Anything it cannot write throws EffectException.
boost::intrusive_ptr<IBlob> WriteStillImage(const IDataVideo& frame, const SettingsEffectVideoIO& settings);

// The dots per inch that `options` names with "dpi=N" (N > 0), or 0.
int DpiOfOptions(const std::string& options);
}
