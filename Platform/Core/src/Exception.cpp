/*
 * Implements the base exception, whose description is stored as attached boost error info, along
 * with helpers for reading it and capturing the call stack.
 */
#include <Korvel/Exception.h>

#include <map>
#include <mutex>
#include <typeindex>
#include <typeinfo>

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>

namespace Korvel
{
namespace
{

// Demangled class names live for the whole process, so what() can hand out their text.
const char* StableClassName(const std::type_info& type)
{
    static std::mutex mutex;
    // Map entries do not move when others are added, so returned pointers stay valid; the mutex
    // covers threads asking at the same time.
    static std::map<std::type_index, std::string> names;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = names.find(type);
    if (found == names.end())
    {
        found = names.emplace(type, boost::core::demangle(type.name())).first;
    }
    return found->second.c_str();
}

} // namespace

Exception::Exception(const std::string& description)
{
    *this << TagDescription(description);
}

const char* Exception::what() const noexcept
{
    // Looking up a class name can allocate and throw, which would terminate the program in a
    // noexcept function.
    try
    {
        if (const std::string* description = boost::get_error_info<TagDescription>(*this))
        {
            return description->c_str();
        }
        // Names the dynamic type, so a derived exception without a description reports its own
        // class.
        return StableClassName(typeid(*this));
    }
    catch (...)
    {
        return "Korvel::Exception";
    }
}

std::string GetCallStack()
{
    // Frame 0 is this function.
    return boost::stacktrace::to_string(boost::stacktrace::stacktrace(1, static_cast<std::size_t>(-1)));
}

std::string GetDescription(const boost::exception& e)
{
    if (const std::string* description = boost::get_error_info<TagDescription>(e))
    {
        return *description;
    }
    // Unlike what(), this does not fall back to the class name.
    return std::string();
}

} // namespace Korvel
