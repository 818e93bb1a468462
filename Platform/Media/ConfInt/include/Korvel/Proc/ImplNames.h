#pragma once

#include <string>

namespace Korvel::Proc
{
// Implementation names under which codecs, filters and effects are registered.
struct ImplNames
{
    // Asking for DEFAULT picks the implementation registered under DEFAULT, else the first of
    // FFMPEG, KORVEL and the OpenCV name that exists.
    static const std::string DEFAULT;          // "DEFAULT_IMPL"
    static const std::string FFMPEG;           // "FFMPEG_IMPL"
    static const std::string KORVEL;           // "KORVEL_IMPL"
    static const std::string MEDIA_FOUNDATION; // "MF_IMPL"; never registered on Linux
};
}
