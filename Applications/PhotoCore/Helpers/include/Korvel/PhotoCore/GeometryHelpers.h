#pragma once

// The apply helpers of the effects that change the image's geometry: around the run they keep the
// annotation shapes in step with the new image, normalise the crop rectangle before a crop, and
// carry a new resolution from the resize settings into the step's core settings.

#include <Korvel/PhotoCore/ApplyEffectHelper.h>

namespace Korvel::PhotoCore::Helpers
{
// Quarter turns: every active shape turns with the image.
class TransposeHelper : public ApplyEffectHelper
{
public:
    TransposeHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    void ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                      IEffectSettings::Ptr settings) override;
};

// Rotation and crop: when the frame's size changed, every active shape is cropped to the region
// kept (centred, or the crop's origin).
class ShapeCropHelper : public ApplyEffectHelper
{
public:
    ShapeCropHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo,
                    HelperSettings::ApplySettings settings);

    void ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                      IEffectSettings::Ptr settings) override;
};

// Crop: the rectangle is clipped to the frame before the run; a rectangle that keeps the whole
// frame skips the run, a negative size is error CropNegativeSize and an empty or outside
// rectangle error CropEmpty.
class CropHelper : public ShapeCropHelper
{
public:
    CropHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    void PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                       SettingsCore& core) const override;
};

// Resize: a resolution in the resize settings becomes the step's pass-through resolution once, and
// the shapes follow the change of size.
class ResizeHelper : public ApplyEffectHelper
{
public:
    ResizeHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    void PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                       SettingsCore& core) const override;
    void ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                      IEffectSettings::Ptr settings) override;
};
}
