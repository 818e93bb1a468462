// The kernel-driver provider on an in-memory driver: connecting, asking, starting (a reader
// that cannot open the driver's queue is a failed start), stopping, and on Linux's production
// connection, which finds no driver.

#include "FakeAudioDriver.h"
#include "LogLines.h"

#include "AudioProvider/DorozUrazodeClient.h"
#include "AudioProvider/DorozUrazodeRegister.h"
#include "AudioProvider/ResultCodeString.h"

#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

using namespace Korvel;
using Rv::Service::DorozUrazodeClient;
using Rv::Testing::FakeAudioDriver;
using Rv::Testing::LogLines;

namespace
{
class WithFakeDriver : public ::testing::Test
{
protected:
    void SetUp() override { Native::SetDriverConnection(driver); }
    void TearDown() override { Native::SetDriverConnection(nullptr); }
    std::shared_ptr<FakeAudioDriver> driver = std::make_shared<FakeAudioDriver>();
};
} // namespace

TEST(DorozUrazodeClientTest, WithoutDriverNothingCanBeGrabbed)
{
    Native::SetDriverConnection(nullptr);
    LogLines lines;
    auto container = Rv::Service::DorozUrazode::Register().build();
    auto provider = container->resolve<Rv::IAudioProvider>();
    ASSERT_TRUE(std::dynamic_pointer_cast<DorozUrazodeClient>(provider)) << "registered from version 10.9 on";
    EXPECT_EQ(lines.Count("No service found"), 1);
    EXPECT_FALSE(provider->CanGrab());
    EXPECT_FALSE(provider->Start());
    EXPECT_FALSE(provider->IsGrabbing());
    EXPECT_FALSE(provider->CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()));
    EXPECT_FALSE(provider->IsInstallable() || provider->IsInstalled() || provider->CanInstall() || provider->Install()
                 || provider->CanUninstall() || provider->Uninstall());
    provider->Stop();
}

TEST_F(WithFakeDriver, CanGrabAsksTheDriverUnlessGrabbing)
{
    DorozUrazodeClient client;
    EXPECT_TRUE(client.CanGrab());
    driver->script.canGrab = 0;
    EXPECT_FALSE(client.CanGrab());
    {
        LogLines lines;
        driver->script.canGrabResult = Native::kIOReturnNotResponding;
        EXPECT_FALSE(client.CanGrab());
        EXPECT_EQ(lines.Count("Kext call result: kIOReturnNotResponding"), 1);
    }
    ASSERT_TRUE(client.Start());
    const int calls = driver->canGrabCalls;
    EXPECT_TRUE(client.CanGrab());
    EXPECT_EQ(driver->canGrabCalls, calls);
    client.Stop();
}

TEST_F(WithFakeDriver, FailedOpenIsRetriedByCanGrab)
{
    driver->script.openResult = Native::kIOReturnNotPermitted;
    DorozUrazodeClient client;
    EXPECT_FALSE(client.Start());
    EXPECT_FALSE(client.CanGrab());
    EXPECT_EQ(driver->matches, 2);
    driver->script.openResult = Native::kIOReturnSuccess;
    EXPECT_TRUE(client.CanGrab());
    EXPECT_EQ(driver->matches, 3);
}

TEST_F(WithFakeDriver, StartMakesOneReaderUntilStop)
{
    DorozUrazodeClient client;
    EXPECT_FALSE(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()));
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.IsGrabbing());
    EXPECT_EQ(driver->tapStarts, 1);
    {
        LogLines lines;
        EXPECT_FALSE(client.Start());
        EXPECT_EQ(lines.Count("Audio reader alive. Somthing goes south"), 1);
    }
    auto reader = client.CreateReader(AudIO::AudioQuality22050Mono, std::make_shared<Time::Chronometer>());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetAudioQuality(), AudIO::AudioQuality22050Mono);
    EXPECT_EQ(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()), reader);

    LogLines lines;
    driver->script.stopResult = Native::kIOReturnNoDevice;
    client.Stop();
    EXPECT_EQ(driver->stops, 1);
    EXPECT_EQ(lines.Count("Cannot stop kext: kIOReturnNoDevice"), 1);
    EXPECT_FALSE(client.IsGrabbing());
    EXPECT_FALSE(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()));
    EXPECT_TRUE(client.Start()) << "a new reader for every Start";
    client.Stop();
}

TEST_F(WithFakeDriver, StartFailsWhenTheReaderCannotOpenTheDriverQueue)
{
    struct Case
    {
        const char* name;
        void (*breakIt)(FakeAudioDriver::Script&);
    };
    const Case cases[] = {
        {"no notification port", [](FakeAudioDriver::Script& s) { s.portAvailable = false; }},
        {"port not registered", [](FakeAudioDriver::Script& s) { s.setPortResult = Native::kIOReturnBadArgument; }},
        {"memory not mapped", [](FakeAudioDriver::Script& s) { s.mapResult = Native::kIOReturnVMError; }},
        {"tap not started", [](FakeAudioDriver::Script& s) { s.tapResult = Native::kIOReturnBusy; }},
    };
    for (const Case& c : cases)
    {
        driver->script = FakeAudioDriver::Script();
        c.breakIt(driver->script);
        DorozUrazodeClient client;
        EXPECT_FALSE(client.Start()) << c.name;
        EXPECT_FALSE(client.IsGrabbing()) << c.name;
        EXPECT_FALSE(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>())) << c.name;
    }
}

TEST_F(WithFakeDriver, DestructionClosesTheConnectionWithoutStoppingTheDriver)
{
    {
        LogLines lines;
        DorozUrazodeClient client;
        ASSERT_TRUE(client.Start());
        EXPECT_EQ(lines.Count("Service open result: kIOReturnSuccess"), 1);
    }
    EXPECT_EQ(driver->closes, 1);
    EXPECT_EQ(driver->stops, 0);
    EXPECT_EQ(driver->unmaps, 1);
}

TEST(ResultCodeStringTest, NamesAndNumbers)
{
    using Rv::Service::GetResultCodeString;
    EXPECT_EQ(GetResultCodeString(0), "kIOReturnSuccess");
    EXPECT_EQ(GetResultCodeString(Native::kIOReturnNoDevice), "kIOReturnNoDevice");
    EXPECT_EQ(GetResultCodeString(Native::kIOReturnNotFound), "kIOReturnNotFound");
    EXPECT_EQ(GetResultCodeString(Native::kIOReturnInvalid), "kIOReturnInvalid");
    EXPECT_EQ(GetResultCodeString(Native::kIOReturnPortExists), "kIOReturnPortExists");
    EXPECT_EQ(GetResultCodeString(5), "5");
    EXPECT_EQ(GetResultCodeString(-5), "-5");
    EXPECT_EQ(GetResultCodeString(Native::kIOReturnTimeout), std::to_string(Native::kIOReturnTimeout));
}
