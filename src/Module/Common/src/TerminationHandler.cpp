/*
 * Passes a termination request to those who asked to hear of it. Each TerminationHandler keeps its
 * Impl registered in one list for its own lifetime, and RequestTermination calls the callbacks
 * through that list. The result is false when the list is empty and true once the observers have
 * been told.
 */
#include "Korvel/Rv/Module/Common/TerminationHandler.h"

#include "Korvel/Core/EventHandlerList.h"

namespace Korvel::Rv::Module::Common
{
namespace
{
class ITerminationObserver
{
public:
    virtual ~ITerminationObserver() = default;
    virtual void OnTerminate() = 0;
};

// The one list of termination observers of the process, created on first use.
class TerminationHandlerInstance : public Core::EventHandlerList<ITerminationObserver>
{
public:
    static TerminationHandlerInstance& GetInstance()
    {
        static TerminationHandlerInstance instance;
        return instance;
    }

    // Always answers "do not end by yourself"; the observers decide what happens.
    bool ShouldTerminate()
    {
        if (IsEmpty())
            return false;
        PerformAll(&ITerminationObserver::OnTerminate);
        return true;
    }
};
}

struct TerminationHandler::Impl : ITerminationObserver
{
    explicit Impl(std::function<void()> onTerminate)
        : onTerminate(std::move(onTerminate))
    {
        TerminationHandlerInstance::GetInstance().RegisterEventHandler(this);
    }

    ~Impl() override { TerminationHandlerInstance::GetInstance().UnregisterEventHandler(this); }

    void OnTerminate() override
    {
        // Calling an empty std::function would throw. A handler without a callback still counts as
        // an observer, so RequestTermination returns true for it.
        if (onTerminate)
            onTerminate();
    }

    std::function<void()> onTerminate;
};

TerminationHandler::TerminationHandler(const std::function<void()>& onTerminate)
    : m_impl(new Impl(onTerminate))
{
}

TerminationHandler::~TerminationHandler() = default;

bool RequestTermination()
{
    return TerminationHandlerInstance::GetInstance().ShouldTerminate();
}
}
