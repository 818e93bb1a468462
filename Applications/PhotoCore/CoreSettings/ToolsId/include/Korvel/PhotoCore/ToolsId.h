/*
 * Declares a value that holds a tool together with the flag telling whether it is kept on undo,
 * and the names used to store both. The tool and flag are normally set as a pair: choosing a tool
 * by value brings its default flag, and copying from another object brings that object's flag. A
 * flag that differs from the default therefore has to be set after the tool.
 */
#pragma once

#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoUtil/ISerializer.h>

namespace Korvel::PhotoCore
{
namespace SerializeNames::ToolsName
{
// These names are what documents contain in place of the enumerator's number.
extern const std::string NONE;
extern const std::string ADJUST;
extern const std::string EFFECTS;
extern const std::string ROTATE;
extern const std::string CROP;
extern const std::string COPYPASTE;
extern const std::string RESIZE;
extern const std::string OBJECT_ERASE;
extern const std::string BACKGROUND_ERASE;
extern const std::string TEXT;
extern const std::string DENOISE;
extern const std::string NOIR;
extern const std::string SHAPE_ARROW;
extern const std::string SHAPE_LINE;
extern const std::string SHAPE_MARKER;
extern const std::string SHAPE_FRAME;
extern const std::string TILTSHIFT_BIGAIM;
extern const std::string TILTSHIFT_SMALLAIM;
extern const std::string TILTSHIFT_HORIZONTAL;
extern const std::string TILTSHIFT_VERTICAL;
extern const std::string TILTSHIFT_CUSTOM;
extern const std::string TEST_EFFECT;
extern const std::string RETOUCH;
extern const std::string BRUSH;
extern const std::string STUB;
}

namespace SerializeNames::ToolsId
{
extern const std::string TOOL_NAME;        // "ToolName"
extern const std::string PRESERVE_TOOL_ID; // "PreserveToolId"
}

// The current tool and its preserve-on-undo flag as a serialisable value.
class ToolsId : public virtual IToolsId, public virtual PhotoUtil::ISerializable
{
public:
    explicit ToolsId(Value value);

    // The object is its own tool description, so the reference lives only as long as the object
    // and shows later changes.
    const IToolsId& GetCurrentTool() const override { return *this; }
    Value GetCurrentToolID() const override { return m_currentTool; }
    void SetCurrentTool(const IToolsId& other) override;
    // Discards a flag set earlier through SetPreserveToolIdOnUndo.
    void SetCurrentTool(Value value) override;
    bool GetPreserveToolIdOnUndo() const override { return m_preserveToolIdOnUndo; }
    void SetPreserveToolIdOnUndo(bool preserve) override { m_preserveToolIdOnUndo = preserve; }

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // The flag keeps its present value if the document has none; it is not worked out from the
    // tool that was read.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // False for the tilt-shift tools, true for every other value.
    static bool DefaultPreserveToolIdOnUndo(Value value);

protected:
    // No tool: lets classes that hold the tool identifier as a virtual base leave it to the
    // default.
    ToolsId() : ToolsId(NONE) {}

private:
    Value m_currentTool;
    bool m_preserveToolIdOnUndo;
};
}
