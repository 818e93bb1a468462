#include "AreaDownscale.h"
#include "HandleSnapping.h"

#include <Korvel/VovudEro/PicKitUtil/PixmapItem.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PhotoUtil/ImageUtils.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Util/ImageUtils.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Korvel::VovudEro
{
namespace
{
// Pictures narrower or lower than this are painted by Qt.
constexpr int MinResizedSide = 10;
}

PixmapItem::PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent),
      resizer(Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
          Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT))
{
}

PixmapItem::~PixmapItem() = default;

void PixmapItem::SetPixmap(const QPixmap& pixmap)
{
    cacheDirty = true;
    setPixmap(pixmap);
}

QRectF PixmapItem::GetTransformedBoundingRect() const
{
    return transform().mapRect(boundingRect());
}

const QPixmap& PixmapItem::GetCache() const
{
    return cache;
}

QPainterPath PixmapItem::shape() const
{
    return transform().map(QGraphicsPixmapItem::shape());
}

bool PixmapItem::PaintsPlainly(double kx, double ky, QSize target) const
{
    const QSize size = pixmap().size();
    if (size.width() < MinResizedSide || size.height() < MinResizedSide || (detail::IsUnitScale(kx) && detail::IsUnitScale(ky)))
        return true;
    // A copy larger than the view in both directions costs more than it saves. A scene rendered
    // without a view (into a picture) has nothing to compare with.
    if (kx >= 1 && ky >= 1)
    {
        const QList<QGraphicsView*> views = scene()->views();
        if (!views.isEmpty())
        {
            const QWidget* viewport = views.first()->viewport();
            if (viewport->height() < target.height() && viewport->width() < target.width())
                return true;
        }
    }
    return false;
}

void PixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QTransform t = painter->transform();
    const double len = std::hypot(t.m21(), t.m22());
    // Without a scene, or squeezed to no height, there is no device scale to resize for.
    if (!scene() || len == 0)
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    const double c = t.m22() / len;
    const double s = t.m21() / len;
    const bool upright = std::abs(c) >= 0.7071067811865476;
    const double kx = upright ? t.m11() / c : -t.m12() / s;
    const double ky = upright ? t.m22() / c : t.m21() / s;
    const QSize size = pixmap().size();
    // Sized in doubles first: a long picture zoomed far in would overflow an int, and its copy
    // would take hundreds of megabytes.
    const double width = std::max(1.0, std::round(kx * size.width()));
    const double height = std::max(1.0, std::round(ky * size.height()));
    if (width * height > MaxCachePixels)
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    const QSize target(static_cast<int>(width), static_cast<int>(height));
    if (PaintsPlainly(kx, ky, target))
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }

    if (cacheDirty || cache.size() != target)
        MakeCache(target);
    if (cache.isNull())
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setTransform(QTransform(c, -s, s, c, t.dx(), t.dy()));
    painter->drawPixmap(0, 0, cache);
    painter->restore();
}

void PixmapItem::MakeCache(QSize target)
{
    cacheDirty = false;
    const QSize size = pixmap().size();
    if (target.width() <= size.width() && target.height() <= size.height())
    {
        // Reductions read the picture's own pixels once and write the copy straight away: large
        // pictures get no full-size intermediate copies.
        cache = QPixmap::fromImage(detail::ScaleDownByArea(pixmap().toImage(), target));
        return;
    }
    auto frame = PhotoUtil::ImageUtils::ImageToFrame(pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    Proc::SettingsResizer settings(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_STRETCH,
                                   std::uint32_t(target.width()), std::uint32_t(target.height()));
    settings.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
    settings.SetOddSizesAllowed(true, true);
    resizer->SetSettings(static_cast<const Proc::Settings&>(settings));
    resizer->Process(frame);
    cache = Util::ImageUtils().FrameToPixmap(frame);
}
}
