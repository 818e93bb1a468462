/*
 * Keeps the point lists of a face, derives a widened frame from its outline, and reads and writes
 * the face as whitespace-separated text. Comparison and writing walk the lists through Lists(),
 * while reading names the same lists one by one, so a change of order must be made in both places.
 * Equality rests on the point lists and leaves the frame out. Reading reports failure through the
 * stream state, and parts read before the failure stay in the face.
 */
#include <Korvel/Proc/Face.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvel::Proc
{
namespace
{
// Reads a count and then as many points as the stream still gives, never more than the count.
bool ReadList(std::istream& stream, Face::FaceItemBase& list)
{
    // A count of -1 parses without error and wraps to the largest value. The loop then ends at the
    // first point the text lacks, and since nothing is reserved from the count, memory grows with
    // the points really read.
    unsigned long long count = 0;
    if (!(stream >> count))
        return false;
    list.clear();
    for (unsigned long long i = 0; i < count; ++i)
    {
        Face::Point point;
        if (!(stream >> point.x >> point.y))
            return false;
        list.push_back(point);
    }
    return true;
}

// a + b, held to the range of int: outlines read from text may lie at the very ends of it.
int SaturatedSum(int a, std::int64_t b)
{
    const std::int64_t sum = a + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The target is touched after both lists were read, so a failed second list leaves the old pair
// whole.
template <class Pair, class Item>
bool ReadPair(std::istream& stream, Pair& target, Item Pair::*first, Item Pair::*second)
{
    Item a, b;
    if (!ReadList(stream, a) || !ReadList(stream, b))
        return false;
    target.*first = a;
    target.*second = b;
    return true;
}
} // namespace

Face::Face(const Outline& outline, const Eyebrows& eyebrows, const Nose& nose, const Eyes& eyes, const Mouth& mouth,
           const Frame& frame)
    : m_outline(outline), m_eyebrows(eyebrows), m_nose(nose), m_eyes(eyes), m_mouth(mouth), m_frame(frame)
{
}

const Face::Frame& Face::GetFullFramePoints() const
{
    if (m_fullFrame.first != m_fullFrame.second)
        return m_fullFrame;
    if (m_outline.empty())
    {
        m_fullFrame = m_frame;
        return m_fullFrame;
    }
    const auto [minX, maxX] = std::minmax_element(m_outline.begin(), m_outline.end(),
                                                  [](const Point& a, const Point& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(m_outline.begin(), m_outline.end(),
                                                  [](const Point& a, const Point& b) { return a.y < b.y; });
    // Five per cent of the span per side, cut to a whole number: x from 100 to 139 gives 1.95, so
    // 1, and the frame runs from 99 to 140. Subtracting as double keeps the span of extreme int
    // values from overflowing.
    const auto dx = static_cast<std::int64_t>((static_cast<double>(maxX->x) - minX->x) * 0.1 * 0.5);
    const auto dy = static_cast<std::int64_t>((static_cast<double>(maxY->y) - minY->y) * 0.1 * 0.5);
    // The top edge comes from the given frame, not from the outline; dy lowers the bottom edge
    // alone.
    m_fullFrame = {Point{SaturatedSum(minX->x, -dx), m_frame.first.y},
                   Point{SaturatedSum(maxX->x, dx), SaturatedSum(maxY->y, dy)}};
    return m_fullFrame;
}

std::vector<const Face::FaceItemBase*> Face::Lists() const
{
    return {&m_outline,      &m_eyebrows.left, &m_eyebrows.right, &m_nose.vertical, &m_nose.horizontal,
            &m_eyes.left,    &m_eyes.right,    &m_mouth.outer,    &m_mouth.inner};
}

bool Face::operator==(const Face& other) const
{
    const auto mine = Lists();
    const auto theirs = other.Lists();
    for (std::size_t i = 0; i < mine.size(); ++i)
    {
        if (static_cast<const std::vector<Point>&>(*mine[i]) != static_cast<const std::vector<Point>&>(*theirs[i]))
            return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& stream, const Face& face)
{
    const auto line = [&](const Face::Point& point) -> std::ostream& {
        return stream << point.x << " " << point.y << std::endl;
    };
    line(face.m_frame.first);
    line(face.m_frame.second);
    stream << std::endl;
    for (const Face::FaceItemBase* list : face.Lists())
    {
        stream << list->size() << std::endl;
        for (const Face::Point& point : *list)
            line(point);
        stream << std::endl;
    }
    return stream;
}

std::istream& operator>>(std::istream& stream, Face& face)
{
    Face::Frame frame;
    if (!(stream >> frame.first.x >> frame.first.y >> frame.second.x >> frame.second.y))
        return stream;
    // A part is stored once it was read whole: "0 0 1 1 2 5 5 x" replaces the frame but keeps the
    // old outline.
    face.m_frame = frame;
    Face::Outline outline;
    if (!ReadList(stream, outline))
        return stream;
    face.m_outline = outline;
    // The chain stops at the first failed pair. Its result can be dropped because the stream keeps
    // the failure.
    ReadPair(stream, face.m_eyebrows, &Face::Eyebrows::left, &Face::Eyebrows::right)
        && ReadPair(stream, face.m_nose, &Face::Nose::vertical, &Face::Nose::horizontal)
        && ReadPair(stream, face.m_eyes, &Face::Eyes::left, &Face::Eyes::right)
        && ReadPair(stream, face.m_mouth, &Face::Mouth::outer, &Face::Mouth::inner);
    return stream;
}

} // namespace Korvel::Proc
