// bench_photo_core_engine [rounds]: see CMakeLists.txt.

#include "../Common/PhotoBench.h"
#include "../Common/PhotoBenchPicture.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectFlip.h>

#include <QImage>
#include <QPainter>
#include <QLinearGradient>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

constexpr int WIDTH = 6000;
constexpr int HEIGHT = 4000;

using BenchTiming::TimeInTurn;
using PhotoBench::Report;

std::string WritePhoto(const std::filesystem::path& folder)
{
    return PhotoBench::WritePhoto(folder, WIDTH, HEIGHT);
}

PhotoCore::IPhotoCore::Initializer EngineFor(const std::string& picture, const std::filesystem::path& folder)
{
    PhotoCore::IPhotoCore::Initializer init;
    init.filePath = picture;
    // Joining an empty path appends a separator, so the directory is passed with a trailing slash.
    init.temporaryDir = (folder / "").string();
    // The counter lives inside the lambda and gives swap1, swap2 and so on. Each new initializer
    // starts again at swap1, so two live engines on one folder would be handed the same names;
    // main resets the old engine before it creates the next.
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    return init;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_WARNING;
    // A missing argument gives one round; zero, a negative number or text that is not a number is
    // raised to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();

    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/bench-photo-core-engine-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::string picture = WritePhoto(folder);
    const auto effects = Core::CoreManager::Instance()->GetEffectFactory();

    // Opening: the engine against what any opening needs, decoding and the conversion to the
    // engine's pixel formats, set up as the engine sets them up.
    Core::PerformanceTimer timer;
    const PhotoUtil::ImageLoader loader(
        timer, Proc::SettingsColorspaceConverter(std::vector<PixFmt>{PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
    const auto converter = effects->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID,
                                                              Proc::ImplNames::DEFAULT, nullptr);
    // These are the same settings that the engine's output gets elsewhere in these benchmarks,
    // built from the engine's own table of formats, so a change to that table also reaches the
    // baseline.
    converter->SetSettings(Proc::SettingsColorspaceConverter(PhotoCore::Const::CorePixelFormats(), true));
    PhotoCore::IPhotoCore::Ptr engine;
    FramePtr decoded;
    // The first lambda drops the engine and the picture of the round before. Otherwise the
    // assignments in the other two would free the old objects after making the new ones, and that
    // work would be part of the comparison. The results come in the order of the two compared
    // lambdas.
    const auto [opened, loaded] = TimeInTurn(
        rounds, [&] { engine.reset(); decoded.reset(); },
        [&] { engine = PhotoCore::IPhotoCore::Create(EngineFor(picture, folder)); },
        [&] {
            PhotoUtil::ImageLoader::FormatCodec codec;
            decoded = loader.LoadFrame(nullptr, picture, codec, PhotoCore::StubImageMetadata::Create());
            // The conversion belongs to the baseline, since opening a photo in the engine includes
            // it too.
            converter->Process(decoded);
        });
    Report("Create / LoadFrame + core conversion", opened, loaded, 1.3);

    // A synchronous flip step (the worker thread, the step stored as an undo step) against the
    // flip effect alone on a deep copy of the same picture. Each round starts from a new engine,
    // so that no step is found stored before.
    FramePtr photo;
    const auto flip =
        effects->CreateOneInputEffectVideo(Proc::SettingsEffectFlip::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    flip->SetSettings(Proc::SettingsEffectFlip(false, true));
    FramePtr flipped;
    // Uses the same flip settings as the effect above, so both sides do the same pixel work.
    // `wait` makes the step synchronous; without it the sample could end before the flip has run.
    const auto flipStep = [&] {
        PhotoCore::SettingsCore step(PhotoCore::FlipSettings::Create(Proc::SettingsEffectFlip(false, true)));
        step.effects.wait = true;
        engine->ApplyEffect(step, {});
    };
    const auto [stepped, alone] = TimeInTurn(
        rounds,
        [&] {
            engine.reset();
            flipped.reset();
            engine = PhotoCore::IPhotoCore::Create(EngineFor(picture, folder));
            // Taken from the engine just opened, so the flip alone works on the picture that the
            // step starts from.
            photo = engine->GetVideo();
        },
        flipStep,
        [&] {
            // The flip gets its own copy, so the engine's picture is not the one handed to
            // Process. The cost of copying counts towards the baseline.
            flipped = photo->Copy(Proc::IDataVideo::COPY_DEEP);
            flip->Process(flipped);
        });
    flipStep();
    // Index 1 means that one step follows the opened picture. Another value is only reported, as a
    // hint that the timings may not cover a stored step.
    if (engine->GetCurrentIndex() != 1)
        std::printf("the flip step was not stored\n");
    Report("synchronous flip step / flip on a deep copy", stepped, alone, 2.0);

    // The engine was given this folder for its temporary files, so it is released before the
    // folder is deleted.
    engine.reset();
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, so a folder that cannot be
    // removed does not fail the run.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
