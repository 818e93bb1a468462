#include "RvUiMenu/AbstractDockMenu.h"
#include "RvUiMenu/AbstractTrayMenu.h"
#include "RvUiMenu/CommonActions.h"
#include "RvUiMenu/CommonMenuBar.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

using namespace Korvel::Rv::UI;

namespace
{
// Does nothing; it exists because the controller's constructor is given a statistics manager.
class Statistics : public Korvel::Rv::Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

// Keeps the locale in memory and logs each SetLocale call in order, so a test can tell one request
// from several. SetLocaleAndTheme ignores the theme and goes through the same log.
class LookAndFeel : public Korvel::App::ILookAndFeelManager
{
public:
    void RegisterEventHandler(Korvel::App::ILookAndFeelObserver*) override {}
    void UnregisterEventHandler(Korvel::App::ILookAndFeelObserver*) override {}
    void SetLocaleAndTheme(const std::string& locale, const std::string&) override { SetLocale(locale); }
    void SetLocale(const std::string& locale) override
    {
        current = locale;
        requested.push_back(locale);
    }
    const std::string& GetCurrentLocale() const override { return current; }
    std::string GetLocale() const override { return current; }
    const std::string& GetCurrentTheme() const override { return theme; }
    std::string GetCurrentLookName() const override { return theme; }
    std::string GetStyleSheet() const override { return std::string(); }
    std::string GetDefaultLocale() const override { return "en_US"; }
    std::list<std::string> GetAvailableLocales() const override { return {"en_US", "de_DE", "ru_RU"}; }

    std::string current = "en_US";
    std::string theme = "DarkRv";
    std::vector<std::string> requested;
};

// GoogleTest creates a new fixture for each test, so enabling or triggering actions in one test
// does not reach the next. The customization member has to stay declared before the controller,
// whose initializer uses it.
class MenuTest : public testing::Test
{
protected:
    std::shared_ptr<Korvel::App::CustomizationManager> customization =
        std::make_shared<Korvel::App::CustomizationManager>("RvUiMenuTests-none.ini");
    std::shared_ptr<ActionsController::ActionsController> controller =
        std::make_shared<ActionsController::ActionsController>(Action::GetCommonActionParameters(), customization,
                                                               std::make_shared<Statistics>());
    std::shared_ptr<LookAndFeel> lookAndFeel = std::make_shared<LookAndFeel>();
};

// Reduces a menu to one string per entry: "-" for a separator, the menu's object name for a
// submenu, otherwise the action's object name. The submenu case has to come before the plain
// action, since a submenu is also listed as an action.
QStringList Ids(const QMenu* menu)
{
    QStringList ids;
    for (QAction* action : menu->actions())
        ids << (action->isSeparator() ? "-" : action->menu() ? action->menu()->objectName() : action->objectName());
    return ids;
}

class TrayMenu : public AbstractTrayMenu
{
public:
    using AbstractTrayMenu::AbstractTrayMenu;
    // The test relies on this order: the active-window action comes first, the help submenu sits
    // at index 1 and quit is last.
    void Build()
    {
        SetMenu(&menu);
        menu.addAction(GetActionById(Action::ACTION_SHOW_ACTIVE_WINDOW));
        AddHelpMenu();
        AddShowStyleSheetEditor();
        menu.addAction(GetActionById(Action::ACTION_QUIT));
    }
    QMenu menu;
};
}

TEST_F(MenuTest, TheCommonTableHasUniqueIdsAndTheFixedShortcuts)
{
    const QVector<Action::ActionContext> contexts = Action::GetCommonActionParameters();
    // The count, and the first and last ids below, must be updated when the table gains, loses or
    // reorders entries at its ends.
    ASSERT_EQ(25, contexts.size());
    EXPECT_EQ(Action::ACTION_ABOUT, contexts.front().id);
    EXPECT_EQ(Action::MENU_CURSOR, contexts.back().id);
    std::set<QString> ids;
    for (const auto& context : contexts)
    {
        // insert returns false in second for an id already seen, and the message then names the
        // duplicate.
        EXPECT_TRUE(ids.insert(context.id).second) << context.id.toStdString();
        EXPECT_FALSE(context.text().isEmpty());
    }
    EXPECT_EQ(QKeySequence("Ctrl+Q"), controller->GetActionById("ActionQuit")->shortcut());
    EXPECT_EQ(QKeySequence("Ctrl+,"), controller->GetActionById("ActionPreferences")->shortcut());
}

TEST_F(MenuTest, MenuBarContributesItsMenusFirstAndSwitchesTheLanguage)
{
    // The null product settings also cover the path where a chosen language goes to the
    // look-and-feel manager alone.
    CommonMenuBar bar(controller, nullptr, lookAndFeel, customization);
    QMenu* capture = bar.CreateMenu([] { return QString("Capture"); }, "menuCapture");
    bar.InsertMenu(capture);
    // The second insert must be ignored: three built-in menus plus one capture menu make the four
    // expected below.
    bar.InsertMenu(capture);

    const QVector<QMenu*> menus = bar.GetMenuData();
    ASSERT_EQ(4, menus.size());
    EXPECT_EQ("menuApplication", menus[0]->objectName());
    EXPECT_EQ("MenuLanguage", menus[1]->objectName());
    EXPECT_EQ("menuHelp", menus[2]->objectName());
    EXPECT_EQ(capture, menus[3]);
    EXPECT_EQ(QStringList({"ActionAbout", "ActionPreferences", "ActionCheckForUpdates", "-", "ActionHideItself",
                           "ActionHideOthers", "-", "ActionQuit"}),
              Ids(menus[0]));
    // Comparing pointers proves that the bar hands out the controller's action, not a copy.
    EXPECT_EQ(controller->GetActionById("ActionQuit"), bar.GetActionById("ActionQuit"));

    QMenu* language = bar.GetLanguageMenu();
    ASSERT_EQ(3, language->actions().size());
    EXPECT_TRUE(language->actions()[0]->isChecked());
    // Index 1 is "de_DE", the second locale the fake offers; the initial "en_US" at index 0 must
    // lose its tick.
    language->actions()[1]->trigger();
    // Comparing the whole log also proves that a single choice sets the locale once.
    EXPECT_EQ(std::vector<std::string>{"de_DE"}, lookAndFeel->requested);
    EXPECT_TRUE(language->actions()[1]->isChecked());
    EXPECT_FALSE(language->actions()[0]->isChecked());

    // Disabling by id reaches the QMenu because the bar registered it with the controller.
    controller->EnableActions({Action::MENU_LANGUAGE}, false);
    EXPECT_FALSE(language->isEnabled());
}

TEST_F(MenuTest, MenuTitlesFollowLanguageChanges)
{
    CommonMenuBar bar(controller, nullptr, lookAndFeel, customization);
    QString word = "Capture";
    // The reference capture lets the later change of word stand in for a new translation.
    QMenu* capture = bar.CreateMenu([&] { return word; }, "menuCapture");
    EXPECT_EQ("Capture", capture->title());
    word = "Aufnahme";
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the title can be checked at once without an event
    // loop.
    QCoreApplication::sendEvent(&bar, &change);
    EXPECT_EQ("Aufnahme", capture->title());
}

TEST_F(MenuTest, TrayMenuGetsTheSharedHelpSubMenu)
{
    TrayMenu tray(controller, customization);
    tray.Build();
    EXPECT_EQ(&tray.menu, tray.GetMenuData());
    const QStringList ids = Ids(&tray.menu);
    EXPECT_EQ("ActionShowActiveWindow", ids.front());
    EXPECT_EQ("menuHelp", ids.at(1));
    EXPECT_EQ("ActionQuit", ids.back());
    // A submenu is reached through the action that represents it in its parent menu.
    const QMenu* help = tray.menu.actions().at(1)->menu();
    EXPECT_EQ(QStringList({"ActionHelp", "ActionFaq", "ActionContactSupport", "ActionFeedback", "-",
                           "ActionKorvelFacebook", "ActionKorvelInstagram", "ActionKorvelYouTube", "ActionKorvelVK",
                           "ActionKorvelOdnoklassniki", "ActionGetMoreKorvelSoftware"}),
              Ids(help));
}

TEST_F(MenuTest, DockMenuOwnsItsMenuAndRefusesANullController)
{
    AbstractDockMenu dock(controller);
    ASSERT_NE(nullptr, dock.GetMenuData());
    EXPECT_EQ(controller->GetActionById("ActionQuit"), dock.GetActionById("ActionQuit"));
    // The null controller has to be refused in the constructor itself, before any lookup could use
    // it.
    EXPECT_THROW(AbstractDockMenu(nullptr), std::logic_error);
}
