/*
 * Answers questions about PulseAudio sources and sinks, creates recording readers, and tells
 * observers when sources come or go or the system-sound monitor changes. Queries are synchronous
 * and bounded by a deadline, and the server's defaults decide the flags of the answers. Change
 * reports take a longer path: a subscription callback on the main-loop thread posts a refresh to
 * the GUI thread, which queries the devices again, compares them with a stored snapshot and calls
 * the observers. The first observer to register causes that snapshot to be taken. Neither server
 * queries nor observer calls run with observerMutex held.
 */
#include "Korvel/AudIO/AudioDeviceManager.h"

#include "DeviceInfoMapping.h"
#include "PulseRecordReader.h"

#include "PulseClient/Queries.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace Korvel::AudIO
{
using Native::Pulse::Clock;

namespace
{
constexpr std::chrono::seconds REQUEST_TIMEOUT(2);

// An absolute time point, so it is computed right before a query; a stored one would already have
// run out for later queries.
Clock::time_point Deadline()
{
    return Clock::now() + REQUEST_TIMEOUT;
}
} // namespace

// Must be owned by a shared_ptr, because PostRefresh takes a weak pointer to it for the call it
// queues.
struct AudioDeviceManager::Impl : std::enable_shared_from_this<AudioDeviceManager::Impl>
{
    std::shared_ptr<Native::Pulse::ThreadedContext> context =
        std::make_shared<Native::Pulse::ThreadedContext>("Lumetra audio input", std::string());

    // Mutable, like the error it guards, so that the const SetError can record a failure.
    mutable std::mutex errorMutex;
    mutable Error lastError;

    // Observers and the device list they last heard of; GUI thread.
    std::mutex observerMutex;
    // Raw pointers, not owned: an observer has to unregister before it is destroyed.
    std::vector<IAudioDeviceManagerObserver*> observers;
    // Keyed by uid and including monitors, as AllDevices builds it.
    std::map<std::string, AudioDeviceInfo> knownDevices;
    std::string knownSystemSound;
    // True while a refresh waits in the GUI thread's event queue, so a burst of server events
    // posts just one.
    std::atomic<bool> refreshPosted{false};

    void SetError(int kind, const std::string& message) const
    {
        std::lock_guard<std::mutex> lock(errorMutex);
        lastError = Error{kind, message};
    }

    std::optional<Native::PulseServerInfo> Server() const
    {
        return Native::Pulse::QueryServerInfo(*context, Deadline());
    }

    // The server info is fetched as well because the default flags depend on it; without it the
    // result is empty even if the source exists.
    AudioDeviceInfo Find(const std::string& uid) const
    {
        if (uid.empty())
            return {};
        const auto server = Server();
        if (!server)
            return {};
        const auto source = Native::Pulse::QuerySourceByName(*context, uid, Deadline());
        return source ? Details::ToDeviceInfo(*source, *server) : AudioDeviceInfo();
    }

    // Follows three links: the server names the default sink, the sink names its monitor source,
    // and that source becomes the device. A break in any link gives an empty info.
    AudioDeviceInfo SystemSound() const
    {
        const auto server = Server();
        if (!server || server->defaultSinkName.empty())
            return {};
        const auto sink = Native::Pulse::QuerySinkByName(*context, server->defaultSinkName, Deadline());
        if (!sink || sink->monitorSourceName.empty())
            return {};
        const auto source = Native::Pulse::QuerySourceByName(*context, sink->monitorSourceName, Deadline());
        return source ? Details::ToDeviceInfo(*source, *server) : AudioDeviceInfo();
    }

    std::map<std::string, AudioDeviceInfo> AllDevices() const
    {
        std::map<std::string, AudioDeviceInfo> devices;
        const auto server = Server();
        if (!server)
            return devices;
        // Monitors are kept here, unlike in GetInputDevices, so observers hear of them too.
        for (const auto& source : Native::Pulse::QuerySources(*context, Deadline()))
            devices[source.name] = Details::ToDeviceInfo(source, *server);
        return devices;
    }

    // Main-loop thread: asks the GUI thread to compare the devices with what observers know.
    void PostRefresh()
    {
        QCoreApplication* application = QCoreApplication::instance();
        // The application is tested first, so the flag stays clear when there is no event loop to
        // run the refresh and reset it.
        if (!application || refreshPosted.exchange(true))
            return;
        // The queued call may run after the manager is gone; a weak pointer lets it do nothing
        // then.
        std::weak_ptr<Impl> weak = weak_from_this();
        QMetaObject::invokeMethod(
            application,
            [weak] {
                if (auto impl = weak.lock())
                {
                    // Cleared before the queries, so that an event arriving while they run posts
                    // another refresh instead of being lost.
                    impl->refreshPosted = false;
                    impl->Refresh();
                }
            },
            Qt::QueuedConnection);
    }

    // GUI thread.
    void Refresh()
    {
        std::vector<IAudioDeviceManagerObserver*> current;
        {
            std::lock_guard<std::mutex> lock(observerMutex);
            current = observers;
        }
        // With nobody to tell, the server queries are saved. The snapshot grows stale meanwhile,
        // which is why the next first registration takes a new one.
        if (current.empty())
            return;
        // Queried before locking, since the answers may take until their deadlines and
        // registration would block that long.
        const std::map<std::string, AudioDeviceInfo> devices = AllDevices();
        const AudioDeviceInfo systemSound = SystemSound();
        std::vector<AudioDeviceInfo> gone;
        std::vector<AudioDeviceInfo> added;
        bool defaultChanged = false;
        {
            std::lock_guard<std::mutex> lock(observerMutex);
            // Only the presence of a uid counts: with a and b known and b and c found, a is gone
            // and c is added. A device that merely changed its name or flags is not reported.
            for (const auto& [uid, device] : knownDevices)
                if (!devices.count(uid))
                    gone.push_back(device);
            for (const auto& [uid, device] : devices)
                if (!knownDevices.count(uid))
                    added.push_back(device);
            defaultChanged = systemSound.uid != knownSystemSound;
            // Replaced under the same lock as the comparison, so a difference is reported once.
            knownDevices = devices;
            knownSystemSound = systemSound.uid;
        }
        // Observers hear of removals first, then additions, and of the new default last, when a
        // newly connected device has already been announced.
        for (const AudioDeviceInfo& device : gone)
            Notify([&](IAudioDeviceManagerObserver* observer) { observer->OnAudioDeviceDisconnected(device); });
        for (const AudioDeviceInfo& device : added)
            Notify([&](IAudioDeviceManagerObserver* observer) { observer->OnAudioDeviceConnected(device); });
        if (defaultChanged)
            Notify([&](IAudioDeviceManagerObserver* observer) { observer->OnDefaultDeviceChanged(systemSound); });
    }

    // Calls the observers from a copy and without the lock, so a callback may itself register or
    // unregister; holding the non-recursive mutex would deadlock there. An observer added during
    // the round is not called until the next one.
    template <class Call>
    void Notify(const Call& call)
    {
        std::vector<IAudioDeviceManagerObserver*> current;
        {
            std::lock_guard<std::mutex> lock(observerMutex);
            current = observers;
        }
        for (IAudioDeviceManagerObserver* observer : current)
        {
            // An observer may have left while an earlier one was told.
            bool stillRegistered = false;
            {
                std::lock_guard<std::mutex> lock(observerMutex);
                stillRegistered = std::find(observers.begin(), observers.end(), observer) != observers.end();
            }
            if (stillRegistered)
                call(observer);
        }
    }

    // Main-loop thread, on every new connection: device changes are reported from now on.
    void Subscribe(pa_context* pulse)
    {
        // Set before subscribing, so that the first event already finds its handler.
        pa_context_set_subscribe_callback(pulse, &Impl::OnServerEvent, this);
        const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        // The request's outcome is not awaited; dropping our reference does not cancel the
        // operation.
        if (pa_operation* operation = pa_context_subscribe(pulse, mask, nullptr, nullptr))
            pa_operation_unref(operation);
    }

    static void OnServerEvent(pa_context*, pa_subscription_event_type_t type, std::uint32_t, void* userData)
    {
        // The type packs the facility and the kind of event into one value, hence the two masks.
        // Plain changes of a source, such as its volume, are ignored, while any server event
        // passes because it may mean a new default sink.
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER || kind == PA_SUBSCRIPTION_EVENT_NEW
            || kind == PA_SUBSCRIPTION_EVENT_REMOVE)
            static_cast<Impl*>(userData)->PostRefresh();
    }
};

AudioDeviceManager& AudioDeviceManager::Instance()
{
    static AudioDeviceManager manager;
    return manager;
}

AudioDeviceManager::AudioDeviceManager()
    : m_impl(std::make_shared<Impl>())
{
    // A raw pointer, because a shared one kept in the handler would make Impl and its context own
    // each other and neither would be freed.
    Impl* impl = m_impl.get();
    m_impl->context->SetOnReady([impl](pa_context* pulse) { impl->Subscribe(pulse); });
}

AudioDeviceManager::~AudioDeviceManager()
{
    // Readers share the context and can keep it alive longer than Impl, so the handler holding the
    // raw pointer must go first.
    m_impl->context->SetOnReady(nullptr);
}

AudioDeviceInfo AudioDeviceManager::FindDeviceByUid(const std::string& uid) const
{
    return m_impl->Find(uid);
}

std::vector<AudioDeviceInfo> AudioDeviceManager::GetInputDevices() const
{
    std::vector<AudioDeviceInfo> inputs;
    const auto server = m_impl->Server();
    if (!server)
        return inputs;
    for (const auto& source : Native::Pulse::QuerySources(*m_impl->context, Deadline()))
        if (!source.isMonitor)
            inputs.push_back(Details::ToDeviceInfo(source, *server));
    return inputs;
}

AudioDeviceInfo AudioDeviceManager::GetSystemSoundDevice() const
{
    return m_impl->SystemSound();
}

AudioDeviceInfo AudioDeviceManager::GetDefaultOutputDevice() const
{
    const auto server = m_impl->Server();
    if (!server || server->defaultSinkName.empty())
        return {};
    const auto sink = Native::Pulse::QuerySinkByName(*m_impl->context, server->defaultSinkName, Deadline());
    if (!sink)
        return {};
    AudioDeviceInfo info;
    // Sink index 0 becomes id 1, as id 0 means no device.
    info.deviceId = static_cast<std::int64_t>(sink->index) + 1;
    info.uid = sink->name;
    info.name = sink->description.empty() ? sink->name : sink->description;
    info.flags = AudioDeviceInfo::OUTPUT | AudioDeviceInfo::DEFAULT_OUTPUT;
    return info;
}

// Needs no server info, since the volume comes from the source itself and no flags are built.
double AudioDeviceManager::GetInputMasterVolume(const std::string& uid) const
{
    if (uid.empty())
        return 0.0;
    const auto source = Native::Pulse::QuerySourceByName(*m_impl->context, uid, Deadline());
    return source ? source->volume : 0.0;
}

std::shared_ptr<IAudioReader> AudioDeviceManager::CreateReader(const AudioDeviceInfo& device, AudioQuality quality,
                                                               std::shared_ptr<const Time::IChronometer> chronometer)
{
    // Checked before the reader is built, because AudioMetrics throws for a quality outside the
    // range while callers here expect null.
    if (!AudioMetrics::IsValidQuality(quality))
    {
        m_impl->SetError(Error::UnsupportedAudioFormat, "Unknown audio quality " + std::to_string(quality));
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Unknown audio quality " << quality;
        return nullptr;
    }
    // A null chronometer is a programming error and throws, leaving the last error as it was.
    if (!chronometer)
        throw std::logic_error("NotNull can not initialized by null");
    // Find returns an empty info both without a server and without the device; asking for the
    // server first tells the two errors apart.
    if (!m_impl->Server())
    {
        m_impl->SetError(Error::ServerUnavailable, "The sound server does not answer");
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": The sound server does not answer";
        return nullptr;
    }
    // Only the uid of the passed info is used and looked up afresh, so an info obtained earlier
    // works as long as the source still exists.
    const AudioDeviceInfo found = m_impl->Find(device.uid);
    if (found.IsEmpty())
    {
        m_impl->SetError(Error::DeviceNotFound, "No audio device \"" + device.uid + "\"");
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": No audio device \"" << device.uid << "\"";
        return nullptr;
    }
    // Success clears the error of an earlier call. The stream is not opened yet; that happens in
    // the reader's Start.
    m_impl->SetError(Error::None, {});
    return std::make_shared<Details::PulseRecordReader>(m_impl->context, found.uid, quality, std::move(chronometer));
}

AudioDeviceManager::Error AudioDeviceManager::GetLastError() const
{
    std::lock_guard<std::mutex> lock(m_impl->errorMutex);
    return m_impl->lastError;
}

// Null and already registered observers are ignored, so one removal always undoes a registration.
void AudioDeviceManager::RegisterEventHandler(IAudioDeviceManagerObserver* observer)
{
    if (!observer)
        return;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_impl->observerMutex);
        if (std::find(m_impl->observers.begin(), m_impl->observers.end(), observer) != m_impl->observers.end())
            return;
        first = m_impl->observers.empty();
        m_impl->observers.push_back(observer);
    }
    // Later observers share the existing snapshot. The queries run between two locked sections, so
    // registration does not hold the mutex while the server answers.
    if (first)
    {
        // The devices as of now, so that only later changes are reported.
        auto devices = m_impl->AllDevices();
        const std::string systemSound = m_impl->SystemSound().uid;
        std::lock_guard<std::mutex> lock(m_impl->observerMutex);
        m_impl->knownDevices = std::move(devices);
        m_impl->knownSystemSound = systemSound;
    }
}

// Removing an unknown observer does nothing. A round of notifications in progress checks the list
// before each call and so skips one that has left.
void AudioDeviceManager::UnregisterEventHandler(IAudioDeviceManagerObserver* observer)
{
    std::lock_guard<std::mutex> lock(m_impl->observerMutex);
    m_impl->observers.erase(std::remove(m_impl->observers.begin(), m_impl->observers.end(), observer),
                            m_impl->observers.end());
}
} // namespace Korvel::AudIO
