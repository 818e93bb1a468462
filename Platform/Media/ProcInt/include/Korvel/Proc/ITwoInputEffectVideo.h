/*
 * Turns the untyped two-input call into one on video frames: ProcessData casts both inputs, hands
 * them to the Process that an implementation supplies, and stores the resulting frame in the
 * caller's pointer. The inherited vector form ends up here too, after its count check.
 */
#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/ITwoInputEffect.h>
#include <Korvel/Proc/Settings.h>

#include <boost/intrusive_ptr.hpp>

#include <typeinfo>

namespace Korvel::Proc
{
// A two-input effect over video frames. The order of the operations is part of the contract.
class ITwoInputEffectVideo : public virtual ITwoInputEffect
{
public:
    using ITwoInputEffect::ProcessData;

    // Data that is null or not a video frame throws std::bad_cast.
    void ProcessData(boost::intrusive_ptr<IData>& data, const boost::intrusive_ptr<const IData>& second) override
    {
        auto* frame = dynamic_cast<IDataVideo*>(data.get());
        const auto* secondFrame = dynamic_cast<const IDataVideo*>(second.get());
        if (!frame || !secondFrame)
            throw std::bad_cast();
        // The reference count lives in the frame, so a pointer built from the raw one shares
        // ownership with data.
        boost::intrusive_ptr<IDataVideo> video(frame);
        boost::intrusive_ptr<const IDataVideo> secondVideo(secondFrame);
        Process(video, secondVideo);
        // Process may have put another frame in video. If it throws, data still points to the
        // frame passed in.
        data = video;
    }

    virtual void Process(boost::intrusive_ptr<IDataVideo>& frame, const boost::intrusive_ptr<const IDataVideo>& second) = 0;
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
