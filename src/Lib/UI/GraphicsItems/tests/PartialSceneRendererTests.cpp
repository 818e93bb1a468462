#include "GraphicsItems/PartialSceneRenderer.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Korvel::Rv::PartialSceneRenderer;

QImage Canvas(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

class PartialSceneRendererTest : public testing::Test
{
protected:
    PartialSceneRendererTest()
    {
        scene->setSceneRect(0, 0, 100, 50);
        shape = scene->addRect(QRectF(0, 0, 100, 50), Qt::NoPen, Qt::red);
    }

    QImage Render(const QSize& size, PartialSceneRenderer::RenderFlags flags, const QRectF& target = QRectF(),
                  const QRectF& source = QRectF())
    {
        QImage image = Canvas(size);
        QPainter painter(&image);
        PartialSceneRenderer(scene.get()).Render(&painter, {shape}, flags, target, source, Qt::KeepAspectRatio);
        return image;
    }

    std::unique_ptr<QGraphicsScene> scene = std::make_unique<QGraphicsScene>();
    QGraphicsRectItem* shape;
};

// Null source and target: the scene rectangle onto the whole device, both ratios 2 with the
// aspect kept, clipped to the device.
TEST_F(PartialSceneRendererTest, WholeSceneOntoWholeDeviceKeepingAspect)
{
    const QImage image = Render(QSize(200, 200), PartialSceneRenderer::RenderChildren);
    EXPECT_EQ(image.pixel(199, 99), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(100, 100)), 0);
}

TEST_F(PartialSceneRendererTest, InvisibleItemsAndChildrenFollowTheFlags)
{
    auto* child = new QGraphicsRectItem(QRectF(0, 0, 10, 10), shape);
    child->setBrush(Qt::blue);
    child->setPen(Qt::NoPen);
    shape->setVisible(false);
    struct Case
    {
        PartialSceneRenderer::RenderFlags flags;
        QRgb parentPixel;
        QRgb childPixel;
    };
    const QRgb none = 0;
    for (const Case& c : {Case{PartialSceneRenderer::RenderChildren, none, none},
                          Case{PartialSceneRenderer::RenderInvisibleItems, qRgb(255, 0, 0), qRgb(255, 0, 0)},
                          Case{PartialSceneRenderer::RenderChildren | PartialSceneRenderer::RenderInvisibleItems,
                               qRgb(255, 0, 0), qRgb(0, 0, 255)}})
    {
        const QImage image = Render(QSize(100, 50), c.flags);
        EXPECT_EQ(image.pixel(50, 30), c.parentPixel);
        EXPECT_EQ(image.pixel(5, 5), c.childPixel);
    }
}

// Nothing to map from or onto, no scene, no painter: nothing is painted and nothing fails.
TEST_F(PartialSceneRendererTest, DegenerateRequestsPaintNothing)
{
    EXPECT_EQ(qAlpha(Render(QSize(50, 50), PartialSceneRenderer::RenderChildren, QRectF(0, 0, 0, 40)).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(Render(QSize(50, 50), PartialSceneRenderer::RenderChildren, QRectF(),
                            QRectF(10, 10, 0, 5)).pixel(0, 0)), 0);
    PartialSceneRenderer renderer(scene.get());
    QImage image = Canvas(QSize(20, 20));
    {
        QPainter painter(&image);
        renderer.Render(nullptr, {shape}, PartialSceneRenderer::RenderChildren);
        scene.reset();
        renderer.Render(&painter, {shape}, PartialSceneRenderer::RenderChildren);
    }
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
}
}
