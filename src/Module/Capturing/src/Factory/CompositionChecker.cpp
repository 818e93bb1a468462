/*
 * Runs its checkers in the order they were added and stops at the first refusal, so later ones ask
 * nothing; an empty chain passes.
 */
#include "Korvel/Rv/Module/Capturing/CompositionChecker.h"

namespace Korvel::Rv::Module::Capturing
{
CompositionChecker::CompositionChecker() = default;
CompositionChecker::~CompositionChecker() = default;

void CompositionChecker::Add(const std::shared_ptr<IChecker>& checker)
{
    m_checkers.push_back(checker);
}

bool CompositionChecker::Check()
{
    for (const auto& checker : m_checkers)
    {
        if (!checker->Check())
            return false;
    }
    return true;
}
}
