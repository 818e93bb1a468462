// Picking whole windows over the real X window list, without a window manager: a client-side
// decorated window counts without the margin it draws its shadow in, the picker holds no
// connection while nobody picks, and it asks the screen DISPLAY names (run once more on the
// second screen of a two-screen Xvfb).

#include "AreaSelector/PickingStrategy.h"

#include "../../src/X11WindowHitFinder.h"

#include "Native/Accessibility.h"
#include "Native/Services.h"
#include "Native/Testing/FakeAccessibilityTree.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/WindowList.h"
#include "Native/Testing/XServerFixture.h"

#include <xcb/xcb.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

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

// Nobody picks during a recording: the picker then holds no connection that the server would pile
// window events up for. Ten thousand moves of a window while not picking are taken in by no one,
// and the next pick finds the window where it is now.
TEST(PickingOnDisplay, WindowEventsWhileNotPickingPileUpNowhere)
{
    ASSERT_TRUE(Native::Testing::XServerFixture::DisplayAvailable());
    const auto window = StartWindow("restless", "300x200+100+100");
    ASSERT_TRUE(window);
    const auto holds = [&window](const std::optional<std::vector<std::uint32_t>>& clients) {
        return clients && std::find(clients->begin(), clients->end(), window->Window()) != clients->end();
    };
    X11WindowHitFinder finder(std::chrono::milliseconds(100));
    EXPECT_TRUE(holds(finder.ClientsAt(QPoint(150, 150))));
    QTest::qWait(400); // the picking has ended

    const std::uint64_t taken = finder.EventsTakenIn();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    for (int move = 0; move < 10000; ++move)
    {
        const std::uint32_t position[] = {move % 2 ? 100u : 120u, 100};
        xcb_configure_window(c, window->Window(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    }
    const std::uint32_t last[] = {600, 400};
    xcb_configure_window(c, window->Window(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, last);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // all done
    xcb_disconnect(c);

    EXPECT_TRUE(holds(finder.ClientsAt(QPoint(650, 450))));
    EXPECT_FALSE(holds(finder.ClientsAt(QPoint(150, 150))));
    EXPECT_LT(finder.EventsTakenIn() - taken, 10u) << "the moves were queued for the picker";
}

// The platform's X11 window list, counting the windows it is asked to describe (each several X
// round trips). Its name keeps "X11WindowList" in it, as the picker's hit finder serves only
// lists that ask the X server themselves.
class CountingX11WindowList : public Native::IWindowList
{
public:
    explicit CountingX11WindowList(std::shared_ptr<Native::IWindowList> real) : m_real(std::move(real)) {}
    std::vector<CFDictionaryPtr> OnScreenFrontToBack() override
    {
        ++asked;
        return m_real->OnScreenFrontToBack();
    }
    std::vector<CFDictionaryPtr> AboveWindow(std::uint32_t number) override
    {
        ++asked;
        return m_real->AboveWindow(number);
    }
    CFDictionaryPtr Describe(std::uint32_t number) override
    {
        ++asked;
        return m_real->Describe(number);
    }
    bool Exists(std::uint32_t number) override
    {
        ++asked;
        return m_real->Exists(number);
    }
    int asked = 0;

private:
    std::shared_ptr<Native::IWindowList> m_real;
};

// An element tree of other programs, counting every question put to it (each a round trip to
// the program over the accessibility bus).
class CountingAccessibility : public Native::IAccessibilityBackend
{
public:
    AXUIElementPtr CreateApplication(int pid) override
    {
        ++asked;
        ++applications;
        return tree.CreateApplication(pid);
    }
    AXError ElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element) override
    {
        ++asked;
        return tree.ElementAtPosition(application, x, y, element);
    }
    AXError AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count) override
    {
        ++asked;
        return tree.AttributeValueCount(element, attribute, count);
    }
    AXError CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index, CFIndex maxValues,
                                CFArrayPtr& values) override
    {
        ++asked;
        return tree.CopyAttributeValues(element, attribute, index, maxValues, values);
    }
    AXError CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value) override
    {
        ++asked;
        return tree.CopyAttributeValue(element, attribute, value);
    }
    Native::Testing::FakeAccessibilityTree tree;
    int asked = 0;
    // Questions that start from the program (its windows are looked up from there).
    int applications = 0;
};

// Hovering asks the X server and the programs only what it does not know yet: moves inside one
// element, and back to an element met a moment ago, ask nothing; another element of the same
// window asks its program for that element only, not for the window's element again; a window
// that moved is asked about anew.
TEST(PickingOnDisplay, HoverAsksOnlyWhatItDoesNotKnowYet)
{
    ASSERT_TRUE(Native::Testing::XServerFixture::DisplayAvailable());
    const auto window = StartWindow("notes", "400x300+100+100");
    ASSERT_TRUE(window);
    auto list = std::make_shared<CountingX11WindowList>(Native::Services::WindowList());
    auto programs = std::make_shared<CountingAccessibility>();
    Native::Services::SetWindowList(list);
    Native::SetAccessibilityBackend(programs);
    struct Restore
    {
        ~Restore()
        {
            Native::Services::Reset();
            Native::SetAccessibilityBackend(nullptr);
        }
    } restore;
    Native::Testing::FakeAccessibilityTree& tree = programs->tree;
    const int element = tree.Add(tree.App(window->Pid()), kAXWindowRole, "notes", QRect(100, 100, 400, 300));
    const int text = tree.Add(element, kAXScrollAreaRole, "Text", QRect(120, 120, 250, 200));
    tree.Add(text, kAXImageRole, "Picture", QRect(140, 140, 40, 40));

    PickingStrategy picking;
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsAndPanes; });
    enum Asked
    {
        Nothing,
        TheProgram,
        Everything
    };
    struct Hover
    {
        QPoint point;
        Asked asked;
        QString title;
    };
    const Hover hovers[] = {
        {QPoint(250, 250), Everything, "Text"},
        {QPoint(254, 250), Nothing, "Text"},
        {QPoint(258, 254), Nothing, "Text"},
        {QPoint(150, 150), TheProgram, "Picture"},
        {QPoint(154, 152), Nothing, "Picture"},
        {QPoint(262, 254), Nothing, "Text"},
    };
    for (const Hover& hover : hovers)
    {
        SCOPED_TRACE(testing::Message() << hover.point.x() << "," << hover.point.y());
        const int listBefore = list->asked;
        const int programsBefore = programs->asked;
        const int applicationsBefore = programs->applications;
        EXPECT_EQ(picking.PickArea(hover.point).title, hover.title);
        EXPECT_EQ(list->asked > listBefore, hover.asked == Everything) << list->asked - listBefore;
        EXPECT_EQ(programs->asked > programsBefore, hover.asked != Nothing) << programs->asked - programsBefore;
        EXPECT_EQ(programs->applications > applicationsBefore, hover.asked == Everything)
            << "the window's element is looked up again";
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const std::uint32_t position[] = {130, 100};
    xcb_configure_window(c, window->Window(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    const int listBefore = list->asked;
    const int programsBefore = programs->asked;
    picking.PickArea(QPoint(262, 254));
    EXPECT_GT(list->asked, listBefore) << "the moved window is described again";
    EXPECT_GT(programs->asked, programsBefore) << "its program is asked again";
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
