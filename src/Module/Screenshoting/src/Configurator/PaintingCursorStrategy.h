#pragma once

#include "AreaSelector/Strategies.h"

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingController;
}

namespace Korvel::Rv::Module::Screenshoting
{
// The selector's cursor while the user draws: a cross with a drawing tool, an arrow without.
class PaintingCursorStrategy : public Service::AreaSelector::ICursorStrategy
{
public:
    // Throws std::logic_error for a null controller.
    explicit PaintingCursorStrategy(const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting);
    ~PaintingCursorStrategy() override;

    QCursor GetCursor() override;

private:
    Korvel::NotNull<std::shared_ptr<Service::ScreenPainting::IPaintingController>> m_painting;
};
}
