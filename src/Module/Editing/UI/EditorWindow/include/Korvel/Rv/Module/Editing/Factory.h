/*
 * Declares the single place that turns the program's shared services into the editor's window and
 * menus. The services are handed over once, to the constructor, and the Create methods then need
 * just an actions controller. The window and the menus of one editor belong together when they are
 * made with the same controller, because that is the object they have in common.
 */
#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class GlobalHotkeyGuard;
class IConvertationSettingsController;
class IFileManager;
class IProjectManager;
class IProjectStreamsBuilder;
class ISimpleAudioPlayer;
class IUiSettings;
class PathsSettings;
class ProductSettings;
namespace Tracking
{
class IStatisticsManager;
}
namespace UI
{
class CaptureTrayIconBlocker;
namespace ActionsController
{
class ActionsController;
}
}
}

namespace Korvel::Rv::Module::Editing
{
namespace UI
{
// Forward declarations are enough for the shared pointers returned below, but CreateEditorWindow
// returns a raw pointer: code that deletes the window needs its full header, as deleting an
// incomplete type does not run the destructor reliably.
class EditorWindow;
class EditorWindowDockMenu;
class EditorWindowMenuBar;
class EditorWindowTrayMenu;
}

// Builds the editor window with its two pages, and the editor's three menus, over the same
// actions controller. Every call builds new objects, owned by the caller.
class Factory
{
public:
    // A null collaborator throws std::logic_error.
    Factory(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
            const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
            const std::shared_ptr<IProjectManager>& projectManager,
            const std::shared_ptr<IProjectStreamsBuilder>& projectStreamsBuilder,
            const std::shared_ptr<IConvertationSettingsController>& convertationSettingsController,
            const std::shared_ptr<ConvertationSettings>& convertationSettings,
            const std::shared_ptr<ProductSettings>& productSettings,
            const std::shared_ptr<PathsSettings>& pathsSettings, const std::shared_ptr<IUiSettings>& uiSettings,
            const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager,
            const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
            const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
            const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard);
    // Defined out of line, where Impl is complete, since the owning pointer has to destroy it.
    ~Factory();

    using Actions = std::shared_ptr<Rv::UI::ActionsController::ActionsController>;
    std::shared_ptr<UI::EditorWindowMenuBar> CreateEditorWindowMenuBar(const Actions& actions) const;
    std::shared_ptr<UI::EditorWindowTrayMenu> CreateEditorWindowTrayMenu(const Actions& actions) const;
    std::shared_ptr<UI::EditorWindowDockMenu> CreateEditorWindowDockMenu(const Actions& actions) const;
    // A new window without parent; the caller owns it.
    UI::EditorWindow* CreateEditorWindow(const Actions& actions) const;

private:
    // Keeping the members behind this type lets them change without recompiling the code that
    // includes this header.
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
