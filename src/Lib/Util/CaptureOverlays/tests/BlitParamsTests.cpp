#include "CaptureOverlays/BlitParams.h"

#include "Korvel/Proc/DataVideoFFFactory.h"
#include "Korvel/Proc/IDataVideo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Korvel::Rv::BlitParams;
using Korvel::Rv::BlitParamsWithSubRects;

QImage Image(int width, int height, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(Qt::transparent);
    return image;
}

// Placement in destination pixels: offset and size scaled with rounding half away from zero;
// a placement reaching out of the frame is trimmed to both images.
TEST(BlitParamsTest, PlacementTable)
{
    struct Case
    {
        const char* name;
        QRect destinationArea;
        QSize destinationImage;
        QRect overlayArea;
        QSize overlayImage;
        double scale;
        QRect destinationRect;
        QRect sourceRect;
    };
    const Case cases[] = {
        {"inside, scale 2", QRect(100, 200, 800, 600), QSize(1600, 1200), QRect(110, 220, 50, 40), QSize(100, 80), 2.0,
         QRect(20, 40, 100, 80), QRect(0, 0, 100, 80)},
        // Both inside their images: the scaled size and the whole overlay, as they are.
        {"inside, overlay of unscaled size", QRect(100, 200, 800, 600), QSize(1600, 1200), QRect(110, 220, 50, 40),
         QSize(50, 40), 2.0, QRect(20, 40, 100, 80), QRect(0, 0, 50, 40)},
        {"scale 1.5, one unit in", QRect(100, 200, 800, 600), QSize(1200, 900), QRect(101, 200, 10, 10), QSize(15, 15),
         1.5, QRect(2, 0, 15, 15), QRect(0, 0, 15, 15)},
        {"left of the frame", QRect(0, 0, 100, 100), QSize(100, 100), QRect(-10, 10, 50, 40), QSize(50, 40), 1.0,
         QRect(0, 10, 40, 40), QRect(10, 0, 40, 40)},
        {"past the bottom right", QRect(0, 0, 100, 100), QSize(100, 100), QRect(80, 90, 50, 40), QSize(50, 40), 1.0,
         QRect(80, 90, 20, 10), QRect(0, 0, 20, 10)},
        {"outside entirely", QRect(0, 0, 100, 100), QSize(100, 100), QRect(300, 300, 5, 5), QSize(5, 5), 1.0, QRect(),
         QRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QImage destination = Image(c.destinationImage.width(), c.destinationImage.height());
        const QImage overlay = Image(c.overlayImage.width(), c.overlayImage.height());
        const BlitParams params(destination, c.destinationArea, overlay, c.overlayArea, c.scale);
        EXPECT_EQ(params.destinationRect, c.destinationRect);
        EXPECT_EQ(params.sourceRect, c.sourceRect);
        EXPECT_EQ(params.destinationBits, destination.bits());
        EXPECT_EQ(params.sourceBits, overlay.constBits());
    }
}

// Lines are as long as the image says (padded lines included), not width × 4.
TEST(BlitParamsTest, StridesComeFromTheImages)
{
    std::vector<uchar> buffer(64 * 10);
    QImage destination(buffer.data(), 10, 10, 64, QImage::Format_RGB32);
    const QImage overlay = Image(3, 3);
    const BlitParams params(destination, QRect(0, 0, 10, 10), overlay, QRect(1, 1, 3, 3), 1.0);
    EXPECT_EQ(params.destinationStride, 64);
    EXPECT_EQ(params.sourceStride, overlay.bytesPerLine());
    EXPECT_EQ(params.destinationSize, QSize(10, 10));
}

TEST(BlitParamsTest, ImagesOfOtherDepthsAreRefused)
{
    QImage destination = Image(10, 10, QImage::Format_RGB888);
    const QImage overlay = Image(3, 3);
    const BlitParams params(destination, QRect(0, 0, 10, 10), overlay, QRect(1, 1, 3, 3), 1.0);
    EXPECT_EQ(params.destinationBits, nullptr);
    EXPECT_EQ(params.sourceBits, nullptr);
    EXPECT_TRUE(params.destinationRect.isNull());
    QImage good = Image(10, 10);
    const BlitParams indexed(good, QRect(0, 0, 10, 10), Image(3, 3, QImage::Format_Indexed8), QRect(1, 1, 3, 3), 1.0);
    EXPECT_EQ(indexed.destinationBits, nullptr);
}

TEST(BlitParamsTest, FramesGiveTheirPlaneAndLineSize)
{
    const auto frame = Korvel::Proc::DataVideoFFFactory::Create()->CreateDataVideo(Korvel::PIX_FMT_BGR0, [] {
        Korvel::Conf::FrameInfo info;
        info.width = 64;
        info.height = 32;
        return info;
    }());
    ASSERT_TRUE(frame);
    const QImage overlay = Image(20, 20);
    const BlitParams params(frame, QRect(0, 0, 64, 32), overlay, QRect(50, 20, 20, 20), 1.0);
    EXPECT_EQ(params.destinationBits, frame->GetPlane(0).GetData());
    EXPECT_EQ(params.destinationStride, frame->GetPlane(0).GetStride());
    EXPECT_EQ(params.destinationSize, QSize(64, 32));
    EXPECT_EQ(params.destinationRect, QRect(50, 20, 14, 12));
    EXPECT_EQ(params.sourceRect, QRect(0, 0, 14, 12));
}

TEST(BlitParamsWithSubRectsTest, VisiblePiecesInRegionOrderTrimmedToBothImages)
{
    QImage destination = Image(200, 100);
    const QImage overlay = Image(100, 80);
    const QRegion visible = QRegion(10, 10, 20, 20) + QRegion(60, 50, 100, 100);
    const BlitParamsWithSubRects params(destination, QRect(0, 0, 200, 100), overlay, QRect(10, 10, 100, 80), 1.0,
                                        visible);
    ASSERT_EQ(params.subRects.size(), 2u);
    EXPECT_EQ(params.subRects[0].destinationRect, QRect(10, 10, 20, 20));
    EXPECT_EQ(params.subRects[0].sourceRect, QRect(0, 0, 20, 20));
    EXPECT_EQ(params.subRects[1].destinationRect, QRect(60, 50, 50, 40));
    EXPECT_EQ(params.subRects[1].sourceRect, QRect(50, 40, 50, 40));

    // Overlay partly off the frame: every piece stays inside both images.
    const BlitParamsWithSubRects off(destination, QRect(0, 0, 200, 100), overlay, QRect(150, 50, 100, 80), 1.5,
                                     QRegion(150, 50, 100, 80));
    for (const auto& piece : off.subRects)
    {
        EXPECT_TRUE(destination.rect().contains(piece.destinationRect));
        EXPECT_TRUE(overlay.rect().contains(piece.sourceRect));
        EXPECT_EQ(piece.destinationRect.size(), piece.sourceRect.size());
    }
    EXPECT_TRUE(BlitParamsWithSubRects(destination, QRect(0, 0, 200, 100), overlay, QRect(10, 10, 100, 80), 1.0,
                                       QRegion()).subRects.empty());
}

// A piece whose rounded right edge passes the destination rectangle is trimmed there; its source
// piece, inside the overlay, is kept whole.
TEST(BlitParamsWithSubRectsTest, APiecePastTheDestinationRectangleIsTrimmedOnTheDestinationSideOnly)
{
    QImage destination = Image(200, 200);
    const QImage overlay = Image(16, 15);
    const BlitParamsWithSubRects params(destination, QRect(0, 0, 100, 100), overlay, QRect(0, 0, 10, 10), 1.5,
                                        QRegion(5, 0, 5, 10));
    EXPECT_EQ(params.destinationRect, QRect(0, 0, 15, 15));
    EXPECT_EQ(params.sourceRect, QRect(0, 0, 16, 15));
    ASSERT_EQ(params.subRects.size(), 1u);
    EXPECT_EQ(params.subRects[0].destinationRect, QRect(8, 0, 7, 15));
    EXPECT_EQ(params.subRects[0].sourceRect, QRect(8, 0, 8, 15));
}
}
