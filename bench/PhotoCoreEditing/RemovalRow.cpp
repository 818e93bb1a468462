// The removal row: a background-removal step with a colour background against the RemoveBackground
// effect alone on the same photo and selection.

#include "EditingRows.h"

#include "../Common/PhotoBench.h"
#include "../Common/PhotoBenchPicture.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EditingBench
{
namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;
// The object: a disc a little left of the middle, of radius 1000 unless the command line names
// another (its box is then 2001 x 2001, a third of the photo).
constexpr int DISC_X = 1700;
constexpr int DISC_Y = 1400;
constexpr int DISC_RADIUS = 1000;

using BenchTiming::TimeInTurn;
using PhotoBench::Report;

// The selection as a PGM file: 255 inside the disc.
std::string WriteSelection(const std::filesystem::path& folder, int radius)
{
    const std::string path = (folder / "selection.pgm").string();
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << WIDTH << " " << HEIGHT << "\n255\n";
    std::vector<char> row(WIDTH);
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            const long dx = x - DISC_X, dy = y - DISC_Y;
            row[x] = static_cast<char>(dx * dx + dy * dy <= long(radius) * radius ? 255 : 0);
        }
        out.write(row.data(), WIDTH);
    }
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

PhotoCore::IPhotoCore::Ptr OpenWithSelection(const std::string& picture, const std::string& selection,
                                             const std::filesystem::path& folder)
{
    PhotoCore::IPhotoCore::Initializer init;
    init.filePath = picture;
    init.temporaryDir = (folder / "").string();
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    PhotoCore::IPhotoCore::Ptr engine = PhotoCore::IPhotoCore::Create(init);
    // Pictures leave the engine in the formats it keeps them in: the effect alone gets the photo
    // as the step gives it to the effect.
    engine->SetOutputColorSpace(Proc::SettingsColorspaceConverter(PhotoCore::Const::CorePixelFormats(), true));
    engine->LoadMask(selection);
    return engine;
}

PhotoCore::SettingsCore RemovalStep()
{
    PhotoCore::SettingsCore step(PhotoCore::RemoveBackgroundSettings::Create(Proc::SettingsEffectRemoveBackground()));
    step.background = new PhotoCore::BackgroundSettings();
    step.background->color = Proc::Color(0, 160, 80);
    step.effects.wait = true;
    return step;
}
}

void RemovalRow(const std::filesystem::path& folder, int rounds, int radius)
{
    if (radius <= 0)
        radius = DISC_RADIUS;
    const std::string picture = PhotoBench::WritePhoto(folder, WIDTH, HEIGHT);
    const std::string selection = WriteSelection(folder, radius);

    // Each round starts from a new engine with the photo and its selection, so that the step is
    // never one that was made before; the effect alone gets the same photo and selection.
    PhotoCore::IPhotoCore::Ptr engine;
    FramePtr photo;
    FramePtr mask;
    FramePtr cutOut;
    const auto effect = Core::CoreManager::Instance()->GetEffectFactory()->CreateVarInputEffectVideo(
        Proc::SettingsEffectRemoveBackground::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    effect->SetSettings(Proc::SettingsEffectRemoveBackground());
    const auto [stepped, alone] = TimeInTurn(
        rounds,
        [&] {
            engine.reset();
            cutOut.reset();
            engine = OpenWithSelection(picture, selection, folder);
            photo = engine->GetVideoPure();
            mask = engine->GetMask();
        },
        [&] { engine->ApplyEffect(RemovalStep(), {}); },
        [&] { cutOut = effect->Process(std::vector<FramePtr>{photo, mask, nullptr}); });

    engine->ApplyEffect(RemovalStep(), {});
    if (engine->GetCurrentIndex() != 1 || engine->GetShapeActiveItemCount(PhotoCore::SHAPE_TYPE_FOREGROUND) != 1)
        std::printf("the removal step was not stored\n");
    Report("removal step, colour background / RemoveBackground", stepped, alone, 1.3);

    engine.reset();
}
}
