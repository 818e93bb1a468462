#pragma once

#include "Korvel/Rv/Module/Editing/UI/IVideoPlaybackWindow.h"

#include <QPointer>
#include <QWindow>

namespace Korvel::Rv::Module::Editing::UI
{
// Holds a video output window that Qt may delete elsewhere (with its parent window): every getter
// checks that it still lives. Destruction hides the window and leaves its deletion to the event
// loop, so that a paint or frame in progress ends first.
template <class Window>
class VideoPlaybackWindowImpl final : public IVideoPlaybackWindow
{
public:
    explicit VideoPlaybackWindowImpl(Window* window) : m_window(window) {}

    ~VideoPlaybackWindowImpl() override
    {
        if (m_window)
        {
            m_window->hide();
            m_window->deleteLater();
        }
    }

    QWindow* GetWindow() const override { return m_window.data(); }

    boost::intrusive_ptr<Korvel::Player::IVideoRenderer> GetRenderer() const override
    {
        if (!m_window)
            return nullptr;
        return boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(m_window.data());
    }

    boost::intrusive_ptr<IVideoRendererControl> GetControl() const override
    {
        if (!m_window)
            return nullptr;
        return boost::intrusive_ptr<IVideoRendererControl>(m_window.data());
    }

private:
    QPointer<Window> m_window;
};
}
