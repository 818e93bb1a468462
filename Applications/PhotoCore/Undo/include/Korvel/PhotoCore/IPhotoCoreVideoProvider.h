#pragma once

// The pictures of the photo core's current state, for views and tools.

#include <Korvel/PhotoCore/DrawableItemHandler.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/Color.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
// What GetVideoMasked cuts out, and from what.
struct MaskedVideoSettings
{
    // The picture to cut from; null: the full scene of the mask's rectangle.
    boost::intrusive_ptr<const Proc::IDataVideo> frame;
    // A GRAY8 mask; null: the current mask, narrowed to the rectangle.
    boost::intrusive_ptr<const Proc::IDataVideo> mask;
    // The part of the mask to use; all four 0: the rectangle of the current mask.
    Proc::CropInfo rect;
    // The mask values that select a pixel; empty: every value but 0.
    std::vector<std::uint8_t> maskValues;
};

// How GetVideoEffectPreview fits its result to the requested size.
struct PreviewPolicy
{
    // 1: centre-crop to the size before the effects, 2: after them, else no crop.
    std::int32_t cropMode = 0;
    // 1: resize the result into the size at the end, onto the background colour.
    std::int32_t resizeMode = 0;
    Proc::Color background = Proc::Color::Transparent();
};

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
    // The full-resolution scene of the region (distances from the edges; all 0: the whole
    // picture), with the picture's colours where the scene is fully transparent.
    virtual FramePtr GetVideoFull(const Proc::CropInfo& region) = 0;
    // The pixels a mask selects, cut to their bounding box with the mask as alpha; null when
    // nothing is selected or there is no mask.
    virtual FramePtr GetVideoMasked(const MaskedVideoSettings& settings) = 0;
    // The picture as it is saved (with the background laid under it).
    virtual FramePtr GetVideoRenderable() = 0;
    // The frame scaled to cover the size and centre-cropped to it.
    virtual FramePtr GetVideoPreview(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                     const Conf::FrameInfo& size) const = 0;
    // A small picture of a step (NO_INDEX: the current one) with the effects applied.
    virtual FramePtr GetVideoEffectPreview(const EffectsSettings& effects, const Conf::FrameInfo& size,
                                           const PreviewPolicy& policy, unsigned index) = 0;
    virtual bool IsVideoRenderable() const = 0;
};
}
