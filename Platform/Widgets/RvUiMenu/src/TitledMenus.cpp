/*
 * Pairs each created menu with the function that yields its title, so Retitle can ask for the text
 * again after a language change.
 */
#include "RvUiMenu/TitledMenus.h"

#include <QMenu>

namespace Korvel::Rv::UI
{
QMenu* TitledMenus::Create(const std::function<QString()>& title, const QString& objectName, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    if (title)
        menu->setTitle(title());
    m_menus.append({menu, title});
    return menu;
}

void TitledMenus::Retitle() const
{
    for (const auto& [menu, title] : m_menus)
    {
        // A menu created without a title function keeps its current title.
        if (menu && title)
            menu->setTitle(title());
    }
}
}
