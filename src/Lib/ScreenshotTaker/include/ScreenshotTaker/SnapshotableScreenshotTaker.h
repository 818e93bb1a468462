#pragma once

#include "ScreenshotTaker/IScreenshotTaker.h"
#include "ScreenshotTaker/ISnapshotable.h"

#include "Korvel/NotNull.h"

#include <memory>
#include <vector>

namespace Korvel::Rv
{
// Freezes every screen at TakeSnapshot() and answers stills from the frozen pictures until the
// snapshot is dropped. GUI thread.
class SnapshotableScreenshotTaker : public IScreenshotTaker, public ISnapshotable
{
public:
    struct ScreenData
    {
        QImage image;          // the screen's still as the live grabber gave it (device pixels)
        QRect nativeGeometry;  // native global coordinates
        double scale = 1.0;    // device pixels per point of the image
        bool primary = false;
    };

    // Throws std::logic_error for an empty grabber.
    explicit SnapshotableScreenshotTaker(const std::shared_ptr<IScreenshotTaker>& grabber);
    ~SnapshotableScreenshotTaker() override;

    QImage TakeScreenshot(const QRect& rect) const override;
    bool CanTakeScreenshotWithoutAppWindows() const override;
    bool HasSnapshot() const override;
    void TakeSnapshot() override;
    void DeleteSnapshot() override;

    // Valid until the next TakeSnapshot() or DeleteSnapshot().
    const std::vector<ScreenData>& GetScreensData() const;

private:
    Korvel::NotNull<std::shared_ptr<IScreenshotTaker>> m_grabber;
    std::vector<ScreenData> m_screens;
};

// Device pixels per point of an image taken of `geometry`: the larger of the width and height
// ratios as real numbers; 1 for an empty geometry or a null image.
double ImageScale(const QImage& image, const QRect& geometry);
}
