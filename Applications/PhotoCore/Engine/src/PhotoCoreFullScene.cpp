// The full scene: what the embedding application draws over the picture, at full resolution.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

namespace Korvel::PhotoCore
{
void PhotoCoreImpl::SetDrawable(IDrawable* drawable)
{
    m_drawable = drawable;
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoFullImpl(const Proc::CropInfo& edges)
{
    // The lambda fills this variable by reference, because the rendering runs inside the
    // reporter's call.
    FramePtr scene;
    m_reporter.RunSceneRendering([&] {
        scene = m_drawable ? m_drawable->Render(edges) : nullptr;
        // A missing drawable and a drawable that returns no frame are treated alike: both raise
        // the FullFrame error inside RunSceneRendering, and `scene` is still null at that point.
        if (!scene)
            boost::throw_exception(AddStack(PhotoCoreException("There is no scene to render")
                                            << TagPhotoCoreErrorCode(PhotoCoreError::FullFrame)
                                            << TagLevelID(MessageLevelID::Default)),
                                   BOOST_CURRENT_LOCATION);
    });
    return scene;
}
}
