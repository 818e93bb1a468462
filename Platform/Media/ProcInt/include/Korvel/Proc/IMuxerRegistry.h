#pragma once

#include <Korvel/Proc/IMuxerCreator.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Registry of muxer creators, handed to the C entry `Registrator(IMuxerRegistry*)` of a muxer
// plug-in while the core loads it. A later creator for the same (container, implementation)
// replaces an earlier one.
class IMuxerRegistry
{
public:
    virtual ~IMuxerRegistry() = default;

    virtual void RegisterMuxerCreator(boost::intrusive_ptr<IMuxerCreator> creator) = 0;
};

// Signature of a muxer plug-in's exported entry: extern "C" void Registrator(IMuxerRegistry*).
using MuxerRegistratorFunction = void (*)(IMuxerRegistry* registry);
}
