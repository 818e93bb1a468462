// Picking whole windows over the real X window list, without a window manager: a client-side
// decorated window counts without the margin it draws its shadow in, and the picker asks the
// screen DISPLAY names (run once more on the second screen of a two-screen Xvfb).

#include "AreaSelector/PickingStrategy.h"

#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Native::Testing::TestWindowProcess;

std::unique_ptr<TestWindowProcess> StartWindow(const std::string& name, const std::string& geometry)
{
    auto window = std::make_unique<TestWindowProcess>(
        std::vector<std::string>{"--name", name, "--class", "picked,Picked", "--geometry", geometry});
    return window->Ready() ? std::move(window) : nullptr;
}

// Sets a CARDINAL[4] property (left, right, top, bottom) on a window of another client.
void SetExtents(std::uint32_t window, const char* property, std::uint32_t left, std::uint32_t right, std::uint32_t top,
                std::uint32_t bottom)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(property), property), nullptr);
    ASSERT_TRUE(atom);
    const std::uint32_t values[] = {left, right, top, bottom};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 4, values);
    std::free(atom);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the change is done
    xcb_disconnect(c);
}

TEST(PickingOnDisplay, AClientSideDecoratedWindowCountsWithoutItsShadowMargin)
{
    ASSERT_TRUE(Native::Testing::XServerFixture::DisplayAvailable());
    const auto behind = StartWindow("behind", "700x500+100+100");
    const auto decorated = StartWindow("decorated", "400x300+200+150");
    ASSERT_TRUE(behind && decorated);
    SetExtents(decorated->Window(), "_GTK_FRAME_EXTENTS", 20, 24, 10, 30);

    PickingStrategy picking;
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    const Area visible(QRect(220, 160, 356, 260), QStringLiteral("Picked - [decorated]"));
    struct Case
    {
        QPoint point;
        QString title;
    };
    // In the margin on each side the window behind is picked; inside, the window without margin.
    for (const Case& c : {Case{QPoint(205, 300), "Picked - [behind]"}, Case{QPoint(590, 300), "Picked - [behind]"},
                          Case{QPoint(400, 155), "Picked - [behind]"}, Case{QPoint(400, 440), "Picked - [behind]"},
                          Case{QPoint(221, 161), "Picked - [decorated]"}, Case{QPoint(575, 419), "Picked - [decorated]"}})
    {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(picking.PickArea(c.point).title, c.title);
    }
    EXPECT_EQ(picking.PickArea(QPoint(400, 300)), visible);
    EXPECT_EQ(picking.GetPickedArea(), visible);
}

// The picker keeps the stacking and the descriptions between picks: a window moved, given a
// shadow margin or retitled after a pick is picked as it is now.
TEST(PickingOnDisplay, KeptWindowsFollowTheirChanges)
{
    ASSERT_TRUE(Native::Testing::XServerFixture::DisplayAvailable());
    const auto behind = StartWindow("under", "700x500+100+100");
    const auto moved = StartWindow("moved", "300x200+150+150");
    ASSERT_TRUE(behind && moved);
    PickingStrategy picking;
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    EXPECT_EQ(picking.PickArea(QPoint(160, 160)).title, QStringLiteral("Picked - [moved]"));

    SetExtents(moved->Window(), "_GTK_FRAME_EXTENTS", 20, 20, 20, 20);
    EXPECT_EQ(picking.PickArea(QPoint(160, 160)).title, QStringLiteral("Picked - [under]"));
    EXPECT_EQ(picking.PickArea(QPoint(200, 200)).rect, QRect(170, 170, 260, 160));

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const std::uint32_t position[] = {400, 300};
    xcb_configure_window(c, moved->Window(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    const char title[] = "renamed";
    xcb_intern_atom_reply_t* name = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr);
    xcb_intern_atom_reply_t* utf8 = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "UTF8_STRING"), nullptr);
    ASSERT_TRUE(name && utf8);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, moved->Window(), name->atom, utf8->atom, 8, sizeof title - 1, title);
    std::free(name);
    std::free(utf8);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    EXPECT_EQ(picking.PickArea(QPoint(200, 200)).title, QStringLiteral("Picked - [under]"));
    EXPECT_EQ(picking.PickArea(QPoint(450, 350)), Area(QRect(420, 320, 260, 160), QStringLiteral("Picked - [renamed]")));
}

// The hit test runs on the root of DISPLAY's screen: with ":N.1" the windows live on screen 1.
TEST(PickingOnDisplay, TheScreenDisplayNamesIsAsked)
{
    Native::Testing::XServerFixture servers;
    const std::string display = servers.StartXvfb("640x480x24", {"-screen", "1", "1024x768x24"});
    ASSERT_FALSE(display.empty());
    setenv("DISPLAY", (display + ".1").c_str(), 1);
    const auto window = StartWindow("second", "300x200+500+400");
    ASSERT_TRUE(window);

    PickingStrategy picking;
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    EXPECT_EQ(picking.PickArea(QPoint(600, 500)), Area(QRect(500, 400, 300, 200), QStringLiteral("Picked - [second]")));
    EXPECT_TRUE(picking.IsPickedAreaWindow());
}
}
