/*
 * Builds the main menu bar from the caller's menus and offers the menus' actions to host widgets
 * as well, so that the shortcuts work in the hosts' windows too. Each new set of menus first
 * withdraws the previous offer from the hosts and then hands out the new one. Bar, hosts and
 * actions are held by guarded pointers, since others may delete them first.
 */
#include "UtilUI/MainMenuBar.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/Util/WindowUtils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace Korvel::Rv::UI
{
namespace
{
// Walks the menu depth first and keeps only the end points: separators are skipped, and an entry
// that opens a submenu is replaced by that submenu's own actions.
void CollectActions(const QMenu* menu, QList<QAction*>& out)
{
    for (QAction* action : menu->actions())
    {
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
        {
            CollectActions(sub, out);
            continue;
        }
        out.append(action);
    }
}
}

struct MainMenuBar::Impl
{
    explicit Impl(const std::shared_ptr<Korvel::App::ICustomizationManager>& customizationManager)
        : menuBar(new QMenuBar())
        , customization(customizationManager)
    {
    }

    void OfferActions()
    {
        // The old offer is withdrawn while the list still names it; once the list is cleared, the
        // hosts would keep actions of menus no longer in the bar.
        for (const QPointer<QWidget>& host : hosts)
        {
            if (!host)
                continue;
            for (const QPointer<QAction>& action : offered)
            {
                if (action)
                    host->removeAction(action);
            }
        }
        offered.clear();
        if (!menuBar)
            return;
        QList<QAction*> actions;
        // An entry placed directly on the bar without a menu is not offered.
        for (QAction* top : menuBar->actions())
        {
            if (QMenu* menu = top->menu())
                CollectActions(menu, actions);
        }
        for (QAction* action : actions)
            offered.append(action);
        for (const QPointer<QWidget>& host : hosts)
        {
            if (host)
                host->addActions(actions);
        }
    }

    QPointer<QMenuBar> menuBar;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    QVector<QPointer<QWidget>> hosts;
    QVector<QPointer<QAction>> offered;
};

MainMenuBar::MainMenuBar(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : m_impl(nullptr)
{
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> checked(customization);
    m_impl.reset(new Impl(checked));
    Korvel::Util::removeStandardMacApplicationMenu();
}

MainMenuBar::~MainMenuBar()
{
    // A bar that was given a parent is deleted by that parent; only a parentless one is left to
    // this class.
    if (m_impl->menuBar && !m_impl->menuBar->parent())
        m_impl->menuBar->deleteLater();
}

void MainMenuBar::SetMenu(const QVector<QMenu*>& menus)
{
    if (!m_impl->menuBar)
        return;
    m_impl->menuBar->clear();
    for (QMenu* menu : menus)
    {
        if (menu)
            m_impl->menuBar->addMenu(menu);
    }
    // Runs before the actions are collected, so the offer reflects the bar as the customization
    // leaves it.
    m_impl->customization->UpdateControls(m_impl->menuBar);
    m_impl->OfferActions();
}

QMenuBar* MainMenuBar::GetMenuBar() const
{
    return m_impl->menuBar;
}

// A new host gets the current offer at once, so hosts may be added before or after SetMenu(). Null
// and repeated hosts are ignored.
void MainMenuBar::AddHost(QWidget* host)
{
    if (!host || m_impl->hosts.contains(host))
        return;
    m_impl->hosts.append(host);
    for (const QPointer<QAction>& action : m_impl->offered)
    {
        if (action)
            host->addAction(action);
    }
}

// Takes back the offered actions before the host is forgotten, as later changes of menu no longer
// reach it.
void MainMenuBar::RemoveHost(QWidget* host)
{
    if (!host)
        return;
    for (const QPointer<QAction>& action : m_impl->offered)
    {
        if (action)
            host->removeAction(action);
    }
    m_impl->hosts.removeAll(host);
}
}
