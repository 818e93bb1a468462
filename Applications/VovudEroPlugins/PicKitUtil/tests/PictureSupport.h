#pragma once

// A picture shape as the photo kit's picture plug-in builds one: the stored picture shape, the
// picture item inside a frame item that leads the group (its rectangle is the scaled picture's),
// and a shape provider reporting that rectangle.

#include "DrawerSupport.h"
#include "SceneGroupSupport.h"

#include <Korvel/VovudEro/PicKitUtil/PixmapGroupItemBase.h>
#include <Korvel/VovudEro/PicKitUtil/PixmapItem.h>
#include <Korvel/VovudEro/PicKitUtil/ShapeProvider.h>

#include <Korvel/PhotoUtil/ImageUtils.h>

#include <QGraphicsItem>
#include <QPixmap>

#include <memory>

namespace PicKitUtilTesting
{
class PictureProvider : public VovudEro::ShapeProvider
{
public:
    using ShapeProvider::ShapeProvider;
    QRectF GetBoundingRect() const override { return pixmapItem->GetTransformedBoundingRect(); }
};

// The group's leader: as large as the scaled picture, painting nothing itself.
class PictureFrame : public QGraphicsItem
{
public:
    explicit PictureFrame(const VovudEro::IShapeProvider& provider) : provider(provider) {}
    QRectF boundingRect() const override { return provider.GetBoundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void Refresh() { prepareGeometryChange(); }

private:
    const VovudEro::IShapeProvider& provider;
};

class PictureGroup : public VovudEro::PixmapGroupItemBase
{
public:
    PictureGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreDrawer& drawer, const PhotoCore::ShapeInfoBase& shape,
                 const QPixmap& pixmap)
        : PixmapGroupItemBase(scene, drawer, nullptr)
    {
        pixmapItem = new VovudEro::PixmapItem(pixmap, nullptr);
        provider = std::make_unique<PictureProvider>(pixmapItem);
        frame = new PictureFrame(*provider);
        pixmapItem->setParentItem(frame);
        AddItem(VovudEro::SceneItemType::Main, frame);
        SetShapeProvider(provider.get());
        setHandlesChildEvents(false);
        setFlag(QGraphicsItem::ItemIsMovable, true);
        scene.addItem(this);
        Setup(shape);
    }

    using GroupRotatable::RotateGroup;
    using PixmapGroupItemBase::SetScaleImpl;
    QMenu& ContextMenu() { return contextMenu; }
    QAction* ResetAction() const { return resetAction; }
    QPointF RotationPointOnScene() const { return rotationPoint; }

    void Setup(const PhotoCore::ShapeInfoBase& shape) override
    {
        settings = shape.Clone();
        auto& picture = dynamic_cast<PhotoCore::PixmapInfo&>(*settings);
        SetInfoBase(settings.get());
        SetInfoScale(&picture.Settings().scale);
        provider->Setup();
        SetScaleImpl(picture.Settings().scale);
    }
    const PhotoCore::ShapeInfoBase& GetSettings() const override { return *settings; }
    PhotoCore::ShapeInfoBase& GetSettings() override { return *settings; }
    void OnScaleChanged() override { frame->Refresh(); }

    VovudEro::PixmapItem* pixmapItem = nullptr;

private:
    std::unique_ptr<PictureProvider> provider;
    PictureFrame* frame = nullptr;
    PhotoCore::ShapeInfoBase::Ptr settings;
};

// Stores a new picture shape centred at this position (fractions of the picture) with this scale
// and angle, its pixels stored with it; the stored version.
inline PhotoCore::ShapeInfo AddPicture(Storage& storage, const QImage& image, double x, double y,
                                       PhotoCore::ScaleType scale = PhotoCore::ScaleType(1.0), double angle = 0)
{
    PhotoCore::PixmapInfo picture(PhotoCore::IToolsId::Value{});
    picture.GetPosition().SetX(x);
    picture.GetPosition().SetY(y);
    picture.GetPosition().SetAngle(angle);
    picture.Settings().scale = scale;
    const auto item = storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
    storage.undo->SetShape(PhotoCore::ShapeInfo(picture), PhotoUtil::ImageUtils::ImageToFrame(image));
    return storage.Stored(item);
}
}
