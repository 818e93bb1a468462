#pragma once

#include <Korvel/PhotoCore/IPhotoCoreDrawerPainter.h>

#include <cstdint>
#include <memory>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;

namespace Korvel::Util
{
class ImageUtils;
}

namespace Korvel::VovudEro
{
// One preview patch on the scene: the item showing it belongs to the patch and leaves the scene
// with it.
class PatchItemBase
{
public:
    PatchItemBase(const PatchItemBase&) = delete;
    PatchItemBase& operator=(const PatchItemBase&) = delete;
    virtual ~PatchItemBase();

    QGraphicsItem* GetItem() const { return item; }
    // The scene is gone and took the item with it: nothing is left to remove.
    void Forget() { item = nullptr; }

protected:
    PatchItemBase(QGraphicsScene& scene, QGraphicsItem* item);

private:
    QGraphicsScene& scene;
    QGraphicsItem* item;
};

// A paint patch shown as a picture at its place on the picture.
class PatchItemPixmap : public PatchItemBase
{
public:
    PatchItemPixmap(QGraphicsScene& scene, const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch,
                    const Util::ImageUtils& utils);
};

// The patches a brush stroke has shown since the photo core last delivered a whole picture. Their
// total area is bounded: past the bound they are all dropped and the picture must be shown anew.
class PatchList
{
public:
    // Pixels of patches (counted since the last overflow) above which the list overflows.
    static constexpr std::uint64_t MAX_AREA = 50000000;

    PatchList(QGraphicsScene& scene, const Util::ImageUtils& utils);

    // Shows the patch; false when the list overflowed instead (the patch is not shown and the
    // whole picture has to be shown again).
    bool addPixmap(const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch);
    // Removes every patch from the scene; the area counted so far stays.
    void clear();
    // Drops the patches without touching their items, which died with their scene.
    void forget();

    std::size_t size() const { return patches.size(); }
    const std::vector<std::shared_ptr<PatchItemBase>>& items() const { return patches; }

private:
    QGraphicsScene& scene;
    const Util::ImageUtils& utils;
    std::vector<std::shared_ptr<PatchItemBase>> patches;
    std::uint64_t area = 0;
};
}
