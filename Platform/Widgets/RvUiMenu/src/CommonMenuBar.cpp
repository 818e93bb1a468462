/*
 * Builds the application, language and help menus during construction and keeps them, followed by
 * menus inserted later, in one ordered list that GetMenuData returns. Menus are made through
 * CreateMenu, which stores a title function with each so that a LanguageChange event can rewrite
 * the titles. Application entries are looked up by id in the shared actions controller, while
 * language entries are made here from the look-and-feel manager's locales. Creating a menu does
 * not list it; InsertMenu has to follow.
 */
#include "RvUiMenu/CommonMenuBar.h"

#include "RvUiMenu/AbstractTrayMenu.h"
#include "RvUiMenu/CommonActions.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>

namespace Korvel::Rv::UI
{
namespace
{
// Qt may give the native name in lower case, so "ru_RU" yields "русский" and becomes "Русский".
// Without a native name the locale code itself is the text.
QString LanguageName(const QString& locale)
{
    const QString name = QLocale(locale).nativeLanguageName();
    if (name.isEmpty())
        return locale;
    return name.left(1).toUpper() + name.mid(1);
}
}

CommonMenuBar::CommonMenuBar(const ActionsControllerRef& controller,
                             const std::shared_ptr<Korvel::Rv::ProductSettings>& productSettings,
                             const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                             const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : QWidget(nullptr)
    , m_controller(controller)
    , m_productSettings(productSettings)
    , m_lookAndFeel(lookAndFeel)
    , m_customization(customization)
{
    // The order of these calls is the order of the first three menus in GetMenuData.
    AddApplicationMenu();
    AddLanguageMenu();
    AddHelpMenu();
}

CommonMenuBar::~CommonMenuBar() = default;

// The bar is the menu's parent. The title function is called again on language changes, so
// whatever it captures must live as long as the bar.
QMenu* CommonMenuBar::CreateMenu(const std::function<QString()>& title, const QString& objectName)
{
    return m_titled.Create(title, objectName, this);
}

QAction* CommonMenuBar::GetActionById(const QString& id) const
{
    return m_controller.GetActions().GetActionById(id);
}

void CommonMenuBar::InsertMenu(QMenu* menu)
{
    // A repeated insert keeps the menu at its first position.
    if (menu && !m_menus.contains(menu))
        m_menus.append(menu);
}

QVector<QMenu*> CommonMenuBar::GetMenuData() const
{
    return m_menus;
}

std::shared_ptr<ActionsController::ActionsController> CommonMenuBar::GetActionController() const
{
    return m_controller.GetController();
}

QMenu* CommonMenuBar::GetLanguageMenu() const
{
    return m_languageMenu;
}

void CommonMenuBar::AddApplicationMenu()
{
    using namespace Action;
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("CommonMenu", "Application"); },
                             QStringLiteral("menuApplication"));
    // Each row is one separated group; empty strings only pad the rows to three columns and are
    // skipped below.
    const QString groups[][3] = {{ACTION_ABOUT, ACTION_PREFERENCES, ACTION_CHECK_FOR_UPDATES},
                                 {ACTION_HIDE_ITSELF, ACTION_HIDE_OTHERS, QString()},
                                 {ACTION_QUIT, QString(), QString()}};
    bool first = true;
    for (const auto& group : groups)
    {
        if (!first)
            menu->addSeparator();
        first = false;
        for (const QString& id : group)
        {
            if (QAction* action = id.isEmpty() ? nullptr : GetActionById(id))
                menu->addAction(action);
        }
    }
    InsertMenu(menu);
}

void CommonMenuBar::AddLanguageMenu()
{
    m_languageMenu = CreateMenu([] { return QCoreApplication::translate("CommonActions", "Language"); },
                                Action::MENU_LANGUAGE);
    m_languageGroup = new QActionGroup(m_languageMenu);
    m_languageGroup->setExclusive(true);
    FillLanguageMenu();
    // Registering the menu under its id lets the controller enable or disable it like an action.
    m_controller.GetActions().AddMenu(Action::MENU_LANGUAGE, m_languageMenu);
    InsertMenu(m_languageMenu);
}

void CommonMenuBar::FillLanguageMenu()
{
    if (!m_lookAndFeel)
        return;
    const QString current = QString::fromStdString(m_lookAndFeel->GetCurrentLocale());
    for (const std::string& available : m_lookAndFeel->GetAvailableLocales())
    {
        const QString locale = QString::fromStdString(available);
        QAction* entry = m_languageMenu->addAction(LanguageName(locale));
        entry->setObjectName(QStringLiteral("Language_") + locale);
        // changeEvent reads this code back to rebuild the text and the check mark.
        entry->setData(locale);
        entry->setCheckable(true);
        entry->setChecked(locale == current);
        m_languageGroup->addAction(entry);
        // Only triggered is connected: setChecked does not emit it, so ticking an entry from code
        // never sets the locale.
        connect(entry, &QAction::triggered, this, [this, locale] { OnLanguageChosen(locale); });
    }
}

// Either receiver may be null and is then skipped. The check mark needs no work here, as the
// exclusive group has already moved it.
void CommonMenuBar::OnLanguageChosen(const QString& locale)
{
    const std::string chosen = locale.toStdString();
    if (m_lookAndFeel)
        m_lookAndFeel->SetLocale(chosen);
    if (m_productSettings)
        m_productSettings->SetCurrentLocale(chosen);
}

void CommonMenuBar::AddHelpMenu()
{
    QMenu* menu = CreateMenu([] { return QCoreApplication::translate("CommonMenu", "Help"); },
                             QStringLiteral("menuHelp"));
    FillHelpMenu(menu, m_controller.GetActions());
    InsertMenu(menu);
}

void CommonMenuBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        m_titled.Retitle();
        const QString current =
            m_lookAndFeel ? QString::fromStdString(m_lookAndFeel->GetCurrentLocale()) : QString();
        for (QAction* entry : m_languageGroup->actions())
        {
            entry->setText(LanguageName(entry->data().toString()));
            // Picks up a locale that was changed by some other route than this menu.
            entry->setChecked(entry->data().toString() == current);
        }
    }
    QWidget::changeEvent(event);
}
}
