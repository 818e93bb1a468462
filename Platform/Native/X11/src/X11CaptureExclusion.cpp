#include "Backends.h"
#include "RootStacking.h"
#include "XcbConnection.h"

#include <xcb/composite.h>
#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include "Native/Services.h"

#include <QRegion>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace Native::X11
{
namespace
{
// What is known of one excluded window, kept up to date from its structure events.
struct TrackedWindow
{
    xcb_window_t topLevel = XCB_NONE; // the child of root holding it (a frame under a WM)
    bool stale = true;                // geometry or mapping changed since it was read
    bool viewable = false;
    QRect rect; // root pixels, border included
};

// The child of root that holds `window`; XCB_NONE when the window is gone.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    for (int depth = 0; depth < 16; ++depth)
    {
        ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_NONE)
            return XCB_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// Answers whether a compositing manager owns _NET_WM_CM_S<screen>.
bool CompositingManagerRunning(Connection& connection)
{
    int screen = 0;
    const char* display = getenv("DISPLAY");
    if (const char* dot = display ? strrchr(display, '.') : nullptr)
        screen = atoi(dot + 1);
    const xcb_atom_t atom = connection.Atom("_NET_WM_CM_S" + std::to_string(screen));
    xcb_connection_t* c = connection.Get();
    ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

// Copies rows of 32-bit pixels into the frame at `at`.
void PasteRows(const std::uint8_t* pixels, std::size_t stride, const QSize& size, FrameBuffer& frame, const QPoint& at)
{
    std::uint8_t* target = frame.shared ? frame.shared.get() : frame.bytes.data();
    const std::size_t rowBytes = static_cast<std::size_t>(size.width()) * 4;
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(target + static_cast<std::size_t>(at.y() + row) * frame.bytesPerLine +
                        static_cast<std::size_t>(at.x()) * 4,
                    pixels + static_cast<std::size_t>(row) * stride, rowBytes);
}

// Copies a composed picture into the frame at `at`.
void Paste(const CGImage& picture, FrameBuffer& frame, const QPoint& at)
{
    const std::vector<std::uint8_t>* bytes = picture.provider ? picture.provider->bytes.get() : nullptr;
    if (!bytes || bytes->size() < picture.bytesPerRow * picture.height)
        return;
    PasteRows(bytes->data(), picture.bytesPerRow,
              QSize(static_cast<int>(picture.width), static_cast<int>(picture.height)), frame, at);
}
}

// Memory the server writes the composed parts into (MIT-SHM), attached on the exclusion's own
// connection; it grows to the largest part asked for.
class ReadbackMemory
{
public:
    ReadbackMemory() = default;
    ReadbackMemory(const ReadbackMemory&) = delete;
    ReadbackMemory& operator=(const ReadbackMemory&) = delete;
    ~ReadbackMemory() { Release(true); }

    // Where `bytes` can be read into on `c`; null when shared memory is not to be had.
    const std::uint8_t* For(xcb_connection_t* c, std::size_t bytes)
    {
        if (m_memory && m_owner == c && m_capacity >= bytes)
            return m_memory;
        Release(m_owner == c);
        const int key = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        void* memory = key < 0 ? reinterpret_cast<void*>(-1) : shmat(key, nullptr, 0);
        if (memory != reinterpret_cast<void*>(-1))
        {
            m_segment = xcb_generate_id(c);
            xcb_generic_error_t* refused = xcb_request_check(c, xcb_shm_attach_checked(c, m_segment, key, 0));
            if (!refused)
            {
                m_owner = c;
                m_memory = static_cast<std::uint8_t*>(memory);
                m_capacity = bytes;
            }
            else
            {
                free(refused);
                shmdt(memory);
            }
        }
        if (key >= 0)
            shmctl(key, IPC_RMID, nullptr);
        return m_memory;
    }

    // Lets the memory go; the server is told only while the connection still works (a closed
    // connection took the segment with it).
    void Release(bool connectionAlive)
    {
        if (m_memory && m_owner && connectionAlive)
            xcb_shm_detach(m_owner, m_segment);
        if (m_memory)
            shmdt(m_memory);
        m_owner = nullptr;
        m_memory = nullptr;
        m_capacity = 0;
    }

    xcb_shm_seg_t Segment() const { return m_segment; }

private:
    xcb_connection_t* m_owner = nullptr;
    xcb_shm_seg_t m_segment = 0;
    std::uint8_t* m_memory = nullptr;
    std::size_t m_capacity = 0;
};

struct X11CaptureExclusion::Impl
{
    std::mutex mutex;
    std::shared_ptr<IWindowComposer> composer;
    std::unique_ptr<Connection> events; // receives the excluded windows' structure events
    std::map<xcb_window_t, TrackedWindow> windows;
    RootStacking stacking;            // on the same connection
    xcb_pixmap_t background = XCB_NONE; // _XROOTPMAP_ID
    bool composite = false;
    ReadbackMemory readback;
    // The pixmap parts are composed in, kept while parts keep their size; on `events`.
    xcb_pixmap_t scratch = XCB_NONE;
    xcb_gcontext_t scratchGc = XCB_NONE;
    QSize scratchSize;

    IWindowComposer* Composer()
    {
        if (!composer)
            composer = Services::WindowComposer();
        return composer.get();
    }

    bool Connected()
    {
        if (events && events->HasError())
        {
            readback.Release(false);
            events.reset();
            windows.clear();
        }
        if (!events)
        {
            scratch = XCB_NONE; // went with the old connection
            scratchGc = XCB_NONE;
            scratchSize = QSize();
            events = Connection::Open();
            if (!events)
                return false;
            xcb_connection_t* c = events->Get();
            const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, &xcb_composite_id);
            ReplyPtr<xcb_composite_query_version_reply_t> version(
                data && data->present
                    ? xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr)
                    : nullptr);
            composite = version && (version->major_version > 0 || version->minor_version >= 2);
            stacking.Start(c, events->Root(), events->Screen()->root_depth);
            ReadBackground();
        }
        return true;
    }

    void ReadBackground()
    {
        const auto pixmaps = ReadCardinals(*events, events->Root(), events->Atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP);
        background = pixmaps.empty() ? XCB_NONE : pixmaps[0];
    }

    // Starts following a window: its structure events and those of its top-level ancestor.
    void Follow(xcb_window_t window)
    {
        xcb_connection_t* c = events->Get();
        TrackedWindow tracked;
        tracked.topLevel = TopLevelOf(c, events->Root(), window);
        const std::uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        // A window that vanished meanwhile answers with an error event, dropped by the next poll.
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, mask);
        if (tracked.topLevel != XCB_NONE && tracked.topLevel != window)
            xcb_change_window_attributes(c, tracked.topLevel, XCB_CW_EVENT_MASK, mask);
        windows[window] = tracked;
    }

    // Brings the set of followed windows in line with the excluded ones.
    void FollowExcluded()
    {
        const std::set<std::uint32_t> ids = ExcludedWindows::Instance().Ids();
        for (auto it = windows.begin(); it != windows.end();)
            it = ids.count(it->first) ? std::next(it) : windows.erase(it);
        for (std::uint32_t id : ids)
            if (!windows.count(id))
                Follow(id);
    }

    void MarkStale(xcb_window_t window, bool reparented)
    {
        for (auto& [id, tracked] : windows)
            if (id == window || tracked.topLevel == window)
            {
                tracked.stale = true;
                if (reparented)
                    tracked.topLevel = XCB_NONE; // looked up again below
            }
    }

    // Reads the events that arrived up to now. The server sends them out before it goes on to
    // other clients' requests, so a change made before this frame's grab is among them; no round
    // trip is spent on it.
    void ReadEvents()
    {
        xcb_connection_t* c = events->Get();
        xcb_flush(c);
        bool backgroundChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        {
            stacking.Handle(event);
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == events->Atom("_XROOTPMAP_ID"))
                backgroundChanged = true;
            switch (event->response_type & 0x7F)
            {
            case XCB_CONFIGURE_NOTIFY:
                MarkStale(reinterpret_cast<xcb_configure_notify_event_t*>(event)->window, false);
                break;
            case XCB_MAP_NOTIFY:
                MarkStale(reinterpret_cast<xcb_map_notify_event_t*>(event)->window, false);
                break;
            case XCB_UNMAP_NOTIFY:
                MarkStale(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window, false);
                break;
            case XCB_DESTROY_NOTIFY:
                MarkStale(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window, false);
                break;
            case XCB_REPARENT_NOTIFY:
                MarkStale(reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window, true);
                break;
            default:
                break; // errors of requests about windows that vanished, and other events
            }
            free(event);
        }
        if (backgroundChanged)
            ReadBackground();
    }

    // Reads geometry and mapping of the windows whose events said they changed, in one batch.
    void ReadStale()
    {
        xcb_connection_t* c = events->Get();
        for (auto& [id, tracked] : windows)
            if (tracked.stale && tracked.topLevel == XCB_NONE)
                Follow(id);
        struct Pending
        {
            TrackedWindow* tracked;
            xcb_get_window_attributes_cookie_t attributes;
            xcb_get_geometry_cookie_t geometry;
            xcb_translate_coordinates_cookie_t origin;
        };
        std::vector<Pending> pending;
        for (auto& [id, tracked] : windows)
            if (tracked.stale)
                pending.push_back({&tracked, xcb_get_window_attributes(c, id), xcb_get_geometry(c, id),
                                   xcb_translate_coordinates(c, id, events->Root(), 0, 0)});
        for (const Pending& p : pending)
        {
            ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, p.attributes, nullptr));
            ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, p.geometry, nullptr));
            ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(c, p.origin, nullptr));
            p.tracked->stale = false;
            p.tracked->viewable = attributes && geometry && origin && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            if (p.tracked->viewable)
            {
                const int border = geometry->border_width;
                p.tracked->rect = QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                                        geometry->height + 2 * border);
            }
        }
    }

    // The top-level windows holding our excluded windows.
    std::set<xcb_window_t> ExcludedTopLevels() const
    {
        std::set<xcb_window_t> topLevels;
        for (const auto& [id, tracked] : windows)
            topLevels.insert(tracked.topLevel == XCB_NONE ? id : tracked.topLevel);
        return topLevels;
    }

    xcb_pixmap_t Scratch(const QSize& size)
    {
        xcb_connection_t* c = events->Get();
        if (scratch != XCB_NONE && scratchSize == size)
            return scratch;
        if (scratch != XCB_NONE)
            xcb_free_pixmap(c, scratch);
        scratch = xcb_generate_id(c);
        xcb_create_pixmap(c, events->Screen()->root_depth, scratch, events->Root(), size.width(), size.height());
        scratchSize = size;
        if (scratchGc == XCB_NONE)
        {
            scratchGc = xcb_generate_id(c);
            const std::uint32_t values[] = {0, 0};
            xcb_create_gc(c, scratchGc, scratch, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
        }
        return scratch;
    }

    // Composes `part` from the other windows' pictures on this connection, with the one round
    // trip that reads the result, and pastes it into the frame. False when a window there needs
    // more than a copy (a translucent or shaped one): the composer does that part.
    bool ComposeCopies(const QRect& part, FrameBuffer& frame, const QPoint& at)
    {
        if (!composite)
            return false;
        const OwnWindows& own = OwnWindows::Instance();
        const std::set<xcb_window_t> excluded = ExcludedTopLevels();
        std::vector<const RootChild*> drawn;
        for (const RootChild& child : stacking.BottomToTop())
        {
            if (!child.viewable || !child.drawable || !child.outer.intersects(part) || excluded.count(child.window) ||
                own.Contains(child.window))
                continue;
            if (!child.plain)
                return false;
            drawn.push_back(&child);
        }
        // What lies beneath the topmost window covering the whole part is hidden.
        for (std::size_t i = drawn.size(); i-- > 0;)
            if (drawn[i]->outer.contains(part))
            {
                drawn.erase(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        const bool covered = !drawn.empty() && drawn.front()->outer.contains(part);
        xcb_connection_t* c = events->Get();
        const xcb_pixmap_t target = Scratch(part.size());
        const xcb_gcontext_t gc = scratchGc;
        const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(part.width()), static_cast<std::uint16_t>(part.height())};
        if (!covered)
            xcb_poly_fill_rectangle(c, target, gc, 1, &all);
        if (!covered && background != XCB_NONE)
            xcb_copy_area(c, background, target, gc, part.x(), part.y(), 0, 0, part.width(), part.height());
        for (const RootChild* child : drawn)
        {
            const QRect inside = child->outer & part;
            const xcb_pixmap_t picture = xcb_generate_id(c);
            xcb_composite_name_window_pixmap(c, child->window, picture);
            xcb_copy_area(c, picture, target, gc, inside.x() - child->outer.x(), inside.y() - child->outer.y(),
                          inside.x() - part.x(), inside.y() - part.y(), inside.width(), inside.height());
            xcb_free_pixmap(c, picture);
        }
        const std::size_t rowBytes = static_cast<std::size_t>(part.width()) * 4;
        const std::uint8_t* shared = events->HasShm() ? readback.For(c, rowBytes * part.height()) : nullptr;
        if (shared)
        {
            ReplyPtr<xcb_shm_get_image_reply_t> image(xcb_shm_get_image_reply(
                c,
                xcb_shm_get_image(c, target, 0, 0, part.width(), part.height(), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                  readback.Segment(), 0),
                nullptr));
            if (image)
                PasteRows(shared, rowBytes, part.size(), frame, at);
        }
        else
        {
            ReplyPtr<xcb_get_image_reply_t> image(xcb_get_image_reply(
                c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, target, 0, 0, part.width(), part.height(), ~0u), nullptr));
            if (image && static_cast<std::size_t>(xcb_get_image_data_length(image.get())) >= rowBytes * part.height())
                PasteRows(xcb_get_image_data(image.get()), rowBytes, part.size(), frame, at);
        }
        return true; // on a failed read the composer would meet the same failure
    }

    // The parts of the frame our excluded windows cover.
    QRegion Covered(const QRect& grabbed)
    {
        QRegion covered;
        for (const auto& [id, tracked] : windows)
            if (tracked.viewable)
                covered += tracked.rect & grabbed;
        return covered;
    }
};

X11CaptureExclusion::X11CaptureExclusion(std::shared_ptr<IWindowComposer> composer) : m_impl(new Impl)
{
    m_impl->composer = std::move(composer);
}

X11CaptureExclusion::~X11CaptureExclusion() = default;

void X11CaptureExclusion::End()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (!m_impl->events)
        return;
    m_impl->readback.Release(!m_impl->events->HasError());
    m_impl->events.reset(); // the server frees the scratch pixmap with the connection
    m_impl->scratch = XCB_NONE;
    m_impl->scratchGc = XCB_NONE;
    m_impl->scratchSize = QSize();
    m_impl->windows.clear();
}

bool X11CaptureExclusion::IsAvailable()
{
    Connection* connection = Connection::ForThisThread();
    IWindowComposer* composer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        composer = m_impl->Composer();
    }
    return connection && composer && composer->IsAvailable() &&
           (CompositeSession::IsActive() || CompositingManagerRunning(*connection));
}

void X11CaptureExclusion::Repair(FrameBuffer& frame, const QRect& rootRect)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (ExcludedWindows::Instance().Ids().empty() && m_impl->windows.empty())
        return;
    IWindowComposer* composer = m_impl->Composer();
    if (!composer)
        return;
    // A broken connection (the server went away) shows only when it is used: start over once.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!m_impl->Connected())
            return;
        m_impl->FollowExcluded();
        if (m_impl->windows.empty())
            return;
        m_impl->ReadEvents();
        if (!m_impl->events->HasError())
            break;
    }
    if (m_impl->events->HasError())
        return;
    m_impl->ReadStale();
    m_impl->stacking.ReadNew();

    const QRect grabbed(rootRect.topLeft(),
                        QSize(std::min(frame.width, rootRect.width()), std::min(frame.height, rootRect.height())));
    for (const QRect& part : m_impl->Covered(grabbed))
    {
        const QPoint at = part.topLeft() - rootRect.topLeft();
        if (m_impl->ComposeCopies(part, frame, at))
            continue;
        const auto picture = composer->Compose(part, OwnWindows::Instance());
        if (picture && picture->width == static_cast<std::size_t>(part.width()) &&
            picture->height == static_cast<std::size_t>(part.height()))
            Paste(*picture, frame, at);
    }
}
}
