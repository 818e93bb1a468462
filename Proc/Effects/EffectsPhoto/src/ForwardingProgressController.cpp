/*
 * Turns a stage's own step counts into whole units for another controller. SetMaximum fixes the
 * scale, IncProgress adds scaled steps to an atomic accumulator and forwards the whole part, and
 * the fraction waits for later calls.
 */
#include "ForwardingProgressController.h"

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/RefCount.h>

#include <atomic>
#include <cstdint>

namespace Korvel::Proc
{
namespace
{
class ProgressController final : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                                 public RefCounted<Core::IProgressController>
{
public:
    // Keeps the address of the caller's pointer, not a reference count, so that pointer variable
    // must outlive this object.
    ProgressController(boost::intrusive_ptr<Core::IProgressController> const& target, double weight)
        : m_target(&target), m_weight(weight)
    {
    }

    void Notify(NotifyEvent) override {}

    void SetMaximum(long long maximum) override
    {
        m_scale.store(maximum > 0 ? m_weight / static_cast<double>(maximum) : 0.0);
    }

    // Absolute positions are ignored; only increments move the target.
    void SetProgress(long long) override {}

    // With weight 50 and maximum 200 the scale is 0.25: a step of 10 adds 2.5, of which 2 are
    // forwarded and 0.5 stays.
    void IncProgress(long long step) override
    {
        const double add = static_cast<double>(step) * m_scale.load();
        double accumulated = m_accumulated.load();
        double whole = 0.0;
        double rest = 0.0;
        bool forward = false;
        // Take the whole units out of the accumulator in one atomic update, so that threads
        // reporting at once never forward the same unit twice.
        do
        {
            rest = accumulated + add;
            whole = 0.0;
            forward = rest > 1.0;
            if (forward)
            {
                whole = static_cast<double>(static_cast<std::int32_t>(rest));
                rest -= whole;
            }
        } while (!m_accumulated.compare_exchange_weak(accumulated, rest));
        if (forward && *m_target)
            (*m_target)->IncProgress(static_cast<long long>(whole));
    }

    bool CheckForStop() const override { return *m_target && (*m_target)->CheckForStop(); }


private:
    boost::intrusive_ptr<Core::IProgressController> const* m_target;
    std::atomic<double> m_accumulated{0.0};
    const double m_weight;
    std::atomic<double> m_scale{1.0};
};
}

boost::intrusive_ptr<Core::IProgressController>
CreateForwardingProgressController(boost::intrusive_ptr<Core::IProgressController> const& target, double weight)
{
    return boost::intrusive_ptr<Core::IProgressController>(new ProgressController(target, weight));
}
}
