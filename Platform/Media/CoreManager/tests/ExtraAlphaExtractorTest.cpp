// The extra-alpha extractor: a one-byte mask laid out like the pixels of another format.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>

#include <gtest/gtest.h>

#include <cstdint>

using namespace Korvel;
using Proc::SettingsEffectExtraAlphaExtractor;

namespace
{
// Six values, no two alike, so a value that lands at the wrong pixel is noticed; 0, 128 and 255
// cover both ends of the range and the middle.
boost::intrusive_ptr<Proc::IDataVideo> Mask()
{
    auto mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{3, 2, 1, 1});
    auto plane = mask->GetPlane(0);
    const std::uint8_t values[2][3] = {{0, 128, 255}, {7, 8, 9}};
    // Rows are filled one by one through GetRow, so nothing depends on how far apart the rows lie
    // in memory.
    for (int y = 0; y < 2; ++y)
        std::copy(values[y], values[y] + 3, plane.GetRow(y));
    mask->SetTimeStamp(1234);
    return mask;
}

// Each call makes a new effect with its settings already applied, so a caller only has to call
// Process.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> Extractor(PixFmt format)
{
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
        SettingsEffectExtraAlphaExtractor::CLASS_ID, Proc::ImplNames::DEFAULT);
    effect->SetSettings(SettingsEffectExtraAlphaExtractor(format));
    return effect;
}
}

TEST(KvCoreManagerExtraAlphaExtractor, SpreadsEachMaskValueOverTheBytesOfAPixel)
{
    // The second value is the pixel size used to step through a row: pixel 1 starts at byte 4 in
    // BGRA and at byte 3 in RGB24.
    for (const auto& [format, bytes] : {std::pair{PIX_FMT_BGRA, 4u}, std::pair{PIX_FMT_RGB24, 3u}, std::pair{PIX_FMT_BGR0, 4u}})
    {
        SCOPED_TRACE(format);
        auto frame = Mask();
        // Process takes the pointer by reference, so from here on frame is the result and no
        // longer necessarily the mask.
        Extractor(format)->Process(frame);
        // This has to stop the test on failure, because the loops below read the rows with this
        // format's pixel size.
        ASSERT_EQ(frame->GetPixelFormat(), format);
        EXPECT_EQ(frame->GetFrameInfo().width, 3u);
        EXPECT_EQ(frame->GetFrameInfo().height, 2u);
        EXPECT_EQ(frame->GetTimeStamp(), 1234);
        const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
        const std::uint8_t expected[2][3] = {{0, 128, 255}, {7, 8, 9}};
        // Every byte of a pixel is compared, the fourth of BGRA and BGR0 included: mask value 128
        // at (1, 0) must come out as 128, 128, 128, 128.
        for (std::uint32_t y = 0; y < 2; ++y)
            for (std::uint32_t x = 0; x < 3; ++x)
                for (std::uint32_t b = 0; b < bytes; ++b)
                    EXPECT_EQ(plane.GetRow(y)[x * bytes + b], expected[y][x]) << x << "," << y << " byte " << b;
    }
}

TEST(KvCoreManagerExtraAlphaExtractor, WithoutAFormatTheMaskPassesAndOtherInputsAreRefused)
{
    auto mask = Mask();
    // The second reference keeps the mask alive, and the comparison below is of addresses: the
    // very same object must come back, not an equal copy.
    const auto original = mask;
    Extractor(PIX_FMT_NONE)->Process(mask);
    EXPECT_EQ(mask, original);

    // The input already has the requested format and is still refused, so the check is on the
    // input being a mask, not on whether there is anything to convert.
    boost::intrusive_ptr<Proc::IDataVideo> colour = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{2, 2, 1, 1});
    EXPECT_THROW(Extractor(PIX_FMT_BGRA)->Process(colour), Proc::EffectException);
}
