#pragma once

// Fills one closed polygon into a selection mask: what is left when the outside is flooded away.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/Geometry/Point.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
// Raises to `value` every pixel of the GRAY8 mask that the polygon covers (outline and inside;
// pixels already higher keep theirs) and sets `rect` to the pixels the outline crosses, reaching
// the mask's edge wherever the polygon leaves the picture beside them. The points are one-based:
// (x, y) stands for pixel (x - 1, y - 1). Returns false, touching nothing, when no point of the
// polygon's outline lies on the picture (also for fewer than two points). Points far outside
// the picture cost no more than points on its edge.
bool ContourToFrame(const boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect,
                    const std::vector<Proc::Geometry::Point<int>>& points, unsigned char value);
// The same for the points moved by `shift` first; the move is exact for every 32-bit point (a
// point at the end of the range is not wrapped round).
bool ContourToFrame(const boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect,
                    const std::vector<Proc::Geometry::Point<int>>& points, unsigned char value,
                    const Proc::Geometry::Point<int>& shift);
// A new GRAY8 mask holding what ContourToFrame makes of `base` without touching it: base's size,
// pixels, time stamp and duration; without a base (nothing selected) a mask of `size` that is 0
// beside the polygon. Each byte is written once. Null, with `rect` untouched, where ContourToFrame
// would answer false.
boost::intrusive_ptr<Proc::IDataVideo> ContourToNewFrame(const boost::intrusive_ptr<const Proc::IDataVideo>& base,
                                                         const Conf::FrameInfo& size, Proc::CropInfo& rect,
                                                         const std::vector<Proc::Geometry::Point<int>>& points,
                                                         unsigned char value);

namespace Details
{
struct OutlinePoint
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct Outline
{
    // Every point the outline passes, in order, held within one pixel beyond the work frame's
    // border ring (-1 ... width + 2, -1 ... height + 2): nearer points are kept as they are.
    std::vector<OutlinePoint> points;
    // Whether a point of the densified polygon lies on the picture.
    bool touchesPicture = false;
    // How many points of the densified polygon were computed on the way.
    std::uint64_t pointsComputed = 0;
};

// The outline ContourToFrame marks for a picture of the size, the points moved by `shift`.
Outline TraceOutline(const std::vector<Proc::Geometry::Point<int>>& points, std::uint32_t width,
                     std::uint32_t height, const Proc::Geometry::Point<int>& shift = {0, 0});

// Pixels left ... right - 1 of picture row y.
struct CoveredRun
{
    std::uint32_t y = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

struct ContourCover
{
    // The pixels ContourToFrame raises, row by row from the top, left to right within a row.
    std::vector<CoveredRun> runs;
    // The rectangle ContourToFrame gives.
    Proc::CropInfo rect;
};

// What ContourToFrame does on a picture of the size, without a mask: false when it would answer
// false (the cover is then left empty).
bool CoverContour(std::uint32_t width, std::uint32_t height, const std::vector<Proc::Geometry::Point<int>>& points,
                  const Proc::Geometry::Point<int>& shift, ContourCover& cover);
}
}
