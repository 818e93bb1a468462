/*
 * Shows scrolling text by drawing it once and letting the X server do the copying. The constructor
 * renders a page stacked twice, uploads it to a pixmap, maps a window of the screen's size and
 * then starts a thread that copies a shifted, window-high part of the pixmap for every frame. The
 * connection is used by the constructor before the thread starts, by the thread while it runs, and
 * by the destructor after joining it.
 */
#include "ScrollingText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Bench
{
namespace
{
// At 60 fps this scrolls 180 pixels a second.
constexpr int kPixelsPerFrame = 3;

QString SourceLine(int number)
{
    static const char* const kLines[] = {
        "    for (std::size_t index = 0; index < frames.size(); ++index)",
        "        const auto converted = converter.Convert(frames[index], Format::Yuv420);",
        "    if (!encoder.Send(converted)) return Status::Rejected; // the queue is full",
        "    // Keeps one read per frame interval; a late source restarts the schedule.",
        "    std::lock_guard<std::mutex> lock(m_mutex);",
        "    return std::make_shared<Packet>(std::move(bytes), timeStamp, duration);",
        "}",
        "",
        "int Statistics::Dropped() const { return m_dropped.load(std::memory_order_relaxed); }",
        "template <class T> void Queue<T>::Push(T&& item) { m_items.push_back(std::move(item)); }",
    };
    constexpr int count = sizeof(kLines) / sizeof(kLines[0]);
    // 7 and the 10 entries share no factor, so ten consecutive numbers show ten different entries:
    // 1, 2 and 3 pick the indices 7, 4 and 1.
    return QString("%1  %2").arg(number, 5).arg(QString::fromLatin1(kLines[(number * 7) % count]));
}

// Text of the screen's height, repeated once below itself so that scrolling wraps seamlessly.
QImage RenderText(int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(QColor(30, 30, 30));
    QPainter painter(&page);
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(15);
    painter.setFont(font);
    const int lineHeight = 18;
    const QColor colours[] = {QColor(220, 220, 220), QColor(86, 156, 214), QColor(206, 145, 120), QColor(106, 153, 85)};
    // A page 1080 pixels high takes 60 lines of 18. With a height that is no multiple of 18 the
    // last line is cut at the page's edge.
    for (int line = 0, y = 0; y < height; ++line, y += lineHeight)
    {
        painter.setPen(colours[line % 4]);
        painter.drawText(8, y + 14, SourceLine(line + 1));
        painter.drawText(width / 2 + 8, y + 14, SourceLine(line + 1000));
    }
    // Finishes painting on the page before it is read as a source below.
    painter.end();
    QImage twice(width, 2 * height, QImage::Format_RGB32);
    QPainter copier(&twice);
    copier.drawImage(0, 0, page);
    copier.drawImage(0, height, page);
    return twice;
}
}

struct ScrollingText::Impl
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    // Holds the page twice, so it is twice as high as the window.
    xcb_pixmap_t pixmap = 0;
    xcb_gcontext_t gc = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Set by the destroying thread and read by the painter thread.
    std::atomic<bool> stop{false};
    std::thread painter;

    void Upload(const QImage& image, std::uint8_t depth)
    {
        // The limit is given in units of 4 bytes; the 64 bytes leave room for the request's
        // header. With a limit of 65535 units, 262076 bytes remain, which is 34 rows of 7680
        // bytes.
        const std::uint32_t maxBytes = xcb_get_maximum_request_length(connection) * 4 - 64;
        // At least one row, or the loop would not advance.
        const int bandRows = std::max<int>(1, static_cast<int>(maxBytes / image.bytesPerLine()));
        for (int top = 0; top < image.height(); top += bandRows)
        {
            const int rows = std::min(bandRows, image.height() - top);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(image.width()),
                          static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth,
                          static_cast<std::uint32_t>(rows * image.bytesPerLine()), image.constScanLine(top));
        }
        xcb_flush(connection);
    }

    void Run(int fps)
    {
        // A rate of zero or less counts as 1, which avoids dividing by zero.
        const auto period = std::chrono::microseconds(1000000 / std::max(1, fps));
        auto next = std::chrono::steady_clock::now();
        for (long frame = 0; !stop; ++frame)
        {
            // With a height of 1080, frame 359 copies from row 1077 and ends at row 2156, inside
            // the 2160 rows of the pixmap. Frame 360 is back at row 0, which looks the same as row
            // 1080 would.
            const auto offset = static_cast<std::int16_t>((frame * kPixelsPerFrame) % height);
            xcb_copy_area(connection, pixmap, window, gc, 0, offset, 0, 0, width, height);
            // The query's result is not needed. Its reply comes after the server has handled the
            // copy before it, so the painter cannot pile up requests faster than the server works
            // them off; waiting also sends the buffered copy.
            free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            // Advances from the previous deadline, not from the present time, so a delayed frame
            // does not lower the average rate.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
};

ScrollingText::ScrollingText(int fps) : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.connection = xcb_connect(nullptr, nullptr);
    // Leaves the object without a window or thread; the destructor copes with that and still frees
    // the connection object.
    if (xcb_connection_has_error(impl.connection))
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(impl.connection)).data;
    impl.width = screen->width_in_pixels;
    impl.height = screen->height_in_pixels;
    impl.window = xcb_generate_id(impl.connection);
    // The values have to follow the order of the mask's bits: background pixel first, then
    // override-redirect, which keeps a window manager from moving or framing the window.
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(impl.connection, XCB_COPY_FROM_PARENT, impl.window, screen->root, 0, 0, impl.width, impl.height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    impl.pixmap = xcb_generate_id(impl.connection);
    // Copying between pixmap and window requires equal depth, and the window takes the root's
    // depth from its parent.
    xcb_create_pixmap(impl.connection, screen->root_depth, impl.pixmap, impl.window, impl.width,
                      static_cast<std::uint16_t>(2 * impl.height));
    impl.gc = xcb_generate_id(impl.connection);
    xcb_create_gc(impl.connection, impl.gc, impl.pixmap, 0, nullptr);
    // Uploaded before the thread starts, so its first copy already finds the text.
    impl.Upload(RenderText(impl.width, impl.height), screen->root_depth);
    xcb_map_window(impl.connection, impl.window);
    xcb_flush(impl.connection);
    // The reference stays valid because Impl lives on the heap and the destructor joins the thread
    // before releasing it.
    impl.painter = std::thread([&impl, fps] { impl.Run(fps); });
}

ScrollingText::~ScrollingText()
{
    // The order matters: the thread uses the connection until it is joined, so disconnecting comes
    // last. Joining can take about one frame period, as the flag is tested once per frame.
    m_impl->stop = true;
    if (m_impl->painter.joinable())
        m_impl->painter.join();
    if (m_impl->connection)
        xcb_disconnect(m_impl->connection);
}
}
