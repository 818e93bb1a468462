#include "GraphicsItems/PartialSceneRenderer.h"

#include <QGraphicsEffect>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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

// A frame drawn with a thick dashed pen that clips itself to the inside of its rectangle, as the
// dashed shape frames do.
class ClippedDashedFrame : public QGraphicsRectItem
{
public:
    explicit ClippedDashedFrame(const QRectF& rect) : QGraphicsRectItem(rect)
    {
        QPen pen(Qt::blue, 12, Qt::DashLine);
        setPen(pen);
        setFlag(ItemClipsToShape, true);
    }

    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(rect());
        return path;
    }
};

// The largest difference of one colour channel between two pictures.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// A still of the items shows what the scene shows: half-opaque items (their own opacity, their
// parent's, or an opacity effect composing item and children once) and a frame clipped to its
// shape, at the scene's scale and at twice that.
TEST(PartialSceneRendererStill, MatchesTheSceneForOpacityAndClipping)
{
    struct Case
    {
        const char* name;
        std::function<QGraphicsItem*(QGraphicsScene&)> make;
    };
    const auto outlinedBox = [](QGraphicsScene& scene) {
        return scene.addRect(QRectF(20, 10, 60, 30), QPen(Qt::blue, 8), Qt::red);
    };
    const Case cases[] = {
        {"half-opaque item",
         [&](QGraphicsScene& scene) {
             QGraphicsItem* item = outlinedBox(scene);
             item->setOpacity(0.5);
             return item;
         }},
        {"child of a half-opaque item",
         [&](QGraphicsScene& scene) {
             QGraphicsItem* item = outlinedBox(scene);
             item->setOpacity(0.5);
             auto* child = new QGraphicsRectItem(QRectF(30, 20, 40, 40), item);
             child->setBrush(Qt::green);
             child->setOpacity(0.6);
             return item;
         }},
        {"opacity effect over item and child",
         [&](QGraphicsScene& scene) {
             QGraphicsItem* item = outlinedBox(scene);
             auto* child = new QGraphicsRectItem(QRectF(30, 20, 40, 40), item);
             child->setBrush(Qt::green);
             auto* effect = new QGraphicsOpacityEffect;
             effect->setOpacity(0.5);
             item->setGraphicsEffect(effect);
             return item;
         }},
        {"dashed frame clipped to its shape",
         [](QGraphicsScene& scene) {
             auto* frame = new ClippedDashedFrame(QRectF(15, 8, 70, 34));
             scene.addItem(frame);
             return frame;
         }},
    };
    for (const Case& c : cases)
        for (const QSize size : {QSize(100, 50), QSize(200, 100)})
        {
            SCOPED_TRACE(testing::Message() << c.name << " on " << size.width() << " x " << size.height());
            QGraphicsScene scene(0, 0, 100, 50);
            QGraphicsItem* item = c.make(scene);
            QImage fromScene = Canvas(size);
            QImage still = Canvas(size);
            {
                QPainter painter(&fromScene);
                painter.setRenderHint(QPainter::Antialiasing);
                scene.render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
            }
            {
                QPainter painter(&still);
                painter.setRenderHint(QPainter::Antialiasing);
                PartialSceneRenderer(&scene).Render(&painter, {item}, PartialSceneRenderer::RenderChildren);
            }
            EXPECT_LE(LargestDifference(still, fromScene), 2);
        }
}
}
