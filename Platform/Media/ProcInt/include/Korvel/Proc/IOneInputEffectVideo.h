#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IOneInputEffect.h>
#include <Korvel/Proc/Settings.h>

#include <boost/intrusive_ptr.hpp>

#include <typeinfo>

namespace Korvel::Proc
{
// A one-input effect over video frames. The order of the operations is part of the contract.
class IOneInputEffectVideo : public virtual IOneInputEffect
{
public:
    using IOneInputEffect::ProcessData;

    // Data that is null or not a video frame throws std::bad_cast.
    void ProcessData(boost::intrusive_ptr<IData>& data) override
    {
        auto* frame = dynamic_cast<IDataVideo*>(data.get());
        if (!frame)
            throw std::bad_cast();
        boost::intrusive_ptr<IDataVideo> video(frame);
        Process(video);
        data = video;
    }

    // Processes the frame; the pointer may be replaced by a new frame.
    virtual void Process(boost::intrusive_ptr<IDataVideo>& frame) = 0;
    // Describes the effect's output in `codec` (size, pixel format); many effects change nothing.
    virtual void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) = 0;
    // Back to default settings.
    virtual void Reset() = 0;
    virtual Core::Property GetSettings() const = 0;
    virtual const Settings& GetSettingsBase() const = 0;
    virtual void SetSettings(const Core::Property& settings) = 0;
    // Settings of another class throw std::bad_cast.
    virtual void SetSettings(const Settings& settings) = 0;
    virtual Core::Property GetStatistic() const = 0;
    virtual void UpdateStatistic(Core::Property& statistic) const = 0;
};
}
