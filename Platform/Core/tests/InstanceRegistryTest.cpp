#include "Korvel/Rv/InstanceRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace Korvel::Rv::RegistryProbe
{
class IFirst
{
public:
    virtual ~IFirst() = default;
    int first = 1;
};
class ISecond
{
public:
    virtual ~ISecond() = default;
    int second = 2;
};
class Service : public IFirst, public ISecond
{
};
}

namespace
{
using Korvel::Rv::AutoInstanceRegistrator;
using Korvel::Rv::InstanceRegistry;
using Korvel::Rv::RegistryProbe::IFirst;
using Korvel::Rv::RegistryProbe::ISecond;
using Korvel::Rv::RegistryProbe::Service;

class InstanceRegistryTest : public testing::Test
{
protected:
    void TearDown() override { InstanceRegistry::Deinitialize(); }
};

TEST(DemangleTest, GivesTheReadableTypeNameOrTheInputItself)
{
    EXPECT_EQ(Korvel::Rv::Demangle(typeid(ISecond).name()), "Korvel::Rv::RegistryProbe::ISecond");
    EXPECT_EQ(Korvel::Rv::Demangle(typeid(int).name()), "int");
    EXPECT_EQ(Korvel::Rv::Demangle("not a mangled name"), "not a mangled name");
}

TEST_F(InstanceRegistryTest, ExistsOnlyBetweenInitializeAndDeinitialize)
{
    EXPECT_EQ(InstanceRegistry::Instance(), nullptr);
    InstanceRegistry::Initialize();
    InstanceRegistry* registry = InstanceRegistry::Instance();
    ASSERT_NE(registry, nullptr);
    InstanceRegistry::Initialize();  // a second call keeps the registry
    EXPECT_EQ(InstanceRegistry::Instance(), registry);
    InstanceRegistry::Deinitialize();
    EXPECT_EQ(InstanceRegistry::Instance(), nullptr);
}

TEST_F(InstanceRegistryTest, RegistersUnderTheDemangledInterfaceName)
{
    InstanceRegistry::Initialize();
    InstanceRegistry& registry = *InstanceRegistry::Instance();
    Service service;
    registry.Register<ISecond>(&service);

    EXPECT_EQ(registry.DoFind("Korvel::Rv::RegistryProbe::ISecond"), static_cast<void*>(static_cast<ISecond*>(&service)));
    EXPECT_EQ(registry.Find<ISecond>(), static_cast<ISecond*>(&service));
    EXPECT_EQ(registry.Find<ISecond>()->second, 2);
    EXPECT_EQ(registry.Find<IFirst>(), nullptr);

    registry.Unregister<ISecond>(&service);
    EXPECT_EQ(registry.Find<ISecond>(), nullptr);
}

TEST_F(InstanceRegistryTest, SeveralObjectsUnderOneNameAreRemovedOneByOne)
{
    InstanceRegistry::Initialize();
    InstanceRegistry& registry = *InstanceRegistry::Instance();
    Service one, two;
    registry.Register<IFirst>(&one);
    registry.Register<IFirst>(&two);
    EXPECT_EQ(registry.Count<IFirst>(), 2u);
    EXPECT_EQ(registry.Find<IFirst>(), &one);

    registry.Unregister<IFirst>(&one);
    registry.Unregister<IFirst>(&one);  // already gone: nothing
    EXPECT_EQ(registry.FindAll<IFirst>(), (std::vector<IFirst*>{&two}));
}

TEST_F(InstanceRegistryTest, AutoInstanceRegistratorHoldsTheEntryForItsLifetime)
{
    Service service;
    {
        AutoInstanceRegistrator withoutRegistry(static_cast<IFirst*>(&service));
        EXPECT_FALSE(withoutRegistry.IsRegistered());
    }

    InstanceRegistry::Initialize();
    {
        AutoInstanceRegistrator registration(static_cast<IFirst*>(&service));
        EXPECT_TRUE(registration.IsRegistered());
        EXPECT_EQ(InstanceRegistry::Instance()->Find<IFirst>(), &service);

        AutoInstanceRegistrator moved(std::move(registration));
        EXPECT_EQ(InstanceRegistry::Instance()->Count<IFirst>(), 1u);
    }
    EXPECT_EQ(InstanceRegistry::Instance()->Find<IFirst>(), nullptr);

    // A registration that outlives the registry ends quietly.
    auto late = std::make_unique<AutoInstanceRegistrator>(static_cast<IFirst*>(&service));
    InstanceRegistry::Deinitialize();
    EXPECT_NO_THROW(late.reset());
}
}
