/*
 * Runs the loaded shape plug-in inside a host workspace on a real view and draws with pointer
 * strokes. Loaded must come first, because it registers the paint tools that UseTool looks up by
 * name. During a stroke the drawing tool asks for a shape over the event bus, ShapeSupplier
 * answers, and the finished shape ends up in the workspace's store, where the cases count and read
 * it. The registry is shared by the whole process, while each drawing case has its own workspace
 * and supplier.
 */
#include <PluginHostTesting/HostWorkspace.h>
#include <PluginHostTesting/PluginHost.h>

#include "ControlsSupport.h"
#include "ToolPointer.h"

#include <Korvel/VovudEro/VovudEroShape/DrawingToolShape.h>

#include <Korvel/VovudEro/IPaintToolsRegistrator.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/PluginNames.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::ToolPointer;
using PicKitUtilTesting::WaitFor;
using PluginHostTesting::HostWorkspace;
using PluginHostTesting::LoadedPlugin;
using PluginHostTesting::PluginHost;

namespace
{
// The host loads the shape plug-in once per process: its paint tools stay registered.
LoadedPlugin& Loaded()
{
    static LoadedPlugin loaded("PicKitShape", VovudEro::PluginNames::SHAPE);
    return loaded;
}

// Plays the shape tools panel on the event bus: hands the drawing tool a shape of this kind.
class ShapeSupplier : public QObject
{
    Q_OBJECT
public:
    explicit ShapeSupplier(PhotoCore::ShapeInfo shape)
        : shape(std::move(shape))
    {
        // The receiver is found by text: the leading 1 is what Qt's SLOT macro puts before a slot,
        // and the rest must match the slot's signature as declared. A renamed slot or another
        // spelling of its argument type still compiles but is no longer found at run time.
        Korvel::Util::ObjectsConnector::registerReceiver(
            VovudEro::PicKitShapes::IObjectsConnectorID::SHAPE_REQUEST_SETTINGS, this,
            "1OnRequestSettings(PhotoCore::ShapeInfo&)", false);
    }
    ~ShapeSupplier() override
    {
        // Uses the same id and signature as the registration. The supplier lives on a test's
        // stack, so a receiver left behind would point to a dead object in the next case.
        Korvel::Util::ObjectsConnector::unregisterReceiver(
            VovudEro::PicKitShapes::IObjectsConnectorID::SHAPE_REQUEST_SETTINGS, this,
            "1OnRequestSettings(PhotoCore::ShapeInfo&)");
    }

    // Counts how often the tool asked for a shape. It tells a stroke that began no shape from one
    // whose shape has not been stored yet.
    int requests = 0;

public slots:
    void OnRequestSettings(PhotoCore::ShapeInfo& request)
    {
        ++requests;
        // The answer goes back through the reference argument, which the asking side reads after
        // the call.
        request = PhotoCore::ShapeInfo(shape.GetImpl());
    }

private:
    PhotoCore::ShapeInfo shape;
};

PhotoCore::ShapeInfo Arrow()
{
    return PhotoCore::ShapeInfo(PhotoCore::ArrowInfo(PhotoCore::IToolsId::SHAPE_ARROW));
}

PhotoCore::ShapeInfo Frame()
{
    return PhotoCore::ShapeInfo(PhotoCore::RectangleInfo(PhotoCore::IToolsId::SHAPE_FRAME));
}

Korvel::Index StoredCount(HostWorkspace& workspace)
{
    // Counts shapes of all kinds, so an unexpected kind would show up too.
    return workspace.storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
}
}

TEST(ShapePluginEntry, RegistersOnceAndItsFactoryAddsTheFourCachedToolsOnlyOnce)
{
    LoadedPlugin& loaded = Loaded();
    EXPECT_EQ(loaded.host.calls, std::vector<std::string>{"PicKitShape"});
    ASSERT_TRUE(loaded.plugin);
    EXPECT_EQ(loaded.plugin->GetRefCount(), 1);

    // References to the process-wide registry, not copies: the size check after the refused second
    // plug-in reads the current state.
    const auto& modes = VovudEro::IPaintToolsRegistrator::s_paintModes;
    const auto& cached = VovudEro::IPaintToolsRegistrator::s_cachedPaintModes;
    const std::pair<std::string, PhotoCore::IToolsId::Value> tools[] = {
        {VovudEro::PaintTools::SHAPE_ARROW, PhotoCore::IToolsId::SHAPE_ARROW},
        {VovudEro::PaintTools::SHAPE_LINE, PhotoCore::IToolsId::SHAPE_LINE},
        {VovudEro::PaintTools::SHAPE_MARKER, PhotoCore::IToolsId::SHAPE_MARKER},
        {VovudEro::PaintTools::SHAPE_FRAME, PhotoCore::IToolsId::SHAPE_FRAME}};
    for (const auto& [name, id] : tools)
    {
        ASSERT_EQ(modes.count(name), 1u) << name;
        EXPECT_EQ(modes.at(name).toolId, id) << name;
        EXPECT_EQ(cached.count(name), 1u) << name;
        const auto settings = modes.at(name).settingsFactory();
        ASSERT_TRUE(settings) << name;
        EXPECT_EQ(settings->GetCurrentToolID(), PhotoCore::IToolsId::NONE) << name;
        EXPECT_EQ(settings->GetDrawingToolName(), "") << name;
    }
    // With the four names found above, a size of 4 means that nothing else was registered.
    EXPECT_EQ(modes.size(), 4u);

    std::vector<std::pair<int, QString>> items;
    for (const auto& item : loaded.plugin->GetItems())
        items.emplace_back(item.toolId, item.name);
    // The order is part of the expectation: the frame, 14, comes before the marker, 13.
    const std::vector<std::pair<int, QString>> expected{
        {11, "shapeArrow"}, {12, "shapeLine"}, {14, "shapeFrame"}, {13, "shapeMarker"}};
    EXPECT_EQ(items, expected);

    // A second plug-in in the same process: the registry refuses the first tool, nothing changes.
    try
    {
        loaded.host.CreatePlugin(VovudEro::PluginNames::SHAPE);
        FAIL() << "the second plug-in was created";
    }
    catch (const std::logic_error& error)
    {
        // rfind with position 0 can match at the start only, so a result of 0 means that the
        // message begins with this text. Whatever follows it is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Paint tool with name SHAPE_ARROW has been already registered! "
                                                  "Paint tool names must be unique.\n",
                                                  0),
                  0u)
            << error.what();
    }
    EXPECT_EQ(modes.size(), 4u);
    // The refused plug-in must not reach the host either, so the single call from the first load
    // remains.
    EXPECT_EQ(loaded.host.calls.size(), 1u);
}

// At a view scale of 2 the tool starts a shape only beyond 10 view pixels, 5 scene units; the
// pointer moves in whole view pixels, so the nearest drag beyond is 5.025 units long.
TEST(ShapePluginDrawing, AtViewScaleTwoFiveUnitsDrawNothingAndJustBeyondDraws)
{
    Loaded();
    HostWorkspace workspace(QSize(200, 200), 2.0);
    ShapeSupplier supplier(Arrow());
    workspace.UseTool(VovudEro::PaintTools::SHAPE_ARROW);
    ToolPointer pointer(workspace.view);
    ASSERT_TRUE(pointer.Available());
    auto& tool = dynamic_cast<VovudEro::VovudEroShape::DrawingToolShape&>(*workspace.tool);
    // The limit is fixed in view pixels, so it shrinks in scene units as the view grows: 10 / 2 =
    // 5.
    EXPECT_DOUBLE_EQ(tool.IgnoreArea(), 5.0);

    // Both later points are exactly 5 units from the press, (3, 4) and (5, 0), and the limit
    // itself does not count as beyond it.
    ASSERT_TRUE(pointer.Stroke({{50, 50}, {53, 54}, {55, 50}}));
    EXPECT_EQ(supplier.requests, 0);
    EXPECT_EQ(StoredCount(workspace), 0u);

    // The offset (5, 0.5) is 10 by 1 view pixels and about 5.025 units long.
    ASSERT_TRUE(pointer.Stroke({{50, 50}, {55, 50.5}}));
    EXPECT_EQ(supplier.requests, 1);
    // Polls for the result, so the shape need not be in the store by the time Stroke returns.
    ASSERT_TRUE(WaitFor([&] { return StoredCount(workspace) == 1; }));
}

namespace
{
struct DrawCase
{
    const char* name;
    bool frame;
    QPointF from;
    QPointF to;
    double length;  // line length, or the box's width and height
    // In degrees, growing clockwise on the screen because y points down: up is -90 and down is 90.
    // Compared for arrows only.
    double angle;
    // Fractions of the 400 x 400 picture. An arrow sits at its press point, (100, 300) giving
    // (0.25, 0.75); the dragged frame is expected at the middle of its drag, (200, 200) giving
    // (0.5, 0.5).
    QPointF position;
};
}

TEST(ShapePluginDrawing, ADragPlacesTheStoredShapeByTheDragLine)
{
    Loaded();
    const DrawCase cases[] = {
        {"arrow up", false, {100, 300}, {100, 100}, 0.5, -90, {0.25, 0.75}},
        {"arrow down", false, {100, 100}, {100, 300}, 0.5, 90, {0.25, 0.25}},
        {"arrow left", false, {300, 200}, {100, 200}, 0.5, 180, {0.75, 0.5}},
        {"frame", true, {300, 100}, {100, 300}, 0.5, 0, {0.5, 0.5}},
    };
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostWorkspace workspace(QSize(400, 400));
        ShapeSupplier supplier(c.frame ? Frame() : Arrow());
        workspace.UseTool(c.frame ? VovudEro::PaintTools::SHAPE_FRAME : VovudEro::PaintTools::SHAPE_ARROW);
        ToolPointer pointer(workspace.view);
        ASSERT_TRUE(pointer.Available());
        // Adds a move between press and release, so the final shape must follow the last point and
        // not the first move.
        const QPointF middle = (c.from + c.to) / 2;
        ASSERT_TRUE(pointer.Stroke({c.from, middle, c.to}));
        ASSERT_TRUE(WaitFor([&] { return StoredCount(workspace) == 1; }));
        // Moves after the release, without a new press, draw nothing more.
        ASSERT_TRUE(pointer.MoveTo({20, 20}));
        EXPECT_EQ(StoredCount(workspace), 1u);

        const PhotoCore::ShapeInfo stored = workspace.storage.Stored(0);
        const auto& position = stored->GetPosition();
        EXPECT_NEAR(position.GetX(), c.position.x(), 1e-9);
        EXPECT_NEAR(position.GetY(), c.position.y(), 1e-9);
        if (c.frame)
        {
            // The reference cast throws if the stored shape is of another kind, which fails the
            // case instead of comparing wrong fields.
            const auto& box =
                dynamic_cast<const PhotoCore::RectangleInfoDetailsBase::QuarterBox&>(stored->RenderingSettings());
            EXPECT_NEAR(box.width, c.length, 1e-9);
            EXPECT_NEAR(box.height, c.length, 1e-9);
        }
        else
        {
            const auto& line =
                dynamic_cast<const PhotoCore::LineInfoDetails::RenderingType&>(stored->RenderingSettings());
            EXPECT_NEAR(line.length, c.length, 1e-9);
            EXPECT_NEAR(position.GetAngle(), c.angle, 1e-9);
        }
    }
}

// A press whose 10-pixel circle touches a group starts no shape, even when the press itself hits
// nothing and the selection is dropped; a press on free space still draws.
TEST(ShapePluginDrawing, APressNearAGroupNeverDraws)
{
    Loaded();
    HostWorkspace workspace(QSize(400, 400));
    ShapeSupplier supplier(Arrow());
    workspace.UseTool(VovudEro::PaintTools::SHAPE_ARROW);
    ToolPointer pointer(workspace.view);
    ASSERT_TRUE(pointer.Available());
    ASSERT_TRUE(pointer.Stroke({{100, 300}, {100, 200}, {100, 100}}));
    ASSERT_TRUE(WaitFor([&] { return StoredCount(workspace) == 1; }));

    const int before = supplier.requests;
    // The arrow stands at x 100, so the press is 9 pixels from its axis, inside the circle of 10.
    // The long drag that follows would otherwise be enough to draw.
    ASSERT_TRUE(pointer.Stroke({{109, 200}, {180, 200}, {250, 200}}));
    // That nothing happens cannot be waited for, so events run for a while to give an unwanted
    // shape time to arrive.
    PicKitUtilTesting::RunEvents(50);
    EXPECT_EQ(supplier.requests, before);
    EXPECT_EQ(StoredCount(workspace), 1u);

    // 200 pixels from the first arrow, which shows that the tool still draws after the refused
    // press.
    ASSERT_TRUE(pointer.Stroke({{300, 300}, {300, 200}, {300, 100}}));
    EXPECT_TRUE(WaitFor([&] { return StoredCount(workspace) == 2; }));
}

#include "ShapePluginX11Test.moc"
