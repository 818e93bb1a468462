/*
 * Grabs the root window at a fixed rate through the X shared-memory extension and keeps the
 * pictures as YUV 4:2:0. The server writes each grab into the same shared segment, so a picture is
 * converted into its own buffer before the next grab overwrites it. The segment is tied to the
 * connection and has to be released before that closes.
 */
#include "ScreenPictures.h"

#include <libyuv/convert.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

namespace Bench
{
namespace
{
// One shared-memory segment attached to the server, the size of a whole picture.
class SharedPicture
{
public:
    SharedPicture(xcb_connection_t* connection, std::size_t size) : m_connection(connection)
    {
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0)
            return;
        void* address = shmat(id, nullptr, 0);
        m_segment = xcb_generate_id(connection);
        // The checked request waits for the server's answer, so the server has attached or refused
        // by the time the segment is marked for removal below.
        xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, m_segment, id, 0));
        // Linux keeps a removed segment until its last user detaches, so it stays usable here and
        // does not outlive the process, even after a crash.
        shmctl(id, IPC_RMID, nullptr);
        // shmat reports failure as -1, not as null.
        if (address != reinterpret_cast<void*>(-1))
            m_address = static_cast<const std::uint8_t*>(address);
        m_attached = error == nullptr;
        std::free(error);
    }
    ~SharedPicture()
    {
        if (m_attached)
        {
            xcb_shm_detach(m_connection, m_segment);
            // xcb buffers requests; the flush sends the detach now.
            xcb_flush(m_connection);
        }
        if (m_address)
            shmdt(m_address);
    }
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    // Both mappings are needed: the server's to write the picture and this process's to read it.
    // Either can fail alone, for example with a server on another machine.
    bool Ok() const { return m_attached && m_address; }
    xcb_shm_seg_t Segment() const { return m_segment; }
    const std::uint8_t* Address() const { return m_address; }

private:
    xcb_connection_t* m_connection;
    xcb_shm_seg_t m_segment = 0;
    const std::uint8_t* m_address = nullptr;
    bool m_attached = false;
};

struct ConnectionCloser
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
}

std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> GrabScreenPictures(int width, int height, int fps,
                                                                               long count)
{
    std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> pictures;
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, &screenNumber));
    // xcb_connect returns an object even on failure, so the error has to be asked for. The check
    // on fps also guards the division below.
    if (xcb_connection_has_error(connection.get()) || width <= 0 || height <= 0 || fps <= 0)
        return pictures;
    // Steps to the screen that the display name selects.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // Four bytes a pixel, so a 1920 pixel wide picture has rows of 7680 bytes.
    const int stride = width * 4;
    // Declared after `connection` and so destroyed before it, because its destructor still sends a
    // request.
    SharedPicture shared(connection.get(), static_cast<std::size_t>(stride) * height);
    if (!shared.Ok())
        return pictures;

    pictures.reserve(static_cast<std::size_t>(count));
    const auto interval = std::chrono::nanoseconds(1000000000LL / fps);
    const auto start = std::chrono::steady_clock::now();
    for (long index = 0; index < count; ++index)
    {
        // Deadlines count from the start, so one late grab does not shift the later ones; a
        // deadline already past returns at once.
        std::this_thread::sleep_until(start + index * interval);
        // Waiting for the reply matters: the segment holds the complete picture only once it has
        // arrived.
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
            connection.get(),
            xcb_shm_get_image(connection.get(), root, 0, 0, static_cast<std::uint16_t>(width),
                              static_cast<std::uint16_t>(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, shared.Segment(), 0),
            nullptr);
        // One failed grab discards the pictures taken so far, so the caller gets all `count` or
        // none. The server refuses, for instance, an area that reaches beyond the screen.
        if (!reply)
            return {};
        std::free(reply);
        auto picture = Korvel::Proc::DataVideoFF::Create(
            Korvel::PIX_FMT_YUV420P,
            Korvel::Conf::FrameInfo{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 1});
        auto y = picture->GetPlane(0);
        auto u = picture->GetPlane(1);
        auto v = picture->GetPlane(2);
        // libyuv's ARGB means the bytes B, G, R, A in memory, the usual layout of a 24-bit deep X
        // screen on a little-endian machine.
        libyuv::ARGBToI420(shared.Address(), stride, y.GetData(), y.GetStride(), u.GetData(), u.GetStride(),
                           v.GetData(), v.GetStride(), width, height);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Takes just the size from the picture; the pixel format is fixed and has to agree with the one
// GrabScreenPictures creates.
boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> PicturesFormat(const Korvel::Proc::DataVideoFF& picture,
                                                                           int fps)
{
    auto format = Korvel::Conf::IFormatCodecVideo::Create();
    const Korvel::Conf::FrameInfo info = picture.GetFrameInfo();
    format->InitByPixelAspect(info.width, info.height, 1, 1);
    format->SetFrameRate(fps, 1);
    format->SetPixelFormat(Korvel::PIX_FMT_YUV420P);
    return format;
}
}
