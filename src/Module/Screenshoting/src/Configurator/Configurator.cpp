/*
 * Builds the objects behind the screenshot module and plugs them into an area selector given from
 * outside. Construction does all the wiring: strategies are handed over as weak pointers, so the
 * Impl keeps the owning references, while the two graphics items live in the Impl by value and are
 * attached by address. Destruction detaches those items before they cease to exist. The getters
 * give the same objects on each call, shared pointers for the services and raw pointers for the
 * items and the full-screen handler, which stay valid no longer than the configurator.
 */
#include "Configurator/Configurator.h"

#include "Configurator/PaintingCursorStrategy.h"
#include "Snapshots/SnapshotableComposite.h"
#include "Snapshots/SnapshotableScreenshotProvider.h"
#include "Snapshots/SnapshotableWithLowerBoundExecTime.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/FullscreenSelectingHandler.h"
#include "AreaSelector/ISelector.h"
#include "AreaSelector/MagnifierSight.h"
#include "AreaSelector/SnapshotablePickingStrategy.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "ScreenPainting/IPaintingController.h"
#include "ScreenPainting/ScreenshotPaintingDecorator.h"
#include "ScreenshotTaker/ScreenshotTaker.h"

namespace Korvel::Rv::Module::Screenshoting
{
using namespace Service::AreaSelector;
using Service::ScreenPainting::IPaintingController;
using Service::ScreenPainting::ScreenshotPaintingDecorator;

namespace
{
const char FULLSCREEN_TIP_SUFFIX[] = "screenshoting";
const AnchorPositioningStrategy::Positioning AREA_INFO_POSITIONING(0x135);
const AnchorPositioningStrategy::Positioning PANEL_POSITIONING(0x120);
}

// Members are initialised in the order of their declaration, and later ones are built from earlier
// ones: the provider needs the selector's paint device, the taker needs the provider, and the
// panel needs the painting controller. Keep that order when adding a field.
struct Configurator::Impl
{
    // The selector and the controller are the first two members, so a null one is refused before
    // anything dereferences it. A null stillSource selects the frozen screens; the drawing
    // decorator is wrapped around whichever source is chosen.
    Impl(const std::shared_ptr<ISelector>& areaSelector, const std::shared_ptr<App::ICustomizationManager>& customization,
         const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
         const std::shared_ptr<IPaintingController>& paintingController,
         const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
         const std::shared_ptr<ICursorPositionProvider>& cursorPosition,
         const std::shared_ptr<IScreenshotTaker>& stillSource)
        : selector(areaSelector)
        , painting(paintingController)
        , snapshotProvider(std::make_shared<SnapshotableScreenshotProvider>(std::make_shared<ScreenshotTaker>(),
                                                                            selector->GetPaintDevice()))
        , screenshotTaker(std::make_shared<ScreenshotPaintingDecorator>(
              stillSource ? stillSource : std::shared_ptr<IScreenshotTaker>(snapshotProvider.get()), painting.get(),
              selector->GetPaintDevice()))
        , pickingStrategy(std::make_shared<SnapshotablePickingStrategy>())
        , magnifierSight(std::make_shared<MagnifierSight>(snapshotProvider.get(), selector->GetPaintDevice()))
        , positioningStrategy(std::make_shared<AnchorPositioningStrategy>())
        , snapshotComposite(std::make_shared<SnapshotableComposite>())
        , paintingCursorStrategy(std::make_shared<PaintingCursorStrategy>(painting.get()))
        , panelItem(painting.get(), customization, nullptr)
        , areaInfoItem(nullptr)
        , fullscreenSelectingHandler(selector->GetDesktopView(), applicationSettings, cursorPosition,
                                     FULLSCREEN_TIP_SUFFIX)
    {
        // The picking strategy is frozen first, held to the floor only when the grabber cannot
        // leave this program's windows out; then the screens.
        const bool grabberLeavesOwnWindowsOut = ScreenshotTaker().CanTakeScreenshotWithoutAppWindows();
        // These are the same objects that the selector picks from and shows as its background, so
        // one snapshot of the composite freezes both together.
        snapshotComposite->AddComponents(
            {std::make_shared<SnapshotableWithLowerBoundExecTime>(pickingStrategy.get(), grabberLeavesOwnWindowsOut),
             snapshotProvider.get()});

        // The selector gets weak pointers only; a strategy lives as long as the member here that
        // owns it.
        selector->SetPickingStrategy(std::weak_ptr<IPickingStrategy>(pickingStrategy.get()));
        selector->SetPositioningStrategy(std::weak_ptr<IPositioningStrategy>(positioningStrategy.get()));
        selector->SetSightStrategy(std::weak_ptr<ISightStrategy>(magnifierSight.get()));
        // The provider is both the background under the selection and, without a stillSource, the
        // source of the stills, so the user gets the picture that was on display.
        selector->SetBackgroundStrategy(std::weak_ptr<IBackgroundStrategy>(snapshotProvider.get()));
        // Starts without a cursor strategy; PaintingHandler puts the painting one in while a
        // drawing tool is active.
        selector->SetCursorStrategy(std::weak_ptr<ICursorStrategy>());
        selector->SetStaysAboveOnTop(true);

        // Captured by value, so the settings live as long as the getter. The mode is read when the
        // getter runs, so a changed setting needs no new wiring.
        std::shared_ptr<IUiSettings> ui = uiSettings;
        pickingStrategy->SetPickingModeGetter([ui] {
            return ui->IsSelectingWindowPanesEnabled() ? PickingStrategy::WindowsAndPanes : PickingStrategy::WindowsOnly;
        });

        // Attached by address but still owned by this Impl, which is why the destructor has to
        // detach both items.
        selector->AttachGraphicsItem(&areaInfoItem);
        positioningStrategy->ApplyPosition(&areaInfoItem, AREA_INFO_POSITIONING);
        selector->AttachGraphicsItem(&panelItem);
        positioningStrategy->ApplyPosition(&panelItem, &panelItem, PANEL_POSITIONING);

        // Statistics are optional: without a manager the panel is simply not tracked.
        if (statistics)
            statistics->AttachQObject(&panelItem);
    }

    // The body runs before the members are destroyed, so the selector, which is shared and may
    // live on, lets go of the items while they still exist.
    ~Impl()
    {
        selector->DetachGraphicsItem(&areaInfoItem);
        selector->DetachGraphicsItem(&panelItem);
    }

    // First in the list and so released last: members below were built from its paint device and
    // desktop view.
    Korvel::NotNull<std::shared_ptr<ISelector>> selector;
    Korvel::NotNull<std::shared_ptr<IPaintingController>> painting;
    // Holds the frozen screens for the taker, the magnifier and the selector's background.
    Korvel::NotNull<std::shared_ptr<SnapshotableScreenshotProvider>> snapshotProvider;
    // The outermost taker: the drawing decorator over the chosen source of stills.
    Korvel::NotNull<std::shared_ptr<IScreenshotTaker>> screenshotTaker;
    Korvel::NotNull<std::shared_ptr<SnapshotablePickingStrategy>> pickingStrategy;
    Korvel::NotNull<std::shared_ptr<MagnifierSight>> magnifierSight;
    Korvel::NotNull<std::shared_ptr<AnchorPositioningStrategy>> positioningStrategy;
    Korvel::NotNull<std::shared_ptr<SnapshotableComposite>> snapshotComposite;
    Korvel::NotNull<std::shared_ptr<PaintingCursorStrategy>> paintingCursorStrategy;
    // The panel item is placed here; the full panels take the stand-in's place (Panel/PanelItem.h).
    ScreenshotPanelItem panelItem;
    AreaInfoItem areaInfoItem;
    FullscreenSelectingHandler fullscreenSelectingHandler;
};

// Delegates with null for the two unused arguments and for the still source.
Configurator::Configurator(const std::shared_ptr<ISelector>& selector,
                           const std::shared_ptr<App::ICustomizationManager>& customization,
                           const std::shared_ptr<ProductSettings>&, const std::shared_ptr<IUiSettings>& uiSettings,
                           const std::shared_ptr<App::ILookAndFeelManager>&,
                           const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                           const std::shared_ptr<IPaintingController>& painting,
                           const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
                           const std::shared_ptr<ICursorPositionProvider>& cursorPosition)
    : Configurator(selector, customization, nullptr, uiSettings, nullptr, statistics, painting, applicationSettings,
                   cursorPosition, nullptr)
{
}

Configurator::Configurator(const std::shared_ptr<ISelector>& selector,
                           const std::shared_ptr<App::ICustomizationManager>& customization,
                           const std::shared_ptr<ProductSettings>&, const std::shared_ptr<IUiSettings>& uiSettings,
                           const std::shared_ptr<App::ILookAndFeelManager>&,
                           const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                           const std::shared_ptr<IPaintingController>& painting,
                           const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
                           const std::shared_ptr<ICursorPositionProvider>& cursorPosition,
                           const std::shared_ptr<IScreenshotTaker>& stillSource)
    : m_impl(new Impl(selector, customization, uiSettings, statistics, painting, applicationSettings, cursorPosition,
                      stillSource))
{
}

// Defaulted here because deleting the Impl needs its full type, which only this source file has.
Configurator::~Configurator() = default;

// Gives the decorated taker, not the bare source, so callers need not paint the drawing in
// themselves.
std::shared_ptr<IScreenshotTaker> Configurator::GetScreenshotTaker() const
{
    return m_impl->screenshotTaker.get();
}

std::shared_ptr<ISelector> Configurator::GetAreaSelector() const
{
    return m_impl->selector.get();
}

std::shared_ptr<SnapshotableComposite> Configurator::GetSnapshotableComposite() const
{
    return m_impl->snapshotComposite.get();
}

std::shared_ptr<PaintingCursorStrategy> Configurator::GetPaintingCursorStrategy() const
{
    return m_impl->paintingCursorStrategy.get();
}

std::shared_ptr<IPaintingController> Configurator::GetPaintingController() const
{
    return m_impl->painting.get();
}

// Points to a member of the Impl: callers must not delete it or keep it beyond the configurator.
ScreenshotPanelItem* Configurator::GetScreenshotPanel()
{
    return &m_impl->panelItem;
}

AreaInfoItem* Configurator::GetAreaInfoPanel()
{
    return &m_impl->areaInfoItem;
}

FullscreenSelectingHandler* Configurator::GetFullscreenSelectingHandler()
{
    return &m_impl->fullscreenSelectingHandler;
}
}
