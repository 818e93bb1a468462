#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace Native
{
struct ScreenInfo
{
    std::uint32_t displayId = 0; // RandR CRTC, Xinerama head + 1, or 1 for the whole root
    QRect geometry;              // root pixels
    QString name;                // output name, empty when unknown
    bool primary = false;
    double backingScale = 1.0;
};

// The monitors of the X screen, in Qt's order (primary first). Callable from any thread.
class IScreens
{
public:
    virtual ~IScreens() = default;
    virtual std::vector<ScreenInfo> List() const = 0;
    // Null rectangle for an unknown id.
    virtual QRect DisplayBounds(std::uint32_t displayId) const = 0;
    virtual std::uint32_t MainDisplayId() const = 0;
};
}
