#include "Korvel/Rv/Module/Editing/UI/PixmapGraphicsItem.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Korvel::Rv::Module::Editing::UI
{
struct PixmapGraphicsItem::Impl
{
    QPixmap scaled;
    QSize scaledSize{-1, -1};
    qint64 sourceKey = 0;
};

PixmapGraphicsItem::PixmapGraphicsItem(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
    , m_impl(new Impl)
{
}

PixmapGraphicsItem::PixmapGraphicsItem(const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent)
    , m_impl(new Impl)
{
}

PixmapGraphicsItem::~PixmapGraphicsItem() = default;

QPixmap PixmapGraphicsItem::GetScaledCopy() const
{
    return m_impl->scaled;
}

void PixmapGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QPixmap source = pixmap();
    if (source.isNull() || transformationMode() != Qt::SmoothTransformation)
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }

    // How large one unit of the item comes out on the device.
    const QRectF unit = painter->deviceTransform().mapRect(QRectF(0, 0, 1, 1));
    const qreal factor = std::max(unit.width(), unit.height());
    const QSize target(static_cast<int>(std::lround(source.width() * factor)),
                       static_cast<int>(std::lround(source.height() * factor)));
    if (factor >= 1 || factor <= 0 || target == source.size() || target.isEmpty())
    {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }

    if (m_impl->scaled.isNull() || m_impl->scaledSize != target || m_impl->sourceKey != source.cacheKey())
    {
        m_impl->scaled = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_impl->scaledSize = target;
        m_impl->sourceKey = source.cacheKey();
    }

    // The copy is drawn almost one to one: sampling it again would only blur it.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(QRectF(offset(), QSizeF(source.size())), m_impl->scaled, QRectF(m_impl->scaled.rect()));
    painter->restore();
}
}
