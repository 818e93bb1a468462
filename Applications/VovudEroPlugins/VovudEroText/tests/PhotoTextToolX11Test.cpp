/*
 * Drives the photo editor's text tool with real mouse and key input on an X server. The fixture
 * stores one text shape, then creates the tool and gives it to the view, which makes the tool
 * build a TextGroupItem on the scene; the tests find that box there and act on it. Input reaches
 * the program through the X server, so the helpers run the event loop before a result is checked.
 */
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "PinnedFont.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/VovudEroText/DrawingToolText.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QTest>
#include <QTextCursor>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolWorkspace;
using VovudEro::VovudEroText::DrawingToolText;
using VovudEro::VovudEroText::TextGroupItem;

const Conf::FrameInfo PICTURE{400, 300, 1, 1};

// Runs events in rounds of up to 10 ms until the condition holds or the time is up. The condition
// is evaluated once more at the end, so the result describes the state at return.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void RunEvents(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

// The photo editor's text tool on a workspace over the undo storage, with one stored text.
class PhotoTextTool : public testing::Test
{
protected:
    void SetUp() override
    {
        // The font is registered before the shape is stored and its box built, so that the box is
        // measured with it.
        ASSERT_GE(PinnedFont::Register(), 0);
        storage.AddPicture(PICTURE.width, PICTURE.height);
        PhotoCore::TextInfo text(PhotoCore::IToolsId::TEXT);
        text.Settings().text = "Nudge me";
        text.Settings().font = "DejaVu Sans";
        text.Settings().fontSize = 20;
        storage.undo->SetShape(PhotoCore::ShapeInfo(text), nullptr);

        scene.setSceneRect(0, 0, PICTURE.width, PICTURE.height);
        PicKitUtilTesting::ShowPlainView(view, QSize(PICTURE.width, PICTURE.height));
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        tool = DrawingToolText::Create(view, drawer);
        view.SetTool(tool.get());
        ASSERT_TRUE(WaitFor([&] { return Box() != nullptr; }));
    }

    // The view was given a raw pointer, and the tool member is destroyed before the view, so the
    // view must let go of it first.
    void TearDown() override { view.SetTool(nullptr); }

    // Null until the tool has built its box, which SetUp relies on for its wait.
    TextGroupItem* Box() const
    {
        for (QGraphicsItem* item : scene.items())
            if (auto* group = dynamic_cast<TextGroupItem*>(item))
                return group;
        return nullptr;
    }

    QPoint Global(QPointF scenePoint) const { return view.viewport()->mapToGlobal(view.mapFromScene(scenePoint)); }

    void Tap(std::uint32_t key)
    {
        input.PressKeys({key});
        RunEvents(100);
    }

    Storage storage;
    boost::intrusive_ptr<TestDrawer> drawer = TestDrawer::Create(storage.undo);
    QGraphicsScene scene;
    ToolWorkspace view{&scene, *drawer};
    std::shared_ptr<VovudEro::IDrawingTool> tool;
    Lumetra::Testing::UserInput input;
};

TEST_F(PhotoTextTool, ArrowKeysNudgeTheSelectedBoxExceptWhileItsTextIsEdited)
{
    TextGroupItem& box = *Box();
    input.Click(Global(box.TextItem().mapToScene(box.TextItem().boundingRect().center())));
    ASSERT_TRUE(WaitFor([&] { return box.IsEnabled(); }));
    const QPointF start = box.pos();

    Tap(XK_Right);
    EXPECT_EQ(box.pos(), start + QPointF(1, 0));

    box.TextItem().SetEditable(true);
    ASSERT_TRUE(WaitFor([&] { return box.TextItem().hasFocus(); }));
    QTextCursor cursor = box.TextItem().textCursor();
    // From position 3, two presses of Left lead to 1. The caret takes the keys and the box stays
    // where it was.
    cursor.setPosition(3);
    box.TextItem().setTextCursor(cursor);
    Tap(XK_Left);
    Tap(XK_Left);
    EXPECT_EQ(box.pos(), start + QPointF(1, 0));
    EXPECT_EQ(box.TextItem().textCursor().position(), 1);

    box.TextItem().SetEditable(false);
    // Ending the edit does not by itself bring the keys back to the tool here, so the focus is put
    // on the view before the next arrow key.
    view.setFocus();
    Tap(XK_Down);
    EXPECT_EQ(box.pos(), start + QPointF(1, 1));
}

TEST_F(PhotoTextTool, BuildsBoxesForTextShapesOnly)
{
    // The rectangle carries the text tool's id, so it is the kind of shape, not the id, that makes
    // CreateItem return null.
    PhotoCore::RectangleInfo frame(PhotoCore::IToolsId::TEXT);
    struct Probe : DrawingToolText
    {
        using DrawingToolText::CreateItem;
        using DrawingToolText::DrawingToolText;
    };
    Probe probe(view, drawer);
    EXPECT_EQ(probe.CreateItem(PhotoCore::ShapeInfo(frame)), nullptr);
    VovudEro::IShapeGroup* text = probe.CreateItem(storage.Stored(0));
    ASSERT_NE(dynamic_cast<TextGroupItem*>(text), nullptr);
    // The test owns the box that CreateItem returned and deletes it through its graphics item.
    delete text->GetItemGroup();
}
}
