#pragma once

#include "Capture/Graph/MediaCreator.h"
#include "Capture/ICaptureGraphBuilder.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"

#include <memory>

namespace Korvel::Rv
{
// A fresh builder per recording: separate groups when the user writes streams into separate
// files (read on every call), mixed otherwise. Every builder shares the factory's media creator.
class CaptureGraphBuilderFactory : public ICaptureGraphBuilderFactory
{
public:
    CaptureGraphBuilderFactory(const std::shared_ptr<CaptureGeneralSettings>& generalSettings,
                               const std::shared_ptr<MediaCreator>& mediaCreator);

    std::shared_ptr<ICaptureGraphBuilder> CreateGraphBuilder() override;
    std::shared_ptr<ICaptureGraphBuilder> CreateMixedGraphBuilder() const;
    std::shared_ptr<ICaptureGraphBuilder> CreateQuorGraphBuilder() const;
    std::shared_ptr<ICaptureGraphBuilder> CreateSeparateGraphBuilder() const;

private:
    Korvel::NotNull<std::shared_ptr<CaptureGeneralSettings>> m_generalSettings;
    Korvel::NotNull<std::shared_ptr<MediaCreator>> m_mediaCreator;
};
}
