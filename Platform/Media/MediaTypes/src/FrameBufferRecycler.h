#pragma once

// Large picture buffers are kept for reuse once their last frame lets go of them: on this kind of
// machine touching fresh pages costs far more than the work done on them, and a photo editor asks
// for frames of the same few sizes again and again.

#include <cstddef>

extern "C" {
struct AVBufferRef;
struct AVFrame;
}

namespace Korvel::Proc::FrameBufferRecycler
{
// Buffers of at least this many bytes are recycled; smaller ones come from the allocator as before.
constexpr std::size_t SMALLEST_RECYCLED = std::size_t(1) << 20;
// At most this many bytes wait for reuse; the least recently returned buffers go first.
constexpr std::size_t MOST_KEPT = std::size_t(256) << 20;

// A buffer of exactly `size` bytes (content undefined), recycled when one of that size waits;
// null when memory runs out.
AVBufferRef* Acquire(std::size_t size);

// Moves a frame whose planes all lie in buf[0] onto a recycled buffer of the same size, keeping
// every line size and plane offset; frames of any other layout are left as they are.
void Rehome(AVFrame& frame);

// Bytes waiting for reuse now.
std::size_t KeptBytes();
}
