/*
 * Checks the pixel format table behind PixFmtDescription: the fixed facts of each supported
 * format, the arithmetic that turns a picture size into plane sizes, and the refusal of values
 * outside the table. The first test walks ROWS and also compares its length with
 * GetSupportedFormats, so a newly supported format needs a row here. The other tests pick single
 * formats and values for the edge cases.
 */
#include <Korvel/PixFmtDescription.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
using Korvel::PixFmt;
using Korvel::PixFmtDescription;

// Expected facts of one format. Planar yuv420p has 1 byte per pixel because plane 0 holds luma
// alone; packed yuyv422 has 2 because two pixels share four bytes.
struct Row
{
    PixFmt format;
    const char* name;
    int planes;
    bool alpha;
    std::uint32_t bytesPerPixel; // of plane 0
};

const Row ROWS[] = {
    {Korvel::PIX_FMT_YUV420P, "yuv420p", 3, false, 1}, {Korvel::PIX_FMT_YUYV422, "yuyv422", 1, false, 2},
    {Korvel::PIX_FMT_RGB24, "rgb24", 1, false, 3},     {Korvel::PIX_FMT_BGR24, "bgr24", 1, false, 3},
    {Korvel::PIX_FMT_GRAY8, "gray", 1, false, 1},      {Korvel::PIX_FMT_YUVJ420P, "yuvj420p", 3, false, 1},
    {Korvel::PIX_FMT_NV12, "nv12", 2, false, 1},       {Korvel::PIX_FMT_ARGB, "argb", 1, true, 4},
    {Korvel::PIX_FMT_RGBA, "rgba", 1, true, 4},        {Korvel::PIX_FMT_ABGR, "abgr", 1, true, 4},
    {Korvel::PIX_FMT_BGRA, "bgra", 1, true, 4},        {Korvel::PIX_FMT_GBRP, "gbrp", 3, false, 1},
    {Korvel::PIX_FMT_0RGB, "0rgb", 1, false, 4},       {Korvel::PIX_FMT_RGB0, "rgb0", 1, false, 4},
    {Korvel::PIX_FMT_0BGR, "0bgr", 1, false, 4},       {Korvel::PIX_FMT_BGR0, "bgr0", 1, false, 4},
};

TEST(PixFmtDescription, EveryRowHasItsNamePlanesAlphaAndPixelSize)
{
    // The loop shows only that the listed rows are right; the equal count is what reveals a
    // supported format without a row.
    ASSERT_EQ(PixFmtDescription::GetSupportedFormats().size(), std::size(ROWS));
    for (const Row& row : ROWS)
    {
        SCOPED_TRACE(row.name);
        const PixFmtDescription& d = PixFmtDescription::Find(row.format);
        EXPECT_EQ(d.GetPixFmt(), row.format);
        EXPECT_STREQ(d.GetName(), row.name);
        EXPECT_EQ(d.GetPlanesCount(), row.planes);
        // Bit 8 is the framework's alpha bit: X formats must not report it.
        EXPECT_EQ((d.GetFlags() & 8) != 0, row.alpha);
        // A width of one pixel yields the bytes per pixel directly, also for yuyv422, where 2 is
        // expected and not a whole two-pixel group of 4.
        EXPECT_EQ(d.GetPlanWidthSize(1, 0), row.bytesPerPixel);
    }
}

TEST(PixFmtDescription, ChromaPlanesRoundOddSizesUp)
{
    const PixFmtDescription& yuv = PixFmtDescription::Find(Korvel::PIX_FMT_YUV420P);
    EXPECT_EQ(yuv.GetLog2ChromaW(), 1);
    EXPECT_EQ(yuv.GetLog2ChromaH(), 1);
    EXPECT_EQ(yuv.GetPlanWidthSize(7, 0), 7u);
    // Halving rounds up so that an odd last column or row keeps its chroma sample: width 7 gives
    // 4, height 5 gives 3.
    EXPECT_EQ(yuv.GetPlanWidthSize(7, 1), 4u);
    EXPECT_EQ(yuv.GetPlaneHeight(5, 2), 3u);
    EXPECT_EQ(yuv.GetPlanWidthSize(7, 3), 0u); // no fourth plane

    const PixFmtDescription& nv12 = PixFmtDescription::Find(Korvel::PIX_FMT_NV12);
    EXPECT_EQ(nv12.GetPlanWidthSize(7, 1), 8u); // 4 interleaved U/V pairs

    // Planar RGB has no subsampling.
    const PixFmtDescription& gbrp = PixFmtDescription::Find(Korvel::PIX_FMT_GBRP);
    EXPECT_EQ(gbrp.GetPlanWidthSize(7, 2), 7u);
    EXPECT_EQ(gbrp.GetPlaneHeight(5, 2), 5u);
}

TEST(PixFmtDescription, UnknownFormatsAreRejected)
{
    for (int value : {-1, 4, 44, 124, 1000})
    {
        // Both lookups must agree on each value: FindOrNull answers null, Find throws.
        EXPECT_EQ(PixFmtDescription::FindOrNull(static_cast<PixFmt>(value)), nullptr) << value;
        EXPECT_THROW(PixFmtDescription::Find(static_cast<PixFmt>(value)), std::invalid_argument) << value;
    }
    try
    {
        PixFmtDescription::Find(static_cast<PixFmt>(44));
    }
    catch (const std::invalid_argument& e)
    {
        // Reached only when Find throws, which the loop above already demands for 44, so this
        // check cannot be skipped unnoticed.
        EXPECT_EQ(std::string(e.what()), "Unsupported pixel format 44");
    }
}
}
