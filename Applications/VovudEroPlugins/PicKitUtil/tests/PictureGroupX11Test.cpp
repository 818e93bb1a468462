#include "ControlsSupport.h"
#include "PictureSupport.h"
#include "XInput.h"

#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>
#include <Korvel/VovudEro/PicKitUtil/TransBoundable.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QBitmap>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PicKitUtilTesting::PictureGroup;
using PicKitUtilTesting::RunEvents;
using PicKitUtilTesting::Storage;
using PicKitUtilTesting::XInput;

namespace
{
const Korvel::Conf::FrameInfo PICTURE{1000, 800, 1, 1};

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Pictures with their handles on the program's style sheet, on a 1000 x 800 scene shown at 100 % in
// a frameless view at the screen's top-left corner.
class PicKitUtilPictureGroup : public testing::Test
{
protected:
    void SetUp() override
    {
        PicKitUtilTesting::UseProgramStyleSheet();
        m_storage.AddPicture(PICTURE.width, PICTURE.height);
        m_scene.setSceneRect(0, 0, PICTURE.width, PICTURE.height);
        m_scene.setBackgroundBrush(Qt::white);
        PicKitUtilTesting::ShowPlainView(m_view, QSize(PICTURE.width, PICTURE.height));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    void TearDown() override { qApp->setStyleSheet(QString()); }

    std::unique_ptr<PictureGroup> MakePicture(const QImage& image, QPointF centre,
                                              PhotoCore::ScaleType scale = PhotoCore::ScaleType(1.0), double angle = 0)
    {
        const auto stored = PicKitUtilTesting::AddPicture(m_storage, image, centre.x() / PICTURE.width,
                                                          centre.y() / PICTURE.height, scale, angle);
        return std::make_unique<PictureGroup>(m_scene, *m_drawer, stored.GetImpl(), QPixmap::fromImage(image));
    }

    const PhotoCore::PixmapInfo& StoredPicture(const PictureGroup& group) const
    {
        return dynamic_cast<const PhotoCore::PixmapInfo&>(
            m_storage.Stored(static_cast<Korvel::Index>(group.GetSettings().GetIndex())).GetImpl());
    }

    Storage m_storage;
    boost::intrusive_ptr<PicKitUtilTesting::TestDrawer> m_drawer = PicKitUtilTesting::TestDrawer::Create(m_storage.undo);
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
};

TEST_F(PicKitUtilPictureGroup, ResetSizeIsOfferedOnlyAwayFromTheNaturalSizeAndRestoresItAsOneUndoStep)
{
    auto group = MakePicture(Filled(100, 50, Qt::blue), {500, 400});
    EXPECT_FALSE(group->ResetAction()->isEnabled());
    EXPECT_EQ(group->ResetAction()->text(), QStringLiteral("Reset size"));
    EXPECT_TRUE(group->ContextMenu().actions().contains(group->ResetAction()));

    group->SetScaleImpl(PhotoCore::ScaleType(1.000005, 1));
    EXPECT_FALSE(group->ResetAction()->isEnabled());
    group->SetScaleImpl(PhotoCore::ScaleType(1.5, 1.5));
    EXPECT_TRUE(group->ResetAction()->isEnabled());
    group->Apply();
    EXPECT_DOUBLE_EQ(StoredPicture(*group).Settings().scale.GetX(), 1.5);
    EXPECT_EQ(group->boundingRect(), QRectF(0, 0, 150, 75));

    group->ResetAction()->trigger();
    EXPECT_DOUBLE_EQ(StoredPicture(*group).Settings().scale.GetX(), 1.0);
    EXPECT_DOUBLE_EQ(StoredPicture(*group).Settings().scale.GetY(), 1.0);
    EXPECT_EQ(group->boundingRect(), QRectF(0, 0, 100, 50));
    // The handles follow: the right side's resizer sits on the unscaled picture's right edge.
    QPointF rightHandle;
    group->ForeachItem([&](QGraphicsItem* item) {
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item); proxy && proxy->objectName() == "rightBorderResizer")
            rightHandle = proxy->mapToParent(proxy->boundingRect().center());
    });
    EXPECT_EQ(rightHandle, QPointF(100, 25));
    // The centre stays where it was.
    EXPECT_EQ(group->mapToScene(group->boundingRect().center()), QPointF(500, 400));

    m_storage.undo->Undo();
    EXPECT_DOUBLE_EQ(StoredPicture(*group).Settings().scale.GetX(), 1.5);
}

TEST_F(PicKitUtilPictureGroup, GrowthStopsBeyond8192UnitsAndRotationWrapsAt180)
{
    auto wide = MakePicture(Filled(900, 10, Qt::blue), {500, 400}, PhotoCore::ScaleType(10, 10));
    ASSERT_EQ(wide->boundingRect().size(), QSizeF(9000, 100));
    wide->Resize(20.0, wide->RotationPointOnScene());
    EXPECT_EQ(wide->boundingRect().size(), QSizeF(9000, 100));
    wide->Resize(-20.0, wide->RotationPointOnScene());
    EXPECT_LT(wide->boundingRect().width(), 9000);

    auto small = MakePicture(Filled(20, 20, Qt::blue), {500, 400});
    small->Resize(-40.0, small->RotationPointOnScene());
    EXPECT_EQ(small->boundingRect().size(), QSizeF(20, 20));

    struct Case
    {
        double from;
        double delta;
        double expected;
    };
    for (const Case& c : {Case{175, 10, -175}, Case{-175, -10, 175}, Case{180, 0, 180}, Case{170, 5, 175}})
    {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.delta));
        small->RotateGroup(c.from);
        small->Rotate(c.delta);
        EXPECT_DOUBLE_EQ(small->rotation(), c.expected);
        EXPECT_DOUBLE_EQ(small->GetSettings().GetPosition().GetAngle(), c.expected);
    }
}

// A border resizer's change of size moves the picture's centre by half the change towards the
// moving side, whatever the picture's rectangle starts at.
TEST_F(PicKitUtilPictureGroup, SideResizeMovesTheCentreTowardsTheMovingSide)
{
    struct Case
    {
        const char* name;
        QPointF offset;
    };
    for (const Case& c : {Case{"rectangle at the origin", {0, 0}}, Case{"rectangle centred on the origin", {-50, -25}}})
    {
        SCOPED_TRACE(c.name);
        auto group = MakePicture(Filled(100, 50, Qt::blue), {500, 400});
        group->pixmapItem->setOffset(c.offset);
        const double before = group->GetSettings().GetPosition().GetX();
        group->Resize(QSizeF(10, 0), QPointF(55, 25));
        EXPECT_NEAR(group->GetSettings().GetPosition().GetX() - before, 5.0 / PICTURE.width, 1e-12);
        EXPECT_EQ(group->boundingRect().size(), QSizeF(110, 50));
    }

    // On a current picture without a size the position stays as it is.
    const auto sizeless = PicKitUtilTesting::TestDrawer::Create(m_storage.undo);
    sizeless->pictureInfo = Korvel::Conf::FrameInfo{0, 0, 1, 1};
    const auto stored = PicKitUtilTesting::AddPicture(m_storage, Filled(100, 50, Qt::blue), 0.5, 0.5);
    PictureGroup group(m_scene, *sizeless, stored.GetImpl(), QPixmap::fromImage(Filled(100, 50, Qt::blue)));
    group.Resize(QSizeF(10, 0), QPointF(55, 25));
    group.Resize(10.0, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(group.GetSettings().GetPosition().GetX(), 0.5);
    EXPECT_DOUBLE_EQ(group.GetSettings().GetPosition().GetY(), 0.5);
}

// Plays a picture's place on a scene for the transform bounds.
class Placement : public VovudEro::ITransformProvider
{
public:
    Placement(QGraphicsScene& scene, VovudEro::IShapeProvider& shapes) : scene(scene), shapes(shapes) {}
    const VovudEro::IShapeProvider* GetShapeProvider() const override { return &shapes; }
    QGraphicsScene* GetScene() const override { return &scene; }
    QPointF GetPosition() const override { return position; }
    PhotoCore::ScaleType GetScale() const override { return PhotoCore::ScaleType(1.0); }
    double GetRotation() const override { return 0; }

    QPointF position;

private:
    QGraphicsScene& scene;
    VovudEro::IShapeProvider& shapes;
};

TEST_F(PicKitUtilPictureGroup, TransformBoundsTellWhetherThePictureStaysInsideTheScene)
{
    QGraphicsScene scene(0, 0, 640, 480);
    VovudEro::PixmapItem item(QPixmap::fromImage(Filled(100, 50, Qt::blue)), nullptr);
    PicKitUtilTesting::PictureProvider shapes(&item);
    shapes.Setup();
    Placement placement(scene, shapes);
    VovudEro::TransBoundable bounds(&placement);

    EXPECT_TRUE(bounds.IsInside());
    EXPECT_FALSE(bounds.HasRegion());
    EXPECT_TRUE(bounds.GetRegion().isEmpty());
    EXPECT_EQ(bounds.GetTransBoundRect(), QRectF(0, 0, 100, 50));

    placement.position = QPointF(600, 0);
    // Stale until asked again.
    EXPECT_TRUE(bounds.IsInside());
    bounds.Update();
    EXPECT_EQ(bounds.GetTransBoundRect(), QRectF(0, 0, 100, 50));
    EXPECT_FALSE(bounds.IsInside());
    EXPECT_TRUE(bounds.HasRegion());
    EXPECT_EQ(bounds.GetRegion().boundingRect(), QRect(600, 0, 100, 50));
    EXPECT_EQ(bounds.GetPadColor(), QColor(Qt::transparent));
}

TEST_F(PicKitUtilPictureGroup, VeryLargeMaskedPicturesTakeTheCoarseOutline)
{
    // The left 1000 columns are opaque, the rest transparent.
    const auto outlineWidth = [](int width, int height, bool masked) {
        QPixmap pixmap(width, height);
        pixmap.fill(Qt::blue);
        if (masked)
        {
            QBitmap mask(width, height);
            mask.fill(Qt::color0);
            QPainter painter(&mask);
            painter.fillRect(0, 0, 1000, height, Qt::color1);
            painter.end();
            pixmap.setMask(mask);
        }
        VovudEro::PixmapItem item(pixmap, nullptr);
        PicKitUtilTesting::PictureProvider shapes(&item);
        item.setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
        EXPECT_TRUE(shapes.GetShape().isEmpty());
        shapes.Setup();
        EXPECT_EQ(item.shapeMode(), QGraphicsPixmapItem::BoundingRectShape);
        return shapes.GetShape().boundingRect().width();
    };
    EXPECT_DOUBLE_EQ(outlineWidth(2000, 2000, false), 2000);
    EXPECT_DOUBLE_EQ(outlineWidth(2000, 2000, true), 1000);
    // 2001 x 2000 is drawn at 300 x 299 and scaled back: whole columns of 2001 / 300 units.
    const double coarse = outlineWidth(2001, 2000, true);
    const double columns = coarse / (2001.0 / 300);
    EXPECT_NEAR(columns, std::round(columns), 1e-6) << coarse;
    EXPECT_NEAR(coarse, 1000, 2001.0 / 300);
}

QImage Stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// The picture item shows 1-pixel stripes at 25 % as the even grey they average to, from a copy
// made once for each device scale and again for a new picture.
TEST_F(PicKitUtilPictureGroup, PictureItemPaintsAResizedCopyMadeOncePerScale)
{
    auto* item = new VovudEro::PixmapItem(QPixmap::fromImage(Stripes(400, 400)), nullptr);
    m_scene.addItem(item);
    item->setPos(400, 400);
    m_view.scale(0.25, 0.25);
    const QRect onScreen(110, 110, 80, 80);
    ASSERT_TRUE(PicKitUtilTesting::WaitFor([&] { return !item->GetCache().isNull(); }));
    RunEvents(100);
    PicKitUtilTesting::SaveShot(QStringLiteral("picture-stripes-25"));
    const QImage shot = Lumetra::Testing::RootShot();
    int darkest = 255;
    int lightest = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
        {
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            lightest = std::max(lightest, qGray(shot.pixel(x, y)));
        }
    EXPECT_GE(darkest, 110);
    EXPECT_LE(lightest, 145);
    EXPECT_EQ(item->GetCache().size(), QSize(100, 100));

    const qint64 first = item->GetCache().cacheKey();
    m_view.viewport()->repaint();
    EXPECT_EQ(item->GetCache().cacheKey(), first);

    m_view.scale(2, 2);
    m_view.viewport()->repaint();
    EXPECT_EQ(item->GetCache().size(), QSize(200, 200));
    const qint64 atHalf = item->GetCache().cacheKey();
    EXPECT_NE(atHalf, first);

    item->SetPixmap(QPixmap::fromImage(Stripes(400, 400)));
    m_view.viewport()->repaint();
    EXPECT_NE(item->GetCache().cacheKey(), atHalf);
    EXPECT_EQ(item->GetCache().size(), QSize(200, 200));

    auto* narrow = new VovudEro::PixmapItem(QPixmap::fromImage(Stripes(5, 400)), nullptr);
    m_scene.addItem(narrow);
    narrow->setPos(100, 100);
    m_view.viewport()->repaint();
    EXPECT_TRUE(narrow->GetCache().isNull());
}

// A still of the scene is rendered without a view; a transform without vertical scale has no
// device scale: both are painted, the first from a resized copy, the second plainly.
TEST_F(PicKitUtilPictureGroup, PictureItemPaintsWithoutAViewAndWithoutVerticalScale)
{
    QGraphicsScene still(0, 0, 200, 200);
    auto* item = new VovudEro::PixmapItem(QPixmap::fromImage(Filled(200, 200, Qt::blue)), nullptr);
    still.addItem(item);
    QImage target(400, 400, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        still.render(&painter, QRectF(0, 0, 400, 400), QRectF(0, 0, 200, 200));
    }
    EXPECT_EQ(item->GetCache().size(), QSize(400, 400));
    EXPECT_EQ(QColor(target.pixel(200, 200)), QColor(Qt::blue));

    auto* flat = new VovudEro::PixmapItem(QPixmap::fromImage(Filled(100, 100, Qt::blue)), nullptr);
    still.addItem(flat);
    QImage line(100, 100, QImage::Format_ARGB32);
    QPainter painter(&line);
    painter.setTransform(QTransform(1, 0, 0, 0, 0, 0));
    QStyleOptionGraphicsItem option;
    flat->paint(&painter, &option, nullptr);
    EXPECT_TRUE(flat->GetCache().isNull());
}

// A copy beyond the pixel budget is never made, with a view too small to show it whole or
// without one: a long picture zoomed in on the view and a still rendered at a large scale are
// painted by Qt, in their colour.
TEST_F(PicKitUtilPictureGroup, PictureItemPaintsPlainlyBeyondThePixelBudget)
{
    QGraphicsScene still(0, 0, 1000, 1000);
    struct Case
    {
        const char* name;
        QGraphicsScene* scene;
        QSize picture;
        double scale;
    };
    // 32000 x 800 fits the 1000 x 800 viewport's height; 4500 x 4500 has no view to compare with.
    for (const Case& c : {Case{"long picture zoomed in on the view", &m_scene, {4000, 100}, 8.0},
                          Case{"still rendered at a large scale", &still, {1000, 1000}, 4.5}})
    {
        SCOPED_TRACE(c.name);
        const QSizeF copy = QSizeF(c.picture) * c.scale;
        ASSERT_GT(copy.width() * copy.height(), VovudEro::PixmapItem::MaxCachePixels);
        auto* item = new VovudEro::PixmapItem(QPixmap::fromImage(Filled(c.picture.width(), c.picture.height(), Qt::blue)),
                                              nullptr);
        c.scene->addItem(item);
        QImage target(100, 100, QImage::Format_ARGB32);
        target.fill(Qt::white);
        {
            QPainter painter(&target);
            painter.setTransform(QTransform::fromScale(c.scale, c.scale));
            QStyleOptionGraphicsItem option;
            item->paint(&painter, &option, nullptr);
        }
        EXPECT_TRUE(item->GetCache().isNull());
        EXPECT_EQ(QColor(target.pixel(50, 50)), QColor(Qt::blue));
        delete item;
    }
}

// The resized copy a picture item makes when its scene is rendered at `scale`, as ARGB32.
QImage CacheAt(const QImage& picture, double scale)
{
    QGraphicsScene still(0, 0, picture.width(), picture.height());
    auto* item = new VovudEro::PixmapItem(QPixmap::fromImage(picture), nullptr);
    still.addItem(item);
    QImage target(int(std::lround(picture.width() * scale)), int(std::lround(picture.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    still.render(&painter, QRectF(target.rect()), still.sceneRect());
    painter.end();
    return item->GetCache().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Reduced copies hold the mean of the pixels under each of their pixels, in every band of rows
// (tall pictures are reduced by several threads at once).
TEST_F(PicKitUtilPictureGroup, PictureItemReducesLargePicturesToTheMeanOfEachArea)
{
    // 4 x 4 blocks of one colour each become exactly that colour at 25 %.
    QImage blocks(400, 1200, QImage::Format_RGB32);
    const auto blockColour = [](int bx, int by) { return qRgb(bx * 2, by % 256, (bx * 7 + by * 3) % 256); };
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
            blocks.setPixel(x, y, blockColour(x / 4, y / 4));
    const QImage quarter = CacheAt(blocks, 0.25);
    ASSERT_EQ(quarter.size(), QSize(100, 300));
    int wrong = 0;
    for (int y = 0; y < quarter.height(); ++y)
        for (int x = 0; x < quarter.width(); ++x)
            wrong += quarter.pixel(x, y) == blockColour(x, y) ? 0 : 1;
    EXPECT_EQ(wrong, 0);

    // At 30 % each pixel covers 3 1/3 columns and rows: ramps give the value at the area's centre,
    // a translucent constant stays as it is.
    QImage ramps(250, 500, QImage::Format_ARGB32);
    for (int y = 0; y < ramps.height(); ++y)
        for (int x = 0; x < ramps.width(); ++x)
            ramps.setPixel(x, y, qRgba(x, y / 2, 90, 200));
    const QImage reduced = CacheAt(ramps, 0.3);
    ASSERT_EQ(reduced.size(), QSize(75, 150));
    const double step = 250.0 / 75;
    int worst = 0;
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x)
        {
            const QRgb pixel = reduced.pixel(x, y);
            const double red = (x + 0.5) * step - 0.5;
            const double green = ((y + 0.5) * step - 0.5) / 2;
            worst = std::max({worst, int(std::ceil(std::abs(qRed(pixel) - red))),
                              int(std::ceil(std::abs(qGreen(pixel) - green))), std::abs(qBlue(pixel) - 90),
                              std::abs(qAlpha(pixel) - 200)});
        }
    // Premultiplied storage and the weights' rounding move a value by a step or two.
    EXPECT_LE(worst, 2);
}

// The picture's own handles on screen: its top knob turns it about its centre, and its right side
// coming near the natural aspect snaps to it.
TEST_F(PicKitUtilPictureGroup, PictureHandlesTurnItAndSnapItToItsNaturalAspect)
{
    XInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    const auto handleNamed = [](PictureGroup& group, const QString& name) {
        QGraphicsItem* found = nullptr;
        group.ForeachItem([&](QGraphicsItem* item) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item); proxy && proxy->objectName() == name)
                found = proxy;
        });
        return found;
    };
    const auto centreOf = [&](const QGraphicsItem& item) {
        return m_view.viewport()->mapToGlobal(m_view.mapFromScene(item.mapToScene(item.boundingRect().center())));
    };
    const auto drag = [&](std::vector<QPoint> path) {
        input.MovePointer(path.front().x(), path.front().y());
        RunEvents(60);
        input.PressButton(1);
        RunEvents(60);
        for (std::size_t i = 1; i < path.size(); ++i)
        {
            input.MovePointer(path[i].x(), path[i].y());
            RunEvents(60);
        }
        const QPoint pointer = QCursor::pos();
        RunEvents(450);
        input.ReleaseButton(1);
        RunEvents(60);
        return pointer;
    };

    auto turned = MakePicture(Filled(200, 100, Qt::blue), {500, 400});
    turned->SetEnabled(true);
    RunEvents(50);
    QGraphicsItem* knob = nullptr;
    turned->ForeachItem([&](QGraphicsItem* item) {
        if (auto* handle = dynamic_cast<VovudEro::ResizeRotate*>(item); handle && handle->objectName().isEmpty())
            knob = handle;
    });
    ASSERT_TRUE(knob);
    const QPoint centre = m_view.viewport()->mapToGlobal(m_view.mapFromScene(QPointF(500, 400)));
    const QPoint start = centreOf(*knob);
    ASSERT_EQ(start.x(), centre.x());
    std::vector<QPoint> path{start};
    for (int degrees = 15; degrees < 90; degrees += 15)
        path.push_back(VovudEro::RotatePoint(start, degrees, centre).toPoint());
    path.push_back(centre + QPoint(centre.y() - start.y(), 0));
    drag(path);
    PicKitUtilTesting::SaveShot(QStringLiteral("picture-turned"));
    EXPECT_NEAR(turned->rotation(), 90, 1e-9);
    EXPECT_NEAR(StoredPicture(*turned).GetPosition().GetAngle(), 90, 1e-9);
    turned->SetEnabled(false);
    turned->hide();

    auto squeezed = MakePicture(Filled(200, 100, Qt::blue), {500, 400}, PhotoCore::ScaleType(0.85, 1));
    squeezed->SetEnabled(true);
    RunEvents(50);
    QGraphicsItem* right = handleNamed(*squeezed, QStringLiteral("rightBorderResizer"));
    ASSERT_TRUE(right);
    const QPoint from = centreOf(*right);
    const QPoint pointer = drag({from, from + QPoint(15, 0)});
    // 15 pixels brought the width to 185, 15 short of the natural aspect: a second resize of 15.
    EXPECT_NEAR(squeezed->GetScale().GetX(), 1.0, 1e-9);
    EXPECT_NEAR(squeezed->GetScale().GetY(), 1.0, 1e-9);
    EXPECT_EQ(pointer, from + QPoint(30, 0));
    // The left side stayed where it was; the stored scale is the natural one.
    EXPECT_NEAR(squeezed->mapToScene(squeezed->boundingRect().topLeft()).x(), 500 - 85, 1e-9);
    EXPECT_NEAR(StoredPicture(*squeezed).Settings().scale.GetX(), 1.0, 1e-9);
}
}
