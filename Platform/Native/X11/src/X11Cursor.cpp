/*
 * Answers what the pointer looks like and where it is, each by asking the server and waiting for
 * its reply. Both queries run on the calling thread's connection and give nullopt when there is
 * none or the request fails. The last converted cursor picture is kept in a cache shared by the
 * threads and guarded by a mutex, so an unchanged cursor is not converted again.
 */
#include "Backends.h"
#include "XcbConnection.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <mutex>

namespace Native::X11
{
namespace
{
// XFixes gives premultiplied ARGB words; callers blend with straight alpha.
std::vector<std::uint8_t> Unpremultiply(const std::uint32_t* argb, int count, bool& anyVisible)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count) * 4);
    anyVisible = false;
    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t value = argb[i];
        const std::uint32_t alpha = value >> 24;
        std::uint32_t red = (value >> 16) & 0xff;
        std::uint32_t green = (value >> 8) & 0xff;
        std::uint32_t blue = value & 0xff;
        if (alpha != 0 && alpha != 255)
        {
            // Undoes the multiplication by alpha, rounded to nearest: at alpha 128 a stored 64
            // becomes (16320 + 64) / 128 = 128. The min holds a colour larger than its alpha at
            // 255, where the byte cast below would wrap. Alpha 0 is kept out because it would
            // divide by zero.
            red = std::min<std::uint32_t>(255, (red * 255 + alpha / 2) / alpha);
            green = std::min<std::uint32_t>(255, (green * 255 + alpha / 2) / alpha);
            blue = std::min<std::uint32_t>(255, (blue * 255 + alpha / 2) / alpha);
        }
        anyVisible = anyVisible || alpha != 0;
        std::uint8_t* out = &pixels[static_cast<std::size_t>(i) * 4];
        out[0] = static_cast<std::uint8_t>(blue);
        out[1] = static_cast<std::uint8_t>(green);
        out[2] = static_cast<std::uint8_t>(red);
        out[3] = static_cast<std::uint8_t>(alpha);
    }
    return pixels;
}

std::mutex g_cacheMutex;
std::optional<CursorImage> g_cache;
}

std::optional<CursorImage> X11CursorSource::Current()
{
    Connection* connection = Connection::ForThisThread();
    if (!connection || !connection->HasXFixes())
        return std::nullopt;
    xcb_connection_t* c = connection->Get();
    ReplyPtr<xcb_xfixes_get_cursor_image_reply_t> reply(
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
    if (!reply)
        return std::nullopt;

    std::lock_guard<std::mutex> lock(g_cacheMutex);
    // The server is asked on every call that gets this far; a match saves the conversion alone.
    // The hot spot is still taken from the new reply.
    if (g_cache && g_cache->serial == reply->cursor_serial && g_cache->width == reply->width &&
        g_cache->height == reply->height)
    {
        g_cache->xhot = reply->xhot;
        g_cache->yhot = reply->yhot;
        return g_cache;
    }
    CursorImage image;
    image.width = reply->width;
    image.height = reply->height;
    image.xhot = reply->xhot;
    image.yhot = reply->yhot;
    image.serial = reply->cursor_serial;
    const int count = xcb_xfixes_get_cursor_image_cursor_image_length(reply.get());
    bool anyVisible = false;
    // Reads no more words than the reply holds or the picture needs; the resize below fills a
    // shortfall with zeros, which are transparent pixels.
    image.pixels = Unpremultiply(xcb_xfixes_get_cursor_image_cursor_image(reply.get()),
                                 std::min(count, image.width * image.height), anyVisible);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    image.visible = anyVisible;
    g_cache = image;
    return image;
}

std::optional<QPoint> X11Pointer::Position()
{
    Connection* connection = Connection::ForThisThread();
    if (!connection)
        return std::nullopt;
    xcb_connection_t* c = connection->Get();
    ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, connection->Root()), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
}
}
