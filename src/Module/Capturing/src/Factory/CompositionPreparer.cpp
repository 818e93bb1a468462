/*
 * Activates preparers in the order they were added and rolls back when one refuses.
 */
#include "Korvel/Rv/Module/Capturing/CompositionPreparer.h"

namespace Korvel::Rv::Module::Capturing
{
CompositionPreparer::CompositionPreparer() = default;
CompositionPreparer::~CompositionPreparer() = default;

void CompositionPreparer::Add(const std::shared_ptr<IPreparer>& preparer)
{
    m_preparers.push_back(preparer);
}

bool CompositionPreparer::Activate()
{
    for (const auto& preparer : m_preparers)
    {
        if (!preparer->Activate())
        {
            // Covers the whole chain, including the preparer that refused and those not reached,
            // so Deactivate must be harmless without a prior activation.
            Deactivate();
            return false;
        }
    }
    return true;
}

bool CompositionPreparer::Deactivate()
{
    bool all = true;
    // The call stands left of && so that one failure does not skip the remaining preparers.
    for (const auto& preparer : m_preparers)
        all = preparer->Deactivate() && all;
    return all;
}
}
