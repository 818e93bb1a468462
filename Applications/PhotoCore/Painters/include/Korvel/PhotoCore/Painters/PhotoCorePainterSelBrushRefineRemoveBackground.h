#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/PropagateConstPtr.h>

namespace Korvel::PhotoCore::Painters
{
// The edge-refine brush of background removal: the user paints a band over a hard edge of the
// selection; on saving, the band's pixels get soft selection values from a colour model learnt
// over the whole picture, and the band is smoothed. The selection refined is an active lasso's
// area, else the background-removal result with its outline smoothed, else the current selection.
class PhotoCorePainterSelBrushRefineRemoveBackground final : public PhotoCorePainterSelBrush
{
public:
    // Soft selection values for a painted band.
    class EdgeRefiner
    {
    public:
        EdgeRefiner();

        // The alpha with the band (the pixels of `band` holding the refine index within `rect`)
        // replaced by the colour model's values, then smoothed. The three frames must have one
        // size, else PhotoCoreException; none of them is changed.
        FramePtr Process(const boost::intrusive_ptr<const Proc::IDataVideo>& band,
                         const boost::intrusive_ptr<const Proc::IDataVideo>& alpha,
                         const boost::intrusive_ptr<const Proc::IDataVideo>& image, Proc::CropInfo rect);

        // The power of ten that the colour model's evidence is multiplied by before the logistic
        // curve, for the median m of its absolute values: 10^(1 - trunc(log10(2 m))), and 1 for a
        // median of 0 (mostly colours without evidence).
        static double Scale(double median);

    private:
        boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_converter;
        boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_blur;
    };

    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelBrushRefineRemoveBackground(const Initializer& initializer);
    ~PhotoCorePainterSelBrushRefineRemoveBackground() override;

    void Start(unsigned x, unsigned y) override;
    // One undo entry: the lassos hidden and the refined selection stored. Without a selection to
    // refine it throws PhotoCoreException and stores nothing.
    void Save(bool force) override;
    bool IsSaveSlow() const override { return true; }
    PaintPatch GetPatch(const Proc::CropInfo& rect) const override;

    // The selection being refined; null before Start or when there is none.
    const FramePtr& GetBaseMask() const { return m_baseMask; }

private:
    boost::intrusive_ptr<Blender::IBlender> m_displayBlender;
    FramePtr m_baseMask;
    PropagateConstPtr<EdgeRefiner, UniquePtr> m_refiner;
};
}
