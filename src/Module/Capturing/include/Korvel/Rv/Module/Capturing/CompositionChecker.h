#pragma once

#include "Korvel/Rv/Module/Capturing/IChecker.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Module::Capturing
{
// Checkers asked in the order they were added; the first refusal ends the round.
class CompositionChecker : public IChecker
{
public:
    CompositionChecker();
    ~CompositionChecker() override;

    void Add(const std::shared_ptr<IChecker>& checker);
    // False at the first checker that refuses, without asking the ones after it; true when
    // every checker agrees (also with none).
    bool Check() override;

private:
    std::list<std::shared_ptr<IChecker>> m_checkers;
};
}
