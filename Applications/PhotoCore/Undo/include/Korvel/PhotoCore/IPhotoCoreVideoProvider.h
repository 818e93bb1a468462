#pragma once

// The pictures of the photo core's current state, for views and tools.

#include <Korvel/PhotoCore/DrawableItemHandler.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::PhotoCore
{
class IPhotoCoreVideoProvider : public virtual IRefCountable, public virtual IPhotoCoreVideoInfoProvider
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    // The picture as it was opened.
    virtual FramePtr GetVideoOriginal() = 0;
    // The current picture with the overlay of the current mask.
    virtual FramePtr GetVideo() = 0;
    // The current picture without any overlay.
    virtual FramePtr GetVideoPure() = 0;
    virtual FramePtr GetVideoPackage(const std::string& packageName) = 0;
    virtual FramePtr GetVideoFull(const Proc::CropInfo& region) = 0;
    // The picture as it is saved (with the background laid under it).
    virtual FramePtr GetVideoRenderable() = 0;
    virtual bool IsVideoRenderable() const = 0;
};
}
