#include "FrameTestHelpers.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Util/ImageUtils.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Korvel::Util::ImageUtils;
using namespace Korvel::Util::Testing;

boost::intrusive_ptr<Korvel::Proc::IFactoryDataVideo> CoreFactory()
{
    return Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory();
}

void ExpectFrameHoldsImage(const Korvel::Proc::IDataVideo& frame, const QImage& argb)
{
    ASSERT_EQ(frame.GetPixelFormat(), Korvel::PIX_FMT_BGRA);
    ASSERT_EQ(frame.GetFrameInfo(), Info(argb.width(), argb.height()));
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            ASSERT_EQ(BgraPixel(frame, x, y), argb.pixel(x, y)) << "at " << x << ", " << y;
}

TEST(ImageToFrameTest, ColoursAndAlphaRoundTripExactlyAtOddSizes)
{
    const ImageUtils utils;
    for (const QSize size : {QSize(1, 1), QSize(5, 3), QSize(7, 1), QSize(3, 9), QSize(33, 17)})
    {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QImage image = PatternImage(size.width(), size.height());

        const auto frame = ImageUtils::ImageToFrame(image, CoreFactory());
        ExpectFrameHoldsImage(*frame, image);

        const QImage back = utils.FrameToImage(frame);
        ASSERT_EQ(back.format(), QImage::Format_ARGB32);
        EXPECT_EQ(back, image);
    }
}

TEST(ImageToFrameTest, FrameStrideLongerThanARowIsRespectedBothWays)
{
    const QImage image = PatternImage(5, 3);
    const auto factory = boost::intrusive_ptr<Korvel::Proc::IFactoryDataVideo>(new PaddedFrameFactory(36));

    const auto frame = ImageUtils::ImageToFrame(image, factory);

    ASSERT_EQ(frame->GetPlane(0).GetStride(), 5 * 4 + 36);
    ExpectFrameHoldsImage(*frame, image);
    EXPECT_EQ(ImageUtils().FrameToImage(frame), image);
}

TEST(ImageToFrameTest, ImageStrideLongerThanARowIsRespected)
{
    // An ARGB32 image over foreign memory with 8 spare bytes per row.
    std::vector<uchar> memory(3 * (5 * 4 + 8), 0xee);
    QImage padded(memory.data(), 5, 3, 5 * 4 + 8, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            padded.setPixel(x, y, PatternColour(x, y));

    const auto frame = ImageUtils::ImageToFrame(padded, CoreFactory());

    ExpectFrameHoldsImage(*frame, PatternImage(5, 3));
}

struct SourceFormatCase
{
    const char* name;
    QImage::Format format;
};

TEST(ImageToFrameTest, OtherImageFormatsAreConvertedToOpaqueBgra)
{
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    const auto colourAt = [&](int x, int) { return colours[x % 5]; };
    const QImage source = PatternImage(5, 3, colourAt);
    const SourceFormatCase cases[] = {
        {"RGB888", QImage::Format_RGB888},   {"BGR888", QImage::Format_BGR888},
        {"RGB32", QImage::Format_RGB32},     {"RGBX8888", QImage::Format_RGBX8888},
        {"RGB16", QImage::Format_RGB16},     {"Indexed8", QImage::Format_Indexed8},
        {"RGBA8888", QImage::Format_RGBA8888}, {"ARGB32_Premultiplied", QImage::Format_ARGB32_Premultiplied},
    };
    for (const SourceFormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QImage converted = source.convertToFormat(c.format);
        ASSERT_EQ(converted.format(), c.format);

        const auto frame = ImageUtils::ImageToFrame(converted, CoreFactory());

        ExpectFrameHoldsImage(*frame, source);
    }
}

TEST(ImageToFrameTest, GrayscaleBecomesEqualChannels)
{
    QImage gray(3, 1, QImage::Format_Grayscale8);
    gray.bits()[0] = 0;
    gray.bits()[1] = 77;
    gray.bits()[2] = 255;

    const auto frame = ImageUtils::ImageToFrame(gray, CoreFactory());

    EXPECT_EQ(BgraPixel(*frame, 0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(BgraPixel(*frame, 1, 0), qRgba(77, 77, 77, 255));
    EXPECT_EQ(BgraPixel(*frame, 2, 0), qRgba(255, 255, 255, 255));
}

TEST(ImageToFrameTest, StraightAlphaOfRgba8888AndPremultipliedImagesIsKept)
{
    QImage rgba(2, 1, QImage::Format_RGBA8888);
    rgba.setPixel(0, 0, qRgba(200, 100, 50, 128));
    rgba.setPixel(1, 0, qRgba(1, 2, 3, 0));
    const auto straight = ImageUtils::ImageToFrame(rgba, CoreFactory());
    EXPECT_EQ(BgraPixel(*straight, 0, 0), qRgba(200, 100, 50, 128));
    EXPECT_EQ(BgraPixel(*straight, 1, 0), qRgba(1, 2, 3, 0));

    // Premultiplied (51, 0, 25) at alpha 51 is straight (255, 0, 125).
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, qRgba(51, 0, 25, 51));
    const QRgb pixel = BgraPixel(*ImageUtils::ImageToFrame(premultiplied, CoreFactory()), 0, 0);
    EXPECT_EQ(qAlpha(pixel), 51);
    EXPECT_EQ(qRed(pixel), 255);
    EXPECT_NEAR(qBlue(pixel), 125, 1);
}

TEST(ImageToFrameTest, NullImageOrFactoryIsRefused)
{
    EXPECT_THROW(ImageUtils::ImageToFrame(QImage(), CoreFactory()), Korvel::Proc::ProcException);
    EXPECT_THROW(ImageUtils::ImageToFrame(PatternImage(2, 2), nullptr), Korvel::Proc::ProcException);
}
}
