#include "Module/Module.h"

#include "Actions/CaptureModuleActions.h"
#include "ModuleFactory/Factory.h"
#include "Preset/IPresetHandler.h"
#include "Preset/Preset.h"
#include "Preset/ScreenRecordingPermission.h"
#include "PresetFactory/PresetFactory.h"
#include "States/Capturing.h"
#include "States/CapturingMenuSet.h"
#include "States/Configuring.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/ISelector.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"
#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/ICanQuit.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/IModuleRunner.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IHotkeySettingsObserver.h"
#include "RvUiMenu/CommonActions.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
namespace Action = UI::Action;

const QStringList& StartStopActions()
{
    static const QStringList ids = {Action::ACTION_STOP_RECORD, Action::ACTION_TRAY_STOP_RECORD,
                                    Action::ACTION_START_RECORD, Action::ACTION_TRAY_START_RECORD};
    return ids;
}

const QStringList& PauseResumeActions()
{
    static const QStringList ids = {Action::ACTION_PAUSE_RECORD, Action::ACTION_TRAY_PAUSE_RECORD,
                                    Action::ACTION_RESUME_RECORD, Action::ACTION_TRAY_RESUME_RECORD};
    return ids;
}

const QStringList& ScreenshotActions()
{
    static const QStringList ids = {Action::ACTION_TAKE_SCREENSHOT, Action::ACTION_TRAY_TAKE_SCREENSHOT};
    return ids;
}

void SetShortcuts(Rv::UI::ActionsController::ActionsController& actions, const QStringList& ids, const std::string& text)
{
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
    for (const QString& id : ids)
        if (QAction* action = actions.GetActionById(id))
            action->setShortcut(sequence);
}

// Undoes a value on every way out of a scope.
template <class T>
class Restore
{
public:
    Restore(T& variable, T value)
        : m_variable(variable)
        , m_saved(variable)
    {
        m_variable = value;
    }
    ~Restore() { m_variable = m_saved; }

private:
    T& m_variable;
    T m_saved;
};
}

class Module::Impl : public QObject
{
public:
    class PresetHandler : public IPresetHandler
    {
    public:
        explicit PresetHandler(Impl* impl)
            : m_impl(impl)
        {
        }
        bool Handle(const Preset& preset) override
        {
            Restore<const Preset*> current(currentPreset, &preset);
            return m_impl->Handle(preset);
        }
        const Preset* currentPreset = nullptr;

    private:
        Impl* m_impl;
    };

    // Keeps the shortcuts of the recording actions equal to the global hotkeys.
    class HotkeySettingsObserver : public IHotkeySettingsObserver
    {
    public:
        explicit HotkeySettingsObserver(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& actions)
            : m_actions(actions)
        {
        }
        void OnGlobalHotkeyStartStopCaptureChanged(const std::string& text) override
        {
            SetShortcuts(*m_actions, StartStopActions(), text);
        }
        void OnGlobalHotkeyStartStopStreamingChanged(const std::string&) override {}
        void OnGlobalHotkeyPauseResumeCaptureChanged(const std::string& text) override
        {
            SetShortcuts(*m_actions, PauseResumeActions(), text);
        }
        void OnGlobalHotkeyTakeScreenshotChanged(const std::string& text) override
        {
            SetShortcuts(*m_actions, ScreenshotActions(), text);
        }
        void OnGlobalHotkeyShowHideOverlaysChanged(const std::string&) override {}
        void OnHotkeyForFastPresetChanged(const std::string&, const std::string&) override {}
        void OnHotkeyEnableStateChanged(bool) override {}

    private:
        NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> m_actions;
    };

    // The area selector asks to be closed: the module is left.
    class AreaSelectorCloseObserver : public Service::AreaSelector::ISelectorCloseRequestObserver
    {
    public:
        explicit AreaSelectorCloseObserver(Impl* impl)
            : m_impl(impl)
        {
        }
        void OnClose() override
        {
            if (m_impl->m_handler)
                m_impl->m_handler->CloseRequest();
        }

    private:
        Impl* m_impl;
    };

    // Stops system-sound grabbing that is still running when the module is left.
    class AudioControllerGuard
    {
    public:
        explicit AudioControllerGuard(const std::shared_ptr<AudioController>& audio)
            : m_audio(audio)
        {
        }
        ~AudioControllerGuard()
        {
            if (m_audio->IsGrabbing())
                m_audio->StopGrabbing();
        }

    private:
        NotNull<std::shared_ptr<AudioController>> m_audio;
    };

    Impl(Module* owner, const std::shared_ptr<Factory>& factory,
         const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
         const std::shared_ptr<Tracking::IStatisticsManager>& statistics)
        : m_owner(owner)
        , m_factory(factory)
        , m_statistics(statistics)
        , m_presetHandler(std::make_shared<PresetHandler>(this))
        , m_presetFactory(m_factory->CreatePresetFactory(m_presetHandler))
        , m_externalStimulus(externalStimulus)
        , m_actions(m_factory->GetActionsController())
        , m_hotkeySettings(m_factory->GetHotkeySettings())
        , m_hotkeyObserver(m_actions.get())
        , m_closeObserver(this)
    {
        m_forwarded.insert(Action::ACTION_EFFECTS_PREFERENCES, [this] {
            if (auto* handler = HandlerOrLog(Action::ACTION_EFFECTS_PREFERENCES))
                handler->ShowSettingsDialogPage(IHandler::Effects);
        });
        m_forwarded.insert(Action::ACTION_OPEN_LIBRARY_FILES, [this] {
            if (auto* handler = HandlerOrLog(Action::ACTION_OPEN_LIBRARY_FILES))
                handler->OnCapturingStopped();
        });
        for (const auto& context : Rv::UI::Action::GetCommonActionParameters())
            if (!m_forwarded.contains(context.id))
                m_commonIds.append(context.id);
        m_hotkeySettings->RegisterEventHandler(&m_hotkeyObserver);
        m_factory->GetAreaSelector()->RegisterEventHandler(
            static_cast<Service::AreaSelector::ISelectorCloseRequestObserver*>(&m_closeObserver));
        connect(m_actions.get().get(), &Rv::UI::ActionsController::ActionsController::ActionTriggered, this,
                [this](const QString& id) { Route(id); });
    }

    ~Impl() override
    {
        DropCapturing();
        DropConfiguring();
        // The event loop may have ended already: the states let go are deleted now rather than
        // by a deferred deletion that would never come.
        for (const QPointer<QObject>& state : m_leaving)
            delete state.data();
        m_hotkeySettings->UnregisterEventHandler(&m_hotkeyObserver);
        m_factory->GetAreaSelector()->UnregisterEventHandler(
            static_cast<Service::AreaSelector::ISelectorCloseRequestObserver*>(&m_closeObserver));
    }

    bool Handle(const Preset& preset)
    {
        if (!m_activated)
            ActivateThroughRunner();
        if (!m_activated)
            return false;
        if (!IsScreenRecordingPermitted([this] {
                if (m_handler)
                    m_handler->CloseRequest();
            }))
            return false;
        switch (preset.GetAct())
        {
        case Preset::Record:
            return Record(preset);
        case Preset::Configure:
            return Configure(preset);
        }
        return false;
    }

    void DoActivate()
    {
        if (m_activated)
            return;
        m_activated = true;
        if (!m_audioGuard)
            m_audioGuard = std::make_unique<AudioControllerGuard>(m_factory->GetAudioController());
        if (!m_presetHandler->currentPreset)
            m_presetFactory->CreateMainConfiguration()->Activate();
        UpdateShortcutGlobalActions();
    }

    void DoActivate(const ActivationContext& context)
    {
        switch (context.runState)
        {
        case Normal:
            DoActivate();
            break;
        case FromTaliro:
            m_startedByEditor = true;
            DoActivate();
            break;
        case HiddenInTray:
        {
            std::shared_ptr<CapturePreset::IPreset> preset = m_presetFactory->CreateHiddenMainConfiguration();
            QTimer::singleShot(0, this, [preset] { preset->Activate(); });
            break;
        }
        }
    }

    void DoDeactivate()
    {
        DropCapturing();
        DropConfiguring();
        m_audioGuard.reset();
        m_externalStimulus->OnModuleDeactivating();
        m_activated = false;
    }

    void RegisterCapturePresets(CapturePreset::IStorage& storage)
    {
        storage.Add(m_presetFactory->CreateMainConfiguration());
        storage.Add(m_presetFactory->CreateRepeatLastRecordedConfiguration());
        storage.Add(m_presetFactory->CreateFullscreenCapture());
        storage.Add(m_presetFactory->CreateRegionCapture());
        storage.Add(m_presetFactory->CreateRepeatLastCaptureOrFullscreen());
        storage.Add(m_presetFactory->CreateSilentCapture());
        for (const auto& preset : m_presetFactory->CreateAllFullscreensSilentCapture())
            storage.Add(preset);
    }

    void StopCapture()
    {
        if (m_activated && m_capturing)
            m_capturing->StopCapture();
    }

    void ShowActiveWindow()
    {
        if (!m_activated)
            return;
        if (QAction* action = m_actions->GetActionById("ActionShowActiveWindow"))
            action->activate(QAction::Trigger);
    }

    bool m_activated = false;
    IHandler* m_handler = nullptr;

private:
    void ActivateThroughRunner()
    {
        // The runner switches modules, so that the module that was active goes away first.
        if (IModuleRunner* runner = m_owner->GetRunner())
            runner->Activate(m_owner);
        else
            m_owner->Activate();
    }

    bool Record(const Preset& preset)
    {
        if (!m_capturing)
        {
            m_capturing = m_factory->CreateCapturing(m_startedByEditor, std::move(m_spareMenus));
            m_capturing->SetHandler(m_handler);
            LinkCapturing();
        }
        return m_capturing->ActivatePreset(preset);
    }

    bool Configure(const Preset& preset)
    {
        if (m_capturing && (m_capturing->IsRecording() || m_capturing->IsStarting()))
        {
            LOG(WARNING) << "preset " << preset.GetId() << " refused: a recording is under way";
            return false;
        }
        if (!m_configuring)
        {
            m_configuring = m_factory->CreateConfiguring();
            LinkConfiguring();
        }
        const bool configuring = m_configuring->ActivatePreset(preset);
        if (configuring)
            PrepareCapturingMenus();
        return configuring;
    }

    // While the user sets the recording up, the menus of the recording state to come are made on
    // a turn of the event loop of their own, so that they are ready when the start is asked for.
    void PrepareCapturingMenus()
    {
        if (m_spareMenus)
            return;
        QTimer::singleShot(0, this, [this] {
            if (!m_spareMenus && m_configuring)
                m_spareMenus = m_factory->CreateCapturingMenus();
        });
    }

    void LinkConfiguring()
    {
        Configuring* state = m_configuring.get();
        connect(state, &Configuring::StartCaptureRequested, this, [this] { StartFromConfiguring(); });
        connect(state, &Configuring::CloseRequested, this, [this] {
            if (m_handler)
                m_handler->CloseRequest();
        });
    }

    // The configuring state gives way to a recording of the area it shows: it is gone before the
    // capturing state starts.
    void StartFromConfiguring()
    {
        const auto preset = m_presetFactory->CreateMainCapture();
        if (!preset)
            return;
        DropConfiguring(Handover::ToRecording);
        preset->Activate();
    }

    // After a failed start the user gets the configuring state back with the last selected area;
    // when there is none to show, the launcher comes back instead of an empty module.
    void ConfigureAgainAfterFailure()
    {
        if (!m_activated)
            return;
        const auto preset = std::dynamic_pointer_cast<Preset>(
            m_presetFactory->CreateRepeatLastUserSelectedAreaConfiguration());
        if (preset && preset->TryActivate())
            return;
        LOG(WARNING) << "no selected area to configure again; back to the launcher";
        if (m_handler && m_activated && !m_capturing)
            m_handler->CloseRequest();
    }

    void LinkCapturing()
    {
        Capturing* state = m_capturing.get();
        connect(state, &Capturing::CancelCaptureRequested, this, [this] {
            if (m_handler)
                m_handler->OnCapturingCanceled();
        });
        connect(state, &Capturing::CaptureStoppedSuccessfully, this, [this](const std::shared_ptr<IProject>& project) {
            if (!m_handler)
                return;
            IHandler* handler = m_handler;
            handler->OnCapturingStopped(project, [handler] { handler->CloseRequest(); },
                                        [handler] { handler->OnCapturingStopped(); });
            LeaveWhenStillActive("the recording has stopped, but no module takes it over");
        });
        connect(state, &Capturing::CaptureStoppedWithoutResult, this, [this] {
            LOG(WARNING) << "the recording stopped without a result; back to the launcher";
            if (m_handler)
                m_handler->CloseRequest();
        });
        connect(state, &Capturing::CapturingFailed, this, [this] {
            // The state is inside its own emission: it is taken out now and deleted later.
            DropCapturing();
            ConfigureAgainAfterFailure();
        });
    }

    // A stop must never leave the module stuck: when nothing took the recording over, the
    // launcher comes back.
    void LeaveWhenStillActive(const char* why)
    {
        if (!m_activated || !m_handler)
            return;
        LOG(WARNING) << why << "; back to the launcher";
        m_handler->CloseRequest();
    }

    void DropCapturing()
    {
        if (!m_capturing)
            return;
        Capturing* state = m_capturing.release();
        state->disconnect(this);
        // The recording ends now (a running one is finished and kept); the object goes later,
        // because this may run inside one of its own emissions.
        state->Shutdown();
        Leave(state);
    }

    // A state let go is deleted later (this may run inside one of its own emissions), and at
    // the latest with the module.
    void Leave(QObject* state)
    {
        m_leaving.erase(std::remove_if(m_leaving.begin(), m_leaving.end(),
                                       [](const QPointer<QObject>& left) { return left.isNull(); }),
                        m_leaving.end());
        m_leaving.push_back(state);
        state->deleteLater();
    }

    enum class Handover
    {
        None,
        ToRecording
    };

    void DropConfiguring(Handover handover = Handover::None)
    {
        if (!m_configuring)
            return;
        Configuring* state = m_configuring.release();
        state->disconnect(this);
        // Off the screen and out of the menus now; the object goes later, because this may run
        // inside one of its own emissions (a panel click, a selector callback). A recording of
        // its area takes the area selector over as it stands.
        if (handover == Handover::ToRecording)
            state->ShutdownForRecording();
        else
            state->Shutdown();
        Leave(state);
    }

    IHandler* HandlerOrLog(const QString& id) const
    {
        if (!m_handler)
            LOG(WARNING) << "action " << id.toStdString() << " ignored: the module has no handler";
        return m_handler;
    }

    void Route(const QString& id)
    {
        const auto forwarded = m_forwarded.find(id);
        if (forwarded != m_forwarded.end())
        {
            forwarded.value()();
            return;
        }
        if (m_commonIds.contains(id) && m_handler)
            m_handler->ProcessAction(id.toStdString());
    }

    void UpdateShortcutGlobalActions()
    {
        const auto settings = m_factory->GetHotkeySettings();
        SetShortcuts(*m_actions, StartStopActions(), settings->GetGlobalHotkeyStartStopCapture());
        SetShortcuts(*m_actions, ScreenshotActions(), settings->GetGlobalHotkeyTakeScreenshot());
        SetShortcuts(*m_actions, PauseResumeActions(), settings->GetGlobalHotkeyPauseResumeCapture());
    }

    Module* m_owner;
    NotNull<std::shared_ptr<Factory>> m_factory;
    NotNull<std::shared_ptr<Tracking::IStatisticsManager>> m_statistics;
    std::shared_ptr<PresetHandler> m_presetHandler;
    std::unique_ptr<PresetFactory> m_presetFactory;
    NotNull<std::shared_ptr<IExternalStimulusHandler>> m_externalStimulus;
    NotNull<std::shared_ptr<Rv::UI::ActionsController::ActionsController>> m_actions;
    // The settings the shortcut observer is registered with, held until it is unregistered.
    NotNull<std::shared_ptr<HotkeySettings>> m_hotkeySettings;
    HotkeySettingsObserver m_hotkeyObserver;
    AreaSelectorCloseObserver m_closeObserver;
    std::unique_ptr<Capturing> m_capturing;
    // The next capturing state's menus, made ahead (PrepareCapturingMenus).
    std::unique_ptr<CapturingMenuSet> m_spareMenus;
    std::unique_ptr<Configuring> m_configuring;
    bool m_startedByEditor = false;
    std::unique_ptr<AudioControllerGuard> m_audioGuard;
    QMap<QString, std::function<void()>> m_forwarded;
    QList<QString> m_commonIds;
    std::vector<QPointer<QObject>> m_leaving;
};

Module::Module(const std::shared_ptr<Factory>& factory,
               const std::shared_ptr<IExternalStimulusHandler>& externalStimulus,
               const std::shared_ptr<Tracking::IStatisticsManager>& statistics)
    : m_impl(std::make_unique<Impl>(this, NotNull<std::shared_ptr<Factory>>(factory).get(), externalStimulus,
                                    statistics))
{
}

Module::~Module() = default;

bool Module::IsActivated() const
{
    return m_impl->m_activated;
}

void Module::RegisterCapturePresets(CapturePreset::IStorage& storage)
{
    m_impl->RegisterCapturePresets(storage);
}

bool Module::CanQuit() const
{
    const auto extensions = GetExtensions();
    for (const auto& extension : extensions)
        if (const auto* canQuit = dynamic_cast<const ICanQuit*>(extension.get()))
            if (!canQuit->CanQuit())
                return false;
    return true;
}

void Module::StopCapture()
{
    m_impl->StopCapture();
}

void Module::SetSpecificHandler(IHandler* handler)
{
    m_impl->m_handler = handler;
}

void Module::ShowActiveWindow()
{
    m_impl->ShowActiveWindow();
}

void Module::DoActivate()
{
    m_impl->DoActivate();
}

void Module::DoActivate(const ActivationContext& context)
{
    m_impl->DoActivate(context);
}

void Module::DoDeactivate()
{
    m_impl->DoDeactivate();
}
}
