/*
 * Draws shape masks with the real effect and compares them pixel by pixel with the same shape
 * computed independently in Expected. Draw configures an effect and passes it a frame, which
 * Process replaces with the mask; Compare then walks the mask and collects the differences.
 * CreateShapeMask starts the core, so it has to run before Frame in every test. The remaining
 * tests cover uniform masks, the refusal without settings, and the data carried over from the
 * replaced frame.
 */
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace Korvel;
using Proc::SettingsEffectShapeMask;

namespace
{
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateShapeMask()
{
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
    return Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(SettingsEffectShapeMask::CLASS_ID,
                                                                                       Proc::ImplNames::KORVEL);
}

// The pixels are not filled in, because the checks look only at the mask that takes the frame's
// place.
boost::intrusive_ptr<Proc::IDataVideo> Frame(std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(28), info);
}

// The mask value of the shape at drawing pixel (px, py) of a w x h drawing, written out from the
// shape's description (threshold mode 0, zero tilts unless given).
double Expected(SettingsEffectShapeMask const& s, double w, double h, double px, double py)
{
    // Shapes 0 and 2, circle and square, take both half-axes from the shorter side and the width
    // setting, and ignore the height. With a width of 0.5 on 400 x 300 that is 300 * 0.5 / 2 = 75.
    const bool square = s.GetShape() == 0 || s.GetShape() == 2;
    const double hx = square ? std::min(w, h) * s.GetWidth() / 2 : w * s.GetWidth() / 2;
    const double hy = square ? std::min(w, h) * s.GetWidth() / 2 : h * s.GetHeight() / 2;
    const double theta = s.GetRotationAngle() * M_PI / 180;
    const double dx = px - s.GetX() * w, dy = py - s.GetY() * h;
    // The offset from the centre is turned back by the rotation angle and divided by the
    // half-axes, so the edge lies at 1 on each axis of the shape.
    const double u = (dx * std::cos(theta) + dy * std::sin(theta)) / hx;
    const double v = (dy * std::cos(theta) - dx * std::sin(theta)) / hy;
    const double limit = s.GetThreshold();
    double t;
    if (s.GetShape() <= 1)
        t = std::sqrt(u * u + v * v) - 1;
    else
    {
        // Outside a corner the distance is Euclidean, which rounds the ramp there: u = 1.3, v =
        // 1.4 gives hypot(0.3, 0.4) = 0.5. Beside an edge the larger excess counts, and inside the
        // rectangle both are negative.
        const double a = std::fabs(u) - 1, b = std::fabs(v) - 1;
        t = a > 0 && b > 0 ? std::hypot(a, b) : std::max(a, b);
    }
    if (t <= 0)
        return s.GetForeground();
    // Testing this after t <= 0 also protects the division below: with a threshold of 1 or less
    // every remaining t is positive and ends here, so limit - 1 is above zero afterwards.
    if (t >= limit - 1)
        return s.GetBackground();
    const double q = t / (limit - 1);
    // A cubic blend with weights that add up to 1 and a flat slope at both ends. At q = 0.5 each
    // weight is 0.5, so 255 over 0 gives 127.5.
    return (2 * q * q * q - 3 * q * q + 1) * s.GetForeground() + (-2 * q * q * q + 3 * q * q) * s.GetBackground();
}

// Rounds halves away from zero. The cast truncates towards zero, hence the offset follows the
// sign: 127.5 becomes 128 and -127.5 becomes -128.
long Rounded(double value)
{
    return static_cast<long>(value >= 0 ? value + 0.5 : value - 0.5);
}

boost::intrusive_ptr<Proc::IDataVideo> Draw(SettingsEffectShapeMask const& settings, std::uint32_t width,
                                            std::uint32_t height)
{
    auto effect = CreateShapeMask();
    effect->SetSettings(settings);
    boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(width, height);
    // Process takes the pointer by reference and puts the mask in it, so what is returned is no
    // longer the frame created above.
    effect->Process(frame);
    return frame;
}

// Largest difference of the mask from the shape, and the number of pixels that differ at all.
struct Comparison
{
    long largest = 0;
    long differing = 0;
};

Comparison Compare(boost::intrusive_ptr<Proc::IDataVideo> const& mask, SettingsEffectShapeMask const& s,
                   std::uint32_t width, std::uint32_t height, std::uint32_t divisor)
{
    Comparison result;
    // The integer division comes first, so 1001 x 701 with divisor 2 is a drawing of 500 x 350.
    const double w = width / divisor, h = height / divisor;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            // A reduced drawing is enlarged about pixel centres to the even size next up, then cropped.
            const double scaleX = w / (width + width % 2), scaleY = h / (height + height % 2);
            // For width 1920 and divisor 4 the scale is 0.25: x = 0 maps to -0.375 and is clamped
            // to 0, and x = 1919 maps to 479.375 and is clamped to 479.
            const double px = divisor == 1 ? x : std::clamp((x + 0.5) * scaleX - 0.5, 0.0, w - 1);
            const double py = divisor == 1 ? y : std::clamp((y + 0.5) * scaleY - 0.5, 0.0, h - 1);
            const long difference = std::labs(mask->GetPlane(0).GetRow(y)[x] - Rounded(Expected(s, w, h, px, py)));
            result.largest = std::max(result.largest, difference);
            result.differing += difference != 0;
        }
    return result;
}

// Settings not given here keep their defaults. The numbers are 0 circle, 1 ellipse, 2 square and 3
// rectangle.
SettingsEffectShapeMask Shape(int shape, double rotation = 0.0)
{
    SettingsEffectShapeMask settings;
    settings.SetShape(static_cast<SettingsEffectShapeMask::Shape>(shape));
    settings.SetRotationAngle(rotation);
    return settings;
}
}

TEST(PicEffectsShapeMaskTest, DrawsTheShapeWithItsRamp)
{
    // Default settings on 400 x 300: half-axes 100 and 75 about (200, 150); t = 0.5 at (350, 150).
    const auto ellipse = Draw(SettingsEffectShapeMask(), 400, 300);
    EXPECT_EQ(ellipse->GetPixelFormat(), PixFmt(8));
    EXPECT_EQ(ellipse->GetFrameInfo().width, 400u);
    // Here t = 0.5 is halfway down the ramp, so 127.5 rounds to 128. At x = 300 the pixel lies
    // exactly on the edge and still has the full foreground.
    EXPECT_EQ(ellipse->GetPlane(0).GetRow(150)[350], 128);
    EXPECT_EQ(ellipse->GetPlane(0).GetRow(150)[300], 255);
    EXPECT_EQ(ellipse->GetPlane(0).GetRow(150)[399], 0);
    EXPECT_EQ(ellipse->GetPlane(0).GetRow(0)[0], 0);

    struct Case
    {
        const char* name;
        SettingsEffectShapeMask settings;
    };
    const Case cases[] = {{"ellipse", Shape(1)},
                          {"circle of radius 75", Shape(0)},
                          {"ellipse turned by 90", Shape(1, 90)},
                          {"rectangle", Shape(3)},
                          {"square turned by 30", Shape(2, 30)}};
    for (const Case& c : cases)
    {
        // Rounding at the exact edge of the ramp may fall either way.
        const Comparison comparison = Compare(Draw(c.settings, 400, 300), c.settings, 400, 300, 1);
        EXPECT_LE(comparison.largest, 1) << c.name;
        EXPECT_LE(comparison.differing, 8) << c.name;
    }
    // The circle: radius 75 whatever the frame's shape.
    const auto circle = Draw(Shape(0), 400, 300);
    EXPECT_EQ(circle->GetPlane(0).GetRow(150)[275], 255);
    EXPECT_LT(circle->GetPlane(0).GetRow(150)[280], 255);
    EXPECT_EQ(circle->GetPlane(0).GetRow(75)[200], 255);
    // Row 73 is used because row 74 is too close to the edge: there t = 1 / 75 gives about 254.9,
    // which still rounds to 255. Row 73 gives about 254.5, which rounds to 254.
    EXPECT_LT(circle->GetPlane(0).GetRow(73)[200], 255);
}

// Frames whose shorter side exceeds 511 pixels are drawn reduced and enlarged by the resizer.
TEST(PicEffectsShapeMaskTest, LargeFramesAreDrawnReducedAndEnlarged)
{
    struct Case
    {
        std::uint32_t width, height, divisor;
    };
    // The odd size also covers the cropping: its drawing is enlarged to 1002 x 702 and then cut to
    // 1001 x 701.
    for (const Case& c : {Case{1920, 1080, 4}, Case{1001, 701, 2}})
    {
        const SettingsEffectShapeMask settings;
        const auto mask = Draw(settings, c.width, c.height);
        ASSERT_EQ(mask->GetFrameInfo().width, c.width);
        ASSERT_EQ(mask->GetFrameInfo().height, c.height);
        const Comparison comparison = Compare(mask, settings, c.width, c.height, c.divisor);
        EXPECT_LE(comparison.largest, 1) << c.width << " x " << c.height;
    }
}

TEST(PicEffectsShapeMaskTest, UniformMasksAndRefusals)
{
    struct Case
    {
        const char* name;
        SettingsEffectShapeMask settings;
        int value;
    };
    // These settings are checked against one value and not against Expected, whose formula gives
    // other results for them. An infinite threshold would make q zero and yield the foreground
    // everywhere, and the flat ellipse would keep a foreground line in row 24, where the effect
    // must return plain background.
    SettingsEffectShapeMask same;
    same.SetForeground(90);
    same.SetBackground(90);
    SettingsEffectShapeMask flat;
    flat.SetHeight(0.000005);
    flat.SetBackground(12);
    SettingsEffectShapeMask notANumber;
    notANumber.SetX(std::numeric_limits<double>::quiet_NaN());
    notANumber.SetBackground(7);
    SettingsEffectShapeMask infinite;
    infinite.SetThreshold(std::numeric_limits<double>::infinity());
    infinite.SetBackground(3);
    for (const Case& c : {Case{"foreground equals background", same, 90}, Case{"no height", flat, 12},
                          Case{"centre not a number", notANumber, 7}, Case{"infinite threshold", infinite, 3}})
    {
        const auto mask = Draw(c.settings, 64, 48);
        ASSERT_EQ(mask->GetPixelFormat(), PixFmt(8)) << c.name;
        for (std::uint32_t y = 0; y < 48; ++y)
            for (std::uint32_t x = 0; x < 64; ++x)
                ASSERT_EQ(mask->GetPlane(0).GetRow(y)[x], c.value) << c.name << " at " << x << ", " << y;
    }

    auto unconfigured = CreateShapeMask();
    boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(8, 8);
    try
    {
        unconfigured->Process(frame);
        // Reached only when Process returns normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "processed without a shape";
    }
    catch (Proc::EffectException const& error)
    {
        // get_error_info returns null when the exception carries no description, so the pointer is
        // tested before use.
        const std::string* text = boost::get_error_info<TagDescription>(error);
        EXPECT_EQ(text ? *text : std::string(), "Shape mask is not configured");
    }
}

// The mask that replaces the frame keeps the frame's time stamp and duration.
TEST(PicEffectsShapeMaskTest, TheReplacingMaskKeepsTimeStampAndDuration)
{
    auto effect = CreateShapeMask();
    effect->SetSettings(SettingsEffectShapeMask());
    boost::intrusive_ptr<Proc::IDataVideo> frame = Frame(40, 30);
    frame->SetTimeStamp(777);
    frame->SetDuration(33);
    // Kept only to compare addresses. Replacing the frame may release the old one, so this pointer
    // must not be dereferenced after Process.
    const Proc::IDataVideo* input = frame.get();
    effect->Process(frame);
    ASSERT_NE(frame.get(), input);
    EXPECT_EQ(frame->GetTimeStamp(), 777);
    EXPECT_EQ(frame->GetDuration(), 33);
    EXPECT_EQ(effect->GetStatistic()["count"].GetInt64(), 1);
}
