#pragma once

#include <utility>

namespace Korvel::Core
{
namespace Detail
{
template <class T>
struct NonDeduced
{
    using Type = T;
};
}

// Gives a variable a new value for the life of the guard and restores the previous value
// when the guard is destroyed:
//
//     Korvel::Core::ValueGuard guard(m_closeFunction, [&loop] { loop.quit(); });
template <class T>
class ValueGuard
{
public:
    ValueGuard(T& variable, typename Detail::NonDeduced<T>::Type value)
        : m_variable(variable)
        , m_previous(std::move(variable))
    {
        m_variable = std::move(value);
    }

    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;

    ~ValueGuard() { m_variable = std::move(m_previous); }

    const T& Previous() const noexcept { return m_previous; }

private:
    T& m_variable;
    T m_previous;
};
}
