#pragma once

// What the edge-refine brush and the smoothing painter of background removal share: the
// selection they start from (an active lasso's area, or the background-removal result with its
// outline smoothed), how they show it, and how they store their result together with hiding the
// lassos they used.

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskInfo.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>

#include <optional>
#include <vector>

namespace Korvel::PhotoCore::Painters::RemoveBackgroundSelection
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// The selection as a white coverage, its unselected part tinted.
Blender::IBlender::Initializer BlenderSettings();

// The lasso shapes that are active now.
std::vector<ShapeInfo> ActiveLassos(IPhotoCoreDrawer& engine);

// The smoothing of the outline that background removal made the current selection with; none when
// another tool made it (its painter settings are not those of the marking brushes), or when there
// is no selection or it is not shown through the palette.
std::optional<std::int32_t> RemovalSmoothing(const IPhotoCoreUndo& undo);

// The found and object areas of the current selection, outlined, smoothed at `smooth` and filled
// white into a new mask.
FramePtr RebuildFromRemoval(IPhotoCoreDrawer& engine, std::int32_t smooth);

// The bounds of the pixels at which the two masks differ; empty (Proc::CropInfo::Empty()) when
// none does.
Proc::CropInfo Differences(const Proc::IDataVideo& a, const Proc::IDataVideo& b);

// A mask of another size than the picture is refused with PhotoCoreException.
void CheckMaskSize(const Proc::IDataVideo& mask, const Proc::IDataVideo& picture);

// One undo entry: every active lasso is stored hidden and without its tool, then `store` runs
// (it adds the mask). When anything fails the entry is rolled back, lassos included, and the
// failure goes on to the caller.
template <class Store>
void StoreHidingLassos(IPhotoCoreDrawer& engine, IPhotoCoreUndo& undo, Store&& store);

void HideLassos(IPhotoCoreDrawer& engine, IPhotoCoreUndo& undo);

template <class Store>
void StoreHidingLassos(IPhotoCoreDrawer& engine, IPhotoCoreUndo& undo, Store&& store)
{
    IUndoTransactionManager& transactions = *undo.GetTransactionManager();
    transactions.TransactionStart();
    try
    {
        HideLassos(engine, undo);
        store();
    }
    catch (...)
    {
        transactions.TransactionRollback();
        throw;
    }
    transactions.TransactionCommit();
}
}
