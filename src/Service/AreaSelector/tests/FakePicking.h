/*
 * Answers picks from a list searched front to back and remembers the id of the window hit, not its
 * rectangle. GetPickedArea looks that id up again, so a moved window is reported at its new place
 * and a closed one as a default Area. IsPickedAreaWindow goes by the id alone and stays true after
 * Close.
 */
#pragma once

// A picking strategy over windows the test moves and closes.

#include "AreaSelector/Strategies.h"

#include <vector>

class FakePicking : public Korvel::Rv::Service::AreaSelector::IPickingStrategy
{
public:
    using Area = Korvel::Rv::Service::AreaSelector::Area;

    struct Window
    {
        int id;
        QRect rect;
        QString title;
    };

    Area PickArea(const QPoint& point) override
    {
        ++picks;
        // Zero means the screen was picked, so windows need other ids.
        picked = 0;
        for (const Window& window : windows)
            if (window.rect.contains(point))
            {
                picked = window.id;
                return Area(window.rect, window.title);
            }
        return Area(screen, QStringLiteral("screen"));
    }

    Area GetPickedArea() const override
    {
        for (const Window& window : windows)
            if (window.id == picked)
                return Area(window.rect, window.title);
        return Area();
    }

    bool IsPickedAreaWindow() const override { return picked != 0; }

    // The pointer leads into the vector; adding or closing windows can invalidate it.
    Window* Find(int id)
    {
        for (Window& window : windows)
            if (window.id == id)
                return &window;
        return nullptr;
    }

    void Close(int id)
    {
        windows.erase(std::remove_if(windows.begin(), windows.end(), [id](const Window& w) { return w.id == id; }),
                      windows.end());
    }

    std::vector<Window> windows;
    QRect screen{0, 0, 1280, 800};
    int picked = 0;
    int picks = 0;
};
