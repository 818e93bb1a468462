#pragma once

#include <RvUiMenu/AbstractDockMenu.h>
#include <RvUiMenu/AbstractTrayMenu.h>
#include <RvUiMenu/CommonMenuBar.h>
#include <UiCapturePreset/PresetTrayMenu.h>

#include <QMap>

namespace Korvel::Rv::Module::Editing::UI
{
// The editor's part of the menu bar: the common menus, then "Edit" and "Capture"; and the
// editor's action groups, children of the actions controller.
class EditorWindowMenuBar : public Rv::UI::CommonMenuBar
{
    Q_OBJECT
public:
    EditorWindowMenuBar(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller,
                        const std::shared_ptr<ProductSettings>& productSettings,
                        const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                        const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~EditorWindowMenuBar() override;

    QMenu* GetEditMenu() const;
    // Null for an id without a group.
    QActionGroup* GetActionGroup(const QString& groupId) const;

private:
    void AddActionGroup(const QMap<QString, QVector<QString>>& groups);
    void AddEditMenu();
    void AddCaptureMenu();

    QMap<QString, QActionGroup*> m_groups;
    QMenu* m_editMenu = nullptr;
};

// The tray menu while the editor runs; rebuilt from scratch on every MenuChanged().
class EditorWindowTrayMenu : public Rv::UI::PresetTrayMenu, public Rv::UI::AbstractTrayMenu
{
public:
    EditorWindowTrayMenu(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller,
                         const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~EditorWindowTrayMenu() override;

protected:
    void MenuChanged() override;

private:
    void AddActions();
};

// The Dock menu while the editor runs: start a recording, save the current frame.
class EditorWindowDockMenu : public Rv::UI::AbstractDockMenu
{
public:
    explicit EditorWindowDockMenu(const std::shared_ptr<Rv::UI::ActionsController::ActionsController>& controller);
    ~EditorWindowDockMenu() override;
};
}
