#pragma once

#include "Panel/PanelItem.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;
class ICursorPositionProvider;
class IScreenshotTaker;
class IUiSettings;
class ProductSettings;
namespace Tracking
{
class IStatisticsManager;
}
namespace Service::AreaSelector
{
class AreaInfoItem;
class FullscreenSelectingHandler;
class ISelector;
}
namespace Service::ScreenPainting
{
class IPaintingController;
}
}

namespace Korvel::Rv::Module::Screenshoting
{
class PaintingCursorStrategy;
class SnapshotableComposite;

// Builds, wires into the area selector once, and owns what the screenshot module works with:
// the frozen screens and the grabber that paints the drawing into stills, the selector's
// strategies, the panel item, the area-information item and the full-screen key handler.
// GUI thread.
class Configurator
{
public:
    // Throws std::logic_error for a null selector or painting controller. The product settings
    // and the look-and-feel manager are not used.
    Configurator(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                 const std::shared_ptr<App::ICustomizationManager>& customization,
                 const std::shared_ptr<ProductSettings>& productSettings,
                 const std::shared_ptr<IUiSettings>& uiSettings,
                 const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                 const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                 const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
                 const std::shared_ptr<ICursorPositionProvider>& cursorPosition);
    // As above, with stills cut by `stillSource` in place of the frozen screens (the drawing is
    // still painted on them); the screens are frozen and shown as before. Null: the frozen
    // screens. Lets a caller put a grabber of its own under the module's stills.
    Configurator(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                 const std::shared_ptr<App::ICustomizationManager>& customization,
                 const std::shared_ptr<ProductSettings>& productSettings,
                 const std::shared_ptr<IUiSettings>& uiSettings,
                 const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                 const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                 const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
                 const std::shared_ptr<ICursorPositionProvider>& cursorPosition,
                 const std::shared_ptr<IScreenshotTaker>& stillSource);
    ~Configurator();

    // Stills cut from the frozen screens, with the drawing on them.
    std::shared_ptr<IScreenshotTaker> GetScreenshotTaker() const;
    std::shared_ptr<Service::AreaSelector::ISelector> GetAreaSelector() const;
    std::shared_ptr<SnapshotableComposite> GetSnapshotableComposite() const;
    std::shared_ptr<PaintingCursorStrategy> GetPaintingCursorStrategy() const;
    std::shared_ptr<Service::ScreenPainting::IPaintingController> GetPaintingController() const;
    ScreenshotPanelItem* GetScreenshotPanel();
    Service::AreaSelector::AreaInfoItem* GetAreaInfoPanel();
    Service::AreaSelector::FullscreenSelectingHandler* GetFullscreenSelectingHandler();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
