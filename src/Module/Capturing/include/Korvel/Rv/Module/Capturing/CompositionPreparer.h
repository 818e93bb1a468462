#pragma once

#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Module::Capturing
{
// Preparers run in the order they were added; a failed preparation is undone as a whole.
class CompositionPreparer : public IPreparer
{
public:
    CompositionPreparer();
    ~CompositionPreparer() override;

    void Add(const std::shared_ptr<IPreparer>& preparer);
    // Activates each preparer in turn; at the first failure deactivates every preparer of the
    // list (also those not activated yet) and answers false.
    bool Activate() override;
    // Deactivates every preparer, whatever each answers; true only when all succeeded.
    bool Deactivate() override;

private:
    std::list<std::shared_ptr<IPreparer>> m_preparers;
};
}
