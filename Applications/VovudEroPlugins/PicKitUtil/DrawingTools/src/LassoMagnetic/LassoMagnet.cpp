/*
 * Finds the next outline point between the last one and the cursor. Magnetize() waits until the
 * cursor is a full step away, lays a scan line at right angles across the middle of the way, and
 * picks the sample where the colour changes most. Corners and borders of the frame take precedence
 * over the colours. No state is kept here: the caller passes in the last point and stores the one
 * returned.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMagnet.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <QPointF>
#include <QVector2D>

#include <cstdint>
#include <cstdlib>
#include <deque>

namespace Korvel::VovudEro::LassoMagnet
{
namespace
{
bool Inside(const QPoint& p, int width, int height)
{
    return p.x() >= 0 && p.x() < width && p.y() >= 0 && p.y() < height;
}

bool OnBorder(const QPoint& p, int width, int height)
{
    return p.x() == 0 || p.x() == width - 1 || p.y() == 0 || p.y() == height - 1;
}

QPoint Rounded(const QPointF& p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

QPoint Clamped(QPoint point, const QRect& rect)
{
    return Helper::CheckBounds(point, rect);
}
}

// Points outside the frame count too: in a frame of 1920 by 1080, (1925, -2) gives (1919, 0). A
// point near one side only has no corner.
std::optional<QPoint> CornerOf(const QPoint& point, int width, int height)
{
    const bool left = point.x() < 1, right = point.x() >= width - 1;
    const bool top = point.y() < 1, bottom = point.y() >= height - 1;
    if (left && top)
        return QPoint(0, 0);
    if (left && bottom)
        return QPoint(0, height - 1);
    if (right && top)
        return QPoint(width - 1, 0);
    if (right && bottom)
        return QPoint(width - 1, height - 1);
    return std::nullopt;
}

Step Magnetize(const QPoint& lastPoint, const QPoint& mouse, double step,
               const boost::intrusive_ptr<Proc::IDataVideo>& workFrame, const QRect& sceneRect,
               const QPoint& polygonLast)
{
    const QVector2D d(mouse - lastPoint);
    if (d.length() < step)
        return {lastPoint, false};
    if (!workFrame)
        return {Clamped(mouse, sceneRect), true};
    const QPointF middle = (QPointF(lastPoint) + QPointF(mouse)) / 2.0;
    const QPoint rounded = Rounded(middle);
    const Conf::FrameInfo info = workFrame->GetFrameInfo();
    const int width = static_cast<int>(info.width), height = static_cast<int>(info.height);
    if (const auto corner = CornerOf(rounded, width, height))
        return {*corner, true};

    const QVector2D across = QVector2D(d.y(), -d.x()).normalized();
    std::deque<QPoint> samples;
    if (Inside(rounded, width, height))
        samples.push_back(rounded);
    // A step of 20 scans up to 9.5 pixels each way. One side goes to the back and the other to the
    // front, which keeps the samples in order along the line; repeats from rounding are skipped.
    for (int i = 0; i < step; ++i)
    {
        const QPointF offset(across.x() * i * 0.5, across.y() * i * 0.5);
        const QPoint p = Rounded(middle + offset);
        if (Inside(p, width, height) && (samples.empty() || p != samples.back()))
            samples.push_back(p);
        const QPoint q = Rounded(middle - offset);
        if (Inside(q, width, height) && (samples.empty() || q != samples.front()))
            samples.push_front(q);
    }

    if (samples.empty())
    {
        const QPoint clamped = Clamped(rounded, sceneRect);
        // The whole scan line is outside the frame. Asking for a full step from the outline's last
        // point keeps points from piling up there.
        return {clamped, QVector2D(clamped - polygonLast).length() >= step};
    }
    if (OnBorder(samples.front(), width, height))
        return {samples.front(), true};
    if (OnBorder(samples.back(), width, height))
        return {samples.back(), true};
    // The largest difference between neighbours in a single plane wins. Values 10, 12, 90, 91 give
    // 78 and pick the sample holding 12; a flat area keeps the midpoint.
    QPoint best = rounded;
    int strongest = 0;
    const boost::intrusive_ptr<const Proc::IDataVideo> frame = workFrame;
    for (unsigned plane = 0; plane < 3; ++plane)
    {
        const auto bytes = frame->GetPlane(plane);
        auto value = [&bytes](const QPoint& p) {
            return static_cast<int>(bytes.GetRow(static_cast<std::uint32_t>(p.y()))[p.x()]);
        };
        for (std::size_t k = 0; k + 1 < samples.size(); ++k)
        {
            const int v = std::abs(value(samples[k + 1]) - value(samples[k]));
            if (v > strongest)
            {
                strongest = v;
                best = samples[k];
            }
        }
    }
    return {best, true};
}
}
