/*
 * Drives the install helper with a fake provider and two real QActions and checks what becomes of
 * the actions' enabled and visible flags. The helper takes up a changed provider some time later,
 * so the tests run the event loop until an action appears; after a trigger they expect the new
 * state without waiting. The fixture owns provider and actions, which therefore outlive the
 * helpers built in the test bodies.
 */
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"

#include "Korvel/Rv/IAudioProvider.h"

#include <QAction>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel;
using Helper = Rv::UI::AudioComponentInstallHelper;

// A component that can be installed and removed, with switches for the test.
class FakeProvider : public Rv::IAudioProvider
{
public:
    bool IsInstallable() const override { return installable; }
    bool IsInstalled() const override { return installed; }
    // Excludes CanUninstall, since the two need opposite values of installed; busy turns both off.
    // The defaults give true here and false there.
    bool CanInstall() const override { return installable && !installed && !busy; }
    bool Install() override
    {
        ++installs;
        installed = true;
        return true;
    }
    bool CanUninstall() const override { return installable && installed && !busy; }
    bool Uninstall() override
    {
        ++uninstalls;
        installed = false;
        return true;
    }
    bool CanGrab() override { return false; }
    bool IsGrabbing() const override { return false; }
    bool Start() override { return false; }
    void Stop() override {}
    std::shared_ptr<AudIO::IAudioReader> CreateReader(AudIO::AudioQuality,
                                                      const std::shared_ptr<const Time::IChronometer>&) override
    {
        return nullptr;
    }

    bool installable = true;
    bool installed = false;
    bool busy = false;
    int installs = 0;
    int uninstalls = 0;
};

// Needs both flags, as Hidden needs both cleared. An action with one flag set is neither, so a
// failed Shown does not imply Hidden.
bool Shown(const QAction& action)
{
    return action.isEnabled() && action.isVisible();
}

bool Hidden(const QAction& action)
{
    return !action.isEnabled() && !action.isVisible();
}

// Lets the event loop run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 2500)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition comes first, so one that already holds returns without running any events.
    while (!condition() && elapsed.elapsed() < timeoutMs)
        QTest::qWait(20);
    // Asked once more, so that a change during the last 20 ms wait still counts.
    return condition();
}

class AudioComponentInstall : public testing::Test
{
protected:
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    QAction install{"Install"};
    QAction uninstall{"Uninstall"};
};

TEST_F(AudioComponentInstall, ActionsFollowTheProviderAndATriggerShowsTheNewStateAtOnce)
{
    Helper helper(provider);
    helper.RegisterAction(&install, Helper::Install);
    helper.RegisterAction(&uninstall, Helper::Uninstall);
    helper.RegisterAction(nullptr, Helper::Install);
    // A new QAction is enabled and visible, so this holds because registering hid it.
    EXPECT_TRUE(Hidden(install));
    ASSERT_TRUE(WaitFor([this] { return Shown(install); }));
    EXPECT_TRUE(Hidden(uninstall));

    install.trigger();
    EXPECT_EQ(provider->installs, 1);
    EXPECT_TRUE(Hidden(install));
    EXPECT_TRUE(Shown(uninstall));

    // Asked again at the trigger: the provider cannot act now, so nothing is called.
    provider->busy = true;
    uninstall.trigger();
    EXPECT_EQ(provider->uninstalls, 0);
    EXPECT_TRUE(Hidden(uninstall));
}

TEST_F(AudioComponentInstall, ActionsOfAProviderThatIsNotInstallableStayHidden)
{
    provider->installable = false;
    Helper helper(provider);
    helper.RegisterAction(&install, Helper::Install);
    // Changed after registration, so the answer given earlier must be the one that counts. A
    // passing run waits the full 1500 ms.
    provider->installable = true;
    EXPECT_FALSE(WaitFor([this] { return Shown(install); }, 1500));
}

// Unregistered actions, and those of a helper that is gone, keep their state and follow
// nothing any more.
TEST_F(AudioComponentInstall, ActionsLeftBehindKeepTheirState)
{
    {
        Helper helper(provider);
        helper.RegisterAction(&install, Helper::Install);
        helper.RegisterAction(&uninstall, Helper::Uninstall);
        ASSERT_TRUE(WaitFor([this] { return Shown(install); }));
        helper.UnregisterAction(&install);
        EXPECT_EQ(install.actionGroup(), nullptr);
        // Set directly, without a trigger. Once uninstall appears the helper has refreshed its
        // actions, which proves that install was left alone and not merely not reached yet.
        provider->installed = true;
        ASSERT_TRUE(WaitFor([this] { return Shown(uninstall); }));
        EXPECT_TRUE(Shown(install));
    }
    EXPECT_EQ(uninstall.actionGroup(), nullptr);
    EXPECT_TRUE(Shown(uninstall));
    install.trigger();
    EXPECT_EQ(provider->installs, 0);
}

TEST(AudioComponentInstallHelper, RefusesANullProvider)
{
    EXPECT_THROW(Helper(nullptr), std::logic_error);
}
}
