/*
 * Keeps the shared services of the editing module together and hands them to the window, its pages
 * and its menus when one of them is created. The constructor copies the shared pointers into Impl,
 * which every Create method except the dock menu's reads. The actions are not stored: they come
 * with each call, so menus made with the same object share its actions. The menus are returned as
 * shared pointers, the window as a raw pointer that the caller has to delete.
 */
#include "Korvel/Rv/Module/Editing/Factory.h"

#include "Korvel/Rv/Module/Editing/UI/EditorWindow.h"
#include "Korvel/Rv/Module/Editing/UI/EditorWindowMenus.h"
#include "Korvel/Rv/Module/Editing/UI/QtImageEditor.h"
#include "Korvel/Rv/Module/Editing/UI/VideoEditorWidget.h"

#include <Korvel/NotNull.h>

namespace Korvel::Rv::Module::Editing
{
// The constructor fills this struct by aggregate initialisation, in the order of declaration. A
// field that is added or moved here needs the same change in the constructor's brace list.
struct Factory::Impl
{
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ILookAndFeelManager>> lookAndFeel;
    Korvel::NotNull<std::shared_ptr<IProjectManager>> projectManager;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> projectStreamsBuilder;
    Korvel::NotNull<std::shared_ptr<IConvertationSettingsController>> convertationSettingsController;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> convertationSettings;
    Korvel::NotNull<std::shared_ptr<ProductSettings>> productSettings;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> pathsSettings;
    Korvel::NotNull<std::shared_ptr<IUiSettings>> uiSettings;
    Korvel::NotNull<std::shared_ptr<ISimpleAudioPlayer>> audioPlayer;
    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    Korvel::NotNull<std::shared_ptr<Tracking::IStatisticsManager>> statistics;
    Korvel::NotNull<std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>> trayIconBlocker;
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>> hotkeyGuard;
};

Factory::Factory(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                 const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                 const std::shared_ptr<IProjectManager>& projectManager,
                 const std::shared_ptr<IProjectStreamsBuilder>& projectStreamsBuilder,
                 const std::shared_ptr<IConvertationSettingsController>& convertationSettingsController,
                 const std::shared_ptr<ConvertationSettings>& convertationSettings,
                 const std::shared_ptr<ProductSettings>& productSettings,
                 const std::shared_ptr<PathsSettings>& pathsSettings, const std::shared_ptr<IUiSettings>& uiSettings,
                 const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                 const std::shared_ptr<IFileManager>& fileManager,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                 const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                 const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard)
    : m_impl(new Impl{customization, lookAndFeel, projectManager, projectStreamsBuilder, convertationSettingsController,
                      convertationSettings, productSettings, pathsSettings, uiSettings, audioPlayer, fileManager,
                      statistics, trayIconBlocker, hotkeyGuard})
{
}

// Defined after Impl, where the type is complete; a smart pointer cannot delete a type that is
// only declared.
Factory::~Factory() = default;

std::shared_ptr<UI::EditorWindowMenuBar> Factory::CreateEditorWindowMenuBar(const Actions& actions) const
{
    return std::make_shared<UI::EditorWindowMenuBar>(actions, m_impl->productSettings, m_impl->lookAndFeel,
                                                     m_impl->customization);
}

std::shared_ptr<UI::EditorWindowTrayMenu> Factory::CreateEditorWindowTrayMenu(const Actions& actions) const
{
    return std::make_shared<UI::EditorWindowTrayMenu>(actions, m_impl->customization);
}

std::shared_ptr<UI::EditorWindowDockMenu> Factory::CreateEditorWindowDockMenu(const Actions& actions) const
{
    return std::make_shared<UI::EditorWindowDockMenu>(actions);
}

// Builds the pages first, then the menu bar, then the window that takes them all. Each call makes
// a new window with its own pages and menu bar.
UI::EditorWindow* Factory::CreateEditorWindow(const Actions& actions) const
{
    const Impl& impl = *m_impl;
    // The unique_ptrs own the pages while the rest is built: if creating the menu bar throws, for
    // example, both pages are deleted on the way out.
    auto videoPage = std::make_unique<UI::VideoEditorWidget>(
        impl.customization, impl.convertationSettingsController, impl.convertationSettings, impl.pathsSettings,
        impl.uiSettings, impl.projectStreamsBuilder, impl.audioPlayer, nullptr);
    auto imagePage = std::make_unique<UI::QtImageEditor>(impl.pathsSettings, impl.hotkeyGuard, impl.trayIconBlocker);
    const std::shared_ptr<UI::EditorWindowMenuBar> menuBar = CreateEditorWindowMenuBar(actions);
    auto* window = new UI::EditorWindow(videoPage.get(), imagePage.get(), impl.pathsSettings, impl.customization,
                                        impl.projectManager, impl.uiSettings, impl.fileManager, impl.statistics,
                                        menuBar, impl.trayIconBlocker, impl.hotkeyGuard);
    // From here on the widget tree owns the pages, since EditorWindow::UI makes them children of
    // its page stack. release() gives up the pointer without deleting the page; leaving it out
    // would delete both pages at the end of this method, under a living window.
    videoPage.release();
    imagePage.release();
    return window;
}
}
