#pragma once

#include "EffectBase.h"

#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

namespace Korvel::Proc
{
// Cuts the selected object out of a photo: inputs are the photo, the selection mask of its size
// (non-zero = selected, the value being the opacity) and optionally a new background. The photo
// is cropped to the selection's bounding box; the mask is refined (optional morphology, the
// photo's own alpha, optional smoothing by averaging shrunk layers and a blur); the colours are
// optionally moved towards the part of the new background the cut-out will cover; the result is
// BGRA with the mask as alpha. The selection's centre is stored in the settings as position x / y.
// The input frames are never changed.
class RemoveBackground final : public EffectBaseVarInput<IVarInputEffectVideo, SettingsEffectRemoveBackground>
{
    KORVEL_REFCOUNT_IMPL

public:
    RemoveBackground(boost::intrusive_ptr<IEffectFactory const> const& factory,
                     boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    static boost::intrusive_ptr<IVarInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    using EffectBaseVarInput::SetSettings;
    // Takes every field and configures the blur and the morphologies; no equality test.
    void SetSettings(SettingsEffectRemoveBackground const& settings) override;
    boost::intrusive_ptr<IDataVideo> ProcessInternalImpl(std::vector<boost::intrusive_ptr<IDataVideo>> const& inputs) override;

private:
    void SmoothMask(boost::intrusive_ptr<IDataVideo>& mask, int layers) const;
    void AdaptColours(boost::intrusive_ptr<IDataVideo>& result, boost::intrusive_ptr<IDataVideo> const& background) const;
    void ConvertTo(boost::intrusive_ptr<IDataVideo>& frame, PixFmt format) const;

    boost::intrusive_ptr<IOneInputEffectVideo> m_converter;
    boost::intrusive_ptr<IOneInputEffectVideo> m_resizer;
    boost::intrusive_ptr<IOneInputEffectVideo> m_blur;
    boost::intrusive_ptr<IOneInputEffectVideo> m_smoothingMorphology;
    boost::intrusive_ptr<IOneInputEffectVideo> m_selectionMorphology;
    boost::intrusive_ptr<IOneInputEffectVideo> m_alphaExtractor;
    boost::intrusive_ptr<ITwoInputEffectVideo> m_alphaInserter;
    boost::intrusive_ptr<ITwoInputEffectVideo> m_imageBlender;
    boost::intrusive_ptr<ITwoInputEffectVideo> m_midEqualizer;
};
}
