/*
 * Joins general state, tool identifier and position into the common base of the shapes, and passes
 * geometry changes on to the rendering settings of the concrete kind. Storing and loading run
 * through the three parts in the same order.
 */
#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <algorithm>

namespace Korvel::PhotoCore
{
// The largest unsigned value means "no index", which is what -1 becomes when converted. It must be
// filtered out first, or max would always choose it: none and 4 give 4, and two times none stays
// none.
unsigned MaxIndex(unsigned a, unsigned b)
{
    constexpr unsigned none = 0xFFFFFFFFu;
    if (a == none)
        return b;
    if (b == none)
        return a;
    return std::max(a, b);
}

// The given tool goes to InfoTypeBase alone; the ToolsId part starts as NONE.
ShapeInfoBase::ShapeInfoBase(IToolsId::Value tool) : ToolsId(IToolsId::NONE), InfoTypeBase(tool) {}

void ShapeInfoBase::Serialize(const SerializerPtr& serializer) const
{
    InfoTypeBase::Serialize(serializer);
    ToolsId::Serialize(serializer);
    m_position.Serialize(serializer);
}

void ShapeInfoBase::Deserialize(const ConstSerializerPtr& serializer)
{
    InfoTypeBase::Deserialize(serializer);
    ToolsId::Deserialize(serializer);
    m_position.Deserialize(serializer);
}

// The type is compared first, so shapes of different kinds are never equal. Rendering settings and
// the ToolsId part are not compared at this level.
bool ShapeInfoBase::operator==(const ShapeInfoBase& other) const
{
    return GetShapeType() == other.GetShapeType() && InfoTypeBase::operator==(other) && m_position == other.m_position;
}

void ShapeInfoBase::Reset()
{
    m_position.Reset();
    InfoTypeBase::Reset();
}

void ShapeInfoBase::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    // Without a frame the box cannot follow the turn, so the position does not either.
    if (!IRenderingType::HasArea(frame))
        return;
    m_position.Transpose(transpose);
    RenderingSettings().Transpose(frame, transpose);
}

void ShapeInfoBase::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to)
{
    // The position goes along because scaling a tilted box unevenly can change its angle.
    RenderingSettings().Resize(from, to, m_position);
}

void ShapeInfoBase::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_position.Crop(frame, roi);
    RenderingSettings().Crop(frame, roi);
}

ShapeInfoBase::CreatorTable::const_iterator ShapeInfoBase::GetCreatorItem(const std::string& classId)
{
    const auto& table = GetCreatorTable();
    // An unknown id gives end() of the table, which the caller must test before use.
    return std::find_if(table.begin(), table.end(), [&](const CreatorItem& item) { return item.classId == classId; });
}

ShapeInfoBase::CreatorTable::const_iterator ShapeInfoBase::GetCreatorItem(ShapeType type)
{
    const auto& table = GetCreatorTable();
    return std::find_if(table.begin(), table.end(), [&](const CreatorItem& item) { return item.type == type; });
}
}
