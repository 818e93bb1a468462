#pragma once

#include <Korvel/Proc/IComputingResourceManager.h>

#include <atomic>

namespace Korvel::Core::Details
{
class ComputingResourceManager final : public Korvel::RefCounted<Korvel::Proc::IComputingResourceManager>
{
public:
    void SetMultithreading(bool enabled) override { m_multithreading = enabled; }
    bool IsMultithreading() const override { return m_multithreading; }

private:
    std::atomic<bool> m_multithreading{false};
};
}
