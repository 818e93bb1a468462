#pragma once

#include "MM/ISimpleAudioPlayer.h"

namespace Korvel::Rv
{
// Plays each sound on a thread of its own: decoded with FFmpeg (local files only), played on the
// sound server's default output. Sounds may overlap. Playing ends with the process at the latest.
class SimpleAudioPlayer : public ISimpleAudioPlayer
{
public:
    SimpleAudioPlayer() = default;
    void AsyncPlay(const Korvel::ioPath& path) override;
};
} // namespace Korvel::Rv
