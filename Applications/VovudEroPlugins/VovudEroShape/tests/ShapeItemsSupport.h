/*
 * Puts one item of a chosen type into a working scene group, so that its layout and painting can
 * be checked without the plug-in's own groups. The constructor creates the item, enters it as the
 * main item, adds the group to the scene and then runs Setup, which needs both item and metrics in
 * place. Setup keeps a private clone of the shape that the item works on, and Render turns the
 * scene into pixels.
 */
#pragma once

// A scene group around one main shape item, placed the way the plug-in groups place it: the
// item's origin at the shape's position (fractions of the store's frame).

#include <SceneGroupSupport.h>

#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeItem.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace ShapeItemsTesting
{
using namespace Korvel;

// Metrics for items that do not read them.
class NoMetrics : public PicKitUtilTesting::DoubleMetrics
{
public:
    NoMetrics(VovudEro::IShapeGroup*, PhotoCore::IPhotoCoreShape&) {}
    void init() {}
};

template <class Item, class Metrics = NoMetrics>
class ItemGroup : public VovudEro::ShapeGroupBase
{
public:
    // The group adds itself to the scene, so it must be destroyed before the scene, or be left for
    // the scene to delete.
    ItemGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfoBase& shape)
        : ShapeGroupBase(scene, store, nullptr), settings(shape.Clone()), metrics(this, store)
    {
        item = new Item(this, store);
        AddItem(VovudEro::SceneItemType::Main, item);
        scene.addItem(this);
        Setup(shape);
    }

    void Setup(const PhotoCore::ShapeInfoBase& shape) override
    {
        // The clone replaces the old settings object, so a reference taken from GetSettings ends
        // with the next Setup.
        settings = shape.Clone();
        metrics.init();
        item->Setup(*settings);
        const QSizeF frame = VovudEro::VovudEroShape::CurrentFrameSize(shapeStore);
        SetPosition(Conf::FrameInfo{std::uint32_t(frame.width()), std::uint32_t(frame.height()), 1, 1});
    }
    const PhotoCore::ShapeInfoBase& GetSettings() const override { return *settings; }
    PhotoCore::ShapeInfoBase& GetSettings() override { return *settings; }
    void SetPosition(const Conf::FrameInfo& to) override
    {
        // For example, 0.25 of a 400 wide frame puts the origin at x 100.
        setPos(settings->GetPosition().GetX() * to.width, settings->GetPosition().GetY() * to.height);
    }
    void SetOpacity(int opacity) override { item->SetOpacity(opacity); }
    void SetRotation(int) override {}
    void Close() override {}
    VovudEro::IMetrics& GetMetrics() override { return metrics; }
    void Rotate(double) override {}
    void Resize(double, QPointF) override {}
    void Resize(QSizeF, QPointF) override {}

    Item* item;

private:
    PhotoCore::ShapeInfoBase::Ptr settings;

public:
    Metrics metrics;
};

// The scene's rectangle rendered onto a transparent picture of the same size.
inline QImage Render(QGraphicsScene& scene)
{
    // With a scene rectangle starting at (0, 0), pixel and scene coordinates agree.
    QImage picture(scene.sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(), scene.sceneRect());
    return picture;
}
}
