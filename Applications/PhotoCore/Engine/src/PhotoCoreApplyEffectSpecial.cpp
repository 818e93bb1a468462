// The tile effect: the photo as a grid of smaller copies, each with effects of its own, scaled
// back to the photo's size.

#include "PhotoCoreImpl.h"
#include "TileLayout.h"

#include <Korvel/PhotoCore/TileSettings.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::PhotoCore
{
namespace
{
// Replaces `frame` by its resized version. `aspect` supplies only the aspect ratio; the size comes
// from the two numbers.
void Resize(Proc::IOneInputEffectVideo& resizer, PhotoCoreImpl::FramePtr& frame, std::uint64_t width,
            std::uint64_t height, const Conf::FrameInfo& aspect)
{
    Proc::SettingsResizer settings(4, 1, std::uint32_t(width), std::uint32_t(height), aspect.aspectX, aspect.aspectY);
    settings.SetResizeMethod(2);
    resizer.SetSettings(settings);
    resizer.Process(frame);
}
}

// Effects that need more than one plain run, by class id; ids not listed here go to
// ProcessEffectImpl. The map is built once, on first use.
const std::map<std::string, PhotoCoreImpl::SpecialPath>& PhotoCoreImpl::SpecialPaths()
{
    static const std::map<std::string, SpecialPath> paths{
        {TileSettingsStub::CLASS_ID, &PhotoCoreImpl::ProcessEffectTile},
        {Proc::SettingsEffectRemoveBackground::CLASS_ID, &PhotoCoreImpl::ProcessEffectRemoveBackground},
    };
    return paths;
}

bool PhotoCoreImpl::ProcessEffectTile(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                                      ProcessEffectSettings& run)
{
    // A cast to a reference throws std::bad_cast if an object with this class id is of another
    // type, so the code below never sees wrong settings.
    const TileSettings& tiles = dynamic_cast<const TileSettings&>(*settings);
    const auto factory = Core::CoreManager::Instance()->GetEffectFactory();
    const auto converter =
        factory->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    Proc::SettingsColorspaceConverter back({frames.at(0)->GetPixelFormat()}, true);
    back.SetPadColor(0, 0, 0);
    converter->SetSettings(back);
    const auto resizer =
        factory->CreateOneInputEffectVideo(Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);

    // Kept by value, because frames[0] is resized below and the final picture must return to this
    // size.
    const Conf::FrameInfo photo = frames[0]->GetFrameInfo();
    const TileLayout layout = TileLayout::Of(tiles.GetWidth(), tiles.GetHeight(), photo.width, photo.height);
    const std::uint64_t across = tiles.GetWidth();
    const std::uint64_t down = tiles.GetHeight();
    const std::uint64_t tileWidth = layout.tileWidth;
    const std::uint64_t tileHeight = layout.tileHeight;

    // When the mosaic is smaller than the photo, the effects before the tiling run on the reduced
    // picture.
    if (layout.ShrinksPhoto(photo.width, photo.height))
        Resize(*resizer, frames[0], layout.mosaicWidth, layout.mosaicHeight, photo);
    for (const auto& effect : tiles.Pre())
        if (!ProcessEffect(effect, core, frames, run))
            return false;
    if (tileWidth != photo.width || tileHeight != photo.height)
        Resize(*resizer, frames[0], tileWidth, tileHeight, photo);

    // Tiles of 300 by 200 in a grid of 3 across and 2 down need a frame of 900 by 400.
    FramePtr grid = Proc::DataVideoFF::Create(
        frames[0]->GetPixelFormat(),
        Conf::FrameInfo{std::uint32_t(tileWidth * across), std::uint32_t(tileHeight * down), photo.aspectX, photo.aspectY});
    for (std::uint32_t row = 0; row < down; ++row)
        for (std::uint32_t column = 0; column < across; ++column)
        {
            // Each tile starts from its own deep copy; otherwise the effects of one tile would
            // show up in those after it.
            IDataVideoList tile{frames[0]->Copy(Proc::IDataVideo::COPY_DEEP)};
            for (const auto& effect : tiles.At(row, column))
                if (!ProcessEffect(effect, core, tile, run))
                    return false;
            converter->Process(tile[0]);
            // With tiles of 300 by 200, row 1 and column 2 land at x 600, y 200.
            Proc::CopyDataVideo(tile[0], grid, int(column * tileWidth), int(row * tileHeight));
        }
    // Back to the photo's size before the closing effects, so they work on the full picture.
    Resize(*resizer, grid, photo.width, photo.height, photo);
    for (const auto& effect : tiles.Post())
    {
        IDataVideoList whole{grid};
        if (!ProcessEffect(effect, core, whole, run))
            return false;
        grid = whole[0];
    }
    // The finished grid is handed over only here, after every nested effect has succeeded.
    frames[0] = grid;
    return true;
}
}
