/*
 * Works out where a transformed picture lies on the scene and whether it sticks out of the scene
 * rectangle. Update() only marks the cached outline and bounds as stale; IsInside() and
 * GetRegion() recompute them on demand. HasRegion() and GetTransBoundRect() read the cache as it
 * is, so call one of the other two first after an Update().
 */
#include <Korvel/VovudEro/PicKitUtil/TransBoundable.h>

#include <QGraphicsScene>

namespace Korvel::VovudEro
{
class TransBoundable::Impl
{
public:
    explicit Impl(const ITransformProvider* provider) : provider(provider) {}

    QRectF SceneRect() const
    {
        const QGraphicsScene* scene = provider->GetScene();
        return scene ? scene->sceneRect() : QRectF();
    }

    // The picture's outline and rectangle on the scene: centred, scaled, turned, then placed.
    void Compute()
    {
        const IShapeProvider* shapes = provider->GetShapeProvider();
        const QPointF c = shapes->GetItemRect().center();
        const PhotoCore::ScaleType scale = provider->GetScale();
        const QPointF position = provider->GetPosition();
        // Qt applies the last call first: centre to origin, scale, then turn. A 100 x 50 picture
        // at scale 2, unturned and positioned at (10, 10), has its corner moved to (-100, -50),
        // then by (110, 60) to (10, 10).
        QTransform transform;
        transform.rotate(provider->GetRotation());
        transform.scale(scale.GetX(), scale.GetY());
        transform.translate(-c.x(), -c.y());
        const QPainterPath path = transform.map(shapes->GetShape())
                                      .translated(position.x() + scale.GetX() * c.x(), position.y() + scale.GetY() * c.y());
        const QRectF bounds = path.boundingRect();
        region = SceneRect().contains(bounds) ? QPainterPath() : path;
        const auto [left, right, top, bottom] = shapes->GetRectAdjustment();
        transBoundRect = QRectF(bounds.x() - left, bounds.y() - top, bounds.width() + left + right,
                                bounds.height() + top + bottom);
        valid = true;
    }

    const ITransformProvider* provider;
    QPainterPath region;
    QRectF transBoundRect;
    bool valid = false;
};

TransBoundable::TransBoundable(const ITransformProvider* provider) : impl(std::make_unique<Impl>(provider)) {}

TransBoundable::~TransBoundable() = default;

void TransBoundable::Update()
{
    impl->valid = false;
}

QColor TransBoundable::GetPadColor() const
{
    return Qt::transparent;
}

bool TransBoundable::IsInside() const
{
    if (!impl->valid)
        impl->Compute();
    return impl->SceneRect().contains(impl->transBoundRect);
}

bool TransBoundable::HasRegion() const
{
    return impl->region.elementCount() > 0;
}

QRegion TransBoundable::GetRegion() const
{
    // IsInside() also refreshes the cache, so it must run before the region is read.
    if (IsInside())
        return QRegion();
    return QRegion(impl->region.toFillPolygon().toPolygon(), Qt::OddEvenFill);
}

QRectF TransBoundable::GetTransBoundRect() const
{
    return impl->transBoundRect;
}
}
