/*
 * Runs the background removal effect through the real effect factory on small synthetic photos and
 * 8-bit selections, and checks the cutout it returns. FilledFrame and BoxSelection make the
 * inputs, Removal makes a configured effect, and AlphaAt and CountAlpha read the mask back from
 * the result's alpha channel. FilledFrame is also what starts the core, so a test has to create a
 * frame before it calls Removal. Failures are compared as text through Description.
 */
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Korvel;
using Proc::ImplNames;

namespace RemoveBackgroundTestSupport
{
using Frames = std::vector<boost::intrusive_ptr<Proc::IDataVideo>>;

// The size of `pixel` is taken as the bytes per pixel, so it must match `format`: with three
// bytes, pixel x starts at byte 3 * x of its row.
boost::intrusive_ptr<Proc::IDataVideo> FilledFrame(int format, std::uint32_t width, std::uint32_t height,
                                                   std::vector<std::uint8_t> const& pixel)
{
    // A static local is initialised once, so the core starts on the first call and later calls
    // reuse it.
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    auto frame = Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(format), info);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            std::copy(pixel.begin(), pixel.end(), frame->GetPlane(0).GetRow(y) + x * pixel.size());
    return frame;
}

// With both arguments 0 the selection is used as it is. A negative `morph` shrinks it and a
// positive one grows it.
boost::intrusive_ptr<Proc::IVarInputEffectVideo> Removal(int smooth = 0, int morph = 0)
{
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateVarInputEffectVideo(
        Proc::SettingsEffectRemoveBackground::CLASS_ID, ImplNames::KORVEL);
    Proc::SettingsEffectRemoveBackground settings;
    settings.SetSmooth(smooth);
    settings.SetMorph(morph);
    effect->SetSettings(static_cast<Proc::Settings const&>(settings));
    return effect;
}

// A 400 x 300 selection of the rectangle x 100 ... 139, y 50 ... 69, with a 2 x 2 hole at its centre.
boost::intrusive_ptr<Proc::IDataVideo> BoxSelection(bool hole = false)
{
    // The loop bounds are exclusive, which gives 40 * 20 = 800 selected pixels, or 796 with the
    // hole.
    auto mask = FilledFrame(8, 400, 300, {0});
    for (std::uint32_t y = 50; y < 70; ++y)
        for (std::uint32_t x = 100; x < 140; ++x)
            mask->GetPlane(0).GetRow(y)[x] = 255;
    if (hole)
        for (std::uint32_t y = 59; y < 61; ++y)
            for (std::uint32_t x = 119; x < 121; ++x)
                mask->GetPlane(0).GetRow(y)[x] = 0;
    return mask;
}

// Valid for four-byte pixels only, with alpha as the last byte: x = 20 reads byte 83 of the row.
std::uint8_t AlphaAt(boost::intrusive_ptr<Proc::IDataVideo> const& bgra, std::uint32_t x, std::uint32_t y)
{
    return bgra->GetPlane(0).GetRow(y)[x * 4 + 3];
}

// Counts pixels that are not fully transparent, so a partly transparent border pixel counts as a
// whole one. The bounds come from the frame itself because the cutout is smaller than the photo.
int CountAlpha(boost::intrusive_ptr<Proc::IDataVideo> const& bgra)
{
    int count = 0;
    const Conf::FrameInfo info = bgra->GetFrameInfo();
    for (std::uint32_t y = 0; y < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x)
            count += AlphaAt(bgra, x, y) != 0 ? 1 : 0;
    return count;
}

// Only EffectException is turned into text; an exception of another type leaves this function and
// fails the test. The fixed "no exception" lets a caller check that something was refused without
// depending on the wording.
std::string Description(std::function<void()> const& run)
{
    try
    {
        run();
    }
    catch (Proc::EffectException const& error)
    {
        return GetDescription(error);
    }
    return "no exception";
}
}
using namespace RemoveBackgroundTestSupport;

TEST(PicEffectsRemoveBackgroundTest, CutsTheSelectionBoxOutAsBgraAndStoresItsCentre)
{
    for (int format : {2, 28, 8})
    {
        // The three formats take 1, 3 and 4 bytes per pixel. The four-byte pixel holds the
        // three-byte one's values in reverse order, followed by an opaque alpha.
        const std::vector<std::uint8_t> pixel = format == 8 ? std::vector<std::uint8_t>{90}
                                                : format == 2 ? std::vector<std::uint8_t>{10, 20, 30}
                                                              : std::vector<std::uint8_t>{30, 20, 10, 255};
        const auto photo = FilledFrame(format, 400, 300, pixel);
        auto effect = Removal();
        const auto result = effect->Process(Frames{photo, BoxSelection()});
        ASSERT_TRUE(result) << format;
        EXPECT_EQ(result->GetPixelFormat(), PixFmt(28)) << format;
        EXPECT_EQ(result->GetFrameInfo().width, 40u) << format;
        EXPECT_EQ(result->GetFrameInfo().height, 20u) << format;
        EXPECT_EQ(CountAlpha(result), 40 * 20) << format;
        // Process writes the centre of the box into the effect's own settings, so they are read
        // after it. The centre is relative to the photo: (100 + 40 / 2) / 400 = 0.3 and (50 + 20 /
        // 2) / 300 = 0.2.
        auto const& settings = dynamic_cast<Proc::SettingsEffectRemoveBackground const&>(effect->GetSettingsBase());
        EXPECT_DOUBLE_EQ(settings.GetPositionX(), 0.3) << format;
        EXPECT_DOUBLE_EQ(settings.GetPositionY(), 0.2) << format;
        // The photo keeps its own pixels.
        EXPECT_EQ(photo->GetPlane(0).GetRow(60)[120 * pixel.size() + pixel.size() - 1], pixel.back()) << format;
    }
}

TEST(PicEffectsRemoveBackgroundTest, MorphologyShrinksOrGrowsTheSelection)
{
    const auto photo = FilledFrame(28, 400, 300, {1, 2, 3, 255});
    const auto selection = BoxSelection(true);
    EXPECT_EQ(CountAlpha(Removal(0, 0)->Process(Frames{photo, selection})), 40 * 20 - 4);
    // Shrinking by 3 takes three pixels off each side: 34 * 14 = 476 remain.
    EXPECT_EQ(CountAlpha(Removal(0, -3)->Process(Frames{photo, BoxSelection()})), (40 - 6) * (20 - 6));
    const auto grown = Removal(0, 3)->Process(Frames{photo, selection});
    // Growing fills the four hole pixels, yet the count stops at the 800 of the full box and does
    // not reach 46 * 26.
    EXPECT_EQ(CountAlpha(grown), 40 * 20);
    EXPECT_EQ(selection->GetPlane(0).GetRow(60)[120], 0); // the caller's selection is untouched
}

TEST(PicEffectsRemoveBackgroundTest, SmoothingAveragesLayersAndBlursTheBorder)
{
    const auto photo = FilledFrame(28, 400, 300, {1, 2, 3, 255});
    const auto selection = BoxSelection();
    struct Row
    {
        int smooth;
        bool blurred;
    };
    // A negative count smooths nothing; a count beyond what 16-bit sums hold still averages to 255.
    for (const Row row : {Row{0, false}, Row{-1, false}, Row{2, true}, Row{300, true}})
    {
        const auto result = Removal(row.smooth)->Process(Frames{photo, selection});
        // Cutout pixel (20, 10) is photo pixel (120, 60), far enough inside the box to stay
        // opaque. The corner (0, 0) has unselected neighbours on two sides, so blurring must lower
        // it without clearing it.
        EXPECT_EQ(AlphaAt(result, 20, 10), 255) << row.smooth;
        if (row.blurred)
        {
            EXPECT_GT(AlphaAt(result, 0, 0), 0) << row.smooth;
            EXPECT_LT(AlphaAt(result, 0, 0), 200) << row.smooth;
        }
        else
            EXPECT_EQ(AlphaAt(result, 0, 0), 255) << row.smooth;
    }
}

TEST(PicEffectsRemoveBackgroundTest, PngWrittenAndReadBackCarriesTheMask)
{
    auto photo = FilledFrame(28, 400, 300, {40, 80, 120, 255});
    // The photo's own alpha limits the mask: a half-transparent column inside the box.
    for (std::uint32_t y = 0; y < 300; ++y)
        photo->GetPlane(0).GetRow(y)[110 * 4 + 3] = 100;
    auto selection = BoxSelection();
    // Photo pixel (105, 55) becomes (5, 5) in the cutout, and photo column 110 becomes column 10.
    selection->GetPlane(0).GetRow(55)[105] = 30;
    const auto result = Removal()->Process(Frames{photo, selection});
    const auto plane = result->GetPlane(0);
    // QImage uses the plane's memory without copying it, so `result` must outlive `image`. The
    // stride is passed because a row may be longer than 40 * 4 bytes.
    const QImage image(plane.GetData(), 40, 20, plane.GetStride(), QImage::Format_ARGB32);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("cutout.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    const QImage read(path);
    // An image that failed to load has width 0, so this stops the test before any pixel is read.
    ASSERT_EQ(read.width(), 40);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const int expected = (x == 5 && y == 5) ? 30 : x == 10 ? 100 : 255;
            ASSERT_EQ(qAlpha(read.pixel(x, y)), expected) << x << "," << y;
        }
}

TEST(PicEffectsRemoveBackgroundTest, EmptyMissingOrMismatchedSelectionsAreRefused)
{
    const auto photo = FilledFrame(28, 40, 30, {1, 2, 3, 255});
    EXPECT_EQ(Description([&] { Removal()->Process(Frames{photo, FilledFrame(8, 40, 30, {0})}); }), "Selection is empty");
    EXPECT_NE(Description([&] { Removal()->Process(Frames{photo}); }), "no exception");
    EXPECT_NE(Description([&] { Removal()->Process(Frames{photo, nullptr}); }), "no exception");
    // The selection is one row shorter than the photo.
    EXPECT_NE(Description([&] { Removal()->Process(Frames{photo, FilledFrame(8, 40, 29, {255})}); }), "no exception");
    // 41 is one more than the larger side, 40. The selection is full, so the refusal cannot come
    // from an empty one.
    EXPECT_EQ(Description([&] { Removal(41)->Process(Frames{photo, FilledFrame(8, 40, 30, {255})}); }),
              "The smoothing must not exceed the larger side of the photo");
}
