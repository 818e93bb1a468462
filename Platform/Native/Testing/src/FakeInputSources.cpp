#include "Native/Testing/FakeInputSources.h"

#include <algorithm>

namespace Native::Testing
{
// Keep the sources in a shared_ptr: subscriptions hold them weakly.
class FakeInputSources::Subscription : public IInputSubscription
{
public:
    Subscription(std::weak_ptr<FakeInputSources> owner, int id) : m_owner(std::move(owner)), m_id(id) {}
    ~Subscription() override
    {
        if (auto owner = m_owner.lock())
            owner->Remove(m_id);
    }

private:
    std::weak_ptr<FakeInputSources> m_owner;
    int m_id;
};

std::unique_ptr<IInputSubscription> FakeInputSources::CreateTap(std::uint32_t eventMask, InputCallback callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tapMasks.push_back(eventMask);
    if (m_fail)
        return nullptr;
    const int id = m_nextId++;
    m_entries.push_back(Entry{id, TapMaskHasButtons(eventMask), TapMaskHasKeys(eventMask), std::move(callback)});
    return std::make_unique<Subscription>(weak_from_this(), id);
}

std::unique_ptr<IInputSubscription> FakeInputSources::CreateKeyboardMonitor(InputCallback callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_monitors;
    if (m_fail)
        return nullptr;
    const int id = m_nextId++;
    m_entries.push_back(Entry{id, false, true, std::move(callback)});
    return std::make_unique<Subscription>(weak_from_this(), id);
}

void FakeInputSources::Emit(const InputEvent& event)
{
    const bool isKey = event.type == InputEvent::Type::KeyPress || event.type == InputEvent::Type::KeyRelease;
    std::vector<Entry> targets;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Entry& entry : m_entries)
            if (isKey ? entry.keys : entry.buttons)
                targets.push_back(entry);
    }
    for (const Entry& entry : targets)
        if (entry.callback)
            entry.callback(event);
}

std::vector<std::uint32_t> FakeInputSources::TapMasks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tapMasks;
}

int FakeInputSources::KeyboardMonitorCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_monitors;
}

int FakeInputSources::LiveSubscriptions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

void FakeInputSources::SetFailCreation(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fail = fail;
}

void FakeInputSources::Remove(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; }),
                    m_entries.end());
}
}
