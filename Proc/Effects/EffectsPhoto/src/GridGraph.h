#pragma once

#include "EffectBase.h"

#include <Korvel/Core/IProgressController.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>

#include <GridCut/GridGraph_2D_4C_MT.h>

namespace Korvel::Proc
{
// Splits a photo into foreground and background by a minimum cut of its 4-connected pixel grid:
// pixels marked with the foreground label are tied to the source, those marked with the
// background label to the sink, and neighbours are linked by capacities that fall off with their
// colour difference. The photo is replaced by a GRAY8 mask of the two label values. The label
// mask must have the photo's size. A stop request ends the run with the photo left in place.
class GridGraph final : public EffectBaseTwoInput<ITwoInputEffectVideo, SettingsEffectGrabCutSegmentation>
{
    KORVEL_REFCOUNT_IMPL

public:
    using Solver = GridGraph_2D_4C_MT<short, short, short>;

    static constexpr int SOLVER_THREADS = 12;
    static constexpr int BLOCK_SIZE = 640;

    GridGraph(boost::intrusive_ptr<IEffectFactory const> const& factory,
              boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    static boost::intrusive_ptr<ITwoInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    // The bytes the solver of a width x height photo needs, as the log reports them.
    static long long MemoryEstimate(long long width, long long height);

    void SetProgressController(boost::intrusive_ptr<Core::IProgressController> const& controller) override;
    void UpdateStatistic(Core::Property& statistic) const override;
    void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                             boost::intrusive_ptr<IDataVideo const> const& labels) override;

private:
    void PrepareGraph(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& labels,
                      Solver& solver);
    void PrepareGraphGrayscale(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver) const;
    void PrepareGraphRGB(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver, int bytesPerPixel,
                         int colourOffset) const;
    template <class Difference>
    void PrepareCapacities(boost::intrusive_ptr<IDataVideo const> const& labels, Solver& solver, int bytesPerPixel,
                           bool fullLabels, Difference const& difference) const;
    void MakeResult(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& labels,
                    Solver const& solver) const;
    void Compute(Solver& solver) const;

    boost::intrusive_ptr<IOneInputEffectVideo> m_converter;
    boost::intrusive_ptr<IDataVideo> m_image;
    boost::intrusive_ptr<Core::IProgressController> m_progress;
};
}
