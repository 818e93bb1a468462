/*
 * Runs a list of positioning strategies as if it were one. Every update calls them in the order
 * they were added, so a later strategy can override positions set by an earlier one.
 */
#include "AreaSelector/CompositePositioningStrategy.h"

namespace Korvel::Rv::Service::AreaSelector
{
CompositePositioningStrategy::CompositePositioningStrategy(Strategies strategies)
    : m_strategies(std::move(strategies))
{
}

void CompositePositioningStrategy::AddStrategy(const std::shared_ptr<IPositioningStrategy>& strategy)
{
    // Null and duplicate entries are accepted: UpdatePositions skips the nulls and runs a
    // duplicate once per entry.
    m_strategies.push_back(strategy);
}

void CompositePositioningStrategy::AddStrategies(const Strategies& strategies)
{
    m_strategies.insert(m_strategies.end(), strategies.begin(), strategies.end());
}

void CompositePositioningStrategy::RemoveStrategy(const std::shared_ptr<IPositioningStrategy>& strategy)
{
    // Compares by address, so every entry for the same object goes, duplicates included.
    m_strategies.remove_if([&](const auto& entry) { return entry.get() == strategy.get(); });
}

void CompositePositioningStrategy::RemoveStrategies(const Strategies& strategies)
{
    for (const auto& strategy : strategies)
        RemoveStrategy(strategy);
}

CompositePositioningStrategy::Strategies CompositePositioningStrategy::GetStrategies() const
{
    return m_strategies;
}

void CompositePositioningStrategy::UpdatePositions(const Context& context)
{
    // A copy: a strategy may change the list while it runs.
    const Strategies strategies = m_strategies;
    for (const auto& strategy : strategies)
        if (strategy)
            strategy->UpdatePositions(context);
}
}
