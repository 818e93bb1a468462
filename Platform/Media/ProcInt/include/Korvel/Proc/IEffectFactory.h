#pragma once

#include <Korvel/Proc/IEffect.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Proc
{
// Makes effects by settings class id (the settings' CLASS_ID) and implementation name.
// ImplNames::DEFAULT picks the implementation registered under DEFAULT, else the first registered
// of FFMPEG, KORVEL and "OPENCV_IMPL_S". An unknown class id or name throws EffectException
// "No effect <classId>/<implName>". A null factory-data pointer means the core's frame factory.
class IEffectFactory : public virtual IRefCountable
{
public:
    ~IEffectFactory() override = default;

    virtual boost::intrusive_ptr<IOneInputEffectVideo> CreateOneInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const IFactoryDataVideo> factoryData = nullptr) const = 0;
    virtual boost::intrusive_ptr<ITwoInputEffectVideo> CreateTwoInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const IFactoryDataVideo> factoryData = nullptr) const = 0;
    virtual boost::intrusive_ptr<IVarInputEffectVideo> CreateVarInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const IFactoryDataVideo> factoryData = nullptr) const = 0;
    // Any arity, for effects used through another interface (IEffectVideoIO).
    virtual boost::intrusive_ptr<IEffect> CreateEffect(const std::string& classId, const std::string& implName,
                                                       boost::intrusive_ptr<const IFactoryDataVideo> factoryData
                                                       = nullptr) const = 0;

    // Implementation names registered for a class id, in registration order.
    virtual std::vector<std::string> GetOneInputImpls(const std::string& classId) const = 0;
    virtual std::vector<std::string> GetTwoInputImpls(const std::string& classId) const = 0;
    virtual std::vector<std::string> GetVarInputImpls(const std::string& classId) const = 0;
};
}
