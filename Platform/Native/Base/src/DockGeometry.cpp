#include "Native/DockGeometry.h"

namespace Native
{
DockArea FindDockArea(const std::vector<std::pair<QRect, QRect>>& geometryAndAvailable)
{
    for (std::size_t index = 0; index < geometryAndAvailable.size(); ++index)
    {
        const QRect& full = geometryAndAvailable[index].first;
        const QRect& available = geometryAndAvailable[index].second;
        DockArea area;
        area.screen = static_cast<int>(index);
        if (full.left() != available.left())
        {
            area.edge = 1;
            area.size = QSize(available.left() - full.left(), full.height());
            return area;
        }
        if (full.right() != available.right())
        {
            area.edge = 3;
            area.size = QSize(full.right() - available.right(), full.height());
            return area;
        }
        if (full.bottom() != available.bottom())
        {
            area.edge = 2;
            area.size = QSize(full.width(), full.bottom() - available.bottom());
            return area;
        }
    }
    return DockArea{};
}
}
