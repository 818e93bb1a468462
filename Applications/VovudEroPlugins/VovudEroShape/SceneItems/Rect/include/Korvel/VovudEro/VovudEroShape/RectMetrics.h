#pragma once

// The size of a box group for its handles: the box with its outline, never smaller than twice
// the outline (1 pixel for markers).

#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

namespace Korvel::VovudEro
{
class IShapeGroup;
}

namespace Korvel::VovudEro::VovudEroShape
{
class RectMetrics : public virtual MetricsBase
{
public:
    RectMetrics(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void init();
    double diagonal() const override;
    // The diagonal of the smallest box of the current aspect ratio.
    double minDiagonal() const override;

private:
    IShapeGroup* group;
    PhotoCore::IPhotoCoreShape& store;
    QSizeF minBox{1, 1};
};
}
