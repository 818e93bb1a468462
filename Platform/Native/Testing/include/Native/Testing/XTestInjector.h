#pragma once

#include <cstdint>
#include <memory>

namespace Native::Testing
{
// Fake input through the XTEST extension on a connection of its own.
class XTestInjector
{
public:
    XTestInjector();
    ~XTestInjector();

    bool Available() const;
    void KeyDown(std::uint32_t keysym);
    void KeyUp(std::uint32_t keysym);
    void ButtonDown(int button);
    void ButtonUp(int button);
    void MoveTo(int x, int y);
    // Waits until the server has handled everything sent so far.
    void Sync();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
