#pragma once

#include "ScreenshotTaker/IScreenshotTaker.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::AreaSelector
{
// Stills of what lies below the canvas. Where the grabber cannot leave this program's windows
// out, PrepareScreenshot() hides the canvas for a moment and freezes the screens, and later
// stills come from that snapshot. GUI thread.
class ScreenshotTakerBelowCanvas : public Korvel::Rv::IScreenshotTaker
{
public:
    explicit ScreenshotTakerBelowCanvas(const std::shared_ptr<DesktopCanvas::IDesktopView>& view);
    // Throws std::logic_error for a null grabber.
    explicit ScreenshotTakerBelowCanvas(const std::shared_ptr<Korvel::Rv::IScreenshotTaker>& taker);
    ~ScreenshotTakerBelowCanvas() override;

    QImage TakeScreenshot(const QRect& rect) const override;
    bool CanTakeScreenshotWithoutAppWindows() const override;

    void PrepareScreenshot();
    void ResetScreenshot();

    // Whether stills come from a snapshot taken while the canvas was hidden.
    bool IsSnapshotMode() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
