#include "TestComponents.h"

#include <Hypodermic/Hypodermic.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace HypodermicTesting;
using Builder = Hypodermic::ContainerBuilder;

namespace
{
template <int N>
struct Part
{
};

// Twenty-five collaborators, taken by const reference and by value.
struct Wide
{
    Wide(std::shared_ptr<Part<0>> const& p0, std::shared_ptr<Part<1>> p1, std::shared_ptr<Part<2>> const& p2,
         std::shared_ptr<Part<3>> const& p3, std::shared_ptr<Part<4>> const& p4, std::shared_ptr<Part<5>> const& p5,
         std::shared_ptr<Part<6>> const& p6, std::shared_ptr<Part<7>> const& p7, std::shared_ptr<Part<8>> const& p8,
         std::shared_ptr<Part<9>> const& p9, std::shared_ptr<Part<10>> const& p10, std::shared_ptr<Part<11>> const& p11,
         std::shared_ptr<Part<12>> const& p12, std::shared_ptr<Part<13>> const& p13,
         std::shared_ptr<Part<14>> const& p14, std::shared_ptr<Part<15>> const& p15,
         std::shared_ptr<Part<16>> const& p16, std::shared_ptr<Part<17>> const& p17,
         std::shared_ptr<Part<18>> const& p18, std::shared_ptr<Part<19>> const& p19,
         std::shared_ptr<Part<20>> const& p20, std::shared_ptr<Part<21>> const& p21,
         std::shared_ptr<Part<22>> const& p22, std::shared_ptr<Part<23>> const& p23,
         std::shared_ptr<const Part<24>> const& p24)
        : allGiven(p0 && p1 && p2 && p3 && p4 && p5 && p6 && p7 && p8 && p9 && p10 && p11 && p12 && p13 && p14 &&
                   p15 && p16 && p17 && p18 && p19 && p20 && p21 && p22 && p23 && p24)
        , first(p0)
        , last(p24)
    {
    }
    bool allGiven;
    std::shared_ptr<Part<0>> first;
    std::shared_ptr<const Part<24>> last;
};

TEST(Autowiring, FillsATwentyFiveParameterConstructor)
{
    Builder builder;
    auto shared = std::make_shared<Part<0>>();
    builder.registerInstance(shared);
    builder.registerType<Wide>();
    auto wide = builder.build()->resolve<Wide>();
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->allGiven);
    EXPECT_EQ(wide->first, shared);
}

// Both constructors are usable; the one with more parameters is taken.
struct TwoConstructors
{
    TwoConstructors() = default;
    TwoConstructors(std::shared_ptr<Greeter> greeter, std::shared_ptr<IGreeter> const& other)
        : greeter(std::move(greeter))
        , other(other)
    {
    }
    std::shared_ptr<Greeter> greeter;
    std::shared_ptr<IGreeter> other;
};

TEST(Autowiring, TakesTheConstructorWithMostParameters)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().as<IGreeter>();
    auto made = builder.build()->resolve<TwoConstructors>();
    ASSERT_TRUE(made->greeter);
    EXPECT_EQ(made->other->Greet(), "greeter 1");
}

// A constructor taking a pointer to its own type is never autowired.
struct Node
{
    Node() = default;
    explicit Node(std::shared_ptr<Node> parent)
        : parent(std::move(parent))
    {
    }
    std::shared_ptr<Node> parent;
};

TEST(Autowiring, NeverPassesTheTypeBeingBuilt)
{
    auto node = Builder().build()->resolve<Node>();
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->parent);
}

struct NeedsContainer
{
    NeedsContainer(std::shared_ptr<Hypodermic::Container> const& container,
                   std::shared_ptr<Hypodermic::ComponentContext> const& context)
        : container(container)
        , context(context)
    {
    }
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Hypodermic::ComponentContext> context;
};

TEST(Autowiring, InjectsTheContainerItself)
{
    auto container = Builder().build();
    auto made = container->resolve<NeedsContainer>();
    EXPECT_EQ(made->container, container);
    EXPECT_EQ(made->context.get(), static_cast<Hypodermic::ComponentContext*>(container.get()));
}

struct OtherHost : Host
{
    using Host::Host;
};

TEST(Autowiring, WithBindsOneParameterOfOneRegistration)
{
    Builder builder;
    builder.registerType<TaggedGreeter<1>>().as<IGreeter>().singleInstance();
    builder.registerType<Host>().with<IGreeter, TaggedGreeter<7>>();
    auto container = builder.build();

    auto host = container->resolve<Host>();
    EXPECT_EQ(host->greeter->Greet(), "greeter 7");
    EXPECT_NE(host->greeter, container->resolve<Host>()->greeter) << "a new object per resolution";
    EXPECT_EQ(container->resolve<OtherHost>()->greeter->Greet(), "greeter 1") << "other types are unaffected";
}

struct ThrowingConstructor
{
    struct Failure : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };
    explicit ThrowingConstructor(std::shared_ptr<Greeter> const&) { throw Failure("constructor failed"); }
};

struct NeedsIntegers
{
    explicit NeedsIntegers(int) {}
};

struct NeedsNeedsIntegers
{
    explicit NeedsNeedsIntegers(std::shared_ptr<NeedsIntegers> const&) {}
};

struct NeedsThrowing
{
    explicit NeedsThrowing(std::shared_ptr<ThrowingConstructor> const&) {}
};

struct CycleB;
struct CycleA
{
    explicit CycleA(std::shared_ptr<CycleB> const&) {}
};
struct CycleB
{
    explicit CycleB(std::shared_ptr<CycleA> const&) {}
};

TEST(Autowiring, FailuresThrow)
{
    auto container = Builder().build();
    EXPECT_THROW(container->resolve<Host>(), Hypodermic::ResolutionException) << "unregistered interface argument";
    EXPECT_THROW(container->resolve<NeedsNeedsIntegers>(), Hypodermic::ResolutionException)
        << "argument without autowireable constructor";
    EXPECT_THROW(container->resolve<NeedsThrowing>(), ThrowingConstructor::Failure) << "passed on unchanged";
    try
    {
        container->resolve<CycleA>();
        ADD_FAILURE() << "a cycle must throw";
    }
    catch (const Hypodermic::ResolutionException& error)
    {
        EXPECT_NE(std::string(error.what()).find("CycleA -> (anonymous namespace)::CycleB -> "), std::string::npos)
            << error.what();
    }
    try
    {
        container->resolve<Host>();
    }
    catch (const Hypodermic::ResolutionException& error)
    {
        EXPECT_NE(std::string(error.what()).find("HypodermicTesting::IGreeter, needed by HypodermicTesting::Host"),
                  std::string::npos)
            << error.what();
    }
}

TEST(Autowiring, FactoryExceptionsPassUnchangedAndTheContainerStaysUsable)
{
    struct FactoryFailure
    {
    };
    bool fail = true;
    Builder builder;
    builder.registerInstanceFactory([&fail](Hypodermic::ComponentContext& context) {
        if (fail)
            throw FactoryFailure();
        return context.resolve<Greeter>();
    }).as<IGreeter>().singleInstance();
    auto container = builder.build();

    EXPECT_THROW(container->resolve<Host>(), FactoryFailure);
    fail = false;
    auto host = container->resolve<Host>();
    EXPECT_EQ(host->greeter, container->resolve<IGreeter>());
}
}
