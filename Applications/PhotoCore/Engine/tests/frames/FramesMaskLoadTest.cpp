// Selection masks read back from files: a PGM as the engine writes it, a colour picture, and
// files that do not fit the picture.

#include "FramesTestSupport.h"

using namespace FramesTest;

namespace
{
class PicCoreOutputMasks : public FramesFixture
{
};

// A block over columns 2 to 6 and rows 1 to 3 with values 92 to 96. The value differs per column,
// so a shifted, mirrored or thresholded mask would not compare equal.
FramePtr Mask(std::uint32_t width, std::uint32_t height)
{
    return MakeFrame(PIX_FMT_GRAY8, width, height, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
        return std::uint8_t(x >= 2 && x < 7 && y >= 1 && y < 4 ? 90 + x : 0);
    });
}
}

TEST_F(PicCoreOutputMasks, APgmMaskBecomesTheCurrentMaskInOneStep)
{
    Open(Picture(PIX_FMT_RGB24, 10, 6));
    // Chosen before loading, because the mask's info is expected to carry the tool that was
    // current at that time.
    engine->SetCurrentTool(IToolsId::OBJECT_ERASE);
    const Index masks = engine->GetCurrentMaskIndex();
    const FramePtr mask = Mask(10, 6);

    engine->LoadMask(WritePgm(File("selection.pgm"), mask));

    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1);
    ASSERT_TRUE(engine->GetMask());
    EXPECT_EQ(engine->GetMask()->GetPixelFormat(), PIX_FMT_GRAY8);
    EXPECT_EQ(Pixels(engine->GetMask()), Pixels(mask));
    const MaskInfo& info = engine->GetMaskInfo();
    // Left, right, top and bottom, with right and bottom one past the last selected pixel.
    EXPECT_EQ(info.bounds, (Proc::CropInfo{2, 7, 1, 4}));
    ASSERT_TRUE(info.extension.painterSettings);
    EXPECT_EQ(info.extension.painterSettings->GetCurrentToolID(), IToolsId::OBJECT_ERASE);

    // A mask of zeros clears the selection over the box it had.
    engine->LoadMask(WritePgm(File("empty.pgm"), MakeFilled(PIX_FMT_GRAY8, 10, 6, 0)));
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 2);
    // Either no mask at all or one full of zeros is accepted as an empty selection.
    const FramePtr cleared = engine->GetMask();
    EXPECT_TRUE(!cleared || Pixels(cleared) == Pixels(MakeFilled(PIX_FMT_GRAY8, 10, 6, 0)));

    engine->Undo();
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 1) << "one undo takes one loaded mask back";
    EXPECT_EQ(Pixels(engine->GetMask()), Pixels(mask));
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreOutputMasks, AMaskBesideTheSelectionIsUndoneWholeAndNothingOverNothingIsNoStep)
{
    Open(Picture(PIX_FMT_RGB24, 10, 6));
    const Index masks = engine->GetCurrentMaskIndex();
    engine->LoadMask(WritePgm(File("nothing.pgm"), MakeFilled(PIX_FMT_GRAY8, 10, 6, 0)));
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks) << "nothing selected over nothing selected changes nothing";
    EXPECT_FALSE(engine->GetMask());

    // A 3 x 3 block starting at the given column. Starting at 0 and 6, the two blocks share no
    // column.
    const auto block = [](std::uint32_t left) {
        return MakeFrame(PIX_FMT_GRAY8, 10, 6, [left](std::uint32_t x, std::uint32_t y, std::uint32_t) {
            return std::uint8_t(x >= left && x < left + 3 && y >= 1 && y < 4 ? 90 : 0);
        });
    };
    const FramePtr left = block(0), right = block(6);
    engine->LoadMask(WritePgm(File("left.pgm"), left));
    engine->LoadMask(WritePgm(File("right.pgm"), right));
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks + 2);
    // The second mask replaces the first instead of adding to it, so the bounds cover columns 6 to
    // 8 alone.
    EXPECT_EQ(engine->GetMaskInfo().bounds, (Proc::CropInfo{6, 9, 1, 4}));
    EXPECT_EQ(Pixels(engine->GetMask()), Pixels(right));
    // The step also changed columns 0 to 2, outside the new bounds. Keeping only the pixels inside
    // those bounds would lose the left block on undo.
    engine->Undo();
    ASSERT_TRUE(engine->GetMask()) << "the undo brings back the selection the mask dropped";
    EXPECT_EQ(Pixels(engine->GetMask()), Pixels(left));
    engine->Redo();
    EXPECT_EQ(Pixels(engine->GetMask()), Pixels(right));
    EXPECT_TRUE(ThrowNames().empty());
}

TEST_F(PicCoreOutputMasks, AColourPictureIsReadAsGrey)
{
    Open(Picture(PIX_FMT_RGB24, 10, 6));
    // The matrix takes rows before columns, the rectangle x, y, width, height: white fills columns
    // 3 to 6 and rows 2 to 3, which gives the bounds {3, 7, 2, 4}.
    cv::Mat colour(6, 10, CV_8UC3, cv::Scalar(0, 0, 0));
    colour(cv::Rect(3, 2, 4, 2)).setTo(cv::Scalar(255, 255, 255));
    ASSERT_TRUE(cv::imwrite(File("colour.png"), colour));

    engine->LoadMask(File("colour.png"));

    const FramePtr mask = engine->GetMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetPixelFormat(), PIX_FMT_GRAY8);
    EXPECT_EQ(ByteAt(mask, 4, 2), 255);
    EXPECT_EQ(ByteAt(mask, 0, 0), 0);
    EXPECT_EQ(engine->GetMaskInfo().bounds, (Proc::CropInfo{3, 7, 2, 4}));
}

TEST_F(PicCoreOutputMasks, AMaskThatDoesNotFitIsRefusedAndAnUnreadableOneReported)
{
    Open(Picture(PIX_FMT_RGB24, 10, 6));
    const Index masks = engine->GetCurrentMaskIndex();
    // Caught by hand because the error code is checked too; the added failure covers the case that
    // nothing is thrown.
    try
    {
        engine->LoadMask(WritePgm(File("wider.pgm"), Mask(11, 6)));
        ADD_FAILURE() << "a mask one pixel wider was taken";
    }
    catch (const PhotoCoreException& e)
    {
        EXPECT_EQ(ErrorCodeOf(e), 3);
    }
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks);
    EXPECT_FALSE(engine->GetMask());

    {
        // The inner scope closes the stream, so the file is completely written before it is
        // loaded.
        std::ofstream broken(File("broken.pgm"));
        // The header announces 10 x 6 = 60 bytes of pixels, but only five follow.
        broken << "P5\n10 6\n255\nshort";
    }
    // Unlike a mask of the wrong size, an unreadable or absent file does not throw out of
    // LoadMask; it is reported by name.
    engine->LoadMask(File("broken.pgm"));
    engine->LoadMask(File("missing.pgm"));
    EXPECT_EQ(engine->GetCurrentMaskIndex(), masks);
    // One entry per unreadable file; the refused wider mask adds none.
    EXPECT_EQ(ThrowNames(), (std::vector<std::string>{"READ_MASK", "READ_MASK"}));
}
