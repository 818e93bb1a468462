#pragma once

#include "UI/IIndirectParent.h"

#include "AreaSelector/Strategies.h"
#include "Capture/ICaptureOverlay.h"
#include "GraphicsItems/GraphicsProxyWidget.h"
#include "ScreenshotTaker/IScreenshotTaker.h"

#include <functional>
#include <memory>

namespace Korvel::Rv::Module::Capturing::UI
{
class CaptureControlPanel;

// The control panel on the desktop canvas: an item without contents whose position, visibility
// and enabled state the panel window follows. The window stays out of screen capture, so there
// is nothing to erase from captured frames. It highlights the screenshot button after each
// successful still and places itself around the recorded area, also when the area selector's
// positioning strategy asks it to. GUI thread, but for the overlay calls of the capture engine
// (which only set or read a flag).
class CaptureControlPanelItem : public Korvel::Rv::GraphicsProxyWidget,
                                public Korvel::Rv::ICaptureOverlay,
                                public Korvel::Rv::IScreenshotTakerObserver,
                                public Korvel::Rv::IIndirectParent,
                                public Korvel::Rv::Service::AreaSelector::IPositioningStrategy
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    // Maps a global rectangle into the scene's coordinates.
    using GlobalToScene = std::function<QRect(const QRect&)>;

    explicit CaptureControlPanelItem(QGraphicsItem* parent);
    ~CaptureControlPanelItem() override;

    void Reset();
    void SetModePaused();
    void SetModeResumed();
    void SetCaptureTime(const QString& text);
    void EnableStopButton(bool enable);

    void StartCapturing(const QRect& area, double scaleFactor) override;
    void StopCapturing() override;
    bool IsCapturing() const override;
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override;
    void ClearFrame(QImage& image) override;

    void OnScreenshotTakeSuccess(Korvel::Rv::ScreenshotSavingPlace place) override;
    void OnScreenshotTakeCanceled() override;
    void OnScreenshotTakeError() override;

    QWidget* GetIndirectParent() override;

    // Places the item around the selected area (scene coordinates) on the screens' available
    // geometries, then leaves overlay mode. Without screens the position stays.
    void UpdatePositions(const QRect& sceneArea, const GlobalToScene& mapGlobalToScene);
    // The same around the context's area, with the context's canvas mapping the screens.
    void UpdatePositions(const Context& context) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    CaptureControlPanel* GetPanel() const;
    double GetPaintOpacity() const;

signals:
    void ScreenshotRequested();
    void PauseResumeRequested();
    void StopRequested();
    void CloseRequested();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
