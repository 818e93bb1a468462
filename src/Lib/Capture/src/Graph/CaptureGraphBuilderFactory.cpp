/*
 * Chooses the graph builder by the write mode in the general settings. The mode is read on each
 * call, so a change applies to the next builder, and every builder shares the one media creator.
 */
#include "Capture/Graph/CaptureGraphBuilderFactory.h"

#include "Capture/Graph/CaptureGraphBuilders.h"

namespace Korvel::Rv
{
CaptureGraphBuilderFactory::CaptureGraphBuilderFactory(const std::shared_ptr<CaptureGeneralSettings>& generalSettings,
                                                       const std::shared_ptr<MediaCreator>& mediaCreator)
    : m_generalSettings(generalSettings), m_mediaCreator(mediaCreator)
{
}

std::shared_ptr<ICaptureGraphBuilder> CaptureGraphBuilderFactory::CreateGraphBuilder()
{
    // Separate writing means separate groups (main picture, camera, other sound), not one file per
    // input; any other mode puts everything into one group.
    if (m_generalSettings->GetStreamsWriteMode() == StreamsWriteModeSeparate)
        return CreateQuorGraphBuilder();
    return CreateMixedGraphBuilder();
}

std::shared_ptr<ICaptureGraphBuilder> CaptureGraphBuilderFactory::CreateMixedGraphBuilder() const
{
    return std::make_shared<MixStreamCaptureGraphBuilder>(m_mediaCreator);
}

std::shared_ptr<ICaptureGraphBuilder> CaptureGraphBuilderFactory::CreateQuorGraphBuilder() const
{
    return std::make_shared<QuorStreamCaptureGraphBuilder>(m_mediaCreator);
}

std::shared_ptr<ICaptureGraphBuilder> CaptureGraphBuilderFactory::CreateSeparateGraphBuilder() const
{
    return std::make_shared<SeparateStreamCaptureGraphBuilder>(m_mediaCreator);
}
}
