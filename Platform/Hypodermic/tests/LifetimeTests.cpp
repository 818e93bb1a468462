#include "TestComponents.h"

#include <Hypodermic/Hypodermic.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

using namespace HypodermicTesting;

using Builder = Hypodermic::ContainerBuilder;

namespace
{
struct LifetimeCase
{
    const char* name;
    std::function<void(Hypodermic::ContainerBuilder&)> registerGreeter;
    bool heldByContainer; // one object per container, kept until the container dies
};

std::shared_ptr<IGreeter> MakeGreeter(Hypodermic::ComponentContext&)
{
    return std::make_shared<Greeter>();
}

const LifetimeCase kLifetimeCases[] = {
    {"TypePerResolution", [](Builder& builder) { builder.registerType<Greeter>().as<IGreeter>(); }, false},
    {"FactoryPerResolution", [](Builder& builder) { builder.registerInstanceFactory(&MakeGreeter); }, false},
    {"TypeSingleInstance",
     [](Builder& builder) { builder.registerType<Greeter>().as<IGreeter>().singleInstance(); }, true},
    {"FactorySingleInstance", [](Builder& builder) { builder.registerInstanceFactory(&MakeGreeter).singleInstance(); }, true},
    {"GivenInstance",
     [](Builder& builder) { builder.registerInstance(std::make_shared<Greeter>()).as<IGreeter>(); }, true},
};

void PrintTo(const LifetimeCase& lifetimeCase, std::ostream* out)
{
    *out << lifetimeCase.name;
}

class LifetimeTest : public testing::TestWithParam<LifetimeCase>
{
protected:
    void SetUp() override { Greeter::constructed = 0; }
};

TEST_P(LifetimeTest, ReusesOnlyWhatTheContainerHolds)
{
    auto container = [] {
        Builder builder; // the builder holds its registrations too, so it goes first
        GetParam().registerGreeter(builder);
        return builder.build();
    }();

    auto first = container->resolve<IGreeter>();
    auto second = container->resolve<IGreeter>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first == second, GetParam().heldByContainer);
    EXPECT_EQ(Greeter::constructed, GetParam().heldByContainer ? 1 : 2);

    const std::weak_ptr<IGreeter> watched = first;
    first.reset();
    second.reset();
    EXPECT_EQ(!watched.expired(), GetParam().heldByContainer) << "while the container lives";

    container.reset();
    EXPECT_TRUE(watched.expired()) << "after the container died";
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, LifetimeTest, testing::ValuesIn(kLifetimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstance, OneObjectServesEveryExposedType)
{
    Greeter::constructed = 0;
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Greeter>().as<IGreeter>().as<IFarewell>().asSelf().singleInstance();
    auto container = builder.build();

    auto asGreeter = container->resolve<IGreeter>();
    auto asFarewell = container->resolve<IFarewell>();
    auto asSelf = container->resolve<Greeter>();
    EXPECT_EQ(asGreeter.get(), static_cast<IGreeter*>(asSelf.get()));
    EXPECT_EQ(asFarewell.get(), static_cast<IFarewell*>(asSelf.get()));
    EXPECT_EQ(asFarewell->Leave(), "bye");
    EXPECT_EQ(Greeter::constructed, 1);
}

TEST(SingleInstance, EachContainerHasItsOwn)
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Greeter>().singleInstance();
    EXPECT_NE(builder.build()->resolve<Greeter>(), builder.build()->resolve<Greeter>());
}

TEST(SingleInstance, IsCreatedOnceUnderConcurrentResolution)
{
    Greeter::constructed = 0;
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Greeter>().as<IGreeter>().singleInstance();
    auto container = builder.build();

    std::vector<std::shared_ptr<IGreeter>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&container, &result] { result = container->resolve<IGreeter>(); });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(Greeter::constructed, 1);
    for (const auto& result : results)
        EXPECT_EQ(result, results.front());
}

TEST(SingleInstance, DiesInReverseOrderOfCreation)
{
    static std::vector<int> destroyed;
    destroyed.clear();
    struct First
    {
        ~First() { destroyed.push_back(1); }
    };
    struct Second
    {
        ~Second() { destroyed.push_back(2); }
    };
    Hypodermic::ContainerBuilder builder;
    builder.registerType<Second>().singleInstance();
    builder.registerType<First>().singleInstance();
    auto container = builder.build();
    container->resolve<First>();
    container->resolve<Second>();

    container.reset();
    EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
}

struct ActivationCase
{
    const char* name;
    bool singleInstance;
    int expectedActivations; // after three resolutions
};

void PrintTo(const ActivationCase& activationCase, std::ostream* out)
{
    *out << activationCase.name;
}

class OnActivatedTest : public testing::TestWithParam<ActivationCase>
{
};

TEST_P(OnActivatedTest, RunsOnceForEachNewObjectBeforeItIsHandedOut)
{
    std::vector<const Greeter*> activated;
    Hypodermic::ContainerBuilder builder;
    auto registration = builder.registerType<Greeter>().as<IGreeter>().onActivated(
        [&activated](Hypodermic::ComponentContext& context, const std::shared_ptr<Greeter>& greeter) {
            EXPECT_TRUE(context.resolve<Hypodermic::Container>());
            activated.push_back(greeter.get());
        });
    if (GetParam().singleInstance)
        registration.singleInstance();
    auto container = builder.build();

    for (int i = 0; i < 3; ++i)
    {
        auto greeter = container->resolve<IGreeter>();
        ASSERT_FALSE(activated.empty());
        EXPECT_EQ(static_cast<const IGreeter*>(activated.back()), greeter.get());
    }
    EXPECT_EQ(static_cast<int>(activated.size()), GetParam().expectedActivations);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, OnActivatedTest,
                         testing::Values(ActivationCase{"PerResolution", false, 3}, ActivationCase{"SingleInstance", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnActivated, IsSkippedForANullFactoryResult)
{
    int activations = 0;
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory([](Hypodermic::ComponentContext&) { return std::shared_ptr<IGreeter>(); })
        .onActivated([&activations](Hypodermic::ComponentContext&, const std::shared_ptr<IGreeter>&) { ++activations; });
    EXPECT_FALSE(builder.build()->resolve<IGreeter>());
    EXPECT_EQ(activations, 0);
}
}
