/*
 * Paints numbered frames into an X window from a painter thread, either a stepping background with
 * a moving box or a bar code of the frame number. The constructor fills in the settings, connects
 * and starts the thread; each round then paints, waits for the server, logs the time, triggers a
 * click if one is due and sleeps until the next deadline. Callers read progress through an atomic
 * counter and mutex-guarded lists. If the connection fails, no thread starts and the object stays
 * idle.
 */
#include "Lumetra/Testing/MovingContent.h"

#include "Lumetra/Testing/BarCode.h"
#include "ClickPlayer.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <time.h>
#include <vector>

namespace Lumetra::Testing
{
std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Step 77 gives red 24 * 5 = 120, green 24 * 1 = 24 and blue 56 * 1 = 56, so 0x781838.
std::uint32_t MovingContentBackground(long step)
{
    // The remainder of a negative number is negative in C++; adding the step count first turns -1
    // into 255.
    const auto k = static_cast<std::uint32_t>(step % MOVING_CONTENT_STEPS + MOVING_CONTENT_STEPS) % MOVING_CONTENT_STEPS;
    // Eight levels of red, then eight of green, then four of blue.
    const std::uint32_t red = 24 * (k % 8);
    const std::uint32_t green = 24 * (k / 8 % 8);
    const std::uint32_t blue = 56 * (k / 64);
    return red << 16 | green << 8 | blue;
}

// The distance is the largest difference in a single channel. Since backgrounds lie at least 24
// apart, a tolerance up to 11 can match one step at most; with a wider one, the lowest step wins a
// tie. White is at least 87 away from every background.
int MovingContentStep(std::uint32_t rgb, int tolerance)
{
    const auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>(colour >> shift & 0xff); };
    int nearest = -1;
    // One above the tolerance, so a step at exactly the tolerance still counts.
    int nearestDistance = tolerance + 1;
    for (int step = 0; step < MOVING_CONTENT_STEPS; ++step)
    {
        const std::uint32_t background = MovingContentBackground(step);
        int distance = 0;
        for (int shift : {16, 8, 0})
            distance = std::max(distance, std::abs(channel(rgb, shift) - channel(background, shift)));
        if (distance < nearestDistance)
        {
            nearest = step;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Start() sets the window fields before the painter exists, so the painter reads them without a
// lock. The connection is also used by Lower() on the caller's thread, which xcb allows.
struct MovingContent::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Also selects the mode: empty means the moving content.
    std::optional<BarCodeContent> barCode;
    xcb_pixmap_t canvas = 0;
    std::ofstream paintLog;
    mutable std::mutex paintTimesMutex;
    // Indexed by frame number, which holds because the painter logs every bar-code frame in order
    // from 0.
    std::vector<std::int64_t> paintTimes;
    std::unique_ptr<ClickPlayer> clicks;
    std::atomic<bool> stop{false};
    std::atomic<long> painted{0};
    std::thread painter;

    // The graphics context is shared by all drawing and keeps its last colour, so the colour is
    // set before each fill.
    void Fill(xcb_drawable_t target, std::uint32_t colour, std::int16_t x, std::int16_t y, std::uint16_t w,
              std::uint16_t h)
    {
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t rect{x, y, w, h};
        xcb_poly_fill_rectangle(connection, target, gc, 1, &rect);
    }

    void PaintMoving(long frame)
    {
        Fill(window, MovingContentBackground(frame), 0, 0, width, height);
        const std::uint16_t box = height / 5;
        // On a 1920 x 1080 screen the box is 216 wide and starts over at 1704: frame 106 is at
        // 1696, frame 107 at 8. The fallback of 1 avoids a remainder by zero when the window is no
        // wider than the box.
        const auto x = static_cast<std::int16_t>((frame * 16) % (width > box ? width - box : 1));
        Fill(window, 0xffffff, x, static_cast<std::int16_t>(height / 2 - box / 2), box, box);
        xcb_flush(connection);
    }

    // Draws the code aside and shows it with one copy: a grab never sees half a frame.
    void PaintBarCode(long frame)
    {
        // Clears the previous code, since only the white cells are drawn below.
        Fill(canvas, 0x000000, 0, 0, width, height);
        std::vector<xcb_rectangle_t> white;
        for (int row = 0; row < BarCode::ROWS; ++row)
            for (int column = 0; column < BarCode::BITS; ++column)
                if (BarCode::IsWhite(frame % BarCode::LIMIT, row, column))
                {
                    const BarCode::Cell cell = BarCode::CellOf(row, column, width, height);
                    white.push_back({static_cast<std::int16_t>(cell.left), static_cast<std::int16_t>(cell.top),
                                     static_cast<std::uint16_t>(cell.right - cell.left),
                                     static_cast<std::uint16_t>(cell.bottom - cell.top)});
                }
        const std::uint32_t colour = 0xffffff;
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(connection, canvas, gc, static_cast<std::uint32_t>(white.size()), white.data());
        if (barCode->onTop)
        {
            // Repeated with every frame, so a window that was raised above this one covers it for
            // one frame period at most while painting keeps pace.
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        }
        xcb_copy_area(connection, canvas, window, gc, 0, 0, 0, 0, width, height);
        xcb_flush(connection);
    }

    void LogPaint(long frame, std::int64_t time)
    {
        {
            std::lock_guard<std::mutex> lock(paintTimesMutex);
            paintTimes.push_back(time);
        }
        if (paintLog.is_open())
            paintLog << frame << ' ' << time << '\n' << std::flush;
    }

    void Run(int fps)
    {
        // A rate of zero or less falls back to 60, a period of 16666 microseconds.
        const auto period = std::chrono::microseconds(1000000 / (fps > 0 ? fps : 60));
        auto next = std::chrono::steady_clock::now();
        for (long frame = 0; !stop; ++frame)
        {
            if (barCode)
                PaintBarCode(frame);
            else
                PaintMoving(frame);
            // Waits for the server so the picture really changed before the next frame.
            free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            // Taken after the server's reply: the server handles a connection's requests in order,
            // so the copy has been carried out by then.
            if (barCode)
                LogPaint(frame, MonotonicNanoseconds());
            // The player is created only for a positive clickEvery, so neither the optional nor
            // the remainder can fail here.
            if (clicks && frame % barCode->clickEvery == 0)
                clicks->Click(frame);
            // Published after the log entry: once Painted() returns n, PaintTime(n - 1) has its
            // answer for bar-code content.
            painted = frame + 1;
            // Counting from the last deadline instead of from now keeps the average rate; after a
            // late frame the next ones follow without a pause until the schedule is met.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    bool Connect(const std::string& display)
    {
        // An X server that resets after its last client left refuses connections for a moment;
        // the window of the previous test may just have been that client.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (;;)
        {
            connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
            // xcb_connect returns an object even on failure, and that must be disconnected too.
            // The one from the last attempt is kept, and the destructor releases it.
            if (!xcb_connection_has_error(connection) || std::chrono::steady_clock::now() >= deadline)
                break;
            xcb_disconnect(connection);
            connection = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return !xcb_connection_has_error(connection);
    }

    void Start(int fps)
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (!barCode)
        {
            width = screen->width_in_pixels;
            height = screen->height_in_pixels;
        }
        window = xcb_generate_id(connection);
        // The values must follow the order of the mask bits: background pixel, then
        // override-redirect, which keeps the window manager from placing or framing the window.
        const std::uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, x, y, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        gc = xcb_generate_id(connection);
        xcb_create_gc(connection, gc, window, 0, nullptr);
        if (barCode)
        {
            canvas = xcb_generate_id(connection);
            // A copy between drawables needs equal depths, so the pixmap takes the root's, as the
            // window does.
            xcb_create_pixmap(connection, screen->root_depth, canvas, window, width, height);
            if (barCode->onTop) // an empty input shape: clicks and drags reach the windows beneath
                xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                                     window, 0, 0, 0, nullptr);
        }
        xcb_map_window(connection, window);
        // xcb buffers requests; the flush sends them without waiting for the first frame.
        xcb_flush(connection);
        // Comes last, because Run() uses everything set up above.
        painter = std::thread([this, fps] { Run(fps); });
    }
};

MovingContent::MovingContent(int fps, const std::string& display) : m_impl(std::make_unique<Impl>())
{
    if (m_impl->Connect(display))
        m_impl->Start(fps);
}

MovingContent::MovingContent(int fps, const BarCodeContent& barCode, const std::string& display)
    : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.barCode = barCode;
    impl.x = static_cast<std::int16_t>(barCode.x);
    impl.y = static_cast<std::int16_t>(barCode.y);
    impl.width = static_cast<std::uint16_t>(barCode.width);
    impl.height = static_cast<std::uint16_t>(barCode.height);
    if (!barCode.paintLogPath.empty())
        impl.paintLog.open(barCode.paintLogPath, std::ios::out | std::ios::trunc);
    // Created before Start(), since the painter reads this pointer without a lock.
    if (barCode.clickEvery > 0)
        impl.clicks = std::make_unique<ClickPlayer>(barCode.clickLogPath);
    if (impl.Connect(display))
        impl.Start(fps);
}

// The painter uses both the connection and the click player, so it is joined before either goes.
// Disconnecting also makes the server free the window, graphics context and pixmap.
MovingContent::~MovingContent()
{
    m_impl->stop = true;
    if (m_impl->painter.joinable())
        m_impl->painter.join();
    if (m_impl->connection)
        xcb_disconnect(m_impl->connection);
    m_impl->clicks.reset();
}

bool MovingContent::IsRunning() const
{
    // The thread stays joinable from Start() until the destructor joins it.
    return m_impl->painter.joinable();
}

void MovingContent::Lower()
{
    // Both are set only after a connection was made and Start() ran.
    if (!m_impl->connection || !m_impl->window)
        return;
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(m_impl->connection, m_impl->window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    // Answered only once the server has restacked.
    free(xcb_get_input_focus_reply(m_impl->connection, xcb_get_input_focus(m_impl->connection), nullptr));
}

long MovingContent::Painted() const
{
    return m_impl->painted;
}

std::int64_t MovingContent::PaintTime(long frame) const
{
    std::lock_guard<std::mutex> lock(m_impl->paintTimesMutex);
    if (frame < 0 || frame >= static_cast<long>(m_impl->paintTimes.size()))
        return -1;
    return m_impl->paintTimes[static_cast<std::size_t>(frame)];
}
}

namespace Lumetra::Testing
{
std::vector<ContentClick> MovingContent::Clicks() const
{
    return m_impl->clicks ? m_impl->clicks->Clicks() : std::vector<ContentClick>{};
}

bool MovingContent::SoundOpen() const
{
    // True as well when no clicks were asked for, so a caller can check it whatever the content.
    return !m_impl->barCode || m_impl->barCode->clickEvery <= 0 || (m_impl->clicks && m_impl->clicks->IsOpen());
}
}
