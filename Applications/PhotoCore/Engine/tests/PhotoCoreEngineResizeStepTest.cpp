// Resize steps by whole factors, as the user asks for half or a quarter of a photo: every pixel is
// the average of the block under it, as OpenCV's resize makes it.

#include "EngineTestSupport.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>

#include <Korvel/Proc/SettingsResizer.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <string>

using namespace EngineTest;

namespace
{
// Wraps the frame's pixels without copying them, so the frame must outlive the Mat. cv::Mat has no
// constructor for const data, hence the cast; the tests only read through it. The stride is passed
// along because rows may be padded.
cv::Mat View(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto info = frame->GetFrameInfo();
    const int bytes = int(plane.GetRowWidth() / info.width);
    return cv::Mat(int(info.height), int(info.width), CV_8UC(bytes), const_cast<std::uint8_t*>(plane.GetRow(0)),
                   std::size_t(plane.GetStride()));
}

class PicCoreEngineResizeStep : public EngineFixture
{
};
}

TEST_F(PicCoreEngineResizeStep, HalfAndQuarterSizeStepsAverageEachBlockAsOpenCvDoes)
{
    for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGRA})
        for (const std::int32_t size :
             {Proc::SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, Proc::SettingsResizer::FRAME_SIZE_QUARTER_ORIGINAL})
        {
            SCOPED_TRACE(std::to_string(int(format)) + " size mode " + std::to_string(size));
            // Fine detail in every byte, alpha included: neighbours differ by up to 255.
            const FramePtr picture = MakeFrame(format, 600, 404, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
                // Unsigned arithmetic wraps, and the top byte of the product varies strongly
                // between neighbours.
                return static_cast<std::uint8_t>((x * 7919 + y * 104729 + b * 31) * 2654435761u >> 24);
            });
            Open(picture);
            engine->ApplyEffect(
                Step({ResizeSettings::Create(Proc::SettingsResizer(size, Proc::SettingsResizer::MODE_STRETCH, 0, 0))}),
                {});
            ASSERT_EQ(engine->GetCurrentIndex(), 1u);
            const FramePtr result = engine->GetVideo();
            const int factor = size == Proc::SettingsResizer::FRAME_SIZE_HALF_ORIGINAL ? 2 : 4;
            ASSERT_EQ(result->GetPixelFormat(), format);
            // 600 and 404 divide evenly by 2 and by 4, giving 300 x 202 and 150 x 101, so no block
            // is cut at an edge.
            ASSERT_EQ(result->GetFrameInfo().width, 600u / factor);
            ASSERT_EQ(result->GetFrameInfo().height, 404u / factor);

            cv::Mat expected;
            // At half size each sample falls midway between four pixels, so linear weights are a
            // quarter each, the block's average. At a quarter size linear would see only 4 of the
            // 16 pixels, so area averaging is needed.
            cv::resize(View(picture), expected, cv::Size(600 / factor, 404 / factor), 0, 0,
                       factor == 2 ? cv::INTER_LINEAR : cv::INTER_AREA);
            cv::Mat difference;
            cv::absdiff(View(result), expected, difference);
            double largest = 0;
            // `reshape(1)` makes each byte an element of its own, so the maximum covers every
            // channel, alpha included.
            cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
            EXPECT_LE(largest, factor == 2 ? 0.0 : 1.0) << "OpenCV rounds its 2 x 2 averages exactly";
            // Ends this pass before the next one opens its picture. gtest calls `TearDown` once
            // more after the test, so it has to bear being repeated.
            TearDown();
        }
}
