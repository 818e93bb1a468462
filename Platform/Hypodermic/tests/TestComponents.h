#pragma once

#include <memory>
#include <string>

namespace HypodermicTesting
{
struct IGreeter
{
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

struct IFarewell
{
    virtual ~IFarewell() = default;
    virtual std::string Leave() const = 0;
};

// Counts how many objects were made, so tests can tell reuse from re-creation.
struct Greeter : IGreeter, IFarewell
{
    static inline int constructed = 0;
    Greeter() { ++constructed; }
    std::string Greet() const override { return "hello"; }
    std::string Leave() const override { return "bye"; }
};

template <int Tag>
struct TaggedGreeter : IGreeter
{
    std::string Greet() const override { return "greeter " + std::to_string(Tag); }
};

// Needs an IGreeter from the container.
struct Host
{
    explicit Host(std::shared_ptr<IGreeter> const& greeter)
        : greeter(greeter)
    {
    }
    std::shared_ptr<IGreeter> greeter;
};
}
