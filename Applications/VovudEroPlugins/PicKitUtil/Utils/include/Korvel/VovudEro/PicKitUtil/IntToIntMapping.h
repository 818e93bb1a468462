#pragma once

#include <vector>

namespace Korvel::VovudEro
{
// A precomputed mapping between two integer ranges (either may fall), in both directions.
// Values outside a range are clamped to its ends. Lookups are constant-time: the panels convert
// on every slider move.
class IntToIntMapping
{
public:
    IntToIntMapping(int inputStart, int inputEnd, int outputStart, int outputEnd);

    int GetForward(int input) const;
    int GetBackward(int output) const;

private:
    std::vector<int> m_forward;
    std::vector<int> m_backward;
    int m_inputStart;
    int m_outputStart;
    int m_inputDirection;
    int m_outputDirection;
};
}
