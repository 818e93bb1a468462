#pragma once

#include "AreaSelector/Observers.h"

#include <memory>

namespace Korvel::Rv
{
class CaptureVideoSettings;
}
namespace Korvel::Rv::Service::AreaSelector
{
class ISelector;
}

namespace Korvel::Rv::Module::Capturing
{
// Writes every selected area the selector reports to the video settings as the user's last
// selected area. Registered with the selector while both live; either may go first. GUI thread.
class AreaSelectorObserver : public Service::AreaSelector::ISelectorObserver
{
public:
    AreaSelectorObserver(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                         const std::shared_ptr<CaptureVideoSettings>& videoSettings);
    ~AreaSelectorObserver() override;
    AreaSelectorObserver(const AreaSelectorObserver&) = delete;
    AreaSelectorObserver& operator=(const AreaSelectorObserver&) = delete;

    void OnSelectedAreaChanged(const Service::AreaSelector::Area& area) override;
    void OnTemporaryAreaChanged(const Service::AreaSelector::Area&) override {}
    void OnAreaSelected(const Service::AreaSelector::Area&, const QString&) override {}

private:
    std::weak_ptr<Service::AreaSelector::ISelector> m_selector;
    std::weak_ptr<CaptureVideoSettings> m_videoSettings;
};
}
