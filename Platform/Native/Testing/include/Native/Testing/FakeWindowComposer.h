#pragma once

#include "Native/WindowComposer.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace Native::Testing
{
// Stills at a chosen scale (device pixels per root pixel, any positive number), filled with
// one colour (B, G, R, A bytes of `pixel`). Counts the requests.
class FakeWindowComposer : public IWindowComposer
{
public:
    explicit FakeWindowComposer(double scale = 1.0, std::uint32_t pixel = 0xFF336699u) : m_scale(scale), m_pixel(pixel) {}

    void SetAvailable(bool available) { std::lock_guard<std::mutex> lock(m_mutex); m_available = available; }
    void SetPixel(std::uint32_t pixel) { std::lock_guard<std::mutex> lock(m_mutex); m_pixel = pixel; }
    // Makes Compose answer null.
    void SetFail(bool fail) { std::lock_guard<std::mutex> lock(m_mutex); m_fail = fail; }
    int Requests() const { std::lock_guard<std::mutex> lock(m_mutex); return m_requests; }
    QRect LastRect() const { std::lock_guard<std::mutex> lock(m_mutex); return m_lastRect; }

    bool IsAvailable() override { std::lock_guard<std::mutex> lock(m_mutex); return m_available; }

    boost::intrusive_ptr<CGImage> Compose(const QRect& rootRect, const OwnWindows&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requests;
        m_lastRect = rootRect;
        if (m_fail || rootRect.isEmpty())
            return nullptr;
        const auto width = static_cast<std::size_t>(std::lround(rootRect.width() * m_scale));
        const auto height = static_cast<std::size_t>(std::lround(rootRect.height() * m_scale));
        std::vector<std::uint8_t> bytes(width * height * 4);
        for (std::size_t i = 0; i < width * height; ++i)
            std::memcpy(bytes.data() + i * 4, &m_pixel, 4);
        return CreateCGImage(width, height, width * 4, std::move(bytes));
    }

private:
    mutable std::mutex m_mutex;
    double m_scale;
    std::uint32_t m_pixel;
    bool m_available = true;
    bool m_fail = false;
    int m_requests = 0;
    QRect m_lastRect;
};
}
