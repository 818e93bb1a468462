#pragma once

// Base of the program's exceptions, the error-info tags they carry and the call-stack helpers.
//
// Typical throw:
//   boost::throw_exception(Korvel::AddStack(SomeException() << Korvel::TagDescription("text")),
//                          BOOST_CURRENT_LOCATION);
//   boost::throw_exception(Korvel::AddStack(std::logic_error("text")), BOOST_CURRENT_LOCATION);

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

namespace Korvel
{

using TagDescription = boost::error_info<struct TagDescriptionTag, std::string>;
using TagCallStack = boost::error_info<struct TagCallStackTag, std::string>;
using TagFilename = boost::error_info<struct TagFilenameTag, std::string>;

class Exception : public virtual boost::exception, public virtual std::exception
{
public:
    Exception() = default;
    // Sets TagDescription.
    explicit Exception(const std::string& description);

    // The TagDescription text when set, otherwise the exception's class name.
    const char* what() const noexcept override;
};

// Text of the calling thread's stack, one frame per line, innermost first.
std::string GetCallStack();

// Exceptions with boost::exception as a base: attaches TagCallStack and returns the same object,
// so the call can stand inside a throw expression.
template <class E>
std::enable_if_t<std::is_base_of_v<boost::exception, E>, const E&> AddStack(const E& e)
{
    e << TagCallStack(GetCallStack());
    return e;
}

// Standard exceptions that take a message (std::logic_error, std::runtime_error and their
// descendants): a new exception of the same type whose message is the old one, "\n" and the stack.
template <class E>
std::enable_if_t<!std::is_base_of_v<boost::exception, E> && std::is_base_of_v<std::exception, E>
                     && std::is_constructible_v<E, std::string>,
                 E>
AddStack(const E& e)
{
    return E(std::string(e.what()) + "\n" + GetCallStack());
}

// Other standard exceptions (std::bad_alloc, ...): the same exception extended by
// boost::exception, carrying TagCallStack.
template <class E>
auto AddStack(const E& e)
    -> std::enable_if_t<!std::is_base_of_v<boost::exception, E> && std::is_base_of_v<std::exception, E>
                            && !std::is_constructible_v<E, std::string>,
                        decltype(boost::enable_error_info(e))>
{
    auto extended = boost::enable_error_info(e);
    extended << TagCallStack(GetCallStack());
    return extended;
}

// The TagDescription text of an exception, or an empty text when it carries none.
std::string GetDescription(const boost::exception& e);

} // namespace Korvel
