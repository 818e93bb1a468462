#pragma once

#include "Native/Screens.h"

#include <mutex>

namespace Native::Testing
{
class FakeScreens : public IScreens
{
public:
    void SetScreens(std::vector<ScreenInfo> screens)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_screens = std::move(screens);
    }

    std::vector<ScreenInfo> List() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_screens;
    }

    QRect DisplayBounds(std::uint32_t displayId) const override
    {
        for (const ScreenInfo& s : List())
            if (s.displayId == displayId)
                return s.geometry;
        return QRect();
    }

    std::uint32_t MainDisplayId() const override
    {
        const auto screens = List();
        return screens.empty() ? 0 : screens.front().displayId;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<ScreenInfo> m_screens;
};
}
