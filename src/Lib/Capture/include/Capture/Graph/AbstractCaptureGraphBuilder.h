#pragma once

#include "Capture/Graph/MediaCreator.h"
#include "Capture/ICaptureGraphBuilder.h"

#include <vector>

namespace Korvel::Rv
{
// The lists every builder keeps (capture sources, stream processors, output files) and the steps
// they share.
class AbstractCaptureGraphBuilder : public virtual ICaptureGraphBuilder
{
public:
    void Cleanup() override;
    std::vector<boost::intrusive_ptr<ICaptureSource>> GetCaptureSourceList() const override;
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> GetStreamProcessorList() const override;
    std::vector<CaptureOutput> GetOutputList() const override;

protected:
    // std::logic_error "Empty providers list!" or "Device type is not specified!".
    void ValidateProviders(const std::vector<Provider>& providers) const;
    // Per output file: its path and muxer, its sources, then one stream processor over its streams and muxer.
    void RegisterMedia(const MediaCreator::MediaList& media, Korvel::Proc::IProcessingEvents* events);
    void CreateAndRegisterStreamProcessor(const std::vector<boost::intrusive_ptr<Korvel::Proc::IStream>>& streams,
                                          const boost::intrusive_ptr<Korvel::Proc::IMuxer>& muxer,
                                          Korvel::Proc::IProcessingEvents* events);
    void AddCaptureSource(const boost::intrusive_ptr<ICaptureSource>& source);
    void AddStreamProcessor(const boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>& processor);

private:
    std::vector<boost::intrusive_ptr<ICaptureSource>> m_sources;
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> m_processors;
    std::vector<CaptureOutput> m_outputs;
};
}
