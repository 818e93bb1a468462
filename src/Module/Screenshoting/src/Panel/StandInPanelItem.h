#pragma once

#include "AreaSelector/Strategies.h"
#include "Korvel/Rv/Sharing/SharingType.h"

#include <QGraphicsItemGroup>
#include <QGraphicsProxyWidget>
#include <QObject>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingController;
}

namespace Korvel::Rv::Module::Screenshoting
{
// A minimal action panel on the selector's scene: copy to the clipboard, save and back (Escape),
// placed below the area's bottom-right corner. It carries the same requests as the full panel
// item, so the module does not change when that one takes its place.
class StandInPanelItem : public QObject, public QGraphicsItemGroup, public Service::AreaSelector::IPositioningStrategy
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    StandInPanelItem(const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                     const std::shared_ptr<App::ICustomizationManager>& customization, QGraphicsItem* parent);
    ~StandInPanelItem() override;

    QRectF boundingRect() const override;
    void UpdatePositions(const Context& context) override;

signals:
    void CloseRequest();
    void ScreenshotSavingRequested();
    void ScreenshotSavingWithNotificationRequested();
    void ScreenshotEditingRequested();
    void ScreenshotToClipboardRequested();
    void SharingRequested(Korvel::Rv::Service::Sharing::Type type);

private:
    QGraphicsProxyWidget* m_proxy;
};
}
