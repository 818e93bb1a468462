#pragma once

#include "Hypodermic/detail/Registration.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>

namespace Hypodermic
{
class ComponentContext;

namespace detail
{
// Constructors with up to this many std::shared_ptr parameters are autowired.
inline constexpr std::size_t maxAutowiredArity = 30;

template <class Dependency>
std::shared_ptr<Dependency> resolveDependency(ComponentContext& context, const DependencyOverrides* overrides,
                                              const std::type_info& dependent); // in ComponentContext.h

// Stands for one constructor argument while a type is being autowired: it converts to any
// std::shared_ptr<X> by resolving X from the context. It never converts to a pointer of the
// type being built, so it cannot pick copy or move constructors nor recurse into itself.
template <class Owner>
class AutowiredArgument
{
public:
    AutowiredArgument(ComponentContext& context, const DependencyOverrides* overrides)
        : m_context(context)
        , m_overrides(overrides)
    {
    }

    template <class Dependency,
              class = std::enable_if_t<!std::is_same<std::remove_cv_t<Dependency>, Owner>::value>>
    operator std::shared_ptr<Dependency>() const; // defined in ComponentContext.h

private:
    ComponentContext& m_context;
    const DependencyOverrides* m_overrides;
};

template <std::size_t, class T>
struct Repeat
{
    using Type = T;
};

template <class T, class Indices, class = void>
struct IsBraceConstructibleFromArguments : std::false_type
{
};

template <class T, std::size_t... I>
struct IsBraceConstructibleFromArguments<
    T, std::index_sequence<I...>,
    std::void_t<decltype(T{std::declval<typename Repeat<I, AutowiredArgument<T>&>::Type>()...})>>
    : std::true_type
{
};

// The greatest count of arguments, from N down to 0, with which T can be built; -1 if none.
// Trying the greatest first means a constructor with defaulted trailing shared pointers gets
// them resolved too, and a default constructor is used only when nothing longer fits.
template <class T, std::size_t N>
struct GreatestAutowiredArity
    : std::conditional_t<IsBraceConstructibleFromArguments<T, std::make_index_sequence<N>>::value,
                         std::integral_constant<int, static_cast<int>(N)>,
                         GreatestAutowiredArity<T, N - 1>>
{
};

template <class T>
struct GreatestAutowiredArity<T, 0>
    : std::integral_constant<int, IsBraceConstructibleFromArguments<T, std::index_sequence<>>::value ? 0 : -1>
{
};

// How many arguments the container passes when it autowires T, or -1 when T cannot be
// autowired (not a class, abstract, or no public constructor that takes only shared pointers).
// Aggregates are only value-initialised: their members are not autowired.
template <class T>
constexpr int autowiredArity()
{
    if constexpr (!std::is_class<T>::value || std::is_abstract<T>::value)
        return -1;
    else if constexpr (std::is_aggregate<T>::value)
        return IsBraceConstructibleFromArguments<T, std::index_sequence<>>::value ? 0 : -1;
    else
        return GreatestAutowiredArity<T, maxAutowiredArity>::value;
}

template <class T>
inline constexpr bool isAutowireable = autowiredArity<T>() >= 0;

// Builds T with every argument resolved; braces make the arguments resolve left to right.
template <class T, std::size_t... I>
std::shared_ptr<T> constructAutowired(ComponentContext& context, const DependencyOverrides* overrides,
                                      std::index_sequence<I...>)
{
    AutowiredArgument<T> argument(context, overrides);
    static_cast<void>(argument);
    return std::shared_ptr<T>(new T{(static_cast<void>(I), argument)...});
}

template <class T>
std::shared_ptr<T> autowire(ComponentContext& context, const DependencyOverrides* overrides)
{
    static_assert(isAutowireable<T>,
                  "the type needs a public constructor whose parameters are all std::shared_ptr");
    return constructAutowired<T>(context, overrides, std::make_index_sequence<autowiredArity<T>()>{});
}

// The activator of a registered type: a plain function, so that every registration shares
// one instantiation of the std::function that holds it.
template <class T>
Instance activateAutowired(ComponentContext& context, const DependencyOverrides& overrides)
{
    return autowire<T>(context, &overrides);
}
}
}
