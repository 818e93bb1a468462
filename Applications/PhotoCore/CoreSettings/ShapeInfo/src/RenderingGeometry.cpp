/*
 * Recomputes a shape's box when its frame is turned, resized or cropped. Box sides are fractions
 * of the frame, so the code goes to pixels, applies the change and divides by the new frame's
 * size. Frames or regions without area leave the values untouched, which also keeps zero out of
 * the divisions.
 */
#include <Korvel/PhotoCore/IRenderingType.h>
#include <Korvel/PhotoCore/ShapeAttributes.h>

#include <algorithm>
#include <cmath>

namespace Korvel::PhotoCore
{
// Gives height / width for a quarter turn, so 0.5 for a 400 x 200 frame, and -1.0 as the mark for
// "no aspect to apply" after no turn, a half turn or an empty frame.
double IRenderingType::GetTransposeAspect(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    const int turns = transpose.GetAngle90();
    if (turns == 0 || turns == 2 || !HasArea(frame))
        return -1.0;
    return double(frame.height) / double(frame.width);
}

void IRenderingType::ResizeImpl(const Conf::FrameInfo& from, const Conf::FrameInfo& to, double& width, double& height,
                                PositionType& position, unsigned& size)
{
    if (!HasArea(from) || !HasArea(to))
        return;
    const double aw = from.width, ah = from.height, bw = to.width, bh = to.height;
    const double sx = bw / aw;
    const double sy = bh / ah;
    const double wpx = aw * width;
    const double hpx = ah * height;
    const double theta = position.GetAngle() * M_PI / 180.0;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    // Unequal scaling turns a tilted box into a parallelogram. kw and kh are the stretch of its
    // width and height edges; the longer stretched edge keeps its length and direction, and the
    // other side is chosen so that the area grows by exactly sx * sy.
    const double kw = std::sqrt(sx * c * sx * c + sy * s * sy * s);
    const double kh = std::sqrt(sy * c * sy * c + sx * s * sx * s);
    const double wNew = wpx * kw;
    const double hNew = hpx * kh;
    const bool taller = hNew > wNew;
    double r;
    double newWidth;
    double newHeight;
    if (taller)
    {
        r = sy / kh;
        newWidth = wpx * sx * r;
        newHeight = hNew;
    }
    else
    {
        r = sx / kw;
        newWidth = wNew;
        newHeight = hpx * sy * r;
    }
    width = newWidth / bw;
    height = newHeight / bh;

    // Rounding can carry c × r just past 1, where acos has no value.
    const double angle = std::abs(std::acos(std::clamp(c * r, -1.0, 1.0)) * 180.0 / M_PI);
    // acos gives only 0 to 180 degrees, so the sign of the old angle is put back: a box at -30
    // stays on the negative side.
    position.SetAngle(position.GetAngle() < 0 ? -angle : angle);

    const double theta2 = position.GetAngle() * M_PI / 180.0;
    const double s2 = std::sin(theta2);
    const double c2 = std::cos(theta2);
    const double k = taller ? std::sqrt(sx * c2 * sx * c2 + sy * s2 * sy * s2) : std::sqrt(sx * s2 * sx * s2 + sy * c2 * sy * c2);
    const double scaled = std::round(k * size);
    // The negated test also sends a NaN to 1, before the cast could meet it.
    if (!(scaled >= 1.0))
        size = 1;
    else
        size = scaled < 4294967295.0 ? static_cast<unsigned>(scaled) : 4294967295u;
}

void IRenderingType::CropImpl(const Conf::FrameInfo& frame, const ROI& roi, double& width, double& height)
{
    if (!HasArea(roi))
        return;
    // A width of 0.25 in a 400 pixel frame is 100 pixels, which is 0.5 of a 200 pixel region.
    width = double(frame.width) / roi.width * width;
    height = double(frame.height) / roi.height * height;
}
}
