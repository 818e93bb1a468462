#pragma once

#include <Korvel/Rv/Sharing/SharingType.h>
#include <KorvelWidget/KFrame.h>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::UI
{
// The action row below the selected area: copy to the clipboard, save, share and back (also
// Escape, which first ends the typing in a text box when there is one).
class ScreenshotHPanel : public KFrame
{
    Q_OBJECT
public:
    // Throws std::logic_error for a null customization manager.
    ScreenshotHPanel(const std::shared_ptr<App::ICustomizationManager>& customization, QWidget* parent);
    ~ScreenshotHPanel() override;

signals:
    void CloseRequest();
    void ScreenshotSavingRequested();
    void ScreenshotToClipboardRequested();
    void SharingRequested(Korvel::Rv::Service::Sharing::Type type);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
