/*
 * Ties an enter and an exit function to the lifetime of an object. Enter runs at most once, at
 * construction or through ScopeEnter. Exit runs on destruction or when another object is moved in,
 * whether or not enter has run.
 */
#include "Korvel/Core/ScopedFunctionCall.h"

#include <glog/logging.h>

#include <exception>
#include <utility>

namespace Korvel::Core
{
ScopedFunctionCall::ScopedFunctionCall() noexcept = default;

ScopedFunctionCall::ScopedFunctionCall(Function exit)
    : m_exit(std::move(exit))
{
}

ScopedFunctionCall::ScopedFunctionCall(Function enter, Function exit, bool enterNow)
    : m_enter(std::move(enter))
    , m_exit(std::move(exit))
{
    // If enter throws here, the object was never constructed, so its destructor and the exit
    // function do not run.
    if (enterNow)
        ScopeEnter();
}

ScopedFunctionCall::ScopedFunctionCall(ScopedFunctionCall&& other) noexcept
    : m_enter(std::move(other.m_enter))
    , m_exit(std::move(other.m_exit))
    , m_entered(other.m_entered)
{
    // Emptied so that the destructor of other finds no exit function to run again.
    other.m_enter = nullptr;
    other.m_exit = nullptr;
}

ScopedFunctionCall& ScopedFunctionCall::operator=(ScopedFunctionCall&& other) noexcept
{
    if (this == &other)
        return *this;
    // The exit function held so far must run before it is overwritten.
    RunExit();
    m_enter = std::move(other.m_enter);
    m_exit = std::move(other.m_exit);
    m_entered = other.m_entered;
    other.m_enter = nullptr;
    other.m_exit = nullptr;
    return *this;
}

ScopedFunctionCall::~ScopedFunctionCall()
{
    RunExit();
}

void ScopedFunctionCall::ScopeEnter()
{
    if (m_entered)
        return;
    // Set before the call, so a nested ScopeEnter does not run enter again.
    m_entered = true;
    if (m_enter)
        m_enter();
}

bool ScopedFunctionCall::IsEntered() const noexcept
{
    return m_entered;
}

void ScopedFunctionCall::RunExit() noexcept
{
    // Taken out of the member first, so exit runs at most once.
    Function exit = std::move(m_exit);
    m_exit = nullptr;
    if (!exit)
        return;
    try
    {
        exit();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "exit function failed: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "exit function failed with an unknown exception";
    }
}
}
