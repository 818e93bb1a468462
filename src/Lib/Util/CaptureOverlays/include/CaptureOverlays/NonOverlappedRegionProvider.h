#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QRegion>

class QGraphicsItem;
class QWidget;

namespace Korvel::Rv
{
// The part of a region that the windows stacked above an overlay window leave uncovered. The
// windows above are read once, at construction; system windows (docks, menus and the like) do
// not count as covering.
class NonOverlappedRegionProvider
{
public:
    explicit NonOverlappedRegionProvider(const QWidget* widget);
    explicit NonOverlappedRegionProvider(const QGraphicsItem* item);
    ~NonOverlappedRegionProvider();
    NonOverlappedRegionProvider(const NonOverlappedRegionProvider&) = delete;
    NonOverlappedRegionProvider& operator=(const NonOverlappedRegionProvider&) = delete;

    // `region` (global coordinates) minus the windows above; unchanged without a snapshot.
    QRegion GetNonOverlappedRegion(const QRegion& region) const;

    static QWidget* GetWindow(const QWidget* widget);
    // The window of the view that shows the item's centre (else of the first view).
    static QWidget* GetWindow(const QGraphicsItem* item);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
