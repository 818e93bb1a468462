// The resizer filter and effect, and the video mixer.

#include "TestStreams.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/IFilterVideoMixer.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Korvel;
using Core::CoreManager;
using Proc::ImplNames;
using Proc::SettingsResizer;
using Testing::PixelAt;
using Testing::SolidFrame;

namespace
{
boost::intrusive_ptr<Conf::IFormatCodecVideo> Format(std::uint32_t width, std::uint32_t height, PixFmt format)
{
    auto description = Conf::IFormatCodecVideo::Create();
    description->InitByPixelAspect(width, height, 1, 1);
    description->SetFrameRate(30, 1);
    description->SetPixelFormat(format);
    return description;
}

// Wraps the frames in a stream described by the first of them, so the list must not be empty and
// its frames should share one size and format. The stream gets a copy of the list, but the frames
// themselves are shared with the caller.
boost::intrusive_ptr<Proc::IStreamVideo> Frames(std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames)
{
    const auto info = frames.front()->GetFrameInfo();
    return new Testing::FrameListStream(frames, Format(info.width, info.height, frames.front()->GetPixelFormat()));
}

// A BGRA frame whose left half is red and right half blue.
boost::intrusive_ptr<Proc::IDataVideo> Halves(std::uint32_t width, std::uint32_t height)
{
    auto frame = SolidFrame(PIX_FMT_BGRA, width, height, 255, 0, 0);
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = width / 2; x < width; ++x)
        {
            // The frame starts out all red, so swapping the blue and red bytes is enough; green is
            // 0 in both colours and alpha keeps its 255.
            std::uint8_t* pixel = plane.GetOffsetPtr(x, y);
            pixel[0] = 255;
            pixel[2] = 0;
        }
    return frame;
}
}

TEST(VideoFilterTest, ResizerOutputsTheTargetSizeAndPassesFramesAlreadyOfIt)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    auto same = SolidFrame(PIX_FMT_BGR0, 64, 48, 10, 20, 30, 255, 7);
    auto resizer = filters->CreateVideoFilter(Frames({same}), SettingsResizer(4, 0, 64, 48), ImplNames::DEFAULT);
    // This compares pointers, not pixels: a frame that already has the target size must come
    // through without a copy.
    EXPECT_EQ(resizer->Read(), same) << "an unchanged size passes the frame itself";

    auto big = SolidFrame(PIX_FMT_BGR0, 64, 48, 10, 20, 30, 255, 1234);
    // Time stamp and duration get unusual values so that the checks below prove they were carried
    // over to the new, scaled frame.
    big->SetDuration(33333);
    resizer = filters->CreateVideoFilter(Frames({big}), SettingsResizer(4, 0, 32, 20), ImplNames::DEFAULT);
    EXPECT_EQ(resizer->GetFormatCodec()->GetFrameInfo().width, 32u);
    EXPECT_EQ(resizer->GetFormatCodec()->GetFrameRate(), boost::rational<long long>(30, 1));
    auto small = resizer->Read();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetFrameInfo().width, 32u);
    EXPECT_EQ(small->GetFrameInfo().height, 20u);
    EXPECT_EQ(small->GetPixelFormat(), PIX_FMT_BGR0);
    EXPECT_EQ(small->GetTimeStamp(), 1234);
    EXPECT_EQ(small->GetDuration(), 33333);
    // A picture of one colour keeps it at any scale, so the centre pixel can be compared exactly.
    // The fourth byte is left out because it is mere padding in BGR0.
    const auto pixel = PixelAt(*small, 16, 10);
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{30, 20, 10}));
    EXPECT_FALSE(resizer->Read()) << "the end of the input ends the filter";
}

TEST(VideoFilterTest, ResizeModesPlaceThePictureAsTheirNamesSay)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    // 80 x 40 (left red, right blue) into 40 x 40.
    struct Case
    {
        int mode;
        std::vector<int> top, left, right; // pixels (10, 2), (2, 20), (37, 20): B, G, R
    };
    // Stretching halves the columns, so the colours meet at x = 20. Smart fit shrinks the picture
    // to 40 x 20 and leaves 10 rows of bar on either side: row 2 is black, row 20 is picture.
    // Filling keeps source columns 20 to 59, so x = 2 shows column 22, still red, and x = 37 shows
    // column 57, blue.
    const Case cases[] = {
        {SettingsResizer::MODE_STRETCH, {0, 0, 255}, {0, 0, 255}, {255, 0, 0}},
        {SettingsResizer::MODE_SMART_FIT, {0, 0, 0}, {0, 0, 255}, {255, 0, 0}}, // black bars above and below
        {SettingsResizer::MODE_FILL, {255, 0, 0}, {0, 0, 255}, {255, 0, 0}},   // the middle 40 x 40
    };
    for (const Case& c : cases)
    {
        // Names the mode in any failure below, as all cases share the same checks.
        SCOPED_TRACE(c.mode);
        auto resizer = filters->CreateVideoFilter(Frames({Halves(80, 40)}), SettingsResizer(4, c.mode, 40, 40),
                                                  ImplNames::FFMPEG);
        auto frame = resizer->Read();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->GetFrameInfo().width, 40u);
        auto bgr = [&](std::uint32_t x, std::uint32_t y) {
            auto p = PixelAt(*frame, x, y);
            return std::vector<int>{p[0], p[1], p[2]};
        };
        if (c.mode != SettingsResizer::MODE_FILL)
        {
            EXPECT_EQ(bgr(10, 2), c.top);
        }
        EXPECT_EQ(bgr(2, 20), c.left);
        EXPECT_EQ(bgr(37, 20), c.right);
    }
}

TEST(VideoFilterTest, ResizerEffectResolvesDefaultAndScalesFrames)
{
    auto effects = CoreManager::Instance().GetEffectFactory();
    // The default name is listed as an implementation of its own, ahead of the one it stands
    // beside, and the order is part of the check.
    EXPECT_EQ(effects->GetOneInputImpls(SettingsResizer::CLASS_ID),
              (std::vector<std::string>{ImplNames::DEFAULT, ImplNames::FFMPEG}));
    auto effect = effects->CreateOneInputEffectVideo(SettingsResizer::CLASS_ID, ImplNames::DEFAULT);
    effect->SetSettings(SettingsResizer(4, 4, 30, 20));
    boost::intrusive_ptr<Proc::IDataVideo> frame = SolidFrame(PIX_FMT_BGRA, 60, 40, 1, 2, 3);
    // Process() takes the pointer by reference and leaves the scaled frame in it, so the size is
    // read from the same variable afterwards.
    effect->Process(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 30u);
    EXPECT_EQ(frame->GetFrameInfo().height, 20u);

    auto codec = Format(60, 40, PIX_FMT_BGRA);
    // The description is changed in place, which lets a caller learn the output format without
    // processing a frame.
    effect->UpdateFormatCodec(codec);
    EXPECT_EQ(codec->GetFrameInfo().width, 30u);

    // Creating the effect through the general call must still give an object with the one-input
    // video interface.
    auto generic = effects->CreateEffect(SettingsResizer::CLASS_ID, ImplNames::DEFAULT);
    EXPECT_TRUE(dynamic_cast<Proc::IOneInputEffectVideo*>(generic.get()));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try
    {
        effects->CreateOneInputEffectVideo("NO_SUCH_S", ImplNames::DEFAULT);
        ADD_FAILURE();
    }
    catch (const Proc::EffectException& e)
    {
        EXPECT_EQ(std::string(e.what()), "No effect NO_SUCH_S/DEFAULT_IMPL");
    }
    // Here the class is known and only the implementation is not among those listed above, which
    // must be refused as well.
    EXPECT_THROW(effects->CreateOneInputEffectVideo(SettingsResizer::CLASS_ID, ImplNames::KORVEL), Proc::EffectException);
}

TEST(VideoFilterTest, StillOverlayIsDrawnClippedToTheFrameHonouringItsAlpha)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    auto main = SolidFrame(PIX_FMT_BGR0, 100, 80, 10, 20, 30);
    auto filter = filters->CreateVideoFilter(Frames({main}), Proc::SettingsFilterVideoMixer(), ImplNames::DEFAULT);
    auto mixer = boost::dynamic_pointer_cast<Proc::IFilterVideoMixer>(filter);
    ASSERT_TRUE(mixer);
    mixer->SetBackgroundMode(0);
    // 30 x 30 opaque red, its right 10 columns fully transparent, half outside the bottom left.
    auto logo = SolidFrame(PIX_FMT_BGRA, 30, 30, 255, 0, 0);
    // Only alpha is cleared and the red stays, so a mixer that ignored alpha would paint these
    // columns red.
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 20; x < 30; ++x)
            logo->GetPlane(0).GetOffsetPtr(x, y)[3] = 0;
    // The logo spans columns -10 to 19 and rows 65 to 94 of a 100 x 80 frame, so columns 0 to 19
    // and rows 65 to 79 remain. Its opaque columns 0 to 19 end at frame column 9, and the
    // transparent ones cover columns 10 to 19.
    mixer->AddOverlayFrame(logo, -10, 65, [](std::int64_t, int) { return 255; });

    auto frame = mixer->GetVideoStream()->Read();
    ASSERT_TRUE(frame);
    // A pointer comparison: the result has to be another frame, since the input may still be in
    // use elsewhere. The last check of the test confirms that its pixels were left alone.
    EXPECT_NE(frame, main) << "the input frame is not drawn on";
    auto bgr = [&](std::uint32_t x, std::uint32_t y) {
        auto p = PixelAt(*frame, x, y);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(bgr(0, 79), (std::vector<int>{0, 0, 255}));
    // The last opaque column in the first covered row, so an offset wrong by one to the left or
    // downwards shows here.
    EXPECT_EQ(bgr(9, 65), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(bgr(12, 70), (std::vector<int>{30, 20, 10})) << "transparent part";
    EXPECT_EQ(bgr(0, 64), (std::vector<int>{30, 20, 10})) << "above the overlay";
    EXPECT_EQ(bgr(50, 70), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(PixelAt(*main, 0, 79)[2], 10) << "the main frame is untouched";
}

TEST(VideoFilterTest, PictureInPictureFollowsTheMainStreamsTime)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> mains;
    for (int i = 0; i < 3; ++i)
        mains.push_back(SolidFrame(PIX_FMT_BGRA, 64, 48, 0, 0, 0, 255, 100000 * (i + 1)));
    // The camera: green at 50 ms, then white at 250 ms (after the second main frame).
    auto camera = Frames({SolidFrame(PIX_FMT_RGBA, 16, 12, 0, 255, 0, 255, 50000),
                          SolidFrame(PIX_FMT_RGBA, 16, 12, 255, 255, 255, 255, 250000)});
    auto mixer = boost::dynamic_pointer_cast<Proc::IFilterVideoMixer>(
        filters->CreateVideoFilter(Frames(mains), Proc::SettingsFilterVideoMixer(), ImplNames::DEFAULT));
    mixer->SetBackgroundMode(0);
    // The overlay covers columns 40 to 55 and rows 30 to 41. Its frames are RGBA while the main
    // ones are BGRA, so a mixer that copied bytes without converting would swap red and blue.
    mixer->AddOverlayStream(camera, 40, 30, [](std::int64_t, int, int) { return 255; });

    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 3; ++i)
    {
        // The overlay is read apart from the main stream, so without this pause the second and
        // third results would depend on thread timing.
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // let the reader catch up
        auto frame = mixer->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTimeStamp(), 100000 * (i + 1));
        EXPECT_EQ(frame->GetFrameInfo().width, 64u);
        // This is pixel (5, 5) of the overlay. Both camera colours have a green of 255 and the
        // main frames have 0, so the check of column 39, just left of the overlay, would notice
        // either of them.
        auto p = PixelAt(*frame, 45, 35);
        seen.push_back({p[0], p[1], p[2]});
        EXPECT_EQ(PixelAt(*frame, 39, 35)[1], 0) << "outside the overlay";
    }
    // The first main frame may come before the reader delivered; later ones show the newest
    // overlay frame not after them.
    EXPECT_EQ(seen[1], (std::vector<int>{0, 255, 0}));
    // The white frame at 250 ms is due by 300 ms. At 200 ms it still lay ahead, which is why the
    // second result stays green.
    EXPECT_EQ(seen[2], (std::vector<int>{255, 255, 255}));
    // The mixer ends with the main stream, whatever the state of the overlay.
    EXPECT_FALSE(mixer->Read());
    mixer->Terminate();
}

// An overlay stream whose every frame takes `delay` to read, as a camera file decoded on a busy
// machine.
class SlowFrames final : public Testing::TestStreamBase<Proc::IStreamVideo>
{
public:
    SlowFrames(boost::intrusive_ptr<Proc::IStreamVideo> inner, std::chrono::milliseconds delay)
        : m_inner(std::move(inner)), m_delay(delay)
    {
    }
    boost::intrusive_ptr<Proc::IDataVideo> Read() override
    {
        // The delay comes before each read, including the one that returns null, so the end of the
        // stream arrives late too.
        std::this_thread::sleep_for(m_delay);
        return m_inner->Read();
    }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return m_inner->GetFormatCodec();
    }
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

private:
    boost::intrusive_ptr<Proc::IStreamVideo> m_inner;
    std::chrono::milliseconds m_delay;
};

// Read from files faster than real time, each main frame carries the overlay's own frame of its
// time however slowly the overlay is read; live, the mixer draws what has come and never waits.
TEST(VideoFilterTest, OverlaysInStepWaitForTheOverlaysFrameOfEachMainFrame)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    // Six is as far as the green levels go: 40 * 6 = 240 fits in a byte, while a seventh frame
    // would need 280 and wrap to 24.
    const int count = 6;
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> mains;
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> cameras;
    for (int i = 0; i < count; ++i)
    {
        mains.push_back(SolidFrame(PIX_FMT_BGRA, 64, 48, 0, 0, 0, 255, 100000 * i));
        // A green level of its own for each camera frame, at the main frames' times.
        cameras.push_back(SolidFrame(PIX_FMT_RGBA, 16, 12, 0, 40 * (i + 1), 0, 255, 100000 * i));
    }
    // Both modes run over the same frames, each with new streams, because a stream can be read
    // through only once.
    for (const bool inStep : {true, false})
    {
        Proc::SettingsFilterVideoMixer settings;
        settings.SetOverlaysInStep(inStep);
        auto mixer = boost::dynamic_pointer_cast<Proc::IFilterVideoMixer>(
            filters->CreateVideoFilter(Frames(mains), settings, ImplNames::DEFAULT));
        mixer->SetBackgroundMode(0);
        // Six reads of 40 ms make 240 ms in all, the bound used for the live case below.
        mixer->AddOverlayStream(new SlowFrames(Frames(cameras), std::chrono::milliseconds(40)), 40, 30,
                                [](std::int64_t, int, int) { return 255; });
        std::vector<int> greens;
        const auto started = std::chrono::steady_clock::now();
        while (auto frame = mixer->Read())
            greens.push_back(PixelAt(*frame, 45, 35)[1]);
        // Taken before Terminate(), so the time needed to stop the overlay's reader does not
        // count.
        const auto took = std::chrono::steady_clock::now() - started;
        mixer->Terminate();
        // In either mode a slow overlay must neither drop nor repeat main frames.
        ASSERT_EQ(greens.size(), static_cast<std::size_t>(count)) << "in step " << inStep;
        // The colours are checked only in step. Live, which overlay frame has arrived by a given
        // main frame depends on timing, so only the total time is checked.
        if (inStep)
        {
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(greens[i], 40 * (i + 1)) << "main frame " << i;
        }
        else
        {
            // Waiting would take a read of every overlay frame, 40 ms each.
            EXPECT_LT(took, std::chrono::milliseconds(40 * count)) << "a live overlay is not waited for";
        }
    }
}

TEST(VideoFilterTest, UnknownFiltersAndImplementationsAreRefused)
{
    auto filters = CoreManager::Instance().GetFilterFactory();
    auto input = Frames({SolidFrame(PIX_FMT_BGRA, 8, 8, 0, 0, 0)});
    // Input and settings are valid here, so only the unknown name can cause the exception. The
    // next call turns it round: a valid name with no input stream.
    EXPECT_THROW(filters->CreateVideoFilter(input, SettingsResizer(), "NO_IMPL"), Proc::ProcException);
    EXPECT_THROW(filters->CreateVideoFilter(nullptr, SettingsResizer(), ImplNames::DEFAULT), Proc::ProcException);
}
