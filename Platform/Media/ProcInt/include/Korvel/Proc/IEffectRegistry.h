#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc
{
// Registration side of the effect factory, handed to the C entry `Registrator(IEffectRegistry*)`
// of an effect plug-in. A later registration of the same (class id, implementation) replaces the
// earlier one. `priority` is kept for ordering; plug-ins pass 0.
class IEffectRegistry
{
public:
    using OneInputCreator = boost::intrusive_ptr<IOneInputEffectVideo> (*)(
        const boost::intrusive_ptr<const IEffectFactory>&, const boost::intrusive_ptr<const IFactoryDataVideo>&);
    using TwoInputCreator = boost::intrusive_ptr<ITwoInputEffectVideo> (*)(
        const boost::intrusive_ptr<const IEffectFactory>&, const boost::intrusive_ptr<const IFactoryDataVideo>&);
    using VarInputCreator = boost::intrusive_ptr<IVarInputEffectVideo> (*)(
        const boost::intrusive_ptr<const IEffectFactory>&, const boost::intrusive_ptr<const IFactoryDataVideo>&);

    virtual ~IEffectRegistry() = default;

    virtual void RegisterOneInputVideoEffect(const std::string& classId, const std::string& implName,
                                             OneInputCreator creator, int priority) = 0;
    virtual void RegisterTwoInputVideoEffect(const std::string& classId, const std::string& implName,
                                             TwoInputCreator creator, int priority) = 0;
    virtual void RegisterVarInputVideoEffect(const std::string& classId, const std::string& implName,
                                             VarInputCreator creator, int priority) = 0;
};

// Signature of an effect plug-in's exported entry: extern "C" void Registrator(IEffectRegistry*).
using EffectRegistratorFunction = void (*)(IEffectRegistry* registry);
}
