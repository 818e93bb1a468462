/*
 * Wires a real module runner to fake modules for tests. Build registers the chosen fakes, the
 * handlers and any extras in one container builder, builds the container and configures the runner
 * from it. Taken and Take then reach the fakes through the runner, so Build has to come first:
 * until then the runner pointer is null.
 */
#pragma once

#include "FakeModules.h"

#include "ModuleRunner/ModuleRunner.h"
#include "ModuleRunner/RegisterModuleIoC.h"

#include <Hypodermic/Container.h>
#include <Hypodermic/ContainerBuilder.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace ModuleRunnerTesting
{
// A new kind needs an entry in ALL_KINDS and its own check in Build, or no fake is registered for
// it.
enum class Kind
{
    Common,
    Launcher,
    Capturing,
    Editing,
    Screenshoting,
    Scrolling
};

inline const std::set<Kind> ALL_KINDS = {Kind::Common,  Kind::Launcher,      Kind::Capturing,
                                         Kind::Editing, Kind::Screenshoting, Kind::Scrolling};

// A runner configured from a container with the fakes of the chosen module kinds, the real
// handlers and whatever `extra` registers.
class RunnerFixture : public ::testing::Test
{
protected:
    void Build(const std::set<Kind>& kinds = ALL_KINDS,
               const std::function<void(Hypodermic::ContainerBuilder&)>& extra = nullptr)
    {
        Hypodermic::ContainerBuilder builder;
        // Reads prepareModule when it runs, not here, and skips an empty hook, because calling an
        // empty std::function throws.
        auto prepare = [this](auto& module) {
            if (prepareModule)
                prepareModule(module);
        };
        if (kinds.count(Kind::Common))
            RegisterFake<M::Common::IModule, FakeCommon>(builder, journal, prepare);
        if (kinds.count(Kind::Launcher))
            RegisterFake<M::Launcher::IModule, FakeLauncher>(builder, journal, prepare);
        if (kinds.count(Kind::Capturing))
            RegisterFake<M::Capturing::IModule, FakeCapturing>(builder, journal, prepare);
        if (kinds.count(Kind::Editing))
            RegisterFake<M::Editing::IModule, FakeEditing>(builder, journal, prepare);
        if (kinds.count(Kind::Screenshoting))
            RegisterFake<M::Screenshoting::IModule, FakeScreenshoting>(builder, journal, prepare);
        if (kinds.count(Kind::Scrolling))
            RegisterFake<M::Scrolling::IModule, FakeScrolling>(builder, journal, prepare);
        Korvel::Rv::RegisterHandlers(builder);
        // Last chance to register something before the container is built.
        if (extra)
            extra(builder);
        container = builder.build();
        runner = std::make_unique<Korvel::Rv::ModuleRunner>();
        runner->Configure(container);
    }

    // The taken module of interface I, or null; takes nothing.
    template <class I, class Fake = FakeModuleCore>
    Fake* Taken()
    {
        for (M::IModule* module : runner->GetModules())
        {
            if (dynamic_cast<I*>(module))
                return dynamic_cast<Fake*>(module);
        }
        return nullptr;
    }

    // The module of interface I, taken now if need be.
    template <class I, class Fake = FakeModuleCore>
    Fake* Take()
    {
        return dynamic_cast<Fake*>(runner->GetModule<I>());
    }

    // Declared before the container and the runner, so it is destroyed after both.
    Journal journal;
    std::function<void(FakeModuleCore&)> prepareModule;
    std::shared_ptr<Hypodermic::Container> container;
    std::unique_ptr<Korvel::Rv::ModuleRunner> runner;
};
}
