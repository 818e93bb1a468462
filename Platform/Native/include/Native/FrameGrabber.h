#pragma once

#include "Native/CGCompat.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

namespace Native
{
// One grabbed frame: 32-bit pixels, bytes B, G, R, X (the fourth byte as the server wrote it).
struct FrameBuffer
{
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<std::uint8_t> bytes;

    // Set by the caller: the grabber may hand out memory of its own (memory it shares with the X
    // server) in `shared` instead of copying the pixels into `bytes`. Such memory is writable and
    // stays valid while `shared` (or a copy of it) is held; the grabber reuses it once released.
    bool shareable = false;
    std::shared_ptr<std::uint8_t> shared;

    const std::uint8_t* Pixels() const { return shared ? shared.get() : bytes.data(); }
};

// Grabs one root rectangle again and again; used on one thread (a capture thread).
class IFrameGrabber
{
public:
    virtual ~IFrameGrabber() = default;
    // False when the display cannot be grabbed (no connection, unsupported visual).
    virtual bool Begin(const QRect& rootRect) = 0;
    // False when the grab failed (the rectangle left the root window, the connection broke).
    virtual bool Grab(FrameBuffer& frame) = 0;
    virtual void End() = 0;
    // True while shared memory is used (false after a fallback to plain image requests).
    virtual bool UsesSharedMemory() const = 0;
};

// A still of a root rectangle with every fourth byte set to 0xFF (opaque); null on failure.
boost::intrusive_ptr<CGImage> GrabStill(const QRect& rootRect);
}
