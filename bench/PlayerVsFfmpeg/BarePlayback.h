#pragma once

#include <string>

// The floor of a playback: libavformat and libavcodec alone decoding a file in order on one
// thread and turning each frame into a 32-bit picture (what the player's window draws) when its
// time on a steady clock comes; a frame whose whole span has passed before it is decoded is
// dropped, as the player drops it.
struct BarePlaybackResult
{
    int frames = 0;  // shown
    int dropped = 0; // passed over, between the first and the last shown
    int late = 0;    // shown more than one frame period after their time
    bool opened = false;
};

BarePlaybackResult PlayBare(const std::string& path, int seconds);
