#pragma once

#include "AreaSelector/Strategies.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Service::AreaSelector
{
// Runs several positioning strategies in order. Null entries are skipped.
class CompositePositioningStrategy : public IPositioningStrategy
{
public:
    using Strategies = std::list<std::shared_ptr<IPositioningStrategy>>;

    CompositePositioningStrategy() = default;
    explicit CompositePositioningStrategy(Strategies strategies);

    void AddStrategy(const std::shared_ptr<IPositioningStrategy>& strategy);
    void AddStrategies(const Strategies& strategies);
    // Removes every entry pointing to the same object.
    void RemoveStrategy(const std::shared_ptr<IPositioningStrategy>& strategy);
    void RemoveStrategies(const Strategies& strategies);
    Strategies GetStrategies() const;

    void UpdatePositions(const Context& context) override;

private:
    Strategies m_strategies;
};
}
