// Strokes of the brush painters on a 1920 x 1080 photo: the half stamps at the ends and the
// cross-section swept along the segment, the patches they return, and far points.

#include "PaintersTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace PaintersTest
{
namespace
{
constexpr std::uint32_t WIDTH = 1920;
constexpr std::uint32_t HEIGHT = 1080;

// Runs the stroke to the point; a stroke that cannot finish in time cannot be stopped either,
// so the program ends there with the failure.
IPhotoCorePainter::PaintPatch PaintInTime(IPhotoCorePainter& painter, unsigned x, unsigned y)
{
    // With std::launch::async the future's destructor waits for the thread, so a plain return or a
    // failed assertion after the timeout would hang here just as the stroke does.
    auto stroke = std::async(std::launch::async, [&] { return painter.PaintXY(x, y); });
    if (stroke.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        std::fprintf(stderr, "the stroke to (%u, %u) takes too long\n", x, y);
        // std::_Exit runs no destructors and need not flush streams, so the message is pushed out
        // first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // An exception thrown by PaintXY on the other thread is thrown again here, into the test that
    // asked for the stroke.
    return stroke.get();
}

// Projects the point on the line through a and b, holds the projection within the segment and
// measures to it. For a = (1300, 650), b = (1300, 120) and the point (1310, 700), t is 50 * -530 /
// 280900, about -0.09; it is clamped to 0, so the distance is that to a, hypot(10, 50), about 51.
double DistanceToSegment(double x, double y, const std::pair<int, int>& a, const std::pair<int, int>& b)
{
    const double vx = b.first - a.first;
    const double vy = b.second - a.second;
    const double length2 = vx * vx + vy * vy;
    // Two equal ends give length 0; t = 0 then avoids the division and measures to the single
    // point.
    double t = length2 > 0 ? ((x - a.first) * vx + (y - a.second) * vy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.first + t * vx), y - (a.second + t * vy));
}
}

class BrushStroke : public PainterFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because Open works on what it prepares.
        PainterFixture::SetUp();
        Open(MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            return static_cast<std::uint8_t>((x * 7 + y * 3 + b * 50) & 0xFF);
        }));
    }
};

TEST_F(BrushStroke, AFrameBrushPaintsTheSegmentAndPatchesTheNewPart)
{
    brush = CoreUtil::PhotoCoreBrush::Create(MakeFilled(PIX_FMT_GRAY8, 5, 5, 1));
    PhotoCorePainterBrush& selection = Start(new SettingsPainterSelBrush);

    const auto first = painter->PaintXY(10, 10);
    // The right and bottom bounds are exclusive: five pixels centred on 10 are 8 to 12, so the
    // rectangle ends at 13.
    EXPECT_EQ(first.rect, (Proc::CropInfo{8, 13, 8, 13})) << "the whole brush around the first point";
    EXPECT_TRUE(PatchMatchesPreview(first, *painter));

    const auto second = painter->PaintXY(20, 10);
    // The brush now stands on columns 18 to 22 and the sweep fills those from 13 on. Columns 8 to
    // 12 were painted by the first point and stay out of the patch.
    EXPECT_EQ(second.rect, (Proc::CropInfo{13, 23, 8, 13})) << "columns 13 to 22";
    EXPECT_TRUE(PatchMatchesPreview(second, *painter));

    const FramePtr& mask = selection.GetAlpha();
    const cv::Mat view = View(mask, CV_8UC1);
    // The count over the whole mask equals the count inside the rectangle below, so nothing was
    // painted outside it. The value must be exactly 1, which also shows that overlapping stamps do
    // not add up.
    EXPECT_EQ(cv::countNonZero(view), 5 * 15);
    EXPECT_EQ(cv::countNonZero(view(cv::Rect(8, 8, 15, 5)) == 1), 5 * 15) << "rows 8 to 12, columns 8 to 22 hold 1";
    EXPECT_EQ(selection.GetPaintedRect(), (Proc::CropInfo{8, 23, 8, 13}));
    EXPECT_EQ(selection.GetAlphaRect(), (Proc::CropInfo{8, 23, 8, 13}));

    EXPECT_FALSE(painter->PaintXY(20, 10).frame) << "the same point again writes nothing";
    EXPECT_EQ(painter->PaintXY(20, 10).rect, Proc::CropInfo());
}

TEST_F(BrushStroke, AZigZagOfASoftBrushLeavesNoGap)
{
    const double radius = 50;
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(100));
    SettingsPainterColorBrush* settings = new SettingsPainterColorBrush;
    settings->color = Proc::Color(255, 0, 0);
    settings->opacity = 50;
    PhotoCorePainterBrush& soft = Start(settings);

    // Long and short moves, steep and flat, 45 degrees, straight down, and off the picture.
    const std::vector<std::pair<int, int>> path{{100, 100}, {400, 900}, {700, 150}, {703, 160},  {710, 162},
                                                {1000, 950}, {1300, 650}, {1300, 120}, {1600, 980},
                                                {1850, 500}, {2000, 540}, {1900, 1050}};
    for (const auto& [x, y] : path)
    {
        const auto patch = painter->PaintXY(unsigned(x), unsigned(y));
        // The patch has no frame when a move paints nothing new, so it is tested before the
        // comparison. Two points of the path have x = 1300, and both are compared.
        if (patch.frame && (x == 400 || x == 1300 || x == 1900))
        {
            EXPECT_TRUE(PatchMatchesPreview(patch, *painter)) << x << ", " << y;
        }
    }

    const FramePtr& mask = soft.GetAlpha();
    int gaps = 0;
    int strays = 0;
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
        {
            double distance = 1e9;
            // Twelve points make eleven segments, and the pixel's centre, hence the 0.5, is
            // measured against each of them. The expected shape therefore comes from geometry
            // alone and not from the painter's own stamping.
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                distance = std::min(distance, DistanceToSegment(x + 0.5, y + 0.5, path[i], path[i + 1]));
            const std::uint8_t value = ByteAt(mask, x, y);
            // The painter's opacity of 50 does not show in the mask, which must hold the full 255.
            // Pixels between 49 and 51 from the path may have any value, which leaves room for
            // rounding at the rim.
            if (distance <= radius - 1 && value != 255)
                ++gaps;
            if (distance > radius + 1 && value != 0)
                ++strays;
        }
    EXPECT_EQ(gaps, 0) << "pixels near the path without the brush value";
    EXPECT_EQ(strays, 0) << "pixels far from the path with a value";
}

TEST_F(BrushStroke, AFarPointPaintsAtOnceWhatANearerOneBeyondTheEdgePaints)
{
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(21, 50));
    const unsigned far = IPhotoCoreDrawerPainter::MAX_POS;

    // A point beyond the right edge: the same pixels whether it lies just beyond or at MAX_POS.
    Start(new SettingsPainterSelBrush);
    painter->PaintXY(100, 500);
    // The end stamp lies wholly outside the 1920 columns, so inside the picture this leaves the
    // stamp at x = 100 and a level sweep to the right edge. A farther end at the same height must
    // give the same pixels.
    painter->PaintXY(2500, 500);
    // The pixels are taken before the next Start, which begins another painter with a mask of its
    // own.
    const auto nearer = Pixels(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha());

    Start(new SettingsPainterSelBrush);
    painter->PaintXY(100, 500);
    EXPECT_TRUE(PatchMatchesPreview(PaintInTime(*painter, far, 500), *painter));
    EXPECT_EQ(Pixels(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha()), nearer);

    // Back from the far point, and a far point in each coordinate alone.
    for (const auto& [x, y] : std::vector<std::pair<unsigned, unsigned>>{{700, 300}, {700, far}, {far, far}, {5, 5}})
        PaintInTime(*painter, x, y);
    EXPECT_EQ(ByteAt(dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha(), 700, HEIGHT - 1), 90)
        << "the segment down to the far point reaches the bottom edge";
}

TEST_F(BrushStroke, AStrokeOutsideThePictureChangesNothing)
{
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(9));
    PhotoCorePainterBrush& selection = Start(new SettingsPainterSelBrush);
    // The conversion to unsigned wraps, so -50 arrives as a huge number. Both points lie on x =
    // -50, and a brush of 9 reaches about 4 pixels from there, so the segment between them misses
    // the picture as well.
    EXPECT_FALSE(painter->PaintXY(unsigned(-50), unsigned(-50)).frame);
    EXPECT_FALSE(painter->PaintXY(unsigned(-50), 2000).frame);
    painter->Save(false);
    EXPECT_FALSE(selection.AlphaExists());
    EXPECT_EQ(Undo()->GetMask(NO_INDEX), nullptr) << "nothing changed, nothing stored";

    // A brush of size 0 paints nothing but the points are counted.
    brush = CoreUtil::PhotoCoreBrush::Create(Brush(0));
    EXPECT_FALSE(painter->PaintXY(10, 10).frame);
    // The two points outside the picture and this one make three: points are counted whether they
    // paint or not, and Save does not reset the count.
    EXPECT_EQ(painter->GetStatistic()["Painted count"].GetInt64(), 3);
}
}
