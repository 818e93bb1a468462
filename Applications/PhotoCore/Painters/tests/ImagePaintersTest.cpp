// The colour brush and the clone stamp store a new image: the image blended, through the stroke's
// mask, with a colour or with itself displaced.

#include "PaintersTestSupport.h"

#include <Korvel/PhotoCore/Painters/PhotoCorePainterClone.h>

#include <cstdint>
#include <limits>

namespace PaintersTest
{
namespace
{
// Several tests use numbers that follow from this size, such as 80 = 100 - 20 rows of the clone's
// clip; a new size means new numbers there.
constexpr std::uint32_t WIDTH = 200;
constexpr std::uint32_t HEIGHT = 100;

// An opaque BGRA picture: the colour blender lays its layer through the picture's alpha.
FramePtr Photo()
{
    return MakeFrame(PIX_FMT_BGRA, WIDTH, HEIGHT, [](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        // Blue holds the column (up to 199) and green twice the row (up to 198), both within a
        // byte, so each pixel is unique and a wrong displacement shows. x + y reaches 298 and
        // wraps.
        return static_cast<std::uint8_t>(b == 0 ? x : b == 1 ? y * 2 : b == 2 ? (x + y) & 0xFF : 255);
    });
}

// image + (layer - image) x weight, weight = mask / 255 x opacity / 255, per channel in floats;
// the alpha stays opaque.
cv::Mat Blend(const cv::Mat& image, const cv::Mat& layer, const cv::Mat& mask, double opacity)
{
    cv::Mat weight;
    // Dividing by 255 twice brings both factors to 0..1: mask 255 with opacity 255 gives weight 1,
    // mask 102 with opacity 255 gives 0.4.
    mask.convertTo(weight, CV_32F, opacity / (255.0 * 255.0));
    // A zero weight for the fourth channel keeps the image's own alpha, whatever the layer holds
    // there.
    const cv::Mat none = cv::Mat::zeros(weight.size(), CV_32F);
    cv::Mat weights;
    cv::merge(std::vector<cv::Mat>{weight, weight, weight, none}, weights);
    cv::Mat imageF;
    cv::Mat layerF;
    image.convertTo(imageF, CV_32FC4);
    layer.convertTo(layerF, CV_32FC4);
    cv::Mat result = imageF + (layerF - imageF).mul(weights);
    cv::Mat bytes;
    result.convertTo(bytes, CV_8UC4);
    return bytes;
}

// Zero means the pictures are equal in every channel. minMaxLoc takes pictures of several channels
// only without a mask and without asking for positions, which is why just the maximum is
// requested.
double MaxDifference(const cv::Mat& a, const cv::Mat& b)
{
    double maximum = 0;
    cv::minMaxLoc(cv::abs(a - b) + cv::abs(b - a), nullptr, &maximum);
    return maximum;
}

// A stroke back and forth over the whole picture.
void Scribble(IPhotoCorePainter& painter)
{
    // Nine rounds, from y = 0 to 96, each going 6 rows down on the way right and 6 more on the way
    // back. The tests that count painted pixels need the brush of 24 to leave no gap between the
    // lines. x = WIDTH and the last y, 102, lie outside the picture on purpose of reaching its
    // edges.
    for (unsigned y = 0; y <= HEIGHT; y += 12)
    {
        painter.PaintXY(0, y);
        painter.PaintXY(WIDTH, y + 6);
    }
}
}

// Drives a painter directly through `painter` instead of through the engine's paint calls, on an
// opaque BGRA picture. `original` is the picture as the undo storage returns it, the base for each
// expected result.
class ImagePainters : public PainterFixture
{
protected:
    void SetUp() override
    {
        PainterFixture::SetUp();
        Open(Photo());
        original = Undo()->GetVideo(NO_INDEX);
        brush = CoreUtil::PhotoCoreBrush::Create(Brush(24, 50));
    }
    // The cast to a reference throws if the current painter is not a brush painter. Tests clone
    // the mask before saving, so that the expected result does not depend on what happens to the
    // painter's frame.
    const FramePtr& Alpha() const { return dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha(); }

    FramePtr original;
};

TEST_F(ImagePainters, TheColourBrushBlendsItsColourThroughTheMask)
{
    // The colour brush leaves this tool in the stored step, as checked below, while the clone
    // stamp stores OBJECT_ERASE in its place.
    engine->SetCurrentTool(IToolsId::ADJUST);
    SettingsPainterColorBrush* settings = new SettingsPainterColorBrush;
    settings->color = Proc::Color(255, 0, 0);
    settings->opacity = 50;
    Start(settings);
    painter->PaintXY(30, 30);
    const auto patch = painter->PaintXY(150, 70);
    EXPECT_TRUE(PatchMatchesPreview(patch, *painter));
    const cv::Mat mask = View(Alpha(), CV_8UC1).clone();
    EXPECT_GT(cv::countNonZero(mask), 0);

    const Index step = Undo()->GetCurrentIndex();
    painter->Save(false);
    ASSERT_EQ(Undo()->GetCurrentIndex(), step + 1);
    EXPECT_EQ(Undo()->GetMask(NO_INDEX), nullptr) << "the stroke is an image step, not a mask";
    EXPECT_EQ(Undo()->GetSettings(NO_INDEX).effects.package.GetCurrentToolID(), IToolsId::ADJUST);

    const cv::Mat red(int(HEIGHT), int(WIDTH), CV_8UC4, cv::Scalar(0, 0, 255, 255)); // BGRA
    // 50 percent is 50 * 255 / 100 = 127 in whole numbers. The colour's opacity is applied in the
    // blend, on top of the mask.
    const cv::Mat expected = Blend(View(original, CV_8UC4), red, mask, 127);
    EXPECT_LE(MaxDifference(View(Undo()->GetVideo(NO_INDEX), CV_8UC4), expected), 1.0);
    EXPECT_EQ(Pixels(Undo()->GetVideo(step)), Pixels(original)) << "the image before stays";
}

TEST_F(ImagePainters, TheCloneStampPaintsTheDisplacedImageInsideTheNarrowedClip)
{
    engine->SetCurrentTool(IToolsId::ADJUST);
    SettingsPainterClone* settings = new SettingsPainterClone;
    settings->offsetX = 30;
    settings->offsetY = -20;
    settings->opacity = 40;
    PhotoCorePainterBrush& clone = Start(settings);
    // The clone stamp puts its opacity into the brush: 40 * 255 / 100 = 102.
    EXPECT_EQ(brush->GetIndex(), 102);
    // A pixel needs a source inside the picture: x - 30 >= 0 leaves columns 30 to 199, y + 20 <
    // 100 leaves rows 0 to 79.
    EXPECT_EQ(clone.GetClipRect(), (Proc::CropInfo{30, WIDTH, 0, HEIGHT - 20}));
    Scribble(*painter);
    const cv::Mat mask = View(Alpha(), CV_8UC1).clone();
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(0, 0, 30, HEIGHT))), 0) << "columns 0 to 29";
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(0, 80, WIDTH, 20))), 0) << "rows 80 to 99";
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(30, 0, WIDTH - 30, 80))), (WIDTH - 30) * 80) << "the rest is painted";
    EXPECT_EQ(clone.GetPaintedRect().IsEmpty(), true) << "the clone does not track its painted rectangle";

    painter->Save(false);
    EXPECT_EQ(Undo()->GetSettings(NO_INDEX).effects.package.GetCurrentToolID(), IToolsId::OBJECT_ERASE);
    // Pixel (x, y) shows the image at (x - 30, y + 20).
    cv::Mat shifted = View(original, CV_8UC4).clone();
    // The source is columns 0 to 169 of rows 20 to 99. Outside the target the copy equals the
    // original, so blending changes nothing there.
    View(original, CV_8UC4)(cv::Rect(0, 20, WIDTH - 30, 80)).copyTo(shifted(cv::Rect(30, 0, WIDTH - 30, 80)));
    // Full opacity here, because the mask already carries the 40 percent as the brush's 102;
    // passing 102 again would apply it twice.
    const cv::Mat expected = Blend(View(original, CV_8UC4), shifted, mask, 255);
    EXPECT_LE(MaxDifference(View(Undo()->GetVideo(NO_INDEX), CV_8UC4), expected), 1.0);
}

TEST_F(ImagePainters, ACloneOffsetBeyondThePictureWritesNothing)
{
    // One or both offsets reach the picture's size. Equality is enough: with y = 100 row 99 would
    // need source row -1, so no row is left even though the columns still overlap.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-300, 0}, {0, -150}, {-200, -100}, {250, 5}, {5, 100}})
    {
        SettingsPainterClone* settings = new SettingsPainterClone;
        settings->offsetX = x;
        settings->offsetY = y;
        PhotoCorePainterBrush& clone = Start(settings);
        EXPECT_TRUE(clone.GetClipRect().IsEmpty()) << x << ", " << y;
        // An empty clip must still lie within the picture; an offset of 250 may not push its right
        // end past 200.
        EXPECT_LE(clone.GetClipRect().right, WIDTH);
        EXPECT_LE(clone.GetClipRect().bottom, HEIGHT);
        Scribble(*painter);
        EXPECT_FALSE(painter->PaintXY(100, 50).frame);
        EXPECT_EQ(cv::countNonZero(View(Alpha(), CV_8UC1)), 0) << x << ", " << y;
        // With an empty mask Save adds no step, so the index stays.
        const Index step = Undo()->GetCurrentIndex();
        painter->Save(false);
        EXPECT_EQ(Undo()->GetCurrentIndex(), step);
    }
}

TEST_F(ImagePainters, CloneOpacityAboveAHundredPaintsFullStrength)
{
    SettingsPainterClone* settings = new SettingsPainterClone;
    settings->offsetX = 10;
    settings->opacity = 101;
    Start(settings);
    // 101 * 255 / 100 is 257, which does not fit a byte and would wrap to 1; the value is capped
    // at 255.
    EXPECT_EQ(brush->GetIndex(), 255);
    SettingsPainterColorBrush* colour = new SettingsPainterColorBrush;
    colour->opacity = -5;
    Start(colour);
    painter->PaintXY(50, 50);
    EXPECT_EQ(Pixels(painter->GetVideo()), Pixels(original)) << "opacity below 0 shows nothing";

    // An opacity whose product with 255 leaves 32 bits is still a full one.
    SettingsPainterColorBrush* strong = new SettingsPainterColorBrush;
    strong->color = Proc::Color(255, 0, 0);
    // The smallest such opacity: 8421505 * 255 = 2147483775, which is 128 above the largest signed
    // 32-bit value.
    strong->opacity = std::numeric_limits<std::int32_t>::max() / 255 + 1;
    Start(strong);
    painter->PaintXY(50, 50);
    // The preview already shows the stroke, without a Save. at() takes the row first, which makes
    // no difference at (50, 50).
    const cv::Vec4b painted = View(painter->GetVideo(), CV_8UC4).at<cv::Vec4b>(50, 50); // BGRA
    EXPECT_EQ(painted[2], 255) << "red";
    EXPECT_EQ(painted[0], 0) << "blue";
}

TEST_F(ImagePainters, TheCloneSourceOfATransparentImageIsFlattenedOntoWhite)
{
    const FramePtr picture = MakeFrame(PIX_FMT_BGRA, 8, 4, [](std::uint32_t x, std::uint32_t, std::uint32_t b) {
        // Columns 0 to 3 are fully transparent and 4 to 7 opaque, all with colour 40. So (1, 1)
        // must turn white, (6, 1) must keep its 40, and both end with alpha 255.
        return static_cast<std::uint8_t>(b == 3 ? (x < 4 ? 0 : 255) : 40);
    });
    Core::PerformanceTimer timer;
    const FramePtr alloy = Painters::MakeAlloy(picture, timer);
    EXPECT_NE(alloy.get(), picture.get());
    EXPECT_EQ(alloy->GetPixelFormat(), PIX_FMT_BGRA);
    EXPECT_EQ(ByteAt(alloy, 1, 1, 0), 255);
    EXPECT_EQ(ByteAt(alloy, 1, 1, 3), 255);
    EXPECT_EQ(ByteAt(alloy, 6, 1, 0), 40);
    EXPECT_EQ(ByteAt(alloy, 6, 1, 3), 255);
    // A picture that is already opaque comes back with the same pixels.
    EXPECT_EQ(Pixels(Painters::MakeAlloy(original, timer)), Pixels(original));
}
}

namespace PaintersTest
{
namespace
{
// Byte b of a pixel of an opaque RGB format holding blue, green, red channel c (0, 1, 2); -1 for
// the pad byte.
int ChannelOfByte(PixFmt format, std::uint32_t b)
{
    // Only BGR0 has a fourth byte; the 24-bit formats never get here with b = 3.
    if (b == 3)
        return -1;
    // RGB24 stores red first, so byte 0 is channel 2 and byte 2 is channel 0; in the other formats
    // byte and channel agree.
    return format == PIX_FMT_RGB24 ? int(2 - b) : int(b);
}

// Photo()'s colours in a format without alpha; pad bytes hold 7.
FramePtr OpaquePhoto(PixFmt format)
{
    return MakeFrame(format, WIDTH, HEIGHT, [format](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
        const int c = ChannelOfByte(format, b);
        // The pad value is neither 0 nor 255, so a blend that clears or fills the pad bytes is
        // noticed.
        return static_cast<std::uint8_t>(c < 0 ? 7 : c == 0 ? x : c == 1 ? y * 2 : (x + y) & 0xFF);
    });
}

// Blue, green and red of a frame in an opaque RGB format as a BGR picture.
cv::Mat Bgr(const FramePtr& frame)
{
    const PixFmt format = frame->GetPixelFormat();
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    // Bytes per pixel: 600 / 200 = 3 for the 24-bit formats, 800 / 200 = 4 for BGR0. It holds only
    // for frames WIDTH pixels wide.
    const std::uint32_t bytes = plane.GetRowWidth() / WIDTH;
    cv::Mat bgr(int(HEIGHT), int(WIDTH), CV_8UC3);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < WIDTH; ++x)
            for (std::uint32_t b = 0; b < bytes; ++b)
                if (const int c = ChannelOfByte(format, b); c >= 0)
                    bgr.at<cv::Vec3b>(int(y), int(x))[c] = plane.GetRow(y)[x * bytes + b];
    return bgr;
}

// image + (layer - image) x mask / 255 x opacity / 255, per channel in floats.
cv::Mat BlendBgr(const cv::Mat& image, const cv::Mat& layer, const cv::Mat& mask, double opacity)
{
    cv::Mat weight;
    mask.convertTo(weight, CV_32F, opacity / (255.0 * 255.0));
    cv::Mat weights;
    cv::merge(std::vector<cv::Mat>{weight, weight, weight}, weights);
    cv::Mat imageF;
    cv::Mat layerF;
    image.convertTo(imageF, CV_32FC3);
    layer.convertTo(layerF, CV_32FC3);
    cv::Mat bytes;
    cv::Mat(imageF + (layerF - imageF).mul(weights)).convertTo(bytes, CV_8UC3);
    return bytes;
}

// The result is empty for formats without a pad byte, so comparing two such frames passes
// trivially; only BGR0 really tests something.
std::vector<std::uint8_t> PadBytes(const FramePtr& frame)
{
    std::vector<std::uint8_t> pads;
    if (frame->GetPixelFormat() == PIX_FMT_BGR0)
        for (std::uint32_t y = 0; y < HEIGHT; ++y)
            for (std::uint32_t x = 0; x < WIDTH; ++x)
                pads.push_back(ByteAt(frame, x, y, 3));
    return pads;
}
}

// The colour brush and the clone stamp on pictures without an alpha channel, as a JPEG opens.
class OpaqueImagePainters : public PainterFixture, public ::testing::WithParamInterface<PixFmt>
{
protected:
    void SetUp() override
    {
        PainterFixture::SetUp();
        // The engine opens pictures as RGB24 or BGRA; steps of other formats come from effects.
        Open(OpaquePhoto(PIX_FMT_RGB24));
        const Blender::IBlender::Initializer palette(Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color(0, 0, 0));
        Undo()->Add(SettingsCore(), OpaquePhoto(GetParam()), nullptr,
                    MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(palette)));
        // Read after the step was added, so this is the picture in the tested format and not the
        // RGB24 one opened first.
        original = Undo()->GetVideo(NO_INDEX);
        ASSERT_EQ(original->GetPixelFormat(), GetParam());
        brush = CoreUtil::PhotoCoreBrush::Create(Brush(24, 50));
    }
    const FramePtr& Alpha() const { return dynamic_cast<PhotoCorePainterBrush&>(*painter).GetAlpha(); }

    FramePtr original;
};

TEST_P(OpaqueImagePainters, TheColourBrushBlendsItsColourThroughTheMask)
{
    SettingsPainterColorBrush* settings = new SettingsPainterColorBrush;
    settings->color = Proc::Color(255, 0, 0);
    settings->opacity = 50;
    Start(settings);
    painter->PaintXY(30, 30);
    const auto patch = painter->PaintXY(150, 70);
    EXPECT_TRUE(PatchMatchesPreview(patch, *painter));
    const cv::Mat mask = View(Alpha(), CV_8UC1).clone();
    EXPECT_GT(cv::countNonZero(mask), 0);

    const Index step = Undo()->GetCurrentIndex();
    painter->Save(false);
    ASSERT_EQ(Undo()->GetCurrentIndex(), step + 1);
    const FramePtr painted = Undo()->GetVideo(NO_INDEX);
    ASSERT_EQ(painted->GetPixelFormat(), GetParam());
    const cv::Mat red(int(HEIGHT), int(WIDTH), CV_8UC3, cv::Scalar(0, 0, 255));
    // Both pictures are brought to blue, green, red first, so one expected result serves all three
    // formats.
    EXPECT_LE(MaxDifference(Bgr(painted), BlendBgr(Bgr(original), red, mask, 127)), 1.0);
    EXPECT_EQ(PadBytes(painted), PadBytes(original));
    EXPECT_EQ(Pixels(Undo()->GetVideo(step)), Pixels(original)) << "the image before stays";
}

TEST_P(OpaqueImagePainters, TheCloneStampPaintsTheDisplacedImageInsideTheNarrowedClip)
{
    SettingsPainterClone* settings = new SettingsPainterClone;
    settings->offsetX = 30;
    settings->offsetY = -20;
    settings->opacity = 40;
    Start(settings);
    Scribble(*painter);
    const cv::Mat mask = View(Alpha(), CV_8UC1).clone();
    EXPECT_EQ(cv::countNonZero(mask(cv::Rect(30, 0, WIDTH - 30, 80))), (WIDTH - 30) * 80) << "all of the clip is painted";

    painter->Save(false);
    EXPECT_EQ(Undo()->GetSettings(NO_INDEX).effects.package.GetCurrentToolID(), IToolsId::OBJECT_ERASE);
    const FramePtr painted = Undo()->GetVideo(NO_INDEX);
    ASSERT_EQ(painted->GetPixelFormat(), GetParam());
    const cv::Mat before = Bgr(original);
    const cv::Mat after = Bgr(painted);
    cv::Mat shifted = before.clone();
    before(cv::Rect(0, 20, WIDTH - 30, 80)).copyTo(shifted(cv::Rect(30, 0, WIDTH - 30, 80)));
    // As with the BGRA picture, the opacity is already in the mask, hence 255.
    EXPECT_LE(MaxDifference(after, BlendBgr(before, shifted, mask, 255)), 1.0);
    // Only columns 30 to 199 of rows 0 to 79 are written.
    EXPECT_EQ(MaxDifference(after(cv::Rect(0, 0, 30, HEIGHT)), before(cv::Rect(0, 0, 30, HEIGHT))), 0.0);
    EXPECT_EQ(MaxDifference(after(cv::Rect(0, 80, WIDTH, 20)), before(cv::Rect(0, 80, WIDTH, 20))), 0.0);
    // Guards the checks above, which a stroke without any effect could partly pass.
    EXPECT_GT(MaxDifference(after, before), 0.0);
    EXPECT_EQ(PadBytes(painted), PadBytes(original));
}

INSTANTIATE_TEST_SUITE_P(Formats, OpaqueImagePainters, ::testing::Values(PIX_FMT_RGB24, PIX_FMT_BGR24, PIX_FMT_BGR0),
                         [](const ::testing::TestParamInfo<PixFmt>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each must be unique. Any format other than the first two
                             // is named BGR0, so a further one needs its own branch.
                             return info.param == PIX_FMT_RGB24 ? "RGB24" : info.param == PIX_FMT_BGR24 ? "BGR24" : "BGR0";
                         });
}
