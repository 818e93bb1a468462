#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The floor to compare with: libavformat and libavcodec alone, seeking to the key frame before a
// time and decoding up to the frame that shows it.
class BareDecoder
{
public:
    explicit BareDecoder(const std::string& path);
    ~BareDecoder();
    bool IsOpen() const;
    // Decodes up to the frame whose span holds `time` (µs); its time stamp, or -1.
    std::int64_t SeekAndDecode(std::int64_t time);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
