#pragma once

#include "Native/InputSources.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Native::Testing
{
// Input sources driven by Emit(); records what was created.
class FakeInputSources : public IInputSources, public std::enable_shared_from_this<FakeInputSources>
{
public:
    std::unique_ptr<IInputSubscription> CreateTap(std::uint32_t eventMask, InputCallback callback) override;
    std::unique_ptr<IInputSubscription> CreateKeyboardMonitor(InputCallback callback) override;

    // Delivers the event to every live tap or monitor that takes its kind, on this thread.
    void Emit(const InputEvent& event);

    std::vector<std::uint32_t> TapMasks() const;
    int KeyboardMonitorCount() const;
    int LiveSubscriptions() const;
    void SetFailCreation(bool fail);

private:
    struct Entry
    {
        int id;
        bool buttons;
        bool keys;
        InputCallback callback;
    };
    class Subscription;
    void Remove(int id);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_tapMasks;
    int m_monitors = 0;
    int m_nextId = 1;
    bool m_fail = false;
};
}
