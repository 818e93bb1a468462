#pragma once

// Line and box groups over the photo core's real undo storage, on a 400 x 300 scene shown in a
// frameless view at the screen's top-left corner, with the program's style sheet (it sizes the
// handles) and real pointer input. The storage's picture is either 1 x 1 (shape geometry in scene
// coordinates, as in screen painting) or 400 x 300 (fractions); shapes are described here in
// scene pixels either way.

#include "ShapeItemsSupport.h"

#include <ControlsSupport.h>
#include <SceneGroupSupport.h>
#include <XInput.h>

#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>

#include <Korvel/PhotoCore/IDrawerEventHandler.h>

#include <QApplication>
#include <QGuiApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace ShapeGroupsTesting
{
using namespace Korvel;
using VovudEro::VovudEroShape::ShapeGroup;

const QColor RED(255, 0, 0);
const QColor BLUE(0, 0, 255);
constexpr int SCENE_WIDTH = 400;
constexpr int SCENE_HEIGHT = 300;

// Counts the shapes the storage was asked to store.
class StoredSteps : public PhotoCore::IDrawerEventHandler
{
public:
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary&) override {}
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override
    {
        if (event.reason == FRAME_REASON_SHAPE_STORED)
            ++count;
    }

    int count = 0;
};

// Pixels whose colour or coverage differ clearly.
inline int DifferentPixels(const QImage& a, const QImage& b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                || std::abs(qBlue(p) - qBlue(q)) > 64 || std::abs(qAlpha(p) - qAlpha(q)) > 64)
                ++different;
        }
    return different;
}

class ShapeGroupsTest : public testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        PicKitUtilTesting::UseProgramStyleSheet();
        m_storage.AddPicture(Frame().width(), Frame().height());
        m_storage.undo->RegisterEventHandler(&m_steps);
        m_scene.setSceneRect(0, 0, SCENE_WIDTH, SCENE_HEIGHT);
        m_view.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(m_view, QSize(SCENE_WIDTH, SCENE_HEIGHT));
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }

    void TearDown() override
    {
        m_groups.clear();
        if (m_storage.undo)
            m_storage.undo->UnregisterEventHandler(&m_steps);
        qApp->setStyleSheet(QString());
    }

    QSize Frame() const { return GetParam(); }

    // A line or an arrow from `start`, `length` pixels long, turned by `angle` degrees.
    template <class Info>
    Info Line(QPointF start, double length, double angle = 0) const
    {
        Info shape(PhotoCore::IToolsId::Value{});
        shape.GetPosition().SetX(start.x() / Frame().width());
        shape.GetPosition().SetY(start.y() / Frame().height());
        shape.GetPosition().SetAngle(angle);
        auto& settings = shape.Settings();
        settings.color = Proc::Color(RED.red(), RED.green(), RED.blue());
        settings.outlineColor = Proc::Color(BLUE.red(), BLUE.green(), BLUE.blue());
        settings.thickness = 5;
        settings.outlineThickness = 0.1;
        settings.length = length / Frame().width();
        return shape;
    }

    // A frame centred on `centre` whose stroke runs along a `size` rectangle.
    PhotoCore::RectangleInfo Box(QPointF centre, QSizeF size) const
    {
        PhotoCore::RectangleInfo shape(PhotoCore::IToolsId::Value{});
        shape.GetPosition().SetX(centre.x() / Frame().width());
        shape.GetPosition().SetY(centre.y() / Frame().height());
        auto& settings = shape.Settings();
        settings.color = Proc::Color(RED.red(), RED.green(), RED.blue());
        settings.outlineColor = Proc::Color(BLUE.red(), BLUE.green(), BLUE.blue());
        settings.thickness = 5;
        settings.outlineThickness = 0.1;
        settings.width = size.width() / Frame().width();
        settings.height = size.height() / Frame().height();
        return shape;
    }

    // Stores the shape as a new one; the stored version, with its index.
    PhotoCore::ShapeInfo Store(const PhotoCore::ShapeInfoBase& shape)
    {
        const auto item = m_storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
        m_storage.undo->SetShape(PhotoCore::ShapeInfo(shape), nullptr);
        return m_storage.Stored(item);
    }

    PhotoCore::ShapeInfo StoredVersion(const ShapeGroup& group) const
    {
        return m_storage.Stored(static_cast<Index>(group.GetSettings().GetIndex()));
    }

    static ShapeGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store,
                              const PhotoCore::ShapeInfo& shape, int options)
    {
        using namespace VovudEro::VovudEroShape;
        const auto type = shape->GetShapeType();
        const auto option = static_cast<VovudEro::ShapeGroupOption>(options);
        if (type == PhotoCore::SHAPE_TYPE_LINE || type == PhotoCore::SHAPE_TYPE_ARROW
            || type == PhotoCore::SHAPE_TYPE_SHAPED_ARROW)
            return LineGroup::Create(scene, store, shape, option);
        return RectGroup::Create(scene, store, shape, option);
    }

    // A selected group of the shape on the shown scene.
    ShapeGroup& Show(const PhotoCore::ShapeInfo& shape, int options)
    {
        ShapeGroup* group = Create(m_scene, *m_storage.undo, shape, options);
        m_groups.emplace_back(group);
        m_scene.addItem(group);
        group->SetEnabled(true);
        PicKitUtilTesting::RunEvents(50);
        return *group;
    }

    // The picture of a fresh group of the shape, without handles.
    QImage PictureOf(const PhotoCore::ShapeInfo& shape)
    {
        QGraphicsScene scene(0, 0, SCENE_WIDTH, SCENE_HEIGHT);
        scene.addItem(Create(scene, *m_storage.undo, shape, 0));
        return ShapeItemsTesting::Render(scene);
    }

    // The picture of the shown scene, without the group's handles.
    QImage Shown(ShapeGroup& group)
    {
        group.SetEnabled(false);
        const QImage picture = ShapeItemsTesting::Render(m_scene);
        group.SetEnabled(true);
        return picture;
    }

    QPoint Global(QPointF scenePoint) const
    {
        return m_view.viewport()->mapToGlobal(m_view.mapFromScene(scenePoint));
    }

    // The handle of this object name (the close button carries it on its button).
    static QGraphicsItem* Handle(ShapeGroup& group, const QString& name)
    {
        for (QGraphicsItem* child : group.childItems())
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(child))
                if (proxy->objectName() == name || (proxy->widget() && proxy->widget()->objectName() == name))
                    return child;
        return nullptr;
    }

    static QPointF CentreOf(const QGraphicsItem& handle)
    {
        return handle.mapToScene(handle.boundingRect().center());
    }

    // Presses at the first root point, moves through the others in small steps and releases;
    // returns once the application has seen the release (a busy machine may take a while).
    void Drag(const std::vector<QPoint>& path)
    {
        m_input.MovePointer(path.front().x(), path.front().y());
        PicKitUtilTesting::RunEvents(60);
        m_input.PressButton(1);
        m_input.Sync();
        EXPECT_TRUE(PicKitUtilTesting::WaitFor([] { return QGuiApplication::mouseButtons() & Qt::LeftButton; }));
        PicKitUtilTesting::RunEvents(60);
        for (std::size_t i = 1; i < path.size(); ++i)
            for (int step = 1; step <= 4; ++step)
            {
                const QPoint at = path[i - 1] + (path[i] - path[i - 1]) * step / 4;
                m_input.MovePointer(at.x(), at.y());
                PicKitUtilTesting::RunEvents(40);
            }
        PicKitUtilTesting::RunEvents(100);
        m_input.ReleaseButton(1);
        m_input.Sync();
        EXPECT_TRUE(PicKitUtilTesting::WaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
        PicKitUtilTesting::RunEvents(80);
    }

    PicKitUtilTesting::XInput m_input;
    PicKitUtilTesting::Storage m_storage;
    StoredSteps m_steps;
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
    std::vector<std::unique_ptr<ShapeGroup>> m_groups;
};
}
