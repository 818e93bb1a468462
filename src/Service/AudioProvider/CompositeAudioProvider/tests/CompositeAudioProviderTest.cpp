// The composite picks the first registered provider that can grab (else the first one), logs
// the choice, forwards to it, and chooses again once every holder has let it go.

#include "FakeAudioDriver.h"
#include "LogLines.h"

#include "AudioProvider/CompositeAudioProvider.h"

#include "Native/PulseConnection.h"

#include <IoC/IoCUtils.h>

#include <gtest/gtest.h>

using namespace Korvel;
using Rv::IAudioProvider;
using Rv::Service::CompositeAudioProvider;
using Rv::Testing::LogLines;

namespace
{
// Providers whose answers a test sets; they count their CanGrab calls and destructions.
template <int Tag>
class FakeProvider : public IAudioProvider
{
public:
    static inline bool canGrab = false;
    static inline int canGrabCalls = 0;
    static inline int destroyed = 0;
    static void Reset()
    {
        canGrab = false;
        canGrabCalls = 0;
        destroyed = 0;
    }

    FakeProvider() = default;
    ~FakeProvider() override { ++destroyed; }
    bool IsInstallable() const override { return true; }
    bool IsInstalled() const override { return true; }
    bool CanInstall() const override { return true; }
    bool Install() override { return true; }
    bool CanUninstall() const override { return true; }
    bool Uninstall() override { return true; }
    bool CanGrab() override { return ++canGrabCalls, canGrab; }
    bool IsGrabbing() const override { return grabbing; }
    bool Start() override { return grabbing = true; }
    void Stop() override { grabbing = false; }
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality, const std::shared_ptr<const Time::IChronometer>&) override
    {
        return nullptr;
    }
    bool grabbing = false;
};
using FirstProvider = FakeProvider<1>;
using SecondProvider = FakeProvider<2>;

Hypodermic::ContainerBuilder Providers(bool withSecond)
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(Rv::WeakSingletonAutowireableFactory<FirstProvider, IAudioProvider>());
    if (withSecond)
        builder.registerInstanceFactory(Rv::WeakSingletonAutowireableFactory<SecondProvider, IAudioProvider>());
    return builder;
}

class NoSoundServer : public Native::IPulseBackend
{
public:
    std::optional<Native::PulseServerInfo> ServerInfo() override { return std::nullopt; }
    std::optional<Native::PulseSinkInfo> SinkByName(const std::string&) override { return std::nullopt; }
    std::optional<Native::PulseSourceInfo> SourceByName(const std::string&) override { return std::nullopt; }
    std::optional<Native::PulseSourceInfo> SourceByIndex(std::uint32_t) override { return std::nullopt; }
    std::vector<Native::PulseSourceInfo> Sources() override { return {}; }
};

class CompositeAudioProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FirstProvider::Reset();
        SecondProvider::Reset();
    }

    std::shared_ptr<CompositeAudioProvider> Resolve(bool withSecond)
    {
        auto container = CompositeAudioProvider::Register(Providers(withSecond)).build();
        return std::dynamic_pointer_cast<CompositeAudioProvider>(container->resolve<IAudioProvider>());
    }
};
} // namespace

TEST_F(CompositeAudioProviderTest, ChoiceTable)
{
    struct Row
    {
        bool firstCanGrab;
        bool secondCanGrab;
        bool firstChosen;
    };
    const Row rows[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, true}};
    for (const Row& row : rows)
    {
        FirstProvider::canGrab = row.firstCanGrab;
        SecondProvider::canGrab = row.secondCanGrab;
        LogLines lines;
        auto composite = Resolve(true);
        ASSERT_TRUE(composite);
        const bool firstChosen = std::dynamic_pointer_cast<FirstProvider>(composite->GetChosenProvider()) != nullptr;
        EXPECT_EQ(firstChosen, row.firstChosen) << row.firstCanGrab << row.secondCanGrab;
        EXPECT_EQ(lines.Count("CompositeAudioProvider: Audio Providers count = 2"), 1);
        EXPECT_EQ(lines.Count("CompositeAudioProvider:   * "), 2);
        const std::string chosenName = firstChosen ? "FakeProvider<1>" : "FakeProvider<2>";
        EXPECT_EQ(lines.Count("CompositeAudioProvider: Selected Audio Provider = "), 1);
        EXPECT_EQ(lines.Count("Selected Audio Provider = (anonymous namespace)::" + chosenName), 1);
    }
}

TEST_F(CompositeAudioProviderTest, TheProviderNotChosenIsReleasedAtOnce)
{
    FirstProvider::canGrab = true;
    auto composite = Resolve(true);
    EXPECT_EQ(SecondProvider::destroyed, 1);
    EXPECT_EQ(FirstProvider::destroyed, 0);
    composite.reset();
    EXPECT_EQ(FirstProvider::destroyed, 1);
}

TEST_F(CompositeAudioProviderTest, ASingleProviderIsChosenWhatever)
{
    LogLines lines;
    auto composite = Resolve(false);
    EXPECT_TRUE(std::dynamic_pointer_cast<FirstProvider>(composite->GetChosenProvider()));
    EXPECT_EQ(lines.Count("CompositeAudioProvider: Audio Providers count = 1"), 1);
}

TEST_F(CompositeAudioProviderTest, ChoosesAgainAfterEveryHolderLetGo)
{
    auto container = CompositeAudioProvider::Register(Providers(true)).build();
    auto first = std::dynamic_pointer_cast<CompositeAudioProvider>(container->resolve<IAudioProvider>());
    EXPECT_TRUE(std::dynamic_pointer_cast<FirstProvider>(first->GetChosenProvider()));
    SecondProvider::canGrab = true;
    EXPECT_EQ(container->resolve<IAudioProvider>(), first) << "the choice holds while the composite lives";
    first.reset();
    const int calls = SecondProvider::canGrabCalls;
    auto again = std::dynamic_pointer_cast<CompositeAudioProvider>(container->resolve<IAudioProvider>());
    EXPECT_TRUE(std::dynamic_pointer_cast<SecondProvider>(again->GetChosenProvider()));
    EXPECT_GT(SecondProvider::canGrabCalls, calls);
}

TEST_F(CompositeAudioProviderTest, ForwardsToTheChosenProviderAndAnswersFalseWithoutOne)
{
    auto composite = Resolve(false);
    EXPECT_TRUE(composite->IsInstallable());
    EXPECT_TRUE(composite->Start());
    EXPECT_TRUE(composite->IsGrabbing());
    composite->Stop();
    EXPECT_FALSE(composite->IsGrabbing());
    composite.reset();

    CompositeAudioProvider empty(nullptr);
    EXPECT_FALSE(empty.IsInstallable() || empty.IsInstalled() || empty.CanInstall() || empty.Install()
                 || empty.CanUninstall() || empty.Uninstall() || empty.CanGrab() || empty.IsGrabbing() || empty.Start());
    empty.Stop();
    EXPECT_FALSE(empty.CreateReader(AudIO::AudioQuality44100Stereo, nullptr));
    EXPECT_EQ(CompositeAudioProvider::GetProviderName(nullptr), "NULL");
    EXPECT_EQ(CompositeAudioProvider::GetBestProvider({}), nullptr);
}

TEST(CompositeAudioProviderRegisterTest, KernelDriverChosenWhenOnlyItCanGrabAndItOffersNoInstall)
{
    Native::SetPulseBackend(std::make_shared<NoSoundServer>());
    auto driver = std::make_shared<Rv::Testing::FakeAudioDriver>();
    Native::SetDriverConnection(driver);
    {
        LogLines lines;
        auto container = CompositeAudioProvider::Register().build();
        auto provider = container->resolve<IAudioProvider>();
        auto composite = std::dynamic_pointer_cast<CompositeAudioProvider>(provider);
        ASSERT_TRUE(composite);
        EXPECT_EQ(CompositeAudioProvider::GetProviderName(composite->GetChosenProvider().get()),
                  "Korvel::Rv::Service::DorozUrazodeClient");
        EXPECT_EQ(lines.Count("CompositeAudioProvider:   * Korvel::Rv::Service::ACEClient"), 1);
        EXPECT_FALSE(provider->IsInstallable() || provider->CanInstall() || provider->CanUninstall());
        EXPECT_TRUE(provider->Start());
        provider->Stop();
    }
    EXPECT_EQ(driver->closes, 1);
    Native::SetDriverConnection(nullptr);
    Native::SetPulseBackend(nullptr);
}

TEST(CompositeAudioProviderRegisterTest, WithoutDriverTheAceClientIsChosen)
{
    Native::SetPulseBackend(std::make_shared<NoSoundServer>());
    Native::SetDriverConnection(nullptr);
    LogLines lines;
    auto composite = std::dynamic_pointer_cast<CompositeAudioProvider>(
        CompositeAudioProvider::Register().build()->resolve<IAudioProvider>());
    ASSERT_TRUE(composite);
    EXPECT_EQ(CompositeAudioProvider::GetProviderName(composite->GetChosenProvider().get()),
              "Korvel::Rv::Service::ACEClient");
    EXPECT_EQ(lines.Count("CompositeAudioProvider: Audio Providers count = 2"), 1);
    composite.reset();
    Native::SetPulseBackend(nullptr);
}
