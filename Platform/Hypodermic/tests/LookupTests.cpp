/*
 * Checks which registrations a built Hypodermic container uses for a type. Most tests fill a
 * builder, build a container and compare greetings, since the tag in a TaggedGreeter's greeting
 * tells which registration answered. Together they fix the rules: resolve takes the last ordinary
 * registration, resolveAll gives the ordinary ones in registration order, a useIfNone registration
 * counts only when there is no ordinary one, and named registrations are kept apart. The
 * AddRegistrations tests apply the same rules to builders merged into one another.
 */
#include "TestComponents.h"

#include <Hypodermic/Hypodermic.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace HypodermicTesting;
using Builder = Hypodermic::ContainerBuilder;

namespace
{
// Keeps the order of the resolved objects, so one vector comparison checks both which
// registrations took part and their order. Entries must not be null.
std::vector<std::string> Greetings(const std::vector<std::shared_ptr<IGreeter>>& greeters)
{
    std::vector<std::string> greetings;
    for (const auto& greeter : greeters)
        greetings.push_back(greeter->Greet());
    return greetings;
}

TEST(Lookup, LastOrdinaryRegistrationWins)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().as<IGreeter>();
    builder.registerType<TaggedGreeter<2>>().as<IGreeter>();
    EXPECT_EQ(builder.build()->resolve<IGreeter>()->Greet(), "greeter 2");
}

// The container has no int to pass to the constructor, so autowiring fails and resolve gives null
// instead of an object.
struct NotAutowireable
{
    explicit NotAutowireable(int) {}
};

TEST(Lookup, UnregisteredInterfaceIsNullAndUnregisteredClassIsAutowiredAnew)
{
    auto container = Builder().build();
    EXPECT_EQ(container->resolve<IGreeter>(), nullptr);
    EXPECT_EQ(container->resolve<NotAutowireable>(), nullptr);
    auto first = container->resolve<Greeter>();
    ASSERT_TRUE(first);
    // The first object is still held here, so the second cannot reuse its address; different
    // pointers prove two objects.
    EXPECT_NE(first, container->resolve<Greeter>());
}

TEST(Lookup, TypesWithoutAsAreExposedUnderTheirOwnTypeOnly)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().singleInstance();
    auto container = builder.build();
    // TaggedGreeter<1> derives from IGreeter, but a base class is exposed only when as names it.
    EXPECT_EQ(container->resolve<IGreeter>(), nullptr);
    // An unregistered class would be autowired anew on each call, so equal pointers also show that
    // the singleInstance registration was found.
    EXPECT_EQ(container->resolve<TaggedGreeter<1>>(), container->resolve<TaggedGreeter<1>>());
}

struct UseIfNoneCase
{
    const char* name;
    bool standByFirst;
    bool withOrdinary;
    std::vector<std::string> expected; // resolveAll; resolve gives the last entry
};

void PrintTo(const UseIfNoneCase& useIfNoneCase, std::ostream* out)
{
    *out << useIfNoneCase.name;
}

class UseIfNoneTest : public testing::TestWithParam<UseIfNoneCase>
{
};

TEST_P(UseIfNoneTest, StandByIsUsedOnlyWithoutOrdinaryRegistration)
{
    Builder builder;
    // A lambda, so that the same stand-by can be registered before or after the ordinary ones; its
    // position must not matter.
    auto addStandBy = [&builder] { builder.registerType<TaggedGreeter<0>>().as<IGreeter>().singleInstance().useIfNone(); };
    if (GetParam().standByFirst)
        addStandBy();
    if (GetParam().withOrdinary)
    {
        builder.registerType<TaggedGreeter<1>>().as<IGreeter>();
        builder.registerType<TaggedGreeter<2>>().as<IGreeter>();
    }
    if (!GetParam().standByFirst)
        addStandBy();
    builder.registerType<TaggedGreeter<3>>().as<IGreeter>().useIfNone(); // a second stand-by is never used
    auto container = builder.build();

    // Relies on a non-empty expected list. With ordinary registrations 1 and 2 it is "greeter 2";
    // with the stand-by alone it is "greeter 0", although stand-by 3 was registered later.
    EXPECT_EQ(container->resolve<IGreeter>()->Greet(), GetParam().expected.back());
    EXPECT_EQ(Greetings(container->resolveAll<IGreeter>()), GetParam().expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, UseIfNoneTest,
    testing::Values(UseIfNoneCase{"StandByBeforeOrdinary", true, true, {"greeter 1", "greeter 2"}},
                    UseIfNoneCase{"StandByAfterOrdinary", false, true, {"greeter 1", "greeter 2"}},
                    UseIfNoneCase{"StandByAlone", true, false, {"greeter 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lookup, ResolveAllKeepsRegistrationOrderAndSkipsOtherTypes)
{
    Builder builder;
    builder.registerType<TaggedGreeter<3>>().as<IGreeter>();
    builder.registerType<Greeter>().as<IFarewell>();
    // Exposing the same interface twice still gives one entry in the resolveAll result.
    builder.registerType<TaggedGreeter<1>>().as<IGreeter>().as<IGreeter>().singleInstance();
    builder.registerType<TaggedGreeter<2>>().as<IGreeter>();
    builder.registerType<TaggedGreeter<4>>().named<IGreeter>("named");
    auto container = builder.build();

    EXPECT_EQ(Greetings(container->resolveAll<IGreeter>()),
              (std::vector<std::string>{"greeter 3", "greeter 1", "greeter 2"}));
    // Host is not registered, and resolveAll does not autowire: it gives an empty list.
    EXPECT_TRUE(container->resolveAll<Host>().empty());
}

TEST(Lookup, NamedRegistrationsAreReachedOnlyByName)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().named<IGreeter>("one");
    builder.registerType<TaggedGreeter<2>>().named<IGreeter>("two").singleInstance();
    builder.registerType<TaggedGreeter<3>>().named<IGreeter>("two");
    auto container = builder.build();

    EXPECT_EQ(container->resolveNamed<IGreeter>("one")->Greet(), "greeter 1");
    // Within one name the last registration wins too: 3 hides the single instance 2.
    EXPECT_EQ(container->resolveNamed<IGreeter>("two")->Greet(), "greeter 3");
    EXPECT_EQ(container->resolveNamed<IGreeter>("three"), nullptr);
    // The type is part of the key: "one" exists for IGreeter, not for IFarewell.
    EXPECT_EQ(container->resolveNamed<IFarewell>("one"), nullptr);
    EXPECT_EQ(container->resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(container->resolveAll<IGreeter>().empty());
}

TEST(AddRegistrations, AppendsCopiesInOrder)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().as<IGreeter>();
    {
        Builder other;
        other.registerType<TaggedGreeter<2>>().as<IGreeter>();
        auto late = other.registerType<TaggedGreeter<3>>();
        // At this moment registration 3 is not yet exposed as IGreeter, and the copy keeps that
        // state, so "greeter 3" is missing below. The other builder is destroyed before build, so
        // the copies must stand on their own.
        builder.addRegistrations(other);
        late.as<IGreeter>(); // changes after the merge stay in the other builder
    }
    builder.registerType<TaggedGreeter<4>>().as<IGreeter>().useIfNone();
    auto container = builder.build();

    EXPECT_EQ(Greetings(container->resolveAll<IGreeter>()), (std::vector<std::string>{"greeter 1", "greeter 2"}));
    EXPECT_EQ(container->resolve<IGreeter>()->Greet(), "greeter 2");
}

TEST(AddRegistrations, MergedInBeforeLaterRegistrationsSoTheLaterWin)
{
    Builder module;
    module.registerType<TaggedGreeter<1>>().as<IGreeter>();
    Builder builder;
    builder.addRegistrations(module);
    // Merging the same builder again adds its registrations again; duplicates are not removed.
    builder.addRegistrations(module);
    builder.registerType<TaggedGreeter<2>>().as<IGreeter>();
    auto container = builder.build();

    EXPECT_EQ(Greetings(container->resolveAll<IGreeter>()),
              (std::vector<std::string>{"greeter 1", "greeter 1", "greeter 2"}));
    EXPECT_EQ(container->resolve<IGreeter>()->Greet(), "greeter 2");
}
}
