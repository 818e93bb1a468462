#pragma once

#include "GraphicsItems/GraphicsProxyWidget.h"

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::AreaSelector
{
class FullscreenTipWidget;

// The full-screen tip on the selector's scene; each time it is shown it moves to the
// bottom-right corner of the screen under the pointer.
class FullscreenTipItem : public Korvel::Rv::GraphicsProxyWidget
{
    Q_OBJECT
public:
    explicit FullscreenTipItem(Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> view);

    FullscreenTipWidget* GetWidget() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    FullscreenTipWidget* m_widget;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> m_view;
};
}
