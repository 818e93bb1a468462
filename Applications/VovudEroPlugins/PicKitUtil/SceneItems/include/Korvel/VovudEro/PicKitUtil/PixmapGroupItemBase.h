#pragma once

#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>
#include <Korvel/VovudEro/PicKitUtil/TransBoundable.h>

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/ShapeAttributes.h>

#include <QPointer>
#include <QString>

#include <memory>

class QAction;

namespace Korvel::VovudEro
{
class IMetrics;

// The scene group of a picture placed on the photo: the picture turns with a rotate handle and
// scales with side and corner handles; position, rotation and scale live in the stored shape;
// "Reset size" in the context menu brings the natural size back. A concrete picture shape
// supplies the settings, Setup and the shape provider, stored shape and scale it points to.
class PixmapGroupItemBase : public ShapeGroupBase, public TransBoundable, public virtual ITransformProvider
{
    Q_OBJECT
public:
    // The text of the context menu's "Reset size" action.
    static const QString RESET_SIZE;

    // The drawer's shape store keeps the picture's position, rotation and scale.
    PixmapGroupItemBase(QGraphicsScene& scene, PhotoCore::IPhotoCoreDrawer& drawer, QGraphicsItem* parent);
    ~PixmapGroupItemBase() override;

    void SetShapeProvider(IShapeProvider* provider);
    void SetInfoBase(PhotoCore::ShapeInfoBase* info);
    void SetInfoScale(PhotoCore::ScaleType* scale);

    const IShapeProvider* GetShapeProvider() const override;
    QGraphicsScene* GetScene() const override;
    QPointF GetPosition() const override;
    PhotoCore::ScaleType GetScale() const override;
    double GetRotation() const override;

    void SetOpacity(int opacity) override;
    void SetRotation(int degrees) override;
    void Close() override;
    IMetrics& GetMetrics() override;
    void Rotate(double delta) override;
    void Resize(double change, QPointF anchor) override;
    void Resize(QSizeF change, QPointF anchor) override;
    virtual void OnScaleChanged();
    virtual PhotoCore::ScaleType ComputeScale(QSizeF size) const;

    void ResetSize();
    // Places every handle again and turns the group to the stored angle.
    void RepositionAndRotate();

    void SetEnabled(bool on) override;
    void Move(int dx, int dy) override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QGraphicsScene& GetScene() override;
    QPointF GetRotationPoint(ResizerRotaterType type, QPointF relative) override;
    QPointF GetDirectionToOriginalSize() override;
    QPointF GetDirectionToOriginalAspect() override;
    void SetPosition(const Conf::FrameInfo& frame) override;
    using ShapeGroupBase::SetPosition;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    // Sets the scale, places the picture and its handles again and marks the bounds stale.
    void SetScaleImpl(const PhotoCore::ScaleType& scale);

    class Metrics;
    std::unique_ptr<Metrics> metrics;
    IShapeProvider* shapeProvider = nullptr;
    PhotoCore::ShapeInfoBase* infoBase = nullptr;
    PhotoCore::ScaleType* infoScale = nullptr;
    QPointer<QAction> resetAction;

private:
    // Adds the offset (scene units) to the stored position, relative to the current picture;
    // nothing when the picture has no size.
    void ShiftStoredPosition(QPointF offset);
};
}
