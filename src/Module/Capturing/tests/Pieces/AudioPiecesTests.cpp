/*
 * Drives the audio controller through real widgets, and the sound error handler through recorders
 * that take the place of the browser and the message boxes. The controller's tests fill the device
 * list, click or call, then compare the toggle, the list, its pop-up and the emitted signals. Two
 * parameter tables set a click by hand against a call of EnableMicAudio, because the two treat an
 * empty device list differently. The handler's tests read back the opened pages and the requested
 * alerts.
 */
#include "Audio/AudioViewController.h"
#include "Audio/SoundErrorHandler.h"

#include "Support/AlertRecorder.h"
#include "Support/LinkRecorder.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/LinksGenerator.h"
#include "Korvel/App/LinksManager.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/App/SimpleLinksOpener.h"
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QDesktopServices>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using Korvel::Rv::AudioDeviceInfoEx;
using Korvel::Rv::Module::Capturing::SoundErrorHandler;
using Korvel::Rv::Module::Capturing::UI::AudioViewController;

namespace
{
AudioDeviceInfoEx Device(const std::string& uid, const std::string& name)
{
    AudioDeviceInfoEx device(Korvel::Rv::InputDevice, name);
    device.uid = uid;
    return device;
}

// Numbering starts at 0, so an index in the list equals the number in the uid: Devices(2) gives
// uid-0 and uid-1. A count of 0 gives an empty vector.
QVector<AudioDeviceInfoEx> Devices(int count)
{
    QVector<AudioDeviceInfoEx> devices;
    for (int i = 0; i < count; ++i)
        devices << Device("uid-" + std::to_string(i), "Microphone " + std::to_string(i));
    return devices;
}

// The three widgets of the panel in a shown window, with the controller over them.
class MicrophoneList : public testing::Test
{
protected:
    // The members below are initialised before this body runs, so the controller already holds the
    // two buttons when they become checkable.
    MicrophoneList()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QToolButton* button : {systemAudio, mic})
        {
            button->setCheckable(true);
            layout->addWidget(button);
        }
        layout->addWidget(list);
        window.show();
    }
    // A case may end with the pop-up still open, so it is closed while the list exists. A test
    // that deletes the list must therefore leave a live one in its place.
    ~MicrophoneList() override { list->GetPopup()->hide(); }

    void Fill(int count, int selected = 0) { controller.SetDeviceList(Devices(count), selected); }
    bool PopupOpen() const { return list->GetPopup()->isVisible(); }

    // Declaration order matters: the window is the widgets' parent, the controller takes the
    // widgets, and the spies take the controller. Destruction runs backwards, so spies and
    // controller go before the window deletes its remaining children.
    QWidget window;
    QToolButton* systemAudio = new QToolButton(&window);
    QToolButton* mic = new QToolButton(&window);
    Korvel::Rv::ButtonWithPopUpList* list = new Korvel::Rv::ButtonWithPopUpList(&window);
    AudioViewController controller{systemAudio, mic, list};
    QSignalSpy micEnabled{&controller, &AudioViewController::MicAudioEnabled};
    QSignalSpy micSelected{&controller, &AudioViewController::MicSelected};
};

struct ToggleCase
{
    const char* name;
    int devices;
    bool listShown;
    bool listEnabled;
    bool popup;
};

class MicrophoneToggle : public MicrophoneList, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(MicrophoneToggle, CheckingByHand)
{
    const ToggleCase& c = GetParam();
    Fill(c.devices);
    list->setVisible(c.listShown);
    mic->click();
    EXPECT_TRUE(mic->isChecked());
    EXPECT_EQ(list->isEnabled(), c.listEnabled);
    EXPECT_EQ(PopupOpen(), c.popup);
    // The spy has listened since the fixture was built, so a count of one also shows that filling
    // the list emitted nothing here.
    ASSERT_EQ(micEnabled.size(), 1);
    EXPECT_TRUE(micEnabled[0][0].toBool()) << "emitted also without devices";

    mic->click();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(micEnabled.last()[0].toBool());
}

// Three devices leave a choice, so the pop-up opens; with one there is nothing to choose and the
// list is only enabled. Without devices the toggle still becomes checked but the list stays
// disabled, and a hidden list gives the same result even with three devices.
INSTANTIATE_TEST_SUITE_P(Cases, MicrophoneToggle,
                         testing::Values(ToggleCase{"ThreeDevices", 3, true, true, true},
                                         ToggleCase{"OneDevice", 1, true, true, false},
                                         ToggleCase{"NoDevice", 0, true, false, false},
                                         ToggleCase{"ListHidden", 3, false, false, false}),
                         [](const testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

struct EnableCase
{
    const char* name;
    bool enable;
    bool silent;
    int devices;
    bool checkedBefore;
    bool checkedAfter;
    bool listEnabled;
    int emitted;
    bool popup;
};

class EnableMicAudio : public MicrophoneList, public testing::WithParamInterface<EnableCase>
{
};

TEST_P(EnableMicAudio, Table)
{
    const EnableCase& c = GetParam();
    Fill(c.devices);
    // The starting state is set silently, and the check for zero signals lets c.emitted count the
    // second call alone.
    controller.EnableMicAudio(c.checkedBefore, true);
    ASSERT_EQ(micEnabled.size(), 0);

    controller.EnableMicAudio(c.enable, c.silent);
    EXPECT_EQ(mic->isChecked(), c.checkedAfter);
    EXPECT_EQ(list->isEnabled(), c.listEnabled);
    EXPECT_EQ(micEnabled.size(), c.emitted);
    EXPECT_EQ(PopupOpen(), c.popup);
    EXPECT_FALSE(mic->signalsBlocked()) << "the blocking ends with the call";
}

// Unlike a click by hand, a request to enable without devices leaves the toggle unchecked and
// emits nothing. With two devices a loud call emits once and opens the pop-up, while a silent one
// reaches the same state without either. AlreadyOn is loud too, but nothing changes, so neither
// happens.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnableMicAudio,
    testing::Values(EnableCase{"SilentWithoutDevices", true, true, 0, false, false, false, 0, false},
                    EnableCase{"LoudWithTwoDevices", true, false, 2, false, true, true, 1, true},
                    EnableCase{"SilentWithTwoDevices", true, true, 2, false, true, true, 0, false},
                    EnableCase{"LoudWithoutDevices", true, false, 0, false, false, false, 0, false},
                    EnableCase{"LoudOff", false, false, 2, true, false, false, 1, false},
                    EnableCase{"AlreadyOn", true, false, 2, true, true, true, 0, false}),
    [](const testing::TestParamInfo<EnableCase>& info) { return std::string(info.param.name); });

TEST_F(MicrophoneList, EntriesFollowTheDevices)
{
    controller.SetDeviceList({}, -1);
    EXPECT_EQ(controller.GetSelectedMicrophone().uid, "");
    EXPECT_EQ(controller.GetSelectedMicrophone().name, "");

    Fill(2, 1);
    // The number of signals during a fill is left open; only the last one has to name the chosen
    // device.
    ASSERT_GE(micSelected.size(), 1);
    EXPECT_EQ(micSelected.last()[0].value<AudioDeviceInfoEx>().uid, "uid-1");
    EXPECT_EQ(controller.GetSelectedMicrophone().name, "Microphone 1");
    EXPECT_EQ(list->ItemText(0), "Microphone 0");

    controller.AddMicrophone(Device("uid-0", "Renamed"));
    EXPECT_EQ(list->Count(), 2) << "a listed uid is not added again, whatever its name";
    controller.AddMicrophone(Device("uid-9", "USB"));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->CurrentIndex(), 1) << "adding keeps the current entry";

    EXPECT_EQ(controller.FindMicrophoneByUid("uid-9"), 2);
    EXPECT_EQ(controller.FindMicrophoneByUid("uid-"), -1) << "uids compare whole";
    EXPECT_EQ(controller.FindMicrophoneByUid(""), -1);

    controller.SetMicDevice("uid-9");
    EXPECT_EQ(controller.GetSelectedMicrophone().name, "USB");
    controller.SetMicDevice("absent");
    EXPECT_EQ(list->CurrentIndex(), 2);

    controller.RemoveMicrophone("absent");
    EXPECT_EQ(list->Count(), 3);
    // Entry 2 is the current one. Removing it emits once with an empty device instead of moving on
    // to a neighbour, though two entries remain.
    const int selectedBefore = micSelected.size();
    controller.RemoveMicrophone("uid-9");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(micSelected.size(), selectedBefore + 1);
    EXPECT_EQ(micSelected.last()[0].value<AudioDeviceInfoEx>().uid, "") << "no current entry any more";
}

TEST_F(MicrophoneList, SystemAudioAndDestroyedWidgets)
{
    QSignalSpy system(&controller, &AudioViewController::SystemAudioEnabled);
    controller.EnableSystemAudio(true);
    EXPECT_TRUE(systemAudio->isChecked());
    ASSERT_EQ(system.size(), 1);
    EXPECT_TRUE(system[0][0].toBool());

    delete list;
    // The fixture's destructor closes the pop-up through this pointer, so it must not be left
    // dangling.
    list = new Korvel::Rv::ButtonWithPopUpList(&window);  // not the controller's
    controller.AddMicrophone(Device("a", "A"));
    controller.EnableMicAudio(true, false);
    EXPECT_EQ(controller.FindMicrophoneByUid("a"), -1);
    EXPECT_FALSE(mic->isChecked()) << "a missing list counts as empty";
    EXPECT_EQ(controller.GetSelectedMicrophone().uid, "");
    // With the toggle gone as well, there is no state left to compare: the call passes if it
    // returns.
    delete mic;
    controller.EnableMicAudio(true, true);
}

// The program's links: its own configuration file, with the desktop's handler of web addresses
// replaced by a recorder.
class SoundErrors : public testing::Test
{
protected:
    SoundErrors()
    {
        auto generator = std::make_shared<Korvel::App::LinksGenerator>(
            std::make_shared<Korvel::App::CustomizationManager>("VistrelCustom.ini"), settings.lookAndFeel,
            stores.application);
        links.links = std::make_shared<Korvel::App::LinksManager>(
            generator, std::make_shared<Korvel::App::SimpleLinksOpener>(generator));
        // From here on QDesktopServices hands https addresses to the recorder's Open. The
        // registration is process-wide and refers to the recorder, so the destructor has to remove
        // it before the recorder is destroyed.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "Open");
    }
    ~SoundErrors() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings{stores};
    Korvel::Testing::LinkRecorder links;
    Korvel::Testing::AlertRecorder alerts{"OK"};
};

TEST_F(SoundErrors, SystemButtonOpensTheHelpPageOnly)
{
    SoundErrorHandler handler(links.links);
    QWidget parent;
    handler.ShowErrorOnSystemButton(nullptr, false);
    handler.ShowErrorOnSystemButton(&parent, true);
    const QString page = "https://lumetra.korvel.example/" + QString::fromStdString(settings.lookAndFeel->GetCurrentLocale()) +
                         "/help/system-sound-pulseaudio";
    EXPECT_EQ(links.opened, QStringList({page, page}));
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(SoundErrors, AlertsCarryTheirNamesTitlesAndTexts)
{
    SoundErrorHandler handler(links.links);
    QWidget parent;
    handler.ShowErrorOnActiveDorozUrazode(&parent, true);
    handler.ShowErrorOnMicButton(nullptr, false);

    ASSERT_EQ(alerts.alerts.size(), 2u);
    const Korvel::Util::ModalRequest& system = alerts.alerts[0];
    EXPECT_EQ(system.kind, "AlertBox");
    EXPECT_EQ(system.objectName, "SoundErrorHandler_ErrorOnActiveDorozUrazodeAlertBox");
    EXPECT_EQ(system.level, 0);
    EXPECT_EQ(system.title, "System Audio");
    // No translator is installed here, so this is the source text itself; the English catalogue
    // tested below replaces it with other steps.
    EXPECT_EQ(system.text,
              "The system audio source could not be found. To choose the audio source manually:<br /><br />"
              "1. Open the Sound preferences in System Preferences. 2. On the Output tab, choose the audio device "
              "that you want to record system audio from.");
    EXPECT_EQ(system.buttons, QMessageBox::Ok);

    const Korvel::Util::ModalRequest& mic = alerts.alerts[1];
    EXPECT_EQ(mic.objectName, "SoundErrorHandler_ErrorOnMicButtonAlertBox");
    EXPECT_EQ(mic.title, "No Audio Devices");
    EXPECT_EQ(mic.text, "No audio devices are available.<br /><br />Try checking if the devices are connected and "
                        "that all drivers are up-to-date.");
    EXPECT_EQ(mic.buttons, QMessageBox::Ok);
    EXPECT_TRUE(links.opened.isEmpty());
}

TEST_F(SoundErrors, EnglishCatalogueGivesLinuxSteps)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/RvModuleCapturing_en.qm")));
    // The translator is installed for just this one call and removed at once, so other tests keep
    // seeing the source texts. A failed load ends the test before anything is installed.
    QCoreApplication::installTranslator(&english);
    SoundErrorHandler(links.links).ShowErrorOnActiveDorozUrazode(nullptr, false);
    QCoreApplication::removeTranslator(&english);

    ASSERT_EQ(alerts.alerts.size(), 1u);
    const QString text = alerts.alerts[0].text;
    EXPECT_TRUE(text.contains("monitor of the default PulseAudio output")) << text.toStdString();
    EXPECT_FALSE(text.contains("System Preferences")) << text.toStdString();
    EXPECT_TRUE(text.contains("<br /><br />"));
}

TEST_F(SoundErrors, EmptyLinksManagerIsRefused)
{
    try
    {
        // The null is refused during construction, so the next line is reached only if nothing was
        // thrown. An exception that is not a logic_error is not caught here and fails the test
        // too.
        SoundErrorHandler handler(nullptr);
        FAIL() << "no error";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}
}
