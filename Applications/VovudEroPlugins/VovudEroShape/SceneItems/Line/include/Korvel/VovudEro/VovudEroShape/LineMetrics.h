#pragma once

// The size of a line group for its handles: the line's length by 1, at least as wide as the
// line with its outline.

#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

namespace Korvel::VovudEro
{
class IShapeGroup;
}

namespace Korvel::VovudEro::VovudEroShape
{
class LineMetrics : public virtual MetricsBase
{
public:
    LineMetrics(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store);

    void init();
    double diagonal() const override;
    double minDiagonal() const override;

private:
    IShapeGroup* group;
    PhotoCore::IPhotoCoreShape& store;
};
}
