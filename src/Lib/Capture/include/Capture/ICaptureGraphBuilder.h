#pragma once

#include "Capture/ICaptureSourceFactory.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/ioPath.h"

#include "Korvel/Proc/IMuxer.h"
#include "Korvel/Proc/IProcessingEvents.h"
#include "Korvel/Proc/IStreamProcessor.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

namespace Korvel::Rv
{
// A file that a stream processor writes, with the muxer that writes it (null when not known).
struct CaptureOutput
{
    Korvel::ioPath path;
    boost::intrusive_ptr<Korvel::Proc::IMuxer> muxer;
};

// Turns a recording's inputs into capture sources and one stream processor per output file.
// A fresh builder builds once; the lists are read; Cleanup; release.
class ICaptureGraphBuilder
{
public:
    // The builder owns none of it.
    struct Context
    {
        IProject& project;
        const std::vector<Provider>& providers;
        // Handed to every stream processor.
        Korvel::Proc::IProcessingEvents* events;
        ICaptureSourceFactory::Context& sourceContext;
    };

    virtual ~ICaptureGraphBuilder() = default;
    virtual void BuildCaptureGraph(const Context& context) = 0;
    virtual void Cleanup() = 0;
    virtual std::vector<boost::intrusive_ptr<ICaptureSource>> GetCaptureSourceList() const = 0;
    virtual std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> GetStreamProcessorList() const = 0;
    // The files the stream processors write; a builder that does not know them gives none.
    virtual std::vector<CaptureOutput> GetOutputList() const { return {}; }
};

class ICaptureGraphBuilderFactory
{
public:
    virtual ~ICaptureGraphBuilderFactory() = default;
    virtual std::shared_ptr<ICaptureGraphBuilder> CreateGraphBuilder() = 0;
};
}
