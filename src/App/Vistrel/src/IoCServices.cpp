#include "Vistrel/IoCBuilder.h"

#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
using Service::AgentInformerController::IAgentInformerController;
using Service::ScreenPrompt::IScreenPromptManager;

class StubScreenPromptManager : public IScreenPromptManager
{
public:
    bool IsEnabled(ScreenPromptType) const override { return false; }
    void Show(ScreenPromptType, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    void Hide() override {}
};

class StubAgentInformerController : public IAgentInformerController
{
public:
    void AddAgentAction(AgentAction) override {}
    void RemoveAgentAction(AgentAction) override {}
};
}

// The service libraries (feedback, sharing, analytics endpoint, screen painting, area selector,
// desktop canvas, tutorial, system-audio provider) each add their Register() here, in that order,
// with the issues that build them.
void RegisterServices(Hypodermic::ContainerBuilder&, const ContainerContext&)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no service libraries yet, nothing registered";
}

// Stand-bys of optional services: used only while no library registers the interface. The
// feedback, system-audio and tutorial stand-bys join with the libraries that define those
// interfaces.
void ConfigureServices(Hypodermic::ContainerBuilder& builder, const ContainerContext& context)
{
    RegisterServices(builder, context);
    builder.registerType<StubScreenPromptManager>().as<IScreenPromptManager>().singleInstance().useIfNone();
    builder.registerType<StubAgentInformerController>().as<IAgentInformerController>().singleInstance().useIfNone();
}
}
