/*
 * Checks the failure paths of both weak-singleton factories: a creation that throws is logged
 * once, rethrown as the same exception object and tried again at the next resolution. The
 * parameterised test runs that sequence over kFailureCases, one entry per factory template, while
 * static flags switch FlakyService from failing to working. Separate tests cover a resolution
 * error of the container, a null result and an empty function. The expected signatures are written
 * the way GCC spells __PRETTY_FUNCTION__.
 */
#include "ErrorLogCapture.h"

#include <IoC/IoCUtils.h>

#include <Hypodermic/Hypodermic.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace IoCTesting
{
// Thrown by the creations below; remembers where it lives so that a test can tell that
// the resolver received this very object.
struct CreationFailure : std::runtime_error
{
    CreationFailure()
        : std::runtime_error("creation failed")
    {
        // The throw expression constructs the exception object in place, so this is the address of
        // the object in flight. A copy would not run this constructor and would show up as a
        // different address.
        lastThrown = this;
    }
    static inline const CreationFailure* lastThrown = nullptr;
};

struct IService
{
    virtual ~IService() = default;
};

// Fails while shouldFail is set; counts its attempts.
struct FlakyService : IService
{
    static inline bool shouldFail = true;
    static inline int attempts = 0;
    FlakyService()
    {
        // Counted before the throw, so failed attempts are included.
        ++attempts;
        if (shouldFail)
            throw CreationFailure();
    }
};

struct IMissing
{
    virtual ~IMissing() = default;
    // Being pure virtual, it keeps the container from constructing IMissing itself; no test
    // registers an implementation, so NeedsMissing cannot be resolved.
    virtual void Use() = 0;
};

struct NeedsMissing : IService
{
    explicit NeedsMissing(std::shared_ptr<IMissing> const&) {}
};

// Contains the template parameter names of IoCUtils.h; renaming them there requires the same
// change here.
const std::string kAutowireableSignature =
    "std::shared_ptr<_Tp> Korvel::Rv::WeakSingletonAutowireableFactory<AutowireableInstanceType, InterfaceType>::"
    "operator()(Hypodermic::ComponentContext&) const [with AutowireableInstanceType = ";
const std::string kFunctionSignature =
    "std::shared_ptr<_Tp> Korvel::Rv::WeakSingletonFactory<T>::operator()(Hypodermic::ComponentContext&) const "
    "[with T = ";

struct FailureCase
{
    const char* name;
    std::function<void(Hypodermic::ContainerBuilder&)> registerService;
    std::string signature; // the start of the ERROR line, up to ": "
    // Where the LOG statement stands in IoCUtils.h. Adding or removing lines above it there breaks
    // the comparison until the numbers in kFailureCases follow.
    int sourceLine;
};

void PrintTo(const FailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

// Has to stay below the two signature strings: globals of one source file are initialised in the
// order of their definition, and the entries concatenate those strings.
const FailureCase kFailureCases[] = {
    {"Autowireable",
     [](Hypodermic::ContainerBuilder& builder) {
         builder.registerInstanceFactory(Korvel::Rv::WeakSingletonAutowireableFactory<FlakyService, IService>());
     },
     kAutowireableSignature + "IoCTesting::FlakyService; InterfaceType = IoCTesting::IService]", 92},
    {"Function",
     [](Hypodermic::ContainerBuilder& builder) {
         builder.registerInstanceFactory(Korvel::Rv::WeakSingletonFactory<IService>(
             [](Hypodermic::ComponentContext&) { return std::make_shared<FlakyService>(); }));
     },
     kFunctionSignature + "IoCTesting::IService]", 50},
};

class WeakSingletonFailureTest : public testing::TestWithParam<FailureCase>
{
protected:
    void SetUp() override
    {
        // The statics outlive a test: a passed case leaves shouldFail at false and attempts at 2.
        FlakyService::shouldFail = true;
        FlakyService::attempts = 0;
        Hypodermic::ContainerBuilder builder;
        GetParam().registerService(builder);
        container = builder.build();
    }

    std::shared_ptr<Hypodermic::Container> container;
};

TEST_P(WeakSingletonFailureTest, LogsOnceRethrowsTheSameExceptionAndTriesAgainNextTime)
{
    ErrorLogCapture log;
    const CreationFailure* caught = nullptr;
    try
    {
        container->resolve<IService>();
    }
    catch (const CreationFailure& failure)
    {
        caught = &failure;
        EXPECT_EQ(caught, CreationFailure::lastThrown) << "the resolver must get the thrown object itself";
    }
    ASSERT_NE(caught, nullptr);

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].file, "IoCUtils.h");
    EXPECT_EQ(lines[0].line, GetParam().sourceLine);
    const std::string prefix = GetParam().signature + ": ";
    EXPECT_EQ(lines[0].text.substr(0, prefix.size()), prefix) << lines[0].text;
    // substr throws when its start lies past the end. The min turns a text that is too short into
    // an empty diagnostic, so the expectations below fail in the normal way.
    const std::string diagnostic = lines[0].text.substr(std::min(prefix.size(), lines[0].text.size()));
    EXPECT_NE(diagnostic.find("Dynamic exception type: IoCTesting::CreationFailure"), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find("creation failed"), std::string::npos) << diagnostic;

    FlakyService::shouldFail = false;
    auto service = container->resolve<IService>();
    EXPECT_TRUE(service);
    // One failed attempt plus one successful one; the resolution at the end has to return the
    // object that service still holds.
    EXPECT_EQ(FlakyService::attempts, 2);
    EXPECT_EQ(log.Lines().size(), 1u) << "a success logs nothing";
    EXPECT_EQ(container->resolve<IService>(), service);
}

INSTANTIATE_TEST_SUITE_P(Factories, WeakSingletonFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeakSingletonAutowireableFactory, LogsAndRethrowsTheContainersResolutionError)
{
    ErrorLogCapture log;
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(Korvel::Rv::WeakSingletonAutowireableFactory<NeedsMissing, IService>());
    EXPECT_THROW(builder.build()->resolve<IService>(), Hypodermic::ResolutionException);

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(lines[0].text.rfind(kAutowireableSignature + "IoCTesting::NeedsMissing; InterfaceType = IoCTesting::IService]: ", 0), 0u)
        << lines[0].text;
    EXPECT_NE(lines[0].text.find("Hypodermic::ResolutionException"), std::string::npos) << lines[0].text;
}

// A type used by one test only, so the static weak reference of its factory instantiation is not
// shared with other tests.
struct Absent
{
};

TEST(WeakSingletonFactory, NullResultIsReturnedAndTheFunctionIsCalledAgain)
{
    int calls = 0;
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(Korvel::Rv::WeakSingletonFactory<Absent>([&calls](Hypodermic::ComponentContext&) {
        ++calls;
        return std::shared_ptr<Absent>();
    }));
    auto container = builder.build();

    EXPECT_EQ(container->resolve<Absent>(), nullptr);
    EXPECT_EQ(container->resolve<Absent>(), nullptr);
    // A null result leaves the weak reference empty, so the second resolution finds no live object
    // and runs the function again.
    EXPECT_EQ(calls, 2);
}

struct Unmade
{
};

TEST(WeakSingletonFactory, EmptyFunctionThrowsBadFunctionCallAfterLoggingIt)
{
    ErrorLogCapture log;
    const Korvel::Rv::WeakSingletonFactory<Unmade> factory(nullptr);
    // Serves only as the context argument; nothing is registered because the empty function throws
    // before any lookup.
    auto container = Hypodermic::ContainerBuilder().build();

    EXPECT_THROW(factory(*container), std::bad_function_call);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind(kFunctionSignature + "IoCTesting::Unmade]: ", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("std::bad_function_call"), std::string::npos) << lines[0].text;

    EXPECT_THROW(factory(*container), std::bad_function_call) << "and again on the next call";
    EXPECT_EQ(log.Lines().size(), 2u);
}
}
