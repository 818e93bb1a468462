#pragma once

#include <cstdint>
#include <vector>

namespace Korvel::VovudEro
{
// A precomputed mapping between two integer ranges (either may fall), in both directions.
// Values outside a range are clamped to its ends. Lookups are constant-time: the panels convert
// on every slider move.
class IntToIntMapping
{
public:
    // The longest span either range may have: each table holds one entry per step of the longer.
    static constexpr std::int64_t MaxSpan = std::int64_t{1} << 24;

    // Throws std::invalid_argument when a range spans more than MaxSpan steps.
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
