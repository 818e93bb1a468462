#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Korvel::Rv
{
class ICaptureOverlayManager;
}
namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}
namespace Korvel::Rv::UI
{
class ParentProvider;
}
namespace Korvel::Rv::Service::AreaSelector
{
class AnchorPositioningStrategy;
class ISelector;
}

namespace Korvel::Rv::Module::Capturing
{
namespace UI
{
class CaptureControlPanelItem;
}

// The recording control panel beside the recorded area: its item sits on the area selector's
// scene and places itself at every change of the area (through the anchor strategy, which the
// state's selector holds weakly from construction on), the capture engine keeps the panel window
// out of the recorded frames, and dialogs take the panel as their parent while it is shown.
// The item is made when the panel is first shown: making it costs the GUI thread more than a
// start's checks together, and a start must not wait for a panel that appears later (or, with
// the panel switched off, never). `itemMade` is called once with the new item. GUI thread.
class CapturePanelOnArea
{
public:
    using ItemMade = std::function<void(UI::CaptureControlPanelItem*)>;

    CapturePanelOnArea(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                       const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                       const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                       const std::shared_ptr<Tracking::IStatisticsManager>& statistics, ItemMade itemMade);
    // Releases the panel.
    ~CapturePanelOnArea();
    CapturePanelOnArea(const CapturePanelOnArea&) = delete;
    CapturePanelOnArea& operator=(const CapturePanelOnArea&) = delete;

    // Null before the panel was first shown, and once released or deleted by the scene it was on.
    UI::CaptureControlPanelItem* Item() const;
    const std::shared_ptr<Service::AreaSelector::AnchorPositioningStrategy>& Positioning() const;

    // Shows the panel reset for a new recording, its stop button blocked and with `captureTime`
    // when given, unless it would appear in the recording: over the recorded rectangle on a
    // display that cannot keep our windows out of the frames. Returns whether it is shown.
    bool ShowForRecording(const QRect& recorded, const std::optional<QString>& captureTime);
    void Hide();
    // Hides the panel, takes it from the parent provider and deletes it later; the item is
    // null from then on.
    void Release();

private:
    // Makes the item once, placed on the selector's current area.
    void MakeItem();

    std::shared_ptr<Service::AreaSelector::ISelector> m_selector;
    std::shared_ptr<ICaptureOverlayManager> m_overlayManager;
    std::shared_ptr<Service::AreaSelector::AnchorPositioningStrategy> m_positioning;
    std::shared_ptr<Rv::UI::ParentProvider> m_parentProvider;
    std::shared_ptr<Tracking::IStatisticsManager> m_statistics;
    ItemMade m_itemMade;
    bool m_made = false;
    QPointer<UI::CaptureControlPanelItem> m_item;
};
}
