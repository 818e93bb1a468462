#pragma once

#include <memory>

namespace Bench
{
// An override-redirect window over the whole first screen of $DISPLAY full of monospaced source
// text that scrolls upward by a few pixels `fps` times a second, as when a code walk-through is
// recorded. The text is drawn once into a server pixmap; each frame copies a window of it, so
// the painting costs this process next to nothing. Needs a QGuiApplication (fonts); stops when
// destroyed.
class ScrollingText
{
public:
    explicit ScrollingText(int fps);
    ~ScrollingText();
    ScrollingText(const ScrollingText&) = delete;
    ScrollingText& operator=(const ScrollingText&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
