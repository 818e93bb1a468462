#pragma once

#include "EffectBase.h"

#include <Korvel/Proc/SettingsEffectEmpty.h>

namespace Korvel::Proc
{
// The pass-through effect: its settings are always empty, so every run returns the frame as it
// came and counts nothing.
class EmptyEffect final : public EffectBaseOneInput<IOneInputEffectVideo, SettingsEffectEmpty>
{
    KORVEL_REFCOUNT_IMPL

public:
    using EffectBaseOneInput::EffectBaseOneInput;

    static boost::intrusive_ptr<IOneInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>&) override {}
};
}
