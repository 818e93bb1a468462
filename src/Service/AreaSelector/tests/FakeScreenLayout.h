/*
 * Answers layout queries from a list of screens in which index 0 is the primary one.
 */
#pragma once

// Screens the test chooses; the menu bar is the primary (first) screen's top 22 rows.

#include "AreaSelector/ScreenLayout.h"

class FakeScreenLayout : public Korvel::Rv::Service::AreaSelector::IScreenLayout
{
public:
    explicit FakeScreenLayout(std::vector<Screen> s)
        : screens(std::move(s))
    {
    }

    std::vector<Screen> GetScreens() const override { return screens; }
    int GetPrimaryScreenIndex() const override { return 0; }
    bool DoesRectIntersectMenuBar(const QRect& rect) const override
    {
        // Throws std::out_of_range without screens. With the primary screen at y 0 the bar covers
        // rows 0 to 21, so a rectangle starting at y 22 misses it.
        const QRect primary = screens.at(0).geometry;
        return rect.intersects(QRect(primary.left(), primary.top(), primary.width(), GetMenuBarHeight()));
    }
    int GetMenuBarHeight() const override { return 22; }

    std::vector<Screen> screens;
};
