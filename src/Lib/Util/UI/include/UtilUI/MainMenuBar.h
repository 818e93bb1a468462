#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QVector>

#include <memory>

class QMenu;
class QMenuBar;
class QWidget;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::UI
{
// The application's menu bar. There is no global menu bar here, so the bar itself is never
// shown; instead every action of the installed menus is also added to each host window
// (AddHost), where its shortcut works while that window is active.
class MainMenuBar
{
public:
    explicit MainMenuBar(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~MainMenuBar();

    // Replaces the bar's menus, in order, and the actions offered to the hosts.
    void SetMenu(const QVector<QMenu*>& menus);
    QMenuBar* GetMenuBar() const;

    // Windows that carry the menu actions for their shortcuts (kept as guarded pointers).
    void AddHost(QWidget* host);
    void RemoveHost(QWidget* host);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
