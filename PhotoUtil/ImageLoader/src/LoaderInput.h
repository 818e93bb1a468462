#pragma once

#include <Korvel/ioPath.h>

#include <cstdint>
#include <string>

namespace Korvel::PhotoUtil::Details
{
// Throws PhotoUtilException unless the path names a local regular file of at most `maxBytes`
// (folders, FIFOs, devices and sockets are refused without being opened).
void CheckLocalImageFile(const ioPath& path, std::uintmax_t maxBytes);

// Throws PhotoUtilException when the picture's header declares more than `maxPixels` pixels
// (a header the check cannot read passes: the decoders' own checks apply).
void CheckDeclaredPictureSize(const ioPath& path, std::uint64_t maxPixels);

// True when the path (any part of it) holds a character that FFmpeg's image demuxer reads as a sequence
// number or a glob pattern.
bool HasSequencePattern(const ioPath& path);

// The extension of the file name without its dots ("" when there is none).
std::string ExtensionWithoutDots(const ioPath& path);
}
