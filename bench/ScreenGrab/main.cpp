// bench_screen_grab [frames] [width height]
//
// Times MacVistrelSource::Read() (shared-memory grab on this thread's X connection, frame
// made over the grabbed memory, time stamp) against the plain baseline of the same area on
// the same display: xcb_shm_get_image (the XShmGetImage request) into a shared-memory segment,
// then memcpy into a frame-sized buffer. Both run alternately in rounds so that both see the
// same server load. Needs DISPLAY; the default area is 1920 x 1080 at the root's top-left
// corner (smaller when the root is).
//
// A third line times the same Read() with one of our panels (a 400 x 60 window kept out of
// recordings) over the area, so each frame is grabbed and then repaired beneath the panel; the
// ratio against the plain Read() of the same run is printed last.

#include "Capture/CaptureClock.h"
#include "Capture/Screen/MacVistrelSource.h"

#include "Korvel/Time/Chronometer.h"
#include "Native/CaptureExclusion.h"
#include "Native/WindowComposer.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <glog/logging.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// XShmGetImage + memcpy of one rectangle, on a connection of its own.
class Baseline
{
public:
    Baseline(xcb_connection_t* connection, xcb_window_t root, int width, int height)
        : m_connection(connection), m_root(root), m_width(width), m_height(height),
          m_size(std::size_t(width) * height * 4), m_copy(m_size)
    {
        m_shmId = shmget(IPC_PRIVATE, m_size, IPC_CREAT | 0600);
        m_address = static_cast<std::uint8_t*>(shmat(m_shmId, nullptr, 0));
        m_segment = xcb_generate_id(connection);
        xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, m_segment, m_shmId, 0));
        shmctl(m_shmId, IPC_RMID, nullptr);
        m_ok = error == nullptr && m_address != reinterpret_cast<std::uint8_t*>(-1);
        free(error);
    }

    ~Baseline()
    {
        xcb_shm_detach(m_connection, m_segment);
        xcb_flush(m_connection);
        shmdt(m_address);
    }

    bool Ok() const { return m_ok; }

    bool Grab()
    {
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
            m_connection,
            xcb_shm_get_image(m_connection, m_root, 0, 0, std::uint16_t(m_width), std::uint16_t(m_height), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
            nullptr);
        if (!reply)
            return false;
        free(reply);
        std::memcpy(m_copy.data(), m_address, m_size);
        return true;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    int m_width;
    int m_height;
    std::size_t m_size;
    std::vector<std::uint8_t> m_copy;
    int m_shmId = -1;
    std::uint8_t* m_address = nullptr;
    xcb_shm_seg_t m_segment = 0;
    bool m_ok = false;
};

// A mapped 400 x 60 window standing for a panel of ours, kept out of recordings while excluded.
xcb_window_t ShowPanel(xcb_connection_t* connection, const xcb_screen_t* screen)
{
    const xcb_window_t panel = xcb_generate_id(connection);
    const std::uint32_t values[] = {0xFF00FFu, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 100, 40, 400, 60, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(connection, panel);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return panel;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = 1;

    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    int width = argc > 3 ? std::atoi(argv[2]) : 1920;
    int height = argc > 3 ? std::atoi(argv[3]) : 1080;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
    {
        std::fprintf(stderr, "bench_screen_grab: no X display (DISPLAY)\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    width = std::min<int>(width, screen->width_in_pixels);
    height = std::min<int>(height, screen->height_in_pixels);

    Baseline baseline(connection, screen->root, width, height);
    if (!baseline.Ok())
    {
        std::fprintf(stderr, "bench_screen_grab: MIT-SHM is not available\n");
        return 2;
    }

    const Native::CompositeSession compositeSession;
    const xcb_window_t panel = ShowPanel(connection, screen);

    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    boost::intrusive_ptr<Korvel::Rv::MacVistrelSource> source = new Korvel::Rv::MacVistrelSource(clock);
    Korvel::Rv::Provider provider;
    provider.type = Korvel::Rv::Screen;
    provider.id = 1;
    provider.captureArea = QRect(0, 0, width, height);
    source->SetSettings(Korvel::Rv::CaptureSettings(), provider);
    source->StartCapture();

    // Warm-up: segments attached, frame buffers allocated, caches filled.
    Native::ExcludedWindows& excluded = Native::ExcludedWindows::Instance();
    for (int i = 0; i < 10; ++i)
    {
        baseline.Grab();
        excluded.SetExcluded(panel, i % 2 == 0);
        source->Read();
    }

    constexpr int rounds = 10;
    const int perRound = std::max(1, frames / rounds);
    Clock::duration baselineTime{};
    Clock::duration sourceTime{};
    Clock::duration repairedTime{};
    for (int round = 0; round < rounds; ++round)
    {
        excluded.SetExcluded(panel, false);
        auto start = Clock::now();
        for (int i = 0; i < perRound; ++i)
            if (!baseline.Grab())
            {
                std::fprintf(stderr, "bench_screen_grab: baseline grab failed\n");
                return 1;
            }
        baselineTime += Clock::now() - start;

        start = Clock::now();
        for (int i = 0; i < perRound; ++i)
            if (!source->Read())
            {
                std::fprintf(stderr, "bench_screen_grab: source returned no frame\n");
                return 1;
            }
        sourceTime += Clock::now() - start;

        excluded.SetExcluded(panel, true);
        start = Clock::now();
        for (int i = 0; i < perRound; ++i)
            if (!source->Read())
            {
                std::fprintf(stderr, "bench_screen_grab: source returned no frame\n");
                return 1;
            }
        repairedTime += Clock::now() - start;
    }
    excluded.SetExcluded(panel, false);
    source->StopCapture();

    const int total = rounds * perRound;
    const double baselinePerFrame = Milliseconds(baselineTime) / total;
    const double sourcePerFrame = Milliseconds(sourceTime) / total;
    std::printf("area %dx%d, %d frames each\n", width, height, total);
    std::printf("baseline xcb_shm_get_image + memcpy: %.3f ms/frame\n", baselinePerFrame);
    std::printf("MacVistrelSource::Read:              %.3f ms/frame\n", sourcePerFrame);
    std::printf("ratio (source / baseline): %.3f\n", sourcePerFrame / baselinePerFrame);
    const double repairedPerFrame = Milliseconds(repairedTime) / total;
    std::printf("Read with a 400x60 panel left out:   %.3f ms/frame\n", repairedPerFrame);
    std::printf("ratio (grab + repair / grab): %.3f\n", repairedPerFrame / sourcePerFrame);
    xcb_disconnect(connection);
    return 0;
}
