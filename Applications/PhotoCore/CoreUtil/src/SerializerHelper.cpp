/*
 * Stores faces and their point lists through the serializer interface and reads them back. A face
 * is taken apart by way of its own stream output into a frame and nine lists, which are written
 * under named groups; reading collects the same names and builds a new face from them. Missing
 * groups, lists or coordinates are read as empty lists or zeros. A shared table of key names keeps
 * writing and reading in step.
 */
#include <Korvel/PhotoCore/ReflectionSerializer.h>

#include <Korvel/Core/DataOutputString.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
using FacePoints = std::vector<Proc::Face::Point>;

// One point list as a serialisable object, so that it can stand as a nested object.
class FaceItemSerializable final : public PhotoUtil::ISerializableBase
{
public:
    explicit FaceItemSerializable(FacePoints points = {}) : m_points(std::move(points)) {}

    const std::string& GetClassId() const override
    {
        // Static because the method returns a reference.
        static const std::string none;
        return none;
    }
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override
    {
        const auto contour = serializer->SetCollection("CONTOUR");
        for (const auto& point : m_points)
        {
            const auto item = contour->AddItem();
            item->Set("X", static_cast<long long>(point.x));
            item->Set("Y", static_cast<long long>(point.y));
        }
    }
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override
    {
        m_points.clear();
        const auto contour = serializer ? serializer->GetCollection("CONTOUR") : nullptr;
        if (!contour)
            return;
        // Sized up front so that a missing item stays as the point (0, 0) and those after it keep
        // their positions.
        m_points.assign(contour->Count(), Proc::Face::Point{0, 0});
        for (std::uint64_t i = 0; i < m_points.size(); ++i)
        {
            const auto item = (*contour)[i];
            if (!item)
                continue;
            // Coordinates travel as long long and are narrowed to int here; an absent one counts
            // as 0.
            m_points[i].x = static_cast<int>(item->Get("X", 0LL));
            m_points[i].y = static_cast<int>(item->Get("Y", 0LL));
        }
    }

    const FacePoints& GetFacePoints() const { return m_points; }

private:
    FacePoints m_points;
};

// The face's frame and its nine point lists, in the order of its text form: outline, eyebrows,
// nose, eyes, mouth.
struct FaceParts
{
    Proc::Face::Frame frame{};
    std::array<FacePoints, 9> lists;
};

// Relies on the text form being four frame numbers and then, nine times, a count followed by that
// many x y pairs. A text starting "0 0 100 80 2 5 6 7 8" gives the frame (0, 0) to (100, 80) and
// an outline of (5, 6) and (7, 8).
FaceParts PartsOf(const Proc::Face& face)
{
    std::stringstream text;
    text << face;
    FaceParts parts;
    text >> parts.frame.first.x >> parts.frame.first.y >> parts.frame.second.x >> parts.frame.second.y;
    for (FacePoints& list : parts.lists)
    {
        // Starts at 0 because a stream that has already failed leaves the variable untouched, so
        // the remaining lists stay empty until the test below throws.
        std::size_t count = 0;
        text >> count;
        list.resize(count);
        for (auto& point : list)
            text >> point.x >> point.y;
    }
    // Tests for failed reads only; reaching the end of the text right after the last number does
    // not count as one.
    if (!text)
        throw std::runtime_error("The face's point lists could not be read back");
    return parts;
}

void SetFacePoints(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer, const std::string& key,
               const FacePoints& points)
{
    serializer->Set(key, FaceItemSerializable(points));
}

// Accepts the null reader that FaceGroup returns for a missing group, so such a group yields empty
// lists.
FacePoints GetFacePoints(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer, const std::string& key)
{
    FaceItemSerializable item;
    if (serializer && serializer->Exists(key))
        serializer->Get(key, item);
    return item.GetFacePoints();
}

// The reader of a group, or null when the group is missing.
boost::intrusive_ptr<const PhotoUtil::ISerializer> FaceGroup(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                                         const std::string& key)
{
    if (!serializer || !serializer->Exists(key))
        return nullptr;
    return serializer->GetItem(key);
}

Proc::Face::Point GetFaceCorner(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& frame, const std::string& key)
{
    const auto corner = FaceGroup(frame, key);
    if (!corner)
        return Proc::Face::Point{0, 0};
    return Proc::Face::Point{static_cast<int>(corner->Get("X", 0LL)), static_cast<int>(corner->Get("Y", 0LL))};
}

// Each row holds a group's key and the keys of its two lists. The row order must match the list
// order of the text form and the constructor arguments in Deserialize, and the names are those
// looked up in stored data, so changing one makes older data read as empty.
const std::array<std::array<const char*, 3>, 4> FACE_GROUPS{{
    {"EYEBROWS", "LEFT", "RIGHT"},
    {"NOSE", "VERTICAL", "HORIZONTAL"},
    {"EYES", "LEFT", "RIGHT"},
    {"MOUTH", "OUTER", "INNER"},
}};
}

std::string SerializerHelper::SerializeToString(const PhotoUtil::ISerializableBase& object)
{
    std::string result;
    Core::Property root("");
    // The serializer writes into root, which therefore has to be filled before it is turned into
    // text.
    object.Serialize(PhotoUtil::SerializerProperty::Create(root));
    Core::PropertySerializer::Serialize(root, Core::DataOutputString::Create(&result), true);
    return result;
}

void SerializerHelper::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer,
                                 const Proc::Face::FaceItemBase& item)
{
    FaceItemSerializable(item).Serialize(serializer);
}

void SerializerHelper::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                   Proc::Face::FaceItemBase& item)
{
    FaceItemSerializable read;
    read.Deserialize(serializer);
    // Assigned last, so the caller's item keeps its points if reading throws.
    item = Proc::Face::FaceItemBase(read.GetFacePoints());
}

void SerializerHelper::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer, const Proc::Face& face)
{
    // Done before anything is written, so a face that cannot be read back leaves the serializer
    // untouched.
    const FaceParts parts = PartsOf(face);
    SetFacePoints(serializer, "OUTLINE", parts.lists[0]);
    for (std::size_t group = 0; group < FACE_GROUPS.size(); ++group)
    {
        const auto node = serializer->AddItem(FACE_GROUPS[group][0]);
        // List 0 is the outline, so group g owns lists 1 + 2g and 2 + 2g: EYES, group 2, takes
        // lists 5 and 6.
        SetFacePoints(node, FACE_GROUPS[group][1], parts.lists[1 + 2 * group]);
        SetFacePoints(node, FACE_GROUPS[group][2], parts.lists[2 + 2 * group]);
    }
    const auto frame = serializer->AddItem("FRAME");
    const auto topLeft = frame->AddItem("TOP_LEFT");
    topLeft->Set("X", static_cast<long long>(parts.frame.first.x));
    topLeft->Set("Y", static_cast<long long>(parts.frame.first.y));
    const auto bottomRight = frame->AddItem("BOTTOM_RIGHT");
    bottomRight->Set("X", static_cast<long long>(parts.frame.second.x));
    bottomRight->Set("Y", static_cast<long long>(parts.frame.second.y));
}

void SerializerHelper::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                   Proc::Face& face)
{
    const FacePoints outline = GetFacePoints(serializer, "OUTLINE");
    // Without the outline the indices are one lower than in FaceParts: EYES lands in pairs 4 and
    // 5.
    std::array<FacePoints, 8> pairs;
    for (std::size_t group = 0; group < FACE_GROUPS.size(); ++group)
    {
        const auto node = FaceGroup(serializer, FACE_GROUPS[group][0]);
        pairs[2 * group] = GetFacePoints(node, FACE_GROUPS[group][1]);
        pairs[2 * group + 1] = GetFacePoints(node, FACE_GROUPS[group][2]);
    }
    const auto frame = FaceGroup(serializer, "FRAME");
    const Proc::Face::Frame corners{GetFaceCorner(frame, "TOP_LEFT"), GetFaceCorner(frame, "BOTTOM_RIGHT")};
    // The face is replaced in one assignment after all parts are read, so it is not left half
    // filled when a read throws.
    face = Proc::Face(Proc::Face::Outline(outline), Proc::Face::Eyebrows(pairs[0], pairs[1]),
                      Proc::Face::Nose(pairs[2], pairs[3]), Proc::Face::Eyes(Proc::Face::Eye(pairs[4]), Proc::Face::Eye(pairs[5])),
                      Proc::Face::Mouth(pairs[6], pairs[7]), corners);
}
}
