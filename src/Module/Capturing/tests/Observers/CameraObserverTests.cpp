// The camera observer with the synthetic test camera of the capture library (LUMETRA_TEST_CAMERA,
// set for this program), and with hand-made cameras for the modes the test camera never offers.

#include "ObserverRig.h"

#include "Observers/CameraModes.h"
#include "Observers/CameraObserver.h"
#include "Support/AlertRecorder.h"

#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/CaptuRE/TestCamera.h"
#include "Korvel/RefCount.h"
#include "Lumetra/Testing/ModalLoop.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using Korvel::CaptuRE::CaptureDevicePtr;
using Korvel::CaptuRE::IVideoCaptureSettings;
using Korvel::Rv::Module::Capturing::CameraObserver;

namespace
{
// Waits end as soon as their condition holds, so this bound is only used up when a test is about
// to fail.
constexpr int WAIT_MS = 10000;

// A mode whose size exists only in its description: width and height report 0, so a size such as
// 640 x 480 can only be learned by parsing the text.
class FakeMode : public Korvel::RefCounted<IVideoCaptureSettings>
{
public:
    FakeMode(std::string description, std::vector<FrameRate> rates)
        : m_description(std::move(description)), m_rates(std::move(rates))
    {
    }
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetDescription() const override { return m_description; }
    unsigned GetWidth() const override { return 0; }
    unsigned GetHeight() const override { return 0; }
    std::vector<FrameRate> GetFrameRates() const override { return m_rates; }
    // A rate set on the mode is dropped and the getter below returns an empty one, so the tests
    // read the chosen rate from the settings instead.
    void SetFrameRate(long long, long long) override {}
    FrameRate GetFrameRate() const override { return {}; }

private:
    std::string m_description;
    std::vector<FrameRate> m_rates;
};

// A camera built from an id and a list of description and rates pairs; an empty list gives a
// camera without modes.
class FakeCamera : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureDevice>
{
public:
    FakeCamera(std::string id, std::vector<std::pair<std::string, std::vector<IVideoCaptureSettings::FrameRate>>> modes)
        : m_id(std::move(id)), m_modes(std::move(modes))
    {
    }
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetId() const override { return m_id; }
    std::string GetName() const override { return "Camera " + m_id; }
    // The requested kind is ignored, and each call builds new mode objects owned by the returned
    // pointers. Two calls therefore give different addresses for the same mode, so modes cannot be
    // recognised by pointer.
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureSettings>> GetCaptureSettings(int) const override
    {
        std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureSettings>> modes;
        for (const auto& [description, rates] : m_modes)
            modes.push_back(new FakeMode(description, rates));
        return modes;
    }

private:
    std::string m_id;
    std::vector<std::pair<std::string, std::vector<IVideoCaptureSettings::FrameRate>>> m_modes;
};

// Device monitor without threads or events: cameras are whatever a test puts into the public list,
// and a leaving is reported inside the call to Leave, so tests can check the result on the next
// line.
class FakeMonitor : public Korvel::Rv::IDeviceMonitor
{
public:
    // The pointers are not owned. An observer has to unregister before it is destroyed, or the
    // next Leave would call into a dead object.
    void RegisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override { observers.push_back(observer); }
    void UnregisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver* observer) override
    {
        // Removes every entry equal to the pointer; unregistering an unknown observer changes
        // nothing.
        observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    }
    std::vector<CaptureDevicePtr> AvailableDevices(int) const override { return cameras; }
    // The id must belong to a camera in the list, as the search result is used directly.
    void Leave(const std::string& id)
    {
        const auto found = std::find_if(cameras.begin(), cameras.end(), [&](const auto& camera) { return camera->GetId() == id; });
        // The copy keeps the camera alive after the erase, since the observers still receive it
        // below.
        const CaptureDevicePtr camera = *found;
        // Erased before anyone is told, so an observer that asks for the available devices from
        // within deviceLeft sees just the remaining ones. Handlers must not register or unregister
        // during the loop, which walks the live vector.
        cameras.erase(found);
        for (auto* observer : observers)
            observer->deviceLeft(camera);
    }
    std::vector<CaptureDevicePtr> cameras;
    std::vector<Korvel::CaptuRE::IDeviceMonitorObserver*> observers;
};

using Rate = IVideoCaptureSettings::FrameRate;

// Deliberately not a test fixture itself: parameterised fixtures, a plain fixture and stack
// variables in plain tests can all use it.
class CameraRig : public Korvel::Testing::PanelRig
{
public:
    // Each call makes a fresh privacy monitor and keeps a shared reference in the rig, while the
    // observer works on the same web camera settings object that the tests read back.
    std::unique_ptr<CameraObserver> Observer(std::shared_ptr<Korvel::Rv::IDeviceMonitor> monitor)
    {
        privacy = std::make_shared<Korvel::Rv::PrivacyMonitor>();
        return std::make_unique<CameraObserver>(monitor, privacy, settings.webCamera, parents);
    }
    // Puts the settings into their starting state. The tests call it before SetConfiguringPanel,
    // because handing over the panel is the step after which they expect the stored camera and
    // mode to have been resolved.
    void Store(bool on, const std::string& uid, QSize size, double rate)
    {
        settings.webCamera->SetWebCameraEnabled(on);
        settings.webCamera->SetWebCameraUid(uid);
        settings.webCamera->SetOutputFrameSize(size);
        settings.webCamera->SetFrameRate(rate);
    }
    std::shared_ptr<Korvel::Rv::PrivacyMonitor> privacy;
};

// The stored size and rate are the input; the plain size and rate are what the settings must hold
// afterwards.
struct TestCameraCase
{
    const char* name;
    QSize storedSize;
    double storedRate;
    QSize size;
    double rate;
};

class TestCameraModes : public testing::TestWithParam<TestCameraCase>, public CameraRig
{
};

TEST_P(TestCameraModes, TheStoredModeIsKeptWhenOffered)
{
    const TestCameraCase& c = GetParam();
    // No device has this uid, so every case also exercises the fallback to a connected camera,
    // whose id then replaces the stored one.
    Store(true, "no-such-camera", c.storedSize, c.storedRate);
    auto observer = Observer(std::make_shared<Korvel::Rv::DeviceMonitor>());
    observer->SetConfiguringPanel(panel);
    EXPECT_TRUE(CameraButton()->isChecked());
    EXPECT_TRUE(settings.webCamera->IsWebCameraEnabled());
    EXPECT_EQ(settings.webCamera->GetWebCameraUid(), Korvel::CaptuRE::kTestCameraId) << "the connected camera instead";
    EXPECT_EQ(settings.webCamera->GetOutputFrameSize(), c.size);
    EXPECT_EQ(settings.webCamera->GetFrameRate(), c.rate);
    EXPECT_TRUE(observer->IsSelectedCameraPresented());
}

// Size and rate fall back separately: 640 x 480 at 25 keeps its size and only the rate becomes 30,
// while 800 x 600 matches no mode and moves to 1280 x 720. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, TestCameraModes,
                         testing::Values(TestCameraCase{"Offered720p", {1280, 720}, 30, {1280, 720}, 30},
                                         TestCameraCase{"OfferedVgaRate", {640, 480}, 15, {640, 480}, 15},
                                         TestCameraCase{"VgaRateNotOffered", {640, 480}, 25, {640, 480}, 30},
                                         TestCameraCase{"SizeNotOfferedTakesTheMiddle", {800, 600}, 30, {1280, 720}, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag says whether the camera stays on. Where it is false, the expected size and rate are
// left blank and not compared.
struct ModeCase
{
    const char* name;
    std::vector<std::pair<std::string, std::vector<Rate>>> modes;
    QSize storedSize;
    double storedRate;
    bool on;
    QSize size;
    double rate;
};

class HandMadeModes : public testing::TestWithParam<ModeCase>, public CameraRig
{
};

// Modes the test camera never has, the broken ones among them: a camera without a usable mode
// counts as no camera.
TEST_P(HandMadeModes, ChoiceOfModeAndRate)
{
    const ModeCase& c = GetParam();
    auto monitor = std::make_shared<FakeMonitor>();
    monitor->cameras.push_back(new FakeCamera("cam", c.modes));
    Store(true, "cam", c.storedSize, c.storedRate);
    auto observer = Observer(monitor);
    observer->SetConfiguringPanel(panel);
    EXPECT_EQ(settings.webCamera->IsWebCameraEnabled(), c.on);
    EXPECT_EQ(CameraButton()->isChecked(), c.on);
    if (!c.on)
        return;
    EXPECT_EQ(settings.webCamera->GetOutputFrameSize(), c.size);
    EXPECT_EQ(settings.webCamera->GetFrameRate(), c.rate);
}

// 30000/1001 is about 29.97, so a stored 30 has to pick the second entry exactly rather than the
// first one that is merely close.
const std::vector<Rate> NTSC_AND_30 = {Rate(30000, 1001), Rate(30, 1)};

// With 25 stored and 29.97 and 30 offered, the last rate wins. With 800 x 600 stored and three
// other sizes, index 1 is taken, 640 x 480, along with its only rate 25 although 30 was stored.
// Among the broken modes, "640x480" has no readable size and "800 x 600" matches but has no rates,
// which leaves 1024 x 768 at 20.
INSTANTIATE_TEST_SUITE_P(
    Modes, HandMadeModes,
    testing::Values(
        ModeCase{"Rate30AmongNtsc", {{"1280 x 720", NTSC_AND_30}}, {1280, 720}, 30, true, {1280, 720}, 30},
        ModeCase{"Rate25TakesTheLast", {{"1280 x 720", NTSC_AND_30}}, {1280, 720}, 25, true, {1280, 720}, 30},
        ModeCase{"MiddleOfThree", {{"320 x 240", {Rate(30)}}, {"640 x 480", {Rate(25)}}, {"1920 x 1080", {Rate(30)}}},
                 {800, 600}, 30, true, {640, 480}, 25},
        ModeCase{"BrokenModesAreSkipped",
                 {{"640x480", {Rate(30)}}, {"800 x 600", {}}, {"1024 x 768", {Rate(20)}}},
                 {800, 600}, 30, true, {1024, 768}, 20},
        ModeCase{"NoModes", {}, {640, 480}, 30, false, {}, 0},
        ModeCase{"OnlyBrokenModes", {{"wide", {Rate(30)}}, {"640 x 480", {}}}, {640, 480}, 30, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The text has to split into two parts, spaces included. A part that is not a number counts as 0
// and still yields a size, and a third part is ignored; otherwise the result is empty, which
// differs from a size of zero.
TEST(CameraModeSize, DescriptionsWithoutTwoPartsHaveNoSize)
{
    EXPECT_EQ(Korvel::Rv::Module::Capturing::ModeSize(FakeMode("640 x 480", {})), QSize(640, 480));
    EXPECT_EQ(Korvel::Rv::Module::Capturing::ModeSize(FakeMode("abc x 480", {})), QSize(0, 480));
    EXPECT_EQ(Korvel::Rv::Module::Capturing::ModeSize(FakeMode("640 x 480 x 3", {})), QSize(640, 480));
    EXPECT_FALSE(Korvel::Rv::Module::Capturing::ModeSize(FakeMode("640x480", {})));
    EXPECT_FALSE(Korvel::Rv::Module::Capturing::ModeSize(FakeMode("", {})));
}

TEST(CameraObserverLeaving, TheChosenCameraLeavingMovesToAnotherOrTurnsTheCameraOff)
{
    CameraRig rig;
    auto monitor = std::make_shared<FakeMonitor>();
    monitor->cameras = {new FakeCamera("a", {{"640 x 480", {Rate(30)}}}), new FakeCamera("b", {{"1280 x 720", {Rate(25)}}}),
                        new FakeCamera("c", {{"320 x 240", {Rate(15)}}})};
    // Matches the one mode of camera "b" exactly, so the start changes nothing and later
    // differences come from the leavings.
    rig.Store(true, "b", {1280, 720}, 25);
    auto observer = rig.Observer(monitor);
    observer->SetConfiguringPanel(rig.panel);

    monitor->Leave("a");
    EXPECT_EQ(rig.settings.webCamera->GetWebCameraUid(), "b") << "another camera leaving changes nothing";
    monitor->Leave("b");
    EXPECT_EQ(rig.settings.webCamera->GetWebCameraUid(), "c");
    // The stored 1280 x 720 is not offered by "c", so its single mode is taken and written over
    // the stored size.
    EXPECT_EQ(rig.settings.webCamera->GetOutputFrameSize(), QSize(320, 240));
    EXPECT_TRUE(rig.settings.webCamera->IsWebCameraEnabled());
    EXPECT_TRUE(rig.CameraButton()->isChecked());
    monitor->Leave("c");
    EXPECT_FALSE(rig.settings.webCamera->IsWebCameraEnabled());
    EXPECT_FALSE(rig.CameraButton()->isChecked());
}

TEST(CameraObserverLeaving, TheTestCameraLeavingWithNoneLeftTurnsTheCameraOff)
{
    // The environment belongs to the whole process. The variable is therefore cleared on both ways
    // out, before the asserts that could return early, so that later tests do not see a toggling
    // camera.
    qputenv(Korvel::CaptuRE::kTestCameraToggleVariable, "1.5");
    CameraRig rig;
    auto monitor = std::make_shared<Korvel::Rv::DeviceMonitor>();
    // Counts arrivals only. It lives on the stack and is destroyed before the monitor, hence the
    // explicit unregistering once the wait is over.
    struct Arrivals : Korvel::CaptuRE::IDeviceMonitorObserver
    {
        void deviceArrived(const CaptureDevicePtr&) override { ++count; }
        void deviceLeft(const CaptureDevicePtr&) override {}
        int count = 0;
    } arrivals;
    monitor->RegisterEventHandler(&arrivals);
    // Starts at an arrival, so that a whole present period lies ahead.
    const bool arrived = QTest::qWaitFor([&] { return arrivals.count > 0; }, WAIT_MS);
    monitor->UnregisterEventHandler(&arrivals);
    if (!arrived)
        qunsetenv(Korvel::CaptuRE::kTestCameraToggleVariable);
    ASSERT_TRUE(arrived);

    rig.Store(true, Korvel::CaptuRE::kTestCameraId, {1280, 720}, 30);
    auto observer = rig.Observer(monitor);
    observer->SetConfiguringPanel(rig.panel);
    // Kept in a variable and checked further down, after the environment has been cleaned up; the
    // same goes for the result of the wait.
    const bool onAtFirst = rig.CameraButton()->isChecked();
    const bool turnedOff = QTest::qWaitFor([&] { return !rig.settings.webCamera->IsWebCameraEnabled(); }, WAIT_MS);
    qunsetenv(Korvel::CaptuRE::kTestCameraToggleVariable);
    EXPECT_TRUE(onAtFirst);
    ASSERT_TRUE(turnedOff);
    EXPECT_FALSE(rig.CameraButton()->isChecked());
}

class CameraSwitch : public testing::Test, public CameraRig
{
};

// The user's click on the camera button, through the view: "No camera found." opens once the click
// has returned, for the button lives in a proxy widget of the scene and Qt's mouse-release code is
// still on the stack while the button's handler runs. Inside the alert's own loop the configuring
// state goes with its observer and its panel (as a start by hotkey took it away), and the user
// answers with a click on OK: nothing that is gone is touched afterwards (the sanitizer run of
// these tests catches any use of the freed objects). As in the configuring state, the alert's
// parent is the stand-in window of the panel, which the leaving lets go of.
TEST_F(CameraSwitch, NoCameraFoundOpensAfterTheClickAndThePanelMayGoInsideIt)
{
    auto monitor = std::make_shared<FakeMonitor>();
    std::unique_ptr<CameraObserver> observer = Observer(monitor);
    // Camera off, no uid and an empty monitor: the click finds nothing it could turn on.
    Store(false, "", {}, 0);
    parents->PushIndirectParent(panel->GetIndirectParent(), Korvel::Rv::UI::ParentProvider::Positioning::WidgetScreenCenter,
                                Korvel::Rv::UI::ParentProvider::TaskbarIcon::Yes,
                                Korvel::Rv::UI::ParentProvider::StaysOnTop::AsWidget);
    ASSERT_NE(parents->GetParent(), nullptr);
    observer->SetConfiguringPanel(panel);
    // The click position depends on the layout of the view, so it is computed only once the window
    // is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Becomes null by itself when the button is destroyed, which later proves that the panel was
    // gone.
    QPointer<QToolButton> button(CameraButton());
    QWidget* panelWidget = button->window();
    const QPoint inPanel = button->mapTo(panelWidget, button->rect().center());
    // From the button's centre to the panel widget, through its proxy into the scene, and from
    // there to viewport coordinates, which is why the click is sent to the viewport and not to the
    // button.
    const QPoint inView = view.mapFromScene(panelWidget->graphicsProxyWidget()->mapToScene(inPanel));

    // True only while mouseClick is on the stack. The callback copies it when the box appears, so
    // an alert opened from within the release handler would be noticed.
    bool clicking = false;
    bool openedInsideTheClick = false;
    // Has to be armed before the click, because a modal box runs its own loop and the test's next
    // line would not be reached until it is closed.
    const auto answer = Lumetra::Testing::WhenModal(
        Lumetra::Testing::BoxWithText("No camera found."),
        [&](QWidget* box) {
            openedInsideTheClick = clicking;
            parents->RemoveParent(panel->GetIndirectParent());
            observer.reset();
            panel->deleteLater();
            // deleteLater only posts an event, and Qt may hold it back until an outer loop runs.
            // Sending it here destroys the panel before OK is clicked, so the code after the alert
            // really runs without it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Lumetra::Testing::Click(box, QMessageBox::Ok);
        },
        WAIT_MS);
    clicking = true;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inView);
    clicking = false;
    // Waiting for the callback alone is not enough: the box must also have closed, so that the
    // code following the alert gets its turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Ran() && !QApplication::activeModalWidget(); }, WAIT_MS));
    EXPECT_FALSE(openedInsideTheClick) << "the alert waits until the panel's click has returned";
    EXPECT_TRUE(button.isNull()) << "the panel went inside the alert";
    // The rig's raw pointer still holds the address of the deleted item.
    panel = nullptr;
    EXPECT_FALSE(settings.webCamera->IsWebCameraEnabled());
}

TEST_F(CameraSwitch, NoCameraFoundIsShownOncePerAttempt)
{
    Korvel::Testing::AlertRecorder alerts("OK");
    auto monitor = std::make_shared<FakeMonitor>();
    auto observer = Observer(monitor);
    Store(false, "", {}, 0);
    observer->SetConfiguringPanel(panel);
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        CameraButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.alerts.size() >= std::size_t(attempt); }, WAIT_MS));
        // The wait above ends with the first new alert; the exact count then fails if a single
        // click produced two. In the second round it must be 2, so the first failure has not
        // silenced the next.
        ASSERT_EQ(alerts.alerts.size(), std::size_t(attempt));
        EXPECT_EQ(alerts.alerts.back().text, "No camera found.");
        EXPECT_FALSE(CameraButton()->isChecked());
        EXPECT_FALSE(settings.webCamera->IsWebCameraEnabled());
    }
}

TEST_F(CameraSwitch, AnUndecidedPermissionIsAskedForAndAGrantTurnsTheCameraOn)
{
    Korvel::Testing::AlertRecorder alerts("OK");
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    // The rig's constructor has reset the permissions to granted, so the undecided state is set
    // after it and before the observer exists.
    store.Set(Native::kPrivacyCamera, Native::kAccessNotDetermined);
    store.SetRequestReaction(Native::kPrivacyCamera, Native::PrivacyStore::Reaction::Grant, 300);
    auto monitor = std::make_shared<FakeMonitor>();
    monitor->cameras.push_back(new FakeCamera("cam", {{"640 x 480", {Rate(30)}}}));
    auto observer = Observer(monitor);
    Store(false, "cam", {640, 480}, 30);
    observer->SetConfiguringPanel(panel);

    CameraButton()->click();
    EXPECT_EQ(store.RequestCount(Native::kPrivacyCamera), 1);
    // The answer to the request is still pending when the click returns: the button stays off and
    // no alert is shown. The later grant turns the camera on without a second click.
    EXPECT_FALSE(CameraButton()->isChecked());
    EXPECT_TRUE(alerts.alerts.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.webCamera->IsWebCameraEnabled(); }, WAIT_MS));
    EXPECT_TRUE(CameraButton()->isChecked());
}
}
