#pragma once

#include "AreaSelector/Strategies.h"

namespace Korvel::Rv::Service::AreaSelector
{
// A positioning context that does not keep the canvas alive.
class WeakPositioningContext
{
public:
    WeakPositioningContext() = default;
    explicit WeakPositioningContext(const IPositioningStrategy::Context& context);

    bool IsExpired() const;
    IPositioningStrategy::Context Lock() const;

private:
    QRect m_rect;
    QString m_title;
    std::shared_ptr<void> m_payload;
    std::weak_ptr<DesktopCanvas::IPaintDevice> m_paintDevice;
};
}
