/*
 * Checks photo segmentation through two effects, the plain segmentation step and the full GrabCut
 * effect, on synthetic pictures whose correct outline is known from a formula. A test paints a
 * bright disc, scribbles a few marks into a label frame of the same size, hands both to Process
 * and compares the resulting mask with the disc pixel by pixel. Process takes the frame pointer by
 * reference: on success it points to a new mask, while a stop or a refusal must leave it on the
 * photo. Settings go in before Process, and effects come from a factory that first loads the
 * plug-ins.
 */
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/ProgressControllerStub.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

using namespace Korvel;
using Proc::ImplNames;

namespace GrabCutTestSupport
{
boost::intrusive_ptr<Proc::IEffectFactory> EffectFactory()
{
    // A function-local static is initialised once per process, even with several threads calling,
    // so later calls skip the loading and go straight to the factory.
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
    return Core::CoreManager::Instance().GetEffectFactory();
}

// Sets size and a square pixel aspect but no pixel values; a test that judges the resulting mask
// has to fill the planes itself first.
boost::intrusive_ptr<Proc::IDataVideo> MakeFrame(int format, std::uint32_t width, std::uint32_t height)
{
    Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(format), info);
}

// The two values work in both directions: they are the marks looked for in the label frame and the
// values written to the mask. Any other label value means the pixel is undecided.
boost::intrusive_ptr<Proc::ITwoInputEffectVideo> Segmentation(int foreground = 255, int background = 0)
{
    auto effect = EffectFactory()->CreateTwoInputEffectVideo(Proc::SettingsEffectGrabCutSegmentation::CLASS_ID,
                                                             ImplNames::KORVEL);
    effect->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectGrabCutSegmentation(foreground, background)));
    return effect;
}

// A disc of radius r around (cx, cy).
struct Disc
{
    int cx, cy, r;
    // Comparing squares needs no root and counts the rim as inside: with r = 22, the point 22 to
    // the right of the centre gives 484 <= 484. Tests use this same function to paint the disc and
    // to state the expected mask, so both agree on every rim pixel.
    bool Inside(int x, int y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
};

// A photo of a bright, lightly textured disc on dark, lightly noisy ground; `bytes` per pixel with
// the colour starting at byte `offset` (GRAY8: 1, 0). Plane 0 only.
boost::intrusive_ptr<Proc::IDataVideo> DiscPhoto(int format, int bytes, int offset, int w, int h, Disc const& disc,
                                                 unsigned seed = 1)
{
    // The fixed seed makes the noise repeatable from run to run. Disc bytes lie in 198..222 and
    // ground bytes in 38..62, so nothing leaves the range of a byte and the two groups stay far
    // apart in every channel.
    auto frame = MakeFrame(format, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-2, 2);
    const auto plane = frame->GetPlane(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            std::uint8_t* p = plane.GetRow(static_cast<std::uint32_t>(y)) + x * bytes;
            // Sets every byte of the pixel to 255 first, so the byte that the colour loop skips in
            // four-byte formats, alpha or padding, ends up opaque.
            for (int b = 0; b < bytes; ++b)
                p[b] = 255;
            const int base = disc.Inside(x, y) ? 200 : 40;
            for (int c = 0; c < (bytes == 1 ? 1 : 3); ++c)
                p[offset + c] = static_cast<std::uint8_t>(base + jitter(random) + 10 * c);
        }
    return frame;
}

// A foreground scribble across the disc's middle and a background one along the top row.
boost::intrusive_ptr<Proc::IDataVideo> Scribbles(int w, int h, Disc const& disc, int foreground = 255,
                                                 int background = 0, int other = 77)
{
    auto labels = MakeFrame(8, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    const auto plane = labels->GetPlane(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane.GetRow(static_cast<std::uint32_t>(y))[x] = static_cast<std::uint8_t>(other);
    for (int x = disc.cx - disc.r / 2; x <= disc.cx + disc.r / 2; ++x)
        plane.GetRow(static_cast<std::uint32_t>(disc.cy))[x] = static_cast<std::uint8_t>(foreground);
    for (int x = 0; x < w; ++x)
        plane.GetRow(0)[x] = static_cast<std::uint8_t>(background);
    return labels;
}

// Reads one byte per pixel from plane 0, so it suits GRAY8 masks. The loop limits come from the
// mask itself, which means a mask of the wrong size is not reported as such; a test that cares
// about the size must check it separately.
int CountDifferent(boost::intrusive_ptr<Proc::IDataVideo> const& mask, std::function<int(int, int)> const& expected)
{
    const Conf::FrameInfo info = mask->GetFrameInfo();
    const auto plane = mask->GetPlane(0);
    int wrong = 0;
    for (std::uint32_t y = 0; y < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x)
            wrong += plane.GetRow(y)[x] != expected(static_cast<int>(x), static_cast<int>(y)) ? 1 : 0;
    return wrong;
}

// Answers stop from the n-th question on and notes when it first did.
class StopAfter final : public Core::ProgressControllerStub
{
public:
    // The given number of questions is answered with "go on" and the next one with "stop": with
    // 1000, the 1001st question is the first to be told to stop.
    explicit StopAfter(long long questions) : m_left(questions) {}
    bool CheckForStop() const override
    {
        // fetch_sub returns the value before the subtraction, so each question takes its own
        // number even when several threads ask at once. The counter keeps falling below zero,
        // which Stopped() relies on.
        if (m_left.fetch_sub(1) > 0)
            return false;
        // Later questions are also answered with stop, but the time must remain that of the first,
        // because the delay is measured from there.
        std::call_once(m_once, [this] { stoppedAt = std::chrono::steady_clock::now(); });
        return true;
    }
    // Zero means that the allowance is used up but nobody has been told to stop yet; the counter
    // turns negative with the first stop answer.
    bool Stopped() const { return m_left.load() < 0; }

    // Holds a real time only once Stopped() is true, so check that before reading it.
    mutable std::chrono::steady_clock::time_point stoppedAt;

private:
    mutable std::atomic<long long> m_left;
    mutable std::once_flag m_once;
};

class MessageCatcher final : public google::LogSink
{
public:
    // glog passes the text without its prefix and with an explicit length, so the string is built
    // from both. The lock is needed because messages can be logged from several threads.
    void send(google::LogSeverity, const char*, const char*, int, const google::LogMessageTime&, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.emplace_back(message, length);
    }
    std::mutex mutex;
    std::vector<std::string> messages;
};
}
using namespace GrabCutTestSupport;

TEST(PicEffectsGridGraphTest, SegmentsSyntheticPhotosAlongTheirEdges)
{
    const int w = 90, h = 70;
    const Disc disc{45, 38, 22};
    struct Row
    {
        std::string name;
        int format, bytes, offset;
    };
    // The layouts differ in pixel size and in where the colour starts, so a wrong stride or a
    // padding byte taken for colour would show up as wrong pixels.
    const Row rows[] = {
        {"GRAY8", 8, 1, 0}, {"BGR24", 3, 3, 0}, {"RGBA", 26, 4, 0}, {"ARGB", 25, 4, 1}, {"0BGR", 122, 4, 1},
    };
    for (const Row& row : rows)
    {
        auto frame = DiscPhoto(row.format, row.bytes, row.offset, w, h, disc);
        // This second reference keeps the source frame alive. Without it the memory could be freed
        // and reused for the mask, and comparing the two addresses would prove nothing.
        const auto photo = frame;
        Segmentation(200, 9)->Process(frame, Scribbles(w, h, disc, 200, 9));
        ASSERT_NE(frame.get(), photo.get()) << row.name;
        EXPECT_EQ(frame->GetPixelFormat(), PixFmt(8)) << row.name;
        EXPECT_EQ(CountDifferent(frame, [&](int x, int y) { return disc.Inside(x, y) ? 200 : 9; }), 0) << row.name;
    }

    // Flat colours: the left third marked background, the rest one colour with a foreground mark.
    auto flat = MakeFrame(8, 30, 10);
    auto labels = MakeFrame(8, 30, 10);
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 30; ++x)
        {
            flat->GetPlane(0).GetRow(y)[x] = x < 10 ? 30 : 220;
            // Only column 0 carries the background mark and only column 29 the foreground mark.
            // The border between columns 9 and 10 has to be found from the jump from 30 to 220.
            labels->GetPlane(0).GetRow(y)[x] = x == 0 ? 0 : x == 29 ? 255 : 128;
        }
    Segmentation()->Process(flat, labels);
    EXPECT_EQ(CountDifferent(flat, [](int x, int) { return x < 10 ? 0 : 255; }), 0);
}

TEST(PicEffectsGridGraphTest, PlanarYuvIsSegmentedOnItsLumaAndLeftUnchanged)
{
    const int w = 64, h = 48;
    const Disc disc{32, 24, 15};
    auto yuv = MakeFrame(0, w, h); // YUV420P
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            yuv->GetPlane(0).GetRow(static_cast<std::uint32_t>(y))[x] = disc.Inside(x, y) ? 210 : 30;
    // Both chroma planes have half the width and height, 32 x 24 here, and hold one constant
    // value, so the disc is visible in the luma alone.
    for (unsigned p : {1u, 2u})
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x)
                yuv->GetPlane(p).GetRow(static_cast<std::uint32_t>(y))[x] = 128;
    auto frame = yuv;
    auto effect = Segmentation();
    effect->Process(frame, Scribbles(w, h, disc));
    EXPECT_EQ(CountDifferent(frame, [&](int x, int y) { return disc.Inside(x, y) ? 255 : 0; }), 0);
    EXPECT_EQ(yuv->GetPixelFormat(), PixFmt(0));
    // (32, 24) is the disc's centre; its luma must still be 210 because yuv refers to the source
    // frame, not to the mask.
    EXPECT_EQ(yuv->GetPlane(0).GetRow(24)[32], 210);
}

TEST(PicEffectsGridGraphTest, LogsTheMemoryEstimate)
{
    // The frames are not filled because only the log text matters. The estimate is compared as an
    // exact string, so it belongs to this 1000 x 700 size and changes with it.
    MessageCatcher catcher;
    google::AddLogSink(&catcher);
    const int verbosity = FLAGS_v;
    // The verbosity flag is global to the process: it is raised so that the detailed message is
    // emitted, and put back afterwards for the other tests. The sink must be removed before
    // catcher is destroyed, as glog keeps only a pointer to it.
    FLAGS_v = 30;
    auto frame = MakeFrame(8, 1000, 700);
    auto labels = MakeFrame(8, 1000, 700);
    Segmentation()->Process(frame, labels);
    FLAGS_v = verbosity;
    google::RemoveLogSink(&catcher);
    std::lock_guard<std::mutex> lock(catcher.mutex);
    EXPECT_NE(std::find(catcher.messages.begin(), catcher.messages.end(), "Allocate memory for GridGraph: 25212224"),
              catcher.messages.end());
}

TEST(PicEffectsGridGraphTest, AStopDuringPreparationOrSolvingLeavesThePhotoSoon)
{
    const int w = 2000, h = 1500;
    const Disc disc{1000, 750, 600};
    const auto photo = DiscPhoto(8, 1, 0, w, h, disc);
    const auto labels = Scribbles(w, h, disc);
    // Preparation asks once per pixel; the solver asks after that. A run that goes on after the stop
    // takes seconds here; a busy machine can delay a prompt return by some milliseconds, so the
    // quickest of three runs counts.
    for (long long questions : {1000LL, static_cast<long long>(w) * h + 3})
    {
        long long quickest = std::numeric_limits<long long>::max();
        // One run under 100 ms ends the loop early; the starting maximum guarantees at least one
        // run.
        for (int run = 0; run < 3 && quickest >= 100; ++run)
        {
            boost::intrusive_ptr<StopAfter> stop(new StopAfter(questions));
            auto effect = Segmentation();
            effect->SetProgressController(stop);
            auto frame = photo;
            effect->Process(frame, labels);
            const auto returned = std::chrono::steady_clock::now();
            // Must come before the duration is computed, because stoppedAt has no meaning if no
            // stop was given.
            ASSERT_TRUE(stop->Stopped()) << questions;
            EXPECT_EQ(frame.get(), photo.get()) << questions;
            quickest = std::min<long long>(
                quickest, std::chrono::duration_cast<std::chrono::milliseconds>(returned - stop->stoppedAt).count());
        }
        EXPECT_LT(quickest, 100) << questions;
    }
}

TEST(PicEffectsGridGraphTest, ALabelMaskOfAnotherSizeIsRefused)
{
    // Each mask differs in one dimension only, so comparing just the height or just the width
    // would let one of them through.
    auto frame = MakeFrame(8, 20, 10);
    EXPECT_THROW(Segmentation()->Process(frame, MakeFrame(8, 20, 9)), Proc::EffectException);
    EXPECT_THROW(Segmentation()->Process(frame, MakeFrame(8, 19, 10)), Proc::EffectException);
}

namespace GrabCutTestSupport
{
boost::intrusive_ptr<Proc::ITwoInputEffectVideo> GrabCutEffect()
{
    return EffectFactory()->CreateTwoInputEffectVideo(Proc::SettingsEffectGrabCut::CLASS_ID, ImplNames::KORVEL);
}

// In the tests below 255 marks foreground, 1 marks background and 180 is the value written for the
// cut-out; the rest of the result is 0. The defaults give algorithm 0 without smoothing and
// without keeping the marks.
Proc::SettingsEffectGrabCut GrabCutSettings(int algorithm = 0, int smooth = 0, bool keep = false)
{
    return Proc::SettingsEffectGrabCut(static_cast<Proc::SettingsEffectGrabCut::Algorithm>(algorithm), 255, 1, 180,
                                       smooth, keep, true);
}
}

TEST(PicEffectsGrabCutTest, MarksOfOneKindOnlyComeBackAsTheOutput)
{
    const Disc disc{20, 15, 8};
    // Column 3 holds a single kind of mark, background in the first round and foreground in the
    // second. With nothing to separate, the result must equal the label frame, including the 50 of
    // the unmarked pixels.
    for (int background : {1, 255})
    {
        auto only = MakeFrame(8, 40, 30);
        for (std::uint32_t y = 0; y < 30; ++y)
            for (std::uint32_t x = 0; x < 40; ++x)
                only->GetPlane(0).GetRow(y)[x] = static_cast<std::uint8_t>(x == 3 ? background : 50);
        auto effect = GrabCutEffect();
        // The allowance is far larger than a 40 x 30 picture needs, so this controller does not
        // cut the run short.
        boost::intrusive_ptr<StopAfter> counter(new StopAfter(1 << 30));
        effect->SetProgressController(counter);
        effect->SetSettings(static_cast<Proc::Settings const&>(GrabCutSettings()));
        auto frame = DiscPhoto(28, 4, 0, 40, 30, disc);
        effect->Process(frame, only);
        EXPECT_EQ(CountDifferent(frame, [&](int x, int) { return x == 3 ? background : 50; }), 0);
    }
}

TEST(PicEffectsGrabCutTest, CutOutKeepsMarksAndDropsTransparentPixels)
{
    const int w = 100, h = 80;
    const Disc disc{50, 40, 25};
    auto photo = DiscPhoto(28, 4, 0, w, h, disc); // BGRA, opaque
    // A transparent strip through the disc.
    for (int y = 0; y < h; ++y)
        photo->GetPlane(0).GetRow(static_cast<std::uint32_t>(y))[40 * 4 + 3] = 0;
    const auto labels = Scribbles(w, h, disc, 255, 1, 0);
    struct Row
    {
        bool keep;
        int smooth;
    };
    // The rows isolate one option at a time. At (40, 40) the plain run gives 0 because the pixel
    // is transparent, keeping marks gives 255, and smoothing by 3 gives 180.
    for (const Row row : {Row{false, 0}, Row{true, 0}, Row{false, 3}})
    {
        auto effect = GrabCutEffect();
        effect->SetSettings(static_cast<Proc::Settings const&>(GrabCutSettings(0, row.smooth, row.keep)));
        auto frame = photo;
        effect->Process(frame, labels);
        // CountDifferent takes its limits from the mask, so the size is asserted first.
        ASSERT_EQ(frame->GetFrameInfo().width, 100u);
        ASSERT_EQ(frame->GetFrameInfo().height, 80u);
        const auto mark = [&](int x, int y) { return labels->GetPlane(0).GetRow(static_cast<std::uint32_t>(y))[x]; };
        const int wrong = CountDifferent(frame, [&](int x, int y) {
            if (row.keep && mark(x, y) != 0)
                return static_cast<int>(mark(x, y));
            if (row.smooth != 0 && x == 40 && disc.Inside(x, y) && disc.Inside(x - 1, y) && disc.Inside(x + 1, y))
                return 180; // the closing fills the one-pixel strip
            return disc.Inside(x, y) && x != 40 ? 180 : 0;
        });
        EXPECT_EQ(wrong, 0) << "keep " << row.keep << " smooth " << row.smooth;
    }
}

TEST(PicEffectsGrabCutTest, AlgorithmOneRunsOpenCvsSegmentation)
{
    const Disc disc{30, 20, 12};
    auto effect = GrabCutEffect();
    effect->SetSettings(static_cast<Proc::Settings const&>(GrabCutSettings(1)));
    auto frame = DiscPhoto(3, 3, 0, 60, 40, disc);
    effect->Process(frame, Scribbles(60, 40, disc, 255, 1, 0));
    // The statistic is searched after Process for a child named after the segmentation step with
    // the OpenCV implementation; this shows which implementation did the work, which the mask
    // alone could not tell.
    const Core::Property statistic = effect->GetStatistic();
    bool openCv = false;
    for (std::size_t i = 0; i < statistic.Count(); ++i)
        if (statistic[i].ChildExists(Core::PerformanceTimer::IMPL_NAME) &&
            statistic[i][Core::PerformanceTimer::IMPL_NAME].GetString() ==
            Proc::SettingsEffectGrabCutSegmentation::CLASS_ID + "_" + Proc::ImplPhotoNames::OPENCV)
            openCv = true;
    EXPECT_TRUE(openCv);
    // Up to 20 pixels may differ here, against a disc of roughly 450, whereas the other outline
    // checks demand an exact match.
    EXPECT_LE(CountDifferent(frame, [&](int x, int y) { return disc.Inside(x, y) ? 180 : 0; }), 20);
}

TEST(PicEffectsGrabCutTest, MissingSegmentationOrMismatchedLabelsAreRefused)
{
    const Disc disc{10, 10, 5};
    auto photo = DiscPhoto(8, 1, 0, 20, 20, disc);
    const auto labels = Scribbles(20, 20, disc);
    auto frame = photo;
    EXPECT_THROW(GrabCutEffect()->Process(frame, labels), Proc::EffectException); // no SetSettings yet
    auto effect = GrabCutEffect();
    effect->SetSettings(static_cast<Proc::Settings const&>(GrabCutSettings()));
    // The labels are one row short of the 20 x 20 photo.
    EXPECT_THROW(effect->Process(frame, Scribbles(20, 19, Disc{10, 10, 5})), Proc::EffectException);
    EXPECT_EQ(frame.get(), photo.get());
    // A smoothing below zero or beyond the photo's larger side.
    for (const int smooth : {-1, -1000000, 21, 1 << 30})
    {
        effect->SetSettings(static_cast<Proc::Settings const&>(GrabCutSettings(0, smooth)));
        EXPECT_THROW(effect->Process(frame, labels), Proc::EffectException) << smooth;
        EXPECT_EQ(frame.get(), photo.get()) << smooth;
    }
}
