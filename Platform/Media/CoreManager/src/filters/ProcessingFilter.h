#pragma once

#include "streams/ForwardingStream.h"

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/IProcessingFilter.h>
#include <Korvel/Proc/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Core::Details
{
// The input's frames through a chain of one-input effects (DEFAULT implementations of the steps'
// settings classes), in the order added. Effects that may change their frame in place work on a
// deep copy of it (the resizer, which makes a new frame, needs none), so the input's pixels never
// change and a rewound input gives the same result again. The output
// description is the input's as every step updates it.
class ProcessingFilter final : public ForwardingStream<Proc::IProcessingFilter>
{
public:
    ProcessingFilter(boost::intrusive_ptr<Proc::IStreamVideo> input, boost::intrusive_ptr<Proc::IEffectFactory> effects);

    // An effect that does not exist for the settings' class throws (the effect factory's ProcException).
    void AddStep(const Proc::Settings& settings) override;
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<Proc::IData> ReadStream() override { return Read(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

private:
    const boost::intrusive_ptr<Proc::IStreamVideo> m_video;
    const boost::intrusive_ptr<Proc::IEffectFactory> m_effects;
    std::vector<boost::intrusive_ptr<Proc::IOneInputEffectVideo>> m_steps;
};
}
