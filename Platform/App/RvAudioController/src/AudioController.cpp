/*
 * Joins two sources of sound: the audio library's device manager for devices and their readers,
 * and an optional provider for system sound. Device notifications run from the library through a
 * relay to the registered observers, and the relay adds the departure of outputs, which it infers
 * from their monitors. For that it needs monitor and output pairs recorded beforehand, which
 * happens on registration, on a change of the default and in StartGrabbing. Without a provider the
 * system-sound operations answer false, null or GrabberMissing, while the device operations still
 * work.
 */
#include "Korvel/Rv/AudioController.h"

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Rv/CaptureSettings/CaptureAudioSettings.h>

#include <glog/logging.h>

#include <map>
#include <mutex>

namespace Korvel::Rv
{
using AudIO::AudioDeviceInfo;
using AudIO::AudioDeviceManager;

namespace
{
// The audio library watches sources only. This relay passes its notifications on and adds the
// departure of an output whose monitor it saw leave: the outputs it knows are the default output
// at registration, after every change of the default, and when grabbing starts.
class OutputDepartureRelay : public AudIO::IAudioDeviceManagerObserver
{
public:
    OutputDepartureRelay() = default;
    // Not copyable, because the library is given this object's address when it registers.
    OutputDepartureRelay(const OutputDepartureRelay&) = delete;
    OutputDepartureRelay& operator=(const OutputDepartureRelay&) = delete;
    // Observers still registered when the controller goes hear no more of the library.
    ~OutputDepartureRelay() override
    {
        // The relay is registered with the library exactly while it has observers, so an empty
        // list means there is nothing to undo.
        if (!m_observers.IsEmpty())
            AudioDeviceManager::Instance().UnregisterEventHandler(this);
    }

    // Adding an observer twice has no effect. Only the first one connects the relay to the
    // library; later ones share that connection.
    void Add(AudIO::IAudioDeviceManagerObserver* observer)
    {
        if (m_observers.Contains(observer))
            return;
        const bool first = m_observers.IsEmpty();
        m_observers.RegisterEventHandler(observer);
        if (!first)
            return;
        // Done before registering, so that a monitor leaving right afterwards already has its
        // output on record.
        RememberDefaultOutput();
        AudioDeviceManager::Instance().RegisterEventHandler(this);
    }

    void Remove(AudIO::IAudioDeviceManagerObserver* observer)
    {
        // Without this return, removing an unknown observer from an empty list would unregister
        // the relay from the library a second time.
        if (!m_observers.Contains(observer))
            return;
        m_observers.UnregisterEventHandler(observer);
        if (m_observers.IsEmpty())
            AudioDeviceManager::Instance().UnregisterEventHandler(this);
    }

    // Records which output belongs to a monitor, replacing an earlier entry for the same monitor.
    // Incomplete pairs are dropped, so a lookup never yields an empty output.
    void Remember(const AudioDeviceInfo& monitor, const AudioDeviceInfo& output)
    {
        if (monitor.IsEmpty() || output.IsEmpty())
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outputsByMonitor[monitor.uid] = output;
    }

    void RememberDefaultOutput()
    {
        const AudioDeviceManager& manager = AudioDeviceManager::Instance();
        Remember(manager.GetSystemSoundDevice(), manager.GetDefaultOutputDevice());
    }

    // Adds the new default and keeps the older entries. If the default moves from output A to
    // output B, both pairs are on record, and A is still reported when its monitor leaves later.
    void OnDefaultDeviceChanged(const AudioDeviceInfo& device) override
    {
        RememberDefaultOutput();
        m_observers.PerformAll(&AudIO::IAudioDeviceManagerObserver::OnDefaultDeviceChanged, device);
    }

    void OnAudioDeviceConnected(const AudioDeviceInfo& device) override
    {
        m_observers.PerformAll(&AudIO::IAudioDeviceManagerObserver::OnAudioDeviceConnected, device);
    }

    void OnAudioDeviceDisconnected(const AudioDeviceInfo& device) override
    {
        // The library's own event goes out first, so observers hear of the monitor before its
        // output. For a device that is not a grabber this is the only call.
        m_observers.PerformAll(&AudIO::IAudioDeviceManagerObserver::OnAudioDeviceDisconnected, device);
        if (!device.IsGrabber())
            return;
        AudioDeviceInfo output;
        {
            // The lock ends with this block, before observers are called. An observer that calls
            // StartGrabbing gets to Remember, which takes the same non-recursive mutex and would
            // otherwise deadlock.
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_outputsByMonitor.find(device.uid);
            if (found == m_outputsByMonitor.end())
                return;
            output = found->second;
            // Removed so that the output is reported once; it has to be remembered again before
            // another departure can be reported.
            m_outputsByMonitor.erase(found);
        }
        m_observers.PerformAll(&AudIO::IAudioDeviceManagerObserver::OnAudioDeviceDisconnected, output);
    }

private:
    Core::EventHandlerList<AudIO::IAudioDeviceManagerObserver> m_observers;
    std::mutex m_mutex;
    std::map<std::string, AudioDeviceInfo> m_outputsByMonitor;
};
} // namespace

// `mutex` guards initialOutput only; the relay has a lock of its own for its map. The constructor
// fills the members by position, so a new or moved member means changing that list too.
struct AudioController::Impl
{
    std::shared_ptr<CaptureAudioSettings> settings;
    std::shared_ptr<IAudioProvider> provider;
    mutable std::mutex mutex;
    AudioDeviceInfo initialOutput;
    OutputDepartureRelay relay;
};

AudioController::AudioController(std::shared_ptr<CaptureAudioSettings> settings, std::shared_ptr<IAudioProvider> provider)
    : m_impl(new Impl{std::move(settings), std::move(provider), {}, {}, {}})
{
}

AudioController::~AudioController() = default;

void AudioController::RegisterEventHandler(AudIO::IAudioDeviceManagerObserver* observer)
{
    if (observer)
        m_impl->relay.Add(observer);
}

void AudioController::UnregisterEventHandler(AudIO::IAudioDeviceManagerObserver* observer)
{
    m_impl->relay.Remove(observer);
}

// A provider that can grab wins, whatever its installation state. Otherwise GrabberMissing stands
// for no provider or for one that could be installed but is not, and GrabberUnusable for the rest.
// For example, CanGrab false with IsInstallable true gives 1 when IsInstalled is false and 3 when
// it is true.
int AudioController::CanGrabSystemAudio()
{
    if (!m_impl->provider)
        return GrabberMissing;
    if (m_impl->provider->CanGrab())
        return GrabPossible;
    if (m_impl->provider->IsInstallable() && !m_impl->provider->IsInstalled())
        return GrabberMissing;
    return GrabberUnusable;
}

bool AudioController::IsGrabbing() const
{
    return m_impl->provider && m_impl->provider->IsGrabbing();
}

// A provider that already grabs counts as success and is not started again, but the output is
// still read anew, so each successful call replaces the remembered one.
bool AudioController::StartGrabbing()
{
    if (!m_impl->provider)
        return false;
    if (!m_impl->provider->IsGrabbing() && !m_impl->provider->Start())
        return false;
    const AudioDeviceManager& manager = AudioDeviceManager::Instance();
    const AudioDeviceInfo output = manager.GetDefaultOutputDevice();
    // Lets the relay report this output's departure even if the default changes while grabbing.
    m_impl->relay.Remember(manager.GetSystemSoundDevice(), output);
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->initialOutput = output;
    return true;
}

// Clears the initial output even without a provider. The relay keeps its pair, so the departure of
// that output is still reported afterwards.
void AudioController::StopGrabbing()
{
    if (m_impl->provider)
        m_impl->provider->Stop();
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->initialOutput = AudioDeviceInfo();
}

AudioDeviceInfo AudioController::GetInitialOutput() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->initialOutput;
}

AudioDeviceInfo AudioController::GetGrabber() const
{
    return AudioDeviceManager::Instance().GetSystemSoundDevice();
}

bool AudioController::IsGrabberInstallable() const
{
    return m_impl->provider && m_impl->provider->IsInstallable() && m_impl->provider->CanInstall();
}

// Repeats the installable check, which also covers a null provider, so Install is not reached
// unless the provider says it can be installed.
bool AudioController::InstallGrabber()
{
    return IsGrabberInstallable() && m_impl->provider->Install();
}

QVector<AudioDeviceInfoEx> AudioController::GetAllAudioDevices() const
{
    QVector<AudioDeviceInfoEx> devices;
    for (const AudioDeviceInfo& device : AudioDeviceManager::Instance().GetInputDevices())
        devices.push_back(AudioDeviceInfoEx(device, InputDevice));
    return devices;
}

AudioDeviceInfoEx AudioController::FindDeviceByUid(const std::string& uid) const
{
    const AudioDeviceInfo device = AudioDeviceManager::Instance().FindDeviceByUid(uid);
    if (device.IsEmpty())
        return AudioDeviceInfoEx();
    return AudioDeviceInfoEx(device, device.IsGrabber() ? SystemAudio : InputDevice);
}

bool AudioController::ExistsErrorUnsupportedAudioFormat(const AudioDeviceManager::Error& error) const
{
    return error.kind == AudioDeviceManager::Error::UnsupportedAudioFormat;
}

std::shared_ptr<AudIO::IAudioReader> AudioController::CreateSystemAudioReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    // A copy of the pointer, which the deleter below captures: the provider then stays alive until
    // the reader is released, even if the controller goes first.
    const std::shared_ptr<IAudioProvider> provider = m_impl->provider;
    if (!provider)
        return nullptr;
    // A provider that already grabs (the recording module started it) keeps grabbing after this
    // reader; one started here stops with the reader.
    const bool startedHere = !provider->IsGrabbing();
    if (startedHere && !provider->Start())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": The system-audio provider did not start";
        return nullptr;
    }
    std::shared_ptr<AudIO::IAudioReader> reader = provider->CreateReader(quality, chronometer);
    if (!reader)
    {
        // Undoes only this call's own Start; grabbing begun elsewhere goes on.
        if (startedHere)
            provider->Stop();
        return nullptr;
    }
    if (!startedHere)
        return reader;
    // The returned pointer has its own reference count and does not delete the object. The
    // captured `reader` holds the real ownership. When the last outside copy goes, the deleter
    // stops the provider while the reader still exists and only then lets the reader go; `mutable`
    // is what allows that reset.
    AudIO::IAudioReader* raw = reader.get();
    return std::shared_ptr<AudIO::IAudioReader>(raw, [reader, provider](AudIO::IAudioReader*) mutable {
        provider->Stop();
        reader.reset();
    });
}

// The kind of device is not checked, so the uid of a grabber is passed on as well if the library
// finds it.
std::shared_ptr<AudIO::IAudioReader> AudioController::CreateDeviceAudioReader(
    const std::string& uid, AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    const AudioDeviceInfo device = manager.FindDeviceByUid(uid);
    if (device.IsEmpty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No audio device \"" << uid << "\"";
        return nullptr;
    }
    return manager.CreateReader(device, quality, chronometer);
}

// Reads the monitor of the default sink straight from the library. The provider is neither asked
// nor started, so this also works without one.
std::shared_ptr<AudIO::IAudioReader> AudioController::CreateGrabberAudioReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    const AudioDeviceInfo grabber = manager.GetSystemSoundDevice();
    if (grabber.IsEmpty())
        return nullptr;
    return manager.CreateReader(grabber, quality, chronometer);
}
} // namespace Korvel::Rv
