#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Hypodermic
{
class ComponentContext;

namespace detail
{
// An object made or given by a registration, pointing at its implementation type.
using Instance = std::shared_ptr<void>;

// Turns an instance of a registration into a pointer to one of the types it is exposed as.
using InstanceCaster = Instance (*)(const Instance&);

template <class Implementation, class Exposed>
Instance castInstance(const Instance& instance)
{
    std::shared_ptr<Exposed> exposed = std::static_pointer_cast<Implementation>(instance);
    return exposed;
}

// One type (and optional name) under which a registration can be resolved.
struct Exposure
{
    std::type_index type;
    bool isNamed;
    std::string name;
    InstanceCaster cast;
};

// A constructor parameter of type std::shared_ptr<dependency> that one registration fills with
// its own provider instead of resolving it; the provider returns a pointer to the dependency type.
struct DependencyOverride
{
    std::type_index dependency;
    std::function<Instance(ComponentContext&)> provide;
};

using DependencyOverrides = std::vector<DependencyOverride>;

using Activator = std::function<Instance(ComponentContext&, const DependencyOverrides&)>;
using ActivationHandler = std::function<void(ComponentContext&, const Instance&)>;

// Everything one registration of the builder says. Copied into each container that is built.
struct Registration
{
    const std::type_info* implementationType;
    Activator activate;
    std::vector<Exposure> exposures;
    Exposure selfExposure; // used when no other exposure was given
    std::vector<ActivationHandler> activationHandlers;
    DependencyOverrides dependencyOverrides;
    bool isSingleInstance = false;
    bool isUseIfNone = false;
};
}
}
