#pragma once

#include "EffectBase.h"

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>

#include <functional>
#include <memory>
#include <utility>

namespace Korvel::Proc
{
// Replaces a frame by a GRAY8 mask of its size holding a rotated ellipse, circle, rectangle or
// square: the foreground value inside, the background value beyond the transition, a cubic
// Hermite ramp between. Frames whose shorter side exceeds 511 pixels are drawn reduced and
// enlarged with the resizer.
class ShapeMask final : public EffectBaseOneInput<IOneInputEffectVideo, SettingsEffectShapeMask>
{
    KORVEL_REFCOUNT_IMPL

public:
    class Impl;

    ShapeMask(boost::intrusive_ptr<IEffectFactory const> const& factory,
              boost::intrusive_ptr<IFactoryDataVideo const> const& data);
    ~ShapeMask() override;

    static boost::intrusive_ptr<IOneInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    using EffectBaseOneInput::SetSettings;
    void SetSettings(SettingsEffectShapeMask const& settings) override;
    void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame) override;

private:
    bool Check(boost::intrusive_ptr<IDataVideo>& frame) const;
    void SetResizer();

    Conf::FrameInfo m_frameInfo;
    boost::intrusive_ptr<IOneInputEffectVideo> m_resizer;
    std::unique_ptr<Impl> m_impl;
    std::function<std::pair<double, double>(std::pair<double, double> const&)> m_normalizer;
    bool m_foregroundOnly = false;
    bool m_backgroundOnly = false;
};
}
