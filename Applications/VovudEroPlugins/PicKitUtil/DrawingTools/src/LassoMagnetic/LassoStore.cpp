/*
 * Translates between the list of stored shapes and the lasso selection being edited. Of the stored
 * list only the first entry is used, and an empty list means there is no selection yet.
 * SelectionToStore builds the shape to save, WorthStoring tells whether saving it matters, and the
 * other functions read a stored selection back.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoStore.h>

#include <Korvel/PhotoCore/IToolsId.h>

#include <stdexcept>

namespace Korvel::VovudEro::LassoStore
{
boost::intrusive_ptr<PhotoCore::LassoInfo> SelectionToStore(const std::vector<PhotoCore::ShapeInfo>& stored,
                                                            std::vector<Outline> outlines, int activeOutline,
                                                            int activePoint)
{
    boost::intrusive_ptr<PhotoCore::LassoInfo> shape;
    if (stored.empty())
        shape = new PhotoCore::LassoInfo(PhotoCore::IToolsId::BACKGROUND_ERASE);
    else
    {
        // Cloning carries over what the settings below do not overwrite.
        shape = dynamic_cast<PhotoCore::LassoInfo*>(stored.front()->Clone().get());
        if (!shape)
            throw std::runtime_error("the stored selection is not a lasso shape");
    }
    auto& settings = shape->Settings();
    settings.activeLasso = activeOutline;
    settings.activePoint = activePoint;
    settings.lassos = std::move(outlines);
    // This must test settings.lassos, since outlines has been moved from by now.
    shape->SetVisible(!settings.lassos.empty());
    return shape;
}

bool WorthStoring(const std::vector<PhotoCore::ShapeInfo>& stored, const PhotoCore::LassoInfo& selection)
{
    // An empty selection still matters when something is stored, because it has to replace the old
    // one.
    return !stored.empty() || !selection.Settings().lassos.empty();
}

PhotoCore::ShapeInfo ShownSelection(const std::vector<PhotoCore::ShapeInfo>& stored)
{
    if (!stored.empty())
        return stored.front();
    PhotoCore::ShapeInfo hidden(PhotoCore::LassoInfo(PhotoCore::IToolsId::BACKGROUND_ERASE));
    hidden->SetVisible(false);
    return hidden;
}

// The returned pointer is borrowed from the shape and must not outlive it; null means the shape is
// not a lasso of this tool.
const PhotoCore::LassoInfo* SelectionOf(const PhotoCore::ShapeInfo& shape)
{
    if (!shape || shape->GetToolId() != PhotoCore::IToolsId::BACKGROUND_ERASE
        || shape->GetShapeType() != PhotoCore::SHAPE_TYPE_LASSO)
        return nullptr;
    return dynamic_cast<const PhotoCore::LassoInfo*>(&shape.GetImpl());
}

int ActiveOutline(int storedIndex, int count)
{
    // Index 1 of 3 stays 1, index 5 of 3 becomes 2, the last outline, and a count of 0 gives -1.
    return storedIndex >= 0 && storedIndex < count ? storedIndex : count - 1;
}
}
