// The AT-SPI backend against real programs on a private accessibility bus: a Qt window with
// known widgets at known places, an X window without accessibility, a program that stops
// answering, and the area selector's picker running on the backend.

#include "AccessibilityBusFixture.h"
#include "AccessibleWindow.h"

#include "AreaSelector/PickingStrategy.h"
#include "Native/AtspiAccessibility.h"
#include "Native/Privacy.h"
#include "Native/Services.h"
#include "Native/Testing/TestWindowProcess.h"
#include "Native/Testing/XServerFixture.h"
#include "Native/WindowList.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

using Native::AtspiAccessibilityBackend;
using Native::Testing::AccessibleWindow;

namespace
{
// The suite builds the bus and the backend once and shares them among its tests, so each test has
// to undo what it changes for the whole process.
std::unique_ptr<Native::Testing::PrivateAccessibilityBus> g_bus;
// Stays null when the bus has no address or the connection fails. SetUp checks this before a test
// body or one of the helpers below dereferences it.
std::shared_ptr<AtspiAccessibilityBackend> g_backend;

// Joins two separate attribute reads into one rectangle. If either fails the result is empty, so a
// comparison with a real widget's rectangle fails as well. Fractions are cut off by the conversion
// to int.
QRect RectOf(const AXUIElementPtr& element)
{
    AXValue position;
    AXValue size;
    if (g_backend->CopyAttributeValue(element, kAXPositionAttribute, position) != kAXErrorSuccess ||
        g_backend->CopyAttributeValue(element, kAXSizeAttribute, size) != kAXErrorSuccess)
        return {};
    // A successful read has to hold exactly these types, since std::get throws for any other.
    const CGPoint origin = std::get<CGPoint>(position);
    const CGSize extent = std::get<CGSize>(size);
    return QRect(int(origin.x), int(origin.y), int(extent.width), int(extent.height));
}

// A failed read yields a marker text rather than an empty string, so it can't pass for a widget
// that merely has no title.
std::string TextOf(const AXUIElementPtr& element, CFStringRef attribute)
{
    AXValue value;
    if (g_backend->CopyAttributeValue(element, attribute, value) != kAXErrorSuccess)
        return "<error>";
    return std::get<std::string>(value);
}

// Null for any failed read, including the one at the top of the tree. A test that has to tell
// these apart reads the attribute itself.
AXUIElementPtr ParentOf(const AXUIElementPtr& element)
{
    AXValue value;
    if (g_backend->CopyAttributeValue(element, kAXParentAttribute, value) != kAXErrorSuccess)
        return {};
    return std::get<AXUIElementPtr>(value);
}

// The element under the centre of `rect`, or null.
AXUIElementPtr ElementAt(const AXUIElementPtr& application, const QPoint& point)
{
    // The error code is dropped here, so callers can only test the pointer. Tests in which the
    // kind of error matters call the backend directly.
    AXUIElementPtr element;
    g_backend->ElementAtPosition(application, float(point.x()), float(point.y()), element);
    return element;
}

// The application of `pid` once it has registered on the bus (bounded wait).
AXUIElementPtr WaitForApplication(int pid)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000)
    {
        // A handle alone proves nothing, since one is also returned for a process that publishes
        // no elements. Only a successful count of at least one child shows that the program has
        // registered.
        AXUIElementPtr application = g_backend->CreateApplication(pid);
        CFIndex windows = 0;
        if (g_backend->AttributeValueCount(application, kAXChildrenAttribute, windows) == kAXErrorSuccess && windows > 0)
            return application;
        QThread::msleep(20);
    }
    // After ten seconds the null handle makes the caller's assertion fail instead of letting the
    // test hang.
    return {};
}

// Connects once for the suite. A failed setup is not reported there but in SetUp, where it stops
// each test with the reason.
class AtspiBackendTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_bus = std::make_unique<Native::Testing::PrivateAccessibilityBus>();
        if (!g_bus->Address().empty())
            g_backend = AtspiAccessibilityBackend::Connect(g_bus->Address());
    }
    static void TearDownTestSuite()
    {
        // The process-wide registration goes first, then the backend, and last the bus it is
        // connected to.
        Native::SetAccessibilityBackend(nullptr);
        g_backend.reset();
        g_bus.reset();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, which is why the bodies use
        // the backend without a null check.
        ASSERT_FALSE(g_bus->Address().empty()) << g_bus->Problem().toStdString();
        ASSERT_TRUE(g_backend) << "libatspi did not connect to " << g_bus->Address();
    }
};

// Compares what the backend finds at a point with the rectangles the test program itself reports
// for its widgets.
TEST_F(AtspiBackendTest, PointingAtAWidgetGivesExactlyThatWidget)
{
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    const AXUIElementPtr application = WaitForApplication(window.Pid());
    ASSERT_TRUE(application);

    struct Case
    {
        const char* widget;
        std::string role;
        std::string title;
    };
    for (const Case& c : {Case{"button", kAXButtonRole, "Record"}, Case{"image", kAXImageRole, "Logo"}})
    {
        SCOPED_TRACE(c.widget);
        const QRect expected = window.Rect(c.widget);
        ASSERT_FALSE(expected.isEmpty());
        // QRect's bottomRight is the last pixel inside: for a left edge of 10 and a width of 20
        // its x is 29, not 30. Both corners therefore still belong to the widget, and a hit test
        // that is off by one shows here.
        for (const QPoint& point : {expected.center(), expected.topLeft(), expected.bottomRight()})
        {
            const AXUIElementPtr element = ElementAt(application, point);
            ASSERT_TRUE(element) << point.x() << "," << point.y();
            EXPECT_EQ(RectOf(element), expected);
            EXPECT_EQ(TextOf(element, kAXRoleAttribute), c.role);
            EXPECT_EQ(TextOf(element, kAXTitleAttribute), c.title);
            EXPECT_EQ(AtspiAccessibilityBackend::OwnerPid(element), window.Pid());
        }
    }

    // Just outside the button lies the window itself.
    const AXUIElementPtr beside = ElementAt(application, window.Rect("button").topRight() + QPoint(5, 0));
    // The point lies five pixels right of the button's last column.
    ASSERT_TRUE(beside);
    EXPECT_EQ(TextOf(beside, kAXRoleAttribute), kAXWindowRole);
    EXPECT_EQ(RectOf(beside), window.Rect("window"));

    // Outside every window of the program there is nothing.
    AXUIElementPtr none;
    // A known program with nothing at the point gives "no value". A program without elements gives
    // "cannot complete" instead, and a later test relies on that difference.
    EXPECT_EQ(g_backend->ElementAtPosition(application, 30.f, 30.f, none), kAXErrorNoValue);
    EXPECT_FALSE(none);
}

TEST_F(AtspiBackendTest, ParentsLeadFromAWidgetThroughItsWindowToTheApplication)
{
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    const AXUIElementPtr application = WaitForApplication(window.Pid());
    ASSERT_TRUE(application);

    const AXUIElementPtr button = ElementAt(application, window.Rect("button").center());
    ASSERT_TRUE(button);
    // The button's parent has to be the window itself, with no container reported in between.
    const AXUIElementPtr frame = ParentOf(button);
    ASSERT_TRUE(frame);
    EXPECT_EQ(TextOf(frame, kAXRoleAttribute), kAXWindowRole);
    EXPECT_EQ(TextOf(frame, kAXTitleAttribute), "Accessible test window");
    EXPECT_EQ(RectOf(frame), window.Rect("window"));
    const AXUIElementPtr top = ParentOf(frame);
    ASSERT_TRUE(top);
    EXPECT_EQ(TextOf(top, kAXRoleAttribute), kAXApplicationRole);
    // The application is the root. Read directly rather than through ParentOf, because the exact
    // error is part of what is checked.
    AXValue above;
    EXPECT_EQ(g_backend->CopyAttributeValue(top, kAXParentAttribute, above), kAXErrorNoValue);

    // The application's children are its windows.
    CFArrayPtr windows;
    // Up to ten children are requested although one is expected, so a surplus window would show in
    // the count below.
    ASSERT_EQ(g_backend->CopyAttributeValues(application, kAXChildrenAttribute, 0, 10, windows), kAXErrorSuccess);
    ASSERT_EQ(CFArrayGetCount(windows.get()), 1);
    EXPECT_EQ(RectOf(windows->elements[0]), window.Rect("window"));
}

TEST_F(AtspiBackendTest, AnElementWhoseProgramEndedFailsInsteadOfAnsweringStaleValues)
{
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    const AXUIElementPtr application = WaitForApplication(window.Pid());
    ASSERT_TRUE(application);
    // Both handles have to be obtained while the program is alive; the test is about what they
    // answer afterwards.
    const AXUIElementPtr button = ElementAt(application, window.Rect("button").center());
    ASSERT_TRUE(button);
    window.Close();

    AXValue value;
    // Which error comes back is left open; it only must not be success with a remembered value.
    EXPECT_NE(g_backend->CopyAttributeValue(button, kAXPositionAttribute, value), kAXErrorSuccess);
    EXPECT_NE(g_backend->CopyAttributeValue(button, kAXRoleAttribute, value), kAXErrorSuccess);
    AXUIElementPtr element;
    EXPECT_NE(g_backend->ElementAtPosition(application, 150.f, 100.f, element), kAXErrorSuccess);
}

TEST_F(AtspiBackendTest, AProgramWithoutAccessibilityHasNoElements)
{
    // The geometry is width x height + x + y, so the window covers x 600 to 799 and y 400 to 549,
    // and the point (650, 450) used below lies inside it.
    Native::Testing::TestWindowProcess plain({"--name", "plain", "--geometry", "200x150+600+400"});
    ASSERT_TRUE(plain.Ready());
    // A second program that does publish shows that the bus works, so the errors below come from
    // the process id and not from a dead connection.
    AccessibleWindow published;
    ASSERT_TRUE(published.Ready());
    ASSERT_TRUE(WaitForApplication(published.Pid()));

    // Another program's elements are not the plain window's, even under its own window.
    for (int pid : {static_cast<int>(plain.Pid()), 0, -1})
    {
        SCOPED_TRACE(pid);
        const AXUIElementPtr application = g_backend->CreateApplication(pid);
        // Creating a handle succeeds even for 0 and -1; the error appears only when the handle is
        // used.
        ASSERT_TRUE(application);
        AXUIElementPtr element;
        EXPECT_EQ(g_backend->ElementAtPosition(application, 650.f, 450.f, element), kAXErrorCannotComplete);
        EXPECT_EQ(g_backend->ElementAtPosition(application, 150.f, 100.f, element), kAXErrorCannotComplete);
        EXPECT_FALSE(element);
        CFIndex count = 0;
        EXPECT_EQ(g_backend->AttributeValueCount(application, kAXChildrenAttribute, count), kAXErrorCannotComplete);
    }

    // The picker takes the plain window whole.
    namespace Selector = Korvel::Rv::Service::AreaSelector;
    // The picker is not handed a backend, so the one under test is registered for the whole
    // process and removed again at the end of the test.
    Native::SetAccessibilityBackend(g_backend);
    Selector::PickingStrategy picker;
    const Selector::Area area = picker.PickArea(QPoint(650, 450));
    // With no element to be had, the picked area is the window's full geometry as given on the
    // command line.
    EXPECT_EQ(area.rect, QRect(600, 400, 200, 150));
    EXPECT_TRUE(picker.IsPickedAreaWindow());
    Native::SetAccessibilityBackend(nullptr);
}

TEST_F(AtspiBackendTest, AProgramThatStopsAnsweringCostsOneTimeoutThenNone)
{
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    ASSERT_TRUE(WaitForApplication(window.Pid()));
    // A stopped process keeps its connections open but answers nothing, so calls to it wait. This
    // differs from a program that has ended. It is stopped only after it has registered, so the
    // backend has someone to ask.
    ASSERT_EQ(kill(window.Pid(), SIGSTOP), 0);

    QElapsedTimer timer;
    timer.start();
    const AXUIElementPtr application = g_backend->CreateApplication(window.Pid());
    AXUIElementPtr element;
    const AXError first = g_backend->ElementAtPosition(application, 150.f, 100.f, element);
    // restart returns the time so far and begins anew, so the later measurement covers only the
    // repeated calls.
    const qint64 firstMs = timer.restart();
    EXPECT_NE(first, kAXErrorSuccess);
    EXPECT_FALSE(element);
    // One call ran into the timeout; a little room for a loaded machine.
    EXPECT_LT(firstMs, AtspiAccessibilityBackend::kCallTimeoutMs * 4);
    // The silence is remembered by process id, which is why the fresh handles in the loop below
    // fail at once too.
    EXPECT_TRUE(g_backend->IsSilent(window.Pid()));

    // Every further call on the silent program fails at once, whatever it asks.
    for (int i = 0; i < 20; ++i)
    {
        const AXUIElementPtr again = g_backend->CreateApplication(window.Pid());
        EXPECT_EQ(g_backend->ElementAtPosition(again, 150.f, 100.f, element), kAXErrorCannotComplete);
        AXValue value;
        EXPECT_EQ(g_backend->CopyAttributeValue(again, kAXRoleAttribute, value), kAXErrorCannotComplete);
    }
    // The loop puts forty questions to the backend, and together they must take less than a single
    // timeout. None of them can have waited for the program.
    EXPECT_LT(timer.elapsed(), AtspiAccessibilityBackend::kCallTimeoutMs);
    // Resumed before `window` is destroyed, since a stopped process can't act on a request to
    // quit. The checks after the stop are all EXPECT, because a failing ASSERT would return early
    // and skip this line.
    kill(window.Pid(), SIGCONT);
}

// The answer has to follow the bus address in the environment as it stands at the time of the
// call.
TEST_F(AtspiBackendTest, AccessibilityCountsAsEnabledWhileAnotherProgramPublishes)
{
    {
        AccessibleWindow window;
        ASSERT_TRUE(window.Ready());
        ASSERT_TRUE(WaitForApplication(window.Pid()));
        EXPECT_TRUE(Native::IsAccessibilityEnabled());
    }
    // The environment belongs to the whole process, so the address is saved here and put back at
    // the end for the tests that follow.
    const QByteArray address = qgetenv("AT_SPI_BUS_ADDRESS");
    qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/lumetra-no-bus");
    EXPECT_FALSE(Native::IsAccessibilityEnabled());
    EXPECT_FALSE(AtspiAccessibilityBackend::Connect("unix:path=/nonexistent/lumetra-no-bus"));
    qputenv("AT_SPI_BUS_ADDRESS", address);
}

TEST_F(AtspiBackendTest, ThePickerFramesATextAreaAndFallsBackToTheWindowElsewhere)
{
    namespace Selector = Korvel::Rv::Service::AreaSelector;
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    ASSERT_TRUE(WaitForApplication(window.Pid()));
    Native::SetAccessibilityBackend(g_backend);
    Selector::PickingStrategy picker;
    // Panes may be picked as well as whole windows, which the text and image checks depend on.
    picker.SetPickingModeGetter([] { return Selector::PickingStrategy::WindowsAndPanes; });

    const Selector::Area text = picker.PickArea(window.Rect("text").center());
    EXPECT_EQ(text.rect, window.Rect("text"));
    EXPECT_EQ(text.title, QStringLiteral("Notes"));
    // Describes the latest pick, so it is read right after the PickArea call it belongs to.
    EXPECT_FALSE(picker.IsPickedAreaWindow());

    const Selector::Area image = picker.PickArea(window.Rect("image").center());
    EXPECT_EQ(image.rect, window.Rect("image"));

    // A button is no pane: the whole window is picked.
    const Selector::Area button = picker.PickArea(window.Rect("button").center());
    EXPECT_EQ(button.rect, window.Rect("window"));
    EXPECT_TRUE(picker.IsPickedAreaWindow());

    // Stopped: the whole window, within the time limit. (The picker above keeps what it found
    // for a moment without asking again; one that has not been over the window must ask.)
    ASSERT_EQ(kill(window.Pid(), SIGSTOP), 0);
    Selector::PickingStrategy fresh;
    fresh.SetPickingModeGetter([] { return Selector::PickingStrategy::WindowsAndPanes; });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fresh.PickArea(window.Rect("text").center()).rect, window.Rect("window"));
    // Ten picks must fit into four timeouts, so they can't each wait for the stopped program.
    EXPECT_LT(timer.elapsed(), AtspiAccessibilityBackend::kCallTimeoutMs * 4);
    kill(window.Pid(), SIGCONT);
    Native::SetAccessibilityBackend(nullptr);
}
}

namespace
{
// The program's window elements once it has published `count` of them (bounded wait).
bool WaitForWindows(int pid, CFIndex count)
{
    // WaitForApplication is content with the first window. A program with two may publish them one
    // after the other, and pointing at it too early would miss the window in front.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000)
    {
        CFIndex windows = 0;
        if (g_backend->AttributeValueCount(g_backend->CreateApplication(pid), kAXChildrenAttribute, windows) ==
                kAXErrorSuccess &&
            windows >= count)
            return true;
        QThread::msleep(20);
    }
    return false;
}

// A program's windows overlap: its dialog over its main window, or a second top-level over
// the first. The element picked lies in the window in front, never in the one behind, even
// where that one has a pane under the point.
TEST_F(AtspiBackendTest, ThePickerFramesElementsOfTheProgramsWindowInFront)
{
    namespace Selector = Korvel::Rv::Service::AreaSelector;
    // One row for each kind of overlap, naming the widgets by the keys that AccessibleWindow::Rect
    // takes.
    struct Case
    {
        const char* option;
        const char* front;      // the window in front
        const char* pane;       // its pane over a pane of the window behind
        const char* paneTitle;
        const char* behind;     // the pane of the window behind under `frontOnly`
        QPoint frontOnly;       // in the front window, on no pane of it
        const char* frontTitle;
    };
    // QPoint(0, 0) counts as null and marks a row without a point for the window-only check, so
    // "--second" skips that part.
    const Case cases[] = {
        {"--dialog", "dialog", "stamp", "Stamp", "text", QPoint(300, 250), "Accessible test dialog"},
        {"--second", "second", "second-text", "Second notes", "image", QPoint(0, 0), "Second test window"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        AccessibleWindow program({QString::fromLatin1(c.option)});
        ASSERT_TRUE(program.Ready());
        ASSERT_TRUE(WaitForWindows(program.Pid(), 2));
        Native::SetAccessibilityBackend(g_backend);
        Selector::PickingStrategy picker;
        picker.SetPickingModeGetter([] { return Selector::PickingStrategy::WindowsAndPanes; });

        const QRect pane = program.Rect(c.pane);
        const QRect behind = program.Rect(c.behind);
        // The centre of the area both panes share. If one spans x 100 to 199 and the other 150 to
        // 249, the shared part is 150 to 199 and the point lies at 174.
        const QPoint overBoth = (pane & behind).center();
        // Guards the layout: if the panes did not overlap, the pick would say nothing about which
        // window is in front.
        ASSERT_TRUE(behind.contains(overBoth));
        const Selector::Area picked = picker.PickArea(overBoth);
        EXPECT_EQ(picked.title, QString::fromLatin1(c.paneTitle));
        // The expected area is the pane cut to its own window, so a part reaching past the
        // window's edge doesn't count.
        EXPECT_EQ(picked.rect, pane & program.Rect(c.front));
        EXPECT_FALSE(picker.IsPickedAreaWindow());

        if (!c.frontOnly.isNull())
        {
            // The point has to lie on the pane behind but off the one in front. Otherwise a
            // whole-window pick would not show that the pane behind was passed over.
            ASSERT_TRUE(behind.contains(c.frontOnly) && !pane.contains(c.frontOnly));
            const Selector::Area window = picker.PickArea(c.frontOnly);
            EXPECT_EQ(window.rect, program.Rect(c.front));
            // Only the end of the title is compared: the window's own title in square brackets, as
            // in "[Accessible test dialog]".
            EXPECT_TRUE(window.title.endsWith(QStringLiteral("[%1]").arg(QString::fromLatin1(c.frontTitle))))
                << window.title.toStdString();
            EXPECT_TRUE(picker.IsPickedAreaWindow());
        }
        Native::SetAccessibilityBackend(nullptr);
    }
}

TEST_F(AtspiBackendTest, ProductionChoosesAtspiWithABusAndTheNullBackendWithout)
{
    // Ties together what must agree in each case: the return value, the type of the installed
    // backend and the access status.
    struct Case
    {
        bool busAnswers;
        bool expectAtspi;
        int expectStatus;
    };
    const QByteArray address = qgetenv("AT_SPI_BUS_ADDRESS");
    AccessibleWindow window;
    ASSERT_TRUE(window.Ready());
    ASSERT_TRUE(WaitForApplication(window.Pid()));
    for (const Case& c : {Case{true, true, Native::kAccessGranted}, Case{false, false, Native::kAccessRefused}})
    {
        SCOPED_TRACE(c.busAnswers);
        if (!c.busAnswers)
            qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/lumetra-no-bus");
        EXPECT_EQ(Native::InstallProductionAccessibilityBackend(), c.expectAtspi);
        const auto installed = Native::AccessibilityBackend();
        // The two casts are checked as opposites, so exactly one of the backend types must be
        // installed.
        EXPECT_EQ(dynamic_cast<AtspiAccessibilityBackend*>(installed.get()) != nullptr, c.expectAtspi);
        EXPECT_EQ(dynamic_cast<Native::NullAccessibilityBackend*>(installed.get()) != nullptr, !c.expectAtspi);
        EXPECT_EQ(Native::PrivacyStore::Instance().Status(Native::kPrivacyAccessibility), c.expectStatus);
        // Put back within the loop, so each case starts from the working address.
        qputenv("AT_SPI_BUS_ADDRESS", address);
    }
    Native::SetAccessibilityBackend(nullptr);
    // The store is a single shared instance, so the status set by the last case would otherwise
    // reach later tests.
    Native::PrivacyStore::Instance().Reset();
}
}

namespace
{
// Under a window manager: the title bar belongs to no element of the program, so pointing
// at it picks the whole framed window; a pane inside is still picked exactly.
TEST_F(AtspiBackendTest, UnderAWindowManagerTheTitleBarPicksTheWholeFramedWindow)
{
    namespace Selector = Korvel::Rv::Service::AreaSelector;
    // Declared before the window, and therefore destroyed after it.
    Native::Testing::XServerFixture server;
    ASSERT_TRUE(server.StartWindowManager());
    AccessibleWindow window({QStringLiteral("--decorated")});
    ASSERT_TRUE(window.Ready());
    const AXUIElementPtr application = WaitForApplication(window.Pid());
    ASSERT_TRUE(application);

    // Wait until the window manager has framed and placed the window.
    QRect bounds;
    QRect client;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000)
    {
        // The outer bounds come from the window list and the inner ones from the accessibility
        // tree. The two are read one after the other and may disagree while the window is still
        // being placed.
        const CFDictionaryPtr description = Native::Services::WindowList()->Describe(window.Window());
        CFArrayPtr windows;
        if (description && g_backend->CopyAttributeValues(application, kAXChildrenAttribute, 0, 1, windows) ==
                               kAXErrorSuccess && CFArrayGetCount(windows.get()) == 1)
        {
            bounds = QRect(int(description->bounds.origin.x), int(description->bounds.origin.y),
                           int(description->bounds.size.width), int(description->bounds.size.height));
            client = RectOf(windows->elements[0]);
            // Taller than the client area means a frame exists; containing it means both readings
            // fit the same position.
            if (bounds.height() > client.height() && bounds.contains(client))
                break;
        }
        QThread::msleep(20);
    }
    // If the wait ran out, the last readings are judged here. Rectangles that were never filled
    // have height 0 and fail too.
    ASSERT_GT(bounds.height(), client.height()) << "no frame around the window";
    ASSERT_GT(client.top(), bounds.top());

    Native::SetAccessibilityBackend(g_backend);
    Selector::PickingStrategy picker;
    // Halfway between the frame's top and the client's top: with 100 and 124 the point lies at y
    // 112, on the title bar.
    const QPoint titleBar(bounds.center().x(), (bounds.top() + client.top()) / 2);
    const Selector::Area title = picker.PickArea(titleBar);
    EXPECT_EQ(title.rect, bounds);
    EXPECT_TRUE(picker.IsPickedAreaWindow());

    // Moves the reported text rectangle by the distance between the window's place on the bus and
    // the place the program reports. If those are (104, 124) and (100, 100), the text shifts by
    // (4, 24).
    const QRect text = window.Rect("text").translated(client.topLeft() - window.Rect("window").topLeft());
    const Selector::Area pane = picker.PickArea(text.center());
    EXPECT_EQ(pane.rect, text);
    EXPECT_FALSE(picker.IsPickedAreaWindow());
    Native::SetAccessibilityBackend(nullptr);
    // The program is closed while its window manager is still running.
    window.Close();
    server.StopWindowManager();
}
}
