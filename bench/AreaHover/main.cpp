// bench_area_hover [rounds]
//
// Needs DISPLAY (a 1920x1080 Xvfb or larger). Opens 30 test windows and times, alternately so
// that both see the same server load:
//   - PickingStrategy::PickArea at points over the windows against a bare listing of the same
//     windows: query_tree of the root plus get_geometry of every child (target: within 2 times);
//   - one repaint of the magnifier (its 21x21 still, scaling, grid and glass) against a 21x21
//     root GetImage (target: under 5 ms per repaint).
// Then it replaces them with 30 accessible programs (rv-native-a11ywin, overlapping, on a
// private accessibility bus) and sweeps the pointer over them in 4-pixel steps, as a mouse
// moves, picking at every step in mode WindowsAndPanes and in mode WindowsOnly alternately
// (targets: 95th percentile of WindowsAndPanes at most 16 ms and at most 1.5 times WindowsOnly).
// The accessibility backend and permission are set up as the program does at its start, and
// the event loop runs between picks as the program's does between pointer moves.

#include "AreaSelector/MagnifierSight.h"
#include "AreaSelector/PickingStrategy.h"

#include "../../src/Service/AreaSelector/src/SightItems.h"

#include "AccessibilityBusFixture.h"
#include "AccessibleWindow.h"

#include "DesktopCanvas/DesktopView.h"
#include "BenchWindows.h"
#include "Native/AtspiAccessibility.h"
#include "Native/Privacy.h"
#include "Native/WindowComposer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QGraphicsScene>
#include <QPainter>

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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::min(values.size() - 1, std::size_t(fraction * values.size()))];
}

double TimeMs(const std::function<bool()>& work, bool& ok)
{
    const auto start = Clock::now();
    ok = work() && ok;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What any picker must at least do: list the root's children and ask each for its geometry.
bool BareListing(xcb_connection_t* c, xcb_window_t root, const QPoint& point)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_geometry_cookie_t> cookies;
    cookies.reserve(count);
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_get_geometry(c, children[i]));
    bool hit = false;
    for (int i = count - 1; i >= 0; --i)
    {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, cookies[i], nullptr);
        if (g && !hit)
            hit = QRect(g->x, g->y, g->width, g->height).contains(point);
        free(g);
    }
    free(tree);
    return true;
}

bool RootGetImage(xcb_connection_t* c, xcb_window_t root, int x, int y)
{
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, 21, 21, ~0u), nullptr);
    const bool ok = reply != nullptr;
    free(reply);
    return ok;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = 2;
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    if (!getenv("DISPLAY"))
    {
        std::fprintf(stderr, "bench_area_hover: no X display (DISPLAY)\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    const Native::CompositeSession session;

    BenchWindows::Windows windows = BenchWindows::Open("bench_area_hover");
    if (windows.empty())
        return 2;

    using namespace Korvel::Rv::Service::AreaSelector;
    PickingStrategy picking;
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    auto canvas = std::make_shared<Korvel::Rv::Service::DesktopCanvas::DesktopView>();
    MagnifierSight magnifier(canvas);
    QGraphicsScene scene;
    magnifier.PrepareSight(&scene);
    auto* item = static_cast<MagnifierSightItem*>(magnifier.GetItem());
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    bool ok = true;
    int picked = 0;
    std::vector<double> pick, listing, repaint, grab;
    for (int round = 0; round < rounds; ++round)
    {
        for (int step = 0; step < 10; ++step)
        {
            const QPoint point(60 + ((round * 10 + step) * 37) % 1800, 60 + ((round * 10 + step) * 23) % 960);
            listing.push_back(TimeMs([&] { return BareListing(connection, root, point); }, ok));
            pick.push_back(TimeMs(
                [&] {
                    const Area area = picking.PickArea(point);
                    picked += picking.IsPickedAreaWindow() ? 1 : 0;
                    return !area.rect.isNull();
                },
                ok));
            grab.push_back(TimeMs([&] { return RootGetImage(connection, root, point.x() - 10, point.y() - 10); }, ok));
            magnifier.UpdateSight(point);
            repaint.push_back(TimeMs(
                [&] {
                    QPainter painter(&target);
                    item->paint(&painter, nullptr, nullptr);
                    return !item->GetMagnifiedPicture().isNull();
                },
                ok));
        }
    }
    magnifier.ResetSight();
    xcb_disconnect(connection);
    if (!ok)
        std::fprintf(stderr, "bench_area_hover: some requests failed\n");

    windows.clear();

    // 30 accessible programs, overlapping in a grid of 6 x 5.
    const Native::Testing::PrivateAccessibilityBus bus;
    if (bus.Address().empty())
    {
        std::fprintf(stderr, "bench_area_hover: no accessibility bus: %s\n", qPrintable(bus.Problem()));
        return 2;
    }
    std::vector<std::unique_ptr<Native::Testing::AccessibleWindow>> programs;
    for (int i = 0; i < 30; ++i)
    {
        const QString at = QStringLiteral("%1,%2").arg(20 + (i % 6) * 300).arg(20 + (i / 6) * 200);
        programs.push_back(std::make_unique<Native::Testing::AccessibleWindow>(QStringList{QStringLiteral("--at"), at}));
        if (!programs.back()->Ready())
        {
            std::fprintf(stderr, "bench_area_hover: an accessible program did not start\n");
            return 2;
        }
    }
    // The backend and the accessibility permission as the program sets them up at its start.
    const bool installed = Native::InstallProductionAccessibilityBackend();
    const auto backend = std::dynamic_pointer_cast<Native::AtspiAccessibilityBackend>(Native::AccessibilityBackend());
    if (!installed || !backend)
    {
        std::fprintf(stderr, "bench_area_hover: the program's setup found no accessibility bus\n");
        return 2;
    }
    int registered = 0;
    QElapsedTimer waiting;
    waiting.start();
    while (registered < 30 && waiting.elapsed() < 30000)
    {
        registered = 0;
        for (const auto& program : programs)
        {
            CFIndex count = 0;
            registered += backend->AttributeValueCount(backend->CreateApplication(program->Pid()), kAXChildrenAttribute,
                                                       count) == kAXErrorSuccess &&
                          count > 0;
        }
        if (registered < 30)
            QThread::msleep(200);
    }
    if (Korvel::Util::IsPrivacyAccessGranted(static_cast<Korvel::Util::PrivacyType>(Native::kPrivacyAccessibility)) != 0)
    {
        std::fprintf(stderr, "bench_area_hover: the program's setup did not count accessibility as enabled\n");
        return 2;
    }

    // A pick over a window whose program is not on the bus looks for that program among the
    // registered ones again (at most every kRelistMs): time one such re-reading.
    QThread::msleep(Native::AtspiAccessibilityBackend::kRelistMs + 100);
    const double relistMs = TimeMs([&] { return static_cast<bool>(backend->CreateApplication(1)); }, ok);

    PickingStrategy panes;
    panes.SetPickingModeGetter([] { return PickingStrategy::WindowsAndPanes; });
    PickingStrategy whole;
    whole.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    // Between two pointer moves the program's event loop runs (its pointing timer fires every
    // 25 ms); it is run here too, timed apart, so that what arrived meanwhile (the accessibility
    // bus's messages, the X server's events) is handled as in the program, not inside a pick.
    const auto eventLoop = [&application] {
        application.processEvents();
        return true;
    };
    std::vector<double> panesMs, wholeMs, loopMs;
    int paneHits = 0;
    const int sweeps = std::max(6, rounds / 2);
    for (int sweep = 0; sweep < sweeps; ++sweep)
    {
        const int y = 30 + (sweep * 1013) % 1020;
        for (int x = 0; x < 1920; x += 4)
        {
            const QPoint point(x, y + (x / 4) % 3);
            loopMs.push_back(TimeMs(eventLoop, ok));
            panesMs.push_back(TimeMs(
                [&] {
                    panes.PickArea(point);
                    paneHits += panes.IsPickedAreaWindow() ? 0 : 1;
                    return true;
                },
                ok));
            loopMs.push_back(TimeMs(eventLoop, ok));
            wholeMs.push_back(TimeMs([&] { return !whole.PickArea(point).rect.isNull(); }, ok));
        }
    }
    Native::SetAccessibilityBackend(nullptr);
    programs.clear();

    const double p = Median(pick);
    const double l = Median(listing);
    const double r = Median(repaint);
    const double g = Median(grab);
    std::printf("bench_area_hover: %d rounds x 10 points, 30 test windows (%d of %zu picks hit a window)\n", rounds,
                picked, pick.size());
    std::printf("  bare query_tree + geometries      %8.3f ms (median)\n", l);
    std::printf("  PickArea                          %8.3f ms  ratio %.2f (target <= 2)\n", p, p / l);
    std::printf("  21x21 root GetImage               %8.3f ms (median)\n", g);
    std::printf("  magnifier repaint                 %8.3f ms  (target < 5 ms)\n", r);
    const double panes95 = Percentile(panesMs, 0.95);
    const double whole95 = Percentile(wholeMs, 0.95);
    std::printf("bench_area_hover: %d sweeps x 480 points in 4 px steps, 30 accessible programs (%d of 30 on the bus), "
                "%d of %zu picks framed a pane\n",
                sweeps, registered, paneHits, panesMs.size());
    std::printf("  WindowsOnly     p50 %8.3f ms  p95 %8.3f ms  max %8.3f ms\n", Percentile(wholeMs, 0.5), whole95,
                Percentile(wholeMs, 1.0));
    std::printf("  WindowsAndPanes p50 %8.3f ms  p95 %8.3f ms  max %8.3f ms\n", Percentile(panesMs, 0.5), panes95,
                Percentile(panesMs, 1.0));
    std::printf("  re-reading the registered programs for a program not on the bus %.3f ms\n", relistMs);
    std::printf("  event loop between picks p50 %8.3f ms  p95 %8.3f ms  max %8.3f ms\n", Percentile(loopMs, 0.5),
                Percentile(loopMs, 0.95), Percentile(loopMs, 1.0));
    const auto over = [&](double ms) { return std::count_if(panesMs.begin(), panesMs.end(), [&](double t) { return t > ms; }); };
    std::printf("  WindowsAndPanes picks over 16 ms: %ld, over 100 ms: %ld of %zu\n", long(over(16)), long(over(100)),
                panesMs.size());
    std::printf("  p95 WindowsAndPanes %.3f ms (target <= 16 ms), ratio to WindowsOnly %.2f (target <= 1.5)\n", panes95,
                whole95 > 0 ? panes95 / whole95 : 0.0);
    return ok ? 0 : 1;
}
