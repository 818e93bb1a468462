#pragma once

// Strokes as a drawing tool makes them: the painter settings and the brush given to the engine,
// PaintStart at the first point, Paint at the others and PaintStop, on a picture the engine opened.

#include "../../../Painters/tests/Removal/RemovalTestSupport.h"
#include "../../../Painters/tests/Selection/SelectionTestSupport.h"

#include <utility>
#include <vector>

namespace SelectionRoad
{
using namespace RemovalTest;
using namespace SelectionTest;

using Point = std::pair<unsigned, unsigned>;
constexpr unsigned NO_POS = IPhotoCoreDrawerPainter::MAX_POS;

class SelectionRoadFixture : public RemovalFixture
{
protected:
    // One stroke through the points, ended at `stop` ((MAX_POS, MAX_POS): no point); the answer
    // of PaintStop.
    bool Stroke(const boost::intrusive_ptr<const ISettingsPainter>& settings, const std::vector<Point>& points,
                Point stop = {NO_POS, NO_POS})
    {
        engine->PaintInit(settings, nullptr);
        engine->PaintStart(points.front().first, points.front().second);
        for (std::size_t i = 1; i < points.size(); ++i)
            engine->Paint(points[i].first, points[i].second);
        return engine->PaintStop(stop.first, stop.second, false);
    }

    Index MaskIndex() const { return engine->GetCurrentMaskIndex(); }
    FramePtr CurrentMask() const { return engine->GetMask(); }
    std::size_t Reports()
    {
        std::lock_guard<std::mutex> lock(handlers.mutex);
        return handlers.throwNames.size();
    }
};
}
