// bench_photo_core_blocks [rounds]: see CMakeLists.txt.

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/PreviewCache.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Korvel;
using Clock = std::chrono::steady_clock;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
using PhotoCore::Blender::IBlender;

constexpr std::uint32_t WIDTH = 6000;
constexpr std::uint32_t HEIGHT = 4000;

// Takes the samples by value, so sorting leaves the caller's vector in its order. The vector must
// not be empty, and an even count gives the upper middle value.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of `work` over the rounds, after one warm-up run.
double Time(int rounds, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
    {
        const auto start = Clock::now();
        work();
        // Samples are in seconds; Report turns them into milliseconds.
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// `x` counts bytes, not pixels, so every fourth byte is the alpha and is set opaque. The other
// bytes form a wrapping pattern: x = 40, y = 10 gives 280 + 30 = 310, stored as 54.
FramePtr Picture()
{
    FramePtr frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = frame->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
        for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
            plane.GetRow(y)[x] = static_cast<std::uint8_t>(x % 4 == 3 ? 255 : (x * 7 + y * 3) & 0xFF);
    return frame;
}

// A selection of the brush's values inside a 2000x2000 area, zero elsewhere.
FramePtr Mask(const Proc::CropInfo& area)
{
    FramePtr mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{WIDTH, HEIGHT, 1, 1});
    auto plane = mask->GetPlane(0);
    for (std::uint32_t y = 0; y < HEIGHT; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        // The whole row is cleared first, because the loop below writes only the columns of the
        // area.
        std::memset(row, 0, plane.GetRowWidth());
        // The area's right and bottom edges are exclusive. Inside it, 64-pixel squares alternate
        // between 255 and 90: at x = 2000, y = 1000 the sum is 31 + 15 = 46, even, so 255; at x =
        // 2048 it is 47, so 90.
        if (y >= area.top && y < area.bottom)
            for (std::uint32_t x = area.left; x < area.right; ++x)
                row[x] = (x / 64 + y / 64) % 2 ? 90 : 255;
    }
    return mask;
}

// Lets the converter's settings be passed to ApplyEffect as an IEffectSettings, so that the
// applier runs the same conversion that is timed directly. The class names itself as a template
// argument of its base and inherits the constructors.
class ConverterSettings final
    : public PhotoCore::EffectSettingsOneInput<Proc::SettingsColorspaceConverter, ConverterSettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};

// Both times are in seconds. A ratio equal to the target still passes: 0.030 against 0.012 is 2.5.
// A missed target is only printed and does not change the exit code.
void Report(const char* name, double value, double baseline, double target)
{
    const double ratio = value / baseline;
    std::printf("%-34s %9.2f ms  baseline %9.2f ms  ratio %6.3f  target <= %.2f  %s\n", name, value * 1000,
                baseline * 1000, ratio, target, ratio <= target ? "ok" : "MISSED");
}
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    // Initialization is waited for before the factory is fetched, which also keeps it out of the
    // timings.
    Core::CoreManager::Instance().WaitUntilInitialized();
    const auto effects = Core::CoreManager::Instance().GetEffectFactory();

    const FramePtr picture = Picture();
    const Proc::CropInfo area{2000, 4000, 1000, 3000};
    const FramePtr mask = Mask(area);
    // The deep copy of the full 6000x4000 picture is the yardstick for both blenders, although
    // they are given an area of only 2000x2000.
    const double copy = Time(rounds, [&] { picture->Copy(Proc::IDataVideo::COPY_DEEP); });

    const auto factory = PhotoCore::Blender::BlendersFactory::Create(effects);
    const auto palette = factory->CreateBlender(IBlender::Initializer(IBlender::Initializer::MASK_TYPE_PALETTE,
                                                                      Proc::Color::Black(0)));
    Report("palette overlay 2000x2000 / copy", Time(rounds, [&] { palette->Process(picture, mask, area, nullptr, 0, 0); }),
           copy, 2.5);
    const auto frameBlender = factory->CreateBlender(
        IBlender::Initializer(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color(255, 0, 0, 128)));
    Report("frame blender 2000x2000 / copy",
           Time(rounds, [&] { frameBlender->Process(picture, mask, area, nullptr, 0, 0); }), copy, 3.0);

    Core::PerformanceTimer timer;
    boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> undo =
        PhotoCore::IPhotoCoreUndo::Create(ioPath(), [] { return std::string("unused"); });
    // The picture is stored as a step before the cache is built on this undo object.
    undo->Add(PhotoCore::SettingsCore(), picture, nullptr,
              PhotoCore::MaskInfo(Proc::CropInfo(), PhotoCore::MaskInfo::MaskInfoEx(IBlender::Initializer(
                                                        IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0)))));
    PhotoCore::CoreUtil::PreviewCache cache(timer, undo);
    const Conf::FrameInfo previewSize{300, 200, 1, 1};
    const double miss = Time(rounds, [&] { cache.GetPreview(picture, previewSize); });
    // This call passes no picture, only a size and an index, and relies on the previews requested
    // just above. The warm-up run in Time keeps the first lookup out of the samples.
    const double hit = Time(rounds, [&] { cache.GetPreview(previewSize, PhotoCore::NO_INDEX); });
    Report("preview hit / miss", hit, miss, 0.1);

    // The applier around the converter (BGRA to RGB24) against the converter alone.
    const Proc::SettingsColorspaceConverter toRgb({PIX_FMT_RGB24}, false);
    const auto direct = effects->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID,
                                                           Proc::ImplNames::DEFAULT);
    direct->SetSettings(toRgb);
    const double alone = Time(rounds, [&] {
        // `picture` is a const pointer shared by all the measurements, so each run hands Process a
        // pointer of its own and starts from the same BGRA frame.
        FramePtr frame = picture;
        direct->Process(frame);
    });
    const PhotoCore::IEffectSettings::ConstPtr settings = new ConverterSettings(toRgb);
    PhotoCore::SettingsCore core;
    const double applied = Time(rounds, [&] {
        // The list is rebuilt for each run, so that whatever the applier leaves in it is not the
        // next run's input.
        PhotoCore::IPhotoCoreDrawer::IDataVideoList frames{picture, nullptr};
        PhotoCore::CoreUtil::ApplyEffect(frames, settings, core, nullptr, nullptr, timer, nullptr);
    });
    // Both sides use `toRgb` on the same picture, so what the ratio shows above 1 is the applier's
    // own cost; the target leaves it 5 percent.
    Report("applier / converter alone", applied, alone, 1.05);
    return 0;
}
