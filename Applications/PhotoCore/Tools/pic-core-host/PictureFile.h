#pragma once

// Writes an engine picture (RGB24, BGRA or BGR0) as a PNG file.

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace PicCoreHost
{
// Throws std::runtime_error when the picture's format is not one of the engine's or the file
// cannot be written.
void WritePng(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& picture, const std::string& path);
}
