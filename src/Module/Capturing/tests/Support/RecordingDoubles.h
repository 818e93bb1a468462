/*
 * Stands in for the capture controller, the recording module and the power services, so that a
 * test can drive the scheduling code and read back what it asked for. The module and the power
 * backend can share one journal, passed in by reference, which shows the order between a
 * StopCapture and a later PowerOff; it must outlive both. The capture controller writes nothing
 * there: its state changes only through Start and ReportStop, so a StopCapture noted by the module
 * does not end its recording.
 */
#pragma once

#include "Capture/ICaptureController.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/IPowerBackend.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/CapturePreset/CallbackPreset.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/Capturing/CapturePresetIds.h"
#include "Korvel/Rv/Module/Capturing/IModule.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// Everything the doubles below were asked to do, in order.
using Journal = std::vector<std::string>;

// The capture controller as the scheduling extension and the duration limiter see it: a recording
// runs from Start() until ReportStop(), which tells the observers AfterCaptureStopped.
class FakeCaptureController : public Rv::ICaptureInfo
{
public:
    void RegisterEventHandler(Rv::ICaptureControllerObserver* observer) override
    {
        m_observers.RegisterEventHandler(observer);
    }
    void UnregisterEventHandler(Rv::ICaptureControllerObserver* observer) override
    {
        m_observers.UnregisterEventHandler(observer);
    }
    std::string GetCaptureSourceName(const Rv::Provider&) const override { return {}; }
    bool IsCapturing() const override { return m_capturing; }
    bool IsPaused() const override { return false; }
    std::chrono::microseconds GetCaptureDuration() const override
    {
        // Start with 2 s already recorded, read 500 ms later, gives 2,500,000 microseconds. The
        // offset stays set after a stop, so the flag is what makes an idle controller report zero.
        return m_capturing ? std::chrono::milliseconds(m_clock.elapsed()) + m_offset : std::chrono::microseconds(0);
    }
    double GetAudioLevel(const Rv::Provider&) const override { return 0.0; }

    // A second call without a stop in between replaces the offset and restarts the clock; the
    // durations do not add up.
    void Start(std::chrono::microseconds alreadyRecorded = std::chrono::microseconds(0))
    {
        m_capturing = true;
        m_offset = alreadyRecorded;
        m_clock.start();
    }
    void ReportStop()
    {
        // The flag falls first, so an observer that asks during the notification finds no capture
        // and a duration of zero.
        m_capturing = false;
        m_observers.PerformAll(&Rv::ICaptureControllerObserver::AfterCaptureStopped, nullptr);
    }

private:
    Core::EventHandlerList<Rv::ICaptureControllerObserver, Core::SyncExecutePolicy> m_observers;
    std::atomic<bool> m_capturing{false};
    std::chrono::microseconds m_offset{0};
    QElapsedTimer m_clock;
};

// The recording module as the scheduling extension sees it: its silent presets carry the real ids
// (one full-screen preset per screen) and note their activation in the journal; StopCapture is
// noted too. `onActivated` runs after an activation is noted (a test starts its recording there).
class FakeRecordingModule : public Rv::Module::Capturing::IModule, public Rv::Module::AbstractModule
{
public:
    explicit FakeRecordingModule(Journal& journal) : m_journal(journal) {}

    void SetHandler(Rv::Module::IHandler*) override {}
    void StopCapture() override { m_journal.push_back("StopCapture"); }
    void RegisterCapturePresets(Rv::CapturePreset::IStorage& storage) override
    {
        storage.Add(MakePreset("SilentCapture"));
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (int index = 0; index < screens.size(); ++index)
        {
            const std::string id =
                Rv::Module::Capturing::FullscreenSilentCapturePresetId(screens[index]->name().toStdString(), index);
            // The preset takes its id without the "Capture-" prefix, and the journal entry puts it
            // back. An id shorter than those eight characters would make substr throw.
            storage.Add(MakePreset(id.substr(std::string("Capture-").size())));
        }
    }

    // Reaches presets that are registered already, since they hold the same shared flag and read
    // it on each IsAvailable call.
    void SetPresetsAvailable(bool available) { *m_available = available; }
    std::function<void()> onActivated;

protected:
    void DoActivate() override {}
    void DoDeactivate() override {}

private:
    class Preset : public Rv::CapturePreset::CallbackPreset
    {
    public:
        Preset(const std::string& id, const std::function<void()>& callback, std::shared_ptr<const bool> available)
            : CallbackPreset(id, {}, callback, "Capture"), m_available(std::move(available))
        {
        }
        bool IsAvailable() const override { return *m_available; }

    private:
        std::shared_ptr<const bool> m_available;
    };

    std::shared_ptr<Rv::CapturePreset::IPreset> MakePreset(const std::string& ownId)
    {
        // The callback keeps a bare pointer to this module, so a preset left in a storage must not
        // be activated once the module is gone; only the flag is kept alive by the preset.
        return std::make_shared<Preset>(
            ownId,
            [this, ownId] {
                m_journal.push_back("Activate Capture-" + ownId);
                // Looked up at activation, so a test may set or replace it after the presets are
                // registered. Calling an empty std::function would throw.
                if (onActivated)
                    onActivated();
            },
            m_available);
    }

    Journal& m_journal;
    std::shared_ptr<bool> m_available = std::make_shared<bool>(true);
};

// Never touches the machine: notes each power request in the journal.
class RecordingPowerBackend : public App::IPowerBackend
{
public:
    explicit RecordingPowerBackend(Journal& journal) : m_journal(journal) {}
    int Inhibit(const QString&, const QString&, const QString&) override { return -1; }
    void ReleaseInhibitor(int) override {}
    // The comma notes the request and then yields true, so the caller sees a suspend that
    // succeeded.
    bool Suspend() override { return m_journal.push_back("Suspend"), true; }
    bool PowerOff() override { return m_journal.push_back("PowerOff"), true; }

private:
    Journal& m_journal;
};

class NullGateway : public ExternalStimulus::IGateway
{
public:
    void Post(const ExternalStimulus::Action&) override {}
};

class NullPowerManager : public App::IPowerManager
{
public:
    void PreventSleep() override {}
    void AllowSleep() override {}
};
}
