/*
 * Maps one integer range onto another and back through two tables filled once in the constructor.
 * Each table holds one entry per step of its own range, so a lookup is an offset from the range's
 * start, clamped to the ends. Either range may run downwards.
 */
#include <Korvel/VovudEro/PicKitUtil/IntToIntMapping.h>

#include <boost/throw_exception.hpp>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Korvel::VovudEro
{
namespace
{
// Equal ends count as downwards, which is harmless: the table then has one entry and every lookup
// clamps to it.
int Direction(int start, int end)
{
    return end > start ? 1 : -1;
}

// The steps from start to end, in 64 bits: a range across the whole int spans more than an int.
std::int64_t Span(int start, int end)
{
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(end) - start);
    // Checked before the tables are allocated, since each takes span + 1 entries.
    if (span > IntToIntMapping::MaxSpan)
        boost::throw_exception(std::invalid_argument("A mapping range spans " + std::to_string(span) +
                                                     " steps, more than " + std::to_string(IntToIntMapping::MaxSpan)),
                               BOOST_CURRENT_LOCATION);
    return span;
}

int Lookup(const std::vector<int>& table, int value, int start, int direction)
{
    // Multiplying by the direction makes offsets inside the range non-negative for descending
    // ranges too: in 10..0 the value 7 has offset 3.
    const std::int64_t offset = (static_cast<std::int64_t>(value) - start) * direction;
    if (offset < 0)
        return table.front();
    if (offset >= static_cast<std::int64_t>(table.size()))
        return table.back();
    return table[static_cast<std::size_t>(offset)];
}
}

IntToIntMapping::IntToIntMapping(int inputStart, int inputEnd, int outputStart, int outputEnd)
    : m_inputStart(inputStart)
    , m_outputStart(outputStart)
    , m_inputDirection(Direction(inputStart, inputEnd))
    , m_outputDirection(Direction(outputStart, outputEnd))
{
    const std::int64_t inputSpan = Span(inputStart, inputEnd);
    const std::int64_t outputSpan = Span(outputStart, outputEnd);
    // The longer range drives the construction so that every offset of the shorter one gets an
    // entry; with equal spans the output range counts as the longer one.
    const bool inputIsLong = inputSpan > outputSpan;
    const std::int64_t longSpan = inputIsLong ? inputSpan : outputSpan;
    const std::int64_t shortSpan = inputIsLong ? outputSpan : inputSpan;
    const int longStart = inputIsLong ? inputStart : outputStart;
    const int longEnd = inputIsLong ? inputEnd : outputEnd;
    const int shortStart = inputIsLong ? outputStart : inputStart;
    const int shortEnd = inputIsLong ? outputEnd : inputEnd;
    const int longDirection = inputIsLong ? m_inputDirection : m_outputDirection;

    std::vector<int> longTable(static_cast<std::size_t>(longSpan) + 1, 0);
    std::vector<int> shortTable(static_cast<std::size_t>(shortSpan) + 1, 0);
    const std::int64_t shortDelta = static_cast<std::int64_t>(shortEnd) - shortStart;
    // Inputs 0..4 and outputs 0..2 give q = 0, 1, 1 for i = 1, 2, 3. Later steps overwrite earlier
    // ones in the short table, so the result is forward {0, 0, 1, 1, 2} and backward {0, 3, 4}.
    // With a span of 0 on both sides the loop, and its division, never runs.
    for (std::int64_t i = 1; i < longSpan; ++i)
    {
        const std::int64_t q = i * shortDelta / longSpan;
        longTable[static_cast<std::size_t>(i)] = static_cast<int>(shortStart + q);
        // q is negative when the short range descends, hence the absolute value as index.
        shortTable[static_cast<std::size_t>(std::llabs(q))] = static_cast<int>(longStart + i * longDirection);
    }
    // The ends are set last so that start maps to start and end to end, whatever the loop wrote
    // there. A short range of one value has a single entry, which keeps longEnd.
    longTable.front() = shortStart;
    longTable.back() = shortEnd;
    shortTable.front() = longStart;
    shortTable.back() = longEnd;

    m_forward = inputIsLong ? std::move(longTable) : std::move(shortTable);
    m_backward = inputIsLong ? std::move(shortTable) : std::move(longTable);
}

int IntToIntMapping::GetForward(int input) const
{
    return Lookup(m_forward, input, m_inputStart, m_inputDirection);
}

int IntToIntMapping::GetBackward(int output) const
{
    return Lookup(m_backward, output, m_outputStart, m_outputDirection);
}
}
