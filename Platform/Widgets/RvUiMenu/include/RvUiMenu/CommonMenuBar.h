#pragma once

#include "RvUiMenu/ActionsControllerRef.h"
#include "RvUiMenu/TitledMenus.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class ProductSettings;
}

namespace Korvel::Rv::UI
{
// Base of the modules' menu bars. It contributes its own menus first (the application menu,
// the "MenuLanguage" menu and the Help menu), then the menus the derived class inserts.
// Titles follow language changes.
class CommonMenuBar : public QWidget
{
    Q_OBJECT
public:
    CommonMenuBar(const ActionsControllerRef& controller,
                  const std::shared_ptr<Korvel::Rv::ProductSettings>& productSettings,
                  const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                  const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~CommonMenuBar() override;

    QMenu* CreateMenu(const std::function<QString()>& title, const QString& objectName);
    QAction* GetActionById(const QString& id) const;
    void InsertMenu(QMenu* menu);
    // Every contributed menu, for MainMenuBar::SetMenu.
    QVector<QMenu*> GetMenuData() const;
    std::shared_ptr<ActionsController::ActionsController> GetActionController() const;

    QMenu* GetLanguageMenu() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void AddApplicationMenu();
    void AddLanguageMenu();
    void AddHelpMenu();
    void FillLanguageMenu();
    void OnLanguageChosen(const QString& locale);

    ActionsControllerRef m_controller;
    std::shared_ptr<Korvel::Rv::ProductSettings> m_productSettings;
    std::shared_ptr<Korvel::App::ILookAndFeelManager> m_lookAndFeel;
    std::shared_ptr<Korvel::App::ICustomizationManager> m_customization;
    TitledMenus m_titled;
    QVector<QMenu*> m_menus;
    QMenu* m_languageMenu = nullptr;
    QActionGroup* m_languageGroup = nullptr;
};
}
