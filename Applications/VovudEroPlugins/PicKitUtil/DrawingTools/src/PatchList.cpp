/*
 * Shows painted patches as pixmap items in a graphics scene and limits how much area they may pile
 * up. PatchList owns the patch objects, and destroying one takes its item out of the scene, so the
 * scene must outlive the list.
 */
#include <Korvel/VovudEro/PicKitUtil/PatchList.h>

#include <Korvel/VovudEro/PicKitUtil/PixmapItem.h>

#include <Korvel/Util/ImageUtils.h>

#include <glog/logging.h>

#include <QGraphicsScene>

namespace Korvel::VovudEro
{
PatchItemBase::PatchItemBase(QGraphicsScene& scene, QGraphicsItem* item)
    : scene(scene)
    , item(item)
{
}

PatchItemBase::~PatchItemBase()
{
    if (item)
    {
        // removeItem hands ownership back from the scene, which is why the item is deleted here.
        scene.removeItem(item);
        delete item;
    }
}

namespace
{
QGraphicsItem* ShowPatch(QGraphicsScene& scene, const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch,
                         const Util::ImageUtils& utils)
{
    auto* item = new PixmapItem(utils.FrameToPixmap(patch.frame), nullptr);
    scene.addItem(item);
    item->setPos(patch.rect.left, patch.rect.top);
    return item;
}
}

PatchItemPixmap::PatchItemPixmap(QGraphicsScene& scene, const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch,
                                 const Util::ImageUtils& utils)
    : PatchItemBase(scene, ShowPatch(scene, patch, utils))
{
}

PatchList::PatchList(QGraphicsScene& scene, const Util::ImageUtils& utils)
    : scene(scene)
    , utils(utils)
{
}

// Returns false only when the list was emptied for exceeding the limit; the patch passed in that
// call is not shown either. A null frame is skipped and counts as success.
bool PatchList::addPixmap(const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch)
{
    if (!patch.frame)
    {
        LOG(INFO) << "Returned NULL frame when drawing patch.";
        return true;
    }
    // The sum covers earlier patches only, so the patch that crosses the limit is still shown and
    // the next call resets.
    if (area > MAX_AREA)
    {
        area = 0;
        LOG(INFO) << "Patch size too big! Reset picture.";
        patches.clear();
        return false;
    }
    patches.push_back(std::make_shared<PatchItemPixmap>(scene, patch, utils));
    // Widening the first factor makes the product 64-bit: 50000 x 50000 is 2,500,000,000, too much
    // for a 32-bit int.
    area += std::uint64_t(patch.rect.GetWidth()) * patch.rect.GetHeight();
    return true;
}

void PatchList::clear()
{
    patches.clear();
}

void PatchList::forget()
{
    for (const auto& patch : patches)
    {
        patch->Forget();
    }
    patches.clear();
}
}
