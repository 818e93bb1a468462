#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsException.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

namespace
{
using namespace Korvel::Proc;
using Korvel::Conf::FrameInfo;

TEST(Color, PackingsAndNamedColours)
{
    const Color color(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(color.rgba(), 0x11223344u);
    EXPECT_EQ(color.bgra(), 0x33221144u);
    EXPECT_EQ(Color::FromRGBA(color.rgba()), color);
    EXPECT_EQ(Color::FromBGRA(color.bgra()), color);

    EXPECT_TRUE(Color::Black().IsOpaque());
    EXPECT_FALSE(Color::Transparent().IsOpaque());
    EXPECT_EQ(Color::White(0).GetLuminance(), 255);
    EXPECT_EQ(Color::Black().GetLuminance(), 0);
}

// The argument of Black and White is the transparency: 0 (and the default) is opaque, 1 clear.
TEST(Color, BlackAndWhiteReadTheirArgumentAsTransparency)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        Color color;
        std::uint32_t rgba;
    } rows[] = {
        {"Black()", Color::Black(), 0x000000FFu},
        {"Black(0)", Color::Black(0), 0x000000FFu},
        {"Black(1)", Color::Black(1), 0x00000000u},
        {"Black(0.5)", Color::Black(0.5), 0x00000080u},
        {"Black(0.25)", Color::Black(0.25), 0x000000BFu},
        {"Black(-3)", Color::Black(-3), 0x000000FFu},
        {"Black(7)", Color::Black(7), 0x00000000u},
        {"Black(NaN)", Color::Black(nan), 0x000000FFu},
        {"White()", Color::White(), 0xFFFFFFFFu},
        {"White(0)", Color::White(0), 0xFFFFFFFFu},
        {"White(1)", Color::White(1), 0xFFFFFF00u},
        {"White(0.75)", Color::White(0.75), 0xFFFFFF40u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.color.rgba(), row.rgba) << row.name;
}

TEST(CropInfo, GrowsByPixelsAndRectangles)
{
    CropInfo box = CropInfo::Empty();
    EXPECT_TRUE(box.IsEmpty());
    box.Apart(5, 7);
    EXPECT_EQ(box, (CropInfo{5, 6, 7, 8}));
    box.Apart(2, 9);
    EXPECT_EQ(box, (CropInfo{2, 6, 7, 10}));
    box.Align(CropInfo{0, 1, 0, 1});
    EXPECT_EQ(box, (CropInfo{0, 6, 0, 10}));
    box.Align(CropInfo{3, 3, 0, 100}); // empty: no change
    EXPECT_EQ(box.GetWidth(), 6u);
    EXPECT_EQ(box.GetHeight(), 10u);
}

TEST(ClassIds, PresetPathsMeetWhicheverNameTheyUse)
{
    EXPECT_EQ(IResize::CLASS_ID, SettingsResizer::CLASS_ID);
    EXPECT_EQ(IFilterResample::CLASS_ID, SettingsFilterResample::CLASS_ID);
    EXPECT_EQ(IFilterFrameRate::CLASS_ID, SettingsFilterFrameRate::CLASS_ID);
    EXPECT_NE(IFilterResize::CLASS_ID, SettingsResizer::CLASS_ID);
}

TEST(SettingsResizer, OutputFrameSize)
{
    const struct
    {
        const char* name;
        int frameSizeMode, resizeMode;
        std::uint32_t width, height;
        FrameInfo input;
        FrameInfo expected;
    } rows[] = {
        {"original", 0, 0, 0, 0, {1366, 767, 1, 1}, {1366, 767, 1, 1}},
        {"half", 1, 0, 0, 0, {1366, 767, 1, 1}, {683, 383, 1, 1}},
        {"quarter", 2, 0, 0, 0, {40, 60, 1, 1}, {10, 15, 1, 1}},
        {"custom exact", 4, 0, 1366, 766, {1366, 767, 1, 1}, {1366, 766, 1, 1}},
        {"custom width only keeps aspect", 4, 0, 960, 0, {1920, 1080, 1, 1}, {960, 540, 1, 1}},
        {"smart fit outputs the box", 4, 2, 640, 640, {1920, 1080, 1, 1}, {640, 640, 1, 1}},
        {"up to fits inside", 4, 3, 640, 640, {1920, 1080, 1, 1}, {640, 360, 1, 1}},
        {"up to never enlarges", 4, 3, 4000, 4000, {1920, 1080, 1, 1}, {1920, 1080, 1, 1}},
        {"retina downscale", 4, 4, 1440, 900, {2880, 1800, 1, 1}, {1440, 900, 1, 1}},
        {"no input stays empty", 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 1, 1}},
    };
    for (const auto& row : rows)
    {
        SettingsResizer settings(row.frameSizeMode, row.resizeMode, row.width, row.height);
        EXPECT_EQ(settings.GetOutputFrameSize(row.input), row.expected) << row.name;
    }

    SettingsResizer scaled;
    scaled.SetFrameSizeMode(SettingsResizer::FRAME_SIZE_CUSTOM_SCALE);
    scaled.SetScaleFactor(0.5);
    scaled.SetOddSizesAllowed(false, false);
    EXPECT_EQ(scaled.GetOutputFrameSize({1366, 766, 1, 1}), (FrameInfo{682, 382, 1, 1}));

    SettingsResizer limited;
    limited.SetCrop(10, 10, 0, 0);
    limited.SetMaxFrameSize(950, 0);
    EXPECT_EQ(limited.GetOutputFrameSize({1920, 1080, 1, 1}), (FrameInfo{950, 540, 1, 1}));

    EXPECT_THROW(limited.SetResizeMode(6), SettingsException);
    EXPECT_THROW(limited.SetFrameSizeMode(-1), SettingsException);
}

TEST(SettingsResizer, PresetNodeRoundTripAndComparison)
{
    SettingsResizer settings(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_SMART_FIT, 1280, 720);
    const Korvel::Core::Property node = IFilterResize::Settings2Property(settings);
    EXPECT_EQ(node[SettingsResizer::CLASS_ID][IResize::FRAME_SIZE_MODE].GetString(), IResize::FRAME_SIZE_CUSTOM);
    EXPECT_EQ(node[SettingsResizer::CLASS_ID][IResize::MODE].GetString(), IResize::MODE_SMART_FIT);
    EXPECT_EQ(node[SettingsResizer::CLASS_ID][Korvel::Conf::IFormatCodecVideo::TAG_WIDTH].GetInt64(), 1280);

    const SettingsResizer back = IFilterResize::Property2Settings(node);
    EXPECT_EQ(back, settings);
    EXPECT_TRUE(back.IsEqualTo(*settings.Clone()));
    EXPECT_THROW(back.IsEqualTo(SettingsFilterAudioVolume(0.5)), std::bad_cast);

    // A missing node gives the defaults, an unknown mode text is refused.
    EXPECT_EQ(IFilterResize::Property2Settings(Korvel::Core::Property(IFilterResize::CLASS_ID)), SettingsResizer());
    Korvel::Core::Property wrong = node;
    wrong[SettingsResizer::CLASS_ID][IResize::MODE] = std::string("sideways");
    EXPECT_THROW(IFilterResize::Property2Settings(wrong), SettingsException);
}

TEST(OtherSettings, ValuesAreValidatedAndCompared)
{
    EXPECT_THROW(SettingsFilterAudioVolume(-0.1), SettingsException);
    EXPECT_EQ(SettingsFilterAudioVolume().GetVolume(), 1.0);

    EXPECT_TRUE(SettingsFilterFrameRate().UsesOriginalFrameRate());
    EXPECT_THROW(SettingsFilterFrameRate(boost::rational<long long>(0, 1)), SettingsException);
    EXPECT_EQ(SettingsFilterFrameRate(boost::rational<long long>(30000, 1001)).GetFrameRate(),
              boost::rational<long long>(30000, 1001));

    EXPECT_TRUE(SettingsParser("a", 0, "").IsEqualTo(SettingsParser("b", 0, "")));
    EXPECT_FALSE(SettingsParser("a", 1, "").IsEqualTo(SettingsParser("a", 0, "")));

    const auto stereo = Korvel::Conf::SampleInfo::Init(1, 44100, 2);
    EXPECT_EQ(SettingsFilterResample(stereo).GetClassId(), SettingsFilterResample::CLASS_ID);
    EXPECT_TRUE(SettingsFilterResample(stereo).IsEqualTo(SettingsFilterResample(stereo)));
}

TEST(SettingsEffectTranspose, QuarterTurnsWrapAtFourAndCompareByCount)
{
    SettingsEffectTranspose transpose;
    EXPECT_EQ(transpose.GetAngle90(), 0);
    for (int expected : {1, 2, 3, 0, 1})
    {
        transpose.AddAngle90();
        EXPECT_EQ(transpose.GetAngle90(), expected);
    }
    EXPECT_EQ(transpose.GetClassId(), "EFFECT_TRANSPOSE_S");
    const auto copy = transpose.Clone();
    EXPECT_TRUE(copy->IsEqualTo(transpose));
    transpose.AddAngle90();
    EXPECT_FALSE(copy->IsEqualTo(transpose));
}
}
