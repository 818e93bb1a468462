#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QObject>
#include <QRect>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::UI
{
// The status-area icon with the menu of the active module. A desktop without a tray (plain
// Xvfb) is tolerated: the icon is simply not seen, and menus and blocking work in memory.
// GUI thread.
class CaptureTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit CaptureTrayIcon(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~CaptureTrayIcon() override;

    // Attaches the menu (the icon's own empty menu for null), keeping the enabled state of the
    // menu attached before, so that a block survives a change of menu. Menus are not owned.
    void SetTrayMenu(QMenu* menu);
    void ResetTrayMenu();
    // Enables or disables the attached menu; nothing while none is attached.
    void Enable(bool enable);
    QRect GetGeometry() const;

    // The attached menu (null before the first SetTrayMenu) and the icon itself, for tests.
    QMenu* GetAttachedMenu() const;
    QSystemTrayIcon* GetSystemTrayIcon() const;

signals:
    // A click on the icon, with the icon's geometry; not while the attached menu is disabled,
    // nor while a dialog or menu is open.
    void Triggered(QRect geometry);
    void RightMouseButtonClicked();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
