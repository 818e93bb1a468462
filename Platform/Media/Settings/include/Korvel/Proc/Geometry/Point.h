#pragma once

namespace Korvel::Proc::Geometry
{
template <class T>
struct Point
{
    T x{};
    T y{};
};

template <class T>
bool operator==(const Point<T>& a, const Point<T>& b)
{
    return a.x == b.x && a.y == b.y;
}

template <class T>
bool operator!=(const Point<T>& a, const Point<T>& b)
{
    return !(a == b);
}
}
