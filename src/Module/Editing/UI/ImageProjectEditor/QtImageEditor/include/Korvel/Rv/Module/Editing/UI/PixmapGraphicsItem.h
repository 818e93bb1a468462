#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace Korvel::Rv::Module::Editing::UI
{
// A picture item that, in smooth mode, draws itself smaller than its size from one copy scaled
// down with smooth filtering, made again only when the drawn size or the picture changes. At
// its own size and above the base item draws.
class PixmapGraphicsItem : public QGraphicsPixmapItem
{
public:
    explicit PixmapGraphicsItem(QGraphicsItem* parent = nullptr);
    PixmapGraphicsItem(const QPixmap& pixmap, QGraphicsItem* parent = nullptr);
    ~PixmapGraphicsItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The scaled copy drawn last; null before the item was first drawn smaller than its size.
    QPixmap GetScaledCopy() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
