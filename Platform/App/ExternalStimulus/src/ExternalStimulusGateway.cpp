#include "Korvel/Rv/ExternalStimulusGateway.h"

#include "Korvel/NotNull.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"

#include <glog/logging.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace Korvel::Rv
{
struct ExternalStimulusGateway::Impl
{
    explicit Impl(std::shared_ptr<GlobalHotkeyGuard> hotkeyGuard) : hotkeyGuard(std::move(hotkeyGuard)) {}

    bool Held() const
    {
        return actionsBlocked || selectionBlocked || dialogBlocked || *quitGuards > 0 || hotkeyGuard->IsLocked();
    }

    void Enqueue(const ExternalStimulus::Action& action)
    {
        queue.erase(std::remove_if(queue.begin(), queue.end(),
                                   [&action](const ExternalStimulus::Action& waiting) {
                                       return waiting.name == action.name;
                                   }),
                    queue.end());
        queue.push_back(action);
    }

    // Handles the waiting actions in order while nothing holds them. An action posted by a
    // handler meanwhile waits for its turn in the same run.
    void Run()
    {
        if (running)
            return;
        running = true;
        const Core::ScopedFunctionCall endRun([this] { running = false; });
        while (!Held() && !queue.empty())
        {
            const ExternalStimulus::Action action = std::move(queue.front());
            queue.pop_front();
            Dispatch(action);
        }
    }

    void Dispatch(const ExternalStimulus::Action& action)
    {
        VLOG(1) << __PRETTY_FUNCTION__ << ": " << action.name;
        // A handler may unregister itself or another one; each is looked up again before its call.
        std::vector<const void*> owners;
        for (const auto& [owner, handler] : handlers)
            owners.push_back(owner);
        for (const void* owner : owners)
        {
            const auto registered = FindHandler(owner);
            if (registered == handlers.end() || !registered->second)
                continue;
            const ActionHandler handler = registered->second;
            handler(action);
        }
        if (action.perform)
            action.perform();
    }

    std::vector<std::pair<const void*, ActionHandler>>::iterator FindHandler(const void* owner)
    {
        return std::find_if(handlers.begin(), handlers.end(),
                            [owner](const auto& registered) { return registered.first == owner; });
    }

    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
    bool actionsBlocked = false;
    bool selectionBlocked = false;
    bool dialogBlocked = false;
    // Live quit guards; they hold a weak reference, so one may outlive the gateway.
    std::shared_ptr<int> quitGuards = std::make_shared<int>(0);
    std::deque<ExternalStimulus::Action> queue;
    std::vector<std::pair<const void*, ActionHandler>> handlers;
    bool running = false;
};

ExternalStimulusGateway::ExternalStimulusGateway(std::shared_ptr<GlobalHotkeyGuard> hotkeyGuard)
    : m_impl(new Impl(std::move(hotkeyGuard)))
{
}

ExternalStimulusGateway::~ExternalStimulusGateway() = default;

void ExternalStimulusGateway::Post(const ExternalStimulus::Action& action)
{
    m_impl->Enqueue(action);
    if (m_impl->Held())
        VLOG(1) << __PRETTY_FUNCTION__ << ": " << action.name << " waits";
    m_impl->Run();
}

void ExternalStimulusGateway::BlockActions()
{
    m_impl->actionsBlocked = true;
}

void ExternalStimulusGateway::BlockSelectionActions()
{
    m_impl->selectionBlocked = true;
}

void ExternalStimulusGateway::BlockDialogActions()
{
    m_impl->dialogBlocked = true;
}

void ExternalStimulusGateway::UnblockActions()
{
    m_impl->actionsBlocked = false;
}

void ExternalStimulusGateway::UnblockSelectionActions()
{
    m_impl->selectionBlocked = false;
}

void ExternalStimulusGateway::UnblockDialogActions()
{
    m_impl->dialogBlocked = false;
}

void ExternalStimulusGateway::ExecActions()
{
    m_impl->Run();
}

void ExternalStimulusGateway::ExecSelectionActions()
{
    m_impl->Run();
}

void ExternalStimulusGateway::ExecDialogActions()
{
    m_impl->Run();
}

// A module that goes may leave its own selection unfinished; a dialog's block belongs to the
// dialog, which lifts it when it closes (a module may end under an open settings dialog).
void ExternalStimulusGateway::OnModuleDeactivating()
{
    m_impl->selectionBlocked = false;
}

void ExternalStimulusGateway::RegisterActionHandler(const void* owner, ActionHandler handler)
{
    const auto registered = m_impl->FindHandler(owner);
    if (registered != m_impl->handlers.end())
        registered->second = std::move(handler);
    else
        m_impl->handlers.emplace_back(owner, std::move(handler));
}

void ExternalStimulusGateway::UnregisterActionHandler(const void* owner)
{
    const auto registered = m_impl->FindHandler(owner);
    if (registered != m_impl->handlers.end())
        m_impl->handlers.erase(registered);
}

Core::ScopedFunctionCall ExternalStimulusGateway::CreateQuitGuard()
{
    const std::weak_ptr<int> quitGuards = m_impl->quitGuards;
    return Core::ScopedFunctionCall(
        [quitGuards] {
            if (const auto count = quitGuards.lock())
                ++*count;
        },
        [quitGuards] {
            if (const auto count = quitGuards.lock())
                --*count;
        });
}

void ExternalStimulusGateway::OnApplicationQuit()
{
    if (!m_impl->queue.empty())
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << m_impl->queue.size() << " waiting outside requests dropped";
    m_impl->queue.clear();
}

std::vector<std::string> ExternalStimulusGateway::GetQueuedActionNames() const
{
    std::vector<std::string> names;
    for (const ExternalStimulus::Action& action : m_impl->queue)
        names.push_back(action.name);
    return names;
}
}
