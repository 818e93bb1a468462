#include "Lumetra/Testing/MovingContent.h"

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Lumetra::Testing
{
struct MovingContent::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::atomic<bool> stop{false};
    std::atomic<long> painted{0};
    std::thread painter;

    void Fill(std::uint32_t colour, std::int16_t x, std::int16_t y, std::uint16_t w, std::uint16_t h)
    {
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t rect{x, y, w, h};
        xcb_poly_fill_rectangle(connection, window, gc, 1, &rect);
    }

    void Paint(long frame)
    {
        const auto step = static_cast<std::uint32_t>(frame);
        const std::uint32_t background = ((step * 5) % 256) << 16 | ((step * 3) % 256) << 8 | ((step * 7) % 256);
        Fill(background, 0, 0, width, height);
        const std::uint16_t box = height / 5;
        const auto x = static_cast<std::int16_t>((frame * 16) % (width > box ? width - box : 1));
        Fill(0xffffff, x, static_cast<std::int16_t>(height / 2 - box / 2), box, box);
        xcb_flush(connection);
    }

    void Run(int fps)
    {
        const auto period = std::chrono::microseconds(1000000 / (fps > 0 ? fps : 60));
        auto next = std::chrono::steady_clock::now();
        for (long frame = 0; !stop; ++frame)
        {
            Paint(frame);
            // Waits for the server so the picture really changed before the next frame.
            free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            painted = frame + 1;
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
};

MovingContent::MovingContent(int fps, const std::string& display) : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    // An X server that resets after its last client left refuses connections for a moment; the
    // window of the previous test may just have been that client.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;)
    {
        impl.connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
        if (!xcb_connection_has_error(impl.connection) || std::chrono::steady_clock::now() >= deadline)
            break;
        xcb_disconnect(impl.connection);
        impl.connection = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (xcb_connection_has_error(impl.connection))
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(impl.connection)).data;
    impl.width = screen->width_in_pixels;
    impl.height = screen->height_in_pixels;
    impl.window = xcb_generate_id(impl.connection);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(impl.connection, XCB_COPY_FROM_PARENT, impl.window, screen->root, 0, 0, impl.width, impl.height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    impl.gc = xcb_generate_id(impl.connection);
    xcb_create_gc(impl.connection, impl.gc, impl.window, 0, nullptr);
    xcb_map_window(impl.connection, impl.window);
    xcb_flush(impl.connection);
    impl.painter = std::thread([&impl, fps] { impl.Run(fps); });
}

MovingContent::~MovingContent()
{
    m_impl->stop = true;
    if (m_impl->painter.joinable())
        m_impl->painter.join();
    if (m_impl->connection)
        xcb_disconnect(m_impl->connection);
}

bool MovingContent::IsRunning() const
{
    return m_impl->painter.joinable();
}

long MovingContent::Painted() const
{
    return m_impl->painted;
}
}
