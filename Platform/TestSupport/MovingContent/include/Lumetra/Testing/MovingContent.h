#pragma once

#include <memory>
#include <string>

namespace Lumetra::Testing
{
// An override-redirect window over the whole first screen of $DISPLAY, repainted `fps` times a
// second from a thread of its own: a background whose colour steps every frame and a white box
// that moves across it. Everything goes through the X connection it opens itself, so it needs no
// Qt event loop. Stops when destroyed.
class MovingContent
{
public:
    explicit MovingContent(int fps = 60, const std::string& display = {});
    ~MovingContent();
    MovingContent(const MovingContent&) = delete;
    MovingContent& operator=(const MovingContent&) = delete;

    bool IsRunning() const;
    // Frames painted so far.
    long Painted() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
