// bench_still_compose [rounds]
//
// Needs DISPLAY (a 1920x1080 Xvfb or larger). Opens 20 overlapping test windows (one of them
// translucent) and times, alternately so that both see the same server load:
//   - Compose(1920x1080) of the window composer, and the ScreenshotTaker's whole still path,
//     against a root MIT-SHM grab of the same rectangle (the frame grabber);
//   - Compose(21x21) at points over the windows against a 21x21 root GetImage.
// Targets: the large still within 8 times the grab; the small one under 5 ms.

#include "ScreenshotTaker/ScreenshotTaker.h"

#include "Native/FrameGrabber.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/WindowComposer.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// For an even count this is the upper of the two middle values: 30 rounds give index 15. An empty
// list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// `work` stands first in the condition so that it runs even after an earlier failure; otherwise &&
// would skip it and time nothing. Once false, `ok` stays false, and a failed call's time is still
// returned.
double TimeMs(const std::function<bool()>& work, bool& ok)
{
    const auto start = Clock::now();
    ok = work() && ok;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool RootGetImage(xcb_connection_t* c, xcb_window_t root, int x, int y, int w, int h)
{
    // Waiting for the reply puts the server's work and the transfer of the pixels into the
    // measured time. A null reply means failure, and freeing null does nothing.
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, w, h, ~0u), nullptr);
    const bool ok = reply != nullptr;
    free(reply);
    return ok;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    // Drops informational messages; warnings and errors still go to stderr.
    FLAGS_minloglevel = 1;
    // At least 5 rounds, also when the argument is not a number.
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    // Checked before the application object is built, because Qt ends the process itself when its
    // xcb platform cannot connect.
    if (!getenv("DISPLAY"))
    {
        std::fprintf(stderr, "bench_still_compose: no X display (DISPLAY)\n");
        return 2;
    }
    // Has to be set before the application is constructed, which is when Qt picks its platform
    // plugin.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    // A named object, so the session lasts until main returns and spans every Compose call below.
    const Native::CompositeSession session;
    std::shared_ptr<Native::IWindowComposer> composer = Native::Services::WindowComposer();
    if (!composer->IsAvailable())
    {
        std::fprintf(stderr, "bench_still_compose: the server cannot compose windows (Composite)\n");
        return 2;
    }

    std::vector<std::unique_ptr<Native::Testing::TestWindowProcess>> windows;
    const char* colours[] = {"#c0392b", "#27ae60", "#2980b9", "#8e44ad", "#f39c12"};
    for (int i = 0; i < 20; ++i)
    {
        // Override-redirect windows are not placed or resized by a window manager, so they keep
        // this geometry. Window 7, the translucent one, is 531x341 at (581, 329).
        std::vector<std::string> arguments = {"--override-redirect", "--color", colours[i % 5], "--geometry",
                                              std::to_string(420 + (i % 4) * 37) + "x" + std::to_string(300 + (i % 3) * 41) +
                                                  "+" + std::to_string((i * 83) % 1500) + "+" +
                                                  std::to_string((i * 47) % 780)};
        if (i == 7)
            arguments.insert(arguments.end(), {"--argb", "160"});
        windows.push_back(std::make_unique<Native::Testing::TestWindowProcess>(arguments));
        if (!windows.back()->Ready())
        {
            std::fprintf(stderr, "bench_still_compose: a test window did not start\n");
            return 2;
        }
    }

    const QRect large(0, 0, 1920, 1080);
    std::unique_ptr<Native::IFrameGrabber> grabber = Native::Services::CreateFrameGrabber();
    // Must succeed before the Grab calls in the loop; End closes it after the last round.
    if (!grabber->Begin(large))
    {
        std::fprintf(stderr, "bench_still_compose: cannot grab the root window\n");
        return 2;
    }
    Native::FrameBuffer frame;
    Korvel::Rv::ScreenshotTaker taker;
    const Native::OwnWindows& own = Native::OwnWindows::Instance();

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    bool ok = true;
    // The small lists get ten values per round and the large ones a single value, so 30 rounds
    // give 300 and 30.
    std::vector<double> grabLarge, composeLarge, stillLarge, getImageSmall, composeSmall;
    for (int round = 0; round < rounds; ++round)
    {
        grabLarge.push_back(TimeMs([&] { return grabber->Grab(frame); }, ok));
        composeLarge.push_back(TimeMs([&] { return composer->Compose(large, own) != nullptr; }, ok));
        stillLarge.push_back(TimeMs([&] { return !taker.TakeScreenshot(large).isNull(); }, ok));
        for (int step = 0; step < 10; ++step)
        {
            // x stays within 100 to 1799 and y within 100 to 949, so the 21x21 square never leaves
            // a 1920x1080 screen. Round 2, step 3 gives (951, 629). Both small measurements use
            // the same point.
            const int x = 100 + ((round * 10 + step) * 37) % 1700;
            const int y = 100 + ((round * 10 + step) * 23) % 850;
            getImageSmall.push_back(TimeMs([&] { return RootGetImage(connection, root, x, y, 21, 21); }, ok));
            composeSmall.push_back(TimeMs([&] { return composer->Compose(QRect(x, y, 21, 21), own) != nullptr; }, ok));
        }
    }
    grabber->End();
    xcb_disconnect(connection);
    if (!ok)
        std::fprintf(stderr, "bench_still_compose: some requests failed\n");

    const double grab = Median(grabLarge);
    const double compose = Median(composeLarge);
    const double still = Median(stillLarge);
    const double small = Median(composeSmall);
    const double smallGrab = Median(getImageSmall);
    std::printf("bench_still_compose: %d rounds, 20 test windows (one translucent)\n", rounds);
    std::printf("  1920x1080 root SHM grab            %8.2f ms (median)\n", grab);
    std::printf("  1920x1080 Compose                  %8.2f ms  ratio %.2f (target <= 8)\n", compose, compose / grab);
    std::printf("  1920x1080 ScreenshotTaker still    %8.2f ms  ratio %.2f\n", still, still / grab);
    std::printf("  21x21 root GetImage                %8.3f ms (median)\n", smallGrab);
    std::printf("  21x21 Compose                      %8.3f ms  ratio %.2f (target < 5 ms)\n", small, small / smallGrab);
    // Multiplying instead of dividing keeps the test valid even if the grab's median is 0. The
    // ScreenshotTaker's time is printed but has no target.
    const bool met = compose <= 8 * grab && small < 5.0;
    std::printf("  targets %s\n", met ? "met" : "NOT met");
    // Only failed requests change the status; missed targets are just printed.
    return ok ? 0 : 1;
}
