// The magnetic lasso on an 800 x 600 light picture with a dark square, drawn with real pointer
// and key input over the photo core's undo storage; effects run through the media core.

#include "ControlsSupport.h"
#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolPointer.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/GreyRegionItem.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/DrawingToolLassoMagnetic.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoInfoToolTipWidget.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Testing/LogCapture.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QGraphicsScene>
#include <QMenu>
#include <QTimer>
#include <QScrollBar>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using Korvel::Testing::LogCapture;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::RunTestInSecondProcess;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::TestDrawer;
using PicKitUtilTesting::ToolPointer;
using PicKitUtilTesting::ToolWorkspace;
using PicKitUtilTesting::WaitFor;
using Tool = VovudEro::DrawingToolLassoMagnetic;
using LassoShape = PhotoCore::LassoInfo;

namespace
{
const QRect SQUARE(300, 200, 200, 200); // the dark square: pixels 300 .. 499, 200 .. 399

// The test drawer running effects through the media core, as the photo core does, and counting
// the shapes stored through it.
class EffectDrawer : public TestDrawer
{
public:
    using TestDrawer::TestDrawer;
    using TestDrawer::ApplyEffect;

    ShapeList ApplyEffect(IDataVideoList& frames, PhotoCore::SettingsCore& core, ApplyEffectMode) override
    {
        if (noEffects)
            throw std::runtime_error("effects are unavailable");
        auto factory = Korvel::Core::CoreManager::Instance().GetEffectFactory();
        for (const auto& effect : core.effects.EffectsConst())
        {
            auto running = factory->CreateOneInputEffectVideo(effect->GetEffectSettings().GetClassId(),
                                                              Korvel::Proc::ImplNames::DEFAULT);
            running->SetSettings(effect->GetEffectSettings());
            running->Process(frames.front());
        }
        return {};
    }
    void SetShape(const PhotoCore::ShapeInfo& shape, const FramePtr& frame) override
    {
        ++stored;
        TestDrawer::SetShape(shape, frame);
    }

    int stored = 0;
    bool noEffects = false;
};

void StartMediaCore()
{
    static const bool started = [] {
        Korvel::Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Korvel::Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)started;
}

// The selection as the store holds it.
std::vector<PhotoCore::LassoInfoDetails::Lasso> StoredLassos(const TestDrawer& drawer)
{
    const auto shapes = drawer.GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO);
    if (shapes.empty())
        return {};
    return dynamic_cast<const LassoShape&>(shapes.front().GetImpl()).Settings().lassos;
}

// How far a pixel lies from the square's edge (the line between its outer and inner pixels).
double DistanceToEdge(QPoint p)
{
    const double x = p.x() + 0.5, y = p.y() + 0.5;
    const double left = SQUARE.left(), right = SQUARE.right() + 1.0, top = SQUARE.top(), bottom = SQUARE.bottom() + 1.0;
    const double dx = std::max({left - x, 0.0, x - right}), dy = std::max({top - y, 0.0, y - bottom});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    return std::min({x - left, right - x, y - top, bottom - y});
}

class MagneticLasso : public ::testing::Test
{
protected:
    MagneticLasso()
        : drawer(new EffectDrawer(storage.undo))
        , view(&scene, *drawer)
        , pointer(view)
    {
        StartMediaCore();
        AddPicture();
        scene.setSceneRect(0, 0, 800, 600);
        PicKitUtilTesting::ShowPlainView(view, QSize(800, 600));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_TRUE(pointer.Available());
        RunEvents(100);
    }
    ~MagneticLasso() override { view.SetTool(nullptr); }

    void AddPicture()
    {
        using PhotoCore::Blender::IBlender;
        const auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{800, 600, 1, 1});
        for (std::uint32_t y = 0; y < 600; ++y)
            for (std::uint32_t x = 0; x < 800; ++x)
            {
                const std::uint8_t value = SQUARE.contains(int(x), int(y)) ? 30 : 220;
                std::uint8_t* pixel = frame->GetPlane(0).GetOffsetPtr(x, y);
                pixel[0] = pixel[1] = pixel[2] = value;
                pixel[3] = 255;
            }
        storage.undo->Add(PhotoCore::SettingsCore(), frame, nullptr,
                          PhotoCore::MaskInfo(Korvel::Proc::CropInfo{0, 800, 0, 600},
                                              PhotoCore::MaskInfo::MaskInfoEx(IBlender::Initializer(
                                                  IBlender::Initializer::MASK_TYPE_PALETTE, Korvel::Proc::Color::Black(0)))));
    }

    Tool& StartTool()
    {
        tool = std::make_unique<Tool>(view, drawer);
        view.SetTool(tool.get());
        RunEvents(50);
        return *tool;
    }

    // Moves in steps of at most 6 scene pixels through the points.
    bool Trace(std::initializer_list<QPoint> points)
    {
        QPoint at = points.begin()->x() < 0 ? QPoint() : *points.begin();
        bool ok = pointer.MoveTo(at);
        for (auto next = points.begin() + 1; ok && next != points.end(); ++next)
        {
            const QPoint from = at;
            const int steps = std::max(1, int(std::ceil(QLineF(from, *next).length() / 6.0)));
            for (int i = 1; ok && i <= steps; ++i)
                ok = pointer.MoveTo(QPointF(from) + QPointF(*next - from) * (double(i) / steps));
            at = *next;
        }
        return ok;
    }

    // Clicks just outside the square's top-left corner and goes round it 5 pixels outside.
    bool GoRoundTheSquare()
    {
        return pointer.Click({299, 199}) && Trace({{299, 199}, {505, 195}, {505, 405}, {295, 405}, {295, 235}});
    }

    void PressKey(unsigned int keysym)
    {
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        Lumetra::Testing::UserInput keys;
        keys.PressKeys({keysym});
        RunEvents(100);
    }

    VovudEro::GreyRegionItem* GreyRegion() const
    {
        for (QGraphicsItem* item : scene.items())
            if (auto* region = dynamic_cast<VovudEro::GreyRegionItem*>(item))
                return region;
        return nullptr;
    }

    Storage storage;
    boost::intrusive_ptr<EffectDrawer> drawer;
    QGraphicsScene scene;
    ToolWorkspace view;
    ToolPointer pointer;
    std::unique_ptr<Tool> tool;
};
}

TEST_F(MagneticLasso, OutlineFollowsTheSquareAndClosesOnTheStartCircle)
{
    Tool& lasso = StartTool();
    ASSERT_TRUE(lasso.HasWorkFrame());
    EXPECT_FALSE(lasso.HasAlphaMask()) << "an opaque picture";
    ASSERT_TRUE(GoRoundTheSquare());
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_PAINTING);
    EXPECT_EQ(drawer->stored, 0) << "an outline being drawn is not stored";
    ASSERT_TRUE(Trace({{295, 235}, {299, 214}, {299, 208}}));
    ASSERT_TRUE(WaitFor([&] { return lasso.GetMode() == Tool::MODE_IDLE; })) << "closed without a click";
    EXPECT_EQ(drawer->stored, 1);
    const auto lassos = StoredLassos(*drawer);
    ASSERT_EQ(lassos.size(), 1u);
    EXPECT_GT(lassos[0].points.size(), 30u);
    for (const auto& point : lassos[0].points)
        EXPECT_LE(DistanceToEdge(QPoint(point.x, point.y)), 1.0) << point.x << ", " << point.y;
    ASSERT_TRUE(GreyRegion());
    EXPECT_TRUE(GreyRegion()->isVisible());
}

// The tool's own pointer picture, not the plain lasso's, while idle and while drawing.
TEST_F(MagneticLasso, ShowsTheMagneticLassoCursor)
{
    const QImage magnetic = QImage(":/PicKitUtil/Cursors/lassoMagnetic.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(magnetic.isNull());
    ASSERT_NE(magnetic, QImage(":/PicKitUtil/Cursors/lasso.png").convertToFormat(QImage::Format_ARGB32));
    Tool& lasso = StartTool();
    ASSERT_TRUE(pointer.MoveTo({100, 100}));
    for (const bool drawing : {false, true})
    {
        SCOPED_TRACE(drawing);
        if (drawing)
        {
            ASSERT_TRUE(pointer.Click({100, 100}));
            ASSERT_TRUE(Trace({{100, 100}, {160, 110}}));
            ASSERT_EQ(lasso.GetMode(), Tool::MODE_PAINTING);
        }
        lasso.updateCursor();
        const QCursor cursor = view.viewport()->cursor();
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), magnetic);
        EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    }
}

// A new point comes once the cursor is 20 view pixels from the last one: 20 picture pixels at
// 100 %, 10 at 200 %.
TEST_F(MagneticLasso, TheStepIsTwentyViewPixels)
{
    Tool& lasso = StartTool();
    struct Row
    {
        double scale;
        int move;
        int points;
    };
    for (const Row& row : {Row{1.0, 11, 1}, Row{1.0, 21, 2}, Row{2.0, 11, 2}, Row{2.0, 8, 1}})
    {
        view.SetScale(row.scale);
        RunEvents(50);
        ASSERT_TRUE(pointer.Click({100, 100}));
        ASSERT_TRUE(pointer.MoveTo({100.0 + row.move, 100}));
        ASSERT_TRUE(lasso.CurrentPolygon());
        EXPECT_EQ(lasso.CurrentPolygon()->GetCount(), row.points) << row.scale << " " << row.move;
        lasso.HandleAction(Tool::DeletePolygon);
        EXPECT_TRUE(lasso.Polygons().empty());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    EXPECT_EQ(drawer->stored, 0);
}

// Undo and redo rebuild the outlines from the store without storing them again; a stored
// selection of another tool is not the lasso's; a stored current outline outside the list means
// the last outline and its last point.
TEST_F(MagneticLasso, RestoresFromTheStore)
{
    auto lassoOf = [](QRect box, bool minus) {
        PhotoCore::LassoInfoDetails::Lasso lasso;
        for (const QPoint& p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
            lasso.points.emplace_back(p.x(), p.y(), true);
        lasso.isMinus = minus;
        return lasso;
    };
    LassoShape shape(PhotoCore::IToolsId::BACKGROUND_ERASE);
    shape.Settings().lassos = {lassoOf(QRect(10, 10, 100, 100), false), lassoOf(QRect(40, 40, 20, 20), true)};
    shape.Settings().activeLasso = -1;
    shape.Settings().activePoint = -1;
    storage.undo->SetShape(PhotoCore::ShapeInfo(shape), nullptr);

    Tool& lasso = StartTool();
    ASSERT_TRUE(WaitFor([&] { return lasso.Polygons().size() == 2u; })) << "replayed on construction";
    EXPECT_EQ(lasso.CurrentPolygon().data(), lasso.Polygons().back().data());
    EXPECT_EQ(lasso.CurrentPointIndex(), 3);
    EXPECT_TRUE(lasso.Polygons()[1]->isMinus());

    auto second = drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO).front();
    auto next = dynamic_cast<LassoShape&>(*second->Clone());
    next.Settings().lassos.push_back(lassoOf(QRect(300, 300, 50, 50), false));
    next.Settings().activeLasso = 7;
    storage.undo->SetShape(PhotoCore::ShapeInfo(next), nullptr);
    ASSERT_TRUE(WaitFor([&] { return lasso.Polygons().size() == 3u; }));
    EXPECT_EQ(lasso.CurrentPolygon().data(), lasso.Polygons().back().data());

    storage.undo->Undo();
    ASSERT_TRUE(WaitFor([&] { return lasso.Polygons().size() == 2u; }));
    storage.undo->Redo();
    ASSERT_TRUE(WaitFor([&] { return lasso.Polygons().size() == 3u; }));

    LassoShape foreign(PhotoCore::IToolsId::Value(3));
    foreign.Settings().lassos = {lassoOf(QRect(500, 100, 50, 50), false)};
    storage.undo->SetShape(PhotoCore::ShapeInfo(foreign), nullptr);
    RunEvents(200);
    EXPECT_EQ(lasso.Polygons().size(), 3u) << "another tool's lasso is ignored";
    EXPECT_EQ(drawer->stored, 0) << "rebuilding stores nothing";
}

TEST_F(MagneticLasso, KeysAndMenuEndOrCorrectTheOutline)
{
    Tool& lasso = StartTool();
    // Escape while drawing drops the outline and stores nothing.
    ASSERT_TRUE(GoRoundTheSquare());
    PressKey(XK_Escape);
    EXPECT_TRUE(lasso.Polygons().empty());
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_IDLE);
    EXPECT_EQ(drawer->stored, 0);

    // Backspace deletes the last point and puts the pointer on the one before.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(GoRoundTheSquare());
    const int before = lasso.CurrentPolygon()->GetCount();
    PressKey(XK_BackSpace);
    ASSERT_EQ(lasso.CurrentPolygon()->GetCount(), before - 1);
    const QPoint last = lasso.CurrentPolygon()->back().position;
    EXPECT_TRUE(WaitFor([&] { return QCursor::pos() == pointer.Root(last); }));

    // Return closes it: one stored step.
    PressKey(XK_Return);
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_IDLE);
    ASSERT_EQ(lasso.Polygons().size(), 1u);
    EXPECT_EQ(drawer->stored, 1);

    // A press a few pixels from the middle of the top edge inserts an anchor there.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const int anchors = lasso.Polygons()[0]->CountButtons();
    ASSERT_TRUE(pointer.MoveTo({400, 196}));
    ASSERT_TRUE(pointer.Press());
    EXPECT_EQ(lasso.Polygons()[0]->CountButtons(), anchors + 1);
    ASSERT_TRUE(pointer.Release());
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_IDLE);

    // Lasso-minus while drawing drops the outline; the next one cuts out.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(pointer.Click({350, 250}));
    ASSERT_TRUE(Trace({{350, 250}, {450, 250}, {450, 350}, {350, 350}}));
    lasso.OnSetLassoMinus(true);
    EXPECT_EQ(lasso.Polygons().size(), 1u);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(pointer.Click({350, 250}));
    ASSERT_TRUE(Trace({{350, 250}, {450, 250}, {450, 350}, {350, 350}}));
    ASSERT_TRUE(lasso.CurrentPolygon());
    EXPECT_TRUE(lasso.CurrentPolygon()->isMinus());
    lasso.HandleAction(Tool::CloseOutline);
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_IDLE);
    const auto lassos = StoredLassos(*drawer);
    ASSERT_EQ(lassos.size(), 2u) << "the square with a hole";
    EXPECT_NE(lassos[0].isMinus, lassos[1].isMinus);

    // Three points or fewer: the outline goes, nothing more is stored.
    const int stored = drawer->stored;
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(pointer.Click({100, 500}));
    ASSERT_TRUE(Trace({{100, 500}, {130, 500}}));
    lasso.HandleAction(Tool::CloseOutline);
    EXPECT_EQ(lasso.Polygons().size(), 2u);
    EXPECT_EQ(drawer->stored, stored);
}

// While drawing, the pointer 3 pixels above the viewport's bottom scrolls by 3 every 50 ms; the
// bar's own single step is kept.
TEST_F(MagneticLasso, ScrollsAtTheBottomEdge)
{
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setGeometry(0, 0, 800, 300);
    RunEvents(100);
    Tool& lasso = StartTool();
    QScrollBar* bar = view.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int singleStep = bar->singleStep();
    ASSERT_TRUE(pointer.Click({100, 100}));
    const QPoint bottom = view.viewport()->mapToGlobal(QPoint(100, view.viewport()->height() - 3));
    PicKitUtilTesting::XInput input;
    input.MovePointer(bottom.x(), bottom.y());
    ASSERT_TRUE(WaitFor([&] { return bar->value() >= 9; }));
    EXPECT_EQ(bar->value() % 3, 0);
    EXPECT_EQ(bar->singleStep(), singleStep);
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_PAINTING);
    const int scrolled = bar->value();
    RunEvents(300);
    EXPECT_GT(bar->value(), scrolled);
    EXPECT_LE(bar->value(), scrolled + 3 * (300 / 50 + 4)) << "about one step every 50 ms";
}

// A refused store is logged and the outlines show what the store holds; after the workspace
// reset, timers, zoom messages and pointer moves find nothing to act on.
TEST_F(MagneticLasso, SurvivesStoreFailuresAndTheWorkspaceReset)
{
    Tool& lasso = StartTool();
    drawer->refuseShapes = true;
    {
        const LogCapture log;
        ASSERT_TRUE(GoRoundTheSquare());
        lasso.HandleAction(Tool::CloseOutline);
        EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);
    }
    EXPECT_TRUE(lasso.Polygons().empty()) << "the store holds no selection";
    drawer->refuseShapes = false;

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(GoRoundTheSquare());
    ASSERT_TRUE(Trace({{295, 235}, {299, 214}})); // the start circle pulses
    lasso.OnResetWorkspaceController();
    EXPECT_FALSE(GreyRegion());
    lasso.OnUpdateButtonsPosition();
    ASSERT_TRUE(Trace({{299, 214}, {320, 260}, {330, 300}}));
    RunEvents(200);
    EXPECT_EQ(lasso.GetMode(), Tool::MODE_IDLE);
}

// Without effects there is no work frame: one error, and points follow the cursor.
TEST_F(MagneticLasso, WithoutAWorkFrameThePointsFollowTheCursor)
{
    drawer->noEffects = true;
    const LogCapture log;
    Tool& lasso = StartTool();
    EXPECT_FALSE(lasso.HasWorkFrame());
    ASSERT_TRUE(pointer.Click({100, 100}));
    ASSERT_TRUE(pointer.MoveTo({130, 100}));
    ASSERT_TRUE(lasso.CurrentPolygon());
    EXPECT_EQ(lasso.CurrentPolygon()->back().position, QPoint(130, 100));
    storage.undo->Undo(); // a frame event builds the frames again
    RunEvents(100);
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u) << "logged once";
}

// The hint comes up once, at the view's bottom right, when the first outline is drawn, leaves
// after 7 s and stays away from then on, also in a second process on the same settings.
TEST_F(MagneticLasso, TheHintShowsOnceAndNeverInASecondProcess)
{
    constexpr const char* SecondProcess = "PICKIT_LASSO_HINT_SECOND_PROCESS";
    const std::string key = "Korvel::VovudEro::LassoInfoToolTipWidget_lassoInfoTipDontShowAnymoreValue";
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    ASSERT_TRUE(store);
    const bool second = std::getenv(SecondProcess) != nullptr;
    if (second)
        ASSERT_TRUE(store->GetBool(key, false)) << "the first process stored the flag";
    else
        store->SetBool(key, false);

    Tool& lasso = StartTool();
    auto* hint = view.findChild<VovudEro::LassoInfoToolTipWidget*>();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->isVisible());
    ASSERT_TRUE(pointer.Click({100, 100}));
    ASSERT_TRUE(pointer.MoveTo({130, 100}));
    if (second)
    {
        RunEvents(300);
        EXPECT_FALSE(hint->isVisible());
        return;
    }
    QElapsedTimer shown;
    ASSERT_TRUE(WaitFor([&] { return hint->isVisible(); }));
    shown.start();
    const QPoint viewCorner = view.mapToGlobal(QPoint(view.width() - 1, view.height() - 1));
    EXPECT_EQ(hint->frameGeometry().bottomRight(), viewCorner - QPoint(24, 24));
    EXPECT_TRUE(store->GetBool(key, false));
    EXPECT_TRUE(view.hasFocus() || QApplication::activeWindow() != hint) << "the hint takes no focus";
    ASSERT_TRUE(WaitFor([&] { return !hint->isVisible(); }, 12000));
    EXPECT_GE(shown.elapsed(), 6500);

    // Another outline in this process: no hint.
    lasso.HandleAction(Tool::DeletePolygon);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(pointer.Click({100, 300}));
    ASSERT_TRUE(pointer.MoveTo({130, 300}));
    RunEvents(300);
    EXPECT_FALSE(hint->isVisible());

    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"), QStringLiteral("Lumetra"));
    EXPECT_TRUE(file.value(QString::fromStdString(key)).toBool()) << file.fileName().toStdString();
    RunTestInSecondProcess(SecondProcess, QStringLiteral("MagneticLasso.TheHintShowsOnceAndNeverInASecondProcess"));
}

// The view's menu answered from inside its own loop: "CloseOutline" closes and stores the outline;
// a tool destroyed while its menu is open is not touched when the menu returns.
TEST_F(MagneticLasso, TheMenuClosesTheOutlineFromInsideItsLoop)
{
    Tool& lasso = StartTool();
    ASSERT_TRUE(GoRoundTheSquare());
    bool answered = false;
    QTimer::singleShot(300, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->data().toInt() == Tool::CloseOutline && action->isVisible())
            {
                answered = true;
                action->trigger();
            }
        menu->close();
    });
    ASSERT_TRUE(pointer.Click({320, 300}, 3));
    ASSERT_TRUE(WaitFor([&] { return answered && lasso.GetMode() == Tool::MODE_IDLE; }));
    EXPECT_EQ(drawer->stored, 1);
    ASSERT_EQ(lasso.Polygons().size(), 1u);

    // Open the menu on free space and destroy the tool inside its loop.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    bool destroyed = false;
    QTimer::singleShot(300, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        view.SetTool(nullptr);
        tool.reset();
        destroyed = true;
    });
    ASSERT_TRUE(pointer.Click({700, 550}, 3));
    ASSERT_TRUE(WaitFor([&] { return destroyed; }));
    RunEvents(200);
    EXPECT_FALSE(QApplication::activePopupWidget());
}
