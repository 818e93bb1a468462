#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>

#include <memory>

namespace Korvel::Rv::Service::AreaSelector
{
// A screen area in scene coordinates (Qt's global desktop coordinates, inclusive corners) and
// what it shows: a window's title, an element's title, a screen's name; null when drawn.
struct Area
{
    QRect rect;
    QString title;
    std::shared_ptr<void> payload;

    Area() = default;
    explicit Area(const QRect& r, const QString& t = QString(), std::shared_ptr<void> p = {})
        : rect(r)
        , title(t)
        , payload(std::move(p))
    {
    }
};

// Null and empty titles count as equal; payloads compare by identity.
inline bool operator==(const Area& a, const Area& b)
{
    return a.rect == b.rect && a.title == b.title && a.payload == b.payload;
}

inline bool operator!=(const Area& a, const Area& b)
{
    return !(a == b);
}

// The parts of a rectangle: the frame item hit-tests with them, the rectangle tools move them.
enum class RectSide
{
    None = 0,
    Center = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9
};
}

Q_DECLARE_METATYPE(Korvel::Rv::Service::AreaSelector::Area)
