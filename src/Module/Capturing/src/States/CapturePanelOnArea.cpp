/*
 * Makes the control panel's item on the first show, registers it with the selector, the parent
 * provider, the statistics and the capture overlays, and takes it down on release.
 * ShowForRecording goes through MakeItem, which does its work a single time; Release sets the same
 * flag, so a released panel is not made again. The scene may delete the item first, so Hide and
 * Release test the pointer before they use it.
 */
#include "States/CapturePanelOnArea.h"

#include "UI/ControlPanel/CaptureControlPanelItem.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/ISelector.h"
#include "Capture/ICaptureOverlay.h"
#include "Common/Helpers.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "ParentProvider/ParentProvider.h"

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
using Anchor = Service::AreaSelector::AnchorPositioningStrategy;
}

CapturePanelOnArea::CapturePanelOnArea(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                                       const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                                       const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                                       const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
                                       ItemMade itemMade)
    : m_selector(selector)
    , m_overlayManager(overlayManager)
    , m_positioning(std::make_shared<Anchor>())
    , m_parentProvider(parentProvider)
    , m_statistics(statistics)
    , m_itemMade(std::move(itemMade))
{
    // The selector holds the strategy weakly, so m_positioning is what keeps it alive, even before
    // there is an item to place.
    m_selector->SetPositioningStrategy(m_positioning);
}

void CapturePanelOnArea::MakeItem()
{
    if (m_made)
        return;
    // Set before the work, so that a call coming back through `itemMade` returns early instead of
    // making a second item.
    m_made = true;
    m_item = new UI::CaptureControlPanelItem(nullptr);
    m_selector->AttachGraphicsItem(m_item);
    // The item places itself (its own strategy) and stays above everything else on the scene.
    m_positioning->ApplyPosition(m_item.data(), Anchor::Nested | Anchor::BringToFront);
    // Hidden until ShowForRecording has checked that the panel may be seen.
    m_item->setVisible(false);
    // Placed on the area the selector already shows.
    m_selector->SetPositioningStrategy(m_positioning);
    m_parentProvider->PushIndirectParent(m_item->GetIndirectParent(), Rv::UI::ParentProvider::Positioning::WidgetScreenCenter,
                                         Rv::UI::ParentProvider::TaskbarIcon::Yes,
                                         Rv::UI::ParentProvider::StaysOnTop::AsWidget);
    m_statistics->AttachQObject(m_item);

    // The capture engine keeps the panel out of the frames while the item lives; the item
    // leaves the engine's overlays when it is really deleted, which may be after this object.
    m_overlayManager->RegisterOverlay(m_item);
    // Converted while the item is whole: QObject emits destroyed from its own destructor, when the
    // derived destructors have run and QPointers are already cleared.
    ICaptureOverlay* overlay = m_item;
    QObject::connect(m_item, &QObject::destroyed, m_item, [overlayManager = m_overlayManager, overlay] {
        overlayManager->UnregisterOverlay(overlay);
    }, Qt::DirectConnection);
    // Called last, so that the receiver gets an item already placed and registered.
    if (m_itemMade)
        m_itemMade(m_item);
}

CapturePanelOnArea::~CapturePanelOnArea()
{
    Release();
}

void CapturePanelOnArea::Release()
{
    // Set even when no item was made: a later ShowForRecording then finds none and returns false.
    m_made = true;
    if (!m_item)
        return;
    m_item->setVisible(false);
    m_parentProvider->RemoveParent(m_item->GetIndirectParent());
    m_item->deleteLater();
    // The QPointer would clear itself only at the real deletion, which waits for the event loop.
    m_item = nullptr;
}

UI::CaptureControlPanelItem* CapturePanelOnArea::Item() const
{
    return m_item;
}

const std::shared_ptr<Service::AreaSelector::AnchorPositioningStrategy>& CapturePanelOnArea::Positioning() const
{
    return m_positioning;
}

bool CapturePanelOnArea::ShowForRecording(const QRect& recorded, const std::optional<QString>& captureTime)
{
    MakeItem();
    if (!m_item)
        return false;
    // Rounded outwards and compared as it is, so `recorded` must be in scene coordinates. With an
    // area of 100 pixels from x = 0, a panel from x = 99.5 starts at pixel 99 and overlaps; one
    // from x = 100 does not.
    const QRect panel = m_item->mapRectToScene(m_item->boundingRect()).toAlignedRect();
    if (!IsTransparentWindowsSupported() && recorded.intersects(panel))
    {
        LOG(INFO) << "the control panel stays hidden: it would be recorded";
        return false;
    }
    m_item->Reset();
    if (captureTime)
        m_item->SetCaptureTime(*captureTime);
    m_item->EnableStopButton(false);
    m_item->setVisible(true);
    LOG(INFO) << "the control panel is shown at " << panel.x() << "," << panel.y() << " (" << panel.width() << "x"
              << panel.height() << ") for the recorded area " << recorded.x() << "," << recorded.y() << " ("
              << recorded.width() << "x" << recorded.height() << ")";
    return true;
}

void CapturePanelOnArea::Hide()
{
    if (m_item)
        m_item->setVisible(false);
}
}
