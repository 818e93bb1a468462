#pragma once

#include "Native/FrameGrabber.h"

#include <functional>

namespace Native::Testing
{
// Frames of a fixed scale with a pattern the test chooses (default: byte = (x + y) & 0xff
// in blue, 0 elsewhere). `scale` 2 gives frames twice the requested size.
class FakeFrameGrabber : public IFrameGrabber
{
public:
    explicit FakeFrameGrabber(int scale = 1) : m_scale(scale) {}

    bool Begin(const QRect& rootRect) override
    {
        m_rect = rootRect;
        return !rootRect.isEmpty();
    }

    bool Grab(FrameBuffer& frame) override
    {
        if (m_rect.isEmpty() || m_failGrabs)
            return false;
        frame.width = m_rect.width() * m_scale;
        frame.height = m_rect.height() * m_scale;
        frame.bytesPerLine = frame.width * 4;
        frame.bytes.assign(static_cast<std::size_t>(frame.bytesPerLine) * frame.height, 0);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                frame.bytes[static_cast<std::size_t>(y) * frame.bytesPerLine + x * 4] =
                    static_cast<std::uint8_t>((x + y) & 0xff);
        ++m_grabs;
        return true;
    }

    void End() override { m_rect = QRect(); }
    bool UsesSharedMemory() const override { return false; }

    void SetFailGrabs(bool fail) { m_failGrabs = fail; }
    int Grabs() const { return m_grabs; }

private:
    int m_scale;
    QRect m_rect;
    bool m_failGrabs = false;
    int m_grabs = 0;
};
}
