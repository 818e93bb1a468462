/*
 * Builds a still of a root-window rectangle from the separate pixmaps of the top-level windows,
 * leaving out the caller's own. Compose gathers the candidates bottom to top, paints the root
 * background and then each window into a server-side pixmap, and reads that back as opaque 32-bit
 * pixels. A window's pixmap can be named only while the window is redirected, which
 * CompositeSession arranges through one connection shared by the process and guarded by a mutex.
 * Drawing runs on the calling thread's connection, and the extension checks and the shared memory
 * segment are cached per thread too.
 */
#include "Backends.h"
#include "XcbConnection.h"

#include <xcb/composite.h>
#include <xcb/render.h>
#include <xcb/shape.h>
#include <xcb/shm.h>

#include <glog/logging.h>

#include <QRegion>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace Native::X11
{
namespace
{
// Composite must be asked for its version once per connection before it is used.
bool CompositeReady(Connection& connection)
{
    // The answer is cached against the connection pointer, so a thread that gets another
    // connection asks again. A negative answer is cached as well.
    thread_local xcb_connection_t* checked = nullptr;
    thread_local bool ready = false;
    xcb_connection_t* c = connection.Get();
    if (checked == c)
        return ready;
    checked = c;
    ready = false;
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, &xcb_composite_id);
    if (data && data->present)
    {
        ReplyPtr<xcb_composite_query_version_reply_t> version(
            xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
        // Naming a window's pixmap, which Draw depends on, came with Composite 0.2: a server
        // answering 0.1 is turned down, while 0.2, 0.4 and 1.0 pass.
        ready = version && (version->major_version > 0 || version->minor_version >= 2);
    }
    return ready;
}

bool ShapeReady(Connection& connection)
{
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection.Get(), &xcb_shape_id);
    return data && data->present;
}

// Pixels of the root depth and of depth 32 are 32-bit words in the client's byte order.
bool PixelsReadable(Connection& connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection.Get());
    // Pixels are copied without swapping bytes, and Over takes alpha from the top eight bits of a
    // word, so the order the server sends has to fit.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    const std::uint8_t rootDepth = connection.Screen()->root_depth;
    // Over shifts out channels of eight bits each, which a root of depth 16 or 30 doesn't have.
    if (rootDepth != 24 && rootDepth != 32)
        return false;
    // A server may pack depth 24 into three bytes per pixel. Sizes here are reckoned as width *
    // height * 4, so such a format has to be refused.
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if ((it.data->depth == rootDepth || it.data->depth == 32) && it.data->bits_per_pixel != 32)
            return false;
    return true;
}

// Errors of unchecked requests (a window that vanished) arrive as events nobody reads here.
void DropQueuedEvents(xcb_connection_t* c)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        free(event);
}

// What drawing needs to know about one top-level window, gathered beforehand so that Draw sends no
// queries of its own. `shape` counts only when `shaped` is set; a shaped window with no rectangles
// shows nothing.
struct Candidate
{
    xcb_window_t window = 0;
    QRect outer;       // root pixels, border included
    int border = 0;
    std::uint8_t depth = 0;
    xcb_visualid_t visual = 0;
    bool shaped = false;
    std::vector<xcb_rectangle_t> shape; // relative to the window's origin (inside the border)
};

// The children of root that hold our windows (a window manager's frame, or the window itself),
// found by walking up from every own window, one batch of requests per level.
std::set<xcb_window_t> OwnTopLevels(Connection& connection, const OwnWindows& own)
{
    xcb_connection_t* c = connection.Get();
    std::set<xcb_window_t> topLevels;
    const std::set<std::uint32_t> ids = own.Ids();
    std::vector<xcb_window_t> level(ids.begin(), ids.end());
    // Say own window 0x20 sits in a frame 0x10 that is a child of root. The first round finds
    // parent 0x10, which isn't root, and puts it in the next level; the second finds root above
    // 0x10 and records 0x10. The limit of 16 rounds bounds the walk.
    for (int depth = 0; depth < 16 && !level.empty(); ++depth)
    {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (xcb_window_t window : level)
            cookies.push_back(xcb_query_tree(c, window));
        // A set, so that several windows under one parent lead to a single query for it in the
        // next round.
        std::set<xcb_window_t> parents;
        for (std::size_t i = 0; i < level.size(); ++i)
        {
            ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookies[i], nullptr));
            if (!reply || reply->parent == XCB_NONE)
                continue; // gone
            if (reply->parent == connection.Root())
                topLevels.insert(level[i]);
            else
                parents.insert(reply->parent);
        }
        level.assign(parents.begin(), parents.end());
    }
    return topLevels;
}

// The viewable top-level windows meeting `rect`, bottom to top, ours left out.
std::vector<Candidate> Candidates(Connection& connection, const QRect& rect, const OwnWindows& own)
{
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, connection.Root()), nullptr));
    if (!tree)
        return {};
    // The server lists children from the bottom of the stack to the top, and this order is kept to
    // the end because later windows must paint over earlier ones. The array lies inside `tree`,
    // which has to outlive it.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());

    // All requests go out before the first reply is awaited, so the wait is about one round trip
    // instead of two per window.
    std::vector<xcb_get_window_attributes_cookie_t> attributeCookies(count);
    std::vector<xcb_get_geometry_cookie_t> geometryCookies(count);
    for (int i = 0; i < count; ++i)
    {
        attributeCookies[i] = xcb_get_window_attributes(c, children[i]);
        geometryCookies[i] = xcb_get_geometry(c, children[i]);
    }
    std::vector<Candidate> result;
    for (int i = 0; i < count; ++i)
    {
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributeCookies[i], nullptr));
        ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookies[i], nullptr));
        // Both replies are taken before this test, so skipping a window leaves none waiting in
        // xcb. Input-only windows have no pixels to draw.
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT || own.Contains(children[i]))
            continue;
        Candidate candidate;
        candidate.window = children[i];
        candidate.border = geometry->border_width;
        // The server gives the outer corner of the border but the size inside it: a width of 100
        // with a border of 2 makes 104.
        candidate.outer = QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                                geometry->height + 2 * geometry->border_width);
        candidate.depth = geometry->depth;
        candidate.visual = attributes->visual;
        if (candidate.outer.intersects(rect))
            result.push_back(candidate);
    }

    // The Contains test above catches only own windows that are direct children of root. Under a
    // window manager the child of root is a frame with a foreign id, which this set catches.
    const std::set<xcb_window_t> ownTopLevels = OwnTopLevels(connection, own);
    const bool shapes = ShapeReady(connection);
    std::vector<xcb_shape_query_extents_cookie_t> extents;
    if (shapes)
        for (const Candidate& candidate : result)
            extents.push_back(xcb_shape_query_extents(c, candidate.window));
    // Unwanted windows are only marked here, not erased, because `extents` and `rectangles` are
    // matched to `result` by index.
    std::vector<bool> keep(result.size(), true);
    for (std::size_t i = 0; i < result.size(); ++i)
        keep[i] = ownTopLevels.count(result[i].window) == 0;
    if (shapes)
    {
        std::vector<xcb_shape_get_rectangles_cookie_t> rectangles(result.size());
        for (std::size_t i = 0; i < result.size(); ++i)
        {
            // Extents were requested for each candidate, so each reply is collected, even for
            // windows already marked to be dropped.
            ReplyPtr<xcb_shape_query_extents_reply_t> reply(xcb_shape_query_extents_reply(c, extents[i], nullptr));
            result[i].shaped = reply && reply->bounding_shaped;
            if (result[i].shaped && keep[i])
                rectangles[i] = xcb_shape_get_rectangles(c, result[i].window, XCB_SHAPE_SK_BOUNDING);
        }
        for (std::size_t i = 0; i < result.size(); ++i)
        {
            // Must mirror the condition under which the rectangles were requested; otherwise a
            // reply would be awaited for a cookie that was never filled in.
            if (!result[i].shaped || !keep[i])
                continue;
            ReplyPtr<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(c, rectangles[i], nullptr));
            if (!reply)
            {
                // Without its outline a shaped window would be painted as a full rectangle, so it
                // is left out altogether.
                keep[i] = false;
                continue;
            }
            const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.get());
            result[i].shape.assign(rects, rects + xcb_shape_get_rectangles_rectangles_length(reply.get()));
        }
    }
    std::vector<Candidate> kept;
    for (std::size_t i = 0; i < result.size(); ++i)
        if (keep[i])
            kept.push_back(std::move(result[i]));
    return kept;
}

// Reads a rectangle of a drawable as 32-bit words; empty when it cannot be read.
std::vector<std::uint32_t> ReadPixels(xcb_connection_t* c, xcb_drawable_t drawable, const QRect& part)
{
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, part.x(), part.y(), part.width(), part.height(), ~0u),
        &error));
    free(error);
    const std::size_t count = static_cast<std::size_t>(part.width()) * part.height();
    // A part of 200 by 100 needs 20000 words, or 80000 bytes. With a shorter reply the memcpy
    // below would read past its end.
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
        return {};
    std::vector<std::uint32_t> pixels(count);
    std::memcpy(pixels.data(), xcb_get_image_data(reply.get()), count * 4);
    return pixels;
}

// Writes 32-bit words into a drawable, in strips that fit the largest request.
void WritePixels(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc, std::uint8_t depth, const QRect& part,
                 const std::vector<std::uint32_t>& pixels)
{
    // The limit is counted in units of four bytes, and 64 bytes are set aside for the request's
    // header. With a limit of 65535 units, 262076 bytes remain; a row 1920 pixels wide takes 7680,
    // so a strip holds 34 rows and a height of 1080 needs 32 strips.
    const std::size_t maxBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(c)) * 4 - 64;
    // At least one row per strip keeps the loop moving. The width is a divisor, so `part` must not
    // be empty.
    const int rowsPerStrip = std::max<int>(1, static_cast<int>(maxBytes / (static_cast<std::size_t>(part.width()) * 4)));
    for (int row = 0; row < part.height(); row += rowsPerStrip)
    {
        const int rows = std::min(rowsPerStrip, part.height() - row);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, part.width(), rows, part.x(), part.y() + row, 0,
                      depth, static_cast<std::uint32_t>(part.width()) * rows * 4,
                      reinterpret_cast<const std::uint8_t*>(pixels.data() + static_cast<std::size_t>(row) * part.width()));
    }
}

// Copies 32-bit pixels with the fourth byte set to 0xFF: it is padding for the root depth (0 on
// most servers), and a still is opaque everywhere.
void CopyOpaque(const std::uint8_t* source, std::uint8_t* target, std::size_t bytes)
{
    for (std::size_t i = 0; i + 4 <= bytes; i += 4)
    {
        // The word goes through memcpy because byte pointers carry no promise of alignment. For
        // instance 0x00336699 becomes 0xFF336699.
        std::uint32_t word;
        std::memcpy(&word, source + i, 4);
        word |= 0xFF000000u;
        std::memcpy(target + i, &word, 4);
    }
}

// Premultiplied ARGB over an opaque pixel.
inline std::uint32_t Over(std::uint32_t source, std::uint32_t target)
{
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0xFF)
        return source;
    // The source colour is already multiplied by its alpha, so only the target is scaled. For
    // 0x80400000 over 0xFF0000FF, alpha is 128 and keep is 127: red stays 64, blue becomes (255 *
    // 127 + 127) / 255 = 127, and the result is 0xFF40007F.
    const std::uint32_t keep = 255 - alpha;
    auto channel = [&](int shift) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t t = (target >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value. The cap stops a source whose colour exceeds its
        // alpha from spilling into the neighbouring channel.
        return std::min<std::uint32_t>(255, s + (t * keep + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Moves the shape from window to root coordinates. With the outer corner at (100, 50) and a border
// of 2 the origin is (102, 52), so a rectangle at (-2, -2), which covers the border, lands at
// (100, 50).
QRegion ShapeInRoot(const Candidate& window)
{
    QRegion region;
    const QPoint origin = window.outer.topLeft() + QPoint(window.border, window.border);
    for (const xcb_rectangle_t& r : window.shape)
        region += QRect(origin.x() + r.x, origin.y() + r.y, r.width, r.height);
    return region;
}

// The RENDER picture formats of the visuals, read once per connection; empty without RENDER.
class PictureFormats
{
public:
    static const PictureFormats& For(Connection& connection)
    {
        thread_local xcb_connection_t* read = nullptr;
        thread_local PictureFormats formats;
        if (read != connection.Get())
        {
            read = connection.Get();
            formats = PictureFormats(connection.Get());
        }
        return formats;
    }

    // 0 when the visual has no format (or RENDER is missing).
    xcb_render_pictformat_t Of(xcb_visualid_t visual) const
    {
        for (const auto& [id, format] : m_visuals)
            if (id == visual)
                return format;
        return 0;
    }

private:
    PictureFormats() = default;
    explicit PictureFormats(xcb_connection_t* c)
    {
        const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, &xcb_render_id);
        if (!data || !data->present)
            return;
        // Tells the server which RENDER version the client speaks; the answer isn't used, so it is
        // freed at once.
        free(xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
        ReplyPtr<xcb_render_query_pict_formats_reply_t> reply(
            xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
        if (!reply)
            return;
        // Formats are nested by screen, then depth, then visual. Flattening them into pairs lets
        // Of search by visual alone.
        for (auto screen = xcb_render_query_pict_formats_screens_iterator(reply.get()); screen.rem;
             xcb_render_pictscreen_next(&screen))
            for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem;
                 xcb_render_pictdepth_next(&depth))
                for (auto visual = xcb_render_pictdepth_visuals_iterator(depth.data); visual.rem;
                     xcb_render_pictvisual_next(&visual))
                    m_visuals.emplace_back(visual.data->visual, visual.data->format);
    }

    std::vector<std::pair<xcb_visualid_t, xcb_render_pictformat_t>> m_visuals;
};

// One shared-memory segment per thread, attached to that thread's connection and kept for the
// next still (a fresh segment per still costs more than the grab itself).
class CompositionSegment
{
public:
    static CompositionSegment& ForThisThread()
    {
        thread_local CompositionSegment segment;
        return segment;
    }

    ~CompositionSegment()
    {
        // The server lets the segment go when the connection closes.
        if (m_address)
            shmdt(m_address);
    }

    // Ready for `bytes` on connection `c`; false when shared memory cannot be used.
    bool Fit(xcb_connection_t* c, std::size_t bytes)
    {
        // A larger segment serves smaller stills too, since the image is written from its start.
        // Only a bigger still or another connection leads to a new one.
        if (m_connection == c && m_size >= bytes)
            return true;
        Release(c);
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0)
            return false;
        void* address = shmat(id, nullptr, 0);
        // shmat reports failure as -1, not as a null pointer.
        if (address == reinterpret_cast<void*>(-1))
        {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(c);
        xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, id, 0));
        // The checked request above has waited for the server, so its attach is over by now.
        // Marking the segment for removal lets the kernel free it after the last detach, even if
        // the process dies; done earlier, it could make the server's attach fail on some systems.
        shmctl(id, IPC_RMID, nullptr);
        if (error)
        {
            free(error);
            shmdt(address);
            return false;
        }
        // The members are set only once everything has succeeded. After a failure they stay as
        // Release left them, so the next Fit starts afresh.
        m_connection = c;
        m_segment = segment;
        m_address = static_cast<std::uint8_t*>(address);
        m_size = bytes;
        return true;
    }

    // Id and Bytes hold only after Fit has returned true, and a later Fit may replace both.
    xcb_shm_seg_t Id() const { return m_segment; }
    const std::uint8_t* Bytes() const { return m_address; }

private:
    // Detaches from the server only on the connection in use: a connection that was replaced is
    // gone, and the server let the segment go with it.
    void Release(xcb_connection_t* c)
    {
        if (m_address && m_connection == c)
            xcb_shm_detach(c, m_segment);
        if (m_address)
            shmdt(m_address);
        m_address = nullptr;
        m_connection = nullptr;
        m_size = 0;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_shm_seg_t m_segment = 0;
    std::uint8_t* m_address = nullptr;
    std::size_t m_size = 0;
};

// Holds one still while it is drawn on the server. The order of calls is DrawBackground, Draw for
// each window from the bottom up, then Read. Positions arrive in root coordinates, and subtracting
// the corner of m_rect gives the place in the target pixmap.
class Composition
{
public:
    Composition(Connection& connection, const QRect& rect)
        : m_connection(connection), m_c(connection.Get()), m_rect(rect), m_depth(connection.Screen()->root_depth)
    {
        m_target = xcb_generate_id(m_c);
        xcb_create_pixmap(m_c, m_depth, m_target, connection.Root(), rect.width(), rect.height());
        m_gc = xcb_generate_id(m_c);
        // The values follow the order of the mask bits: foreground first, then graphics exposures.
        // Turning exposures off spares an event for each copy.
        const std::uint32_t black[] = {0, 0};
        xcb_create_gc(m_c, m_gc, m_target, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, black);
        const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
        // A new pixmap has undefined contents; the fill makes places that neither background nor
        // window covers black.
        xcb_poly_fill_rectangle(m_c, m_target, m_gc, 1, &all);
    }

    ~Composition()
    {
        if (m_targetPicture)
            xcb_render_free_picture(m_c, m_targetPicture);
        xcb_free_gc(m_c, m_gc);
        xcb_free_pixmap(m_c, m_target);
        // The requests to free wait in xcb's output buffer until a flush; without it the pixmap
        // could stay on the server until the next use of the connection.
        xcb_flush(m_c);
        DropQueuedEvents(m_c);
    }

    void DrawBackground()
    {
        // By convention, programs that set the wallpaper leave its pixmap's id in this property of
        // the root window.
        const auto background = ReadCardinals(m_connection, m_connection.Root(), m_connection.Atom("_XROOTPMAP_ID"),
                                              XCB_ATOM_PIXMAP);
        if (background.empty() || background[0] == XCB_NONE)
            return;
        ReplyPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, background[0]), nullptr));
        // This reply also shows that the pixmap still exists. Copying between drawables demands
        // equal depths, so a wallpaper of another depth is skipped and the ground stays black.
        if (!geometry || geometry->depth != m_depth)
            return;
        const QRect part = m_rect & QRect(0, 0, geometry->width, geometry->height);
        if (!part.isEmpty())
            xcb_copy_area(m_c, background[0], m_target, m_gc, part.x(), part.y(), part.x() - m_rect.x(),
                          part.y() - m_rect.y(), part.width(), part.height());
    }

    void Draw(const Candidate& window)
    {
        const QRegion visible = window.shaped ? ShapeInRoot(window) & m_rect : QRegion(window.outer & m_rect);
        if (visible.isEmpty())
            return;
        // The name refers to the pixmap the window has at this moment. A resize gives the window a
        // new one, so the name is made for each drawing and freed afterwards, which doesn't affect
        // the window.
        const xcb_pixmap_t picture = xcb_generate_id(m_c);
        xcb_composite_name_window_pixmap(m_c, window.window, picture);
        // Equal depths are copied as they are, even when both are 32. A window of depth 32 on a
        // root of depth 24 is blended, and a window of another depth, such as 8, isn't drawn.
        if (window.depth == m_depth)
            Copy(window, picture, visible);
        else if (window.depth == 32)
            Blend(window, picture, visible);
        xcb_free_pixmap(m_c, picture);
    }

    std::vector<std::uint8_t> Read()
    {
        const std::size_t bytes = static_cast<std::size_t>(m_rect.width()) * m_rect.height() * 4;
        std::vector<std::uint8_t> pixels;
        // The threshold equals a still of 256 by 256 pixels. Smaller ones come over the
        // connection, and so do larger ones when shared memory fails.
        if (bytes >= 256 * 1024 && m_connection.HasShm() && ReadShared(pixels, bytes))
            return pixels;
        const std::vector<std::uint32_t> words = ReadPixels(m_c, m_target, QRect(QPoint(0, 0), m_rect.size()));
        if (words.empty())
            return {};
        pixels.resize(bytes);
        CopyOpaque(reinterpret_cast<const std::uint8_t*>(words.data()), pixels.data(), bytes);
        return pixels;
    }

private:
    void Copy(const Candidate& window, xcb_pixmap_t picture, const QRegion& visible)
    {
        // The pixmap includes the border, so source positions count from the outer corner. With
        // the still at (100, 100) and the window at (80, 90), a part at (100, 100) is read from
        // (20, 10) and written to (0, 0).
        for (const QRect& part : visible)
            xcb_copy_area(m_c, picture, m_target, m_gc, part.x() - window.outer.x(), part.y() - window.outer.y(),
                          part.x() - m_rect.x(), part.y() - m_rect.y(), part.width(), part.height());
    }

    void Blend(const Candidate& window, xcb_pixmap_t picture, const QRegion& visible)
    {
        // Blending on the server moves no pixels to the client; the loop below has to read both
        // layers and send the result back.
        if (BlendOnServer(window, picture, visible))
            return;
        for (const QRect& part : visible)
        {
            const QRect inTarget = part.translated(-m_rect.topLeft());
            // The rectangles of a QRegion don't overlap, so each pixel is blended just once.
            std::vector<std::uint32_t> below = ReadPixels(m_c, m_target, inTarget);
            const std::vector<std::uint32_t> above = ReadPixels(m_c, picture, part.translated(-window.outer.topLeft()));
            if (below.empty() || above.empty())
                return; // the window went away
            for (std::size_t i = 0; i < below.size(); ++i)
                below[i] = Over(above[i], below[i]);
            WritePixels(m_c, m_target, m_gc, m_depth, inTarget, below);
        }
    }

    // Blends with RENDER's Over; false when the server cannot.
    bool BlendOnServer(const Candidate& window, xcb_pixmap_t picture, const QRegion& visible)
    {
        const PictureFormats& formats = PictureFormats::For(m_connection);
        const xcb_render_pictformat_t sourceFormat = formats.Of(window.visual);
        const xcb_render_pictformat_t targetFormat = formats.Of(m_connection.Screen()->root_visual);
        // Nothing has been drawn at this point, so Blend can start over on an untouched target.
        if (!sourceFormat || !targetFormat)
            return false;
        // The target's picture is made for the first blended window and reused for the rest; the
        // destructor frees it. The source's picture belongs to a single window and goes at the end
        // of this call.
        if (!m_targetPicture)
        {
            m_targetPicture = xcb_generate_id(m_c);
            xcb_render_create_picture(m_c, m_targetPicture, m_target, targetFormat, 0, nullptr);
        }
        const xcb_render_picture_t source = xcb_generate_id(m_c);
        xcb_render_create_picture(m_c, source, picture, sourceFormat, 0, nullptr);
        for (const QRect& part : visible)
            xcb_render_composite(m_c, XCB_RENDER_PICT_OP_OVER, source, XCB_NONE, m_targetPicture,
                                 part.x() - window.outer.x(), part.y() - window.outer.y(), 0, 0, part.x() - m_rect.x(),
                                 part.y() - m_rect.y(), part.width(), part.height());
        xcb_render_free_picture(m_c, source);
        return true;
    }

    bool ReadShared(std::vector<std::uint8_t>& pixels, std::size_t bytes)
    {
        CompositionSegment& segment = CompositionSegment::ForThisThread();
        if (!segment.Fit(m_c, bytes))
            return false;
        xcb_generic_error_t* error = nullptr;
        ReplyPtr<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            m_c,
            xcb_shm_get_image(m_c, m_target, 0, 0, m_rect.width(), m_rect.height(), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                              segment.Id(), 0),
            &error));
        free(error);
        // The server fills the segment before it replies, so the bytes are complete once the reply
        // is here.
        if (!reply)
            return false;
        pixels.resize(bytes);
        // Copied out because the next still on this thread overwrites the segment, which may also
        // be longer than `bytes`.
        CopyOpaque(segment.Bytes(), pixels.data(), bytes);
        return true;
    }

    Connection& m_connection;
    xcb_connection_t* m_c;
    QRect m_rect;
    std::uint8_t m_depth;
    xcb_pixmap_t m_target = 0;
    xcb_gcontext_t m_gc = 0;
    xcb_render_picture_t m_targetPicture = 0;
};

struct SessionState
{
    std::mutex mutex;
    // Counts the live CompositeSession objects, including those whose redirection failed.
    int count = 0;
    std::unique_ptr<Connection> connection; // redirection lasts as long as this connection
};

SessionState& Session()
{
    static SessionState state;
    return state;
}
}

bool X11WindowComposer::IsAvailable()
{
    Connection* connection = Connection::ForThisThread();
    return connection && CompositeReady(*connection) && PixelsReadable(*connection);
}

boost::intrusive_ptr<CGImage> X11WindowComposer::Compose(const QRect& rootRect, const OwnWindows& own)
{
    Connection* connection = Connection::ForThisThread();
    // X positions are signed 16-bit numbers, so 32767 is the largest size whose offsets all fit.
    if (!connection || rootRect.isEmpty() || rootRect.width() > 32767 || rootRect.height() > 32767 ||
        !CompositeReady(*connection) || !PixelsReadable(*connection))
        return nullptr;
    connection->InternAtoms({"_XROOTPMAP_ID"});
    const std::vector<Candidate> windows = Candidates(*connection, rootRect, own);
    std::vector<std::uint8_t> pixels;
    {
        // The block ends the composition before the connection is checked: its destructor frees
        // the server's resources, flushes and clears the queued events.
        Composition composition(*connection, rootRect);
        composition.DrawBackground();
        for (const Candidate& window : windows)
            composition.Draw(window);
        pixels = composition.Read();
    }
    if (pixels.empty() || connection->HasError())
        return nullptr;
    const std::size_t width = static_cast<std::size_t>(rootRect.width());
    return CreateCGImage(width, static_cast<std::size_t>(rootRect.height()), width * 4, std::move(pixels));
}
}

namespace Native
{
CompositeSession::CompositeSession()
{
    auto& state = X11::Session();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Counted before any early return, so the destructor's decrement matches. Later sessions share
    // the first one's result and don't try again, even if it failed.
    if (state.count++ > 0)
        return;
    std::unique_ptr<X11::Connection> connection = X11::Connection::Open();
    if (!connection || !X11::CompositeReady(*connection))
        return;
    // In automatic mode the server keeps each window in its own pixmap and still paints it to the
    // screen itself. The checked form waits for the verdict, so a refusal is known here.
    xcb_generic_error_t* error = xcb_request_check(
        connection->Get(),
        xcb_composite_redirect_subwindows_checked(connection->Get(), connection->Root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC));
    if (error)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the X server refused to redirect windows (error "
                     << int(error->error_code) << ")";
        free(error);
        return;
    }
    state.connection = std::move(connection);
}

CompositeSession::~CompositeSession()
{
    auto& state = X11::Session();
    std::lock_guard<std::mutex> lock(state.mutex);
    // With two sessions alive, ending one takes the count from 2 to 1 and keeps the redirection;
    // ending the other reaches 0 and closes the connection.
    if (--state.count == 0)
        state.connection.reset();
}

bool CompositeSession::IsActive()
{
    auto& state = X11::Session();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Sessions can exist without a connection when redirection failed, so the pointer is asked and
    // not the count.
    return state.connection != nullptr;
}
}
