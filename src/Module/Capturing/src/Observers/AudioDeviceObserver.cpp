/*
 * Keeps the sound switches of the configuring panel, the stored audio settings and the audio
 * controller in step. Clicks arrive as panel signals and device changes as callbacks from the
 * controller. Much of this leads to EnableSystemAudio or EnableMicAudio, which check what is
 * possible, store the outcome, refresh the panel and return a result code. The switch handlers
 * turn that code into an alert, an installation or a permission request. Refreshes block the
 * panel's signals, so that an update made by the code is not taken for a click.
 */
#include "Observers/AudioDeviceObserver.h"

#include "Audio/SoundErrorHandler.h"
#include "Observers/AfterTheHandler.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "Common/PrivacyMonitor.h"
#include "Korvel/AudIO/AudioDeviceManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Native/Privacy.h"
#include "ParentProvider/ParentProvider.h"

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Korvel::Rv::Module::Capturing
{
using Korvel::AudIO::AudioDeviceInfo;
using Korvel::Util::AccessStatus;
using Korvel::Util::PrivacyType;

namespace
{
// Capturing system sound needs the microphone permission too.
constexpr PrivacyType MICROPHONE = PrivacyType(Native::kPrivacyMicrophone);
constexpr int GRANTED = Native::kAccessGranted;
constexpr int UNDECIDED = Native::kAccessNotDetermined;

int MicrophoneStatus()
{
    // Despite the name of the function called, the answer is more than yes or no: it is compared
    // with GRANTED and with UNDECIDED, and anything else counts as refused. It is read again at
    // each use because the user can change it while the program runs.
    return Korvel::Util::IsPrivacyAccessGranted(MICROPHONE);
}

// The first decided status: granted or refused.
bool IsDecided(AccessStatus status)
{
    // Relies on the order of the status values: granted and refused have to be numbered below
    // UNDECIDED.
    return status < UNDECIDED;
}
}

struct AudioDeviceObserver::Impl : Korvel::AudIO::IAudioDeviceManagerObserver
{
    Impl(const std::shared_ptr<Korvel::Rv::AudioController>& audioController,
         const std::shared_ptr<SoundErrorHandler>& soundErrorHandler,
         const std::shared_ptr<Korvel::Rv::CaptureAudioSettings>& audioSettings,
         const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
         const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider)
        : audio(audioController)
        , errors(soundErrorHandler)
        , settings(audioSettings)
        , parents(parentProvider)
        , microphoneRequest(privacyMonitor)
        , systemAudioRequest(privacyMonitor)
    {
        // Done in the body, when all the members are initialised, so a device event that arrives
        // right after registration finds them ready.
        audio->RegisterEventHandler(this);
    }

    ~Impl() override
    {
        // The controller was given a raw `this`, and the panel's connections hold lambdas that
        // capture it. The panel may outlive this object, so both ties have to be cut before the
        // members are destroyed.
        audio->UnregisterEventHandler(this);
        Disconnect();
    }

    void Disconnect()
    {
        // A connection whose panel has already been destroyed is no longer valid, and Qt ignores
        // the attempt to disconnect it.
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        connections.clear();
    }

    // Accepts null, which detaches the current panel. The stored choices are applied in either
    // case, so system sound may start or stop being grabbed even without a panel.
    void SetConfiguringPanel(UI::ConfiguringPanelItem* newPanel)
    {
        Disconnect();
        panel = newPanel;
        if (panel)
        {
            // The panel is also the context object, so the connections end with it. Being direct,
            // they run the handlers inside the panel's own signal, before its click has returned.
            connections = {
                QObject::connect(panel, &UI::ConfiguringPanelItem::SystemAudioEnabled, panel,
                                 [this](bool on) { OnSystemAudioSwitched(on); }, Qt::DirectConnection),
                QObject::connect(panel, &UI::ConfiguringPanelItem::MicEnabled, panel,
                                 [this](bool on) { OnMicrophoneSwitched(on); }, Qt::DirectConnection),
                QObject::connect(panel, &UI::ConfiguringPanelItem::MicSelected, panel,
                                 [this](const Korvel::Rv::AudioDeviceInfoEx& device) { OnMicrophoneSelected(device); },
                                 Qt::DirectConnection),
                QObject::connect(panel, &UI::ConfiguringPanelItem::PanelWasShown, panel,
                                 [this] { OnPanelShown(); }, Qt::DirectConnection)};
        }
        // The refresh has to come before EnableSystemAudio. Say system sound is stored as on and
        // the permission is undecided: the refresh notes that a request is due while the setting
        // still reads on. EnableSystemAudio then stores off, but the note remains and
        // systemAudioRequestPending ends up true, so OnPanelShown can ask.
        UpdateSystemAudioAvailabilityUI();
        UpdateMicAudioDevicesList();
        UpdateMicAudioAvailabilityUI();
        EnableMicAudio(settings->IsMicrophoneEnabled());
        EnableSystemAudio(settings->IsSystemAudioEnabled());
    }

    // Translates the controller's answer into this class's result codes. An answer not listed here
    // counts as Done.
    int CanGrabSystemAudio() const
    {
        switch (audio->CanGrabSystemAudio())
        {
        case Korvel::Rv::AudioController::GrabberMissing:
            return GrabberMissing;
        case Korvel::Rv::AudioController::GrabPermissionNeeded:
            return SystemAudioPermissionNeeded;
        case Korvel::Rv::AudioController::GrabberUnusable:
            return Unusable;
        default:
            return Done;
        }
    }

    // Returns a result code and stores in the settings what was achieved, not what was asked for.
    // Switching off returns the state of the grabber, so the result need not be Done even though
    // the switch-off went through.
    int EnableSystemAudio(bool on)
    {
        systemAudioRequestPending = false;
        if (!on)
        {
            // Asked before StopGrabbing, so the answer describes the controller as it was when the
            // call came in.
            const int possible = CanGrabSystemAudio();
            audio->StopGrabbing();
            initialOutput.clear();
            settings->SetSystemAudioEnabled(false);
            UpdateSystemAudioAvailabilityUI();
            return possible;
        }
        // A running grab is left alone and initialOutput keeps the device noted at its start.
        // Moving to another output therefore takes a call with false and then one with true.
        if (audio->IsGrabbing())
        {
            settings->SetSystemAudioEnabled(true);
            UpdateSystemAudioAvailabilityUI();
            return Done;
        }
        const int possible = CanGrabSystemAudio();
        if (possible != Done)
        {
            initialOutput.clear();
            settings->SetSystemAudioEnabled(false);
            UpdateSystemAudioAvailabilityUI();
            return possible;
        }
        const bool started = audio->StartGrabbing();
        // Remembered so that OnAudioDeviceDisconnected can tell when the source of the sound is
        // unplugged. Empty after a failed start, which matches no device there.
        initialOutput = started ? audio->GetInitialOutput().uid : std::string();
        const int result = StartResult(started, initialOutput, audio->GetGrabber().uid);
        // Follows `started` and not `result`: with GrabberIsOutput the grab is running, so the
        // setting stays on while the caller is told about the problem.
        settings->SetSystemAudioEnabled(started);
        UpdateSystemAudioAvailabilityUI();
        return result;
    }

    int EnableMicAudio(bool on)
    {
        microphoneRequestPending = false;
        settings->SetMicrophonePermissionMustBeRequested(false);
        bool enabled = false;
        int result = Done;
        if (on)
        {
            // The permission is checked first, so without it the result is
            // MicrophonePermissionNeeded even when no device is present. An empty device list is
            // then split by the last audio error: an unsupported format gives Unusable, anything
            // else NoMicrophone.
            if (MicrophoneStatus() != GRANTED)
                result = MicrophonePermissionNeeded;
            else if (!audio->GetAllAudioDevices().isEmpty())
                enabled = true;
            else
                result = audio->ExistsErrorUnsupportedAudioFormat(Korvel::AudIO::AudioDeviceManager::Instance().GetLastError())
                    ? Unusable
                    : NoMicrophone;
        }
        // Stores the outcome: a request to switch on with no device present writes false.
        settings->SetMicrophoneEnabled(enabled);
        UpdateMicAudioAvailabilityUI();
        return result;
    }

    void ClearInstallNeed()
    {
        if (panel)
            panel->SetNeedToInstallDorozUrazode(false);
    }

    void UpdateSystemAudioAvailabilityUI()
    {
        const int answer = audio->CanGrabSystemAudio();
        // Stays granted unless the controller itself reports that the permission is missing, so in
        // the other cases the switch simply follows the setting.
        int status = GRANTED;
        if (answer == Korvel::Rv::AudioController::GrabPermissionNeeded)
        {
            status = MicrophoneStatus();
            // A note that is already true is kept. EnableSystemAudio stores off when the
            // permission is missing, and copying the setting again after that would lose the
            // user's wish.
            if (!settings->SystemAudioPermissionMustBeRequested())
                settings->SetSystemAudioPermissionMustBeRequested(settings->IsSystemAudioEnabled());
            systemAudioRequestPending = status == UNDECIDED && settings->SystemAudioPermissionMustBeRequested();
        }
        if (!panel)
            return;
        if (answer == Korvel::Rv::AudioController::GrabberMissing)
            ClearInstallNeed();
        // Should the setter emit SystemAudioEnabled, the signal would lead back into
        // OnSystemAudioSwitched, which drops a waiting permission request.
        const QSignalBlocker blocker(panel.data());
        panel->EnableSystemAudio(status == GRANTED && settings->IsSystemAudioEnabled());
    }

    void UpdateMicAudioAvailabilityUI()
    {
        const bool anyDevice = !audio->GetAllAudioDevices().isEmpty();
        const int status = MicrophoneStatus();
        microphoneRequestPending = status == UNDECIDED && settings->MicrophonePermissionMustBeRequested();
        if (!panel)
            return;
        const QSignalBlocker blocker(panel.data());
        // Shows on when three things hold: the permission, at least one device and the setting.
        // The setting is not changed here, so a switch shown as off for lack of a device may still
        // be stored as on.
        panel->EnableMicAudio(status == GRANTED && anyDevice && settings->IsMicrophoneEnabled(), true);
    }

    void UpdateMicAudioDevicesList()
    {
        if (!panel)
            return;
        const QSignalBlocker blocker(panel.data());
        const QVector<Korvel::Rv::AudioDeviceInfoEx> devices = audio->GetAllAudioDevices();
        panel->SetMicrophones(devices);
        // Leaves before the settings are touched, so the stored choice survives a time with no
        // microphone connected.
        if (devices.isEmpty())
            return;
        const QStringList stored = settings->GetMicrophoneUids();
        // The stored microphone wins if it is still present, otherwise the first device does. With
        // devices a and b, a stored b gives b; a stored c gives a, and a then replaces c in the
        // settings.
        std::string selected = devices.first().uid;
        if (!stored.isEmpty())
        {
            const std::string wanted = stored.first().toStdString();
            if (std::any_of(devices.begin(), devices.end(), [&](const auto& device) { return device.uid == wanted; }))
                selected = wanted;
        }
        settings->SetMicrophoneUids({QString::fromStdString(selected)});
        panel->SelectMicrophone(selected);
    }

    QWidget* Parent() const { return parents->GetParent(); }

    // An alert about a switch of the panel, once the panel's click has returned.
    void ShowLater(std::function<void()> show) { RunAfterTheHandler(panel, lifetime, std::move(show)); }

    // Asks for the microphone permission; when the answer is still open, `onGranted` runs once
    // the user grants it.
    void AskForPermission(Korvel::Rv::OneTimePrivacyEventHandler& request, const std::function<void()>& onGranted)
    {
        if (!Korvel::Util::RequestPrivacyAccess(MICROPHONE) || MicrophoneStatus() != UNDECIDED)
            return;
        request.Activate(
            [onGranted](AccessStatus status) {
                // A refusal does nothing here: the switch was already stored and shown as off when
                // the permission was found missing.
                if (status == GRANTED)
                    onGranted();
            },
            MICROPHONE, &IsDecided);
    }

    void OnSystemAudioSwitched(bool on)
    {
        // Drops the wait left by an earlier click. Otherwise a permission granted late would
        // switch system sound on again after the user had switched it off.
        systemAudioRequest.Deactivate();
        if (!on)
        {
            // Has to precede EnableSystemAudio, whose refresh works out the pending flag from this
            // note. Left at true with the permission undecided, it would make the panel ask again
            // the next time it is shown.
            settings->SetSystemAudioPermissionMustBeRequested(false);
            systemAudioRequestPending = false;
        }
        // Switching off reports the grabber's state too, but never installs or reports anything.
        switch (EnableSystemAudio(on))
        {
        case Done:
            ClearInstallNeed();
            break;
        case GrabberMissing:
            if (!on)
                break;
            if (audio->IsGrabberInstallable())
            {
                // A successful installation is followed by a second attempt, which updates the
                // setting and the panel itself.
                if (audio->InstallGrabber())
                    EnableSystemAudio(true);
            }
            else
            {
                errors->ShowErrorOnSystemButton(Parent(), false);
            }
            break;
        case Unusable:
            if (on)
                errors->ShowErrorOnSystemButton(Parent(), true);
            break;
        case GrabberIsOutput:
            ClearInstallNeed();
            // Reached with `on` true, since this code comes from a successful start and from
            // nowhere else. The grab goes on while the alert is shown. Parent() is evaluated when
            // the alert opens, so it gives the parent of that moment.
            ShowLater([this] { errors->ShowErrorOnActiveDorozUrazode(Parent(), false); });
            break;
        case SystemAudioPermissionNeeded:
            ClearInstallNeed();
            if (on)
                AskForPermission(systemAudioRequest, [this] { EnableSystemAudio(true); });
            break;
        default:
            break;
        }
    }

    void OnMicrophoneSwitched(bool on)
    {
        microphoneRequest.Deactivate();
        if (!on)
        {
            settings->SetMicrophonePermissionMustBeRequested(false);
            microphoneRequestPending = false;
        }
        // The cases need no test of `on`, because EnableMicAudio(false) returns Done whatever the
        // permission and the devices are.
        switch (EnableMicAudio(on))
        {
        case MicrophonePermissionNeeded:
            AskForPermission(microphoneRequest, [this] { EnableMicAudio(true); });
            break;
        case NoMicrophone:
            ShowLater([this] { errors->ShowErrorOnMicButton(Parent(), false); });
            break;
        case Unusable:
            ShowLater([this] { errors->ShowErrorOnMicButton(Parent(), true); });
            break;
        default:
            break;
        }
    }

    void OnMicrophoneSelected(const Korvel::Rv::AudioDeviceInfoEx& device)
    {
        // Replaces the stored list with this one entry; UpdateMicAudioDevicesList later reads the
        // first entry back.
        settings->SetMicrophoneUids({QString::fromStdString(device.uid)});
    }

    void OnPanelShown()
    {
        if (!microphoneRequestPending && !systemAudioRequestPending)
            return;
        // The tests run from left to right, so the system is asked only while the permission is
        // undecided.
        if (MicrophoneStatus() != UNDECIDED || !Korvel::Util::RequestPrivacyAccess(MICROPHONE)
            || MicrophoneStatus() != UNDECIDED)
            return;
        const auto whenGranted = [](const std::function<void()>& action) {
            return [action](AccessStatus status) {
                if (status == GRANTED)
                    action();
            };
        };
        // One system request serves both switches, as they depend on the same permission. Each
        // switch that is due just adds its own wait for the answer.
        if (microphoneRequestPending)
            microphoneRequest.Activate(whenGranted([this] { EnableMicAudio(true); }), MICROPHONE, &IsDecided);
        if (systemAudioRequestPending)
            systemAudioRequest.Activate(whenGranted([this] { EnableSystemAudio(true); }), MICROPHONE, &IsDecided);
    }

    void OnDefaultDeviceChanged(const AudioDeviceInfo&) override {}

    void OnAudioDeviceConnected(const AudioDeviceInfo& device) override
    {
        // Output-only devices are no concern of the microphone list. A grabber is an input too,
        // but it is listed only when it is flagged for use as a microphone.
        if (!(device.flags & AudioDeviceInfo::INPUT))
            return;
        if (device.IsGrabber() && !(device.flags & AudioDeviceInfo::GRABBER_AS_MICROPHONE))
            return;
        if (!panel)
            return;
        panel->AddMicrophone(audio->FindDeviceByUid(device.uid));
        // Brings back the user's choice: if m was selected when it was unplugged, another device
        // took its place, and m is selected again once it returns.
        if (device.uid == rememberedMicrophone)
            panel->SelectMicrophone(device.uid);
    }

    void OnAudioDeviceDisconnected(const AudioDeviceInfo& device) override
    {
        // Tested before the INPUT flag, since the lost device may be a pure output. The check for
        // empty keeps a device with an empty uid from matching when no grab has been noted.
        if (!initialOutput.empty() && initialOutput == device.uid)
        {
            // The output system sound came from is gone: grab again from the new default.
            EnableSystemAudio(false);
            // Works only after the call with false: if the controller still counted as grabbing,
            // this one would return early and keep the lost output.
            EnableSystemAudio(true);
            return;
        }
        if (!(device.flags & AudioDeviceInfo::INPUT) || !panel)
            return;
        // Read before the removal, which may itself change the panel's selection.
        const bool wasSelected = panel->GetSelectedMicrophone().uid == device.uid;
        panel->RemoveMicrophone(device.uid);
        if (wasSelected)
            rememberedMicrophone = device.uid;
        const QVector<Korvel::Rv::AudioDeviceInfoEx> devices = audio->GetAllAudioDevices();
        // With no device left, the refresh shows the switch as off but leaves the setting alone.
        if (devices.isEmpty())
            UpdateMicAudioAvailabilityUI();
        else if (wasSelected)
            panel->SelectMicrophone(devices.first().uid);
    }

    Korvel::NotNull<std::shared_ptr<Korvel::Rv::AudioController>> audio;
    Korvel::NotNull<std::shared_ptr<SoundErrorHandler>> errors;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::CaptureAudioSettings>> settings;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::UI::ParentProvider>> parents;
    // Turns null by itself when the panel is destroyed, which is why the methods test it before
    // use.
    QPointer<UI::ConfiguringPanelItem> panel;
    std::string rememberedMicrophone;
    std::string initialOutput;
    // One request per switch, although both ask for the same permission: a click on one switch
    // deactivates its own wait and leaves the other's running.
    Korvel::Rv::OneTimePrivacyEventHandler microphoneRequest;
    Korvel::Rv::OneTimePrivacyEventHandler systemAudioRequest;
    bool microphoneRequestPending = false;
    bool systemAudioRequestPending = false;
    std::vector<QMetaObject::Connection> connections;
    // Lets an alert shown later see whether the observer still exists.
    const std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

AudioDeviceObserver::AudioDeviceObserver(const std::shared_ptr<Korvel::Rv::AudioController>& audioController,
                                         const std::shared_ptr<SoundErrorHandler>& soundErrorHandler,
                                         const std::shared_ptr<Korvel::Rv::CaptureAudioSettings>& audioSettings,
                                         const std::shared_ptr<Korvel::Rv::PrivacyMonitor>& privacyMonitor,
                                         const std::shared_ptr<Korvel::Rv::UI::ParentProvider>& parentProvider)
    : m_impl(std::make_unique<Impl>(audioController, soundErrorHandler, audioSettings, privacyMonitor, parentProvider))
{
}

AudioDeviceObserver::~AudioDeviceObserver() = default;

// The panel is not owned. Passing null detaches the present one.
void AudioDeviceObserver::SetConfiguringPanel(UI::ConfiguringPanelItem* panel)
{
    m_impl->SetConfiguringPanel(panel);
}

// Brings the panel up to date without starting or stopping a grab. It can still write to the
// settings: the chosen microphone and the note that a permission request is due.
void AudioDeviceObserver::Update()
{
    m_impl->UpdateSystemAudioAvailabilityUI();
    m_impl->UpdateMicAudioDevicesList();
    m_impl->UpdateMicAudioAvailabilityUI();
}

int AudioDeviceObserver::EnableSystemAudio(bool on)
{
    return m_impl->EnableSystemAudio(on);
}

int AudioDeviceObserver::EnableSystemAudioIfNeeded()
{
    // Applies the stored choice again. If that is off, any running grab is stopped and the result
    // is the state of the grabber.
    return m_impl->EnableSystemAudio(m_impl->settings->IsSystemAudioEnabled());
}

int AudioDeviceObserver::EnableMicAudio(bool on)
{
    return m_impl->EnableMicAudio(on);
}

void AudioDeviceObserver::ResetSystemGrabber()
{
    // Leaves the stored setting as it is, so EnableSystemAudioIfNeeded can start the grab again
    // later.
    m_impl->audio->StopGrabbing();
}

int AudioDeviceObserver::CanGrabSystemAudio() const
{
    return m_impl->CanGrabSystemAudio();
}

// Tells whether the sound is being taken from the grabber itself. After a good start, "a" and "a"
// give GrabberIsOutput, "a" and "b" give Done, and two empty uids give Done as well. A failed
// start gives Unusable whatever the uids are.
int AudioDeviceObserver::StartResult(bool started, const std::string& initialOutput, const std::string& grabber)
{
    if (!started)
        return Unusable;
    // Unknown devices are not the same device.
    return !initialOutput.empty() && initialOutput == grabber ? GrabberIsOutput : Done;
}
}
