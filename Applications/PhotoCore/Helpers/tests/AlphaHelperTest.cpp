// The alpha plane kept aside and put back around an effect that drops it, blending one frame over
// another, and how transparent the current image is.

#include "ApplyTestSupport.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/EffectApplier.h>

#include <gtest/gtest.h>

using namespace ApplyTest;

namespace
{
// Returns an opaque BGR24 frame with the colours inverted, as effects that know no alpha do.
struct ToOpaqueBgr
{
    static void Run(FramePtr& frame)
    {
        const Conf::FrameInfo info = frame->GetFrameInfo();
        const FramePtr source = frame;
        // A BGR24 frame has bytes 0 to 2 per pixel, so the alpha in byte 3 of a BGRA source is not
        // read and is lost.
        frame = MakeFrame(PIX_FMT_BGR24, info.width, info.height, [&](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
            return std::uint8_t(255 - ByteAt(source, x, y, b));
        });
    }
};

// The same at half the size.
struct ToHalfSizeBgr
{
    static void Run(FramePtr& frame)
    {
        const Conf::FrameInfo info = frame->GetFrameInfo();
        frame = MakeFilled(PIX_FMT_BGR24, info.width / 2, info.height / 2, 9);
    }
};

// Alpha falls from 255 on the left to 0 on the right; the colours follow the position.
FramePtr AlphaRamp(std::uint32_t width, std::uint32_t height)
{
    return MakeFrame(PIX_FMT_BGRA, width, height, [width](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        // The width must be at least 2, or the division is by zero. At width 256 the alpha is 255
        // - x, so each column has a value of its own.
        return b == 3 ? std::uint8_t(255 - x * 255 / (width - 1)) : std::uint8_t(x + y * 3 + b);
    });
}

class PicCoreApplyAlpha : public UndoFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base initializes the media core, and must do so before effects are registered with
        // it.
        UndoFixture::SetUpTestSuite();
        auto& registry = Core::CoreManager::Instance().GetEffectRegistry();
        // The numbers 70 and 71 tie these effects to the TestEffectSettings the tests create; a
        // change here has to be made there too.
        registry.RegisterOneInputVideoEffect(TestProcSettings<70>::CLASS_ID, Proc::ImplNames::DEFAULT,
                                             &OneInputTestEffect<ToOpaqueBgr>::Create, 0);
        registry.RegisterOneInputVideoEffect(TestProcSettings<71>::CLASS_ID, Proc::ImplNames::DEFAULT,
                                             &OneInputTestEffect<ToHalfSizeBgr>::Create, 0);
    }

    // One run through the applier with the helper the factory gives for the settings' class.
    FramePtr Run(const FramePtr& frame, const IEffectSettings::Ptr& settings)
    {
        const auto helper = factory.Create(settings->GetClassId());
        // PrepareEffect sees the frame before the effect and Postprocess the result after it; the
        // alpha can be kept and put back only in this order.
        helper->PrepareEffect({frame}, settings, core);
        IPhotoCoreDrawer::IDataVideoList frames{frame, nullptr};
        CoreUtil::ApplyEffect(frames, settings, core, helper, nullptr, timer, nullptr);
        helper->Postprocess(frames[0]);
        return frames[0];
    }

    Helpers::ApplyEffectHelperFactory factory{timer, undo};
};
}

TEST_F(PicCoreApplyAlpha, ARampThroughAnOpaqueEffectComesBackWithItsExactAlpha)
{
    // 256 columns cover every alpha value once, so any rounding on the way would show.
    const FramePtr photo = AlphaRamp(256, 8);
    // The run gets a deep copy, so photo stays a reference even if the frame is written in place.
    const FramePtr result = Run(photo->Copy(Proc::IDataVideo::COPY_DEEP), new TestEffectSettings<70, IEffectSettings::INPUT_ONE>());
    ASSERT_EQ(result->GetPixelFormat(), PIX_FMT_BGRA);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 256; ++x)
        {
            ASSERT_EQ(ByteAt(result, x, y, 3), ByteAt(photo, x, y, 3)) << x << "," << y;
            ASSERT_EQ(ByteAt(result, x, y, 0), 255 - ByteAt(photo, x, y, 0)) << "the effect's colours stay";
        }
}

// Helpers of one picture size take the memory of an alpha plane set aside earlier once it is let
// go; one still holding its plane keeps it, whatever later helpers set aside.
TEST_F(PicCoreApplyAlpha, EachHelperRestoresItsOwnAlphaWhileSetAsidePlanesAreReused)
{
    // The results start out opaque, so a restore that did nothing would leave 255 and fail the
    // comparisons.
    const auto opaqueResult = [](std::uint32_t width, std::uint32_t height) { return MakeFilled(PIX_FMT_BGRA, width, height, 255); };
    // The mirror image of AlphaRamp: column 0 has 0 here and 255 there, so planes mixed up between
    // helpers are noticed.
    const auto flipped = [](std::uint32_t width, std::uint32_t height) {
        return MakeFrame(PIX_FMT_BGRA, width, height, [width](std::uint32_t x, std::uint32_t, std::uint32_t b) {
            return b == 3 ? std::uint8_t(x * 255 / (width - 1)) : std::uint8_t(0);
        });
    };
    // Later rounds can meet planes let go by the helpers of earlier ones.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        const FramePtr ramp = AlphaRamp(64, 6);
        const FramePtr reversed = flipped(64, 6);
        Helpers::AlphaHelper outer(timer, undo);
        outer.SaveAlpha(ramp);
        {
            // Set aside while outer still holds its plane of the same size; the two must not share
            // memory. Leaving the block lets this plane go before later saves its own.
            Helpers::AlphaHelper inner(timer, undo);
            inner.SaveAlpha(reversed);
            FramePtr innerResult = opaqueResult(64, 6);
            inner.RestoreAlpha(innerResult);
            for (std::uint32_t x = 0; x < 64; ++x)
                ASSERT_EQ(ByteAt(innerResult, x, 5, 3), ByteAt(reversed, x, 5, 3)) << x;
        }
        Helpers::AlphaHelper later(timer, undo);
        // The constant 17 overwrites any reused plane, so outer's ramp would be damaged if its
        // memory had been handed out.
        later.SaveAlpha(MakeFilled(PIX_FMT_BGRA, 64, 6, 17));
        FramePtr outerResult = opaqueResult(64, 6);
        outer.RestoreAlpha(outerResult);
        for (std::uint32_t y = 0; y < 6; ++y)
            for (std::uint32_t x = 0; x < 64; ++x)
                ASSERT_EQ(ByteAt(outerResult, x, y, 3), ByteAt(ramp, x, y, 3)) << x << "," << y;
        FramePtr laterResult = opaqueResult(64, 6);
        later.RestoreAlpha(laterResult);
        EXPECT_EQ(ByteAt(laterResult, 63, 5, 3), 17);
    }
}

TEST_F(PicCoreApplyAlpha, AResultOfAnotherSizeGetsNoAlphaBack)
{
    // The effect returns 50 by 40 for a frame of 100 by 80, so the plane kept aside no longer fits
    // and the result stays BGR24.
    const FramePtr result = Run(AlphaRamp(100, 80), new TestEffectSettings<71, IEffectSettings::INPUT_ONE>());
    EXPECT_EQ(result->GetPixelFormat(), PIX_FMT_BGR24);
    EXPECT_EQ(result->GetFrameInfo().width, 50u);

    // Nothing kept aside from a frame without alpha: the effect's format stays.
    Helpers::AlphaHelper helper(timer, undo);
    helper.SaveAlpha(MakeFilled(PIX_FMT_BGR24, 4, 4, 1));
    FramePtr opaque = MakeFilled(PIX_FMT_RGB24, 4, 4, 2);
    helper.RestoreAlpha(opaque);
    EXPECT_EQ(opaque->GetPixelFormat(), PIX_FMT_RGB24);
}

TEST_F(PicCoreApplyAlpha, GetAlphaInfoTellsPresenceAndRangeOfTheCurrentImage)
{
    struct Case
    {
        const char* name;
        FramePtr image;
        // The low byte tells whether there is alpha, the next one holds the smallest value and the
        // one above it the largest. Without alpha the range stays inverted, 255 as smallest and 0
        // as largest.
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"opaque", MakeFilled(PIX_FMT_BGRA, 30, 20, 255), 0x00FFFF01u},
        {"no alpha", MakeFilled(PIX_FMT_BGR24, 30, 20, 7), 0x0000FF00u},
        {"mixed", AlphaRamp(30, 20), 0x00FF0001u},
        {"partly clear", MakeFrame(PIX_FMT_BGRA, 30, 20, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
             // The upper ten rows have 200 and the lower ones 40 to 69, so the range is 40 to 200,
             // or 28 and C8 in hexadecimal.
             return b == 3 ? std::uint8_t(y < 10 ? 200 : 40 + x) : std::uint8_t(0);
         }), 0x00C82801u},
    };
    for (const Case& c : cases)
    {
        // GetAlphaInfo takes no frame; it reads the current step of the undo storage, so the image
        // has to be opened first.
        Open(c.image);
        EXPECT_EQ(Helpers::AlphaHelper(timer, undo).GetAlphaInfo(), c.expected) << c.name;
    }
}

TEST_F(PicCoreApplyAlpha, BlendLeavesTheCallersFrameAndConvertsAnotherFormat)
{
    Helpers::AlphaHelper helper(timer, undo);
    const FramePtr background = MakeFilled(PIX_FMT_BGRA, 10, 10, 255);
    // Opaque black over a white background: a covered pixel reads 0 and an untouched one 255.
    const FramePtr overlay = MakeFrame(PIX_FMT_BGRA, 4, 4, [](std::uint32_t, std::uint32_t, std::uint32_t b) {
        return std::uint8_t(b == 3 ? 255 : 0);
    });
    // Both pointers name one frame at first, so Blend has to put a new frame into blended to leave
    // background as it was.
    FramePtr blended = background;
    helper.Blend(blended, overlay, 2, 3, 255);
    EXPECT_NE(blended, background);
    EXPECT_EQ(ByteAt(background, 2, 3, 0), 255) << "the caller's frame is not blended into";
    // The overlay covers columns 2 to 5 and rows 3 to 6. Its first pixel is black, and the one to
    // its left is still white.
    EXPECT_EQ(ByteAt(blended, 2, 3, 0), 0);
    EXPECT_EQ(ByteAt(blended, 1, 3, 0), 255);

    // The RGB24 frame has no alpha; the blend is expected to replace it with a BGRA one, also
    // outside the 4 by 4 overlay.
    FramePtr rgb = MakeFilled(PIX_FMT_RGB24, 10, 10, 255);
    helper.Blend(rgb, overlay, 0, 0, 255);
    EXPECT_EQ(rgb->GetPixelFormat(), PIX_FMT_BGRA);
    EXPECT_EQ(ByteAt(rgb, 0, 0, 0), 0);
    EXPECT_EQ(ByteAt(rgb, 5, 5, 0), 255);
}
