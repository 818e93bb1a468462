/*
 * Starts small helper programs that each open one window with a chosen name, class, type and
 * geometry, then checks what the window list service reports about them. The tests ask for the
 * on-screen list, a single description, an existence check or the windows above a given one, and
 * compare the answers with the command-line arguments. Other windows may share the display, so
 * results are narrowed to the helpers' window numbers or searched for them. The last test repeats
 * the stacking check under a window manager, where bounds come from frames and have to be polled
 * for.
 */
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/WindowList.h"
#include "Native/XConnection.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>

using Native::Testing::TestWindowProcess;
using Native::Testing::XServerFixture;

namespace
{
class WindowListTest : public testing::Test
{
protected:
    // A skip raised here also keeps the test body from running, so the bodies can start windows
    // without checking for a display themselves.
    void SetUp() override
    {
        if (!XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X server";
    }

    // Keeps the service's front-to-back order, whatever the order of `numbers`; a number that is
    // not on screen is simply absent, so the result can be shorter than the input.
    static std::vector<CFDictionaryPtr> Ours(const std::vector<std::uint32_t>& numbers)
    {
        std::vector<CFDictionaryPtr> result;
        for (const CFDictionaryPtr& d : Native::Services::WindowList()->OnScreenFrontToBack())
            if (std::find(numbers.begin(), numbers.end(), d->number) != numbers.end())
                result.push_back(d);
        return result;
    }
};

std::vector<std::string> Names(const std::vector<CFDictionaryPtr>& list)
{
    std::vector<std::string> names;
    for (const auto& d : list)
        names.push_back(d->windowName);
    return names;
}
}

TEST_F(WindowListTest, FindsTestWindowsFrontToBackWithPidClassAndName)
{
    TestWindowProcess red({"--name", "Red window", "--class", "red,RedClass", "--color", "#ff0000", "--geometry",
                           "300x200+100+100"});
    TestWindowProcess green({"--name", "Green window", "--class", "green,GreenClass", "--color", "#00ff00",
                             "--geometry", "300x200+150+150"});
    TestWindowProcess blue({"--name", "Blue window", "--class", "blue,BlueClass", "--color", "#0000ff", "--geometry",
                            "300x200+200+200", "--no-pid"});
    ASSERT_TRUE(red.Ready() && green.Ready() && blue.Ready());

    const auto list = Ours({red.Window(), green.Window(), blue.Window()});
    // Started last means frontmost, so blue leads. This has to be an ASSERT: equal names also
    // prove three entries, which the indexing below relies on.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Blue window", "Green window", "Red window"}));
    EXPECT_EQ(list[1]->ownerPid, green.Pid());
    // Of the pair "green,GreenClass" the second part is reported, and it serves as the owner name
    // too.
    EXPECT_EQ(list[1]->wmClass, "GreenClass");
    EXPECT_EQ(list[1]->ownerName, "GreenClass");
    EXPECT_EQ(list[2]->number, red.Window());
    EXPECT_TRUE(CGRectEqualToRect(list[2]->bounds, CGRectMake(100, 100, 300, 200)));
    // Without _NET_WM_PID the X server still knows the local client.
    EXPECT_EQ(list[0]->ownerPid, blue.Pid());
}

TEST_F(WindowListTest, ClosedWindowIsGoneWithoutError)
{
    TestWindowProcess window({"--name", "Short-lived", "--geometry", "100x100+10+10"});
    ASSERT_TRUE(window.Ready());
    auto list = Native::Services::WindowList();
    const std::uint32_t number = window.Window();
    // Without this, the false after the close could also come from a window that was never found.
    ASSERT_TRUE(list->Exists(number));
    const auto before = list->OnScreenFrontToBack();
    window.Close();
    EXPECT_FALSE(list->Exists(number));
    EXPECT_FALSE(list->Describe(number));
    // Describing every window of a list taken before the close goes on past the gone one.
    for (const auto& d : before)
        list->Describe(d->number);
    EXPECT_TRUE(Ours({number}).empty());
    EXPECT_TRUE(list->AboveWindow(number).empty());
    EXPECT_TRUE(Native::IsDisplayAvailable());
}

TEST_F(WindowListTest, SystemWindowTypesGetSystemOwnerNames)
{
    TestWindowProcess dock({"--name", "Panel", "--type", "dock", "--geometry", "400x40+0+600"});
    TestWindowProcess desktop({"--name", "Desk", "--type", "desktop", "--geometry", "50x50+700+700"});
    TestWindowProcess menu({"--name", "Menu", "--override-redirect", "--geometry", "80x80+800+100"});
    ASSERT_TRUE(dock.Ready() && desktop.Ready() && menu.Ready());
    auto list = Native::Services::WindowList();
    EXPECT_EQ(list->Describe(dock.Window())->ownerName, "Dock");
    EXPECT_EQ(list->Describe(desktop.Window())->ownerName, "Finder");
    // A desktop window reports no name although it was started as "Desk"; the menu below keeps its
    // own.
    EXPECT_EQ(list->Describe(desktop.Window())->windowName, "");
    EXPECT_EQ(list->Describe(menu.Window())->ownerName, "Window Server");
    EXPECT_EQ(list->Describe(menu.Window())->windowName, "Menu");
}

TEST_F(WindowListTest, AboveWindowListsWhatCoversIt)
{
    TestWindowProcess bottom({"--name", "Bottom", "--geometry", "100x100+400+400"});
    TestWindowProcess top({"--name", "Top", "--geometry", "100x100+420+420"});
    ASSERT_TRUE(bottom.Ready() && top.Ready());
    const auto above = Native::Services::WindowList()->AboveWindow(bottom.Window());
    // The windows overlap from 420 to 500 on both axes. Other windows may lie above too, so the
    // test searches instead of comparing the whole list.
    EXPECT_NE(std::find_if(above.begin(), above.end(), [&](const auto& d) { return d->number == top.Window(); }),
              above.end());
    const auto aboveTop = Native::Services::WindowList()->AboveWindow(top.Window());
    EXPECT_EQ(std::find_if(aboveTop.begin(), aboveTop.end(), [&](const auto& d) { return d->number == bottom.Window(); }),
              aboveTop.end());
}

TEST_F(WindowListTest, UnderAWindowManagerUsesItsStackingAndFrames)
{
    XServerFixture server;
    if (!server.StartWindowManager())
        GTEST_SKIP() << "openbox could not be started";
    {
        // The inner block ends both window processes before the window manager they run under is
        // stopped.
        TestWindowProcess first({"--name", "First", "--class", "one,One", "--geometry", "200x150+100+100"});
        TestWindowProcess second({"--name", "Second", "--class", "two,Two", "--geometry", "200x150+500+100"});
        ASSERT_TRUE(first.Ready() && second.Ready());
        std::vector<CFDictionaryPtr> list;
        // The window manager reparents first and sizes its frames a moment later.
        ASSERT_TRUE(WaitFor([&] {
            // Each poll refills `list`, so the checks below see the last one. The size test comes
            // first to protect the indexing.
            list = Ours({first.Window(), second.Window()});
            return list.size() == 2 && list[0]->bounds.size.height > 150 && list[1]->bounds.size.height > 150;
        }));
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Second", "First"}));
        EXPECT_EQ(list[1]->ownerPid, first.Pid());
        // `number` stays the client's own window, while `frame` names a different one under a
        // window manager.
        EXPECT_NE(list[1]->frame, list[1]->number);
        // The frame's title bar makes the bounds taller than the client.
        EXPECT_GT(list[1]->bounds.size.height, 150);
    }
    server.StopWindowManager();
}
