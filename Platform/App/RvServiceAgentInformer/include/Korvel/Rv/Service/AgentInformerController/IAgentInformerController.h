#pragma once

namespace Korvel::Rv::Service::AgentInformerController
{
// Tells a companion agent what the program is doing.
class IAgentInformerController
{
public:
    enum AgentAction
    {
        Recording = 0,
    };

    virtual ~IAgentInformerController() = default;
    virtual void AddAgentAction(AgentAction action) = 0;
    virtual void RemoveAgentAction(AgentAction action) = 0;
};
}
