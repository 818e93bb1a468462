// The mask blenders on real frames and effects: palette colours over the image inside the
// rectangle, and one colour or a source frame laid over it with the mask as coverage.

#include "BlocksTestSupport.h"

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/EngineTables.h>

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <Blend/Blend.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace BlocksTest;
using namespace Korvel::PhotoCore;
using Blender::IBlender;

namespace
{
// Builds frames from small formulas, runs them through a blender made by the fixture and compares
// the result with a value worked out another way: a one-pixel blend, one effect run on a copy, a
// formula or an opaque BGRA twin. Frames are made with MakeFrame or MakeFilled and read back with
// ByteAt, while SameBytes compares a caller's frame with a deep copy taken before the blend. Media
// core setup has to come first, because the blender factory is built on the effect factory of the
// CoreManager singleton.
class PicCoreBlocksBlenders : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests must leave the
    // shared core usable for each other.
    static void SetUpTestSuite() { InitializeMediaCore(); }

    boost::intrusive_ptr<IBlender> Make(const IBlender::Initializer& initializer)
    {
        return Blender::BlendersFactory::Create(Core::CoreManager::Instance().GetEffectFactory())
            ->CreateBlender(initializer);
    }

    // Compares plane 0 only, over the rows and row width of a. Both frames must have the same
    // format and size, since the dimensions of b are not looked at: a larger b could pass, and a
    // smaller one would be read past its end.
    static bool SameBytes(const FramePtr& a, const FramePtr& b)
    {
        const auto pa = static_cast<const Proc::IDataVideo&>(*a).GetPlane(0);
        const auto pb = static_cast<const Proc::IDataVideo&>(*b).GetPlane(0);
        for (std::uint32_t y = 0; y < pa.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < pa.GetRowWidth(); ++x)
                if (pa.GetRow(y)[x] != pb.GetRow(y)[x])
                    return false;
        return true;
    }
};

const std::uint8_t MASK_VALUES[] = {89, 90, 91, 92, 88, 255, 0, 17};

// The pattern repeats every 8 columns and every 4 rows, and each row is shifted by two entries, so
// a mask read one row or column off gives other values. At (5, 4) the index is (5 + 8) % 8 = 5,
// which is 255.
std::uint8_t MaskValue(std::uint32_t x, std::uint32_t y)
{
    return MASK_VALUES[(x + 2 * y) % 8];
}
}

TEST_F(PicCoreBlocksBlenders, PaletteOverlayIsTheBrushPaletteBlendedInsideTheRectangle)
{
    const FramePtr image = MakeFrame(PIX_FMT_BGRA, 40, 30, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        // Byte 3 is a constant 200, neither 0 nor 255, so a result that clears the fourth byte or
        // makes it opaque differs from the input.
        return std::uint8_t(b == 3 ? 200 : (x * 5 + y * 3 + b * 40) % 256);
    });
    // The copy must be deep: one sharing its bytes with the image would change along with it, and
    // the comparison below could not fail.
    const FramePtr untouched = image->Copy(Proc::IDataVideo::COPY_DEEP);
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 40, 30, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return MaskValue(x, y);
    });
    // The order is left, right, top, bottom, with right and bottom exclusive: columns 5 to 34 and
    // rows 4 to 25.
    const Proc::CropInfo rect{5, 35, 4, 26};
    // Colour, opacity and range play no part in the palette overlay.
    IBlender::Initializer initializer(IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color(1, 2, 3, 4));
    initializer.SetOpacity(10).SetRangeMin(50).SetRangeMax(60);

    const FramePtr result = Make(initializer)->Process(image, mask, rect, nullptr, 0, 0);

    // Compares the pointers, not the pixels: the overlay has to arrive in a new frame.
    ASSERT_NE(result, image);
    EXPECT_TRUE(SameBytes(image, untouched)) << "the caller's image stays as it was";
    const auto& palette = EngineTables::BrushPalette();
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
        {
            // Starts as the image's own pixel, so outside the rectangle the result must equal the
            // input in all four bytes.
            std::uint8_t expected[4];
            for (std::uint32_t b = 0; b < 4; ++b)
                expected[b] = ByteAt(image, x, y, b);
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            {
                const auto found = palette.find(MaskValue(x, y));
                // A mask value without a palette entry is expected to act as a fully transparent
                // colour, not as an error.
                const Proc::Color colour = found == palette.end() ? Proc::Color(0, 0, 0, 0) : found->second;
                const std::uint8_t source[4] = {colour.blue(), colour.green(), colour.red(), colour.alpha()};
                // Blends a single pixel, with both strides 4 bytes and full opacity, so the
                // expectation depends on no rectangle, offset or band handling.
                BlendRGB0_A_32(expected, 4, source, 4, 1, 1, 255);
            }
            for (std::uint32_t b = 0; b < 4; ++b)
                ASSERT_EQ(ByteAt(result, x, y, b), expected[b]) << x << "," << y << " byte " << b;
        }
}

// A picture tall enough to be copied and blended in several bands of rows gets what one palette
// effect run on a copy of the whole gives: rectangles across band borders, at the picture's top
// and bottom, inside one band and of one row; the caller's picture stays, the time stamp comes along.
TEST_F(PicCoreBlocksBlenders, APaletteOverlayOfATallPictureEqualsOneRunOnACopy)
{
    constexpr std::uint32_t W = 700, H = 530;
    // Blocks of 50 by 40 pixels alternate between the varied pattern and a constant 90. Pixel (50,
    // 80) gives 1 + 2 = 3 and takes the pattern; (120, 90) gives 2 + 2 = 4 and takes 90.
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, W, H, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return (x / 50 + y / 40) % 3 == 0 ? MaskValue(x, y) : std::uint8_t(90);
    });
    // In turn: the full height, the full width, a single pixel, the last 30 rows, and four pixels
    // of the first row.
    const Proc::CropInfo rects[] = {{10, 690, 0, H}, {0, W, 100, 300}, {350, 351, 7, 8}, {1, 699, 500, 530}, {5, 9, 0, 1}};
    for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGRA})
        for (const Proc::CropInfo& rect : rects)
        {
            SCOPED_TRACE("format " + std::to_string(format) + ", rows " + std::to_string(rect.top) + " to "
                         + std::to_string(rect.bottom));
            const FramePtr image = MakeFrame(format, W, H, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
                return std::uint8_t((x * 7 + y * 13 + b * 50) % 256);
            });
            image->SetTimeStamp(1234);
            const FramePtr untouched = image->Copy(Proc::IDataVideo::COPY_DEEP);
            const FramePtr result =
                Make(IBlender::Initializer(IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0)))
                    ->Process(image, mask, rect, nullptr, 0, 0);

            FramePtr expected = image->Copy(Proc::IDataVideo::COPY_DEEP);
            const auto palette = Core::CoreManager::Instance().GetEffectFactory()->CreateTwoInputEffectVideo(
                Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
            Proc::SettingsEffectBlendPalette settings;
            settings.palette = EngineTables::BrushPalette();
            // The mask is cropped to the rectangle below, so its pixel (0, 0) has to land on
            // (left, top) of the picture; without the offsets the colours would go to the top left
            // corner.
            settings.offsetX = static_cast<std::int32_t>(rect.left);
            settings.offsetY = static_cast<std::int32_t>(rect.top);
            palette->SetSettings(settings);
            // The crop is made on a separate frame because the mask itself serves all the later
            // rectangles and formats at its full size.
            FramePtr part = mask->Copy(Proc::IDataVideo::COPY_FOR_READING);
            // Crop takes a width and a height, not right and bottom: {1, 699, 500, 530} becomes
            // 698 by 30 pixels from (1, 500).
            part->Crop(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            palette->Process(expected, part);

            // Has to stop the test on a mismatch, as SameBytes relies on both frames having the
            // same layout.
            ASSERT_EQ(result->GetPixelFormat(), format);
            EXPECT_TRUE(SameBytes(result, expected));
            EXPECT_TRUE(SameBytes(image, untouched)) << "the caller's picture stays as it was";
            EXPECT_EQ(result->GetTimeStamp(), 1234);
        }
}

TEST_F(PicCoreBlocksBlenders, AFrameOverlayWithoutAlphaReturnsTheImageItself)
{
    const FramePtr image = MakeFilled(PIX_FMT_BGRA, 8, 8, 50);
    const FramePtr mask = MakeFilled(PIX_FMT_GRAY8, 8, 8, 255);
    // The mask is 255 throughout and the rectangle spans the picture, so the colour's alpha of 0
    // alone makes this a blend without effect. The same pointer comes back, so callers may not
    // assume that the result is a separate frame.
    const auto blender = Make(IBlender::Initializer(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color(255, 0, 0, 0)));
    EXPECT_EQ(blender->Process(image, mask, Proc::CropInfo{0, 8, 0, 8}, nullptr, 0, 0), image);
}

TEST_F(PicCoreBlocksBlenders, TheRangeAndTheColoursAlphaMapMaskValuesBeforeTheyCover)
{
    struct Case
    {
        std::uint8_t rangeMin, rangeMax, alpha;
        std::uint8_t values[3];
        int expected[3];
    };
    // The first case maps 0..255 onto 64..191: 128 gives 64 + 128 * 127 / 255 = 127.75, and even
    // mask value 0 covers with 64. The second scales by alpha 128: 255 gives 128, and 1 gives
    // about 0.5.
    for (const Case& c : {Case{64, 191, 255, {0, 255, 128}, {64, 191, 127}}, Case{0, 255, 128, {255, 1, 0}, {128, 1, 0}}})
    {
        // White over opaque black: each result channel is the coverage.
        const FramePtr image = MakeFrame(PIX_FMT_BGRA, 3, 1, [](std::uint32_t, std::uint32_t, std::uint32_t b) {
            return std::uint8_t(b == 3 ? 255 : 0);
        });
        const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 3, 1, [&](std::uint32_t x, std::uint32_t, std::uint32_t) {
            return c.values[x];
        });
        IBlender::Initializer initializer(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color(255, 255, 255, c.alpha));
        initializer.SetRangeMin(c.rangeMin).SetRangeMax(c.rangeMax);

        const FramePtr result = Make(initializer)->Process(image, mask, Proc::CropInfo{0, 3, 0, 1}, nullptr, 0, 0);

        // A difference of one is allowed because 127.75 and 0.5 may be rounded either way. Blue
        // stands for the other channels, as white over black gives them equal values.
        for (std::uint32_t x = 0; x < 3; ++x)
            EXPECT_LE(std::abs(ByteAt(result, x, 0, 0) - c.expected[x]), 1)
                << "mask value " << int(c.values[x]) << ", range " << int(c.rangeMin) << ".." << int(c.rangeMax)
                << ", alpha " << int(c.alpha);
        EXPECT_EQ(ByteAt(mask, 0, 0), c.values[0]) << "the caller's mask stays as it was";
    }
}

TEST_F(PicCoreBlocksBlenders, ASourceFrameIsLaidOverWithoutTouchingTheCallersSource)
{
    const FramePtr image = MakeFilled(PIX_FMT_BGRA, 20, 10, 0);
    const FramePtr source = MakeFrame(PIX_FMT_BGRA, 20, 10, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        // Within one channel 10 * x + y is different for each pixel, as y stays below 10, and the
        // largest sum, 201, does not wrap. A source read at a wrong offset therefore cannot match
        // by chance.
        return std::uint8_t(b == 3 ? 255 : 10 * x + y + b);
    });
    const FramePtr untouchedSource = source->Copy(Proc::IDataVideo::COPY_DEEP);
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, 20, 10, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(x % 2 ? 255 : 0);
    });
    const Proc::CropInfo rect{4, 12, 2, 8};
    // The colour is black like the image, so any nonzero colour byte in the result must come from
    // the source frame; only its alpha of 255 matters, for full coverage.
    const auto blender = Make(IBlender::Initializer(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color(0, 0, 0, 255)));

    const FramePtr result = blender->Process(image, mask, rect, source, 2, 1);

    EXPECT_TRUE(SameBytes(source, untouchedSource)) << "the coverage must not be written into the caller's source";
    // Inside the rectangle, covered pixels show the source pixel (x - 2, y - 1); others stay black.
    EXPECT_EQ(ByteAt(result, 5, 3, 0), ByteAt(source, 3, 2, 0));
    EXPECT_EQ(ByteAt(result, 11, 7, 1), ByteAt(source, 9, 6, 1));
    // Column 4 is even, so the mask is 0 there although the rectangle includes it. Columns 13 and
    // 5 below have mask 255, and only the rectangle's limits keep those pixels black.
    EXPECT_EQ(ByteAt(result, 4, 3, 0), 0) << "not covered";
    EXPECT_EQ(ByteAt(result, 13, 3, 0), 0) << "outside the rectangle";
    EXPECT_EQ(ByteAt(result, 5, 1, 0), 0) << "outside the rectangle";
}

namespace
{
// Byte b of a pixel of the format holding blue, green, red channel c (0, 1, 2); -1 for the alpha
// or pad byte.
int ChannelOfByte(PixFmt format, std::uint32_t b)
{
    if (b == 3)
        return -1;
    // RGB24 stores red first, so byte 0 is channel 2 and byte 2 is channel 0; the other formats
    // used here start with blue.
    return format == PIX_FMT_RGB24 ? int(2 - b) : int(b);
}

// The same picture in any of the packed RGB formats: alpha opaque, pad bytes 7.
FramePtr Picture(PixFmt format, std::uint32_t width, std::uint32_t height, int seed)
{
    return MakeFrame(format, width, height, [=](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        const int c = ChannelOfByte(format, b);
        if (c < 0)
            return std::uint8_t(format == PIX_FMT_BGRA ? 255 : 7);
        // Computed from the channel, not the byte position, so that every format shows the same
        // colours. Red at (1, 1) with seed 0 is 37 + 53 + 142 = 232, in byte 0 of RGB24 and byte 2
        // of BGRA.
        return std::uint8_t((x * 37 + y * 53 + c * 71 + seed) & 0xFF);
    });
}

// Takes c from 0 to 2, which is found among the first three bytes, so the fourth is never read in
// a 24-bit format. Passing -1 would match byte 3, which those formats do not have.
std::uint8_t Colour(const FramePtr& frame, std::uint32_t x, std::uint32_t y, int c)
{
    const PixFmt format = frame->GetPixelFormat();
    for (std::uint32_t b = 0; b < 4; ++b)
        if (ChannelOfByte(format, b) == c)
            return ByteAt(frame, x, y, b);
    return 0;
}
}

// Pictures without an alpha channel come out of the frame blender with the colours an opaque BGRA
// picture gets, for a colour inside the rectangle, a remapped range over the whole mask and a
// displaced source; a padded format keeps its pad bytes.
TEST_F(PicCoreBlocksBlenders, APictureWithoutAlphaBlendsAsItsOpaqueBgraTwin)
{
    constexpr std::uint32_t W = 23, H = 11;
    const FramePtr mask = MakeFrame(PIX_FMT_GRAY8, W, H, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return MaskValue(x, y);
    });
    struct Case
    {
        const char* name;
        IBlender::Initializer initializer;
        Proc::CropInfo rect;
        bool withSource;
    };
    using Init = IBlender::Initializer;
    const Case cases[] = {
        {"colour inside the rectangle", Init(Init::MASK_TYPE_FRAME, Proc::Color(255, 0, 0, 255)).SetOpacity(127),
         Proc::CropInfo{3, 20, 2, 9}, false},
        {"remapped range and colour alpha", Init(Init::MASK_TYPE_FRAME, Proc::Color(10, 200, 90, 180)).SetRangeMin(40),
         Proc::CropInfo{3, 20, 2, 9}, false},
        {"displaced source", Init(Init::MASK_TYPE_FRAME, Proc::Color(0, 0, 0, 255)), Proc::CropInfo{5, 23, 0, 8}, true},
    };
    for (const PixFmt format : {PIX_FMT_RGB24, PIX_FMT_BGR24, PIX_FMT_BGR0})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format));
            const auto blender = Make(c.initializer);
            // With offset (5, -3) the source pixel is (x - 5, y + 3). The rectangle {5, 23, 0, 8}
            // thus reads columns 0 to 17 and rows 3 to 10, which just fits the 11 rows.
            const FramePtr twin = blender->Process(Picture(PIX_FMT_BGRA, W, H, 0), mask, c.rect,
                                                   c.withSource ? Picture(PIX_FMT_BGRA, W, H, 99) : nullptr, 5, -3);
            const FramePtr image = Picture(format, W, H, 0);
            const FramePtr untouched = image->Copy(Proc::IDataVideo::COPY_DEEP);
            const FramePtr result = blender->Process(image, mask, c.rect,
                                                     c.withSource ? Picture(format, W, H, 99) : nullptr, 5, -3);
            ASSERT_EQ(result->GetPixelFormat(), format);
            EXPECT_TRUE(SameBytes(image, untouched)) << "the caller's picture stays";
            // Guards against an empty success: if the blender did nothing for either format,
            // result and twin would still agree.
            bool changed = false;
            for (std::uint32_t y = 0; y < H; ++y)
                for (std::uint32_t x = 0; x < W; ++x)
                {
                    for (int ch = 0; ch < 3; ++ch)
                    {
                        ASSERT_EQ(Colour(result, x, y, ch), Colour(twin, x, y, ch)) << x << ", " << y << " channel " << ch;
                        changed = changed || Colour(result, x, y, ch) != Colour(image, x, y, ch);
                    }
                    if (format == PIX_FMT_BGR0)
                    {
                        // The value 7 is neither 0 nor 255, so a pad byte cleared or filled as
                        // opaque alpha shows up here.
                        ASSERT_EQ(ByteAt(result, x, y, 3), 7) << "pad byte at " << x << ", " << y;
                    }
                }
            EXPECT_TRUE(changed);
        }
}
