#pragma once

// One face in an image, described by its landmark point sets.

#include <Korvel/Proc/Geometry/Point.h>

#include <istream>
#include <ostream>
#include <utility>
#include <vector>

namespace Korvel::Proc
{

class Face
{
public:
    using Point = Geometry::Point<int>;
    using Frame = std::pair<Point, Point>; // top-left, bottom-right

    class FaceItemBase : public std::vector<Point>
    {
    public:
        using std::vector<Point>::vector;
        FaceItemBase() = default;
        FaceItemBase(std::vector<Point> points) : std::vector<Point>(std::move(points)) {}
    };
    class Outline : public FaceItemBase
    {
    public:
        using FaceItemBase::FaceItemBase;
    };
    class Eye : public FaceItemBase
    {
    public:
        using FaceItemBase::FaceItemBase;
    };

    struct Eyebrows
    {
        Eyebrows() = default;
        Eyebrows(const FaceItemBase& left, const FaceItemBase& right) : left(left), right(right) {}
        FaceItemBase left;
        FaceItemBase right;
    };
    struct Nose
    {
        Nose() = default;
        Nose(const FaceItemBase& vertical, const FaceItemBase& horizontal) : vertical(vertical), horizontal(horizontal) {}
        FaceItemBase vertical;
        FaceItemBase horizontal;
    };
    struct Eyes
    {
        Eyes() = default;
        Eyes(const Eye& left, const Eye& right) : left(left), right(right) {}
        Eye left;
        Eye right;
    };
    struct Mouth
    {
        Mouth() = default;
        Mouth(const FaceItemBase& outer, const FaceItemBase& inner) : outer(outer), inner(inner) {}
        FaceItemBase outer;
        FaceItemBase inner;
    };

    Face() = default;
    Face(const Outline& outline, const Eyebrows& eyebrows, const Nose& nose, const Eyes& eyes, const Mouth& mouth,
         const Frame& frame);

    // The outline's extent widened by 5 % on each side and 5 % below the chin, with the frame's top
    // edge as its top; computed once and kept. An empty outline gives the frame itself. Corners
    // beyond the range of int are held at its ends.
    const Frame& GetFullFramePoints() const;

    // The nine point lists are equal; the frames take no part.
    bool operator==(const Face& other) const;
    bool operator!=(const Face& other) const { return !(*this == other); }

    const Frame& GetFrame() const { return m_frame; }

    // Text form: the frame's two corners as "x y" lines, an empty line, then for each of the nine
    // lists its count, one "x y" line per point and an empty line. Reading stops at the first
    // number that cannot be read; the stream's failure state reports it.
    friend std::ostream& operator<<(std::ostream& stream, const Face& face);
    friend std::istream& operator>>(std::istream& stream, Face& face);

private:
    // The nine lists in their fixed order (outline, eyebrows, nose, eyes, mouth).
    std::vector<const FaceItemBase*> Lists() const;

    Outline m_outline;
    Eyebrows m_eyebrows;
    Nose m_nose;
    Eyes m_eyes;
    Mouth m_mouth;
    Frame m_frame{};
    mutable Frame m_fullFrame{};
};

} // namespace Korvel::Proc
