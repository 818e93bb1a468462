#pragma once

#include "Korvel/Rv/IShowActiveWindow.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/SpecificHandler.h"

#include <memory>

namespace Korvel::Rv
{
class IExternalStimulusHandler;
}
namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}

namespace Korvel::Rv::Module::Capturing
{
class Factory;

// The recording module: contributes the recording presets, hands every activated preset to a
// capturing state (recording) and turns the state's outcome into requests to the runner's
// recording handler. GUI thread.
class Module : public Capturing::IModule,
               public AbstractModule,
               public SpecificHandler<Capturing::IHandler>,
               public IShowActiveWindow
{
public:
    Module(const std::shared_ptr<Factory>& factory, const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
           const std::shared_ptr<Tracking::IStatisticsManager>& statistics);
    ~Module() override;

    bool IsActivated() const override;
    void RegisterCapturePresets(CapturePreset::IStorage& storage) override;
    bool CanQuit() const override;
    void StopCapture() override;
    void SetSpecificHandler(Capturing::IHandler* handler) override;
    void ShowActiveWindow() override;

protected:
    void DoActivate() override;
    void DoActivate(const ActivationContext& context) override;
    void DoDeactivate() override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
