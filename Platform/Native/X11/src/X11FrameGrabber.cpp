/*
 * Copies a rectangle of the root window into frames of 32-bit pixels. Begin checks the pixel
 * format, fixes the rectangle and tries to set up shared memory. Grab then goes from the cheapest
 * way to the dearest: a segment handed over as the frame's memory, one fixed segment copied out,
 * and a plain request whose pixels come in the reply. Segments are sized for the rectangle and
 * attached on one connection, so End lets go of them before either changes. GrabStill runs the
 * whole cycle once for a single opaque picture.
 */
#include "Backends.h"
#include "XcbConnection.h"

#include "Native/Services.h"

#include <xcb/shm.h>

#include <glog/logging.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Native::X11
{
namespace
{
// True when root pixels are 32 bits with red, green and blue in the usual byte places.
bool RootVisualIsBgrx(Connection& connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection.Get());
    // With the low byte first, a pixel word 0x00RRGGBB lies in memory as blue, green, red,
    // padding.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    xcb_screen_t* screen = connection.Screen();
    if (screen->root_depth != 24 && screen->root_depth != 32)
        return false;
    // Depth counts the meaningful bits, not the storage: a depth of 24 may be packed into 3 bytes.
    // The sizes and strides below all assume 4 bytes per pixel.
    bool bitsOk = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth)
            bitsOk = it.data->bits_per_pixel == 32;
    if (!bitsOk)
        return false;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual)
                return visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.data->red_mask == 0xff0000 &&
                       visual.data->green_mask == 0xff00 && visual.data->blue_mask == 0xff;
    return false;
}

// Segments handed out as frames at most; beyond that frames are copied out of the grab segment.
constexpr std::size_t kMaxSharedSegments = 32;

// A shared-memory segment attached to the server, mapped here. The mapping goes with the last
// holder of `memory` (the grabber or a frame made from it); the segment itself was marked for
// removal at once and disappears when both sides have let go.
struct SharedSegment
{
    std::shared_ptr<std::uint8_t> memory;
    xcb_shm_seg_t id = 0;
};

class X11FrameGrabber : public IFrameGrabber
{
public:
    ~X11FrameGrabber() override { End(); }

    // Can be called again without End. Success does not promise shared memory, since Grab can do
    // without it. After a refusal m_rect is still empty from End, so Grab fails too.
    bool Begin(const QRect& rootRect) override
    {
        End();
        m_connection = Connection::ForThisThread();
        if (!m_connection || rootRect.isEmpty())
            return false;
        if (!RootVisualIsBgrx(*m_connection))
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": the root visual is not 24/32-bit TrueColor; cannot grab";
            return false;
        }
        m_rect = rootRect;
        // Needs m_rect set first, because AttachSegment takes the segment's size from it.
        m_useShm = m_connection->HasShm() && !m_plainRequestsOnly && AttachSegment();
        return true;
    }

    bool Grab(FrameBuffer& frame) override
    {
        if (!m_connection || m_connection->HasError() || m_rect.isEmpty())
            return false;
        if (m_useShm)
        {
            if (frame.shareable && GrabIntoOwnSegment(frame))
                return true;
            if (GrabShared(frame))
                return true;
            // A rectangle reaching outside the root, for instance after the screen shrank, is
            // refused by the server for plain requests as well. Such a failure says nothing
            // against shared memory, so it stays in use for the next Grab.
            if (m_connection->HasError() || !InsideRoot())
                return false;
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": shared-memory grab failed; using plain image requests";
            // The fallback lasts until the next Begin, so later frames don't repeat the failing
            // attempt.
            DetachSegment();
            m_useShm = false;
        }
        return GrabPlain(frame);
    }

    void End() override
    {
        // Comes before the connection is forgotten, as the detach requests are sent on it. A
        // second End finds nothing left to release.
        DetachSegment();
        m_useShm = false;
        m_connection = nullptr;
        m_rect = QRect();
    }

    bool UsesSharedMemory() const override { return m_useShm; }

    // From the next Begin on, plain image requests only: for a grab or two of a few pixels,
    // attaching shared memory costs more round trips than it saves.
    void UsePlainRequestsOnly() { m_plainRequestsOnly = true; }

private:
    bool AttachSegment()
    {
        // The cast makes the product size_t from the start. A 1920 x 1080 rectangle needs
        // 8,294,400 bytes.
        const std::size_t size = static_cast<std::size_t>(m_rect.width()) * m_rect.height() * 4;
        m_shmId = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (m_shmId < 0)
            return false;
        void* address = shmat(m_shmId, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1))
        {
            shmctl(m_shmId, IPC_RMID, nullptr);
            m_shmId = -1;
            return false;
        }
        m_address = static_cast<std::uint8_t*>(address);
        m_segment = xcb_generate_id(m_connection->Get());
        // Waits for the server's answer, so the attach has succeeded or failed by the time the id
        // is marked for removal.
        xcb_generic_error_t* error =
            xcb_request_check(m_connection->Get(), xcb_shm_attach_checked(m_connection->Get(), m_segment, m_shmId, 0));
        // Once the server holds it, the segment goes away with the last detach.
        shmctl(m_shmId, IPC_RMID, nullptr);
        if (error)
        {
            free(error);
            shmdt(m_address);
            m_address = nullptr;
            m_segment = 0;
            m_shmId = -1;
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": the X server cannot attach shared memory; using plain image requests";
            return false;
        }
        return true;
    }

    bool InsideRoot()
    {
        xcb_connection_t* c = m_connection->Get();
        ReplyPtr<xcb_get_geometry_reply_t> root(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, m_connection->Root()), nullptr));
        return root && QRect(0, 0, root->width, root->height).contains(m_rect);
    }

    // A segment no frame holds any more, or a new one; null when the limit is reached or the
    // server refuses one.
    const SharedSegment* FreeOwnSegment()
    {
        // A count of 1 means that the list alone holds the mapping, so no frame's pixels get
        // overwritten. With one frame reused for every grab, two segments alternate: while it
        // holds the first, the second is filled, and taking that one frees the first.
        for (const SharedSegment& segment : m_ownSegments)
            if (segment.memory.use_count() == 1)
                return &segment;
        if (m_ownSegments.size() >= kMaxSharedSegments)
            return nullptr;
        const std::size_t size = static_cast<std::size_t>(m_rect.width()) * m_rect.height() * 4;
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0)
            return nullptr;
        void* address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1))
        {
            shmctl(id, IPC_RMID, nullptr);
            return nullptr;
        }
        SharedSegment segment;
        // The deleter unmaps when the last holder goes, which also covers the refused attach
        // below: returning drops this one reference.
        segment.memory.reset(static_cast<std::uint8_t*>(address), [](std::uint8_t* mapped) { shmdt(mapped); });
        segment.id = xcb_generate_id(m_connection->Get());
        xcb_generic_error_t* error =
            xcb_request_check(m_connection->Get(), xcb_shm_attach_checked(m_connection->Get(), segment.id, id, 0));
        shmctl(id, IPC_RMID, nullptr);
        if (error)
        {
            free(error);
            return nullptr;
        }
        m_ownSegments.push_back(std::move(segment));
        // Points into the vector, so it holds until the next segment is added or the list is
        // cleared.
        return &m_ownSegments.back();
    }

    // Grabs into a segment that becomes the frame's memory: no copy after the server's.
    bool GrabIntoOwnSegment(FrameBuffer& frame)
    {
        const SharedSegment* segment = FreeOwnSegment();
        if (!segment)
            return false;
        xcb_connection_t* c = m_connection->Get();
        xcb_generic_error_t* error = nullptr;
        ReplyPtr<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, m_connection->Root(), m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height(), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id, 0),
            &error));
        if (!reply)
        {
            free(error);
            return false;
        }
        frame.width = m_rect.width();
        frame.height = m_rect.height();
        frame.bytesPerLine = m_rect.width() * 4;
        // Raises the use count, which keeps FreeOwnSegment off this segment until the frame lets
        // go. frame.bytes keeps its old content, so readers must look at `shared` first.
        frame.shared = segment->memory;
        return true;
    }

    void DetachOwnSegments()
    {
        // Frames still holding a segment keep their mapping; the server lets go of it now.
        for (const SharedSegment& segment : m_ownSegments)
            if (m_connection && !m_connection->HasError())
                xcb_shm_detach(m_connection->Get(), segment.id);
        m_ownSegments.clear();
    }

    void DetachSegment()
    {
        DetachOwnSegments();
        if (m_segment && m_connection && !m_connection->HasError())
            xcb_shm_detach(m_connection->Get(), m_segment);
        // Unmapping is local and is done even when the connection is broken and no detach can be
        // sent.
        if (m_address)
            shmdt(m_address);
        m_segment = 0;
        m_address = nullptr;
        m_shmId = -1;
    }

    bool GrabShared(FrameBuffer& frame)
    {
        xcb_connection_t* c = m_connection->Get();
        xcb_generic_error_t* error = nullptr;
        ReplyPtr<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, m_connection->Root(), m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height(), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
            &error));
        if (!reply)
        {
            free(error);
            return false;
        }
        // Copied out because the next grab writes into the same segment.
        Fill(frame, m_address);
        return true;
    }

    bool GrabPlain(FrameBuffer& frame)
    {
        xcb_connection_t* c = m_connection->Get();
        xcb_generic_error_t* error = nullptr;
        ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_connection->Root(), m_rect.x(), m_rect.y(), m_rect.width(),
                          m_rect.height(), ~0u),
            &error));
        if (!reply)
        {
            free(error);
            return false;
        }
        // Fill copies this many bytes without checking, so a shorter reply must be turned down
        // here.
        const std::size_t expected = static_cast<std::size_t>(m_rect.width()) * m_rect.height() * 4;
        if (static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < expected)
            return false;
        Fill(frame, xcb_get_image_data(reply.get()));
        return true;
    }

    void Fill(FrameBuffer& frame, const std::uint8_t* pixels)
    {
        frame.width = m_rect.width();
        frame.height = m_rect.height();
        frame.bytesPerLine = m_rect.width() * 4;
        // Drops a segment left from an earlier grab; otherwise readers that prefer `shared` would
        // see the old picture.
        frame.shared.reset();
        frame.bytes.resize(static_cast<std::size_t>(frame.bytesPerLine) * frame.height);
        std::memcpy(frame.bytes.data(), pixels, frame.bytes.size());
    }

    Connection* m_connection = nullptr;
    QRect m_rect;
    bool m_useShm = false;
    // Not reset by End, because Begin calls End before it reads this.
    bool m_plainRequestsOnly = false;
    int m_shmId = -1;
    std::uint8_t* m_address = nullptr;
    xcb_shm_seg_t m_segment = 0;
    std::vector<SharedSegment> m_ownSegments;
};
}

std::unique_ptr<IFrameGrabber> CreateX11FrameGrabber()
{
    return std::make_unique<X11FrameGrabber>();
}
}

namespace Native
{
boost::intrusive_ptr<CGImage> GrabStill(const QRect& rootRect)
{
    std::unique_ptr<IFrameGrabber> grabber = Services::CreateFrameGrabber();
    constexpr int kPlainStillPixels = 32 * 32;
    // Up to 1024 pixels, such as 32 x 32, go by plain request. The cast gives null for another
    // kind of grabber, and for no grabber at all, which is checked below.
    if (auto* x11 = dynamic_cast<X11::X11FrameGrabber*>(grabber.get());
        x11 && rootRect.width() * rootRect.height() <= kPlainStillPixels)
        x11->UsePlainRequestsOnly();
    FrameBuffer frame;
    if (!grabber || !grabber->Begin(rootRect) || !grabber->Grab(frame))
        return nullptr;
    // The pixels used from here on are those in frame.bytes, the frame's own copy, so the segment
    // can go first.
    grabber->End();
    // The fourth byte is padding (0 on most servers); a still is opaque everywhere.
    for (std::size_t i = 3; i < frame.bytes.size(); i += 4)
        frame.bytes[i] = 0xFF;
    return CreateCGImage(frame.width, frame.height, frame.bytesPerLine, std::move(frame.bytes));
}
}
