#pragma once

#include "EffectBase.h"

#include <Korvel/Core/IProgressController.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>

namespace Korvel::Proc
{
// Turns a photo and a label mask of its size (certain-foreground and certain-background marks)
// into a GRAY8 cut-out mask: a segmentation effect (the grid graph, or OpenCV's grab-cut for
// algorithm 1) decides the unmarked pixels; foreground that is not transparent in the photo gets
// the alpha value, the rest 0; the mask is then optionally cleaned up with a closing of the smooth
// size and the user's marks written back. Marks of one kind only give a copy of the marks.
class GrabCut final : public EffectBaseTwoInput<ITwoInputEffectVideo, SettingsEffectGrabCut>
{
    KORVEL_REFCOUNT_IMPL

public:
    GrabCut(boost::intrusive_ptr<IEffectFactory const> const& factory,
            boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    static boost::intrusive_ptr<ITwoInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    using EffectBaseTwoInput::SetSettings;
    // Takes every field and creates a new segmentation effect; no equality test.
    void SetSettings(SettingsEffectGrabCut const& settings) override;
    void SetProgressController(boost::intrusive_ptr<Core::IProgressController> const& controller) override;
    void UpdateStatistic(Core::Property& statistic) const override;
    void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                             boost::intrusive_ptr<IDataVideo const> const& labels) override;

private:
    void SetProgressControllerImpl();

    boost::intrusive_ptr<ITwoInputEffectVideo> m_segmentation;
    boost::intrusive_ptr<IOneInputEffectVideo> m_morphology;
    boost::intrusive_ptr<IOneInputEffectVideo> m_alphaExtractor;
    boost::intrusive_ptr<Core::IProgressController> m_progress;
};
}
