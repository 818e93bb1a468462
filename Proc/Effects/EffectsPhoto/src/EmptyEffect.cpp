/*
 * Creates the pass-through effect and returns it as a one-input effect owned by the intrusive
 * pointer.
 */
#include "EmptyEffect.h"

namespace Korvel::Proc
{
boost::intrusive_ptr<IOneInputEffectVideo> EmptyEffect::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                                boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<IOneInputEffectVideo>(new EmptyEffect(factory, data));
}
}
