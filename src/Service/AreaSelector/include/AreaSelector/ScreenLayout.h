#pragma once

#include <QRect>

#include <memory>
#include <vector>

namespace Korvel::Rv::Service::AreaSelector
{
// The screens as the positioning strategies see them, in global coordinates: every screen's
// full and available (without docks and panels) rectangle, the primary screen and the menu-bar
// strip. The desktop one reads them live; tests pass fixed layouts.
class IScreenLayout
{
public:
    struct Screen
    {
        QRect geometry;
        QRect available;
    };

    virtual ~IScreenLayout() = default;
    virtual std::vector<Screen> GetScreens() const = 0;
    // Index into GetScreens(); 0 when there is no screen.
    virtual int GetPrimaryScreenIndex() const = 0;
    virtual bool DoesRectIntersectMenuBar(const QRect& rect) const = 0;
    virtual int GetMenuBarHeight() const = 0;
};

// The screens of the running application (QGuiApplication::screens()).
std::shared_ptr<IScreenLayout> CreateDesktopScreenLayout();
}
