#pragma once

#include <KorvelWidget/KFrame.h>

#include <QColor>
#include <QList>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingController;
}

namespace Korvel::Rv::UI
{
// The drawing colours of the palette, in the order of its buttons.
const QList<QColor>& PaintingColors();

// The tool column beside the selected area: the painting tools with their presets, the drawing
// colour, the line thickness and undo. It mirrors the painting controller and its tool settings.
class ScreenshotVPanel : public KFrame
{
    Q_OBJECT
public:
    // Throws std::logic_error for a null controller or customization manager.
    ScreenshotVPanel(const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                     const std::shared_ptr<App::ICustomizationManager>& customization, QWidget* parent);
    ~ScreenshotVPanel() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
