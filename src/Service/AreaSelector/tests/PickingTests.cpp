// Window and element picking over an in-memory window list and element tree: elements in
// windows, whole windows, system windows, overlaps, titles, the list of all areas and the
// snapshot.

#include "AreaSelector/SnapshotablePickingStrategy.h"

#include "Native/Privacy.h"
#include "Native/Services.h"
#include "Native/Testing/FakeAccessibilityTree.h"
#include "Native/Testing/FakeWindowList.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Native::Testing::FakeAccessibilityTree;
using Native::Testing::FakeWindowList;

constexpr int kEditorPid = 4242;

class PickingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Native::Services::SetWindowList(windows);
        Native::SetAccessibilityBackend(tree);
        Korvel::Util::SetPrivacyStatusForTests(static_cast<Korvel::Util::PrivacyType>(Native::kPrivacyAccessibility),
                                               static_cast<Korvel::Util::AccessStatus>(0));
        // Front to back: the editor (with a scroll area holding an image, and a button), then a
        // terminal partly behind it, then a window entirely behind the editor.
        windows->Add(10, CGRectMake(100, 100, 400, 300), kEditorPid, "Editor", "notes.txt");
        windows->Add(20, CGRectMake(450, 150, 300, 200), 777, "Term", "");
        windows->Add(30, CGRectMake(150, 150, 100, 100), 888, "", "Hidden one");
        const int app = tree->App(kEditorPid);
        window = tree->Add(app, kAXWindowRole, "notes.txt", QRect(100, 100, 400, 300));
        scroll = tree->Add(window, kAXScrollAreaRole, "Text", QRect(90, 120, 300, 200)); // reaches out of the window
        image = tree->Add(scroll, kAXImageRole, "Picture", QRect(120, 150, 50, 50));
        tree->Add(scroll, "AXGroup", "", QRect(200, 150, 50, 50));
        button = tree->Add(window, kAXButtonRole, "OK", QRect(420, 350, 60, 30));
    }

    void TearDown() override
    {
        Native::Services::Reset();
        Native::SetAccessibilityBackend(nullptr);
        Native::PrivacyStore::Instance().Reset();
    }

    static Area Screen(const QPoint& point)
    {
        const QScreen* screen = QGuiApplication::screenAt(point);
        return screen ? Area(screen->geometry(), screen->name()) : Area();
    }

    std::shared_ptr<FakeWindowList> windows = std::make_shared<FakeWindowList>();
    std::shared_ptr<FakeAccessibilityTree> tree = std::make_shared<FakeAccessibilityTree>();
    SnapshotablePickingStrategy picking;
    int window = 0;
    int scroll = 0;
    int image = 0;
    int button = 0;
};

TEST_F(PickingTest, ElementsInsideWindowsWithThePermission)
{
    // Inside the group within the scroll area: the scroll area, cropped by its window.
    EXPECT_EQ(picking.PickArea(QPoint(210, 160)), Area(QRect(100, 120, 290, 200), QStringLiteral("Text")));
    EXPECT_FALSE(picking.IsPickedAreaWindow());
    EXPECT_EQ(picking.GetPickedArea(), Area());
    // The image itself has a role.
    EXPECT_EQ(picking.PickArea(QPoint(130, 160)), Area(QRect(120, 150, 50, 50), QStringLiteral("Picture")));
    // A button has no such role among its ancestors: the window.
    EXPECT_EQ(picking.PickArea(QPoint(430, 360)), Area(QRect(100, 100, 400, 300), QStringLiteral("Editor - [notes.txt]")));
    EXPECT_TRUE(picking.IsPickedAreaWindow());
    EXPECT_EQ(tree->LiveHandles(), 0);
}

TEST_F(PickingTest, WholeWindowsInWindowsOnlyModeOrWithoutThePermission)
{
    const Area editor(QRect(100, 100, 400, 300), QStringLiteral("Editor - [notes.txt]"));
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    EXPECT_EQ(picking.PickArea(QPoint(210, 160)), editor);
    EXPECT_TRUE(picking.IsPickedAreaWindow());
    EXPECT_EQ(picking.GetPickedArea(), editor);

    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsAndPanes; });
    Korvel::Util::SetPrivacyStatusForTests(static_cast<Korvel::Util::PrivacyType>(Native::kPrivacyAccessibility),
                                           static_cast<Korvel::Util::AccessStatus>(1));
    EXPECT_EQ(picking.PickArea(QPoint(210, 160)), editor);
}

TEST_F(PickingTest, FrontMostWindowWinsAndTitlesAreFormatted)
{
    // (480, 200) lies in the editor and the terminal: the editor is in front; its edge counts.
    EXPECT_EQ(picking.PickArea(QPoint(499, 200)).title, QStringLiteral("Editor - [notes.txt]"));
    EXPECT_EQ(picking.PickArea(QPoint(500, 200)), Area(QRect(450, 150, 300, 200), QStringLiteral("Term")));
    windows->Clear();
    windows->Add(40, CGRectMake(10, 10, 50, 50), 999, "", "Only a name");
    EXPECT_EQ(picking.PickArea(QPoint(20, 20)).title, QStringLiteral("Only a name"));
}

// A dialog of the editor over the editor's scroll area: its element, or the dialog itself,
// never the scroll area behind it, whichever order the program lists its windows in.
TEST_F(PickingTest, ElementsComeFromTheProgramsWindowInFront)
{
    windows->Clear();
    windows->Add(11, CGRectMake(150, 140, 200, 150), kEditorPid, "Editor", "Find");
    windows->Add(10, CGRectMake(100, 100, 400, 300), kEditorPid, "Editor", "notes.txt");
    const int dialog = tree->Add(tree->App(kEditorPid), kAXWindowRole, "Find", QRect(150, 140, 200, 150));
    tree->Add(dialog, kAXImageRole, "Glass", QRect(160, 150, 40, 40));
    EXPECT_EQ(picking.PickArea(QPoint(170, 160)), Area(QRect(160, 150, 40, 40), QStringLiteral("Glass")));
    EXPECT_EQ(picking.PickArea(QPoint(300, 250)), Area(QRect(150, 140, 200, 150), QStringLiteral("Editor - [Find]")));
    EXPECT_TRUE(picking.IsPickedAreaWindow());
    // Beside the dialog the editor's own scroll area.
    EXPECT_EQ(picking.PickArea(QPoint(120, 300)).title, QStringLiteral("Text"));
    EXPECT_EQ(tree->LiveHandles(), 0);
}

TEST_F(PickingTest, OwnAndSystemWindowsAreNeverPicked)
{
    windows->Clear();
    const int own = static_cast<int>(QCoreApplication::applicationPid());
    windows->Add(1, CGRectMake(0, 0, 300, 300), own, "Lumetra", "overlay");
    windows->Add(2, CGRectMake(0, 0, 300, 40), 11, "Dock", "panel");
    windows->Add(3, CGRectMake(0, 0, 300, 300), 12, "Window Server", "popup");
    windows->Add(4, CGRectMake(0, 0, 800, 600), 13, "Finder", "");
    EXPECT_EQ(picking.PickArea(QPoint(20, 20)), Screen(QPoint(20, 20)));
    EXPECT_FALSE(picking.IsPickedAreaWindow());
    windows->Add(5, CGRectMake(0, 0, 800, 600), 14, "Finder", "Documents");
    EXPECT_EQ(picking.PickArea(QPoint(20, 20)).title, QStringLiteral("Finder - [Documents]"));
}

TEST_F(PickingTest, AWindowClosedSinceThePickGivesTheNullArea)
{
    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    picking.PickArea(QPoint(600, 200));
    windows->Remove(20);
    windows->Add(20, CGRectMake(460, 160, 300, 200), 777, "Term", "moved");
    EXPECT_EQ(picking.GetPickedArea(), Area(QRect(460, 160, 300, 200), QStringLiteral("Term - [moved]")));
    windows->Remove(20);
    EXPECT_EQ(picking.GetPickedArea(), Area());
    EXPECT_TRUE(picking.IsPickedAreaWindow());
}

TEST_F(PickingTest, AllAreasListVisibleElementsThenWindowsThenScreens)
{
    std::vector<Area> all = picking.GetAllAreas();
    const std::vector<Area> screens = picking.GetAllScreenAreas();
    ASSERT_GE(all.size(), screens.size() + 3);
    EXPECT_TRUE(std::equal(screens.begin(), screens.end(), all.end() - screens.size()));
    all.resize(all.size() - screens.size());
    const std::vector<Area> expected = {Area(QRect(120, 150, 50, 50), QStringLiteral("Picture")),
                                        Area(QRect(100, 120, 290, 200), QStringLiteral("Text")),
                                        Area(QRect(100, 100, 400, 300), QStringLiteral("Editor - [notes.txt]")),
                                        Area(QRect(450, 150, 300, 200), QStringLiteral("Term"))};
    EXPECT_EQ(all, expected); // the window behind the editor is hidden

    picking.SetPickingModeGetter([] { return PickingStrategy::WindowsOnly; });
    all = picking.GetAllAreas();
    EXPECT_EQ(all.size(), 3 + screens.size());
    EXPECT_EQ(all[2].title, QStringLiteral("Hidden one"));
    EXPECT_EQ(tree->LiveHandles(), 0);
}

// Under a window manager a window's bounds are its frame, a title bar and borders around the
// program's window element (or, with client-side decorations, the window without its shadow
// around an element with the shadow): the elements are listed all the same, each window's
// from its own element.
TEST_F(PickingTest, AllAreasListTheElementsOfFramedWindows)
{
    windows->Clear();
    windows->Add(11, CGRectMake(146, 116, 208, 178), kEditorPid, "Editor", "Find"); // around 150,140 200x150
    windows->Add(10, CGRectMake(96, 76, 408, 328), kEditorPid, "Editor", "notes.txt"); // around 100,100 400x300
    windows->Add(20, CGRectMake(450, 150, 300, 200), 777, "Term", "");
    const int dialog = tree->Add(tree->App(kEditorPid), kAXWindowRole, "Find", QRect(150, 140, 200, 150));
    tree->Add(dialog, kAXImageRole, "Glass", QRect(160, 150, 40, 40));

    std::vector<Area> all = picking.GetAllAreas();
    all.resize(all.size() - picking.GetAllScreenAreas().size());
    const std::vector<Area> expected = {Area(QRect(160, 150, 40, 40), QStringLiteral("Glass")),
                                        Area(QRect(146, 116, 208, 178), QStringLiteral("Editor - [Find]")),
                                        Area(QRect(120, 150, 50, 50), QStringLiteral("Picture")),
                                        Area(QRect(100, 120, 290, 200), QStringLiteral("Text")),
                                        Area(QRect(96, 76, 408, 328), QStringLiteral("Editor - [notes.txt]")),
                                        Area(QRect(450, 150, 300, 200), QStringLiteral("Term"))};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(tree->LiveHandles(), 0);
}

// A window without an owner's process id (no _NET_WM_PID) has no program to ask: it is
// picked and listed whole, and the accessibility backend is never asked about process 0.
TEST_F(PickingTest, AWindowOfNoKnownProcessIsNeverAskedAbout)
{
    windows->Clear();
    windows->Add(50, CGRectMake(600, 400, 200, 150), 0, "", "No owner");
    const int nobody = tree->Add(tree->App(0), kAXWindowRole, "No owner", QRect(600, 400, 200, 150));
    tree->Add(nobody, kAXImageRole, "Somebody's", QRect(610, 410, 50, 50));
    EXPECT_EQ(picking.PickArea(QPoint(620, 420)), Area(QRect(600, 400, 200, 150), QStringLiteral("No owner")));
    EXPECT_TRUE(picking.IsPickedAreaWindow());
    std::vector<Area> all = picking.GetAllAreas();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), Area(QRect(600, 400, 200, 150), QStringLiteral("No owner")));
    EXPECT_EQ(tree->LiveHandles(), 0);
}

// A program whose tree answers with cycles (a child that is its own ancestor, a parent that is
// its own descendant) neither hangs the pick nor overflows the walk over all areas.
TEST_F(PickingTest, TreesThatCycleAreWalkedOnce)
{
    tree->Link(image, window);
    tree->SetParent(window, button);
    EXPECT_EQ(picking.PickArea(QPoint(430, 360)), Area(QRect(100, 100, 400, 300), QStringLiteral("Editor - [notes.txt]")));
    std::vector<Area> all = picking.GetAllAreas();
    all.resize(4);
    EXPECT_EQ(all, (std::vector<Area>{Area(QRect(120, 150, 50, 50), QStringLiteral("Picture")),
                                      Area(QRect(100, 120, 290, 200), QStringLiteral("Text")),
                                      Area(QRect(100, 100, 400, 300), QStringLiteral("Editor - [notes.txt]")),
                                      Area(QRect(450, 150, 300, 200), QStringLiteral("Term"))}));
    EXPECT_EQ(tree->LiveHandles(), 0);
}

TEST_F(PickingTest, SnapshotFreezesWhatIsPicked)
{
    picking.TakeSnapshot();
    EXPECT_TRUE(picking.HasSnapshot());
    windows->Clear();
    EXPECT_EQ(picking.PickArea(QPoint(210, 160)).title, QStringLiteral("Text"));
    EXPECT_EQ(picking.PickArea(QPoint(600, 200)).title, QStringLiteral("Term"));
    EXPECT_FALSE(picking.IsPickedAreaWindow());
    EXPECT_EQ(picking.GetPickedArea(), Area());
    EXPECT_EQ(picking.PickArea(QPoint(-5000, -5000)), Area());
    picking.DeleteSnapshot();
    EXPECT_FALSE(picking.HasSnapshot());
    EXPECT_EQ(picking.PickArea(QPoint(210, 160)), Screen(QPoint(210, 160)));
}
}
