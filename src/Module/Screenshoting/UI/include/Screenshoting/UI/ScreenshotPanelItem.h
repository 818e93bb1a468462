#pragma once

#include <AreaSelector/Strategies.h>
#include <Korvel/Rv/Sharing/SharingType.h>

#include <QGraphicsItemGroup>
#include <QObject>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class GraphicsProxyWidget;
}

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingController;
}

namespace Korvel::Rv::UI
{
class ScreenshotHPanel;
class ScreenshotVPanel;
class TextSettingsPanel;

// The screenshot panels on the area selector's scene: the action panel below the area, the
// drawing panel beside it and the text bar next to the drawing panel. Forwards the action
// panel's requests, brings the panel under the pointer on top and places the panels around the
// area when the selector asks. Takes no room and paints nothing itself. GUI thread.
class ScreenshotPanelItem : public QObject,
                            public QGraphicsItemGroup,
                            public Service::AreaSelector::IPositioningStrategy
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    // Throws std::logic_error for a null controller or customization manager.
    ScreenshotPanelItem(const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                        const std::shared_ptr<App::ICustomizationManager>& customization, QGraphicsItem* parent);
    ~ScreenshotPanelItem() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    QRectF boundingRect() const override;
    void UpdatePositions(const Context& context) override;

    ScreenshotHPanel* GetActionPanel() const;
    ScreenshotVPanel* GetDrawingPanel() const;
    TextSettingsPanel* GetTextSettingsPanel() const;
    GraphicsProxyWidget* GetActionPanelProxy() const;
    GraphicsProxyWidget* GetDrawingPanelProxy() const;
    GraphicsProxyWidget* GetTextSettingsPanelProxy() const;

signals:
    void CloseRequest();
    void ScreenshotSavingRequested();
    void ScreenshotSavingWithNotificationRequested();
    void ScreenshotEditingRequested();
    void ScreenshotToClipboardRequested();
    void SharingRequested(Korvel::Rv::Service::Sharing::Type type);

private:
    // Stacks the other two proxies below this one.
    void RaiseAboveTheOthers(QGraphicsItem* proxy);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
