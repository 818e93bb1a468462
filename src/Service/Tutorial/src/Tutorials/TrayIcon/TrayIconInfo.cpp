/*
 * Shows a one-off tip beside the tray icon. Exec() builds the balloon first, because the placement
 * needs its finished size and arrow offset, then looks up the icon's screen and asks for a
 * position. If either step gives nothing, the balloon is discarded before it was ever visible.
 * Once shown, it is not tracked here: it goes away through its own buttons or through the tray
 * signals connected to it.
 */
#include "Tutorials/TrayIcon/TrayIconInfo.h"

#include "Tutorials/TrayIcon/BalloonPlacement.h"
#include "Tutorials/TrayIcon/UI/BaloonWidget.h"

#include "Korvel/NotNull.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIcon.h"

#include <QScreen>

#include <glog/logging.h>

#include <functional>

namespace Korvel::Rv::Service::Tutorial
{
struct TrayIconInfo::Impl
{
    void ExecRequest()
    {
        auto* balloon = new BaloonWidget(parentProvider->GetParent());
        const QRect icon = trayIcon->GetGeometry();
        QScreen* screen = ScreenOfTrayIcon(icon);
        if (!screen)
        {
            delete balloon;
            return;
        }
        const auto placement = PlaceBalloon(icon, screen->geometry(), balloon->size(), balloon->GetArrowOffset());
        if (!placement)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": Cannot detect edge near tray icon.";
            balloon->deleteLater();
            return;
        }
        balloon->SetScreenEdge(placement->edge);
        balloon->move(placement->position);
        UI::CaptureTrayIcon* tray = trayIcon.get().get();
        // Using the tray icon closes the tip too. The balloon is the receiver, so Qt drops both
        // connections when it is deleted and later clicks cannot reach a dead widget.
        QObject::connect(tray, &UI::CaptureTrayIcon::Triggered, balloon, &QWidget::close);
        QObject::connect(tray, &UI::CaptureTrayIcon::RightMouseButtonClicked, balloon, &QWidget::close);
        balloon->show();
    }

    std::function<void()> close;
    Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIcon>> trayIcon;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
};

TrayIconInfo::TrayIconInfo(const std::shared_ptr<UI::CaptureTrayIcon>& trayIcon,
                           const std::shared_ptr<UI::ParentProvider>& parentProvider)
    : m_impl(new Impl{{}, trayIcon, parentProvider})
{
}

TrayIconInfo::~TrayIconInfo()
{
    Close();
}

void TrayIconInfo::Exec()
{
    m_impl->ExecRequest();
}

void TrayIconInfo::Close()
{
    if (m_impl->close)
        m_impl->close();
}
}
