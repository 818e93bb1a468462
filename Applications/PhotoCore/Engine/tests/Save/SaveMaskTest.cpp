// Masks are written as PGM files that read back as the same bytes, over an earlier one; without a mask, or on a full
// disk, the failure is reported under "SAVE_MASK" and no file is left.

#include "SaveTestSupport.h"

using namespace SaveTest;

namespace
{
FramePtr Mask()
{
    return MakeFrame(PIX_FMT_GRAY8, 64, 48, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return static_cast<std::uint8_t>(x < 20 ? 0 : (x * 7 + y * 13) % 256);
    });
}

cv::Mat MaskAsMat(const FramePtr& mask)
{
    const auto bytes = Pixels(mask);
    return cv::Mat(48, 64, CV_8UC1, const_cast<std::uint8_t*>(bytes.data())).clone();
}
}

TEST_F(SaveFixture, AMaskIsWrittenAsAPgmThatReadsBackEqual)
{
    OpenPhoto();
    const FramePtr mask = Mask();
    const std::string path = folder.Path() + "mask.pgm";
    engine->GetIOEngine().SaveMask(path, mask);
    ASSERT_TRUE(handlers.Throws().empty());
    EXPECT_EQ(ReadBytes(path).substr(0, 2), "P5");
    const cv::Mat read = cv::imread(path, cv::IMREAD_UNCHANGED);
    ASSERT_EQ(read.type(), CV_8UC1);
    EXPECT_EQ(cv::norm(read, MaskAsMat(mask), cv::NORM_INF), 0);

    // Saved again to the same file, the new mask replaces the old one whole.
    const FramePtr inverted = Mask();
    for (std::uint32_t y = 0; y < 48; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
            inverted->GetPlane(0).GetRow(y)[x] = std::uint8_t(255 - ByteAt(mask, x, y));
    engine->GetIOEngine().SaveMask(path, inverted);
    EXPECT_TRUE(handlers.Throws().empty());
    EXPECT_EQ(cv::norm(cv::imread(path, cv::IMREAD_UNCHANGED), MaskAsMat(inverted), cv::NORM_INF), 0);
}

TEST_F(SaveFixture, WithoutAMaskNothingIsWrittenAndTheFailureIsReported)
{
    OpenPhoto();
    const std::string path = folder.Path() + "none.pgm";
    engine->GetIOEngine().SaveMask(path, nullptr);
    const auto thrown = handlers.Throws();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].name, "SAVE_MASK");
    EXPECT_EQ(thrown[0].code, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SaveFixture, AMaskThatDoesNotFitLeavesNoFile)
{
    OpenPhoto();
    const std::string small = folder.Path() + "small";
    const Lumetra::Testing::SmallFileSystem disk(QString::fromStdString(small), "64k");
    ASSERT_TRUE(disk.Mounted()) << "mounting a small file system needs root";
    FillUp(small);
    engine->GetIOEngine().SaveMask(small + "/mask.pgm", Mask());
    const auto thrown = handlers.Throws();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].name, "SAVE_MASK");
    EXPECT_EQ(thrown[0].code, 11);
    EXPECT_FALSE(std::filesystem::exists(small + "/mask.pgm"));
}
