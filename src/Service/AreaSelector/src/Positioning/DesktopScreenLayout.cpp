/*
 * Answers questions about screens and the menu bar from the running Qt application. Nothing is
 * cached, so each call sees the current set of screens.
 */
#include "AreaSelector/ScreenLayout.h"

#include "Common/Helpers.h"

#include <QGuiApplication>
#include <QScreen>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
class DesktopScreenLayout : public IScreenLayout
{
public:
    std::vector<Screen> GetScreens() const override
    {
        std::vector<Screen> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.push_back({screen->geometry(), screen->availableGeometry()});
        return screens;
    }

    int GetPrimaryScreenIndex() const override
    {
        // indexOf gives -1 if there is no primary screen. The 0 returned then is no promise that a
        // screen exists, so callers check it against the list size.
        const int index = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
        return index < 0 ? 0 : index;
    }

    bool DoesRectIntersectMenuBar(const QRect& rect) const override { return Rv::DoesRectIntersectMenuBar(rect); }
    int GetMenuBarHeight() const override { return Rv::GetMenuBarHeight(); }
};
}

std::shared_ptr<IScreenLayout> CreateDesktopScreenLayout()
{
    return std::make_shared<DesktopScreenLayout>();
}
}
