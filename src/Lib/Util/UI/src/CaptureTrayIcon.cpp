/*
 * Shows the tray icon and turns plain clicks on it into Triggered signals that carry the icon's
 * position. The attached menu doubles as the on/off switch: Enable() sets its enabled state, and
 * the click handler reads that state back before it emits. Menus belong to the caller, and an
 * empty one owned here stands in when none is given.
 */
#include "UtilUI/CaptureTrayIcon.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ModalState.h"
#include "Korvel/NotNull.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include <glog/logging.h>

namespace Korvel::Rv::UI
{
struct CaptureTrayIcon::Impl
{
    explicit Impl(const std::shared_ptr<Korvel::App::ICustomizationManager>& customizationManager)
        : emptyMenu(new QMenu())
        , trayIcon(new QSystemTrayIcon())
        , customization(customizationManager)
    {
    }

    QMenu* emptyMenu;
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customization;
    // Null until the first SetTrayMenu() and again once the attached menu is deleted; clicks then
    // pass the enabled check and Enable() has nothing to act on.
    QPointer<QMenu> attached;
};

CaptureTrayIcon::CaptureTrayIcon(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization)
    : m_impl(nullptr)
{
    // Built before the members can leak: a null customization manager throws here.
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> checked(customization);
    m_impl.reset(new Impl(checked));

    QIcon icon(QStringLiteral(":/TrayMenu/capture_tray.png"));
    // As a mask, the image gives only the shape, and the platform may colour it to suit a light or
    // dark bar.
    icon.setIsMask(true);
    m_impl->trayIcon->setIcon(icon);
    m_impl->trayIcon->setToolTip(QString::fromStdString(customization->GetProductName()));
    connect(m_impl->trayIcon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Trigger)
            return;
        if (m_impl->attached && !m_impl->attached->isEnabled())
            return;
        // A click beside an open dialog or menu waits for nothing: it is dropped, as hotkeys are.
        if (Korvel::App::IsInModalState())
        {
            LOG(INFO) << "the tray icon's click is ignored while a dialog or menu is open";
            return;
        }
        emit Triggered(m_impl->trayIcon->geometry());
    });
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        LOG(INFO) << __PRETTY_FUNCTION__ << ": the desktop shows no system tray; the icon stays unseen";
    // Shown last, when the image, the tooltip and the click handler are in place.
    m_impl->trayIcon->setVisible(true);
}

CaptureTrayIcon::~CaptureTrayIcon()
{
    // The icon lets go of its menu before the empty one is deleted; a caller's menu is left alive.
    m_impl->trayIcon->setContextMenu(nullptr);
    m_impl->emptyMenu->deleteLater();
}

void CaptureTrayIcon::SetTrayMenu(QMenu* menu)
{
    // An open old menu would otherwise stay on screen after it has been replaced.
    if (m_impl->attached)
        m_impl->attached->hide();
    QMenu* next = menu ? menu : m_impl->emptyMenu;
    // The enabled state moves from the old menu to the new one, so an icon disabled through
    // Enable(false) stays disabled across a change of menu. It has to be read before attached is
    // overwritten.
    const bool enabled = m_impl->attached ? m_impl->attached->isEnabled() : true;
    m_impl->trayIcon->setContextMenu(nullptr);
    m_impl->trayIcon->setContextMenu(next);
    m_impl->attached = next;
    next->setEnabled(enabled);
}

void CaptureTrayIcon::ResetTrayMenu()
{
    SetTrayMenu(nullptr);
}

void CaptureTrayIcon::Enable(bool enable)
{
    if (m_impl->attached)
        m_impl->attached->setEnabled(enable);
}

QRect CaptureTrayIcon::GetGeometry() const
{
    return m_impl->trayIcon->geometry();
}

QMenu* CaptureTrayIcon::GetAttachedMenu() const
{
    return m_impl->attached;
}

QSystemTrayIcon* CaptureTrayIcon::GetSystemTrayIcon() const
{
    return m_impl->trayIcon.get();
}
}
