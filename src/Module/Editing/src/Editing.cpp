/*
 * Gives the program one module object for the editor and leaves the work to Impl, which holds the
 * window, the menus and the state. Activation comes in through the base class and ends in
 * DoActivate, where Impl shows the window before a file is opened. A file asked for by
 * ActivateAndOpenProject waits in Impl's projectToOpen until then. The handler set by
 * SetSpecificHandler is what Impl's links turn to when the user wants to leave the editor.
 */
#include "Korvel/Rv/Module/Editing/Editing.h"

#include "EditingImpl.h"

#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "UtilUI/WindowHelpers.h"

#include <glog/logging.h>

#include <utility>

namespace Korvel::Rv::Module::Editing
{
// Impl receives `this` before m_impl is set, so its constructor may only store the pointer: a call
// back into Editing from there would go through an m_impl that does not exist yet.
Editing::Editing(const std::shared_ptr<Factory>& factory,
                 const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                 const std::shared_ptr<IProjectManager>& projectManager,
                 const std::shared_ptr<Korvel::App::ISettingsManager>& settingsManager,
                 const std::shared_ptr<PathsSettings>& pathsSettings,
                 const std::shared_ptr<ConvertationSettings>& convertationSettings,
                 const std::shared_ptr<IConverterFactory>& converterFactory,
                 const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                 const std::shared_ptr<IFileManager>& fileManager,
                 const std::shared_ptr<Korvel::App::ILinksOpener>& linksOpener,
                 const std::shared_ptr<Service::Sharing::SharingManager>& sharingManager,
                 const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                 const std::shared_ptr<Rv::UI::WindowPositionHelper>& windowPositionHelper,
                 const std::shared_ptr<IExternalStimulusHandler>& externalStimulusHandler,
                 const std::shared_ptr<Rv::UI::MainMenuBar>& mainMenuBar,
                 const std::shared_ptr<Rv::UI::CaptureTrayIcon>& trayIcon,
                 const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                 const std::shared_ptr<Rv::UI::CaptureDockMenu>& dockMenu,
                 const std::shared_ptr<HotkeySettings>& hotkeySettings,
                 const std::shared_ptr<GlobalHotkeyManager>& globalHotkeyManager,
                 const std::shared_ptr<Rv::UI::AutoSwitchCaptureMethodHelper>& autoSwitchCaptureMethodHelper,
                 const std::shared_ptr<Rv::UI::AudioComponentInstallHelper>& audioComponentInstallHelper,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                 const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard)
    : m_impl(new Impl(this, factory, customization, projectManager, settingsManager, pathsSettings,
                      convertationSettings, converterFactory, uiSettings, audioPlayer, fileManager, linksOpener,
                      sharingManager, parentProvider, windowPositionHelper, externalStimulusHandler, mainMenuBar,
                      trayIcon, trayIconBlocker, dockMenu, hotkeySettings, globalHotkeyManager,
                      autoSwitchCaptureMethodHelper, audioComponentInstallHelper, statistics, hotkeyGuard))
{
}

Editing::~Editing() = default;

// Reads a flag that starts out true, so a fresh module can be deactivated at once.
bool Editing::CanBeDeactivated() const
{
    return m_impl->deactivationAllowed;
}

void Editing::PublishPresetStorage(const CapturePreset::IStorage& storage)
{
    m_impl->PublishPresetStorage(storage);
}

void Editing::ActivateAndOpenProject(const Korvel::ioPath& path)
{
    // Through the base, which sets the activated flag; DoActivate then opens this file in place
    // of the first history item.
    const QString project = QString::fromStdString(path.utf8string());
    // When the module is already active, DoActivate will not run again for this request, so the
    // file goes straight to the window and projectToOpen stays empty.
    if (IsActivated())
    {
        if (m_impl->editorWindow)
            m_impl->editorWindow->OpenMediaProject(project);
        return;
    }
    m_impl->projectToOpen = project;
    AbstractModule::Activate();
}

bool Editing::CanBeReleased() const
{
    return true;
}

// The handler is kept as a plain pointer and not owned: it has to outlive its use here or be
// replaced. A null handler is accepted, and requests are then dropped.
void Editing::SetSpecificHandler(IHandler* handler)
{
    Impl& impl = *m_impl;
    impl.specificHandler = handler;
    // Linked once: a later call only replaces the handler the links ask.
    if (impl.linked)
        return;
    impl.linked = true;
    impl.LinkProjectEditor();
    impl.LinkActionsController();
    impl.LinkSharingManager();
}

void Editing::ShowActiveWindow()
{
    if (IsActivated() && m_impl->editorWindow)
        Rv::UI::Util::ShowRaisedWindow(m_impl->editorWindow.data());
}

// Null once the window has been deleted, since Impl holds it through a QPointer; callers have to
// check.
UI::EditorWindow* Editing::GetEditorWindow() const
{
    return m_impl->editorWindow.data();
}

void Editing::DoActivate()
{
    Impl& impl = *m_impl;
    LOG(INFO) << "the editor is shown";
    impl.Activate();
    if (!impl.projectToOpen.isEmpty())
    {
        // Emptied while it is read, so the next plain activation opens the first project and not
        // this file again.
        const QString path = std::exchange(impl.projectToOpen, QString());
        if (impl.editorWindow)
            impl.editorWindow->OpenMediaProject(path);
        // Opening a named file ends the activation here: the stimulus actions and the info message
        // below belong to a plain activation only.
        return;
    }
    if (impl.editorWindow)
        impl.editorWindow->OpenFirstProject();
    impl.externalStimulusHandler->ExecActions();
    impl.autoSwitchCaptureMethodHelper->ShowInfoMessage();
}

void Editing::DoDeactivate()
{
    m_impl->Deactivate();
}
}
