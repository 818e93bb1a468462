#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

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
// state's selector holds weakly), the capture engine keeps the panel window out of the recorded
// frames, and dialogs take the panel as their parent while it is shown. Hidden at first.
// GUI thread.
class CapturePanelOnArea
{
public:
    CapturePanelOnArea(const std::shared_ptr<Service::AreaSelector::ISelector>& selector,
                       const std::shared_ptr<ICaptureOverlayManager>& overlayManager,
                       const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                       const std::shared_ptr<Tracking::IStatisticsManager>& statistics);
    // Releases the panel.
    ~CapturePanelOnArea();
    CapturePanelOnArea(const CapturePanelOnArea&) = delete;
    CapturePanelOnArea& operator=(const CapturePanelOnArea&) = delete;

    // Null once the scene it was on deleted it.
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
    std::shared_ptr<Service::AreaSelector::AnchorPositioningStrategy> m_positioning;
    std::shared_ptr<Rv::UI::ParentProvider> m_parentProvider;
    QPointer<UI::CaptureControlPanelItem> m_item;
};
}
