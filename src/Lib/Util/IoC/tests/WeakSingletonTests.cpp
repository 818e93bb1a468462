/*
 * Checks the life cycle of weak singletons: one object while somebody holds it, a new one after
 * the last release, and the same object through both interfaces and across containers. The typed
 * suite runs the same tests over three registration styles, each with its own Device type, whose
 * static counter tells how often it was constructed. The remaining tests cover a weak singleton
 * that needs another one and the constructor forwarding of AutowireableTypeWrapper.
 */
#include <IoC/IoCUtils.h>

#include <Hypodermic/Hypodermic.h>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace IoCTesting
{
struct IReader
{
    virtual ~IReader() = default;
};

struct IWriter
{
    virtual ~IWriter() = default;
};

// Registered nowhere: the container autowires it through its default constructor.
struct Clock
{
};

// One implementation type per registration style, so that each style has weak references of its own.
template <class Style>
struct Device : IReader, IWriter
{
    static inline int constructed = 0;
    explicit Device(std::shared_ptr<Clock> const& clock)
        : clock(clock)
    {
        ++constructed;
    }
    std::shared_ptr<Clock> clock;
};

// The three ways the registrations make a weak singleton of Device<Style>, exposed as IReader and IWriter.
struct AutowireableFactoryStyle
{
    using Impl = Device<AutowireableFactoryStyle>;
    static void Register(Hypodermic::ContainerBuilder& builder)
    {
        // There is no asSelf() here: the factory resolves Impl, and if Impl led back to this
        // registration, that lookup would call the factory again without end.
        builder.registerInstanceFactory(Korvel::Rv::WeakSingletonAutowireableFactory<Impl, Impl>())
            .as<IReader>()
            .as<IWriter>();
    }
};

struct WrapperStyle
{
    using Impl = Device<WrapperStyle>;
    static void Register(Hypodermic::ContainerBuilder& builder)
    {
        // The factory resolves the wrapper type, so Impl itself can be exposed with asSelf()
        // without the lookup coming back to this registration.
        builder
            .registerInstanceFactory(
                Korvel::Rv::WeakSingletonAutowireableFactory<Korvel::Rv::AutowireableTypeWrapper<Impl>, Impl>())
            .as<IReader>()
            .as<IWriter>()
            .asSelf();
    }
};

struct FunctionStyle
{
    using Impl = Device<FunctionStyle>;
    static void Register(Hypodermic::ContainerBuilder& builder)
    {
        // The function builds the object itself, so it has to resolve Clock and pass it on; Impl
        // is not autowired in this style.
        builder
            .registerInstanceFactory(Korvel::Rv::WeakSingletonFactory<Impl>(
                [](Hypodermic::ComponentContext& context) { return std::make_shared<Impl>(context.resolve<Clock>()); }))
            .as<IReader>()
            .as<IWriter>();
    }
};

template <class Style>
class WeakSingletonTest : public testing::Test
{
protected:
    using Impl = typename Style::Impl;

    // The counter is static and would otherwise start with the count of the previous test.
    void SetUp() override { Impl::constructed = 0; }

    static std::shared_ptr<Hypodermic::Container> Build()
    {
        Hypodermic::ContainerBuilder builder;
        Style::Register(builder);
        return builder.build();
    }
};

using Styles = testing::Types<AutowireableFactoryStyle, WrapperStyle, FunctionStyle>;
TYPED_TEST_SUITE(WeakSingletonTest, Styles);

TYPED_TEST(WeakSingletonTest, OneObjectWhileHeldAndANewOneAfterRelease)
{
    using Impl = typename TestFixture::Impl;
    const std::shared_ptr<Hypodermic::Container> container = TestFixture::Build();

    auto first = container->resolve<IReader>();
    auto second = container->resolve<IReader>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Impl::constructed, 1);
    ASSERT_TRUE(dynamic_cast<Impl*>(first.get())->clock) << "constructor arguments are autowired";

    // Watches the object without holding it; another shared_ptr here would keep it alive past the
    // two resets.
    const std::weak_ptr<IReader> released = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(released.expired()) << "the container must not keep a weak singleton alive";

    auto renewed = container->resolve<IReader>();
    ASSERT_TRUE(renewed);
    // The counter proves that the object is new. Its address would not, as freed memory may be
    // reused.
    EXPECT_EQ(Impl::constructed, 2);
}

TYPED_TEST(WeakSingletonTest, InterfacesOfOneRegistrationShareTheObject)
{
    using Impl = typename TestFixture::Impl;
    const std::shared_ptr<Hypodermic::Container> container = TestFixture::Build();

    auto writer = container->resolve<IWriter>();
    auto reader = container->resolve<IReader>();
    ASSERT_TRUE(writer && reader);
    // The interface pointers refer to different base subobjects, so both are cast back to Impl
    // before their identity is compared.
    EXPECT_EQ(dynamic_cast<Impl*>(writer.get()), dynamic_cast<Impl*>(reader.get()));
    EXPECT_EQ(Impl::constructed, 1);
}

TYPED_TEST(WeakSingletonTest, OneObjectAcrossContainersWhileHeld)
{
    using Impl = typename TestFixture::Impl;
    const std::shared_ptr<Hypodermic::Container> first = TestFixture::Build();
    const std::shared_ptr<Hypodermic::Container> second = TestFixture::Build();
    auto held = first->resolve<IReader>();
    // held has to be alive at this point: the containers share the weak reference, but without a
    // holder the second one would construct a new object.
    EXPECT_EQ(second->resolve<IReader>(), held);
    EXPECT_EQ(Impl::constructed, 1);
}

struct IInner
{
    virtual ~IInner() = default;
    virtual void Touch() = 0;
};

struct Inner : IInner
{
    void Touch() override {}
};

struct Outer
{
    explicit Outer(std::shared_ptr<IInner> const& inner)
        : inner(inner)
    {
    }
    std::shared_ptr<IInner> inner;
};

TEST(WeakSingleton, ConstructorNeedingAnotherWeakSingletonGetsTheLiveOne)
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(Korvel::Rv::WeakSingletonAutowireableFactory<Inner, IInner>());
    builder.registerInstanceFactory(
        Korvel::Rv::WeakSingletonAutowireableFactory<Korvel::Rv::AutowireableTypeWrapper<Outer>, Outer>());
    auto container = builder.build();

    auto inner = container->resolve<IInner>();
    auto outer = container->resolve<Outer>();
    // Autowiring Outer resolves IInner through its registration, whose factory finds the object
    // that inner still holds.
    EXPECT_EQ(outer->inner, inner);
    EXPECT_EQ(container->resolve<Outer>(), outer);
}

struct Settings
{
    explicit Settings(std::shared_ptr<Clock> const& clock)
        : clock(clock)
    {
    }
    virtual ~Settings() = default;
    std::shared_ptr<Clock> clock;
};

using WrappedSettings = Korvel::Rv::AutowireableTypeWrapper<Settings>;
static_assert(std::is_base_of<Settings, WrappedSettings>::value);
static_assert(sizeof(WrappedSettings) == sizeof(Settings));
static_assert(std::is_constructible<WrappedSettings, std::shared_ptr<Clock> const&>::value);
// Inheriting the constructors adds no default one: Settings needs a Clock, and so does its
// wrapper.
static_assert(!std::is_default_constructible<WrappedSettings>::value);

TEST(AutowireableTypeWrapper, PassesTheArgumentsOn)
{
    auto clock = std::make_shared<Clock>();
    EXPECT_EQ(WrappedSettings(clock).clock, clock);
}
}
