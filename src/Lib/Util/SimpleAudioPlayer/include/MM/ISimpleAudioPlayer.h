#pragma once

#include <Korvel/ioPath.h>

namespace Korvel::Rv
{
// Plays a short sound file without blocking the caller.
class ISimpleAudioPlayer
{
public:
    virtual ~ISimpleAudioPlayer() = default;
    // Starts playing and returns at once; a missing or unplayable file plays nothing.
    virtual void AsyncPlay(const Korvel::ioPath& path) = 0;
};
} // namespace Korvel::Rv
