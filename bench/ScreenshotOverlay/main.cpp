// bench_screenshot_overlay [rounds]
//
// Needs DISPLAY (a 1920x1080 Xvfb). Opens 20 test windows and builds the screenshot module from
// the program's composition root, as the program does. Each round, alternately so that both see
// the same server load:
//   - the module's activation, as the hotkey starts it, until the screen shows the frozen
//     picture under the selector's shadow, then Escape (the module's deactivation) until the
//     shadow has gone;
//   - one root GetImage of the whole screen.
// Prints p50 and p95 of both and the ratio of the p95s; then runs itself again on a second
// Xvfb started without the Composite extension and prints the same. Target: p95 of the
// activation at most 100 ms with Composite.

#include "Korvel/App/Application.h"
#include "Korvel/App/SettingsManager.h"
#include "Korvel/Rv/Module/IModule.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// One pixel of the root window as the screen shows it.
std::uint32_t RootPixel(xcb_connection_t* c, xcb_window_t root, int x, int y)
{
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, 1, 1, ~0u), nullptr);
    if (!reply)
        return 0;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(reply), std::min<int>(4, xcb_get_image_data_length(reply)));
    std::free(reply);
    return pixel & 0xffffffu;
}

bool RootGetImage(xcb_connection_t* c, xcb_window_t root, int width, int height)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, width, height, ~0u), nullptr);
    const bool ok = reply != nullptr;
    std::free(reply);
    return ok;
}

// Runs the event loop until `condition` holds; false after 5 s.
template <class Condition>
bool ProcessUntil(Condition condition)
{
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

int Measure(int argc, char** argv, int rounds)
{
    Korvel::App::Application application(argc, argv);
    application.SetSettingsManager(std::make_shared<Korvel::App::SettingsManager>("LumetraBench", "Korvel"));

    std::vector<std::unique_ptr<Native::Testing::TestWindowProcess>> windows;
    for (int i = 0; i < 20; ++i)
    {
        windows.push_back(std::make_unique<Native::Testing::TestWindowProcess>(std::vector<std::string>{
            "--name", "window" + std::to_string(i), "--class", "bench,Bench", "--geometry",
            std::to_string(320 + (i % 4) * 40) + "x" + std::to_string(220 + (i % 3) * 30) + "+" +
                std::to_string((i * 83) % 1500) + "+" + std::to_string((i * 47) % 820)}));
        if (!windows.back()->Ready())
        {
            std::fprintf(stderr, "a test window did not start\n");
            return 2;
        }
    }

    auto container = Korvel::Rv::CreateIoCContainer(Korvel::Rv::ContainerContext());
    const auto module = container->resolveNamed<Korvel::Rv::Module::IModule>(
        Korvel::Rv::Module::ModuleKey<Korvel::Rv::Module::Screenshoting::IModule>());
    if (!module)
    {
        std::fprintf(stderr, "no screenshot module\n");
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;
    QThread::msleep(500);
    QCoreApplication::processEvents();
    // The overlay is on the screen once one of the program's top-level windows is exposed; one
    // pixel read from the root then waits until the server has drawn what was sent before it.
    const auto overlayExposed = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed())
                return true;
        return false;
    };

    std::vector<double> overlay;
    std::vector<double> grab;
    int failures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = Clock::now();
        module->Activate();
        const bool shown = ProcessUntil(overlayExposed);
        QCoreApplication::processEvents();
        RootPixel(connection, root, 0, 0);
        overlay.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        module->Deactivate();
        if (!shown || !ProcessUntil([&] { return !overlayExposed(); }))
            ++failures;

        const auto grabStart = Clock::now();
        RootGetImage(connection, root, screen->width_in_pixels, screen->height_in_pixels);
        grab.push_back(std::chrono::duration<double, std::milli>(Clock::now() - grabStart).count());
    }
    xcb_disconnect(connection);

    const double overlay95 = Percentile(overlay, 0.95);
    const double grab95 = Percentile(grab, 0.95);
    std::printf("  hotkey to frozen picture: p50 %.1f ms, p95 %.1f ms; root GetImage: p50 %.1f ms, p95 %.1f ms; "
                "ratio (p95) %.2f; rounds %d, not shown %d\n",
                Percentile(overlay, 0.5), overlay95, Percentile(grab, 0.5), grab95,
                grab95 > 0 ? overlay95 / grab95 : 0.0, rounds, failures);
    return 0;
}
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const bool child = argc > 1 && std::strcmp(argv[1], "--measure") == 0;
    const int rounds = std::max(1, std::atoi(argc > (child ? 2 : 1) ? argv[child ? 2 : 1] : "30"));
    if (child)
        return Measure(argc, argv, rounds);

    std::printf("with Composite (DISPLAY=%s), target p95 <= 100 ms:\n", std::getenv("DISPLAY"));
    std::fflush(stdout);
    const std::string self = argv[0];
    const std::string count = std::to_string(rounds);
    int status = std::system(("'" + self + "' --measure " + count).c_str());

    Native::Testing::XServerFixture servers;
    const std::string display = servers.StartXvfb("1920x1080x24", {"-extension", "Composite"});
    if (display.empty())
    {
        std::fprintf(stderr, "no Xvfb without Composite\n");
        return 1;
    }
    std::printf("without Composite (DISPLAY=%s):\n", display.c_str());
    std::fflush(stdout);
    status |= std::system(("DISPLAY=" + display + " '" + self + "' --measure " + count).c_str());
    return status == 0 ? 0 : 1;
}
