#pragma once

namespace Korvel::Proc
{
// Maps a position inside a span to a progress fraction.
class TimeToProgress
{
public:
    using Function = double (*)(const long long& value, const long long& start, const long long& end);

    // (value - start) / (end - start), each difference as double; 0.0 for an empty span.
    static double Linear(const long long& value, const long long& start, const long long& end)
    {
        if (end == start)
            return 0.0;
        return static_cast<double>(value - start) / static_cast<double>(end - start);
    }

    TimeToProgress(Function function = &Linear) : m_function(function ? function : &Linear) {}

    double operator()(const long long& value, const long long& start, const long long& end) const
    {
        return m_function(value, start, end);
    }

private:
    Function m_function;
};
}
