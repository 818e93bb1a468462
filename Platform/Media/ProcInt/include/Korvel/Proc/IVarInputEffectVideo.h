#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IVarInputEffect.h>
#include <Korvel/Proc/Settings.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Proc
{
// A variable-input effect over video frames. The order of the operations is part of the contract.
class IVarInputEffectVideo : public virtual IVarInputEffect
{
public:
    // Elements that are null or not video frames become null frames.
    boost::intrusive_ptr<IData> Process(const std::vector<boost::intrusive_ptr<IData>>& data) override
    {
        std::vector<boost::intrusive_ptr<IDataVideo>> frames;
        frames.reserve(data.size());
        for (const auto& element : data)
            frames.emplace_back(dynamic_cast<IDataVideo*>(element.get()));
        return Process(frames);
    }

    virtual boost::intrusive_ptr<IDataVideo> Process(const std::vector<boost::intrusive_ptr<IDataVideo>>& frames) = 0;
    virtual void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) = 0;
    virtual void Reset() = 0;
    virtual Core::Property GetSettings() const = 0;
    virtual const Settings& GetSettingsBase() const = 0;
    virtual void SetSettings(const Core::Property& settings) = 0;
    virtual void SetSettings(const Settings& settings) = 0;
    virtual Core::Property GetStatistic() const = 0;
    virtual void UpdateStatistic(Core::Property& statistic) const = 0;
};
}
