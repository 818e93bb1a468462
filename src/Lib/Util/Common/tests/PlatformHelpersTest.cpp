#include "Common/CursorPositionProvider.h"
#include "Common/PlatformHelpers.h"

#include "Native/DockGeometry.h"
#include "Native/Services.h"
#include "Native/Testing/FakeAccessibilityTree.h"
#include "Native/Testing/FakePointer.h"
#include "Native/Testing/FakeWindowList.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Korvel::Rv;

TEST(QRectFromCGRect, TruncatesEachPartTowardZero)
{
    EXPECT_EQ(QRectFromCGRect(CGRectMake(10.9, 20.5, 100.7, 50.2)), QRect(10, 20, 100, 50));
    EXPECT_EQ(QRectFromCGRect(CGRectMake(-0.5, -1.5, 3.9, 2.9)), QRect(0, -1, 3, 2));
    const QRect r = QRectFromCGRect(CGRectMake(0, 0, 1440, 900));
    EXPECT_EQ(r.right(), 1439);
    EXPECT_EQ(r.bottom(), 899);
}

TEST(CreateQImageFromCGImage, CopiesBytesAsTheyAre)
{
    std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, /*row 2*/ 9, 10, 11, 12, 13, 14, 15, 16, 0, 0};
    const QImage image = CreateQImageFromCGImage(CreateCGImage(2, 2, 10, pixels));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), 0x04030201u);
    EXPECT_EQ(image.pixel(1, 1), 0x100f0e0du);
}

TEST(CreateQImageFromCGImage, FailuresGiveNullImage)
{
    EXPECT_TRUE(CreateQImageFromCGImage(nullptr).isNull());
    EXPECT_TRUE(CreateQImageFromCGImage(new CGImage(2, 2, 8, nullptr)).isNull());
    EXPECT_TRUE(CreateQImageFromCGImage(new CGImage(2, 2, 8, new CGDataProvider(nullptr))).isNull());
    auto empty = std::make_shared<const std::vector<std::uint8_t>>();
    EXPECT_TRUE(CreateQImageFromCGImage(new CGImage(2, 2, 8, new CGDataProvider(empty))).isNull());
}

// Data that ends before the last row: no image rather than one whose missing rows show what
// its memory held before.
TEST(CreateQImageFromCGImage, ShortDataGivesNullImage)
{
    const std::vector<std::uint8_t> firstRowOnly = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 9, 10, 11};
    EXPECT_TRUE(CreateQImageFromCGImage(CreateCGImage(2, 2, 10, firstRowOnly)).isNull());
    const std::vector<std::uint8_t> lastRowWithoutPadding = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_FALSE(CreateQImageFromCGImage(CreateCGImage(2, 2, 10, lastRowWithoutPadding)).isNull())
        << "the last row needs no padding after it";
}

TEST(ConvertFromCFStringToUTF8StdString, CopiesUtf8)
{
    EXPECT_EQ(ConvertFromCFStringToUTF8StdString(nullptr), "");
    EXPECT_EQ(ConvertFromCFStringToUTF8StdString("Bürofenster"), "Bürofenster");
}

class WindowHelpers : public testing::Test
{
protected:
    void SetUp() override { Native::Services::SetWindowList(windows); }
    void TearDown() override { Native::Services::Reset(); }
    std::shared_ptr<Native::Testing::FakeWindowList> windows = std::make_shared<Native::Testing::FakeWindowList>();
};

TEST_F(WindowHelpers, PidsFrontToBackWithoutOwnProcess)
{
    const int own = getpid();
    windows->Add(1, CGRectMake(0, 0, 100, 100), own, "Lumetra");
    windows->Add(2, CGRectMake(0, 0, 100, 100), 500, "Editor");
    windows->Add(3, CGRectMake(200, 0, 100, 100), 600, "Viewer");
    windows->Add(4, CGRectMake(50, 50, 100, 100), 500, "Editor");
    EXPECT_EQ(GetPidsOfVisibleWindows(nullptr), (std::vector<int>{500, 600, 500}));
    EXPECT_EQ(GetPidsOfVisibleWindows(CGPoint{60, 60}), (std::vector<int>{500, 500}));
    EXPECT_EQ(GetPidsOfVisibleWindows(CGPoint{250, 10}), (std::vector<int>{600}));
    EXPECT_EQ(GetWindowQRect(4), QRect(50, 50, 100, 100));
    EXPECT_TRUE(WindowIDIsValid(3));
    windows->Remove(3);
    EXPECT_FALSE(WindowIDIsValid(3));
    EXPECT_EQ(GetWindowQRect(3), QRect(0, 0, 0, 0));
}

class ElementHelpers : public testing::Test
{
protected:
    void SetUp() override { Native::SetAccessibilityBackend(tree); }
    void TearDown() override { Native::SetAccessibilityBackend(nullptr); }
    std::shared_ptr<Native::Testing::FakeAccessibilityTree> tree = std::make_shared<Native::Testing::FakeAccessibilityTree>();
};

TEST_F(ElementHelpers, ParentsRolesAndCropping)
{
    const int app = tree->App(42);
    const int window = tree->Add(app, kAXWindowRole, "Doc", QRect(0, 0, 400, 300));
    const int scroll = tree->Add(window, kAXScrollAreaRole, "", QRect(10, 10, 200, 100));
    const int text = tree->Add(scroll, kAXTextAreaRole, "", QRect(10, 10, 200, 500));
    const int far = tree->Add(window, kAXImageRole, "", QRect(1000, 1000, 10, 10));
    {
        AXUIElementPtr element = tree->Handle(text);
        EXPECT_EQ(tree->NodeOf(FindParentWithOneOfRoles(element, {kAXTextAreaRole})), text);
        EXPECT_EQ(tree->NodeOf(FindParentWithOneOfRoles(element, {kAXWindowRole, kAXScrollAreaRole})), scroll);
        EXPECT_FALSE(FindParentWithOneOfRoles(element, {kAXButtonRole}));
        EXPECT_EQ(GetElementQRectCroppedByParents(element), QRect(10, 10, 200, 100));
        EXPECT_EQ(GetElementQRectCroppedByParents(tree->Handle(far)), QRect(1000, 1000, 10, 10));

        CFArrayPtr children;
        EXPECT_EQ(Korvel::Rv::AXUIElementCopyAttributeValues(tree->Handle(window), kAXChildrenAttribute, children),
                  kAXErrorSuccess);
        EXPECT_EQ(CFArrayGetCount(children.get()), 2);

        AXUIElementPtr hit;
        EXPECT_EQ(Korvel::Rv::AXUIElementCopyElementAtPosition(Native::Ax::AXUIElementCreateApplication(42), 20, 20, hit),
                  kAXErrorSuccess);
        EXPECT_EQ(tree->NodeOf(hit), text);
    }
    EXPECT_EQ(tree->LiveHandles(), 0);
}

// Another program's tree may answer parents in a ring, or an endless chain of new parents:
// every ancestor walk ends, and nothing is held afterwards.
TEST_F(ElementHelpers, AncestorWalksEndOnCyclesAndEndlessChains)
{
    const int app = tree->App(43);
    const int window = tree->Add(app, kAXWindowRole, "Doc", QRect(0, 0, 400, 300));
    const int group = tree->Add(window, "AXGroup", "", QRect(10, 10, 300, 200));
    const int button = tree->Add(group, kAXButtonRole, "", QRect(20, 20, 50, 20));
    tree->SetParent(window, button); // button -> group -> window -> button -> ...

    int chainEnd = tree->Add(app, "AXGroup", "", QRect(0, 0, 1000, 1000));
    for (int i = 0; i < 3 * Native::kMaxElementTreeDepth; ++i)
        chainEnd = tree->Add(chainEnd, "AXGroup", "", QRect(0, 0, 1000, 1000));
    {
        EXPECT_FALSE(FindParentWithOneOfRoles(tree->Handle(button), {kAXScrollAreaRole}));
        EXPECT_EQ(tree->NodeOf(FindParentWithOneOfRoles(tree->Handle(button), {kAXWindowRole})), window);
        EXPECT_EQ(GetElementQRectCroppedByParents(tree->Handle(button)), QRect(20, 20, 50, 20));
        // A chain deeper than any real widget tree is not followed to its top.
        EXPECT_FALSE(FindParentWithOneOfRoles(tree->Handle(chainEnd), {kAXApplicationRole}));
    }
    EXPECT_EQ(tree->LiveHandles(), 0);
}

TEST_F(ElementHelpers, MissingPositionLeavesZero)
{
    const int app = tree->App(7);
    const int node = tree->Add(app, kAXButtonRole, "", QRect(5, 6, 7, 8));
    tree->FailAttribute(node, kAXPositionAttribute);
    EXPECT_EQ(GetElementQRect(tree->Handle(node)), QRect(0, 0, 7, 8));
}

TEST(NullAccessibilityBackend, EveryHitTestFails)
{
    Native::SetAccessibilityBackend(nullptr);
    AXUIElementPtr hit;
    EXPECT_EQ(Korvel::Rv::AXUIElementCopyElementAtPosition(Native::Ax::AXUIElementCreateApplication(1), 1, 1, hit),
              kAXErrorCannotComplete);
    EXPECT_FALSE(hit);
}

TEST(DockGeometry, ComparesGeometryWithAvailableGeometry)
{
    using Native::FindDockArea;
    const QRect first(0, 0, 1280, 800);
    const QRect second(1280, 0, 1024, 768);
    auto area = FindDockArea({{first, first}, {second, QRect(1350, 0, 954, 768)}});
    EXPECT_EQ(area.screen, 1);
    EXPECT_EQ(area.edge, 1);
    EXPECT_EQ(area.size, QSize(70, 768));
    area = FindDockArea({{first, QRect(0, 0, 1280, 752)}});
    EXPECT_EQ(area.edge, 2);
    EXPECT_EQ(area.size, QSize(1280, 48));
    area = FindDockArea({{first, QRect(0, 0, 1200, 800)}});
    EXPECT_EQ(area.edge, 3);
    EXPECT_EQ(area.size, QSize(80, 800));
    area = FindDockArea({{first, QRect(0, 30, 1280, 770)}}); // a top panel only
    EXPECT_EQ(area.screen, -1);
    EXPECT_EQ(area.edge, 0);
}

TEST(CursorPositionProvider, ReadsThePointerService)
{
    auto pointer = std::make_shared<Native::Testing::FakePointer>();
    pointer->SetPosition(QPoint(-40, 2000));
    Native::Services::SetPointer(pointer);
    EXPECT_EQ(CursorPositionProvider().GetCursorPosition(), QPoint(-40, 2000));
    Native::Services::Reset();
}
