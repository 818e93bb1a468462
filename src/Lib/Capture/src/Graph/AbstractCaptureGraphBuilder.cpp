/*
 * Keeps the sources, stream processors and outputs of a capture graph for the builders derived
 * from it. They validate the inputs, call Cleanup and then hand their media records to
 * RegisterMedia, which fills the three lists. The getters return copies of the lists, so a later
 * Cleanup does not empty what a caller already holds.
 */
#include "Capture/Graph/AbstractCaptureGraphBuilder.h"

#include "Korvel/Exception.h"
#include "Korvel/Proc/StreamProcessor.h"

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Korvel::Rv
{
// Drops only the references held here. RegisterMedia appends, so without this call a second build
// would add to the previous graph.
void AbstractCaptureGraphBuilder::Cleanup()
{
    m_sources.clear();
    m_processors.clear();
    m_outputs.clear();
}

std::vector<boost::intrusive_ptr<ICaptureSource>> AbstractCaptureGraphBuilder::GetCaptureSourceList() const
{
    return m_sources;
}

std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> AbstractCaptureGraphBuilder::GetStreamProcessorList() const
{
    return m_processors;
}

std::vector<CaptureOutput> AbstractCaptureGraphBuilder::GetOutputList() const
{
    return m_outputs;
}

// Throws std::logic_error for an empty list or for the first input of type Invalid, and changes
// nothing.
void AbstractCaptureGraphBuilder::ValidateProviders(const std::vector<Provider>& providers) const
{
    if (providers.empty())
        boost::throw_exception(Korvel::AddStack(std::logic_error("Empty providers list!")), BOOST_CURRENT_LOCATION);
    for (const Provider& provider : providers)
        if (provider.type == Invalid)
            boost::throw_exception(Korvel::AddStack(std::logic_error("Device type is not specified!")),
                                   BOOST_CURRENT_LOCATION);
}

// Each record adds one output and one processor, in record order, but as many sources as it lists.
// Its muxer must already be set, as both the output and the processor take it.
void AbstractCaptureGraphBuilder::RegisterMedia(const MediaCreator::MediaList& media,
                                                Korvel::Proc::IProcessingEvents* events)
{
    for (const MediaCreator::Media& record : media)
    {
        m_outputs.push_back(CaptureOutput{record.path, record.muxer});
        for (const auto& source : record.sources)
            AddCaptureSource(source);
        CreateAndRegisterStreamProcessor(record.streams, record.muxer, events);
    }
}

void AbstractCaptureGraphBuilder::CreateAndRegisterStreamProcessor(
    const std::vector<boost::intrusive_ptr<Korvel::Proc::IStream>>& streams,
    const boost::intrusive_ptr<Korvel::Proc::IMuxer>& muxer, Korvel::Proc::IProcessingEvents* events)
{
    boost::intrusive_ptr<Korvel::Proc::IStreamProcessor> processor = Korvel::Proc::CreateStreamProcessor(streams, muxer);
    processor->SetProcessingEvents(events);
    AddStreamProcessor(processor);
}

void AbstractCaptureGraphBuilder::AddCaptureSource(const boost::intrusive_ptr<ICaptureSource>& source)
{
    m_sources.push_back(source);
}

void AbstractCaptureGraphBuilder::AddStreamProcessor(const boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>& processor)
{
    m_processors.push_back(processor);
}
}
