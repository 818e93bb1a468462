/*
 * Translates between tools and their stored names and keeps a tool with its undo flag. Both
 * directions of the translation search one table, so they cannot disagree. Storing writes the name
 * and the flag, and loading turns the name back into a tool, with NONE for a name the table lacks.
 * The default flag depends on the tool alone and is applied when a tool is set by value, not when
 * one is loaded.
 */
#include <Korvel/PhotoCore/ToolsId.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore
{
// Every constant is initialised from a literal, never from another static, so that code running
// during the load of another library may use them in any order.
namespace SerializeNames::ToolsName
{
// The table below repeats these strings as literals, so a changed or added name has to be entered
// in both places.
const std::string NONE = "NONE";
const std::string ADJUST = "ADJUST";
const std::string EFFECTS = "EFFECTS";
const std::string ROTATE = "ROTATE";
const std::string CROP = "CROP";
const std::string COPYPASTE = "COPYPASTE";
const std::string RESIZE = "RESIZE";
const std::string OBJECT_ERASE = "OBJECT_ERASE";
const std::string BACKGROUND_ERASE = "BACKGROUND_ERASE";
const std::string TEXT = "TEXT";
const std::string DENOISE = "DENOISE";
const std::string NOIR = "NOIR";
const std::string SHAPE_ARROW = "SHAPE_ARROW";
const std::string SHAPE_LINE = "SHAPE_LINE";
const std::string SHAPE_MARKER = "SHAPE_MARKER";
const std::string SHAPE_FRAME = "SHAPE_FRAME";
const std::string TILTSHIFT_BIGAIM = "TILTSHIFT_BIGAIM";
const std::string TILTSHIFT_SMALLAIM = "TILTSHIFT_SMALLAIM";
const std::string TILTSHIFT_HORIZONTAL = "TILTSHIFT_HORIZONTAL";
const std::string TILTSHIFT_VERTICAL = "TILTSHIFT_VERTICAL";
const std::string TILTSHIFT_CUSTOM = "TILTSHIFT_CUSTOM";
const std::string TEST_EFFECT = "TEST_EFFECT";
const std::string RETOUCH = "RETOUCH";
const std::string BRUSH = "BRUSH";
const std::string STUB = "STUB";
}

namespace SerializeNames::ToolsId
{
const std::string TOOL_NAME = "ToolName";
const std::string PRESERVE_TOOL_ID = "PreserveToolId";
}

namespace
{
using ToolRow = std::pair<IToolsId::Value, std::string>;

// The tool-name table, built on first use. Its rows hold their own copies of the names, so it
// does not depend on the order in which the constants above are initialised.
const std::vector<ToolRow>& ToolTable()
{
    // The NONE row must stay first, because GetToolName falls back on the front row. The other
    // rows do not follow the enumeration's order, so a row has to be searched for and cannot be
    // reached by using the value as an index.
    static const std::vector<ToolRow> table{
        {IToolsId::NONE, "NONE"},
        {IToolsId::ADJUST, "ADJUST"},
        {IToolsId::EFFECTS, "EFFECTS"},
        {IToolsId::ROTATE, "ROTATE"},
        {IToolsId::CROP, "CROP"},
        {IToolsId::COPYPASTE, "COPYPASTE"},
        {IToolsId::RESIZE, "RESIZE"},
        {IToolsId::OBJECT_ERASE, "OBJECT_ERASE"},
        {IToolsId::BACKGROUND_ERASE, "BACKGROUND_ERASE"},
        {IToolsId::TILTSHIFT_SMALLAIM, "TILTSHIFT_SMALLAIM"},
        {IToolsId::TILTSHIFT_HORIZONTAL, "TILTSHIFT_HORIZONTAL"},
        {IToolsId::TILTSHIFT_VERTICAL, "TILTSHIFT_VERTICAL"},
        {IToolsId::TILTSHIFT_CUSTOM, "TILTSHIFT_CUSTOM"},
        {IToolsId::TEXT, "TEXT"},
        {IToolsId::TILTSHIFT_BIGAIM, "TILTSHIFT_BIGAIM"},
        {IToolsId::DENOISE, "DENOISE"},
        {IToolsId::NOIR, "NOIR"},
        {IToolsId::SHAPE_ARROW, "SHAPE_ARROW"},
        {IToolsId::SHAPE_LINE, "SHAPE_LINE"},
        {IToolsId::SHAPE_MARKER, "SHAPE_MARKER"},
        {IToolsId::SHAPE_FRAME, "SHAPE_FRAME"},
        {IToolsId::TEST_EFFECT, "TEST_EFFECT"},
        {IToolsId::RETOUCH, "RETOUCH"},
        {IToolsId::BRUSH, "BRUSH"},
        {IToolsId::STUB, "STUB"},
    };
    return table;
}
}

// The reference points into the static table, so it stays valid after the call.
const std::string& IToolsId::GetToolName(Value value)
{
    const auto& table = ToolTable();
    const auto row = std::find_if(table.begin(), table.end(), [value](const ToolRow& r) { return r.first == value; });
    // A value outside the enumeration is stored as no tool, which reads back as NONE.
    return row != table.end() ? row->second : table.front().second;
}

// The comparison is exact: "CROP" gives CROP, while "crop" gives NONE. A caller cannot tell an
// unknown name from a stored "NONE".
IToolsId::Value IToolsId::GetToolID(const std::string& name)
{
    const auto& table = ToolTable();
    const auto row = std::find_if(table.begin(), table.end(), [&name](const ToolRow& r) { return r.second == name; });
    return row != table.end() ? row->first : NONE;
}

// The flag starts with the tool's default: true for CROP, false for TILTSHIFT_CUSTOM.
ToolsId::ToolsId(Value value) : m_currentTool(value), m_preserveToolIdOnUndo(DefaultPreserveToolIdOnUndo(value)) {}

// Takes the other object's flag as it stands, even where it differs from the default of that tool.
void ToolsId::SetCurrentTool(const IToolsId& other)
{
    m_currentTool = other.GetCurrentToolID();
    m_preserveToolIdOnUndo = other.GetPreserveToolIdOnUndo();
}

void ToolsId::SetCurrentTool(Value value)
{
    // The temporary works out the default flag for the value, and the other overload then copies
    // tool and flag together, so the two setters share one path.
    SetCurrentTool(static_cast<const IToolsId&>(ToolsId(value)));
}

bool ToolsId::DefaultPreserveToolIdOnUndo(Value value)
{
    // Lists the exceptions, so a tool added to the enumeration is preserved on undo unless it is
    // entered here.
    static const std::set<Value> notPreserved{TILTSHIFT_BIGAIM, TILTSHIFT_SMALLAIM, TILTSHIFT_HORIZONTAL,
                                              TILTSHIFT_VERTICAL, TILTSHIFT_CUSTOM};
    return notPreserved.count(value) == 0;
}

void ToolsId::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    // Storing the name keeps documents readable if the enumeration is renumbered. A value without
    // a row is written as "NONE", so its number is lost.
    serializer->Set(SerializeNames::ToolsId::TOOL_NAME, GetToolName(m_currentTool));
    serializer->Set(SerializeNames::ToolsId::PRESERVE_TOOL_ID, m_preserveToolIdOnUndo);
}

void ToolsId::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    // The present tool is not the default here, unlike in InfoTypeBase::Deserialize: a document
    // without a tool name sets the tool to NONE.
    m_currentTool = GetToolID(serializer->Get(SerializeNames::ToolsId::TOOL_NAME, std::string()));
    // Read on its own, so a stored flag that differs from the tool's default survives storing and
    // loading.
    m_preserveToolIdOnUndo = serializer->Get(SerializeNames::ToolsId::PRESERVE_TOOL_ID, m_preserveToolIdOnUndo);
}
}
